#!/usr/bin/env python3
"""Builds the relation file that ranks a pattern's matches by a crossword clue.

From the word list (res/mots.txt) and three dictionaries:
- Dicollecte's Hunspell dictionary (.aff/.dic): every form of the list -> its lemmas and the
  tags of that reading (part of speech, gender, number, tense, person);
- the mythes-fr thesaurus (thes_fr.dat): each headword's synonyms, kept both ways;
- the Littré (XMLittré, StarDict .idx and .dict): for each headword, the lemmas of the words
  of its definitions, each with a weight class saying where it stands (the first words of the
  first sense weigh most, later senses and usages less).

Every word is named by its position in the list. The output is a small header followed by
one zlib stream of the sections (see write_file); tools/update-relations.sh makes it from the
pinned Debian packages, and the word-list stage checks that it is what they make.

Usage: build_relations.py --words mots.txt --aff fr.aff --dic fr.dic --thesaurus thes_fr.dat
                          --littre-idx XMLittre.idx --littre-dict XMLittre.dict(.dz)
                          --output relations.bin [--report FILE] [--skipped FILE]
"""

from __future__ import annotations

import argparse
import collections
import gzip
import html
import os
import re
import struct
import sys
import unicodedata
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import build_mots  # noqa: E402
import hunspell_expand  # noqa: E402

MAGIC = b"LXREL\x00\x02\x00"

# Tags of a reading, packed in 28 bits; search/relations.h reads them the same way: part
# of speech (3 bits), gender (2), number (2), the moods and tenses of a verb form (a bit
# each, 11), its persons (a bit each, 6) and the class of a function word (4).
POS = {"nom": 1, "adj": 2, "v": 3, "adv": 4, "mg": 5, "npr": 6, "prn": 6, "patr": 6, "interj": 7}
GENDER = {"mas": 1, "fem": 2, "epi": 3}
NUMBER = {"sg": 1, "pl": 2, "inv": 3}
MOOD = {"infi": 1, "ppre": 2, "ppas": 3, "ipre": 4, "iimp": 5, "ipsi": 6, "ifut": 7, "cond": 8,
        "spre": 9, "simp": 10, "impe": 11}
PERSON = {"1sg": 1, "2sg": 2, "3sg": 3, "1pl": 4, "2pl": 5, "3pl": 6, "1isg": 1, "3pl!": 6}
# Grammatical classes of function words (po:mg readings), for the clue's grammar terms.
FUNCTION = {"detpos": 1, "detdem": 2, "prorel": 3, "propersuj": 4, "properobj": 4, "prodem": 5,
            "proint": 6, "prep": 7, "det": 8, "detind": 8, "proind": 8, "cjsub": 9, "cjco": 9}
# Function words that a text mostly means when it writes them, whatever else the form may
# be: the determiners, the personal pronouns, the prepositions and the adverbs of negation
# ("la", "un", "son", "y", "sur", "vers", "pas"); and, of them, the determiners, after
# which such a form is a noun ("le son", "un vers"), unless the determiner is also a
# preposition ("de la", "de son").
MOSTLY_FUNCTION = {"det", "detpos", "detdem", "detind", "detneg", "propersuj", "properobj", "prep", "negadv"}
DETERMINER = {"det", "detpos", "detdem", "detind", "detneg"}
NAMING = {POS["nom"], POS["adj"]}

# Weight classes of a definition's words (3 bits): 0 the first content words of the first
# sense (its genus), 1 the rest of the first sense's first sentence, 2 the first words of
# the next senses, 3 the rest of those senses' first sentences, 4 every other word kept.
GENUS_WORDS = 2
# Words that open a definition without saying what the thing is ("Genre d'oiseaux
# palmipèdes"): they do not count among its first words.
TRANSPARENT = {"genre", "espèce", "sorte", "nom", "terme", "variété", "famille", "se", "dit"}
MAX_SENSES = 10
MAX_WORDS = 80

ELISIONS = ("l", "d", "qu", "n", "s", "j", "m", "t", "c", "jusqu", "lorsqu", "puisqu", "quoiqu")


