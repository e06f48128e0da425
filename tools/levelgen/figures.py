#!/usr/bin/python3
"""Figures of the reads, from the committed files alone.

`figures.py concepts [LANGUAGE...]` shows, for each concept of everywhere.txt's family list, each language's verdict on
every word that the translations give for it: one of the concept's words, kept by its editor or refused, with the
reason. Each source word whose translations some languages keep and others refuse is named under "split": there the
concept is decided apart by language, unless the kept word's reason is another, everyday sense.

`figures.py table [LANGUAGE...]` prints, for each language, the distinct answers of each pack and of all three, how
many of them have a read, the refusals read, the concepts' distinct words there, and ten daily answers and ten
refusals drawn at random.
"""

import argparse
import json
import random
import sys
from collections import Counter, defaultdict

import concepts
import packs
from languages import LANGUAGES, REFUSED_DIR

SEED = 70  # the draw of the random answers and refusals, so that it can be repeated


def reads(code):
    """{tiles: (verdict, reason)} of the language's reads, the reason as the editor wrote it."""
    found = {}
    for line in (REFUSED_DIR / f"{code}.reviewed").read_text(encoding="utf-8").splitlines():
        if line.strip() and not line.startswith("#"):
            word, verdict, reason = (line.split("\t") + ["", ""])[:3]
            found[word] = (verdict, reason)
    return found


def answers(code):
    """{pack: Counter of its answers by the levels they stand in}."""
    found = {}
    for mode in packs.LEVEL_COUNTS:
        uses = Counter()
        for line in packs.read_lines(packs.DEFAULT_DIR / packs.levels_file(mode, code)):
            uses.update({word for word, *_ in json.loads(line)["grid"]["coordinates"]})
        found[mode] = uses
    return found


def verdict(language, tiles, read):
    if tiles in language.headwords("family"):
        return "concept", ""
    if tiles in read:
        return read[tiles]
    return "unread", ""


def show_concepts(codes):
    splits = defaultdict(lambda: defaultdict(list))  # concept -> source -> [(code, tiles, verdict, reason)]
    for code in codes:
        language, read = LANGUAGES[code], reads(code)
        for concept, words in sorted(concepts.read(code).items()):
            print(f"{code} [{concept}]")
            for tiles, proposal in sorted(words.items()):
                said, reason = verdict(language, tiles, read)
                print(f"  {tiles:12} {said:8} {reason}")
                for source in proposal.sources:
                    splits[concept][source].append((code, tiles, said, reason))
    print("\nsplit: a source word whose translations some languages keep and others refuse")
    for concept, sources in sorted(splits.items()):
        for source, found in sorted(sources.items()):
            said = {entry[2] for entry in found}
            if "keep" in said and said & {"concept", "refuse"}:
                print(f"[{concept}] {source}: " + "; ".join(f"{code} {tiles} {verdict_} {reason}".strip()
                                                              for code, tiles, verdict_, reason in found))


def show_table(codes):
    print("| lang | normal | daily | story | distinct | read | refusals read | concept words |")
    print("|---|---|---|---|---|---|---|---|")
    draws = {}
    for code in codes:
        language, read, packed = LANGUAGES[code], reads(code), answers(code)
        distinct = set().union(*packed.values())
        refusals = sorted(word for word, (said, _) in read.items() if said == "refuse")
        family = len({word for words in language.family_concepts().values() for word in words})
        print(f"| {code} | " + " | ".join(str(len(packed[mode])) for mode in packs.LEVEL_COUNTS) +
              f" | {len(distinct)} | {len(distinct & set(read))} | {len(refusals)} | {family} |")
        draw = random.Random(f"{SEED}:{code}")
        draws[code] = (draw.sample(sorted(packed[packs.DAILY]), 10), draw.sample(refusals, min(10, len(refusals))))
    for code, (daily, refused) in draws.items():
        read = reads(code)
        print(f"\n{code} daily: {', '.join(daily)}")
        print(f"{code} refused: " + "; ".join(f"{word} ({read[word][1]})" for word in refused))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("what", choices=("concepts", "table"))
    parser.add_argument("languages", nargs="*", metavar="LANGUAGE", help="all when none is named")
    args = parser.parse_args()
    codes = args.languages or list(LANGUAGES)
    if unknown := set(codes) - set(LANGUAGES):
        parser.error(f"no such language: {', '.join(sorted(unknown))}")
    try:
        (show_concepts if args.what == "concepts" else show_table)(codes)
    except OSError as error:
        sys.exit(f"figures: {error}")


if __name__ == "__main__":
    main()
