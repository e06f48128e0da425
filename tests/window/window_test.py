"""Runs the real game in a real window, with a real mouse. Usage: xvfb-run window_test.py BIN_DIR"""

import json
import os
import re
import signal
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

BIN = Path(sys.argv.pop(1))
SIZE = "540x960"  # The virtual screen's too, so the window lies at its corner.
PATIENCE = 120


def playtest(script, *flags):
    command = [BIN / "playtest", "--size", SIZE, *flags]
    return subprocess.run(command, input=script, text=True, stdout=subprocess.PIPE, check=True).stdout


def middle(tree, pattern, last=False):
    """The middle of the first (or last) control in playtest's listing whose line matches."""
    lines = tree.splitlines()
    line = next(line for line in (reversed(lines) if last else lines) if re.search(pattern, line))
    x, y, width, height = map(int, re.search(r"\[(-?\d+),(-?\d+) (\d+)x(\d+)]", line).groups())
    return x + width // 2, y + height // 2


def cpu_seconds(process, main_thread_only=False):
    """The processor time that the process, or only its main thread, has used so far."""
    stat = Path(f"/proc/{process.pid}/task/{process.pid}/stat" if main_thread_only else f"/proc/{process.pid}/stat")
    fields = stat.read_text().rpartition(")")[2].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def drag(*points):
    steps = []
    for index, (x, y) in enumerate(points):
        steps += ["mousemove", x, y, "sleep", 0.1] + (["mousedown", 1, "sleep", 0.1] if index == 0 else [])
    subprocess.run(["xdotool", *map(str, steps), "mouseup", "1"], check=True)


class WindowTest(unittest.TestCase):
    def setUp(self):
        self.data = Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.command = [BIN / "tessaly", "--data", self.data, "--size", SIZE]

    def launch(self):
        game = self.enterContext(subprocess.Popen(self.command, stderr=subprocess.PIPE, text=True))
        self.addCleanup(game.kill)
        self.repeat_until("game_init", lambda: None)
        return game

    def repeat_until(self, event, act):
        """Acts until the game has reported the event: the machine may be slow, so a step is repeated until it took."""
        log = self.data / "standins" / "flurry.jsonl"
        deadline = time.monotonic() + PATIENCE
        while not (log.exists() and f'"{event}"' in log.read_text()):
            self.assertLess(time.monotonic(), deadline, f"the game never reported {event}")
            act()
            time.sleep(0.3)

    def close_story_intro(self):
        """A new player is first shown the story's first place, over the home page."""
        rehearsal = playtest("wait 5s\ntap confirm\nawait DecorationNewAreaUI\nwait 1s\ntree\n")
        close = middle(rehearsal, "/DecorationNewAreaUI/.*/close .* tappable")
        # Closing it reports nothing, so it is closed once it has settled.
        self.repeat_until("guide_page", lambda: None)
        time.sleep(1.5)
        drag(close)
        time.sleep(1)

    def test_a_new_player_wins_the_first_level_with_the_mouse(self):
        rehearsal = playtest("wait 5s\ntree\nbegin\ntree\ntap play\nwait 4s\ntree\nstate\n")
        words = [entry["word"] for entry in json.loads(rehearsal.splitlines()[-1])["words"]]
        traces = [[middle(rehearsal, f'/wheel/.*"{letter}"') for letter in word] for word in words]
        confirm, play = [middle(rehearsal, f"/{name} .* tappable") for name in ("confirm", "play")]

        game = self.launch()
        self.repeat_until("loading_home_show", lambda: drag(confirm))
        self.close_story_intro()
        self.repeat_until("level_begin", lambda: drag(play))
        self.repeat_until("level_pass", lambda: [drag(*trace) for trace in traces])
        game.send_signal(signal.SIGTERM)

        self.assertEqual(game.wait(PATIENCE), 0)
        self.assertNotIn("[error]", game.stderr.read())
        self.assertEqual(json.loads(playtest("begin\nstate\n", "--data", self.data))["top_level"], 2)

    def test_the_mouse_scrolls_the_shop_to_a_button_that_was_out_of_sight(self):
        flick = "drag 270 800 270 100\nwait 2s\n"
        rehearsal = playtest(f"wait 5s\ntree\nbegin\ntap tab_shop\nwait 1s\ntree\n{flick}{flick}wait 1s\ntree\n")
        buy = "/word_diamond_4/buy .* tappable"
        self.assertEqual(len(re.findall(buy, rehearsal)), 1, "the button should come into sight only by scrolling")
        confirm, shop = [middle(rehearsal, f"/{name} .* tappable") for name in ("confirm", "tab_shop")]

        game = self.launch()
        self.repeat_until("loading_home_show", lambda: drag(confirm))
        self.close_story_intro()
        self.repeat_until("tab_shop_click", lambda: drag(shop))
        time.sleep(1)
        for _ in range(2):
            drag((270, 800), (270, 100))
            time.sleep(2)
        # Only that button's click names its product.
        self.repeat_until("word_diamond_4", lambda: drag(middle(rehearsal, buy, last=True)))
        game.send_signal(signal.SIGTERM)
        self.assertEqual(game.wait(PATIENCE), 0)

    def test_it_sleeps_between_frames_and_rests_while_hidden(self):
        def load(seconds, main_thread_only=False):
            before = cpu_seconds(game, main_thread_only)
            time.sleep(seconds)
            return (cpu_seconds(game, main_thread_only) - before) / seconds

        game = self.launch()
        window = subprocess.run(["xdotool", "search", "--sync", "--pid", str(game.pid)], check=True,
                                stdout=subprocess.PIPE, text=True).stdout.split()[0]
        # Software drawing keeps the renderer's own threads busy, but the frame loop itself waits for each frame.
        shown = load(3, main_thread_only=True)
        subprocess.run(["xdotool", "windowunmap", "--sync", window], check=True)
        time.sleep(0.5)
        hidden = load(3)
        subprocess.run(["xdotool", "windowmap", "--sync", window], check=True)
        self.repeat_until("app_back_to_front", lambda: None)
        self.assertLess(shown, 0.6)
        self.assertLess(hidden, 0.05)

    def test_a_damaged_settings_file_is_set_aside_and_the_game_starts(self):
        damage = "this is no database, whatever its name says"
        (self.data / "settings.db").write_text(damage)
        game = self.launch()
        game.send_signal(signal.SIGTERM)

        self.assertEqual(game.wait(PATIENCE), 0)
        errors = [line for line in game.stderr.read().splitlines() if "[error]" in line]
        self.assertEqual(len(errors), 1, errors)
        self.assertIn("damaged", errors[0])
        self.assertEqual((self.data / "settings.db.damaged").read_text(), damage)

    def test_it_refuses_in_one_line_without_a_display_or_on_a_folder_in_use(self):
        def refusal(environment):
            result = subprocess.run(self.command, env=environment, capture_output=True, text=True, timeout=PATIENCE)
            self.assertNotEqual(result.returncode, 0)
            self.assertEqual(len(result.stderr.splitlines()), 1, result.stderr)
            return result.stderr

        self.assertIn("no display", refusal({}))
        self.launch()
        self.assertIn("another copy", refusal(os.environ))


if __name__ == "__main__":
    unittest.main()
