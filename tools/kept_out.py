#!/usr/bin/env python3
"""Writes the pairs of train.tsv whose grids the fit of the ranking keeps out, header first.

    kept_out.py train.tsv > kept-out.tsv

A pair is kept out when its source (third column) is not ychalier/ouestfrance (one block of
a regional paper's grids, always fitted on) and the CRC-32 of the source's UTF-8 bytes is 0
modulo 10: whole grids, as tools/fit_ranking.cpp and tools/count_grid_answers.py decide.
"""

import sys
import zlib


def kept_out(source: str) -> bool:
    return source != "ychalier/ouestfrance" and zlib.crc32(source.encode("utf-8")) % 10 == 0


def main() -> int:
    if len(sys.argv) != 2:
        print("usage: kept_out.py train.tsv", file=sys.stderr)
        return 2
    with open(sys.argv[1], encoding="utf-8") as pairs:
        sys.stdout.write(pairs.readline())
        for line in pairs:
            fields = line.rstrip("\n").split("\t")
            if len(fields) >= 3 and kept_out(fields[2]):
                sys.stdout.write(line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
