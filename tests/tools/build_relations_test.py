#!/usr/bin/env python3
"""build_relations.py: which list words a definition's text names, and where they stand."""

import sys
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parents[1] / "tools"))
import build_relations  # noqa: E402

WORDS = ["La", "la", "Pierre", "pierre", "Rome", "femelle", "canard", "fine", "ville", "d'Italie",
         "Italie", "porte-avions", "porte", "avion"]
INDEX = {word: position for position, word in enumerate(WORDS)}


def named(text):
    return [WORDS[position] for position in build_relations.tokens(text, INDEX)]


class TokensTest(unittest.TestCase):
    def test_words_named(self):
        cases = [
            # a capital that opens a sentence: the common word, not the symbol or the name
            ("La femelle du canard", ["la", "femelle", "canard"]),
            ("Pierre fine", ["pierre", "fine"]),
            # a proper noun the list has no other word for stays itself
            ("Rome, ville d'Italie", ["Rome", "ville", "Italie"]),
            # an elided article goes; a hyphenated word the list has is one word
            ("l'avion et le porte-avions", ["avion", "porte-avions"]),
        ]
        for text, expected in cases:
            with self.subTest(text=text):
                self.assertEqual(named(text), expected)

    def test_the_genus_is_the_first_content_words(self):
        # "La" is a function word: it takes no place among the first words.
        def lemmas_of(position):
            return [position]

        def is_function(position):
            return WORDS[position] == "la"

        found = build_relations.definition_words("La femelle du canard. Pierre fine.", WORDS, INDEX, lemmas_of,
                                                 is_function)
        classes = {WORDS[position]: weight for position, weight in found.items()}
        self.assertEqual(classes["femelle"], 0)
        self.assertEqual(classes["canard"], 0)
        self.assertNotIn("la", classes)
        self.assertNotIn("La", classes)


if __name__ == "__main__":
    unittest.main()
