#!/usr/bin/python3
"""Draws answers at random from a language's committed packs for an editor to read again.

Takes distinct answers of the normal levels, then distinct answers of the daily levels that the first draw did not
take, each from its own generator seeded by --seed and the language, so the same seed gives the same words. Each line
shows the word in tiles, its spelling with accents where the tiles drop them, how many normal and daily levels hold
it, and its present read.
"""

import argparse
import json
import random
import sys
from collections import Counter
from pathlib import Path

import packs
from languages import LANGUAGES, REFUSED_DIR
from layout import Grid

LEVELS = Path(__file__).resolve().parents[2] / "assets" / "levels"


def uses(path):
    """{answer: how many levels of the pack hold it}"""
    counted = Counter()
    for record in map(json.loads, packs.read_lines(path)):
        counted.update(set(Grid.from_json(record["grid"]).words))
    return counted


def spellings(code):
    path, found = REFUSED_DIR / f"{code}.spellings", {}
    if path.exists():
        for line in path.read_text(encoding="utf-8").splitlines():
            if line and not line.startswith("#"):
                tiles, _, spelt = line.partition(" ")
                found[tiles] = spelt
    return found


def reads(code):
    path, found = REFUSED_DIR / f"{code}.reviewed", {}
    for line in path.read_text(encoding="utf-8").splitlines():
        if line and not line.startswith("#"):
            fields = line.split("\t")
            found[fields[0]] = " ".join(fields[1:])
    return found


def draw(code, seed, normal_count, daily_count):
    """[(pack, word)]: normal_count normal answers and daily_count daily ones, all distinct."""
    normal, daily = uses(LEVELS / f"crossdata_{code}.jsonl"), uses(LEVELS / f"dailycrossdata_{code}.jsonl")
    first = random.Random(f"{seed}-{code}-normal").sample(sorted(normal), normal_count)
    rest = sorted(set(daily) - set(first))
    second = random.Random(f"{seed}-{code}-daily").sample(rest, daily_count)
    return normal, daily, [("normal", word) for word in first] + [("daily", word) for word in second]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("languages", nargs="*", help="language codes; without any, every language")
    parser.add_argument("--seed", default="2027", help="the draw's seed")
    parser.add_argument("--normal", type=int, default=150, help="answers to draw from the normal levels")
    parser.add_argument("--daily", type=int, default=100, help="further answers to draw from the daily levels")
    args = parser.parse_args()
    for code in args.languages or sorted(LANGUAGES):
        if code not in LANGUAGES:
            sys.exit(f"sample: no language {code}")
        normal, daily, drawn = draw(code, args.seed, args.normal, args.daily)
        spelt, read = spellings(code), reads(code)
        print(f"## {code}: {args.normal} normal and {args.daily} daily answers, seed {args.seed}")
        for pack, word in drawn:
            print(f"{pack:6} {word:8} {spelt.get(word, ''):9} n{normal[word]:<3} d{daily[word]:<3} "
                  f"{read.get(word, 'unread')}")


if __name__ == "__main__":
    main()
