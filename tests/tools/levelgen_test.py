"""The level checker catches each broken rule, and the generator is repeatable. Needs no word lists."""

import copy
import json
from collections import Counter
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

TOOL = Path(__file__).resolve().parents[2] / "tools" / "levelgen"
sys.path.insert(0, str(TOOL))

import packs
import rules
from affixes import AffixDictionary
from languages import LANGUAGES, REFUSALS
from layout import Grid, Placement


def grid(rows, columns, words):
    """Words are given as "TEA 0 0 H, EAT 0 1 V"."""
    fields = map(str.split, words.split(","))
    return Grid(rows, columns, [Placement(word, int(r), int(c), way == "H") for word, r, c, way in fields])


class RulesTest(unittest.TestCase):
    def faults(self, letters, *shape):
        return "; ".join(rules.grid_faults(list(letters), grid(*shape), LANGUAGES["en"]))

    def test_a_sound_grid_passes(self):
        self.assertEqual(self.faults("ETA", 3, 3, "TEA 0 0 H, EAT 0 1 V"), "")

    def test_each_broken_rule_is_named(self):
        for expected, *level in (
            ("TEE cannot be traced", "ETA", 3, 3, "TEA 0 0 H, TEE 0 0 V"),
            ("AT is too short", "ETA", 2, 3, "TEA 0 0 H, AT 0 2 V"),
            ("TEA stands twice", "ETA", 3, 3, "TEA 0 0 H, TEA 0 0 V"),
            ("no word uses all", "ETAM", 3, 3, "TEA 0 0 H, EAT 0 1 V"),
            ("in the order of EAT", "EAT", 3, 3, "TEA 0 0 H, EAT 0 1 V"),
            ("plural TEAS", "ETSA", 4, 3, "TEA 0 0 H, TEAS 0 0 V"),
            ("TIT is vulgar or offensive", "ILTT", 3, 4, "TILT 0 0 H, TIT 0 0 V"),
            ("EAT clashes", "ETA", 3, 3, "TEA 0 0 H, EAT 0 0 V"),
            ("size is not that of its words", "ETA", 4, 3, "TEA 0 0 H, EAT 0 1 V"),
            ("larger than 10", "ETA", 11, 3, "TEA 0 0 H, EAT 10 0 H"),
            ("not connected", "ETA", 3, 3, "TEA 0 0 H, EAT 2 0 H"),
            ("AT at (1, 1) is not both", "ETA", 3, 3, "TEA 0 0 H, EAT 0 1 V, ATE 0 2 V"),
            ("EAT at (0, 1) is not both", "EMTA", 1, 4, "MEAT 0 0 H, EAT 0 1 H"),
        ):
            with self.subTest(expected):
                self.assertIn(expected, self.faults(*level))


    def test_a_long_climb_is_named_where_it_passes_the_limit(self):
        climb = {number: (5, number) for number in range(1, 12)}
        self.assertEqual(list(rules.climb_faults(climb)), [(9, "it is the 9th level in a row with no easier one")])
        for fifth, rests in (((4, 9), True), ((5, 3), True), ((5, 4), False), ((6, 5), True)):
            with self.subTest(fifth):
                faults = list(rules.climb_faults({**climb, 5: fifth}))
                self.assertEqual(faults, [] if rests else [(9, "it is the 9th level in a row with no easier one")])


class RefusalTest(unittest.TestCase):
    """No answer is an abbreviation, a name, an interjection, a foreign word, an archaic or elided form, or kept out
    of a family game, whichever list says so."""

    @staticmethod
    def level_of(word):
        """A grid whose answers are the word and the same word turned round, which is all that the rules look at."""
        return list(word), grid(1 + len(word), len(word), f"{word} 0 0 H, {word[::-1]} 0 0 V")

    def test_every_kind_is_refused_in_every_language_from_whichever_list_names_it(self):
        for code, language in LANGUAGES.items():
            word = next(tiles for tiles in map(language.spell, ("bcdf", "бвгд", "βγδζ")) if tiles)
            for kind, text in REFUSALS.items():
                for where in ("_lists", "_refused"):
                    with self.subTest(code=code, kind=kind, where=where):
                        listed = copy.copy(language)
                        listed.__dict__[where] = {kind: {word}}
                        listed.__dict__["family"] = frozenset({word} if kind == "family" else ())
                        faults = list(rules.grid_faults(*self.level_of(word), listed))
                        self.assertIn(f"{word} is {text}", faults)

    def test_the_words_found_among_the_shipped_answers_are_refused(self):
        for code, word, kind in (
            ("pl", "WYD", "abbreviation"), ("pl", "UKR", "abbreviation"), ("pl", "AND", "foreign"),
            ("pl", "UND", "foreign"), ("sk", "ISLAND", "foreign"), ("sk", "SMS", "abbreviation"),
            ("id", "PAUL", "name"), ("id", "GOT", "foreign"), ("nl", "FIRST", "foreign"), ("nl", "VZW", "abbreviation"),
            ("af", "MNR", "abbreviation"), ("af", "SEND", "foreign"), ("no", "PGA", "abbreviation"),
            ("no", "GIRL", "foreign"), ("ro", "ETC", "abbreviation"), ("gr", "ΚΛΠ", "abbreviation"),
            ("gr", "ΓΑΡ", "archaic"), ("gr", "ΚΑΤ", "archaic"), ("cz", "EHM", "interjection"),
            ("cz", "PST", "interjection"), ("dk", "DVD", "abbreviation"), ("ua", "ГРН", "abbreviation"),
            ("ua", "ЛІСА", "archaic"), ("en", "KILL", "family"), ("en", "GUN", "family"), ("en", "DRUG", "family"),
            ("es", "MATAR", "family"), ("es", "MUERTO", "family"), ("pt", "MORTE", "family"),
            ("tr", "HMM", "interjection"), ("fi", "BRR", "interjection"), ("hu", "ÖLT", "family"),
        ):
            with self.subTest(code=code, word=word):
                self.assertEqual(LANGUAGES[code].refusal(word), kind)

    def test_a_word_with_no_vowel_is_a_word_only_where_r_or_l_can_carry_the_syllable(self):
        for code, word, kind in (("cz", "VLK", None), ("sk", "KRK", None), ("sl", "PRST", None),
                                 ("pl", "PRD", "abbreviation"), ("cz", "PSST", "interjection"),
                                 ("ua", "ХММ", "interjection")):
            with self.subTest(code=code, word=word):
                self.assertEqual(LANGUAGES[code].refusal(word), kind)

    def test_the_family_list_names_each_concept_in_every_language(self):
        for code, language in LANGUAGES.items():
            for concept, words in language.family_concepts().items():
                with self.subTest(code=code, concept=concept):
                    self.assertTrue(words, "it has no words there")


def lexicon_scowl(kind):
    import lexicon
    return lexicon._scowl((kind,), (10, 20, 35))


