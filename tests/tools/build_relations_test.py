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
        def content_of(position, previous):
            return ([], True) if WORDS[position] == "la" else ([position], False)

        found = build_relations.definition_words("La femelle du canard. Pierre fine.", WORDS, INDEX, content_of)
        classes = {WORDS[position]: weight for position, weight in found.items()}
        self.assertEqual(classes["femelle"], 0)
        self.assertEqual(classes["canard"], 0)
        self.assertNotIn("la", classes)
        self.assertNotIn("La", classes)


# Forms that are also function words, with their readings as the Hunspell dictionary has
# them: (form, lemma, morphology).
READINGS = [
    ("la", "la", "po:mg po:det is:fem is:sg"), ("la", "la", "po:nom is:mas is:inv"),
    ("le", "le", "po:mg po:det is:mas is:sg"), ("un", "un", "po:mg po:det is:mas is:sg"), ("de", "de", "po:mg po:prep"), ("de", "de", "po:mg po:det"),
    ("du", "du", "po:mg po:prep po:det is:mas is:sg"),
    ("son", "son", "po:mg po:detpos is:epi is:sg"), ("son", "son", "po:nom is:mas is:sg"),
    ("vers", "vers", "po:mg po:prep"), ("vers", "vers", "po:nom is:mas is:inv"), ("vers", "ver", "po:nom is:mas is:pl"),
    ("or", "or", "po:mg po:cjco"), ("or", "or", "po:nom is:mas is:sg"),
    ("dans", "dans", "po:mg po:prep"), ("dans", "dan", "po:nom is:mas is:pl"),
    ("hors", "hors", "po:mg po:prep"), ("hors", "hors", "po:adv"),
    ("femelle", "femelle", "po:nom is:fem is:sg"), ("canard", "canard", "po:nom is:mas is:sg"),
    ("syllabes", "syllabe", "po:nom is:fem is:pl"), ("douze", "douze", "po:adj is:epi is:inv"),
    ("voix", "voix", "po:nom is:fem is:inv"), ("métal", "métal", "po:nom is:mas is:sg"),
    ("jaune", "jaune", "po:adj is:epi is:sg"), ("fait", "faire", "po:v3 po:ipre po:3sg"),
]
LEXICON = sorted({word for form, lemma, _ in READINGS for word in (form, lemma)})
LEXICON_INDEX = {word: position for position, word in enumerate(LEXICON)}


def content_of_lexicon():
    forms, mostly_function, determiners = {}, set(), set()
    for form, lemma, morph in READINGS:
        position = LEXICON_INDEX[form]
        forms.setdefault(position, []).append((LEXICON_INDEX[lemma], build_relations.pack_tags(morph)))
        kinds = set(morph.replace("po:", "").split())
        if "mg" in kinds and kinds & build_relations.MOSTLY_FUNCTION:
            mostly_function.add(position)
        if "mg" in kinds and kinds & build_relations.DETERMINER:
            determiners.add(position)
    determiners.discard(LEXICON_INDEX["de"])  # also a preposition
    return build_relations.content_reader(forms, mostly_function, determiners)


class FunctionFormsTest(unittest.TestCase):
    def test_a_form_also_a_function_word_counts_for_its_content_readings(self):
        content_of = content_of_lexicon()
        cases = [
            # after a determiner, the noun vers, not ver whose plural it is too
            ("Un vers de douze syllabes.", {"vers": 0, "douze": 0, "syllabe": 1}),
            ("Vers le canard.", {"canard": 0}),
            ("Métal jaune ; or fin.", {"métal": 0, "jaune": 0, "or": 1}),
            # an article is no genus, nor the note la that the form is too
            ("La femelle du canard.", {"femelle": 0, "canard": 0}),
            # a possessive is none either; after a determiner the form is the noun
            ("Son de la voix.", {"voix": 0}),
            ("Le son de la voix.", {"son": 0, "voix": 0}),
            # nor is anything else that a preposition is read as
            ("Dans la voix, hors du canard.", {"voix": 0, "canard": 0}),
            # a form that is only a function word stays out, its inflections stay in
            ("Le canard fait.", {"canard": 0, "faire": 0}),
        ]
        for text, expected in cases:
            with self.subTest(text=text):
                found = build_relations.definition_words(text, LEXICON, LEXICON_INDEX, content_of)
                self.assertEqual({LEXICON[position]: weight for position, weight in found.items()}, expected)


