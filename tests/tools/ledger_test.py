"""The soak ledger's judgement of a journal: it judges what a player would see, not an instant in between."""

import json
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools/soak"))

import ledger  # noqa: E402
from harness import Broken  # noqa: E402

MONDAY = 1799020800 + 10 * 3600
DAY = 86400
GOALS = "1002"
FOLDER = tempfile.TemporaryDirectory()


def journal(*launches, start=MONDAY):
    """Writes a journal of the daily goals' type, open throughout, from launches of (clock moves, seconds) pieces.

    Each piece is the clock moved on by that much, then a number of seconds without a goals run under way, then a
    number with one."""
    now, lines = start, []
    for launch in launches:
        first = True
        for moved, idle, running in launch:
            now += moved
            for second in range(idle + running):
                entry = {"activity_clock": now, "open_types": [102], "granted": [], "offered": {},
                         "running": {GOALS: now - now % DAY} if second >= idle else {}}
                if first:
                    entry["launch"], first = True, False
                lines.append(json.dumps(entry))
                now += 1
    file = Path(FOLDER.name) / "journal.jsonl"
    file.write_text("\n".join(lines) + "\n")
    return file


class OpeningTest(unittest.TestCase):
    def test_a_run_due_is_judged_once_the_game_has_had_its_ticks(self):
        before_midnight = MONDAY - MONDAY % DAY + DAY - 10
        cases = [
            ("opened at the tick after a new day", MONDAY, [[(0, 0, 20), (DAY, 1, 20)]], True),
            ("opened in the first seconds of a launch", MONDAY, [[(0, 2, 20)], [(DAY, 3, 20)]], True),
            ("killed before the tick, under way at the next start", MONDAY, [[(0, 0, 20), (DAY, 1, 0)], [(60, 1, 20)]],
             True),
            ("opened at the tick after midnight, in play", before_midnight, [[(0, 0, 10), (0, 1, 20)]], True),
            ("never opened after a new day", MONDAY, [[(0, 0, 20), (DAY, 30, 0)]], False),
            ("opened long after a new day", MONDAY, [[(0, 0, 20), (DAY, 20, 20)]], False),
            ("never opened in a launch", MONDAY, [[(0, 0, 20)], [(DAY, 30, 0)]], False),
            ("lost within a day", MONDAY, [[(0, 0, 20), (0, 10, 20)]], False),
            ("closed at midnight for good", before_midnight, [[(0, 0, 10), (0, 20, 0)]], False),
        ]
        for name, start, launches, passes in cases:
            with self.subTest(name):
                if passes:
                    ledger.judge(journal(*launches, start=start))
                else:
                    with self.assertRaisesRegex(Broken, "no run when one was due"):
                        ledger.judge(journal(*launches, start=start))


class PaymentTest(unittest.TestCase):
    def write(self, entries):
        file = Path(FOLDER.name) / "journal.jsonl"
        file.write_text("".join(json.dumps({"activity_clock": MONDAY, "running": {}, **entry}) + "\n"
                                for entry in entries))
        return file

    def test_a_step_reached_is_paid_once_by_the_next_start(self):
        step = f"{GOALS}@{MONDAY}#100201"
        offered = {"launch": True, "offered": {step: MONDAY + 60}}
        later = {"launch": True, "activity_clock": MONDAY + 120}
        ledger.judge(self.write([offered, {**later, "granted": [step]}]))
        with self.assertRaisesRegex(Broken, "reached and never paid"):
            ledger.judge(self.write([offered, later, {"activity_clock": MONDAY + 400}]))
        with self.assertRaisesRegex(Broken, "paid twice"):
            ledger.judge(self.write([{**offered, "granted": [step]}, {**later, "granted": [step]}]))

    def test_each_race_of_a_day_pays_one_place(self):
        first, second = f"6011@{MONDAY}", f"6011@{MONDAY + 900}"
        ledger.judge(self.write([{"launch": True, "granted": [f"{first}#601101", f"{second}#601101"]}]))
        with self.assertRaisesRegex(Broken, "two places paid in one race"):
            ledger.judge(self.write([{"launch": True, "granted": [f"{first}#601101", f"{first}#601102"]}]))


if __name__ == "__main__":
    unittest.main()
