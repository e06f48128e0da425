#!/usr/bin/python3
"""Checks one language's packs against the rules and names every level that breaks one. Needs no word lists; where
the language's dictionaries are installed, it also puts every answer to them, as levelgen does."""

import argparse
import copy
import json
import sys
from collections import Counter
from functools import cached_property
from pathlib import Path

import attested
import concepts
import lexicon
import packs
import rules
import screening
from generator import wheel_of
from languages import LANGUAGES, REFUSALS
from layout import Grid
from vocabulary import VERY_COMMON

MOST_FAULTS_SHOWN = 20


class Checker:
    """Collects what is wrong with a language's files in `faults`."""

    def __init__(self, folder, language, refused_dir=screening.REFUSED_DIR):
        self._folder = folder
        self._language = language
        self._refused_dir = refused_dir
        self._dictionary = set(packs.read_lines(folder / packs.dictionary_file(language.code)))
        self.faults = []
        self.notes = []  # what is wrong but fails nothing yet

    def check(self, screen=True):
        """`screen` puts the answers to the dictionaries too, where they are installed."""
        self._check_dictionary()
        packed = {}
        for mode in packs.LEVEL_COUNTS:
            count = packs.pack_size(mode)
            name = packs.levels_file(mode, self._language.code)
            levels = self._check_pack(name, count, lambda record: [record["grid"]], story=mode == packs.STORY)
            packed[name] = levels
            self._check_variety(name, levels, rules.most_uses(count))
            if mode == packs.NORMAL:
                self._check_course(name, levels)
                self._check_gentle(name, levels)
                if self._language.code == packs.GRADED_LANGUAGE:
                    self._check_grades(levels)
        self._check_read(packed, packs.levels_file(packs.NORMAL, self._language.code))
        self._check_refusals_read()
        self._check_lists_against_reads()
        self._check_concepts(screen)
        if screen and lexicon.available(self._language):
            lexicon_ = lexicon.Lexicon(self._language, editor_refusals=False)
            self.screen(packed, lexicon_)
            self.screen_reads(lexicon_)
            self.screen_dictionary(lexicon_)
            self.screen_families(packed, lexicon_)
        return self.faults

    def screen(self, packed, lexicon_=None):
        """Names each answer that the dictionaries show to be no answer: `packed` maps pack names to their levels.
        A form of a headword that an editor refused is named apart, as an answer with no read is."""
        language = self._language
        spelt = screening.read_spellings(language, self._refused_dir)
        words = {word for levels in packed.values() for _, grids in levels.values() for grid in grids
                 for word in grid.words}
        # What an editor refused in a list that came after the levels were made is told by _check_read.
        lexicon_ = lexicon_ or lexicon.Lexicon(language, editor_refusals=False)
        spellings = {word: spelt.get(word) or {language.lower(word)} for word in words}
        through_reads = getattr(lexicon_, "headword_refusals", False)
        lexicon_.headword_refusals = False
        try:
            found = lexicon_.refusals(spellings)
        finally:
            lexicon_.headword_refusals = through_reads
        # a form of a headword that an editor refused goes with it
        heads = {word: kind for word, kind in lexicon_.refusals(spellings).items() if word not in found} \
            if through_reads else {}
        # what no lexicon lists is an answer only once an editor has read it
        unread = words - set(found) - lexicon_.attested(spellings) - set(language.reviewed)
        for name, levels in packed.items():
            for number, (_, grids) in sorted(levels.items()):
                answers = {word for grid in grids for word in grid.words}
                for word in sorted(answers & set(found)):
                    self._fault(name, number, f"{word} is {REFUSALS[found[word]]}")
                for word in sorted(answers & set(heads)):
                    self._told(name, number, f"{word} is a form of a headword that an editor refused "
                                             f"({REFUSALS[heads[word]]})")
                for word in sorted(answers & unread):
                    self._told(name, number, f"{word} needs an editor's read (no lexicon lists it)")
                unread -= answers
                heads = {word: kind for word, kind in heads.items() if word not in answers}

    def screen_reads(self, lexicon_):
        """Names each read that a rule gainsays through a word's headwords: a keep of a concept word, a slur or a
        vulgar word, and a keep of a form of a headword that an editor refused as one. The reads and the rules must
        agree; the check does not choose."""
        language, reviewed = self._language, self._language.reviewed
        spelt = screening.read_spellings(language, self._refused_dir)
        spellings = {word: spelt.get(word) or {language.lower(word)} for word in reviewed}
        through_reads, lexicon_.headword_refusals = lexicon_.headword_refusals, False
        try:
            policy = lexicon_.refusals({word: forms for word, forms in spellings.items()
                                        if reviewed[word][0] == "keep"})
        finally:
            lexicon_.headword_refusals = through_reads
        for word, kind in sorted(policy.items()):
            self.faults.append(f"{language.code}.reviewed: {word} is kept by an editor, yet it is {REFUSALS[kind]}")
        # A kept form of a headword that an editor refused goes with it, unless it is a headword of its own or has
        # another reading: put unread, would it be refused through its headwords?
        kept = {word: forms for word, forms in spellings.items() if reviewed[word][0] == "keep" and word not in policy}
        unkept = copy.copy(language)
        unkept.__dict__["reviewed"] = {word: read for word, read in reviewed.items() if word not in kept}
        through = lexicon.Lexicon(unkept, off=lexicon_.off, editor_refusals=False)
        heads, readings = through.headwords(kept, set(unkept.reviewed)), through.headwords(kept)
        if through.guesses_headwords:
            # No analyser tells a headword (Greek): the words that its stem makes it a form of serve, of those read
            # by an editor and of the lexicons' headwords, and a word that a lexicon lists as a headword is its own.
            guessed = through.headwords(kept, set(reviewed) | through.lexicon_headwords)
            readings = {word: guessed[word] | heads[word] if word not in through.lexicon_headwords else set()
                        for word in kept}
        for word, kind in sorted(through.refusals(kept).items()):
            # by the analysers' readings, not by a guess at its stem
            refused = sorted(head for head in heads[word] & readings[word]
                             if reviewed[head][0] == "refuse" and reviewed[head][1] in lexicon.POLICY)
            # a second reading, of another headword, is the one that the editor kept (Spanish MATES, of mate)
            chosen = {head for head in readings[word] if reviewed.get(head, (None,))[0] != "refuse"}
            if kind in lexicon.POLICY and refused and not chosen:
                self.faults.append(f"{language.code}.reviewed: {word} is kept by an editor, yet its headword "
                                   f"{refused[0]} was refused ({REFUSALS[reviewed[refused[0]][1]]})")

    def screen_dictionary(self, lexicon_):
        """Names each word of the dictionary that is a slur or a form of one."""
        language = self._language
        for tiles in sorted(lexicon_.slurs({language.tiles(word): {word} for word in self._dictionary})):
            self.faults.append(f"{packs.dictionary_file(language.code)}: {language.lower(tiles)} is a slur")

    def screen_families(self, packed, lexicon_):
        """Names each word of the dictionary and of every pack that is a form of refused headwords only, concepts of
        everywhere.txt, slurs, vulgar words or what an editor refused as one of those, and that no rule refuses: a
        headword's family goes whole. What an editor read is the read's: a keep of such a form is screen_reads' to
        judge."""
        language, reviewed = self._language, self._language.reviewed
        refused = set(language.headwords("family")) | set(language.slurs) | set(language.headwords("offensive"))
        refused |= {word for word, (verdict, kind) in reviewed.items() if verdict == "refuse" and kind in
                    lexicon.POLICY}
        spelt = screening.read_spellings(language, self._refused_dir)
        spellings = {language.tiles(word): {word} for word in self._dictionary}
        for levels in packed.values():
            for _, grids in levels.values():
                for word in (word for grid in grids for word in grid.words):
                    spellings[word] = spelt.get(word) or spellings.get(word) or {language.lower(word)}
        spellings = {tiles: forms for tiles, forms in spellings.items() if tiles not in reviewed}
        if language.code == "de":  # German writes its nouns with a capital, as the dictionary knows them
            spellings = {tiles: {*forms, *(form.capitalize() for form in forms)} for tiles, forms in spellings.items()}
        if lexicon_.guesses_headwords:
            # where no analyser tells a headword (Greek), by the stem that a refused headword begins it with
            heads = lexicon_.headwords(spellings, refused)
        else:
            # by the analysers' headwords: a form of refused headwords only, and no headword of its own (Danish DØR,
            # a door, is one, whatever dø makes of it; the read decides such a word)
            analyses = lexicon_.analyse({form for forms in spellings.values() for form in forms})
            heads = {tiles: found for tiles, found in lexicon_.headwords(spellings).items() if found <= refused
                     and not any(language.tiles(lemma) == tiles for form in spellings[tiles]
                                 for lemma in analyses[form].lemmas)}
        heads = {tiles: found for tiles, found in heads.items() if found}
        unrefused = set(heads) - set(lexicon_.refusals({tiles: spellings[tiles] for tiles in heads}))
        for tiles in sorted(unrefused):
            head = sorted(heads[tiles])[0]
            self.faults.append(f"{packs.dictionary_file(language.code)}: {tiles} is a form of {head}, which is "
                               "refused, yet no rule refuses it")

    def _check_read(self, packed, normal):
        """Names each answer of every pack that no editor has read, and each that an editor refused. One of
        READ_LETTERS or fewer, or in READ_USES normal levels or more, becomes an answer only once it is read, so it
        always fails; the others fail once the language's reads are whole (rules.READ_BY_EDITORS), and are told
        before."""
        reviewed, uses, first = self._language.reviewed, Counter(), {}
        for name, levels in packed.items():
            for number, (_, grids) in sorted(levels.items()):
                for word in {word for grid in grids for word in grid.words}:
                    uses[word] += name == normal
                    first.setdefault(word, (name, number))
        for word in sorted(uses):
            name, number = first[word]
            if reviewed.get(word, (None,))[0] == "refuse":
                self._told(name, number, f"{word} was refused by an editor ({REFUSALS[reviewed[word][1]]})")
            elif word not in reviewed and (len(word) <= rules.READ_LETTERS or uses[word] >= rules.READ_USES):
                self._fault(name, number, f"{word} needs an editor's read (in {uses[word]} normal levels)")
            elif word not in reviewed:
                self._told(name, number, f"{word} has no editor's read")

    def _check_concepts(self, screen=True):
        """Names each word that the translation dictionaries give for a concept of the family list and that is
        neither one of the concept's words in the language nor read by its editor: the translations propose, the
        editor decides. Where the dictionaries are installed, the proposals written must be what they give."""
        language = self._language
        written = concepts.read(language.code, self._refused_dir)
        if screen and attested.FREEDICT_DIR.exists() and concepts.proposals(language, self._folder) != written:
            self.faults.append(f"{concepts.file_of(language.code).name}: is not what the translation dictionaries "
                               "give now: run concepts.py")
        for concept, words in concepts.undecided(language, written).items():
            for tiles in words:
                sources = ", ".join(sorted(written[concept][tiles].sources))
                self.faults.append(f"{concepts.file_of(language.code).name}: {tiles} is given for {concept} by "
                                   f"{sources}, yet it is neither one of the concept's words in everywhere.txt nor "
                                   "read by an editor")

    def _check_lists_against_reads(self):
        """Names each word that an editor kept and a list of tools/levelgen refuses: the lists only propose, and
        where one gainsays a read, the two must be brought to agree."""
        language = self._language
        for word, (verdict, _) in sorted(language.reviewed.items()):
            if verdict != "keep":
                continue
            kind = language.refusal(word, generated=False, read=False) or (
                "bonus only" if word in language.listed("bonus only") else None)
            if kind:
                where = f"words/{language.code}.txt" if word in language.listed(kind) else "everywhere.txt"
                text = REFUSALS.get(kind, "barred as an answer")
                self.faults.append(f"{language.code}.reviewed: {word} is kept by an editor, yet {where} lists it as "
                                   f"{text}")

    def _check_refusals_read(self):
        """Names each word that a rule guessed to be a name, an abbreviation, an interjection, a foreign or an unknown
        word, and that no editor has read: only an editor may take a word from the players. The family and offensive
        lists are policy, and what words/LANG.txt lists by hand was read when it was listed."""
        language, path = self._language, self._refused_dir / f"{self._language.code}.txt"
        if not path.exists():
            return
        guessed = (*screening.AUTOMATIC, lexicon.UNKNOWN)
        # the file is written in small letters, as the game lowers a word (Turkish I and İ are both i)
        read = {language.lower(word) for word in language.reviewed}
        for kind, words in language._sections(path).items():
            for word in sorted(words - language.listed(kind) if kind in guessed else ()):
                if language.lower(word) in read:
                    continue
                self.faults.append(f"{path.name}: {word} was refused as {kind} by a rule that no editor's read "
                                   "confirms")

    def _told(self, name, number, text):
        """A fault once the language's reads are whole (rules.READ_BY_EDITORS), a note before."""
        if rules.read_in_force(self._language.code):
            self._fault(name, number, text)
        else:
            self.notes.append(f"{self._folder / name}:{number}: level {number}: {text}")

    def _check_variety(self, name, levels, most=None):
        most = most or rules.MOST_USES
        seen = Counter()
        for number, (_, grids) in sorted(levels.items()):
            for word in sorted({word for grid in grids for word in grid.words}):
                seen[word] += 1
                if seen[word] == most + 1:
                    self._fault(name, number, f"{word} stands in more than {most} levels")

    def _fault(self, name, number, text):
        self.faults.append(f"{self._folder / name}:{number}: level {number}: {text}")

    def _check_dictionary(self):
        slurs = {self._language.lower(tiles) for tiles in self._language.slurs}
        for word in sorted(self._dictionary):
            if word != word.lower() or word.upper() in self._language.listed("offensive") or word in slurs:
                self.faults.append(f"{packs.dictionary_file(self._language.code)}: {word} does not belong here")

    def _check_pack(self, name, count, grids_of, story=False):
        """Returns {level: (letters, grids)} for the levels that can be read."""
        lines = packs.read_lines(self._folder / name)
        if len(lines) != count:
            self.faults.append(f"{name}: has {len(lines)} levels, not {count}")
        levels, last_seen = {}, {}
        for number, line in enumerate(lines, 1):
            try:
                record = json.loads(line)
                letters, grids = record["letters"], [Grid.from_json(grid) for grid in grids_of(record)]
                faults = [] if record["id"] == number else [f"its id is {record['id']}"]
                for grid in grids:
                    faults += rules.grid_faults(letters, grid, self._language)
                    faults += rules.story_faults(grid) if story else []
            except (KeyError, TypeError, ValueError) as error:
                self._fault(name, number, f"cannot be read: {error!r}")
                continue
            for word in sorted({word for grid in grids for word in grid.words}):
                if self._language.lower(word) not in self._dictionary:
                    faults.append(f"{word} is not in the dictionary")
                if word in last_seen and number - last_seen[word] <= rules.REPEAT_GAP:
                    faults.append(f"{word} comes back too soon after level {last_seen[word]}")
                last_seen[word] = number
            for fault in dict.fromkeys(faults):
                self._fault(name, number, fault)
            levels[number] = (letters, grids)
        return levels

    def _check_course(self, name, levels):
        first_with, opening = {}, True
        for number, (letters, (grid,)) in levels.items():
            if (first := first_with.setdefault(wheel_of(letters), number)) != number:
                self._fault(name, number, f"has the same letters as level {first}")
            # The tutorial and the levels after it, up to the first larger wheel, stay as small as they can be.
            opening = opening and (number == 1 or len(letters) == rules.OPENING_LETTERS)
            if opening and (len(letters) != rules.OPENING_LETTERS or len(grid.words) > rules.OPENING_WORDS):
                self._fault(name, number, "an opening level needs 3 letters and 2 or 3 words")
        course = {number: (len(letters), len(grid.words)) for number, (letters, (grid,)) in levels.items()}
        for number, fault in rules.climb_faults(course):
            self._fault(name, number, fault)
        for size, deadline in rules.WHEEL_SIZE_BY_LEVEL.items():
            if not any(len(wheel) == size and number <= deadline for wheel, number in first_with.items()):
                self._fault(name, deadline, f"no wheel has had {size} letters yet")

    @cached_property
    def _weights(self):
        return {row["id"]: row["coca"] for row in
                map(json.loads, packs.read_lines(self._folder / packs.weights_file(self._language.code)))}

    def _check_gentle(self, name, levels):
        for number, (_, grids) in levels.items():
            for word in sorted({word for grid in grids for word in grid.words}):
                if number <= rules.GENTLE_LEVELS and self._weights.get(word) != VERY_COMMON:
                    self._fault(name, number, f"{word} is too rare for so early a level")

    def _check_grades(self, normal):
        graded = self._check_pack(packs.GRADED_FILE, packs.LEVEL_COUNTS[packs.NORMAL],
                                  lambda record: [record["complexes"][str(grade)] for grade in rules.GRADES])
        weights = self._weights
        for number, (letters, grids) in graded.items():
            if normal.get(number) != (letters, [grids[rules.GRADES.index(rules.NORMAL_GRADE)]]):
                self._fault(packs.GRADED_FILE, number, "its normal grade differs from the normal level")
            counts = [len(grid.words) for grid in grids]
            if counts != sorted(counts):
                self._fault(packs.GRADED_FILE, number, "a higher grade has fewer words")
            for word in sorted({word for grid in grids for word in grid.words}):
                if number <= rules.GENTLE_LEVELS and weights.get(word) != VERY_COMMON:
                    self._fault(packs.GRADED_FILE, number, f"{word} is too rare for so early a level")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("language", choices=LANGUAGES)
    parser.add_argument("--levels", type=Path, default=packs.DEFAULT_DIR, help="where the packs are (assets/levels)")
    parser.add_argument("--refused", type=Path, default=screening.REFUSED_DIR,
                        help="where levelgen wrote what it refused (tools/levelgen/refused)")
    args = parser.parse_args()
    try:
        checker = Checker(args.levels, LANGUAGES[args.language], args.refused)
        faults = checker.check()
    except (OSError, ValueError) as error:
        sys.exit(f"check: {error}")
    if checker.notes:
        print(f"check {args.language}: {len(checker.notes)} reads still to come, such as "
              f"{'; '.join(note.rpartition(': ')[2] for note in checker.notes[:3])}")
    if faults:
        hidden = len(faults) - MOST_FAULTS_SHOWN
        sys.exit("\n".join(faults[:MOST_FAULTS_SHOWN] + ([f"and {hidden} more"] if hidden > 0 else [])))


if __name__ == "__main__":
    main()
