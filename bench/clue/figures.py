#!/usr/bin/env python3
"""How often the search by clue puts the answer first, measured through lexigril-cli.

    bench/clue/figures.py [--cli PATH] [--misses FILE] PAIRS.tsv

PAIRS.tsv: UTF-8, a header line, then clue<TAB>answer[<TAB>...] lines, the answer as a grid
writes it. For every answer of three letters or more, the program is asked once for three
patterns in grid mode, each ordered by the clue:
    lexigril-cli --grille --all --definition CLUE HALF THIRD NONE
where HALF shows every other cell of the answer from the first, THIRD every third cell and
NONE none ('?' in each cell). The answer's rank counts each grid form once (perle, perlé
and perlè are one). The same figures in the list's own order come from the same call
without --definition. Prints a table of the share of answers ranked first, in the top 5 and
in the top 10.
"""

from __future__ import annotations

import argparse
import os
import subprocess
import sys
import unicodedata

SHOWN = (("half known", 2), ("third known", 3), ("none known", 0))


def grid_form(word: str) -> str:
    """A word as a grid writes it: no case, accents, hyphens, apostrophes, spaces or points."""
    word = word.replace("œ", "oe").replace("Œ", "OE").replace("æ", "ae").replace("Æ", "AE")
    letters = unicodedata.normalize("NFD", word)
    return "".join(c for c in letters if c.isalnum()).lower()


def pattern(answer: str, step: int) -> str:
    return "".join(c if step and i % step == 0 else "?" for i, c in enumerate(answer.lower()))


def ranks(cli: str, answer: str, clue: str | None) -> list[int]:
    """The answer's rank among the grid forms of each pattern's answers (0: absent)."""
    command = [cli, "--grille", "--all"] + (["--definition", clue] if clue is not None else [])
    command += ["--"] + [pattern(answer, step) for _, step in SHOWN]
    out = subprocess.run(command, capture_output=True, text=True, env=dict(os.environ, LC_ALL="C.UTF-8"))
    if out.returncode == 2:
        sys.exit(f"figures.py: {' '.join(command)} failed: {out.stderr.strip()}")
    # Each pattern's answers, one a line; an empty line before each pattern but the first
    # (a pattern without answers leaves only its empty line).
    blocks: list[list[str]] = [[]]
    for line in out.stdout.splitlines():
        if line:
            blocks[-1].append(line)
        else:
            blocks.append([])
    found = []
    for block in blocks:
        seen: set[str] = set()
        rank = 0
        for word in block:
            form = grid_form(word)
            if form == answer:
                rank = len(seen) + 1
                break
            seen.add(form)
        found.append(rank)
    return (found + [0, 0, 0])[:3]


def main(argv: list[str]) -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--cli", default=os.path.join(here, "..", "..", "build", "release", "app", "lexigril-cli"))
    parser.add_argument("--misses", help="write the pairs not in the top 5 with half the letters known")
    parser.add_argument("pairs")
    args = parser.parse_args(argv)

    pairs = []
    with open(args.pairs, encoding="utf-8") as source:
        next(source)
        for line in source:
            fields = line.rstrip("\n").split("\t")
            if len(fields) >= 2 and len(grid_form(fields[1])) >= 3:
                pairs.append((fields[0], grid_form(fields[1])))

    tallies = {order: [[0, 0, 0] for _ in SHOWN] for order in ("alphabetical", "by the clue")}
    misses = []
    for clue, answer in pairs:
        for order, given in (("alphabetical", None), ("by the clue", clue)):
            for k, rank in enumerate(ranks(args.cli, answer, given)):
                for j, limit in enumerate((1, 5, 10)):
                    tallies[order][k][j] += 1 <= rank <= limit
                if order == "by the clue" and k == 0 and not 1 <= rank <= 5:
                    misses.append(f"{rank}\t{clue}\t{answer}")
    if args.misses:
        with open(args.misses, "w", encoding="utf-8") as out:
            out.write("\n".join(misses) + "\n")

    n = len(pairs)
    print(f"{n} pairs, answers of 3 letters or more (lexigril-cli --grille --all [--definition])")
    print("| order | letters known | 1st | top 5 | top 10 |")
    print("|---|---|---|---|---|")
    for order, rows in tallies.items():
        for (name, _), (first, top5, top10) in zip(SHOWN, rows):
            print(f"| {order} | {name} | {100 * first / n:.1f}% | {100 * top5 / n:.1f}% | {100 * top10 / n:.1f}% |")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
