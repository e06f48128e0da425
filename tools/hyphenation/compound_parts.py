"""Writes, or checks, where the parts of the compound words of the game's texts meet, as the languages' analysers read
them, for the labels to break a long word there rather than inside a part (src/engine/draw/Hyphenation.h).

Hunspell's analyses name the parts of a compound that it knows ("pa:wals ... pa:schoenen"), or the point where a
word that it keeps whole was put together ("hy:2" in "főnyeremény"); Finnish's, Voikko's, mark where each part begins
("=pppppppppp=pppppp" for "karnevaalinaamio"). A word that the analyser cannot read gets no joints: the hyphenation
patterns, or Finnish's syllables, alone break it, unless its tail is a word that the analyser knows: a word whose
first part it cannot read ("Showgirlwaaier") is joined where the longest tail begins that the analyser takes for a word
("showgirl|waaier"), and within that tail as the analyser joins it. Such a joint must be one of the word's own
hyphenation points, or have a word before it too ("kasteel|sleutel", where Afrikaans's patterns are sparse), so that
letters that merely spell a word ("Showgirlwaai|er", "bann|erek") join nothing. The tables are committed, in assets/hyphenation/, so that a
build needs no analyser; `--check` compares them with the analysers' reading of today's texts and names every
difference, and `--unread` lists the words that the analysers read neither whole nor by a tail, which break where the
hyphenation patterns say.
"""

import argparse
import ctypes
import json
import re
import subprocess
import sys
import tempfile
from pathlib import Path

from install_dictionaries import DICTIONARIES, SOURCE, in_utf8

ROOT = Path(__file__).resolve().parents[2]
TEXTS = ROOT / "assets" / "texts"
TABLES = ROOT / "assets" / "hyphenation"
# The game's text key of each language that writes its compounds as one word, its device code (the table's name) and
# its Hunspell dictionary, or None for Finnish, which Voikko reads.
LANGUAGES = {
    "fi": ("fi", None),
    "af": ("af", "af_ZA"),
    "dk": ("da", "da_DK"),
    "de": ("de", "de_DE"),
    "hu": ("hu", "hu_HU"),
    "nl": ("nl", "nl"),
    "no": ("no", "nb_NO"),
    "se": ("sv", "sv_SE"),
}
# The fewest letters that the game keeps on each side of a break (kKeptLetters), and the shortest word it may break.
KEPT_LETTERS = 2
SHORTEST = 6
# The fewest letters of a tail taken for a part of its own: shorter words are spelt by chance in too many names.
SHORTEST_TAIL = 4
# Finnish has no patterns: it breaks before a consonant that a vowel follows, once a vowel came before (kSyllableRules).
FINNISH_VOWELS = "aeiouyäö"
WORD = re.compile(r"[^\W\d_]+")


def words_of(key: str) -> list[str]:
    """Each run of letters of the language's texts long enough to hold two parts, as it is written."""
    found = set()
    for file in sorted(TEXTS.glob("*.json")):
        for entry in json.loads(file.read_text(encoding="utf-8")).values():
            text = entry.get(key) if isinstance(entry, dict) else None
            if isinstance(text, str):
                found.update(w for w in WORD.findall(text) if len(w) >= SHORTEST)
    return sorted(found)


def joints_of(word: str, fields: list[str]) -> list[int]:
    """Where the parts of one reading meet in the word, in letters; the parts may be all of them or the last few."""
    lower = word.lower()
    joints = set()
    for field in fields:
        if field.startswith("hy:"):
            joints.update(int(n) for n in re.findall(r"\d+", field))
    parts = [field[3:].lower() for field in fields if field.startswith("pa:")]
    end = len(lower)
    for part in reversed(parts):
        if not part or not lower[:end].endswith(part):
            break
        end -= len(part)
        joints.add(end)
    return sorted(j for j in joints if KEPT_LETTERS <= j <= len(lower) - KEPT_LETTERS)


