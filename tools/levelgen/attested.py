"""What the lexicons made for a language say of its words: Debian's FreeDict dictionaries, to and from every language
that they pair it with, and the morphological analysers of Debian's Apertium packages. Each lists a word with a part of
speech, or as a name, an abbreviation or an interjection; Voikko tells the same of Finnish, and `lexicon.py` reads it
there. A word that one of them lists as a common word of the language is attested: its kind is never guessed from a
dictionary's quirks. The packages are those of `packages.txt`; a lexicon that is not installed says nothing.
"""

import gzip
import re
import shutil
import subprocess
from collections import defaultdict
from pathlib import Path
from typing import NamedTuple

FREEDICT_DIR = Path("/usr/share/dictd")
APERTIUM_DIR = Path("/usr/share/apertium")

# What a lexicon says a word is
COMMON, CLOSED, NAME, ABBREVIATION, INTERJECTION = "common", "closed", "name", "abbreviation", "interjection"

# FreeDict's code of each language, and Apertium's (its analysers are named CODE-OTHER.automorf.bin)
FREEDICT = {"en": ("eng",), "es": ("spa",), "pt": ("por",), "ru": ("rus",), "de": ("deu",), "fr": ("fra",),
            "af": ("afr",), "cz": ("ces",), "dk": ("dan",), "fi": ("fin",), "gr": ("ell",), "hu": ("hun",),
            "id": ("ind",), "it": ("ita",), "nl": ("nld",), "no": ("nor", "nob"), "pl": ("pol",), "ro": ("rom",),
            "se": ("swe",), "sk": ("slk",), "sl": ("slv",), "tr": ("tur",), "ua": ("ukr",)}
APERTIUM = {"en": ("eng",), "es": ("spa", "es"), "pt": ("pt",), "ru": ("rus",), "fr": ("fr",), "af": ("afr",),
            "dk": ("dan",), "id": ("ind",), "it": ("ita",), "nl": ("nld",), "no": ("nob",), "pl": ("pol",),
            "ro": ("ro",), "se": ("swe",), "sl": ("slv",), "ua": ("ukr",)}

# FreeDict's parts of speech, as its entries write them in angle brackets, by what they say of the word
_FREEDICT_POS = {
    COMMON: {"n", "noun", "v", "verb", "vi", "vt", "adj", "adjective", "adv", "adverb", "modal", "collective",
             "participleadjective", "possessiveadjective", "masc", "fem", "neut", "comp", "pl", "phras", "mod"},
    CLOSED: {"pron", "pronoun", "prep", "preposition", "postposition", "conj", "conjunction", "particle", "article",
             "art", "det", "determiner", "num", "numeral", "pronominaladverb", "cardinalnumeral", "ordinalnumeral",
             "indefinitecardinalnumeral", "numeralfraction"},
    NAME: {"pn", "prop", "propn", "npr", "name"},
    ABBREVIATION: {"abbr", "abbreviation", "acronym", "initialism", "symbol", "contraction"},
    INTERJECTION: {"interj", "interjection", "inter", "intj"},
}
# Apertium's tags of the same
_APERTIUM_POS = {
    COMMON: {"n", "vblex", "vbser", "vbhaver", "vbmod", "vaux", "adj", "adv", "ger", "pp", "vbdo"},
    CLOSED: {"prn", "pr", "cnjcoo", "cnjsub", "cnjadv", "det", "num", "preadv", "part", "post", "qst", "rel"},
    NAME: {"np"},
    ABBREVIATION: {"abbr", "acr"},
    INTERJECTION: {"ij"},
}
# Readings of a part of a compound only, which is no word standing alone
_PARTS_ONLY = {"compound-only-L", "cmp", "cmp-split"}
_B64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"


class Reading(NamedTuple):
    """What the lexicons say of one small-letter form."""
    kinds: frozenset  # COMMON, CLOSED, NAME, ABBREVIATION, INTERJECTION: what some lexicon lists it as
    lemmas: frozenset  # the headwords that an analyser reads it as a form of, in small letters
    sources: frozenset  # the lexicons that list it
    headword: bool = False  # listed as a common headword by a dictionary from the language, or read as one


