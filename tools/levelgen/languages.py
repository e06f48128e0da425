"""What the generator and the checker know about each language, including its hand-made word lists."""

import unicodedata
from dataclasses import dataclass
from functools import cached_property
from pathlib import Path

MIN_LETTERS, MAX_LETTERS = 3, 7
WORDS_DIR = Path(__file__).parent / "words"
_LATIN = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"


@dataclass
class Language:
    code: str
    alphabet: str
    plural_endings: tuple  # pairs of (singular ending, plural ending)
    openers: tuple  # the words of the first levels, chosen by hand; the tutorial traces them in this order

    def spell(self, word):
        """The word as tiles show it: in capitals, less the accents that the language's crosswords drop.

        None if no wheel could hold it.
        """
        tiles = word.upper().replace("Œ", "OE").translate(self._unaccented)
        fits = MIN_LETTERS <= len(tiles) <= MAX_LETTERS and not tiles.strip(self.alphabet)
        return tiles if fits else None

    def plurals(self, word):
        """What the word's plural might be. It errs towards too many, which only narrows a grid's choice."""
        return {word.removesuffix(one) + many for one, many in self.plural_endings if word.endswith(one)}

    def listed(self, section):
        """The words under a [section] of words/CODE.txt, as tiles."""
        return self._lists.get(section, frozenset())

    @cached_property
    def _unaccented(self):
        accented = "ÀÁÂÃÄÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜЁ"
        return {ord(c): unicodedata.normalize("NFD", c)[0] for c in accented if c not in self.alphabet}

    @cached_property
    def _lists(self):
        lists = {}
        for line in (WORDS_DIR / f"{self.code}.txt").read_text(encoding="utf-8").splitlines():
            line = line.partition("#")[0].strip()
            if line.startswith("["):
                section = lists.setdefault(line.strip("[]"), set())
            elif line:
                section.update(filter(None, map(self.spell, line.split())))
        return lists


def _endings(text):
    return tuple(tuple(pair.split(">")) for pair in text.split())


LANGUAGES = {language.code: language for language in (
    Language("en", _LATIN, _endings(">S >ES Y>IES F>VES FE>VES MAN>MEN"), ("CAT ACT", "NOW OWN WON", "TEA EAT ATE")),
    Language("es", _LATIN + "Ñ", _endings(">S >ES Z>CES"), ("SOL LOS", "RIO OIR", "DIA IDA")),
    Language("pt", _LATIN + "Ç", _endings(">S >ES M>NS L>IS IL>IS AO>OES AO>AES"), ("DIA IDA", "OLA ALO", "SUA USA")),
    Language("ru", "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", _endings(">Ы >И А>Ы А>И Я>И Ь>И Й>И О>А"),
             ("КОТ ТОК", "СОН НОС", "ВОР РОВ")),
    Language("de", _LATIN + "ÄÖÜ", _endings(">E >N >EN >ER >S"), ("TOR ROT ORT", "EIS SIE", "NIE EIN")),
    Language("fr", _LATIN, _endings(">S >X AL>AUX"), ("AMI MAI", "SON NOS", "SEL LES")),
)}
