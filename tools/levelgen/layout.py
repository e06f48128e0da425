"""Lays words out as a compact crossword."""

from collections import defaultdict
from typing import NamedTuple

MAX_SIDE = 10

# The board is a flat list, roomy enough for a grid to grow from the middle in any direction.
_STRIDE = 32
_MIDDLE = 14 * _STRIDE + 14
_ACROSS, _DOWN = 1, _STRIDE


class Placement(NamedTuple):
    word: str
    row: int
    column: int
    across: bool

    def cells(self):
        if self.across:
            return [(self.row, self.column + i) for i in range(len(self.word))]
        return [(self.row + i, self.column) for i in range(len(self.word))]


class Grid(NamedTuple):
    rows: int
    columns: int
    placements: list

    @property
    def words(self):
        return [placement.word for placement in self.placements]

    def to_json(self):
        coordinates = [[p.word, str(p.row), str(p.column), "H" if p.across else "V"] for p in self.placements]
        return {"row": self.rows, "column": self.columns, "coordinates": coordinates}

    @staticmethod
    def from_json(grid):
        placements = [Placement(word, int(row), int(column), direction == "H")
                      for word, row, column, direction in grid["coordinates"]]
        return Grid(grid["row"], grid["column"], placements)

    def picture(self):
        """The grid as lines of text."""
        letters = {cell: letter for p in self.placements for cell, letter in zip(p.cells(), p.word)}
        return [" ".join(letters.get((row, column), "·") for column in range(self.columns))
                for row in range(self.rows)]


class _Board:
    """A crossword being built, one crossing word at a time."""

    def __init__(self, first):
        self.letters = [None] * (_STRIDE * _STRIDE)
        self.open_step = {}  # cell of one word only -> the direction in which another may cross it
        self.cells_of = defaultdict(list)
        self.placed = []
        self.crossings = 0
        self.top, self.left = divmod(_MIDDLE, _STRIDE)
        self.bottom, self.right = self.top, self.left
        self._put(first, _MIDDLE, _ACROSS)

    def add(self, word, rng):
        """Places the word where it crosses most and spreads the grid least; false if it fits nowhere."""
        best = None
        for index, letter in enumerate(word):
            for cell in self.cells_of[letter]:
                step = self.open_step.get(cell)
                if step is None:
                    continue
                start = cell - index * step
                crossings = self._crossings(word, start, step)
                if not crossings:
                    continue
                top, left, bottom, right = self._bounds_with(start, start + (len(word) - 1) * step)
                rows, columns = bottom - top + 1, right - left + 1
                if max(rows, columns) > MAX_SIDE:
                    continue
                cost = _spread(rows, columns) - 14 * crossings + 8 * rng.random()
                if best is None or cost < best[0]:
                    best = (cost, start, step)
        if best:
            self._put(word, best[1], best[2])
        return best is not None

    def cost(self):
        return _spread(self.bottom - self.top + 1, self.right - self.left + 1) - 4 * self.crossings

    def grid(self):
        """The finished grid, turned so that it is no taller than wide, which suits the space above the wheel."""
        rows, columns = self.bottom - self.top + 1, self.right - self.left + 1
        placements = [Placement(word, start // _STRIDE - self.top, start % _STRIDE - self.left, step == _ACROSS)
                      for word, start, step in self.placed]
        if rows > columns:
            return Grid(columns, rows, [Placement(p.word, p.column, p.row, not p.across) for p in placements])
        return Grid(rows, columns, placements)

    def _crossings(self, word, cell, step):
        """How many words it would cross there; 0 if it would clash with or brush against one."""
        letters, side = self.letters, _ACROSS + _DOWN - step
        if letters[cell - step] or letters[cell + len(word) * step]:
            return 0
        count = 0
        for letter in word:
            if letters[cell]:
                if letters[cell] != letter or self.open_step.get(cell) != step:
                    return 0
                count += 1
            elif letters[cell - side] or letters[cell + side]:
                return 0
            cell += step
        return count

    def _bounds_with(self, first, last):
        return (min(self.top, first // _STRIDE), min(self.left, first % _STRIDE),
                max(self.bottom, last // _STRIDE), max(self.right, last % _STRIDE))

    def _put(self, word, start, step):
        for index, letter in enumerate(word):
            cell = start + index * step
            if self.letters[cell]:
                del self.open_step[cell]
                self.crossings += 1
            else:
                self.letters[cell] = letter
                self.open_step[cell] = _ACROSS + _DOWN - step
                self.cells_of[letter].append(cell)
        self.top, self.left, self.bottom, self.right = self._bounds_with(start, cell)
        self.placed.append((word, start, step))


def _spread(rows, columns):
    # The longer side decides how small the tiles get, so it counts beyond the area.
    return rows * columns + max(rows, columns) ** 2 / 2


def lay_out(words, count, rng, attempts):
    """The best of several tries at a grid of `count` of the words, or as many as will fit.

    The first word is always used; of the others the earlier ones are preferred.
    """
    best = None
    for _ in range(attempts):
        board = _Board(words[0])
        wanted = sorted(words[1:count], key=lambda word: -len(word) - 2.5 * rng.random())
        left_over = [word for word in wanted if not board.add(word, rng)]
        for word in left_over + words[count:]:
            if len(board.placed) >= count:
                break
            board.add(word, rng)
        merit = (len(board.placed), -board.cost())
        if best is None or merit > best[0]:
            best = (merit, board)
    return best[1].grid()