class ScreeningTest(unittest.TestCase):
    def test_each_kind_is_told_from_what_the_sources_say_of_a_word(self):
        import screening
        from vocabulary import Answer
        ranks = {"kot": 900, "wyd": 400, "nato": 300, "paul": 2000, "lis": 800, "and": 500, "mama": 600,
                 "idea": 700, "ojej": 50, "zzyx": 100, "pan": 10}
        cased = Counter({"kot": 500, "Kot": 520, "nato": 5, "NATO": 400, "lis": 270, "Lis": 480, "pan": 50, "PAN": 90,
                         "paul": 1, "Paul": 900})
        evidence = screening.Evidence(
            ranks=ranks, cased=cased, english={"and": 3, "mama": 2000, "idea": 200, "paul": 700, "lis": 9000},
            dotted=frozenset({"wyd", "kot"}), interjections=frozenset({"ojej"}), english_names=frozenset({"paul", "lis"}),
            second=frozenset({"kot", "lis", "idea", "mama", "ojej", "pan", "wyd", "nato"}))
        answers = {LANGUAGES["pl"].spell(word): Answer(1, frozenset(), False) for word in ranks}
        self.assertEqual(screening.refused(LANGUAGES["pl"], answers, evidence), {
            "NATO": "abbreviation",  # written in capitals
            "OJEJ": "interjection",
            "AND": "foreign",  # far commoner in English, though the second dictionary knows it
            "ZZYX": "foreign",  # unknown to the second dictionary
            "PAUL": "name",  # a given name that the counts write with a capital; WYD, listed with a full stop, and
        })                   # KOT, LIS, PAN, IDEA and MAMA are vouched for or common enough here


def _screened_languages():
    """The languages whose words the kinds' tests plant: LEVELGEN_LANGUAGES names some (the build runs each language
    as a test of its own, side by side), and all of them when it is not set."""
    chosen = os.environ.get("LEVELGEN_LANGUAGES")
    return {code: language for code, language in LANGUAGES.items() if chosen is None or code in chosen.split()}


class KindsTest(unittest.TestCase):
    """check.py finds an answer of each kind that no list in tools/levelgen names, in every language, from the
    dictionaries alone, and finds none once that kind's rule is switched off. The words are picked here from the
    dictionaries by what a word of that kind looks like there; a slur, a concept word and a vulgar word are planted
    in every language, from a copy of its lists where its own name every form that a wheel holds."""

    # Where a kind has no rule to try: Greek, Russian and Ukrainian wheels spell no English word, and these
    # languages have no second dictionary.
    NO_FOREIGN = {"en", "gr", "ru", "ua", "fi"}  # and Voikko lists no entries, so none is bare
    NO_SECOND = {"en", "es", "sl", "tr", "af", "id"}
    # Every abbreviation that the Greek dictionary holds is among the candidates, and so in refused/gr.txt.
    NO_ABBREVIATION = {"gr"}
    # Where the dictionaries' quirks refuse no word that a lexicon lists as a common word
    NO_GUESS = {"fi", "en"}

    def test_a_core_word_that_a_lexicon_lists_is_no_answer_of_any_kind_in_every_language(self):
        import lexicon
        for code, language in _screened_languages().items():
            with self.subTest(code=code):
                core = _Planter(language).core()
                self.assertIsNotNone(core, "no word that a lexicon lists")
                tiles, spelling, guessed = core
                self.assertNotIn(f" {tiles} is ", self.faults(language, {"core": (tiles, spelling)},
                                                              lexicon.Lexicon(language)))
                if code not in self.NO_GUESS:
                    # The quirks' rules alone refuse it: only the lexicons keep it.
                    self.assertIsNotNone(guessed, "no core word that the quirks' rules refuse")
                    self.assertIn(f" {tiles} is {REFUSALS[guessed]}", self.faults(
                        language, {"core": (tiles, spelling)}, lexicon.Lexicon(language, off={lexicon.ATTESTED})))

    def test_check_finds_a_new_word_of_every_kind_in_every_language(self):
        import check
        import lexicon
        missing = [code for code, language in LANGUAGES.items() if not lexicon.available(language)]
        self.assertEqual(missing, [], "their dictionaries are missing: install tools/levelgen/packages.txt")
        for code, language in _screened_languages().items():
            planter = _Planter(language)
            planted = planter.words()
            # Where every form of a language's slurs, concepts or vulgar words that a wheel holds is named already,
            # a headword of its dictionary is given that kind in a copy of the lists, and a form of it is planted.
            given = planter.given({kind for kind in lexicon.POLICY if kind not in planted},
                                  avoid={tiles for tiles, _ in planted.values()})
            for kind, (_, form, spelling) in given.items():
                planted[kind] = (form, spelling)
            expected = set(lexicon.KINDS) - ({lexicon.FOREIGN} if code in self.NO_FOREIGN else set()) - (
                {lexicon.UNKNOWN} if code in self.NO_SECOND else set()) - (
                {lexicon.ABBREVIATION} if code in self.NO_ABBREVIATION else set())
            with self.subTest(code=code):
                self.assertEqual(expected - set(planted), set(), "no word found to plant")
            screen = _listing(lexicon.Lexicon(language), {kind: head for kind, (head, _, _) in given.items()})
            on = self.faults(language, planted, screen)
            for kind, (word, _) in planted.items():
                if kind not in expected:
                    continue  # a word that looks of that kind, which its rule rightly leaves be
                with self.subTest(code=code, kind=kind, word=word):
                    self.assertIn(f"level {list(planted).index(kind) + 1}: {word} is {REFUSALS[kind]}", on)
                    screen.off = {kind}
                    self.assertNotIn(f"{word} is {REFUSALS[kind]}",
                                     self.faults(language, {kind: planted[kind]}, screen))
                    screen.off = frozenset()
            # and the slur is no word that the game accepts
            slur, spelling = planted[lexicon.SLUR]
            with self.subTest(code=code, dictionary=slur):
                for off, fault in ((frozenset(), [f"{packs.dictionary_file(code)}: {language.lower(slur)} is a slur"]),
                                   ({lexicon.SLUR}, [])):
                    checker = check.Checker(packs.DEFAULT_DIR, language)
                    checker._dictionary = {spelling}
                    screen.off = off
                    checker.screen_dictionary(screen)
                    self.assertEqual(checker.faults, fault)
                screen.off = frozenset()

    def test_a_read_that_a_list_or_another_read_gainsays_is_named(self):
        import check
        import lexicon
        for code, language in _screened_languages().items():
            planter = _Planter(language)
            core = planter.core()
            head, form, spelling = planter.headword_and_form(avoid={core[0]})
            with self.subTest(code=code):
                self.assertIsNotNone(head, "no headword with a form")
                read = copy.copy(language)
                # a core word listed by hand as an interjection
                interjection = [core[0]]
                read.__dict__["_lists"] = {**language._lists,
                                           "interjection": language.listed("interjection") | {core[0]}}
                # a keep of a listed interjection; a keep of the form of a headword refused as vulgar
                read.__dict__["reviewed"] = {interjection[0]: ("keep", None), head: ("refuse", "offensive"),
                                             form: ("keep", None)}
                with tempfile.TemporaryDirectory() as folder:
                    # the form as it is written, which its tiles may not tell (Turkish I is ı or i)
                    (Path(folder) / f"{code}.spellings").write_text(f"#\n{form} {spelling}\n", encoding="utf-8")
                    checker = check.Checker(packs.DEFAULT_DIR, read, Path(folder))
                    checker._check_lists_against_reads()
                    checker.screen_reads(lexicon.Lexicon(read, editor_refusals=False))
                    faults = "\n".join(checker.faults)
                    # and none once the rule of the editors' headwords is switched off
                    unruled = check.Checker(packs.DEFAULT_DIR, read, Path(folder))
                    unruled.screen_reads(lexicon.Lexicon(read, off={lexicon.EDITOR}, editor_refusals=False))
                self.assertIn(f"{interjection[0]} is kept by an editor, yet words/{code}.txt lists it as an "
                              "interjection", faults)
                self.assertIn(f"{form} is kept by an editor, yet its headword {head} was refused", faults)
                self.assertNotIn(f"{form} is kept", "\n".join(unruled.faults))

    def test_every_pack_fails_an_answer_without_a_read_one_refused_and_a_form_of_a_refused_headword(self):
        import lexicon
        for code, language in _screened_languages().items():
            planter = _Planter(language)
            core = planter.core()
            with self.subTest(code=code):
                self.assertIsNotNone(core, "no word that a lexicon lists")
                head, form, spelling = planter.headword_and_form(avoid={core[0]})
                self.assertIsNotNone(head, "no headword with a form")
                other = next(tiles for tiles in sorted(planter.unread()) if tiles not in (core[0], head, form))
                read = copy.copy(language)
                read.__dict__["reviewed"] = {core[0]: ("refuse", "rare"), head: ("refuse", "family")}
                planted = {"refused": core[:2], "form": (form, spelling),
                           "unread": (other, language.lower(other))}
                original = rules.READ_BY_EDITORS
                try:
                    for whole in (True, False):
                        rules.READ_BY_EDITORS = frozenset({code} if whole else ())
                        faults = KindsTest.faults(read, planted, lexicon.Lexicon(read, editor_refusals=False),
                                                  reads=True)
                        expected = (f"level 1: {core[0]} was refused by an editor",
                                    f"level 2: {form} is a form of a headword that an editor refused",
                                    f"level 3: {other} has no editor's read")
                        for text in expected:
                            (self.assertIn if whole else self.assertNotIn)(text, faults)
                    # and the form goes free once the rule of headwords is switched off
                    rules.READ_BY_EDITORS = frozenset({code})
                    self.assertNotIn(f"{form} is a form", KindsTest.faults(
                        read, planted, lexicon.Lexicon(read, editor_refusals=False, headword_refusals=False)))
                finally:
                    rules.READ_BY_EDITORS = original

    @staticmethod
    def faults(language, planted, lexicon_, reads=False):
        """Plants each (tiles, spelling) as the answer of a level of its own, and screens them as check.py does;
        `reads` puts them to the editors' reads as well."""
        import check
        with tempfile.TemporaryDirectory() as folder:
            # levelgen writes the spellings that an answer's tiles stand for beside what it refused
            spellings = [f"{tiles} {form}" for tiles, form in planted.values()]
            (Path(folder) / f"{language.code}.spellings").write_text("\n".join(["#", *spellings]) + "\n",
                                                                        encoding="utf-8")
            checker = check.Checker(packs.DEFAULT_DIR, language, Path(folder))
            levels = {number: RefusalTest.level_of(word) for number, (word, _) in enumerate(planted.values(), 1)}
            packed = {"planted": {number: (letters, [grid]) for number, (letters, grid) in levels.items()}}
            checker.screen(packed, lexicon_)
            if reads:
                checker._check_read(packed, "planted")
        return "\n".join(checker.faults)

    def test_no_answer_stands_in_more_than_its_share_of_the_levels(self):
        import check
        word = "TEA"
        levels = {number: (list("ETA"), [grid(3, 3, "TEA 0 0 H, EAT 0 1 V")]) for number in range(1, 30)}
        for limit, faults in ((rules.MOST_USES, [f"level {rules.MOST_USES + 1}: {word} stands in more than"]),
                              (40, [])):
            with self.subTest(limit=limit):
                checker = check.Checker(packs.DEFAULT_DIR, LANGUAGES["en"])
                original, rules.MOST_USES = rules.MOST_USES, limit
                try:
                    checker._check_variety("crossdata_en.jsonl", levels)
                finally:
                    rules.MOST_USES = original
                found = "\n".join(checker.faults)
                for fault in faults:
                    self.assertIn(fault, found)
                self.assertEqual(found.count("stands in more than"), len(faults) * 2)  # TEA and EAT