def voikko_readings(words: list[str]) -> tuple[dict[str, list[int]], set[str], set[str]]:
    """Finnish: where each part after the first begins, by the structure of the first reading that has parts; and the
    words that it reads at all."""
    from libvoikko import Voikko  # pylint: disable=import-outside-toplevel

    voikko = Voikko("fi")
    table: dict[str, list[int]] = {}
    read: set[str] = set()
    try:
        for word in words:
            lower = word.lower()
            readings = voikko.analyze(word)
            if readings:
                read.add(word)
            for reading in readings:
                letters, joints = 0, []
                for mark in reading.get("STRUCTURE", ""):
                    if mark == "=":
                        if letters > 0:
                            joints.append(letters)
                    else:
                        letters += 1
                joints = [j for j in joints if KEPT_LETTERS <= j <= len(lower) - KEPT_LETTERS]
                if joints and letters == len(lower):
                    table.setdefault(lower, joints)
                    break
    finally:
        voikko.terminate()
    return table, read, read


def hunspell_readings(dictionary: str, words: list[str]) -> tuple[dict[str, list[int]], set[str], set[str]]:
    """The joints of each word that Hunspell reads as made of parts, by the word in lower case; the words that it
    reads at all; and those of them that it analyses, where it accepts the others as compounds that its rules allow
    without saying of what."""
    def hunspell(flag: str) -> list[str]:
        return subprocess.run(
            ["hunspell", "-d", dictionary, flag],
            input="\n".join(words) + "\n",
            capture_output=True,
            text=True,
            encoding="utf-8",
            check=True,
        ).stdout.splitlines()

    table: dict[str, list[int]] = {}
    wanted = set(words)
    # Those that it takes for words; its analysis echoes the others bare.
    read = wanted.intersection(hunspell("-G"))
    analysed: set[str] = set()
    for line in hunspell("-m"):
        fields = line.split()
        if len(fields) < 2 or fields[0] not in wanted:
            continue
        analysed.add(fields[0])
        joints = joints_of(fields[0], fields[1:])
        # The first reading that finds parts holds.
        if joints and fields[0].lower() not in table:
            table[fields[0].lower()] = joints
    return table, read, analysed


def readings(key: str, words: list[str]) -> tuple[dict[str, list[int]], set[str], set[str]]:
    dictionary = LANGUAGES[key][1]
    return voikko_readings(words) if dictionary is None else hunspell_readings(dictionary, words)


def finnish_points(lower: str) -> set[int]:
    points, vowel_before = set(), False
    for i in range(len(lower) - KEPT_LETTERS + 1):
        if i >= KEPT_LETTERS and vowel_before and lower[i] not in FINNISH_VOWELS and lower[i + 1] in FINNISH_VOWELS:
            points.add(i)
        vowel_before = vowel_before or lower[i] in FINNISH_VOWELS
    return points


class Patterns:
    """The hyphenation points of a language's words, as the game's labels find them (Hyphenation::Points)."""

    def __init__(self, code: str):
        self.library = ctypes.CDLL("libhyphen.so.0")
        self.library.hnj_hyphen_load.restype = ctypes.c_void_p
        self.library.hnj_hyphen_load.argtypes = [ctypes.c_char_p]
        self.library.hnj_hyphen_free.argtypes = [ctypes.c_void_p]
        self.library.hnj_hyphen_hyphenate2.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int] + [
            ctypes.c_void_p
        ] * 5
        name = DICTIONARIES[code]
        with tempfile.NamedTemporaryFile(suffix=".dic") as utf8:
            utf8.write(in_utf8((SOURCE / name).read_bytes(), name))
            utf8.flush()
            self.dictionary = self.library.hnj_hyphen_load(utf8.name.encode())
        if not self.dictionary:
            sys.exit(f"cannot read {SOURCE / name}")

    def __call__(self, lower: str) -> set[int]:
        word = lower.encode("utf-8")
        marks = ctypes.create_string_buffer(len(word) + 5)
        replacements, positions, cuts = ctypes.c_void_p(), ctypes.c_void_p(), ctypes.c_void_p()
        failed = self.library.hnj_hyphen_hyphenate2(
            self.dictionary, word, len(word), marks, None,
            ctypes.byref(replacements), ctypes.byref(positions), ctypes.byref(cuts))
        # A break that changes the letters is none that the labels draw (the memory is left to the process's end).
        if failed or replacements.value:
            return set()
        return {i + 1 for i in range(KEPT_LETTERS - 1, len(lower) - KEPT_LETTERS) if marks.raw[i] & 1}

    def close(self) -> None:
        self.library.hnj_hyphen_free(self.dictionary)


