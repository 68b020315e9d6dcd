#!/usr/bin/env python3
"""Counts how many times each word is an answer in the grids the ranking is fitted on.

Reads the pairs of published grids (train.tsv: clue, answer, source, kind, tab-separated,
one header line), which stay outside the repository: only these counts come from them.
The pairs of the grids kept out for the report are not counted: a pair is kept out when
its source is not ychalier/ouestfrance and zlib.crc32(source in UTF-8) % 10 == 0, the rule
the fit applies too.

The output starts with one comment line that names the input's SHA-256 and the rule, then
has a line `ANSWER<TAB>count` for each answer (grid form, as the file writes it), sorted by
answer. The same input makes the same file, byte for byte.

Usage: count_grid_answers.py --train PATH --output res/crossword/grid-answers.tsv
"""

from __future__ import annotations

import argparse
import collections
import csv
import hashlib
import sys
import zlib

ALWAYS_FITTED = "ychalier/ouestfrance"
RULE = f"kept out: source != {ALWAYS_FITTED} and zlib.crc32(source.encode('utf-8')) % 10 == 0"
COLUMNS = ["clue", "answer", "source", "kind"]


def kept_out(source: str) -> bool:
    """Whether the pairs of this grid are kept out of the fit, for the report."""
    return source != ALWAYS_FITTED and zlib.crc32(source.encode("utf-8")) % 10 == 0


def sha256(path: str) -> str:
    digest = hashlib.sha256()
    with open(path, "rb") as stream:
        for block in iter(lambda: stream.read(1 << 16), b""):
            digest.update(block)
    return digest.hexdigest()


def count_answers(path: str) -> tuple[collections.Counter, int]:
    """The fitted grids' answers, counted, and how many pairs were kept out."""
    counts: collections.Counter = collections.Counter()
    left_out = 0
    with open(path, encoding="utf-8", newline="") as stream:
        rows = csv.reader(stream, delimiter="\t", quoting=csv.QUOTE_NONE)
        header = next(rows, None)
        if header != COLUMNS:
            raise ValueError(f"{path}: the header is {header}, not {COLUMNS}")
        for number, row in enumerate(rows, start=2):
            if len(row) != len(COLUMNS) or not row[1]:
                raise ValueError(f"{path}:{number}: not a line of {len(COLUMNS)} fields with an answer")
            if kept_out(row[2]):
                left_out += 1
            else:
                counts[row[1]] += 1
    return counts, left_out


def write_counts(path: str, counts: collections.Counter, train_sha256: str) -> None:
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write(f"# train.tsv sha256 {train_sha256}; {RULE}\n")
        for answer in sorted(counts):
            out.write(f"{answer}\t{counts[answer]}\n")


def main(argv: list[str]) -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--train", required=True)
    parser.add_argument("--output", required=True)
    args = parser.parse_args(argv)
    try:
        counts, left_out = count_answers(args.train)
    except (OSError, ValueError) as error:
        print(f"count_grid_answers.py: {error}", file=sys.stderr)
        return 1
    write_counts(args.output, counts, sha256(args.train))
    print(f"pairs counted: {sum(counts.values())}, kept out: {left_out}, answers: {len(counts)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
