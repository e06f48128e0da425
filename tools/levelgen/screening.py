"""Finds, in a language's word lists, the words that a player would not call common words of that language: an
abbreviation, a name, an interjection or a foreign word. They may still be bonus words, never answers.

Each test reads what the sources say of a word's spellings: how the counts write it (in capitals, or with a capital
first letter), whether a dictionary lists it with a full stop, how its rank compares with the English one, and whether
the language's second dictionary knows it. What they find is written to `refused/LANG.txt` beside the levels, so that
`check.py` can name it without any word list; what no source shows is listed by hand (`languages.REFUSALS`).
"""

import subprocess
from pathlib import Path
from typing import NamedTuple

from languages import REFUSALS

ABBREVIATION, NAME, INTERJECTION, FOREIGN = "abbreviation", "name", "interjection", "foreign"
AUTOMATIC = (ABBREVIATION, INTERJECTION, NAME, FOREIGN)  # in the order they are tried
REFUSED_DIR = Path(__file__).parent / "refused"
# An English name or abbreviation that English uses less than half as much as the language does is the language's
# own word (Indonesian ADA, Spanish MAR, Slovenian VERA).
_AS_COMMON = 2
# A word that ranks this many times higher in English than in its own language is English. Nearer than that, it is
# one that both languages use (HOTEL, DATA, BANK): the two lists are of different kinds of text, so ranks that are
# near say nothing.
_ENGLISH_BY_FAR = 4
_VOUCHED_ENGLISH_BY_FAR = 16
# A word that the counts write in capitals this many times more often than in small letters is an abbreviation.
# Encyclopedic text is full of names of bodies that are also words (Polish PAN), and it starts sentences with a
# capital, so a capital first letter tells nothing.
_CAPITALISED_BY_FAR = 3


class Evidence(NamedTuple):
    """What the sources say of one language's words, all in small letters."""
    ranks: dict  # word -> its rank in the language's own counts, 1 the commonest
    cased: object = None  # the counts as written, capitals included, where the source keeps them
    english: dict = None  # word -> its rank in the English counts, capitals folded
    dotted: frozenset = frozenset()  # words that a dictionary lists with a full stop after them
    interjections: frozenset = frozenset()  # words that a dictionary marks as interjections
    # English given names, and English abbreviations, less what English also writes as a word in small letters: that
    # is for the test of foreign words to judge
    english_names: frozenset = frozenset()
    english_abbreviations: frozenset = frozenset()
    second: object = None  # a set of words, or a callable that returns those of some words that it does not know
    vouching: frozenset = frozenset()  # a list of headwords that clears a word of being a name or English
    latin: bool = True


def refused(language, answers, evidence):
    """{tiles: kind} for the answers that the sources show to be no common word of the language. Words chosen by
    hand, with a tier or for the first levels, are taken as they are."""
    spellings = {}
    for word in evidence.ranks:
        if word.islower() and (tiles := language.spell(word)) in answers:
            spellings.setdefault(tiles, []).append(word)
    # and the closed class is no abbreviation, name or foreign word
    chosen = set().union(*(language.listed(tier) for tier in ("very common", "common", "known", "closed class")),
                         *(opener.split() for opener in language.openers))
    unknown = _unknown_to(evidence.second, {word for words in spellings.values() for word in words})
    found = {}
    for tiles, words in sorted(spellings.items()):
        if tiles in chosen:
            continue
        own = min(evidence.ranks[word] for word in words)
        for kind in AUTOMATIC:
            if _is(kind, language, words, own, evidence, unknown):
                found[tiles] = kind
                break
    return found