class EditorTest(unittest.TestCase):
    """An editor's read: a refused word is never an answer, a kept one is spared the guessing rules but not the
    family list, and check.py tells of the answers that still need a read."""

    def test_a_refusal_is_never_an_answer_and_a_keep_is_spared_all_but_the_family_list(self):
        import lexicon
        language = copy.copy(LANGUAGES["pl"])
        planted = _Planter(language).words()
        core = _Planter(language).core()
        foreign, family = planted[lexicon.FOREIGN][0], planted[lexicon.FAMILY][0]
        language.__dict__["reviewed"] = {core[0]: ("refuse", "rare"), foreign: ("keep", None),
                                         family: ("keep", None)}
        words = {"core": core[:2], "foreign": planted[lexicon.FOREIGN], "family": planted[lexicon.FAMILY]}
        faults = KindsTest.faults(language, words, lexicon.Lexicon(language))
        self.assertIn(f" {family} is {REFUSALS['family']}", faults)
        self.assertNotIn(f" {foreign} is ", faults)
        self.assertIn(f" {core[0]} is {REFUSALS['rare']}", faults)
        # check.py leaves a refusal that came after the levels to its read of them
        self.assertNotIn(f" {core[0]} is ", KindsTest.faults(language, words, lexicon.Lexicon(
            language, editor_refusals=False)))

    def test_check_fails_a_short_or_common_answer_with_no_read_and_every_other_once_the_language_is_read(self):
        import check
        language = copy.copy(LANGUAGES["en"])
        language.__dict__["reviewed"] = {"TEA": ("keep", None), "EAT": ("refuse", "rare"), "TEAS": ("keep", None)}
        levels = {number: (list("ETAS"), [grid(4, 4, words)]) for number, words in (
            (1, "TEA 0 0 H, EAT 0 1 V"), (2, "SEAT 0 0 H, EAST 0 1 V"), (3, "TEAS 0 0 H, EATS 0 1 V"))}
        longer = {number: (list("ETASLM"), [grid(6, 6, "STEAL 0 0 H, MEATS 0 1 V")]) for number in range(4, 14)}
        rarer = {14: (list("EETASD"), [grid(6, 6, "SEDATE 0 0 H, TEASED 0 1 V")])}
        for whole in (False, True):
            with self.subTest(whole=whole):
                checker = check.Checker(packs.DEFAULT_DIR, language)
                original = rules.READ_BY_EDITORS
                rules.READ_BY_EDITORS = frozenset({"en"} if whole else ())
                try:
                    checker._check_read({"normal": {**levels, **longer, **rarer}}, "normal")
                finally:
                    rules.READ_BY_EDITORS = original
                faults, notes = "\n".join(checker.faults), "\n".join(checker.notes)
                # one of four letters or fewer, or in ten normal levels or more, is never an answer unread
                for word, number in (("SEAT", 2), ("EAST", 2), ("EATS", 3), ("STEAL", 4), ("MEATS", 4)):
                    self.assertIn(f"level {number}: {word} needs an editor's read", faults)
                told = faults if whole else notes
                self.assertIn("level 1: EAT was refused by an editor", told)
                for word in ("SEDATE", "TEASED"):
                    self.assertIn(f"level 14: {word} has no editor's read", told)
                self.assertEqual(len(checker.notes), 0 if whole else 3)
                self.assertNotIn("TEA ", faults + notes)  # read

    def test_every_form_of_a_family_headword_is_refused_whatever_the_dictionary_tells_of_it(self):
        import lexicon
        # Forms that a dictionary holds as bare entries with no headword (Czech), that it also lists as headwords
        # of their own which the lexicons' analyser reads only as forms (Slovenian), that hunspell reads as
        # forms of no listed headword (Romanian), or that the dictionaries made from Wiktionary list as entries
        # of their own (English plain inflections)
        for code, forms in (("cz", ("smrtem", "smrtích")), ("sl", ("umiraš",)), ("ro", ("omorând",)),
                            ("en", ("slayed", "cretins"))):
            language = LANGUAGES[code]
            spellings = {language.spell(form): {form} for form in forms}
            with self.subTest(code):
                self.assertEqual(lexicon.Lexicon(language, editor_refusals=False).refusals(spellings),
                                 dict.fromkeys(spellings, lexicon.FAMILY))
        # but an English word that only looks like a listed headword with an ending is a word of its own
        self.assertEqual(lexicon.Lexicon(LANGUAGES["en"], editor_refusals=False).refusals({"PEER": {"peer"}}), {})
        # A form of a headword that an editor refused as a family word goes with it, unless the editor kept it.
        language = copy.copy(LANGUAGES["pl"])
        language.__dict__["reviewed"] = {"ZGON": ("refuse", "family"), "ZGONEM": ("keep", None)}
        spellings = {"ZGONU": {"zgonu"}, "ZGONEM": {"zgonem"}, "ZGODY": {"zgody"}}
        self.assertEqual(lexicon.Lexicon(language).refusals(spellings), {"ZGONU": lexicon.FAMILY})
        self.assertEqual(lexicon.Lexicon(language, headword_refusals=False).refusals(spellings), {})

    def test_a_form_of_a_greek_vulgar_word_is_vulgar_by_its_stem_unless_an_editor_kept_it(self):
        import lexicon
        # ΓΑΜΟΥΝ (they fuck) is a form of ΓΑΜΩ that the list does not name; ΓΑΜΟΣ, a wedding, shares its stem
        language = copy.copy(LANGUAGES["gr"])
        language.__dict__["reviewed"] = {"ΓΑΜΟΣ": ("keep", None)}
        spellings = {"ΓΑΜΟΥΝ": {"γαμούν"}, "ΓΑΜΟΣ": {"γάμος"}, "ΓΑΜΗΛΙΟ": {"γαμήλιο"}}
        self.assertEqual(lexicon.Lexicon(language).refusals(spellings), {"ΓΑΜΟΥΝ": lexicon.OFFENSIVE})
        language.__dict__["reviewed"] = {}
        self.assertEqual(lexicon.Lexicon(language).refusals(spellings),
                         {"ΓΑΜΟΥΝ": lexicon.OFFENSIVE, "ΓΑΜΟΣ": lexicon.OFFENSIVE})

    def test_check_names_a_form_of_a_refused_headword_in_the_dictionary_that_no_rule_refuses(self):
        import check
        import lexicon
        # a headword refused as though it were a family word (to thunder; a chair), forms of it that no list
        # names, and one that an editor kept, which is the read's to judge
        for code, reviewed, dictionary, named in (
            ("pt", {"TROVEJAR": ("refuse", "family"), "TROVEJOU": ("keep", None)}, {"casa", "troveja", "trovejou"},
             ["TROVEJA"]),
            ("gr", {"ΚΑΡΕΚΛΑ": ("refuse", "family")}, {"σπίτι", "καρέκλες"}, ["ΚΑΡΕΚΛΕΣ"]),
        ):
            language = copy.copy(LANGUAGES[code])
            language.__dict__["reviewed"] = reviewed
            for through_reads in (True, False):
                with self.subTest(code=code, through_reads=through_reads), tempfile.TemporaryDirectory() as folder:
                    checker = check.Checker(packs.DEFAULT_DIR, language, Path(folder))
                    checker._dictionary = dictionary
                    checker.screen_families({}, lexicon.Lexicon(language, editor_refusals=False,
                                                                headword_refusals=through_reads))
                    self.assertEqual([fault.split(": ")[1].split()[0] for fault in checker.faults],
                                     [] if through_reads else named)

    def test_a_kept_form_of_a_refused_headword_gainsays_that_read_unless_it_reads_as_another_headword(self):
        import check
        import lexicon
        keep, family, vulgar = ("keep", None), ("refuse", "family"), ("refuse", "offensive")
        for code, reviewed, conflict in (
            # Greek's dictionary tells no headwords: the words read by an editor that share a form's stem serve
            # (a chair, as though an editor had refused it so)
            ("gr", {"ΚΑΡΕΚΛΑ": family, "ΚΑΡΕΚΛΕΣ": keep}, "ΚΑΡΕΚΛΕΣ is kept by an editor, yet its headword ΚΑΡΕΚΛΑ "
                                                         "was refused"),
            ("gr", {"ΓΑΜΩ": vulgar, "ΓΑΜΟΣ": keep, "ΓΑΜΟΙ": keep}, None),
            # a horn, which a lexicon lists as a headword of its own, and a cuckold
            ("gr", {"ΚΕΡΑΤΑ": vulgar, "ΚΕΡΑΤΟ": keep}, None),
            # (it) works, of działać, which is what the editor kept, though nobody read działać: not of działo
            ("pl", {"DZIAŁO": family, "DZIAŁA": keep}, None),
        ):
            language = copy.copy(LANGUAGES[code])
            language.__dict__["reviewed"] = reviewed
            with self.subTest(code=code, reviewed=reviewed), tempfile.TemporaryDirectory() as folder:
                checker = check.Checker(packs.DEFAULT_DIR, language, Path(folder))
                checker.screen_reads(lexicon.Lexicon(language, editor_refusals=False))
                faults = "\n".join(checker.faults)
                if conflict:
                    self.assertIn(conflict, faults)
                else:
                    self.assertEqual(faults, "")

    def test_a_word_that_the_analysers_read_as_a_form_of_another_headword_is_no_family_word_by_derivation(self):
        import lexicon
        # hunspell derives each of these from a listed headword (a ring from ano, to finish off from matar, whole
        # from hel); the analysers read them as forms of their own headwords, and players with them
        for code, kept, refused in (("es", ("anillo", "remates"), ("matas", "asesinos")), ("nl", ("hele",), ("hel",))):
            language = LANGUAGES[code]
            spellings = {language.tiles(form): {form} for form in kept + refused}
            with self.subTest(code):
                self.assertEqual(lexicon.Lexicon(language, editor_refusals=False).refusals(spellings),
                                 {language.tiles(form): lexicon.FAMILY for form in refused})

    def test_check_fails_what_no_lexicon_lists_and_a_rules_refusal_until_an_editor_has_read_them(self):
        import check

        class Lexicon:  # lists TEA and EAT; refuses SEAT
            def refusals(self, spellings):
                return {"SEAT": "name"} if "SEAT" in spellings else {}

            def attested(self, spellings):
                return {"TEA", "EAT"} & set(spellings)

        language = copy.copy(LANGUAGES["en"])
        language.__dict__["reviewed"] = {"TEAS": ("keep", None), "ETA": ("refuse", "abbreviation")}
        levels = {number: (list("ETAS"), [grid(4, 4, words)]) for number, words in (
            (1, "TEA 0 0 H, EAT 0 1 V"), (2, "SEAT 0 0 H, EAST 0 1 V"), (3, "TEAS 0 0 H, EAST 0 1 V"))}
        with tempfile.TemporaryDirectory() as folder:
            (Path(folder) / "en.txt").write_text(
                "# found\n\n[abbreviation]\neta sae\n\n[interjection]\nwow\n\n[family]\ntase\n\n[offensive]\ntaes\n\n"
                "[unknown]\nates\n", encoding="utf-8")
            checker = check.Checker(packs.DEFAULT_DIR, language, refused_dir=Path(folder))
            original, rules.READ_BY_EDITORS = rules.READ_BY_EDITORS, frozenset({"en"})
            try:
                checker.screen({"normal": levels}, Lexicon())
            finally:
                rules.READ_BY_EDITORS = original
            checker._check_refusals_read()
        self.assertEqual(checker.faults, [
            f"{packs.DEFAULT_DIR}/normal:2: level 2: SEAT is a name",
            f"{packs.DEFAULT_DIR}/normal:2: level 2: EAST needs an editor's read (no lexicon lists it)",
            "en.txt: SAE was refused as abbreviation by a rule that no editor's read confirms",
            "en.txt: ATES was refused as unknown by a rule that no editor's read confirms"])

    def test_a_list_that_cannot_be_read_is_an_error(self):
        import languages
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / "xx.reviewed"
            path.write_text("# read\nKOT\tkeep\tnoun: cat\nPSA\trefuse\tslang: a dog's\n", encoding="utf-8")
            with self.assertRaisesRegex(ValueError, "xx.reviewed:3"):
                languages.read_reviewed(path)
            path.write_text("KOT\tkeep\tnoun: cat\nPSA\trefuse\tvulgar: a dog's\n# grade before: fair\n",
                            encoding="utf-8")
            self.assertEqual(languages.read_reviewed(path), {"KOT": ("keep", None), "PSA": ("refuse", "offensive")})