# Entries as the Littré writes them (its StarDict text): a header in <i><small> with the
# pronunciation, then the senses, numbered from the second on.
MIAOU = "<i><small>(mi-a-ou) onomatopée qui exprime le cri du chat.</small></i>\n    S. m. Un chat. Un petit miaou."
BONIFIER = ("<i><small>(bo-ni-fi-é), je bonifiais, nous bonifiions ; que je bonifie v. a.</small></i>\n\n"
            "<b>1°</b> Rendre meilleur. \n<span foreground=\"#0000CD\">Je travaille celle que mon père a bonifiée</span>.\n\n"
            "<b>2°</b> V. n. Devenir bon. Le vin se bonifie.")
QUOI = ("<i><small>(koi), pronom conjonctif signifiant quelle chose.</small></i>\n\n"
        "<b>1°</b> Chose. \n\n<b>2°</b> Interj. Exclamation.")
ENTRY_WORDS = ["abandonner", "abbé", "appartenir", "bon", "chat", "chose", "cri", "devenir", "exclamation",
               "exprimer", "meilleur", "miaou", "musique", "onomatopée", "part", "petit", "pronom", "rendre",
               "signifier", "vin", "air", "léger", "lion", "conjonctif", "exprime", "appartient", "signifiant"]
ENTRY_INDEX = {word: position for position, word in enumerate(ENTRY_WORDS)}
ENTRY_LEMMAS = {"exprime": "exprimer", "appartient": "appartenir", "signifiant": "signifier"}


def entry_classes(entry):
    def content_of(position, previous):
        return [ENTRY_INDEX[ENTRY_LEMMAS.get(ENTRY_WORDS[position], ENTRY_WORDS[position])]], False

    found = build_relations.definition_words(entry, ENTRY_WORDS, ENTRY_INDEX, content_of)
    return {ENTRY_WORDS[position]: weight for position, weight in found.items()}


class LittreSensesTest(unittest.TestCase):
    def test_the_grammar_that_opens_a_sense_is_no_genus(self):
        cases = [
            ("S. m. Un chat. Un petit miaou.", {"chat": 0, "petit": 4, "miaou": 4}),
            ("V. a. Rendre bon. Le vin.", {"rendre": 0, "bon": 0, "vin": 4}),
            ("Adj. Qui appartient à l'abbé.", {"appartenir": 0, "abbé": 0}),
            ("S. m. et f. Petit chat.", {"petit": 0, "chat": 0}),
            ("Part. passé de abandonner. Le chat abandonné.", {"abandonner": 0, "chat": 4}),
            ("Loc. adv. Rendre bon.", {"rendre": 0, "bon": 0}),
            ("S. m Petit chat.", {"petit": 0, "chat": 0}),  # a point left out
            ("V. réfl.", {}),
            # then the field, as when it opens the line
            ("S. m. Terme de musique. Air léger.", {"air": 0, "léger": 0}),
            # a word that begins like an abbreviation stays
            ("Part du lion. Le chat.", {"part": 0, "lion": 0, "chat": 4}),
            # the senses after the first too
            ("<b>1°</b> Rendre meilleur.\n\n<b>2°</b> V. n. Devenir bon.",
             {"rendre": 0, "meilleur": 0, "devenir": 2, "bon": 2}),
        ]
        for entry, expected in cases:
            with self.subTest(entry=entry):
                self.assertEqual(entry_classes(entry), expected)

    def test_what_a_header_says_after_the_pronunciation(self):
        definition = "onomatopée qui exprime le cri du chat."
        cases = [
            ("(mi-a-ou) onomatopée qui exprime le cri du chat.", (definition, "")),
            ("(mi-a-ou) <span foreground=\"#0000CD\">Miaou</span> onomatopée qui exprime le cri du chat.",
             (definition, "")),
            ("(cha, cha-t' ; au pluriel l's se lie : les chaz (sic)) s. m.", ("", "grammar")),
            ("(a-ba-ti) part. passé de abattre", ("", "grammar")),
            ("(bo-ni-fi-é), je bonifiais, nous bonifiions ; que je bonifie v. a.", ("", "a verb's forms")),
            ("(mé-lan-jé) Le g prend un e devant a et o : mélangeais, mélangeons), v. a.", ("", "a verb's forms")),
            ("(a-ba-jour) ; au plur. des abat-jour, s. m.", ("", "another spelling or a plural")),
            ("(spa-gn'), ou SPHAIGNE (sfè-gn'), s. f.", ("", "another spelling or a plural")),
            ("(a-da-dji-o) Terme de musique.", ("", "a field or a few words")),
            ("(a-da-dji-o)", ("", "nothing more")),
            ("s. m.", ("", "no pronunciation")),
        ]
        for header, expected in cases:
            with self.subTest(header=header):
                self.assertEqual(build_relations.header_definition(header), expected)

    def test_a_definition_in_the_header_opens_the_first_sense(self):
        # MIAOU: its one sense is the header's definition, then "S. m. Un chat."
        self.assertEqual(entry_classes(MIAOU),
                         {"onomatopée": 0, "exprimer": 0, "cri": 1, "chat": 1, "petit": 4, "miaou": 4})
        # before the numbered senses, which follow as later senses
        self.assertEqual(entry_classes(QUOI),
                         {"pronom": 0, "conjonctif": 0, "signifier": 1, "chose": 1, "exclamation": 2})
        # conjugated forms are not read, nor the citations
        self.assertEqual(entry_classes(BONIFIER), {"rendre": 0, "meilleur": 0, "devenir": 2, "bon": 2, "vin": 4})