def pack_tags(morph: str) -> int:
    """The packed tags of a reading."""
    parts = set()
    pos = gender = number = mood = person = function = 0
    for field in morph.split():
        kind, _, value = field.partition(":")
        if kind == "po":
            if value.startswith("v") and (len(value) == 1 or value[1].isdigit()):
                parts.add("v")
            elif value in POS:
                parts.add(value)
            if value in MOOD:
                mood |= 1 << (MOOD[value] - 1)
            if value in PERSON:
                person |= 1 << (PERSON[value] - 1)
            function = function or FUNCTION.get(value, 0)
        elif kind == "is":
            gender = GENDER.get(value, gender)
            number = NUMBER.get(value, number)
    if mood:
        parts.add("v")
    # A function word stays one, a participle a verb form, whatever else the line says.
    for name in ("mg", "v", "nom", "adj", "adv", "npr", "prn", "patr", "interj"):
        if name in parts:
            pos = POS[name]
            break
    return pos | gender << 3 | number << 5 | mood << 7 | person << 18 | function << 24


def read_words(path: str) -> list[str]:
    with open(path, encoding="utf-8") as source:
        return [line.rstrip("\n") for line in source if line.rstrip("\n")]


def readings(words: list[str], index: dict[str, int], aff: str, dic: str):
    """form position -> sorted list of (lemma position, tags); and the positions of the forms
    that are mostly function words (a function reading of MOSTLY_FUNCTION), and of the
    determiners that are no prepositions ("du", "au" are: their readings are one)."""
    dictionary = hunspell_expand.load(aff, dic)
    found: dict[int, set] = {}
    mostly_function: set[int] = set()
    determiners: set[int] = set()
    prepositions: set[int] = set()
    for form in dictionary.expand(skip_prefix=build_mots.is_elision):
        position = index.get(form.word)
        if position is None:
            continue
        lemma = index.get(form.entry.word, position)
        morph = form.entry.morph + " " + " ".join(part.morph for part in (form.prefix, form.suffix) if part)
        found.setdefault(position, set()).add((lemma, pack_tags(morph)))
        fields = morph.split()
        if "po:mg" in fields:
            kinds = {field[3:] for field in fields if field.startswith("po:")}
            if kinds & MOSTLY_FUNCTION:
                mostly_function.add(position)
            if kinds & DETERMINER:
                determiners.add(position)
            elif "prep" in kinds:
                prepositions.add(position)
    return {p: sorted(r) for p, r in found.items()}, mostly_function, determiners - prepositions


def content_reader(forms: dict[int, list], mostly_function: set[int], determiners: set[int]):
    """content_of(position, previous) for definition_words: the lemmas that a definition's
    word stands for, given the list word before it (None at the start).

    A function word stands for nothing. A form that is also a function word ("vers", "or",
    "personne") stands for its readings as a noun or adjective of its own lemma: the noun
    vers, not ver, whose plural it also is, nor dan for "dans", mai for "mais", être for
    "soit", nor the adverb of "hors" or "selon". A form that is mostly a function word does
    so only after a determiner: "le son", "un vers", but neither "son nom", "vers la mer"
    nor "La femelle du canard". The second value says whether the word is one of those
    forms, which are not counted among the words kept."""
    def content_of(position: int, previous: int | None) -> tuple[list[int], bool]:
        found = forms.get(position)
        if not found:
            return [position], False
        if not any(tags & 7 == POS["mg"] for _, tags in found):
            return sorted({lemma for lemma, _ in found}), False
        if position in mostly_function and previous not in determiners:
            return [], True
        return sorted({lemma for lemma, tags in found if tags & 7 in NAMING and lemma == position}), True
    return content_of


def read_thesaurus(path: str, index: dict[str, int]) -> dict[int, set[int]]:
    synonyms: dict[int, set[int]] = {}

    def position(text: str):
        text = text.strip()
        found = index.get(text)
        return found if found is not None else index.get(text.lower())

    with open(path, encoding="utf-8") as source:
        source.readline()  # the encoding
        lines = iter(source)
        for line in lines:
            head, _, count = line.rstrip("\n").partition("|")
            meanings = [next(lines, "") for _ in range(int(count or 0))]
            head_position = position(head)
            if head_position is None:
                continue
            for meaning in meanings:
                for text in meaning.rstrip("\n").split("|")[1:]:
                    other = position(re.sub(r"\s*\(.*?\)\s*", "", text))
                    if other is not None and other != head_position:
                        synonyms.setdefault(head_position, set()).add(other)
                        synonyms.setdefault(other, set()).add(head_position)
    return synonyms


