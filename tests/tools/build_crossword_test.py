#!/usr/bin/env python3
"""build_crossword.py and count_grid_answers.py on small files of our own."""

import struct
import sys
import tempfile
import unittest
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parents[1] / "tools"))
import build_crossword  # noqa: E402
import count_grid_answers  # noqa: E402

FIXTURES = HERE / "fixtures"


def read_file(path):
    """The header's numbers and the body's lines of a crossword file, checked."""
    data = Path(path).read_bytes()
    assert data[:8] == build_crossword.MAGIC
    clue_lines, prior_lines, length, crc = struct.unpack("<IIII", data[8:24])
    body = zlib.decompress(data[24:])
    assert len(body) == length and zlib.crc32(body) == crc
    lines = body.decode("cp1252").split("\n")
    assert lines[-1] == ""
    return lines[:clue_lines], lines[clue_lines:-1], prior_lines


class CountGridAnswersTest(unittest.TestCase):
    def test_counts_the_fitted_grids_only(self):
        names = [f"grille/{n}" for n in range(40)]
        kept_out = next(name for name in names if zlib.crc32(name.encode("utf-8")) % 10 == 0)
        fitted = next(name for name in names if zlib.crc32(name.encode("utf-8")) % 10 != 0)
        # The regional daily's grids are all fitted, whatever their checksum.
        self.assertFalse(count_grid_answers.kept_out(count_grid_answers.ALWAYS_FITTED))
        rows = [("Cours d'eau", "RU", fitted), ("Petit ruisseau", "RU", fitted), ("Filet", "RU", kept_out),
                ("Note", "LA", kept_out), ("Article", "LA", count_grid_answers.ALWAYS_FITTED), ("Oui", "DA", fitted)]
        with tempfile.TemporaryDirectory() as folder:
            train = Path(folder, "pairs.tsv")
            train.write_text("clue\tanswer\tsource\tkind\n"
                             + "".join(f"{clue}\t{answer}\t{source}\tword\n" for clue, answer, source in rows),
                             encoding="utf-8")
            output = Path(folder, "counts.tsv")
            self.assertEqual(count_grid_answers.main(["--train", str(train), "--output", str(output)]), 0)
            lines = output.read_text(encoding="utf-8").split("\n")
            self.assertEqual(lines[0], f"# train.tsv sha256 {count_grid_answers.sha256(str(train))}; "
                                       + count_grid_answers.RULE)
            self.assertEqual(lines[1:], ["DA\t1", "LA\t1", "RU\t2", ""])

    def test_refuses_a_file_of_other_columns(self):
        with tempfile.TemporaryDirectory() as folder:
            train = Path(folder, "pairs.tsv")
            train.write_text("clue\tanswer\nOui\tDA\n", encoding="utf-8")
            self.assertEqual(count_grid_answers.main(["--train", str(train), "--output", str(Path(folder, "o"))]), 1)


class BuildCrosswordTest(unittest.TestCase):
    def build(self, folder):
        grid_answers = Path(folder, "grid-answers.tsv")
        grid_answers.write_text("# counted\nDA\t4\nNA\t47\nOEIL\t2\n", encoding="utf-8")
        output = Path(folder, "crossword.bin")
        status = build_crossword.main(["--clues", str(FIXTURES / "crossword_clues.csv"),
                                       "--crosswordese", str(FIXTURES / "crosswordese.csv"),
                                       "--grid-answers", str(grid_answers), "--output", str(output)])
        self.assertEqual(status, 0)
        return output.read_bytes(), read_file(output)

    def test_the_file_says_the_clues_and_counts(self):
        with tempfile.TemporaryDirectory() as folder:
            _, (clues, prior, prior_count) = self.build(folder)
        self.assertEqual(clues, [
            "Batte\tBAT",
            "Battement\tBAT",
            # two spellings of one grid form stay two answers
            "Ce qui blesse\tBÂT\tBAT",
            "Cœur de l'œil\tŒIL",
            "Expression enfantine\tNA",
            "Oui, en russe\tDA",  # a quoted comma
            "Pierre précieuse\tPERLE\tJOYAU",
            "Rumeur\tON-DIT",
            "Selle de l'âne\tBÂT",
            # NA is a word, and the example clue of the crosswordese is the same clue
            "Sodium symbole\tNA",
        ])
        # Ville ☃ enneigée cannot be written in Windows-1252: left out.
        # BAT's two rows add up their clues.
        self.assertEqual(prior, ["BAT\t0\t12", "DA\t4\t0", "NA\t47\t9", "OEIL\t2\t0"])
        self.assertEqual(prior_count, 4)

    def test_the_same_files_make_the_same_bytes(self):
        with tempfile.TemporaryDirectory() as one, tempfile.TemporaryDirectory() as two:
            self.assertEqual(self.build(one)[0], self.build(two)[0])

    def test_left_out_and_grid_forms(self):
        rows = build_crossword.read_csv(str(FIXTURES / "crossword_clues.csv"), build_crossword.CLUE_COLUMNS)
        _, _, clues = build_crossword.build(rows, [], {})
        self.assertEqual(dict(clues.dropped), {"clues": 1})
        self.assertEqual(clues.in_grid_form, 0)
        # A spelling that folds to another grid form is written in grid form.
        clues.add("Essai", "ABC", "ABD")
        self.assertEqual(clues.answers["Essai"], ["ABC"])
        self.assertEqual(clues.in_grid_form, 1)
        for spelling, grid in [("ÉMEU", "EMEU"), ("ON-DIT", "ONDIT"), ("EN SUS", "ENSUS"), ("S.I.D.A.", "SIDA"),
                               ("Œil", "OEIL"), ("aujourd’hui", "AUJOURDHUI")]:
            self.assertEqual(build_crossword.grid_form(spelling), grid)

    def test_refuses_a_file_of_other_columns(self):
        with self.assertRaises(ValueError):
            build_crossword.read_csv(str(FIXTURES / "crossword_clues.csv"), build_crossword.CROSSWORDESE_COLUMNS)


if __name__ == "__main__":
    unittest.main()
