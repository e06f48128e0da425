#!/usr/bin/python3
"""What the translation dictionaries give for each concept of everywhere.txt's family list: in each language, the
words that they pair with the concept's words of every other language and that a player can meet (the words of the
language's dictionary), FreeDict's both ways and Apertium's bilingual dictionaries from the other language. They
only propose: the language's editor decides each, as one of the concept's words there (everywhere.txt) or with a
read of its own (refused/LANG.reviewed), and check.py names each proposal that is neither. Run alone, it writes
refused/LANG.concepts for the languages named; levelgen writes it with the levels."""

import argparse
import re
import shutil
import subprocess
import sys
from collections import defaultdict
from functools import lru_cache
from pathlib import Path
from typing import NamedTuple

import attested
import lexicon
import packs
from languages import LANGUAGES, MAX_LETTERS, REFUSED_DIR

# Apertium's codes of the languages, as its files name them; "eco-" files are another kind of pair
_APERTIUM_CODES = {"eng": "en", "spa": "es", "es": "es", "pt": "pt", "fr": "fr", "ita": "it", "ro": "ro",
                   "rus": "ru", "ukr": "ua", "afr": "af", "nld": "nl", "dan": "dk", "nob": "no", "nor": "no",
                   "swe": "se", "slv": "sl", "ind": "id", "pol": "pl"}
_FREEDICT_CODES = {code: own for own, codes in attested.FREEDICT.items() for code in codes}
# What a translation's line says beside its words: a note in brackets, a part of speech, a usage
_ASIDE = re.compile(r"\([^)]*\)|\[[^\]]*\]|<[^>]*>|\{[^}]*\}")
_NUMBERED = re.compile(r"^\d+\.\s*")
# A headword too long for a wheel is proposed where its forms are in the dictionary: the forms of a dictionary word
# begin as its headword does, in this many letters at least (German SCHIESSEN in SCHIESST)
_SHARED_START = 3


def _words(line, english):
    """The single words that a line of translations gives, in small letters (an English verb's "to" dropped)."""
    found = []
    for item in attested._ITEM_SPLIT.split(_ASIDE.sub(" ", _NUMBERED.sub("", line))):
        words = item.strip().strip(".!?:\"'").split()
        if english and len(words) == 2 and words[0].lower() == "to":
            words = words[1:]
        if len(words) == 1 and words[0].replace("-", "").isalpha():
            found.append(words[0].lower())
    return found


@lru_cache(maxsize=None)
def _freedict_pairs(path, english_translations):
    """((headword, (its translations...)), ...) of a FreeDict dictionary, single words in small letters. Its
    translations are the entry's first line and its numbered ones; the rest are examples and notes."""
    pairs = []
    for first, rest in attested._entries(path):
        match = attested._HEAD.match(first.strip())
        head = (match.group(1) if match else first).strip().lower()
        if not head or " " in head:
            continue
        lines = [line.strip() for line in rest.splitlines() if line.strip()]
        chosen = [line for index, line in enumerate(lines) if index == 0 or _NUMBERED.match(line)]
        translations = tuple(dict.fromkeys(word for line in chosen for word in _words(line, english_translations)))
        if translations:
            pairs.append((head, translations))
    return tuple(pairs)


def _concept_words():
    """{language code: {small-letter word: the concepts it is a word of}} from everywhere.txt."""
    found = defaultdict(lambda: defaultdict(set))
    for code, language in LANGUAGES.items():
        for concept, words in language.family_concepts().items():
            for word in words:
                found[code][word.lower()].add(concept)
    return found


def _apertium_pairs(code):
    """[(the other language, its analyser, the bilingual dictionary from it to `code`)] among Apertium's packages."""
    pairs = []
    for bilingual in sorted(attested.APERTIUM_DIR.glob("apertium-*/*.autobil.bin")):
        source, _, target = bilingual.name.removesuffix(".autobil.bin").partition("-")
        if _APERTIUM_CODES.get(target) != code or _APERTIUM_CODES.get(source) in (None, code):
            continue
        analyser = bilingual.with_name(bilingual.name.replace(".autobil.", ".automorf."))
        if not analyser.exists():  # Norwegian's analyser is named by its written standard
            analyser = next(iter(sorted(path for path in bilingual.parent.glob("*.automorf.bin")
                                        if _APERTIUM_CODES.get(path.name.partition("-")[0]) ==
                                        _APERTIUM_CODES[source])), None)
        if analyser:
            pairs.append((_APERTIUM_CODES[source], analyser, bilingual))
    return pairs