def read_littre(idx_path: str, dict_path: str):
    """(headword, offset of its text, text) for every headword of the index, in its order;
    headwords that share an entry share its offset."""
    data = open(idx_path, "rb").read()
    opener = gzip.open if dict_path.endswith(".dz") else open
    with opener(dict_path, "rb") as source:
        text = source.read()
    at = 0
    while at < len(data):
        end = data.index(b"\0", at)
        head = data[at:end].decode("utf-8")
        offset, size = struct.unpack(">II", data[end + 1:end + 9])
        at = end + 9
        yield head, offset, text[offset:offset + size].decode("utf-8", "replace")


_HOMOGRAPH = re.compile(r"(?:\.\d+)+$")
_ASIDE = re.compile(r"\s*\(.*?\)")


def littre_word(head: str) -> tuple[str, bool]:
    """The word a headword of the Littré names, in lower case, and whether it is numbered as
    one of several homographs: "SOURIS.2" souris (numbered), "ABAISSÉ, ÉE" abaissé,
    "ABEAUSIR (S')" abeausir, "AH !" ah, "-AGE" -age (a suffix)."""
    word, numbered = _HOMOGRAPH.subn("", head.strip())
    word = _ASIDE.sub("", word.partition(",")[0]).strip(" !")
    return word.lower(), numbered > 0


def is_copy(word: str, other: str, index) -> bool:
    """Whether a headword is the index's copy without accents of another one of its entry
    that names another word of the list: TACHE.1 of TÂCHE.1, not BRULER, the newer
    spelling of BRÛLER, nor AQUEDUC, the list's for AQUÉDUC."""
    bare = "".join(c for c in unicodedata.normalize("NFD", other) if not unicodedata.combining(c))
    newer = other.replace("î", "i").replace("û", "u")
    return other != word and bare == word and other in index and newer != word


def littre_entries(heads_and_texts, index: dict[str, int]):
    """Which list words each entry of the Littré defines: (entry text, list positions) for
    the entries that define some, and (headword, reason) for what is left out.

    Every homograph counts (SOURIS.1 the smile, SOURIS.2 the rodent). The index repeats
    each headword without its accents (ÉPLUCHOIR, EPLUCHOIR; TÂCHE.1, TACHE.1): the copy
    names no word of its own. It also files some numbered headwords under another word's
    entry (OR.2 under ÉLASMIE): a numbered headword whose entry has an unnumbered one
    naming another word is left out."""
    entries: dict[int, tuple[str, list[str]]] = {}
    for head, offset, text in heads_and_texts:
        entries.setdefault(offset, (text, []))[1].append(head)
    defined, skipped = [], []
    for offset in sorted(entries):
        text, heads = entries[offset]
        named = [(head, *littre_word(head)) for head in heads]
        spelled = {word for _, word, _ in named}
        named = [(head, word, numbered) for head, word, numbered in named
                 if not any(is_copy(word, other, index) for other in spelled)]
        plain = {word for _, word, numbered in named if not numbered}
        positions = []
        for head, word, numbered in named:
            if word not in index or word.startswith("-") or word.endswith("-"):
                continue
            if numbered and plain and word not in plain:
                skipped.append((head, "homograph filed under another word's entry"))
            else:
                positions.append(index[word])
        if positions:
            defined.append((text, sorted(set(positions))))
            continue
        words = [word for _, word, _ in named]
        if all(word.startswith("-") or word.endswith("-") for word in words):
            reason = "affix"
        elif all(" " in word for word in words):
            reason = "several words"
        else:
            reason = "headword not in the list"
        skipped.append((heads[0], reason))
    return defined, skipped


