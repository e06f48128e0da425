"""Lists the short words of a hunspell dictionary. Hunspell itself only checks words, and its `unmunch` cannot
read the wide flags that these dictionaries use."""

import re
from collections import defaultdict
from typing import NamedTuple

from languages import MAX_LETTERS

_LONGEST_STEM = MAX_LETTERS + 3  # a suffix may shorten its stem
_UNWANTED = ("FORBIDDENWORD", "ONLYINCOMPOUND", "KEEPCASE")  # the last marks symbols and abbreviations


class Entry(NamedTuple):
    headword: str
    flags: frozenset
    forms: dict  # each form -> the flag that made it, "" for the headword


class _Affix(NamedTuple):
    strip: str
    add: str
    condition: re.Pattern
    flags: frozenset


class AffixDictionary:
    """A pair of files, NAME.aff and NAME.dic."""

    def __init__(self, path):
        self._path = path
        self._settings = {}
        self._aliases = []  # AF lines: after the first, which counts them, flags that a number in their place names
        self._affixes = {"PFX": defaultdict(list), "SFX": defaultdict(list)}
        lines = path.with_suffix(".aff").read_bytes().decode("latin-1").splitlines()
        set_line = next((line.split() for line in lines if line.startswith("SET ")), ["SET", "UTF-8"])
        self._encoding = "utf-8-sig" if set_line[1].upper() in ("UTF-8", "UTF8") else set_line[1]
        for fields in map(str.split, path.with_suffix(".aff").read_text(self._encoding, "replace").splitlines()):
            if len(fields) >= 2 and fields[0] == "AF":
                self._aliases.append(fields[1])
            elif len(fields) == 2:
                self._settings[fields[0]] = fields[1]
            elif len(fields) >= 5 and fields[0] in self._affixes and not fields[4].startswith("#"):
                self._add_affix(*fields[:5])
        self._unwanted = {self._settings.get(name) for name in _UNWANTED}

    def raw_lines(self):
        """The lines of the .dic file, as it writes them."""
        return self._path.with_suffix(".dic").read_text(encoding=self._encoding).splitlines()[1:]

    def entries(self):
        for line in self._path.with_suffix(".dic").read_text(encoding=self._encoding).splitlines()[1:]:
            headword, _, flags = line.split("\t")[0].split(" po:")[0].strip().partition("/")
            if headword.isalpha() and len(headword) <= _LONGEST_STEM:
                flags = self._split(flags)
                if flags.isdisjoint(self._unwanted):
                    yield Entry(headword, flags, self._forms(headword, flags))

    def _split(self, flags):
        if self._aliases and flags.isdigit():
            flags = self._aliases[int(flags)] if 0 < int(flags) < len(self._aliases) else ""
        if self._settings.get("FLAG") == "num":
            return frozenset(filter(None, flags.split(",")))
        width = 2 if self._settings.get("FLAG") == "long" else 1
        return frozenset(flags[i:i + width] for i in range(0, len(flags), width))

    def _add_affix(self, kind, flag, strip, add, condition):
        add, _, flags = add.partition("/")
        strip, add = ("" if text == "0" else text for text in (strip, add))
        if len(add) < MAX_LETTERS and (add.isalpha() or not add):
            pattern = self._pattern(f"{condition}$" if kind == "SFX" else condition)
            self._affixes[kind][flag].append(_Affix(strip, add, pattern, self._split(flags)))

    @staticmethod
    def _pattern(condition):
        """A condition as a regular expression. Hunspell reads a hyphen as itself, which a range that Python refuses
        shows it meant."""
        try:
            return re.compile(condition)
        except re.error:
            return re.compile(condition.replace("-", r"\-"))

    def _suffixed(self, word, flags):
        for flag in sorted(flags.intersection(self._affixes["SFX"])):
            for affix in self._affixes["SFX"][flag]:
                if (word.endswith(affix.strip) and len(word) - len(affix.strip) + len(affix.add) <= MAX_LETTERS
                        and affix.condition.search(word) and affix.flags.isdisjoint(self._unwanted)):
                    yield word.removesuffix(affix.strip) + affix.add, flag, affix.flags

    def _forms(self, headword, flags):
        forms = {} if self._settings.get("NEEDAFFIX") in flags else {headword: ""}
        for form, flag, further in self._suffixed(headword, flags):
            forms.setdefault(form, flag)
            for twice, _, _ in self._suffixed(form, further):
                forms.setdefault(twice, flag)
        stems = list(forms)
        for flag in sorted(flags.intersection(self._affixes["PFX"])):
            for affix in self._affixes["PFX"][flag]:
                for stem in stems:
                    if affix.condition.match(stem) and affix.flags.isdisjoint(self._unwanted):
                        forms.setdefault(affix.add + stem.removeprefix(affix.strip), flag)
        return forms
