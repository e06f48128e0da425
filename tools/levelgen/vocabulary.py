"""Turns Debian's word lists and our own into a language's answers and its dictionary."""

from collections import Counter
from pathlib import Path
from typing import NamedTuple

VERY_COMMON, COMMON, KNOWN = 1, 2, 3

SCOWL_DIR = Path("/usr/share/dict/scowl")
MODELS_DIR = Path("/usr/share/onboard/models")


class Answer(NamedTuple):
    tier: int
    stems: frozenset  # the headwords that it is a form of
    inflected: bool


class Vocabulary(NamedTuple):
    answers: dict  # tiles -> Answer
    dictionary: set


def load(language, models_dir):
    answers, dictionary = _SOURCES[language.code](language, models_dir)
    for section, tier in (("very common", VERY_COMMON), ("common", COMMON), ("known", KNOWN)):
        for word in language.listed(section):
            answers[word] = answers.get(word, Answer(tier, frozenset(), False))._replace(tier=tier)
    offensive = language.listed("offensive")
    barred = offensive | language.listed("bonus only") | language.listed("not words")
    answers = {word: answer for word, answer in sorted(answers.items())
               if word not in barred and not (answer.inflected and answer.stems and answer.stems <= barred)}
    return Vocabulary(answers, (dictionary | set(answers)) - offensive - language.listed("not words"))


def _counts(path):
    """How often each word occurs, from the single-word section of a language model."""
    section = path.read_text(encoding="utf-8").partition("\\1-grams:\n")[2].partition("\\")[0]
    return Counter({word: int(count) for count, word in map(str.split, filter(None, section.splitlines()))})


def _scowl(size, kinds):
    paths = (SCOWL_DIR / f"{kind}.{size}" for kind in kinds)
    return {word for path in paths if path.exists() for word in path.read_text(encoding="utf-8").split()}


def _english_stems(word, words):
    endings = (("S", ""), ("ES", ""), ("IES", "Y"), ("ED", ""), ("ED", "E"), ("IED", "Y"), ("ING", ""), ("ING", "E"))
    stems = {word.removesuffix(ending) + rest for ending, rest in endings if word.endswith(ending)}
    stems |= {stem[:-1] for stem in stems if stem[-1:] == stem[-2:-1] and not word.endswith("S")}
    return frozenset() if word.endswith(("SS", "EED")) else frozenset(stems & words)


def _english(language, models_dir):
    def words(sizes, kinds=("english-words", "american-words")):
        return {language.spell(word) for size in sizes for word in _scowl(size, kinds) if word.islower()} - {None}

    counts = _counts(models_dir / "en_US.lm")
    basic, everyday, wider = words([10]), words([20]), words([35])
    known = basic | everyday | wider
    if not known:
        raise FileNotFoundError(f"no word lists in {SCOWL_DIR}")
    answers = {}
    for word in known:
        count = counts[word.lower()]
        if word in basic:
            tier = VERY_COMMON if count else COMMON
        elif word in everyday:
            tier = VERY_COMMON if count >= 3000 else COMMON if count else KNOWN
        elif count:
            tier = KNOWN
        else:
            continue
        stems = _english_stems(word, known)
        answers[word] = Answer(tier, stems, bool(stems))
    spellings = ("english-words", "american-words", "british-words", "variant_1-words")
    return answers, words([10, 20, 35, 40, 50, 55, 60, 70], spellings)


_SOURCES = {"en": _english}