def _apertium_translations(analyser, bilingual, words):
    """{word: its translations' headwords}, through the analyser's readings of it and the bilingual dictionary."""
    if not shutil.which("lt-proc") or not words:
        return {}
    words = sorted(words)
    analysed = subprocess.run(["lt-proc", str(analyser)], input="".join(f"{word}\n" for word in words),
                              capture_output=True, text=True)
    if analysed.returncode:
        return {}
    readings = []  # (word, the reading's lexical form)
    for unit in re.findall(r"\^(.*?)\$", analysed.stdout):
        surface, *forms = unit.split("/")
        readings += [(surface.lower(), form) for form in forms if not form.startswith("*") and "+" not in form]
    if not readings:
        return {}
    translated = subprocess.run(["lt-proc", "-b", str(bilingual)],
                                input="".join(f"^{form}$\n" for _, form in readings), capture_output=True, text=True)
    if translated.returncode:
        return {}
    found = defaultdict(set)
    units = re.findall(r"\^(.*?)\$", translated.stdout)
    for (word, _), unit in zip(readings, units):
        for target in unit.split("/")[1:]:
            lemma = target.split("<", 1)[0]
            if lemma and not lemma.startswith(("@", "#", "*")) and lemma.replace("-", "").isalpha():
                found[word].add(lemma.lower())
    return found


class Proposal(NamedTuple):
    written: frozenset  # the word as the dictionaries write it, accents and all
    sources: frozenset  # the words that it translates, as "LANG:word"


def proposals(language, folder=packs.DEFAULT_DIR):
    """{concept: {tiles: Proposal}} for the language: every word that a translation dictionary pairs with one of the
    concept's words in another language and that a player can meet, being in the dictionary of the packs in
    `folder`, as tiles spell it."""
    code, concepts = language.code, _concept_words()
    dictionary = set(packs.read_lines(folder / packs.dictionary_file(code)))
    found = defaultdict(lambda: defaultdict(lambda: (set(), set())))
    longer = defaultdict(lambda: defaultdict(lambda: (set(), set())))  # the same, of words too long for a wheel

    def propose(word, concept, source):
        if (tiles := language.spell(word)) and language.lower(tiles) in dictionary:
            found[concept][tiles][0].add(word)
            found[concept][tiles][1].add(source)
        elif len(tiles := language.tiles(word)) > MAX_LETTERS and not tiles.strip(language.alphabet):
            longer[concept][tiles][0].add(word)
            longer[concept][tiles][1].add(source)

    from_, to = attested.freedict_files(code)
    for pair, path in to:  # from another language to this one
        other = _FREEDICT_CODES.get(pair.partition("-")[0])
        if other in (None, code):
            continue
        for head, translations in _freedict_pairs(path, False):
            for concept in sorted(concepts[other].get(head, ())):
                for word in translations:
                    propose(word, concept, f"{other}:{head}")
    for pair, path in from_:  # from this one to another, read backwards
        other = _FREEDICT_CODES.get(pair.partition("-")[2])
        if other in (None, code):
            continue
        for head, translations in _freedict_pairs(path, other == "en"):
            for word in translations:
                for concept in sorted(concepts[other].get(word, ())):
                    propose(head, concept, f"{other}:{word}")
    for other, analyser, bilingual in _apertium_pairs(code):
        translated = _apertium_translations(analyser, bilingual, set(concepts[other]))
        for word, targets in sorted(translated.items()):
            for concept in sorted(concepts[other].get(word, ())):
                for target in sorted(targets):
                    propose(target, concept, f"{other}:{word}")
    # A long headword is a player's word through its forms that a wheel spells (Portuguese DISPARA, of disparar)
    heading = _heading(language, dictionary, {tiles for words in longer.values() for tiles in words})
    for concept, words in longer.items():
        for tiles, (written, sources) in words.items():
            if tiles in heading:
                found[concept][tiles][0].update(written)
                found[concept][tiles][1].update(sources)
    return {concept: {tiles: Proposal(frozenset(written), frozenset(sources))
                      for tiles, (written, sources) in words.items()} for concept, words in found.items()}


