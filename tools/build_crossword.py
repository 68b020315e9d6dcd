#!/usr/bin/env python3
"""Builds the crossword file that ranks a pattern's matches by what grids have said.

From three files committed under res/crossword/:
- french_crossword_clues.csv (La Petite Case, CC BY 4.0): clues and their checked answers;
- french_crosswordese.csv (La Petite Case, CC BY 4.0): the short answers grids use most,
  with how many clues each answers and up to three example clues, which count as clues of
  their word;
- grid-answers.tsv (tools/count_grid_answers.py): how many times published grids used
  each word as an answer.

The output is a header
    b"LXCRW\\0\\1\\0", clue lines, prior lines, body length, CRC-32 of the body (4 x u32 LE)
followed by the body as one zlib stream of Windows-1252 lines, each ended by "\\n":
    clue<TAB>answer<TAB>answer...        one line a distinct clue text, sorted
    ANSWER<TAB>grid count<TAB>crosswordese clue count   one line an answer, sorted
An answer is written as spelt (answer_display, word_display) when that spelling folds to
its grid form, else in grid form. Text that Windows-1252 cannot carry is left out and
counted in the report. search/crossword.cpp reads the file and does all the folding. The
same inputs make the same file, byte for byte.

Usage: build_crossword.py [--clues CSV] [--crosswordese CSV] [--grid-answers TSV]
                          [--output res/crossword.bin]
"""

from __future__ import annotations

import argparse
import collections
import csv
import os
import struct
import sys
import unicodedata
import zlib

MAGIC = b"LXCRW\x00\x01\x00"
TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(TOP, "res", "crossword")
CLUE_COLUMNS = ["clue_id", "clue", "answer", "answer_display", "length", "answer_words", "category", "split", "url"]
CROSSWORDESE_COLUMNS = ["rank", "word", "word_display", "length", "clue_count",
                        "example_clue_1", "example_clue_2", "example_clue_3"]
# What a grid writes no cell for (search/grid.cpp): hyphens, apostrophes, spaces, points.
NO_CELL = set("-'\u2019\u2018 .\u00a0\u00ad\u2013\u2014")


def grid_form(text: str) -> str:
    """A spelling as a grid writes it, in capitals (ÉMEU: EMEU, ON-DIT: ONDIT, Œil: OEIL)."""
    text = text.upper().replace("Œ", "OE").replace("Æ", "AE")
    letters = unicodedata.normalize("NFD", text)
    return "".join(c for c in letters if not unicodedata.combining(c) and c not in NO_CELL)


def carried(text: str) -> bool:
    """Whether a field can be one field of a line in Windows-1252."""
    if not text or any(c in text for c in "\t\n\r"):
        return False
    try:
        text.encode("cp1252")
    except UnicodeEncodeError:
        return False
    return True


def read_csv(path: str, columns: list[str]) -> list[dict[str, str]]:
    """The rows of a CSV file, every field a string (the answer NA is a word)."""
    with open(path, encoding="utf-8", newline="") as stream:
        reader = csv.DictReader(stream)
        if reader.fieldnames != columns:
            raise ValueError(f"{path}: the columns are {reader.fieldnames}, not {columns}")
        return list(reader)


def read_grid_answers(path: str) -> dict[str, int]:
    counts = {}
    with open(path, encoding="utf-8") as stream:
        for number, line in enumerate(stream, start=1):
            if line.startswith("#"):
                continue
            answer, _, count = line.rstrip("\n").partition("\t")
            if not answer or not count.isdigit():
                raise ValueError(f"{path}:{number}: not a line ANSWER<TAB>count")
            counts[answer] = int(count)
    return counts


class Clues:
    """Each distinct clue text with its answers in the order they come, and what was left out."""

    def __init__(self) -> None:
        self.answers: dict[str, list[str]] = {}
        self.dropped: collections.Counter = collections.Counter()
        self.in_grid_form = 0  # answers whose spelling does not fold to their grid form

    def add(self, clue: str, grid: str, display: str) -> None:
        if not carried(clue):
            self.dropped["clues"] += 1
            return
        answer = display
        if not carried(display):
            self.dropped["spellings, written in grid form"] += 1
            answer = grid
        elif grid_form(display) != grid:
            self.in_grid_form += 1
            answer = grid
        if not carried(answer):
            self.dropped["answers"] += 1
            return
        found = self.answers.setdefault(clue, [])
        if answer not in found:
            found.append(answer)


def build(clue_rows, crosswordese_rows, grid_counts):
    """The body's two sections as lists of lines, and what was left out."""
    clues = Clues()
    for row in clue_rows:
        clues.add(row["clue"], row["answer"], row["answer_display"])
    crosswordese: collections.Counter = collections.Counter()
    for row in crosswordese_rows:
        crosswordese[row["word"]] += int(row["clue_count"])
        for example in ("example_clue_1", "example_clue_2", "example_clue_3"):
            if row[example]:
                clues.add(row[example], row["word"], row["word_display"])
    clue_lines = ["\t".join([clue] + answers) for clue, answers in sorted(clues.answers.items()) if answers]
    prior_lines = []
    for answer in sorted(set(grid_counts) | set(crosswordese)):
        if carried(answer):
            prior_lines.append(f"{answer}\t{grid_counts.get(answer, 0)}\t{crosswordese[answer]}")
        else:
            clues.dropped["prior answers"] += 1
    return clue_lines, prior_lines, clues


def write_file(path: str, clue_lines: list[str], prior_lines: list[str]) -> dict[str, int]:
    raw = "".join(line + "\n" for line in clue_lines + prior_lines).encode("cp1252")
    packed = zlib.compress(raw, 9)
    with open(path, "wb") as out:
        out.write(MAGIC + struct.pack("<IIII", len(clue_lines), len(prior_lines), len(raw), zlib.crc32(raw)) + packed)
    return {"raw": len(raw), "compressed": len(packed)}


def main(argv: list[str]) -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--clues", default=os.path.join(DATA, "french_crossword_clues.csv"))
    parser.add_argument("--crosswordese", default=os.path.join(DATA, "french_crosswordese.csv"))
    parser.add_argument("--grid-answers", default=os.path.join(DATA, "grid-answers.tsv"))
    parser.add_argument("--output", default=os.path.join(TOP, "res", "crossword.bin"))
    args = parser.parse_args(argv)
    try:
        clue_lines, prior_lines, clues = build(read_csv(args.clues, CLUE_COLUMNS),
                                                 read_csv(args.crosswordese, CROSSWORDESE_COLUMNS),
                                                 read_grid_answers(args.grid_answers))
    except (OSError, ValueError) as error:
        print(f"build_crossword.py: {error}", file=sys.stderr)
        return 1
    sizes = write_file(args.output, clue_lines, prior_lines)
    print(f"clue lines: {len(clue_lines)}, prior lines: {len(prior_lines)}")
    print(f"answers in grid form, their spelling folding to another: {clues.in_grid_form}")
    print("not Windows-1252, left out: "
          + (", ".join(f"{what} {count}" for what, count in sorted(clues.dropped.items())) or "nothing"))
    print(f"bytes: raw {sizes['raw']}, compressed {sizes['compressed']}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