def _listing(lexicon_, heads):
    """The lexicon with each {kind: headword} added to that kind's list, as a copy of the lists would have it."""
    lists = lexicon_._lists
    lexicon_.__dict__["_lists"] = {**lists, **{kind: lists[kind] | {head} for kind, head in heads.items()}}
    return lexicon_


class _Spelt:
    """A word as the family rule reads it, known by its tiles alone."""

    def __init__(self, tiles):
        self.tiles, self.lemmas, self.own, self.kept, self.read = tiles, {tiles}, False, False, frozenset()


class _Planter:
    """Picks, from a language's dictionaries, a word of each kind that no list of tools/levelgen names."""

    FINNISH = {"abbreviation": ["ekp", "sak", "stt", "alv", "atk", "kela", "hus"],
               "name": ["pekka", "jussi", "kalle", "matti", "liisa"],
               "unknown": ["ulko", "keski", "suur", "pien", "kauko", "yhteis", "lähi"]}  # parts of compounds

    def __init__(self, language):
        import lexicon
        self.language, self.lexicon = language, lexicon.Lexicon(language)
        self.named = self._named()

    def _named(self):
        import languages
        language = self.language
        named = set().union(*language._lists.values(), *language._refused.values(), language.reviewed)
        for line in languages.EVERYWHERE.read_text(encoding="utf-8").splitlines():
            named.update(filter(None, map(language.spell, line.partition("#")[0].replace(":", " ").split())))
        return named

    def fits(self, form):
        tiles = self.language.spell(form)
        return (tiles, form) if tiles and tiles not in self.named else None

    def words(self):
        """{kind: (tiles, spelling)}: of the kinds that are guessed, a word that no lexicon lists as a common word"""
        import lexicon
        found = {}
        for kind in lexicon.KINDS:
            words = getattr(self, kind)()
            if kind in (lexicon.ABBREVIATION, lexicon.NAME, lexicon.FOREIGN, lexicon.UNKNOWN):
                words = self._unattested(words)
            if kind in (lexicon.NAME, lexicon.SLUR):
                # a name of a lexicon's may be of another kind first, and a slur's form a headword of its own
                words = self._refused_as(kind, words)
            word = next(filter(None, map(self.fits, words)), None)
            if word:
                found[kind] = word
        return found

    def _refused_as(self, kind, words, batch=100):
        words = (word for word in words if self.fits(word))
        while chunk := [word for _, word in zip(range(batch), words)]:
            found = self.lexicon.refusals({self.language.spell(word): {word} for word in chunk})
            yield from (word for word in chunk if found.get(self.language.spell(word)) == kind)

    def _unattested(self, words, batch=300):
        import attested
        words = iter(words)
        while chunk := [word for _, word in zip(range(batch), words)]:
            readings = self.lexicon.lexicons.read([word.lower() for word in chunk])
            yield from (word for word in chunk if not attested.attests(readings[word.lower()].kinds))

    def core(self):
        """(tiles, spelling, kind): a word that a lexicon lists as a common word, which the dictionaries' quirks
        alone would refuse as `kind`; where none does, any word that a lexicon lists (kind None)."""
        import attested
        import lexicon
        guessing = lexicon.Lexicon(self.language, off={lexicon.ATTESTED})
        entries = self.lexicon._dic[0]
        if self.language.code == "en":
            words = sorted(word for word in lexicon_scowl("english-words") if word.isalpha() and word.islower())
        elif self.language.code == "fi":
            words = sorted(self.lexicon.lexicons._freedict)
        else:
            # bare entries first, where the quirks' rules look
            words = sorted(entries, key=lambda head: (any(entries[head]), head))
        # words that the game's dictionary holds, so real words of the language
        known = set(packs.read_lines(packs.DEFAULT_DIR / packs.dictionary_file(self.language.code)))
        def real(words):
            return [word for word in words if 3 <= len(word) <= 7 and word.isalpha() and self.fits(word)
                    and self.language.lower(self.language.spell(word)) in known]
        # and then the words of the language's FreeDict dictionaries, where the dictionary's entries have none
        words = real(words)[:8000] + real(sorted(self.lexicon.lexicons._freedict))[:2000]
        fallback = None
        for start in range(0, len(words), 1000):
            chunk = words[start:start + 1000]
            readings = self.lexicon.lexicons.read(chunk)
            chunk = [word for word in chunk if attested.attests(readings[word].kinds)]
            if not chunk:
                continue
            spellings = {self.language.spell(word): {word} for word in chunk}
            guessed = guessing.refusals(spellings)
            for tiles, kind in guessed.items():
                if kind not in (lexicon.FAMILY, lexicon.OFFENSIVE, lexicon.INTERJECTION):
                    return tiles, next(iter(spellings[tiles])), kind
            fallback = fallback or next(((tiles, next(iter(forms)), None) for tiles, forms in spellings.items()
                                         if tiles not in guessed), None)
        return fallback

    def _analysed(self, words, wanted, batch=200):
        """The words, in order, that `wanted` takes once the analyser has read them, a few at a time."""
        words = [word for word in words if self.fits(word)]
        for start in range(0, len(words), batch):
            analyses = self.lexicon.analyse(words[start:start + batch])
            yield from (word for word in words[start:start + batch] if wanted(word, analyses[word]))

    # Where to look for each kind

    def _raw(self, section):
        """The words under a section of words/CODE.txt as written, or of everywhere.txt's family lists."""
        import languages
        path = languages.EVERYWHERE if section in ("family", "slurs") else languages.WORDS_DIR / f"{self.language.code}.txt"
        words, current = [], None
        for line in path.read_text(encoding="utf-8").splitlines():
            line = line.partition("#")[0].strip()
            if line.startswith("["):
                current = line.strip("[]")
            elif line and section == "family" and (current or "").startswith("family: "):
                code, _, text = line.partition(":")
                words += text.split() if code.strip() == self.language.code else []
            elif line and section == "slurs" and current == "slurs":
                code, _, text = line.partition(":")
                words += text.split() if code.strip() in (self.language.code, "all") else []
            elif line and current == section:
                words += line.split()
        return words

    def _forms_of(self, lemmas):
        """Forms of the lemmas other than themselves, as their dictionary makes them."""
        import lexicon
        code = self.language.code
        if code == "fi":
            voikko = lexicon._voikko()
            for lemma in lemmas:
                for ending in ("n", "t", "a", "ä", "ssa", "ssä", "lla", "llä", "ksi", "na", "nä"):
                    form = lemma + ending
                    if any(analysis.get("BASEFORM") == lemma for analysis in voikko.analyze(form)):
                        yield form
            return
        if code == "en":
            for lemma in lemmas:
                yield from (form for form in (lemma + "s", lemma + "ed", lemma + "ing", lemma + "er")
                            if form in self.lexicon._english)
            return
        entries = self.lexicon._dic[0]
        if code in lexicon._ENDINGS:  # a dictionary of forms, which tells no headwords: the forms of a stem
            stems = {lexicon._stem(self.language.tiles(lemma), lexicon._ENDINGS[code]): lemma for lemma in lemmas}
            yield from sorted(head for head in entries if head not in lemmas and lexicon._stem(
                self.language.tiles(head), lexicon._ENDINGS[code]) in stems)
            return
        dictionary = AffixDictionary(lexicon.HUNSPELL_DIR / lexicon.HUNSPELL[code])
        for lemma in lemmas:
            forms = sorted({form for flags in entries.get(lemma, ())
                            for form in dictionary._forms(lemma, dictionary._split(flags)) if form != lemma})
            # the forms that hunspell itself reads as forms of the lemma, and that are no headwords of their own
            yield from self._analysed([form for form in forms if not any(entries.get(form, ()))],
                                      lambda form, analysis: lemma in analysis.lemmas)

    def family(self):
        return self._forms_of(self._raw("family"))

    def slur(self):
        return self._forms_of(self._raw("slurs"))

    def unread(self):
        """Words of the game's dictionary longer than an editor must read, that no editor has read, as tiles."""
        known = packs.read_lines(packs.DEFAULT_DIR / packs.dictionary_file(self.language.code))
        return {tiles for word in known if (tiles := self.language.spell(word)) and len(tiles) > rules.READ_LETTERS
                and tiles not in self.named}

    def headword_and_form(self, avoid=(), tries=300):
        """(headword, form, its spelling), the first two as tiles: a headword of the dictionary that no list names,
        and another form of it that is refused with it once an editor refuses the headword; Nones if none is
        found."""
        import lexicon
        code = self.language.code
        if code == "en":
            heads = sorted(word for word in lexicon_scowl("english-words") if word.isalpha() and word.islower())
        elif code == "fi":
            heads = sorted(self.lexicon.lexicons._freedict)
        else:  # a dictionary of forms, which tells no headwords, has no affix flags
            entries = self.lexicon._dic[0]
            heads = sorted(head for head, flags in entries.items() if (any(flags) or code in lexicon._ENDINGS)
                           and head.isalpha())
        # and no stem of it begins a word to avoid, which a list that names it would take for its form
        heads = [head for head in heads if self.fits(head) and len(head) >= 4 and not any(
            word.startswith(self.language.spell(head)[:3]) for word in avoid)][:tries]
        for head in heads:
            tiles = self.language.spell(head)
            for form in self._forms_of([head]):
                if not self.fits(form) or self.language.spell(form) in (tiles, *avoid):
                    continue
                spelt = {self.language.spell(form): {form}}
                if self.lexicon.refusals(spelt):
                    continue
                refusing = copy.copy(self.language)
                refusing.__dict__["reviewed"] = {tiles: ("refuse", "family")}
                through = lexicon.Lexicon(refusing)
                # a form of that headword alone, so that no second reading spares it; where the headwords are
                # guessed from the stem, no other headword of a lexicon's shares it
                spelling = self.language.spell(form)
                alone = through.headwords(spelt)[spelling] <= {tiles} and (not through.guesses_headwords or (
                    spelling not in through.lexicon_headwords
                    and through.headwords(spelt, through.lexicon_headwords)[spelling] <= {tiles}))
                if through.refusals(spelt) and through.headwords(spelt, {tiles}).get(spelling) and alone:
                    return tiles, spelling, form
                break
        return None, None, None

    def given(self, kinds, avoid=()):
        """{kind: (headword, form, its spelling)}, as tiles but the last: for each kind, a headword of the dictionary
        that no list names, to be given that kind in a copy of the lists, and a form of it that no list names, which
        is refused with it."""
        found, avoid = {}, set(avoid)
        for kind in sorted(kinds):
            head, form, spelling = self.headword_and_form(avoid=avoid)
            if head:
                found[kind] = (head, form, spelling)
                avoid |= {head, form}
        return found

    def offensive(self):
        family = set(self._raw("family"))
        return (form for form in self._forms_of([word for word in self._raw("offensive") if word not in family])
                if not self.lexicon._among(_Spelt(self.language.tiles(form)), "family"))

    def interjection(self):
        """A sound drawn out: a listed interjection with its last letter written twice."""
        import languages
        listed = set(self._raw("interjection"))
        for line in languages.EVERYWHERE.read_text(encoding="utf-8").split("[interjection]")[1].split("[")[0].split("\n"):
            listed.update(line.partition("#")[0].split())
        return sorted(word + word[-1] for word in listed if word[-1] != word[-2:-1])

    def _bare(self, length):
        """Entries with no affix flags that are no form of another headword, nor begin forms listed apart."""
        import lexicon
        entries = self.lexicon._dic[0]
        closed = self.language.listed("closed class")
        words = sorted(head for head, flags in entries.items() if length(head) and not any(flags) and head.isalpha()
                       and self.language.spell(head) not in closed and head not in self.lexicon._extended)
        return self._analysed(words, lambda word, analysis: analysis.lemmas == {word} and not (
            analysis.tags & (lexicon._TAGS["closed"] | lexicon._TAGS[lexicon.NAME])))

    def abbreviation(self):
        import lexicon
        code = self.language.code
        if code == "en":
            return sorted(word.lower() for word in lexicon_scowl("english-abbreviations") if word.isalpha()
                          and self.language.voiceless(word.upper()) and len(set(word)) == len(word))
        if code == "fi":
            return [word for word in self.FINNISH["abbreviation"]
                    if any(analysis.get("CLASS") == "lyhenne" for analysis in lexicon._voikko().analyze(word))]
        entries = self.lexicon._dic[0]
        if code == "hu":  # its analyser tags abbreviations
            return self._analysed(sorted(head for head in entries if 3 <= len(head) <= 5 and head.isalpha()),
                                  lambda word, analysis: "po:abr" in analysis.tags)
        if self.lexicon.marks_abbreviations:  # with a full stop
            return sorted(head[:-1].lower() for head in self.lexicon._dic[3]
                          if head[:-1].isalpha() and not any(entries.get(head[:-1].lower(), [])))
        if self.lexicon.mostly_bare:
            return sorted(head for head in entries if head.isalpha() and self.language.spell(head) and
                          self.language.voiceless(self.language.spell(head)) and len(set(head)) == len(head))
        return self._bare(lambda head: len(head) == 3 and head not in self.lexicon._english and len(set(head)) == 3)

    def name(self):
        if self.language.code == "fi":
            return self.FINNISH["name"]
        if self.language.code in ("en", "de"):  # German writes its nouns with a capital too
            import attested
            # and then the words that a lexicon lists as names alone
            lexicons = self.lexicon.lexicons._freedict
            return [*sorted(word.lower() for word in lexicon_scowl("english-proper-names") if word.isalpha()
                            and word.lower() not in self.lexicon._english),
                    *sorted(word for word, (kinds, *_) in lexicons.items() if kinds == {attested.NAME})]
        entries = self.lexicon._dic[0]
        words = sorted(head.lower() for head in self.lexicon._dic[1] if head.lower() not in self.lexicon._english
                       and head.isalpha() and head.lower() not in entries)
        return self._analysed(words, lambda word, analysis: not analysis.lemmas)

    def foreign(self):
        if self.language.code in KindsTest.NO_FOREIGN:
            return []
        return self._bare(lambda head: len(head) >= 4 and head in self.lexicon._english)

    def unknown(self):
        if self.language.code == "fi":
            yield from self.FINNISH["unknown"]
            return
        if self.language.code in KindsTest.NO_SECOND:
            return
        entries = self.lexicon._dic[0]
        words = sorted(head for head, flags in entries.items() if 4 <= len(head) <= 7 and head.isalpha() and
                       (any(flags) or self.lexicon.mostly_bare) and self.fits(head))
        # Where the two dictionaries agree on every word, an English word that neither knows
        words += sorted(word for word in lexicon_scowl("english-words") if 4 <= len(word) <= 7 and word.isalpha()
                        and word.islower() and word not in entries and self.fits(word))[:2000]
        for start in range(0, len(words), 5000):
            batch = words[start:start + 5000]
            unknown = self.lexicon._unknown({*batch, *(word.capitalize() for word in batch)})
            yield from (word for word in batch if word in unknown and word.capitalize() in unknown)