def _heading(language, dictionary, long_words):
    """The words of `long_words` (tiles too long for a wheel) that a word of the dictionary is a form of, by the
    analysers' headwords, or where they tell none, by the stem that the headword begins it with."""
    if not long_words or not lexicon.available(language):
        return set()
    starts = {tiles[:_SHARED_START] for tiles in long_words}
    forms = {language.tiles(word): {word} for word in dictionary if language.tiles(word)[:_SHARED_START] in starts}
    if language.code == "de":  # German writes its nouns with a capital, as the dictionary knows them
        forms = {tiles: {*words, *(word.capitalize() for word in words)} for tiles, words in forms.items()}
    heads = lexicon.lexicon(language.code).headwords(forms, set(long_words))
    return set().union(*heads.values()) if heads else set()


def undecided(language, proposed):
    """{concept: [tiles]} of the proposals that are neither a word of the language's family list nor read by its
    editor."""
    family, reviewed = language.headwords("family"), language.reviewed
    found = {}
    for concept, words in sorted(proposed.items()):
        if left := sorted(tiles for tiles in words if tiles not in family and tiles not in reviewed):
            found[concept] = left
    return found


def file_of(code, folder=REFUSED_DIR):
    return folder / f"{code}.concepts"


def write(language, proposed, folder=REFUSED_DIR):
    """Writes the proposals as `read` reads them: a [concept] a section, a word a line: its tiles, how the
    dictionaries write it and what they gave it for."""
    lines = [f"# What the translation dictionaries give in {language.code} for each concept of everywhere.txt: each "
             "is one of the", f"# concept's words there or read in {language.code}.reviewed. Regenerated with the "
             "levels."]
    for concept in sorted(proposed):
        lines += ["", f"[{concept}]"]
        lines += [f"{tiles}\t{' '.join(sorted(written))}\t{' '.join(sorted(sources))}"
                  for tiles, (written, sources) in sorted(proposed[concept].items())]
    file_of(language.code, folder).write_text("\n".join(lines) + "\n", encoding="utf-8")


def read(code, folder=REFUSED_DIR):
    """{concept: {tiles: Proposal}} as `write` wrote them; empty where there is no file."""
    path, found, concept = file_of(code, folder), {}, None
    if not path.exists():
        return found
    for line in path.read_text(encoding="utf-8").splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        if line.startswith("["):
            concept = found.setdefault(line.strip("[]"), {})
        else:
            tiles, written, sources = line.split("\t")
            concept[tiles] = Proposal(frozenset(written.split()), frozenset(sources.split()))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("languages", nargs="*", choices=LANGUAGES, metavar="LANGUAGE",
                        help="all when none is named")
    parser.add_argument("--undecided", action="store_true",
                        help="print the proposals that no list or read decides rather than write the files")
    parser.add_argument("--levels", type=Path, default=packs.DEFAULT_DIR, help="where the packs are (assets/levels)")
    args = parser.parse_args()
    if not attested.FREEDICT_DIR.exists():
        sys.exit("concepts: the translation dictionaries are not installed (tools/levelgen/packages.txt)")
    for code in args.languages or LANGUAGES:
        language = LANGUAGES[code]
        proposed = proposals(language, args.levels)
        if not args.undecided:
            write(language, proposed)
            continue
        for concept, words in undecided(language, proposed).items():
            for tiles in words:
                written, sources = proposed[concept][tiles]
                print(f"{code}\t{concept}\t{tiles}\t{' '.join(sorted(written))}\t{' '.join(sorted(sources))}")


if __name__ == "__main__":
    main()
