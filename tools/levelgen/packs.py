"""Names and forms of the files in assets/levels."""

import json
from pathlib import Path

DEFAULT_DIR = Path(__file__).resolve().parents[2] / "assets" / "levels"
NORMAL, DAILY, STORY = "crossdata", "dailycrossdata", "storycrossdata"
LEVEL_COUNTS = {NORMAL: 1000, DAILY: 366, STORY: 200}
# The daily pack holds this many years of 366 levels; each year has wheels of its own, and may borrow those of others.
DAILY_YEARS = 5


def pack_size(mode):
    return LEVEL_COUNTS[mode] * (DAILY_YEARS if mode == DAILY else 1)


GRADED_LANGUAGE = "en"
GRADED_FILE = "crossdata_en_complex.jsonl"


def weights_file(code):
    """Each answer that the dictionary holds, with its tier of commonness."""
    return f"word_coca_{code}.jsonl"


def levels_file(mode, code):
    return f"{mode}_{code}.jsonl"


def dictionary_file(code):
    return f"{NORMAL}_{code}_allwords.txt"


def write_lines(path, lines):
    path.write_text("".join(line + "\n" for line in lines), encoding="utf-8")


def write_records(path, records):
    write_lines(path, (json.dumps(record, ensure_ascii=False, separators=(",", ":")) for record in records))


def read_lines(path):
    return path.read_text(encoding="utf-8").splitlines()