class SpellingTest(unittest.TestCase):
    def test_tiles_follow_each_languages_custom(self):
        for code, word, tiles, lowered in (
            ("tr", "kız", "KIZ", "kiz"), ("tr", "işçi", "İŞÇİ", "işçi"), ("gr", "δρόμος", "ΔΡΟΜΟΣ", "δρομοσ"),
            ("gr", "ΐσως", "ΙΣΩΣ", "ισωσ"), ("sl", "čaša", "ČAŠA", "čaša"), ("sl", "ćevap", "CEVAP", "cevap"),
            ("ro", "față", "FATA", "fata"), ("pl", "źródło", "ŹRÓDŁO", "źródło"), ("dk", "rødt", "RØDT", "rødt"),
            ("cz", "řeka", "REKA", "reka"), ("no", "blåbær", "BLÅBÆR", "blåbær"), ("fr", "cœur", "COEUR", "coeur"),
            ("hu", "szőlő", "SZÖLÖ", "szölö"), ("hu", "kút", "KUT", "kut"),
            ("ua", "їжак", "ЇЖАК", "їжак"), ("ua", "ґанок", "ҐАНОК", "ґанок"), ("ua", "м'ята", None, None),
            ("fi", "äiti", "ÄITI", "äiti"), ("fi", "šakki", "SAKKI", "sakki"),
            ("de", "öl", None, None), ("en", "naïve", "NAIVE", "naive"),
        ):
            with self.subTest(word):
                language = LANGUAGES[code]
                self.assertEqual(language.spell(word), tiles)
                if tiles:
                    self.assertEqual(language.lower(tiles), lowered)


    def test_a_hyphen_in_an_affix_condition_is_itself_where_it_can_make_no_range(self):
        condition = AffixDictionary._pattern("[áű-ø]$")
        self.assertEqual([word for word in ("kő", "x-", "xø", "xű", "xb") if condition.search(word)], ["x-", "xø", "xű"])