def tail_joints(key: str, words: list[str]) -> dict[str, list[int]]:
    """For words that the analyser cannot read: the joint where the longest tail begins that it takes for a word, at
    one of the word's hyphenation points, and the joints that it reads within that tail, or finds there in the same
    way when it takes the tail for a compound without saying of what."""
    code = LANGUAGES[key][0]
    patterns = None if key == "fi" else Patterns(code)
    try:
        points = {word: (finnish_points if patterns is None else patterns)(word.lower()) for word in words}
    finally:
        if patterns is not None:
            patterns.close()
    # Where a tail may begin: at a hyphenation point, or where the head before it is a word too (less a linking "s"), for
    # patterns that are sparse, as Afrikaans's are ("kasteel|sleutel").
    spans = {word: range(KEPT_LETTERS, len(word) - SHORTEST_TAIL + 1) for word in words}
    heads = {word.lower()[:at] for word in words for at in spans[word]}
    heads |= {head[:-1] for head in heads if head.endswith("s") and len(head) > KEPT_LETTERS}
    tails = {word.lower()[at:] for word in words for at in spans[word]}
    # As written within the word, and as a noun would stand alone (German's are capitalised).
    asked = tails | heads
    table, read, analysed = readings(key, sorted(asked | {word.capitalize() for word in asked}))
    known = {word.lower() for word in read}
    plain = {word.lower() for word in analysed}

    def head_known(head: str) -> bool:
        return head in known or (head.endswith("s") and head[:-1] in known)

    candidates = {
        word: [at for at in spans[word] if at in points[word] or head_known(word.lower()[:at])] for word in words
    }

    def joints_from(lower: str, ats: list[int]) -> list[int]:
        for at in ats:
            tail = lower[at:]
            if tail not in known:
                continue
            inner = table.get(tail, [])
            if not inner and tail not in plain:
                return [at] + joints_from(lower, [later for later in ats if later > at])
            return [at] + [at + j for j in inner]
        return []

    found = {word.lower(): joints_from(word.lower(), candidates[word]) for word in words}
    return {word: joints for word, joints in found.items() if joints}


def analyse(key: str) -> tuple[dict[str, list[int]], list[str]]:
    """The joints of each word of the language's texts that the analyser reads as made of parts, whole or by its tail,
    by the word in lower case; and the words that it reads neither way."""
    words = words_of(key)
    table, read, _ = readings(key, words)
    unread = [word for word in words if word not in read]
    by_tail = tail_joints(key, unread)
    for word, joints in by_tail.items():
        table.setdefault(word, joints)
    return table, [word for word in unread if word.lower() not in by_tail]


def render(table: dict[str, list[int]]) -> str:
    return "".join(f"{word}\t{' '.join(map(str, joints))}\n" for word, joints in sorted(table.items()))


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="fail unless the committed tables are today's")
    parser.add_argument("--unread", action="store_true", help="list the words that no analyser reads, whole or by a tail")
    options = parser.parse_args()
    stale = []
    for key, (code, _) in LANGUAGES.items():
        table, unread = analyse(key)
        if options.unread:
            print(f"{code}: {' '.join(unread)}")
            continue
        wanted = render(table)
        target = TABLES / f"{code}.parts"
        if options.check:
            held = target.read_text(encoding="utf-8") if target.exists() else ""
            if held != wanted:
                old, new = set(held.splitlines()), set(wanted.splitlines())
                stale.append(f"{target.name}: lacks {sorted(new - old)[:5]}, holds {sorted(old - new)[:5]}")
        elif wanted:
            TABLES.mkdir(parents=True, exist_ok=True)
            target.write_text(wanted, encoding="utf-8")
        else:
            target.unlink(missing_ok=True)
    if stale:
        sys.exit("the compounds' tables are not those of today's texts; run tools/hyphenation/compound_parts.py:\n  "
                 + "\n  ".join(stale))


if __name__ == "__main__":
    main()