_CITATION = re.compile(r'<span foreground="#[0-9A-F]{6}">.*?</span>', re.S)
_HEADER = re.compile(r"^\s*<i><small>(.*?)</small></i>", re.S)
_SENSE = re.compile(r"<b>\s*\d+°\s*</b>")
_TAG = re.compile(r"<[^>]+>")
_WORD = re.compile(r"[^\W\d_]+(?:[-'’][^\W\d_]+)*")
_FIRST_WORD = re.compile(r"[^\W\d_]+")

# What a header says after the pronunciation when it is no definition, by its first word:
# grammar ("s. m.", "adj.", "part. passé de...", "pluriel de..."), a conjugation ("je bats,
# nous battons"), a plural or another spelling ("au plur. ...", "ou ...", "et non ...",
# "dit aussi ..."), a field ("Terme de musique").
HEADER_GRAMMAR = {"s", "v", "adj", "adv", "loc", "part", "p", "subst", "prép", "conj", "interj", "pron",
                  "participe", "infinitif", "verbe", "plur", "pluriel", "pl"}
HEADER_FORMS = {"je", "j", "tu", "il", "ils", "nous", "vous", "que", "qu"}
HEADER_SPELLINGS = {"au", "ou", "et", "dit"}
# A header that speaks of a verb's forms ("Le g prend un e devant a et o : mélangeons, v. a.").
_VERB_FORMS = re.compile(r"\bconjug|\bpers\.|\bv\.(?=\s|$)", re.I)


def header_definition(header: str) -> tuple[str, str]:
    """What an entry's header (the text of its <i><small>) says after the pronunciation, when
    that is a definition: "(mi-a-ou) onomatopée qui exprime le cri du chat." Else "" and why
    not: the header has no pronunciation, says nothing more, or only grammar ("s. m.",
    "part. passé de battre"), conjugated forms (", je bats, nous battons"), another spelling
    or a plural (", ou BATTOIR (...)", "; au plur. ..."), a field or a few words."""
    text = " ".join(html.unescape(_TAG.sub(" ", _CITATION.sub(" ", header))).split())
    if not text.startswith("("):
        return "", "no pronunciation"
    depth = 0
    for end, char in enumerate(text):
        depth += {"(": 1, ")": -1}.get(char, 0)
        if depth == 0:
            break
    text = text[end + 1:].lstrip(",;. ")
    first = _FIRST_WORD.match(text)
    if not first:
        return "", "nothing more" if not text else "grammar"
    word = first.group(0)
    if word.lower() in HEADER_GRAMMAR or text[first.end():first.end() + 1] == ".":
        return "", "grammar"
    if word.lower() in HEADER_FORMS or _VERB_FORMS.search(text):
        return "", "a verb's forms"
    if word.lower() in HEADER_SPELLINGS or (len(word) > 1 and word.isupper()):
        return "", "another spelling or a plural"
    if word == "Terme" or len(_WORD.findall(text)) < 3:
        return "", "a field or a few words"
    return text, ""


def senses(entry: str) -> list[str]:
    """The senses of an entry as plain text, its sections (history, etymology...) left out.
    A definition in the header opens the text before the first numbered sense."""
    header = _HEADER.match(entry)
    definition = header_definition(header.group(1))[0] if header else ""
    entry = entry[header.end():] if header else entry
    entry = entry.split("<b><big>", 1)[0]
    entry = _CITATION.sub(" ", entry)
    parts = _SENSE.split(entry)
    found = [html.unescape(_TAG.sub(" ", part)) for part in parts]
    if definition:
        found[0] = definition + "\n" + found[0]
    return [part for part in found if part.strip()]


def tokens(text: str, index: dict[str, int]):
    """List positions of the words of a text, in order."""
    for match in _WORD.finditer(text.replace("’", "'")):
        word = match.group(0)
        candidates = [word]
        if "'" in word:
            first, _, rest = word.partition("'")
            if first.lower() in ELISIONS:
                candidates = [rest]
        if "-" in candidates[0] and candidates[0] not in index and candidates[0].lower() not in index:
            candidates = candidates[0].split("-")
        for candidate in candidates:
            # A capital mostly opens a sentence ("La femelle du canard", "Pierre fine"):
            # the common word first, the proper noun only when the list has no other.
            lower = candidate.lower()
            keys = (lower, candidate) if candidate[:1].isupper() else (candidate, lower)
            position = next((index[key] for key in keys if key in index), None)
            if position is not None:
                yield position


