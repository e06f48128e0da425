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
            ("TIT is barred", "ILTT", 3, 4, "TILT 0 0 H, TIT 0 0 V"),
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
        for code, word, kind in (("cz", "VLK", None), ("sk", "CLN", None), ("sl", "PRST", None),
                                 ("pl", "PRD", "abbreviation"), ("cz", "PSST", "interjection"),
                                 ("ua", "ХММ", "interjection")):
            with self.subTest(code=code, word=word):
                self.assertEqual(LANGUAGES[code].refusal(word), kind)

    def test_the_family_list_names_each_concept_in_every_language(self):
        for code, language in LANGUAGES.items():
            for concept, words in language.family_concepts().items():
                with self.subTest(code=code, concept=concept):
                    self.assertTrue(words, "it has no words there")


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
                      for kind, number in zip(REFUSALS, range(400, 1000, 100))}
            listed = copy.copy(language)
            listed.__dict__["_refused"] = {kind: {word} for kind, word in chosen.items() if kind != "family"}
            listed.__dict__["family"] = frozenset({chosen["family"]})
            with self.subTest(code=code):
                checker = check.Checker(packs.DEFAULT_DIR, listed)
                checker._check_pack(packs.levels_file(packs.NORMAL, code), 1000, lambda record: [record["grid"]])
                faults = "\n".join(checker.faults)
                for kind, word in chosen.items():
                    self.assertRegex(faults, rf"level \d+: {word} is {REFUSALS[kind]}")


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
