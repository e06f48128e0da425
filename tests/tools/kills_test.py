"""The soak kills' reading of a journal: a story level is judged only while it is in play."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools/soak"))

import kills  # noqa: E402
from harness import states  # noqa: E402

PLAYTEST = Path(sys.argv.pop(1))


def journal_of(steps):
    with tempfile.TemporaryDirectory() as folder:
        journal = Path(folder) / "journal"
        subprocess.run([PLAYTEST, "--data", Path(folder) / "data", "--journal", journal], input="\n".join(steps) + "\n",
                       text=True, check=True, capture_output=True, env={"TZ": "UTC"})
        return states(journal.read_text())


class StoryTest(unittest.TestCase):
    def test_a_story_level_left_is_not_judged_by_the_words_its_item_saved(self):
        played = ["level 5", "enter story 101", "wait 3s", "follow", "wait 1s", "trace answer", "wait 1s"]
        during = journal_of(played)
        self.assertEqual(kills.progress_of(during)[-1][3][0], 101)
        self.assertTrue(kills.progress_of(during)[-1][3][1])
        left = journal_of([*played, "tap back", "wait 3s"])
        self.assertNotIn("story_item", left[-1])
        self.assertIsNone(kills.progress_of(left)[-1][3])


if __name__ == "__main__":
    unittest.main()