# The grammar that opens a sense ("S. m.", "V. a.", "Adj. m.", "S. m. et f.", "Loc. adv.",
# "Part. passé", "V. réfl."): what the word is, not what it means; its genus follows. The
# Littré sometimes drops a point ("S. m Repas", "V. a Égaler").
_GRAMMAR = re.compile(
    r"(?:[SsVv](?:\.\s*|\s+(?=[a-z]))|(?:[Aa]dj|[Aa]dv|[Ll]oc|[Pp]art|[Ss]ubst|[Pp]rép|[Cc]onj|[Ii]nterj)\.\s*)"
    r"(?:(?:et\s+)?(?:m|f|pl|plur|sing|a|n|réfl|imp|impers|invar|invariable|adv|prépos|prép|passé|masc|fém)"
    r"(?:\.\s*|\s+|$))*")


def without_grammar(line: str) -> str:
    """A sense's first line without the grammar that opens it: "S. m. Un chat." -> "Un chat."."""
    return line[grammar.end():] if (grammar := _GRAMMAR.match(line)) else line


def definition_words(entry: str, words, index, content_of) -> dict[int, int]:
    """lemma position -> best (lowest) weight class of the entry's definitions; content_of
    is content_reader's."""
    found: dict[int, int] = {}
    count = 0
    for number, sense in enumerate(senses(entry)[:MAX_SENSES]):
        lines = [line.strip() for line in sense.split("\n") if line.strip()]
        if not lines:
            continue
        first, _, rest_of_line = without_grammar(lines[0]).partition(". ")
        if number == 0 and first.startswith("Terme ") and rest_of_line:
            # "Terme de pharmacie. Préparation...": the domain, then the definition.
            first, _, rest_of_line = rest_of_line.partition(". ")
        later = " ".join([rest_of_line] + lines[1:])
        for part, (genus_class, rest_class) in ((first, (0, 1) if number == 0 else (2, 3)), (later, (4, 4))):
            genus_left = GENUS_WORDS if part is first else 0
            previous = None
            for position in tokens(part, index):
                lemmas, also_function = content_of(position, previous)
                previous = position
                if not lemmas:
                    continue
                if genus_left > 0 and words[position].lower() in TRANSPARENT:
                    continue
                weight = genus_class if genus_left > 0 else rest_class
                genus_left -= 1
                for lemma in lemmas:
                    if weight < found.get(lemma, 8):
                        found[lemma] = weight
                count += not also_function
                if count >= MAX_WORDS:
                    return found
    return found


def littre_reading(defined) -> tuple[collections.Counter, int]:
    """For the report: of the entries read, how many headers were read as a definition and
    why the others were not; and how many senses open with grammar that was passed over."""
    headers: collections.Counter = collections.Counter()
    grammar = 0
    for entry, _ in defined:
        header = _HEADER.match(entry)
        headers[header_definition(header.group(1))[1] if header else "no header"] += 1
        for sense in senses(entry)[:MAX_SENSES]:
            line = next((line.strip() for line in sense.split("\n") if line.strip()), "")
            grammar += without_grammar(line) != line
    return headers, grammar


def merge_definitions(defined, words, index, content_of) -> dict[int, list[tuple[int, int]]]:
    """headword position -> sorted (lemma position, weight class) of the entries that define
    it (littre_entries'): a headword's homographs add up, a lemma keeps its best class, and
    the headword is left out of its own definition."""
    definitions: dict[int, dict[int, int]] = {}
    for entry, positions in defined:
        entry_words = definition_words(entry, words, index, content_of)
        for position in positions:
            found = definitions.setdefault(position, {})
            for lemma, weight in entry_words.items():
                if lemma != position and weight < found.get(lemma, 8):
                    found[lemma] = weight
    return {head: sorted(found.items()) for head, found in definitions.items() if found}


def varint(value: int, out: bytearray) -> None:
    while value >= 0x80:
        out.append(value & 0x7F | 0x80)
        value >>= 7
    out.append(value)


def section(name: bytes, body: bytearray) -> bytes:
    return name + struct.pack("<I", len(body)) + bytes(body)