class MixedCountsTest(unittest.TestCase):
    def test_the_other_languages_share_is_taken_off_every_count(self):
        import vocabulary
        # "это" and "что" are only Russian: the list counts them at half their Russian counts, so half of each
        # Russian count is taken off. "так" stays common, "город" was common only as Russian.
        counts = {"так": 800, "що": 700, "это": 500, "что": 600, "город": 300, "вода": 200}
        russian = {"так": 900, "это": 1000, "что": 1200, "город": 600, "вода": 100}
        ukrainian = {"так", "що", "город", "вода"}
        self.assertEqual(vocabulary._unmixed(counts, russian, ukrainian),
                         {"так": 350, "що": 700, "вода": 150})


class LemmaCountsTest(unittest.TestCase):
    def test_a_form_of_two_headwords_counts_as_the_rarer(self):
        import vocabulary
        # ролі is a form of роль (role) and of рол (roll): it counts only as often as рол's own forms.
        headwords = {"ролі": {"роль", "рол"}, "роль": {"роль"}, "роллю": {"роль"}, "ролом": {"рол"},
                     "слово": {"слово"}, "дна": {"дно", "дна"}}
        counts = {"ролі": 900, "роль": 700, "роллю": 300, "ролом": 20, "слово": 500, "дна": 80}
        # A headword with no form of its own (дна, listed apart as an entry) tells nothing.
        self.assertEqual(vocabulary._by_rarer_lemma(headwords, counts), {"ролі": 20, "дна": 80})