NOTHING = Reading(frozenset(), frozenset(), frozenset())


def _number(text):
    value = 0
    for letter in text:
        value = value * 64 + _B64.index(letter)
    return value


def _kinds_of(tags, table):
    found = set()
    for kind, names in table.items():
        if names & tags:
            found.add(kind)
    return found


def freedict_files(code):
    """The FreeDict dictionaries installed from and to the language: ([(name, path)], [(name, path)])."""
    codes = FREEDICT.get(code, ())
    from_, to = [], []
    for path in sorted(FREEDICT_DIR.glob("freedict-*-*.dict.dz")):
        pair = path.name.removeprefix("freedict-").removesuffix(".dict.dz")
        source, _, target = pair.partition("-")
        if source in codes:
            from_.append((pair, path))
        elif target in codes:
            to.append((pair, path))
    return from_, to


def apertium_files(code):
    return [path for own in APERTIUM.get(code, ()) for path in sorted(APERTIUM_DIR.glob(f"apertium-*/{own}-*.automorf.bin"))]


def _entries(path):
    """(headword line, the lines after it) of each entry of a FreeDict dictionary."""
    data = gzip.open(path).read()
    index = path.with_name(path.name.removesuffix(".dict.dz") + ".index")
    for line in index.read_text(encoding="utf-8", errors="replace").splitlines():
        fields = line.split("\t")
        if len(fields) < 3 or fields[0].startswith("00database") or fields[0].startswith("00-database"):
            continue
        text = data[_number(fields[1]):_number(fields[1]) + _number(fields[2])].decode("utf-8", "replace")
        first, _, rest = text.partition("\n")
        yield first, rest


_HEAD = re.compile(r"^([^/<\[]*?)\s*(?:/[^/]*/\s*)*((?:<[^>]*>\s*)*)(?:\[.*)?$")
_ITEM_SPLIT = re.compile(r"[,;]|\b\d+\.\s*")


def _named(text):
    """Whether a dictionary's translations of a word are all written with a capital, as a name's are."""
    first = next((line.strip() for line in text.splitlines() if line.strip()), "")
    items = [item.strip() for item in _ITEM_SPLIT.split(first) if item.strip()]
    return bool(items) and all(item[0].isupper() for item in items)