class LittreEntriesTest(unittest.TestCase):
    LIST = ["abaissé", "abaisse", "brûler", "bruler", "canard", "élasmie", "or", "souris", "tâche", "tache"]
    INDEX = {word: position for position, word in enumerate(LIST)}
    HEADS = [  # (headword, offset of its entry); the texts are named after the offsets
        ("SOURIS", 1), ("SOURIS.1", 1), ("SOURIS.2", 2),
        ("ABAISSE, EE", 3), ("ABAISSÉ", 3), ("ABAISSÉ, ÉE", 3),
        ("TACHE", 4), ("TACHE.1", 5), ("TÂCHE", 5), ("TÂCHE.1", 5),
        ("BRULER", 6), ("BRÛLER", 6),
        ("ELASMIE", 7), ("OR.2", 7), ("ÉLASMIE", 7),
        ("-AGE", 8), ("A CAPELLA", 9), ("ZYTHOGALE", 10),
    ]

    def test_the_words_each_entry_defines(self):
        defined, skipped = build_relations.littre_entries(
            ((head, offset, f"text {offset}") for head, offset in self.HEADS), self.INDEX)
        entries = {text: sorted(self.LIST[position] for position in positions) for text, positions in defined}
        self.assertEqual(entries, {
            "text 1": ["souris"], "text 2": ["souris"],  # every homograph
            "text 3": ["abaissé"],  # the masculine of "ABAISSÉ, ÉE", not its copy without accents
            "text 4": ["tache"], "text 5": ["tâche"],
            "text 6": ["bruler", "brûler"],  # the newer spelling is no copy
            "text 7": ["élasmie"],
        })
        self.assertEqual(skipped, [
            ("OR.2", "homograph filed under another word's entry"),
            ("-AGE", "affix"), ("A CAPELLA", "several words"), ("ZYTHOGALE", "headword not in the list"),
        ])

    def test_homographs_merge_into_their_headword(self):
        # A lemma named by both entries keeps its best class; the headword is left out.
        words = ["petit", "rongeur", "sourire", "souris"]
        index = {word: position for position, word in enumerate(words)}
        souris = index["souris"]
        defined = [("Sourire. Petit rongeur.", [souris]), ("Petit rongeur. Souris grise.", [souris])]
        merged = build_relations.merge_definitions(defined, words, index, lambda position, previous: ([position], False))
        self.assertEqual({words[lemma]: weight for lemma, weight in merged[souris]},
                         {"sourire": 0, "petit": 0, "rongeur": 0})


if __name__ == "__main__":
    unittest.main()