class CheckTest(unittest.TestCase):
    def test_a_spoilt_pack_fails_and_names_the_levels(self):
        with tempfile.TemporaryDirectory() as folder:
            for path in packs.DEFAULT_DIR.glob("*_es*"):
                shutil.copy(path, folder)
            pack = Path(folder) / "crossdata_es.jsonl"
            lines = packs.read_lines(pack)
            lines[0] = json.dumps({**json.loads(lines[3]), "id": 1})
            lines[6] = json.dumps({**json.loads(lines[1]), "id": 7})
            lines[499] = "{"
            packs.write_lines(pack, lines)
            result = subprocess.run([sys.executable, "-B", TOOL / "check.py", "es", "--levels", folder],
                                    capture_output=True, text=True)
        self.assertEqual(result.returncode, 1)
        for fault in ("level 1: an opening level needs 3 letters", "level 4: has the same letters as level 1",
                      "level 7: has the same letters as level 2", "level 7: RIO comes back too soon",
                      "crossdata_es.jsonl:500: level 500: cannot be read"):
            self.assertIn(fault, result.stderr)

    def test_the_shipped_levels_of_every_language_fail_once_an_answer_is_of_any_kind_that_is_no_answer(self):
        import check
        for code, language in LANGUAGES.items():
            # An answer of a later level for each kind, as though the lists had named it so.
            lines = packs.read_lines(packs.DEFAULT_DIR / packs.levels_file(packs.NORMAL, code))
            chosen = {kind: json.loads(lines[number])["grid"]["coordinates"][0][0]
                      for kind, number in zip(REFUSALS, range(200, 1000, 100))}
            listed = copy.copy(language)
            listed.__dict__["_refused"] = {kind: {word} for kind, word in chosen.items() if kind != "family"}
            listed.__dict__["family"] = frozenset({chosen["family"]})
            listed.__dict__["reviewed"] = {}  # a read outweighs every list but the policy's
            with self.subTest(code=code):
                checker = check.Checker(packs.DEFAULT_DIR, listed)
                checker._check_pack(packs.levels_file(packs.NORMAL, code), 1000, lambda record: [record["grid"]])
                faults = "\n".join(checker.faults)
                for kind, word in chosen.items():
                    self.assertRegex(faults, rf"level \d+: {word} is {REFUSALS[kind]}")