class Lexicons:
    """The lexicons of one language, read when first wanted."""

    _shared = {}  # language code -> (its FreeDict words, the readings made so far), read once a run

    def __init__(self, language):
        self.language = language
        self._readings = self._shared.setdefault(language.code, ({}, {}))[1]

    @property
    def _freedict(self):
        cache = self._shared[self.language.code][0]
        if not cache:
            cache.update(self._read_freedict())
        return cache

    def _read_freedict(self):
        """{small-letter word: (kinds, sources)} from the headwords of the dictionaries from the language, with their
        parts of speech, and from the single-word translations of those to it."""
        keeps_capitals = self.language.code == "de"  # German writes every noun with a capital
        kinds, sources, heads = defaultdict(set), defaultdict(set), set()
        from_, to = freedict_files(self.language.code)
        for pair, path in from_:
            translated_with_capitals = not pair.endswith("-deu")
            for first, rest in _entries(path):
                match = _HEAD.match(first.strip())
                if not match:
                    continue
                head = match.group(1).strip()
                if not head or " " in head or not head.replace("-", "").isalpha():
                    continue
                tags = {part.strip().lower() for tag in re.findall(r"<([^>]*)>", match.group(2))
                        for part in re.split(r"[, ]+", tag) if part.strip()}
                found = _kinds_of(tags, _FREEDICT_POS)
                if head.isupper() and len(head) > 1:
                    found = (found - {COMMON}) | {ABBREVIATION} if not found - {COMMON} else found
                elif head[0].isupper() and not keeps_capitals and not found & {CLOSED}:
                    found = (found - {COMMON}) | {NAME}
                elif not tags:
                    found = {COMMON}  # a headword in small letters, its part of speech untold
                if COMMON in found and head[0].isupper() and translated_with_capitals and _named(rest):
                    found = (found - {COMMON}) | {NAME}  # a German noun translated only as a name (Aachen)
                if found:
                    word = head.lower()
                    kinds[word] |= found
                    sources[word].add(f"freedict {pair}")
                    if found & {COMMON, CLOSED}:
                        heads.add(word)
        for pair, path in to:
            for first, rest in _entries(path):
                match = _HEAD.match(first.strip())
                head = (match.group(1) if match else first).strip().lower()
                for line in rest.splitlines():
                    line = line.strip()
                    if not line or line.startswith(("(", "…", "See also", "{", "[", "\"")):
                        continue
                    for item in _ITEM_SPLIT.split(line):
                        item = item.strip().strip(".!?")
                        if not item or " " in item or not item.isalpha() or item.lower() == head:
                            continue
                        # a German noun among them cannot be told from a name: its own dictionaries tell it
                        if item.islower():
                            kinds[item.lower()].add(COMMON)
                            sources[item.lower()].add(f"freedict {pair}")
        return {word: (frozenset(kinds[word]), frozenset(sources[word]), word in heads) for word in kinds}

    def _apertium(self, words):
        """{small-letter word: (kinds, lemmas, sources)} from each Apertium analyser of the language. A word is put to
        it with a capital, so that a name, which it holds with one, is found as well as the word."""
        found = {}
        if not shutil.which("lt-proc"):
            return found
        for path in apertium_files(self.language.code):
            text = "".join(self._capitalised(word) + "\n" for word in words)
            result = subprocess.run(["lt-proc", str(path)], input=text, capture_output=True, text=True)
            if result.returncode:
                continue
            for unit in re.findall(r"\^(.*?)\$", result.stdout):
                surface, *readings = unit.split("/")
                word = surface.lower()
                kinds, lemmas = set(), set()
                for reading in readings:
                    if reading.startswith("*"):
                        continue
                    for part in reading.split("+")[:1]:  # a contraction's first word
                        lemma = part.split("<", 1)[0]
                        tags = set(re.findall(r"<([^>]*)>", part))
                        if tags & _PARTS_ONLY:
                            continue
                        kinds |= _kinds_of(tags, _APERTIUM_POS)
                        if lemma and not tags & _APERTIUM_POS[NAME]:
                            lemmas.add(lemma.lower())
                if kinds:
                    old = found.get(word, (set(), set(), set()))
                    found[word] = (old[0] | kinds, old[1] | lemmas, old[2] | {f"apertium {path.parent.name}"})
        return found

    def _capitalised(self, word):
        first = "İ" if self.language.code == "tr" and word[:1] == "i" else word[:1].upper()
        return first + word[1:]

    def read(self, forms):
        """{form: Reading} for small-letter forms."""
        wanted = sorted(set(forms) - set(self._readings))
        if wanted:
            freedict = self._freedict
            apertium = self._apertium(wanted)
            for word in wanted:
                kinds, sources, head = freedict.get(word, (frozenset(), frozenset(), False))
                a_kinds, lemmas, a_sources = apertium.get(word, (set(), set(), set()))
                self._readings[word] = Reading(frozenset(kinds | a_kinds), frozenset(lemmas),
                                               frozenset(sources | a_sources), head or word in lemmas)
        return {form: self._readings[form] for form in forms}

    def sources(self):
        """The names of the lexicons installed for the language."""
        from_, to = freedict_files(self.language.code)
        return [f"freedict {pair}" for pair, _ in from_ + to] + [
            f"apertium {path.parent.name} ({path.stem.removesuffix('.automorf')})"
            for path in apertium_files(self.language.code)]


def attests(kinds):
    """Whether a lexicon's kinds make the word a common word of the language."""
    return bool(kinds & {COMMON, CLOSED})