def adjacency(lists: dict[int, object], value_of) -> bytearray:
    """The number of heads and of values, then the heads in order, each: gap from the
    previous head, count, then its values (delta-coded)."""
    out = bytearray()
    varint(len(lists), out)
    varint(sum(len(items) for items in lists.values()), out)
    previous = -1
    for head in sorted(lists):
        items = sorted(lists[head])
        varint(head - previous, out)
        previous = head
        varint(len(items), out)
        last = 0
        for item in items:
            value, last = value_of(item, last)
            varint(value, out)
    return out


def write_file(path: str, words, forms, synonyms, definitions) -> dict:
    tag_sets = {tags for found in forms.values() for _, tags in found}
    if len(tag_sets) > 256:
        raise ValueError(f"{len(tag_sets)} sets of tags: the reader keeps 256 at most")
    if len(words) >= 1 << 24:
        raise ValueError(f"{len(words)} words: the reader takes fewer than 2^24")
    form_section = bytearray()
    varint(sum(len(found) for found in forms.values()), form_section)
    for position in range(len(words)):
        found = forms.get(position, [])
        varint(len(found), form_section)
        for lemma, tags in found:
            delta = lemma - position
            varint(delta * 2 if delta >= 0 else -delta * 2 - 1, form_section)
            varint(tags, form_section)
    syn_section = adjacency(synonyms, lambda item, last: (item - last, item))
    def_section = adjacency(definitions, lambda item, last: ((item[0] - last) << 3 | item[1], item[0]))
    raw = (section(b"FORM", form_section) + section(b"SYNS", syn_section)
           + section(b"DEFS", def_section))
    packed = zlib.compress(raw, 9)
    with open(path, "wb") as out:
        out.write(MAGIC + struct.pack("<III", len(words), len(raw), zlib.crc32(raw)) + packed)
    return {"raw": len(raw), "compressed": len(packed), "FORM": len(form_section),
            "SYNS": len(syn_section), "DEFS": len(def_section)}


def main(argv: list[str]) -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    for name in ("words", "aff", "dic", "thesaurus", "littre-idx", "littre-dict", "output"):
        parser.add_argument("--" + name, required=True)
    parser.add_argument("--report")
    parser.add_argument("--skipped", help="write there the Littré's headwords left out, with why")
    args = parser.parse_args(argv)

    words = read_words(args.words)
    index = {word: position for position, word in enumerate(words)}
    forms, mostly_function, determiners = readings(words, index, args.aff, args.dic)
    content_of = content_reader(forms, mostly_function, determiners)
    synonyms = read_thesaurus(args.thesaurus, index)

    defined, skipped = littre_entries(read_littre(args.littre_idx, args.littre_dict), index)
    definitions = merge_definitions(defined, words, index, content_of)

    sizes = write_file(args.output, words, forms, synonyms, definitions)
    report = [
        f"words: {len(words)}, with readings: {len(forms)}",
        f"synonym heads: {len(synonyms)}, pairs: {sum(len(s) for s in synonyms.values())}",
        f"defined heads: {len(definitions)}, pairs: {sum(len(d) for d in definitions.values())}",
        f"Littré entries read: {len(defined)}, headwords left out: {len(skipped)}",
    ]
    by_reason = collections.Counter(reason for _, reason in skipped)
    report += [f"  {reason}: {count}" for reason, count in sorted(by_reason.items())]
    headers, grammar = littre_reading(defined)
    report.append(f"headers of the entries read: {headers.pop('', 0)} read as a definition, "
                  f"{sum(headers.values())} left out")
    report += [f"  {reason}: {count}" for reason, count in sorted(headers.items())]
    report.append(f"senses whose first line opens with grammar, passed over: {grammar}")
    report.append("bytes: " + ", ".join(f"{name} {size}" for name, size in sizes.items()))
    if args.report:
        with open(args.report, "w", encoding="utf-8") as out:
            out.write("\n".join(report) + "\n")
    if args.skipped:
        with open(args.skipped, "w", encoding="utf-8", newline="\n") as out:
            out.writelines(f"{head}\t{reason}\n" for head, reason in skipped)
    print("\n".join(report))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