def _is(kind, language, words, own, evidence, unknown):
    english = evidence.english or {}
    cased = evidence.cased

    def english_rank(word):
        return english.get(word, float("inf"))

    def vouched(word):
        """Whether a second dictionary of the language knows the word."""
        return (unknown is not None and word not in unknown) or word in evidence.vouching

    def english_too(word):
        """Whether English uses the word about as much as the language itself does, or more."""
        return english_rank(word) < own * _AS_COMMON

    if kind == ABBREVIATION:
        def shouted(word):
            return cased and cased[word.upper()] > _CAPITALISED_BY_FAR * max(cased[word],
                                                                             cased[_capitalised(word, language)])
        return any((word in evidence.dotted and not vouched(word)) or shouted(word)
                   or (word in evidence.english_abbreviations and not vouched(word) and english_too(word))
                   for word in words)
    if kind == NAME:
        # Where the counts keep capitals, a given name is one when they mostly write it with one (Turkish ADA and
        # KIM are words; German writes every noun so); elsewhere when English uses it as much.
        def name(word):
            if word not in evidence.english_names or vouched(word):
                return False
            if cased:
                return language.code != "de" and cased[_capitalised(word, language)] > _CAPITALISED_BY_FAR * cased[word]
            return english_too(word)
        return any(map(name, words))
    if kind == INTERJECTION:
        return any(word in evidence.interjections for word in words)
    # A foreign word: far commoner in English than in the language's own counts (farther still for a word that the
    # second dictionary knows: Czech MOST and LIST), or unknown to that dictionary.
    if evidence.latin and language.code != "en" and all(
            english_rank(word) * (_VOUCHED_ENGLISH_BY_FAR if vouched(word) else _ENGLISH_BY_FAR) < own
            for word in words):
        return True
    return unknown is not None and all(word in unknown for word in words)


def _capitalised(word, language):
    first = "İ" if language.code == "tr" and word[0] == "i" else word[0].upper()
    return first + word[1:]


def _unknown_to(second, words):
    if second is None:
        return None
    if callable(second):
        return second(words)
    return {word for word in words if word not in second}


def aspell(code, blind_to=""):
    """A second dictionary read through aspell: returns the words that aspell's dictionary of `code` does not know.
    A word with a letter of `blind_to`, which that dictionary cannot read, counts as known."""
    def unknown(words):
        text = "".join(word + "\n" for word in sorted(words) if not set(blind_to).intersection(word))
        result = subprocess.run(["aspell", "--encoding=utf-8", "-l", code, "list"], input=text, capture_output=True,
                                text=True, check=True)
        return set(result.stdout.split())
    return unknown


def write(language, found, folder=REFUSED_DIR):
    """Writes what `refused` and the dictionaries found, by kind, as `check.py` reads it."""
    folder.mkdir(exist_ok=True)
    lines = [f"# Found by levelgen in the word lists: never answers in {language.code}. Regenerated with the levels."]
    for kind in (*AUTOMATIC, "family", "offensive", "unknown", "rare"):
        words = sorted(language.lower(tiles) for tiles, found_kind in found.items() if found_kind == kind)
        lines += ["", f"[{kind}]", *_wrapped(words)]
    (folder / f"{language.code}.txt").write_text("\n".join(lines) + "\n", encoding="utf-8")


def write_spellings(language, forms, folder=REFUSED_DIR):
    """Writes, for the answers whose tiles drop an accent or two, every spelling that they stand for, so that
    `check.py` can put the answers to the dictionaries as they are written."""
    lines = [f"# The spellings of the answers of {language.code} that their tiles drop accents of. Regenerated with "
             "the levels."]
    for tiles in sorted(forms):
        if set(forms[tiles]) - {language.lower(tiles)}:
            lines.append(" ".join([tiles, *sorted(forms[tiles])]))
    (folder / f"{language.code}.spellings").write_text("\n".join(lines) + "\n", encoding="utf-8")


def read_spellings(language, folder=REFUSED_DIR):
    path = folder / f"{language.code}.spellings"
    if not path.exists():
        return {}
    return {tiles: set(forms) for tiles, *forms in map(str.split, path.read_text(encoding="utf-8").splitlines()[1:])}


def _wrapped(words, width=118):
    lines, line = [], ""
    for word in words:
        if line and len(line) + 1 + len(word) > width:
            lines.append(line)
            line = ""
        line = f"{line} {word}" if line else word
    return lines + [line] if line else lines


assert set(AUTOMATIC) <= set(REFUSALS)