class ConceptsTest(unittest.TestCase):
    """The translation dictionaries propose each concept's words in every language, and check.py names each
    proposal that neither the family list nor an editor's read decides."""

    @staticmethod
    def _freedict(folder, pair, entries):
        """A FreeDict dictionary of (headword line, translation lines) entries, as Debian installs one."""
        import gzip
        digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"

        def number(value):
            return digits[value] if value < 64 else number(value // 64) + digits[value % 64]

        data, index = b"", []
        for head, lines in entries:
            text = f"{head}\n{lines}\n".encode()
            index.append(f"{head.split(' /')[0]}\t{number(len(data))}\t{number(len(text))}")
            data += text
        with gzip.open(Path(folder) / f"freedict-{pair}.dict.dz", "wb") as out:
            out.write(data)
        (Path(folder) / f"freedict-{pair}.index").write_text("\n".join(index) + "\n", encoding="utf-8")

    def test_a_concepts_words_are_paired_both_ways_and_only_by_the_translations(self):
        import attested
        import concepts
        with tempfile.TemporaryDirectory() as folder:
            self._freedict(folder, "eng-deu", [
                ("sword /sɔːd/ <n>", "Schwert <neut>, Klinge <fem> [poet.], Schwertklinge\n   \"crossed swords\" - gekreuzte Degen"),
                ("house /haʊs/", "Haus <neut>")])
            self._freedict(folder, "deu-eng", [("Rapier <n>", "1. foil\n2. (fencing) to sword"),
                                               ("Spieß <n>", "spit, skewer"), ("Gartenhaus", "summerhouse")])
            self._freedict(folder, "deu-fra", [("Säbel", "sabre")])  # French SABRE is a word of blades too
            # only what a player can meet: a word of the language's dictionary
            packs.write_lines(Path(folder) / packs.dictionary_file("de"), ["haus", "rapier", "schwert", "säbel"])
            saved, attested.FREEDICT_DIR = attested.FREEDICT_DIR, Path(folder)
            try:
                proposed = concepts.proposals(LANGUAGES["de"], Path(folder))
            finally:
                attested.FREEDICT_DIR = saved
        # an example's words are none (DEGEN), nor is a word that no wheel spells (KLINGE, SCHWERTKLINGE)
        self.assertEqual({tiles: (sorted(written), sorted(sources))
                          for tiles, (written, sources) in proposed["blades"].items()},
                         {"SCHWERT": (["schwert"], ["en:sword"]), "RAPIER": (["rapier"], ["en:sword"]),
                          "SÄBEL": (["säbel"], ["fr:sabre"])})
        self.assertEqual(set(proposed), {"blades"})

    def test_a_headword_too_long_for_a_wheel_is_proposed_where_the_dictionary_holds_a_form_of_it(self):
        import attested
        import concepts
        import lexicon
        language = LANGUAGES["pt"]
        if not lexicon.available(language):
            self.skipTest("the Portuguese dictionary is not installed (tools/levelgen/packages.txt)")
        with tempfile.TemporaryDirectory() as folder:
            # DISPARAR has a form that a wheel spells, DISPARA; FUZILAMENTO has none in the dictionary
            self._freedict(folder, "eng-por", [("shoot /ʃuːt/ <v>", "disparar, fuzilamento")])
            packs.write_lines(Path(folder) / packs.dictionary_file("pt"), ["casa", "dispara"])
            saved = attested.FREEDICT_DIR, attested.APERTIUM_DIR
            attested.FREEDICT_DIR = attested.APERTIUM_DIR = Path(folder)
            try:
                proposed = concepts.proposals(language, Path(folder))
            finally:
                attested.FREEDICT_DIR, attested.APERTIUM_DIR = saved
        self.assertEqual({tiles: sorted(sources) for tiles, (_, sources) in proposed["shooting"].items()},
                         {"DISPARAR": ["en:shoot"]})
        # a long concept word decides it as a short one does
        self.assertEqual(concepts.undecided(language, proposed), {})
        listed = copy.copy(language)
        listed.headwords = lambda section: frozenset() if section == "family" else language.headwords(section)
        self.assertEqual(concepts.undecided(listed, proposed), {"shooting": ["DISPARAR"]})

    def test_check_names_each_proposal_that_no_list_or_read_decides(self):
        import check
        import concepts
        language = copy.copy(LANGUAGES["de"])
        language.__dict__["reviewed"] = {"KLINGE": ("keep", None), "SPIESS": ("refuse", "rare")}
        with tempfile.TemporaryDirectory() as folder:
            proposal = concepts.Proposal
            concepts.write(language, {
                "blades": {"SCHWERT": proposal(frozenset({"schwert"}), frozenset({"en:sword"})),
                           "KLINGE": proposal(frozenset({"klinge"}), frozenset({"en:sword"})),
                           "SPIESS": proposal(frozenset({"spieß"}), frozenset({"en:spear"})),
                           "RAPIER": proposal(frozenset({"rapier"}), frozenset({"en:sword"}))},
                "graves": {"GRUBE": proposal(frozenset({"grube"}), frozenset({"en:grave", "nl:graf"}))}}, Path(folder))
            checker = check.Checker(packs.DEFAULT_DIR, language, Path(folder))
            checker._check_concepts(screen=False)
        self.assertEqual(checker.faults, [
            "de.concepts: RAPIER is given for blades by en:sword, yet it is neither one of the concept's words in "
            "everywhere.txt nor read by an editor",
            "de.concepts: GRUBE is given for graves by en:grave, nl:graf, yet it is neither one of the concept's "
            "words in everywhere.txt nor read by an editor"])


class GeneratorTest(unittest.TestCase):
    SCRIPT = """
import json, sys, curve, generator, languages, packs, vocabulary
rows = map(json.loads, packs.read_lines(packs.DEFAULT_DIR / packs.weights_file("en")))
answers = {row["id"]: vocabulary.Answer(row["coca"], frozenset(), False) for row in rows}
maker = generator.Generator(languages.LANGUAGES["en"], answers, sys.argv[1])
print(list(maker.graded(maker.pack(60, curve.story_goal))))
"""

    def test_the_seed_alone_decides_the_levels(self):
        def make(seed, hash_seed):
            # Python orders sets differently from run to run, which must not show in the levels.
            return subprocess.check_output([sys.executable, "-B", "-c", self.SCRIPT, seed], cwd=TOOL,
                                           env={**os.environ, "PYTHONHASHSEED": hash_seed})

        first = make("1", "1")
        self.assertEqual(first, make("1", "2"))
        self.assertNotEqual(first, make("2", "1"))


class KeptLevelsTest(unittest.TestCase):
    def test_regenerating_remakes_only_the_levels_that_lost_an_answer(self):
        import curve
        import generator
        import vocabulary
        rows = map(json.loads, packs.read_lines(packs.DEFAULT_DIR / packs.weights_file("en")))
        answers = {row["id"]: vocabulary.Answer(row["coca"], frozenset(), False) for row in rows}
        before = generator.Generator(LANGUAGES["en"], answers, 1).pack(40, curve.story_goal)
        lost = before[29].grid.words[-1]
        fewer = {word: answer for word, answer in answers.items() if word != lost}
        after = generator.Generator(LANGUAGES["en"], fewer, 1).pack(
            40, curve.story_goal, kept={level.id: level for level in before})
        changed = [level.id for old, level in zip(before, after) if old != level]
        self.assertEqual(changed, [level.id for level in before if lost in level.grid.words])
        self.assertNotIn(lost, after[29].grid.words)
        self.assertEqual(list(rules.climb_faults({level.id: (len(level.letters), len(level.grid.words))
                                                  for level in after})), [])


if __name__ == "__main__":
    unittest.main()
