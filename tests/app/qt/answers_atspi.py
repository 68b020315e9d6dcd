"""Drives the dialog's answers list through its accessibility tree, as a screen reader
would: ticks the answers box and the grid box, sets the field's text, reads the count line
and the list's rows and the related rows' descriptions; no message box may open.

    answers_atspi.py <lexigril-cli> <answers.tsv> [...]

Each grid answer is typed with half its letters shown (the others '?'); the list must show
the answer for at least 95% of them. lexigril-cli --grille --count says how many rows the
list must reach before it is read."""
import subprocess
import re
import sys
import time
import unicodedata

import pyatspi

CLI = sys.argv[1]


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


# How long a wait lasts before the test gives up: only so that a test whose event never
# comes fails instead of hanging; far above what any step takes on a loaded machine.
GIVE_UP_SECONDS = 300.0


def wait_for(what, probe, timeout=GIVE_UP_SECONDS):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = probe()
        if value:
            return value
        time.sleep(0.02)
    fail("timed out waiting for " + what)


def find_app():
    def probe():
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == "lexigril":
                return app
        return None
    return wait_for("lexigril on the accessibility bus", probe)


def find(root, role, name=None):
    return pyatspi.findDescendant(
        root, lambda a: a is not None and a.getRole() == role and (name is None or a.name == name))


def fold(word):
    word = unicodedata.normalize("NFD", word.replace("œ", "oe").replace("Œ", "OE")
                                 .replace("æ", "ae").replace("Æ", "AE"))
    return "".join(c for c in word.lower() if c.isalnum() and not unicodedata.combining(c))


def half_shown(answer):
    return "".join(c if i % 2 == 0 else "?" for i, c in enumerate(answer))


def expected_counts(patterns):
    """The number of grid matches of each pattern, from one run of the command line."""
    out = subprocess.run([CLI, "--grille", "--count"], input="".join(p + "\n" for p in patterns),
                         capture_output=True, text=True, check=False)
    counts = [int(line) for line in out.stdout.split()]
    if len(counts) != len(patterns):
        fail("lexigril-cli counted %d of %d patterns" % (len(counts), len(patterns)))
    return dict(zip(patterns, counts))


app = find_app()
dialog = wait_for("the dialog", lambda: find(app, pyatspi.ROLE_DIALOG, "Lexigril"))
answers_box = find(dialog, pyatspi.ROLE_CHECK_BOX, "Afficher toutes les réponses")
grid_box = find(dialog, pyatspi.ROLE_CHECK_BOX, "Ignorer accents et tirets")
field = find(dialog, pyatspi.ROLE_TEXT)
if not (answers_box and grid_box and field):
    fail("controls not found: answers box %s, grid box %s, field %s" % (answers_box, grid_box, field))


def checked(box):
    return box.getState().contains(pyatspi.STATE_CHECKED)


def toggle(box):
    before = checked(box)
    box.queryAction().doAction(0)
    wait_for("the box to change", lambda: checked(box) != before)


toggle(answers_box)
toggle(grid_box)
the_list = wait_for("the answers list", lambda: find(dialog, pyatspi.ROLE_LIST, "Réponses"))



def show(pattern):
    """Types the pattern (through the field's editable text) and waits for the list to hold
    as many rows as the command line counts."""
    field.queryEditableText().setTextContents(pattern)
    want = COUNTS[pattern]
    wait_for("%d rows for %r" % (want, pattern),
             lambda: the_list.childCount == want and the_list.description.startswith(count_text(want)))
    return want


def count_text(n):
    if n == 0:
        return "Aucun mot"
    grouped = "{:,}".format(n).replace(",", "\u00a0")
    return grouped + (" mot" if n == 1 else " mots")


def rows(limit=None):
    n = the_list.childCount if limit is None else min(limit, the_list.childCount)
    return [the_list.getChildAtIndex(i).name for i in range(n)]


def no_message_box():
    for child in app:
        if child is not None and child.getRole() == pyatspi.ROLE_DIALOG and child.name != "Lexigril":
            fail("a message box opened: " + child.name)


answers = []
for path in sys.argv[2:]:
    with open(path, encoding="utf-8") as f:
        next(f)
        answers += [line.split("\t")[0] for line in f if line.strip()]
COUNTS = expected_counts(["*", "p?r?e"] + [half_shown(a) for a in answers])

# Every word in grid mode, then a hole pattern with more than 30 answers.
total = show("*")
if total != 485057:
    fail("'*' lists %d rows in grid mode" % total)
n = show("p?r?e")
words = rows()
if n <= 30 or "perle" not in words:
    fail("p?r?e lists %d rows: %s" % (n, words[:40]))
print("'*': %d rows; 'p?r?e': %d rows, perle among them" % (total, n))
no_message_box()

found = 0
counts = []
started = time.monotonic()
for answer in answers:
    pattern = half_shown(answer)
    n = show(pattern)
    counts.append(n)
    if fold(answer) in {fold(w) for w in rows()}:
        found += 1
no_message_box()
share = found / len(answers)
counts.sort()
print("half-shown grid answers: %d of %d found in the list (%.1f%%); median %d rows; %.1f s"
      % (found, len(answers), 100 * share, counts[len(counts) // 2], time.monotonic() - started))
if share < 0.95:
    fail("the list shows fewer than 95% of the answers")

# The clue field, found by its name as a screen reader finds it: JOYAU puts perle first,
# and the list's description (the count line) says how many words are related.
definition = wait_for("the definition field", lambda: find(dialog, pyatspi.ROLE_TEXT, "Définition"))
show("p?r?e")
definition.queryEditableText().setTextContents("JOYAU")
wait_for("perle first", lambda: rows(1) == ["perle"])
related = re.fullmatch(r"(\d+) mots, dont (\d+) liés? à la définition", the_list.description)
if not related or int(related.group(1)) != COUNTS["p?r?e"] or not 0 < int(related.group(2)) < int(related.group(1)):
    fail("the count line says %r" % the_list.description)
print("'JOYAU' with 'p?r?e': perle first; %r" % the_list.description)
# A screen reader says after the word why the clue relates it: the row's description.
perle = the_list.getChildAtIndex(0)
if perle.description.lower() != "synonyme de joyau":
    fail("the perle row's description is %r" % perle.description)
print("the perle row's description: %r" % perle.description)
no_message_box()
print("PASS")
