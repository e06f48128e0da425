"""Writes, or checks, where the parts of the compound words of the game's texts meet, as the languages' analysers read
them, for the labels to break a long word there rather than inside a part (src/engine/draw/Hyphenation.h).

Hunspell's analyses name the parts of a compound that it knows ("pa:wals ... pa:schoenen"), or the point where a
word that it keeps whole was put together ("hy:2" in "főnyeremény"); Finnish's, Voikko's, mark where each part begins
("=pppppppppp=pppppp" for "karnevaalinaamio"). A word that the analyser cannot read gets no joints: the hyphenation
patterns, or Finnish's syllables, alone break it. The tables are committed, in assets/hyphenation/, so that a build
needs no analyser; `--check` compares them with the analysers' reading of today's texts and names every difference.
"""

import argparse
import json
import re
import subprocess
import sys
from pathlib import Path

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


def voikko_joints(words: list[str]) -> dict[str, list[int]]:
    """Finnish: where each part after the first begins, by the structure of the first reading that has parts."""
    from libvoikko import Voikko  # pylint: disable=import-outside-toplevel

    voikko = Voikko("fi")
    table: dict[str, list[int]] = {}
    try:
        for word in words:
            lower = word.lower()
            for reading in voikko.analyze(word):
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
    return table


def analyse(dictionary: str | None, words: list[str]) -> dict[str, list[int]]:
    """The joints of each word that the analyser reads as made of parts, by the word in lower case."""
    if dictionary is None:
        return voikko_joints(words)
    run = subprocess.run(
        ["hunspell", "-d", dictionary, "-m"],
        input="\n".join(words) + "\n",
        capture_output=True,
        text=True,
        encoding="utf-8",
        check=True,
    )
    table: dict[str, list[int]] = {}
    wanted = set(words)
    for line in run.stdout.splitlines():
        fields = line.split()
        if len(fields) < 2 or fields[0] not in wanted:
            continue
        joints = joints_of(fields[0], fields[1:])
        # The first reading that finds parts holds.
        if joints and fields[0].lower() not in table:
            table[fields[0].lower()] = joints
    return table


def render(table: dict[str, list[int]]) -> str:
    return "".join(f"{word}\t{' '.join(map(str, joints))}\n" for word, joints in sorted(table.items()))


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="fail unless the committed tables are today's")
    check = parser.parse_args().check
    stale = []
    for key, (code, dictionary) in LANGUAGES.items():
        wanted = render(analyse(dictionary, words_of(key)))
        target = TABLES / f"{code}.parts"
        if check:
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
