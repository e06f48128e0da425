"""Chooses each level's wheel and answers."""

import itertools
import random
from collections import Counter, defaultdict, deque
from typing import NamedTuple

import curve
import rules
from languages import MIN_LETTERS
from layout import Grid, lay_out

_WHEELS_WEIGHED = 24  # promising wheels compared for each level
_LAYOUT_ATTEMPTS = 8
_GRADE_LAYOUT_ATTEMPTS = 3


class Level(NamedTuple):
    id: int
    letters: list
    grid: Grid

    def to_json(self):
        return {"id": self.id, "letters": self.letters, "coin_word": [], "grid": self.grid.to_json()}


def wheel_of(letters):
    return "".join(sorted(letters))


class Anagrams:
    """Finds the words that a wheel can spell."""

    def __init__(self, words):
        self.by_wheel = defaultdict(list)
        for word in sorted(words):
            self.by_wheel[wheel_of(word)].append(word)

    def within(self, wheel):
        parts = {"".join(part) for size in range(MIN_LETTERS, len(wheel) + 1)
                 for part in itertools.combinations(wheel, size)}
        return sorted(word for part in parts.intersection(self.by_wheel) for word in self.by_wheel[part])


class Generator:
    """Makes the packs of one language. They share one stock of wheels, so make the normal pack first."""

    def __init__(self, language, answers, seed):
        self._language = language
        self._answers = answers
        self._rng = random.Random(f"{seed} {language.code}")
        self._uses = Counter()
        self._taken = set()
        self._kin = {word: {word, *answer.stems, *language.plurals(word)} for word, answer in answers.items()}
        anagrams = Anagrams(answers)
        # A player hunting for the long word should not stumble on an insult.
        shunned = set(map(wheel_of, language.listed("offensive")))
        self._spelt_by = {wheel: anagrams.within(wheel) for wheel in anagrams.by_wheel if wheel not in shunned}

    def pack(self, count, goal_of, openers=(), first=1, recent=None, kept=None, near=None, most_uses=None, uses=None):
        """Levels numbered from `first`, none of whose wheels repeats another of the same call. `recent` carries the
        last levels' words from a call that made the levels just before. `kept` maps numbers to levels made before,
        which stand as they are where all their words are still answers; the others are made anew around them, and
        keep their words as far from those of `near` (number -> words of another pack's kept level) as from the
        levels beside them. No answer stands in more than `most_uses` of the levels: a kept level that would pass
        that is made anew. A pack made in several calls shares `uses` among them, once `capped` has counted its kept
        levels there."""
        numbers = range(first, first + count)
        # A level stands while its words are answers no rarer than its place in the course allows.
        standing = self.standing(kept, goal_of)
        if uses is None:
            uses = Counter()
            kept = self.capped(kept, goal_of, most_uses, uses)
        kept = {number: level for number, level in (kept or {}).items() if number in numbers and number in standing}
        # a kept level whose wheel an earlier one of the pack already has is made anew
        seen = set()
        for number in sorted(kept):
            if (wheel := wheel_of(kept[number].letters)) in seen:
                del kept[number]
            seen.add(wheel)
        levels, own = [], {wheel_of(level.letters) for level in kept.values()}
        recent = deque(maxlen=rules.REPEAT_GAP) if recent is None else recent
        for number in numbers:
            if number in kept:
                grid = kept[number].grid
            elif number <= len(openers):
                words = openers[number - 1].split()
                grid = lay_out(words, len(words), self._rng, _LAYOUT_ATTEMPTS)
            else:
                coming = [standing[later].grid.words for later in range(number + 1, number + 1 + rules.REPEAT_GAP)
                          if later in standing]
                coming += [(near or {})[other] for other in range(number - rules.REPEAT_GAP, number + 1 + rules.REPEAT_GAP)
                           if other in (near or {})]
                goal, barred = goal_of(number), set().union(*recent, *coming)
                if most_uses:
                    barred |= {word for word, times in uses.items() if times >= most_uses}
                grid = self._next_grid(goal, own, barred)
                before = levels[-1].grid.words if levels else None
                if before and len(grid.words) < goal.words and len(levels[-1].letters) == goal.letters and \
                        2 < len(before) <= len(grid.words):
                    # Short of its goal and no easier than the level before, it would stretch a climb: make it a
                    # breather instead.
                    grid = self._next_grid(goal._replace(words=len(before) - 1), own, barred)
            wheel = wheel_of(grid.words[0])
            own.add(wheel)
            self._taken.add(wheel)
            self._uses.update(grid.words)
            if number not in kept:
                uses.update(grid.words)
            recent.append(grid.words)
            levels.append(kept.get(number) or Level(number, self._scramble(wheel, grid.words), grid))
        return levels

    def standing(self, kept, goal_of):
        """The levels of `kept` whose words are all still answers, no rarer than their place allows."""
        return {number: level for number, level in (kept or {}).items()
                if all(word in self._answers and self._answers[word].tier <= goal_of(number).rarest
                       for word in level.grid.words)}

    def capped(self, kept, goal_of, most_uses, uses):
        """The levels of `kept` that stand, less those that would take an answer past `most_uses` levels of the pack,
        in order; `uses` counts the answers of those that are left."""
        kept = self.standing(kept, goal_of)
        for number in sorted(kept):
            if most_uses and any(uses[word] >= most_uses for word in kept[number].grid.words):
                del kept[number]
            else:
                uses.update(kept[number].grid.words)
        return kept

    def graded(self, levels, kept=None):
        """For each normal level, its grid at every grade: fewer and commoner words below normal, more above. `kept`
        maps numbers to records made before, which stand where the level and all their words do."""
        def standing(level):
            record = (kept or {}).get(level.id)
            if record and record["letters"] == level.letters and record["complexes"][str(rules.NORMAL_GRADE)] == \
                    level.grid.to_json() and all(word in self._answers for grade in record["complexes"].values()
                                                 for word, *_ in grade["coordinates"]):
                return record
            return None

        records = [standing(level) for level in levels]
        used = [{word for grade in record["complexes"].values() for word, *_ in grade["coordinates"]} if record
                else set(level.grid.words) for level, record in zip(levels, records)]
        for index, level in enumerate(levels):
            if records[index]:
                yield records[index]
                continue
            words = level.grid.words
            easiest = [words[0], *sorted(words[1:], key=lambda word: (self._answers[word].tier, len(word)))]
            nearby = set().union(*used[max(0, index - rules.REPEAT_GAP):index + rules.REPEAT_GAP + 1])
            spare = self._usable(wheel_of(level.letters), curve.normal_goal(level.id).rarest, nearby)
            spare = [word for word in spare if word != "".join(level.letters)]
            fullest = self._without_kin(words + sorted(spare, key=self._staleness))
            step = 1 if len(words) < 8 else 1.5
            grids = {rules.NORMAL_GRADE: level.grid}
            for grade, neighbour in ((2, 3), (1, 2), (4, 3), (5, 4)):
                count = len(words) + int((grade - rules.NORMAL_GRADE) * step)
                count = min(max(count, 2), len(fullest), rules.MAX_WORDS)
                harder = grade > neighbour
                grid = lay_out(fullest if harder else easiest, count, self._rng, _GRADE_LAYOUT_ATTEMPTS)
                gain = len(grid.words) - len(grids[neighbour].words)
                grids[grade] = grid if (gain > 0 if harder else gain < 0) else grids[neighbour]
                used[index].update(grids[grade].words)
            yield {"id": level.id, "letters": level.letters, "default_complex": rules.NORMAL_GRADE,
                   "complexes": {str(grade): grids[grade].to_json() for grade in rules.GRADES}}

    def _next_grid(self, goal, own, recent):
        """Meets the goal if any wheel can. Otherwise it borrows a wheel from another pack, then asks for less."""
        wheels = [wheel for wheel in self._spelt_by if len(wheel) == goal.letters and wheel not in own]
        self._rng.shuffle(wheels)
        fresh = [wheel for wheel in wheels if wheel not in self._taken]
        borrowed = [wheel for wheel in wheels if wheel in self._taken]
        for count in range(goal.words, 1, -1):
            for stock in (fresh, borrowed if count < goal.words - 1 or count == 2 else []):
                for words in self._choices(stock, count, goal.rarest, recent):
                    grid = lay_out(words, count, self._rng, _LAYOUT_ATTEMPTS)
                    if len(grid.words) == count:
                        return grid
        raise ValueError(f"{self._language.code}: too few words for another level of {goal.letters} letters")

    def _choices(self, wheels, count, rarest, recent):
        """The word lists of some wheels that offer `count` words, the most appealing first."""
        choices = []
        for wheel in wheels:
            if len(self._spelt_by[wheel]) < count:
                continue
            usable = self._usable(wheel, rarest, recent)
            longest = [word for word in usable if len(word) == len(wheel)]
            if not longest or len(usable) < count:
                continue
            words = self._without_kin([min(longest, key=self._staleness), *sorted(usable, key=self._staleness)])
            if len(words) >= count:
                choices.append(words)
            if len(choices) == _WHEELS_WEIGHED:
                break
        # The word that uses every letter is the one a player remembers, so it counts three times.
        return sorted(choices, key=lambda words: sum(map(self._staleness, words[:count] + 2 * words[:1])))

    def _usable(self, wheel, rarest, barred):
        return [word for word in self._spelt_by.get(wheel, ())
                if self._answers[word].tier <= rarest and word not in barred]

    def _staleness(self, word):
        """Low for the words that make the best answers: common, long, uninflected and seldom seen so far."""
        answer = self._answers[word]
        return answer.tier + 1.5 * answer.inflected - 0.6 * len(word) + 0.5 * self._uses[word] ** 0.5

    def _without_kin(self, words):
        """Keeps the first of any words that are forms of one another."""
        kept, seen = [], set()
        for word in words:
            if seen.isdisjoint(self._kin[word]):
                kept.append(word)
                seen |= self._kin[word]
        return kept

    def _scramble(self, wheel, words):
        """An order of the letters that gives away as little as it can, read either way round."""
        def giveaway(letters):
            text = "".join(letters)
            ring = f"{text}{text} {text[::-1]}{text[::-1]}"
            rude = any(ring[start:start + size] in self._language.listed("offensive")
                       for start in range(len(text)) for size in range(MIN_LETTERS, len(text) + 1))
            return text in words, rude, sum(len(word) ** 2 for word in words if word in ring)

        return min((self._rng.sample(wheel, len(wheel)) for _ in range(16)), key=giveaway)
