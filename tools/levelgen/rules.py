"""The rules that every level keeps. Each function yields what is wrong, in words."""

from collections import Counter

from languages import MIN_LETTERS, REFUSALS
from layout import MAX_SIDE

REPEAT_GAP = 10  # an answer stays away for this many levels
MOST_USES = 20  # of the 1,000 normal levels, those that one answer may stand in; every pack keeps this share
GENTLE_LEVELS = 100  # these use only very common words
GRADES = (1, 2, 3, 4, 5)
NORMAL_GRADE = 3
MAX_WORDS = 14
OPENING_LETTERS, OPENING_WORDS = 3, 3  # of the tutorial and the levels up to the first larger wheel
WHEEL_SIZE_BY_LEVEL = {4: 5, 5: 15, 6: 60, 7: 250}
LONGEST_CLIMB = 8  # levels in a row, each as hard as the one before or harder
# An editor reads every answer this short, or in this many normal levels or more, before it becomes an answer: one in
# that many levels is among the language's commonest words, and one that players use, not only know.
READ_LETTERS, READ_USES = 4, 10
# The languages in which an editor has read every answer of every pack: there an answer with no read, an answer that an
# editor refused and a form of a headword that an editor refused fail the check, and levelgen takes only the answers
# that an editor kept. In the others check.py only tells of them until their reads are whole.
READ_BY_EDITORS = frozenset({"cz", "hu", "id", "nl", "no", "pl", "ro", "ru", "sk", "sl", "tr", "ua"})


def most_uses(levels):
    """Of a pack of that many levels, those that one answer may stand in."""
    return max(1, MOST_USES * levels // 1000)


def read_in_force(code):
    return code in READ_BY_EDITORS


def grid_faults(letters, grid, language):
    words, wheel = grid.words, Counter(letters)
    if any(len(letter) != 1 or letter not in language.alphabet for letter in letters):
        yield "the wheel holds something that is no letter of the language"
    if not 2 <= len(words) <= MAX_WORDS:
        yield f"it has {len(words)} words"
        return
    if all(len(word) != len(letters) for word in words):
        yield "no word uses all the letters"
    for word, times in Counter(words).items():
        if times > 1:
            yield f"{word} stands twice"
        if len(word) < MIN_LETTERS:
            yield f"{word} is too short"
        if any(word.count(letter) > wheel[letter] for letter in word):
            yield f"{word} cannot be traced from the wheel"
        if word in "".join(letters) and len(word) == len(letters):
            yield f"the wheel is listed in the order of {word}"
        if kind := language.refusal(word):
            yield f"{word} is {REFUSALS[kind]}"
        elif word in language.listed("bonus only"):
            yield f"{word} is barred as an answer"
        for plural in language.plurals(word).intersection(words):
            yield f"{word} stands with its plural {plural}"
    yield from _shape_faults(grid)


def climb_faults(course):
    """Yields (level, fault) where the course climbs too long without a breather. `course` maps each level to its
    (letters, words); a breather has fewer letters than the level before, or no more letters and fewer words."""
    climb, before = 1, None
    for number, now in sorted(course.items()):
        easier = before is None or now[0] < before[0] or (now[0] <= before[0] and now[1] < before[1])
        climb, before = 1 if easier else climb + 1, now
        if climb == LONGEST_CLIMB + 1:
            yield number, f"it is the {climb}th level in a row with no easier one"


def story_faults(grid):
    uses = Counter(cell for placement in grid.placements for cell in placement.cells())
    if sum(any(uses[cell] == 1 for cell in p.cells()) for p in grid.placements) < 2:
        yield "fewer than two words have a cell of their own"


def _shape_faults(grid):
    cells = {}
    for placement in grid.placements:
        for cell, letter in zip(placement.cells(), placement.word):
            if cells.setdefault(cell, letter) != letter:
                yield f"{placement.word} clashes with another word at {cell}"
    rows, columns = zip(*cells)
    if max(grid.rows, grid.columns) > MAX_SIDE:
        yield f"the grid is larger than {MAX_SIDE} by {MAX_SIDE}"
    if (min(rows), min(columns), max(rows) + 1, max(columns) + 1) != (0, 0, grid.rows, grid.columns):
        yield "the grid's size is not that of its words"
    if not _connected(cells):
        yield "the grid is not connected"
    for word, row, column, _ in sorted(_runs(cells).symmetric_difference(grid.placements)):
        yield f"{word} at {(row, column)} is not both a word and a whole run of cells"


def _runs(cells):
    runs = set()
    for row, column in cells:
        for down, right in ((0, 1), (1, 0)):
            if (row - down, column - right) in cells or (row + down, column + right) not in cells:
                continue
            text = ""
            while letter := cells.get((row + down * len(text), column + right * len(text))):
                text += letter
            runs.add((text, row, column, right == 1))
    return runs


def _connected(cells):
    unseen = set(cells)
    frontier = [unseen.pop()]
    while frontier:
        row, column = frontier.pop()
        near = unseen & {(row - 1, column), (row + 1, column), (row, column - 1), (row, column + 1)}
        unseen -= near
        frontier += near
    return not unseen
