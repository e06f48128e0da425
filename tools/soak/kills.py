"""SIGKILL at random moments of start-up and play.

Each player is killed time and again on one data folder. After each kill a copy of the folder must come back with the
level, words and items of one of the last frames in playtest's journal, and go on to win a level.
"""

import random
import shutil
import signal
import subprocess
import time
from datetime import datetime, timedelta
from functools import partial

import monkey
from harness import check, states

PROGRAM = "playtest"
KILLS_PER_PLAYER = 10
FIRST_LAUNCH = datetime(2027, 1, 4, 10)
LAST_LEVEL_TO_START_AT = 900
# The journal is written ahead of a frame's commit, so its last entry may not have been saved.
RECENT_ENTRIES = 2


def add_flags(flags):
    flags.add_argument("--kills", type=int, default=300, help="kills in all")


def found_words(state):
    return sorted(word["word"] for word in state["words"] if word["done"])


def progress_of(journal):
    """Each (level, found words, items) in turn. The words are those on the screen while a level is being played."""
    history = []
    for state in journal:
        playing = not all(word["done"] for word in state["words"])
        progress = (state["top_level"], found_words(state) if playing else sorted(state["saved_words"]), state["items"])
        if history[-1:] != [progress]:
            history.append(progress)
    return history


def kill_at_random(harness, command, chance, launch_seconds, log):
    """One kill in five falls into start-up."""
    delay = launch_seconds * (chance.random() if chance.random() < 0.2 else chance.uniform(1, 8))
    with log.open("w") as output, subprocess.Popen(command, stdout=output, stderr=output) as game:
        time.sleep(max(min(delay, harness.deadline - time.monotonic()), 0))
        game.kill()
    check(game.returncode == -signal.SIGKILL, f"it ended before the kill:\n{log.read_text(errors='replace')}")


def run_player(harness, seed, kills, folder):
    chance = random.Random(seed)
    data, copy, journal = folder / "data", folder / "copy", folder / "journal"
    launch = monkey.launch_steps(seed)
    level = min(monkey.LEVELS[seed % len(monkey.LEVELS)], LAST_LEVEL_TO_START_AT)
    started = time.monotonic()
    harness.play(folder / "first.play", [*launch, f"level {level}", "begin"], "--data", data, "--journal", journal)
    launch_seconds = time.monotonic() - started

    seen = set()
    for kill in range(1, kills + 1):
        # The clock that a killed game has reached is not known, but it stays short of the next launch's.
        date = FIRST_LAUNCH + timedelta(days=kill)
        steps = [*launch, "begin", *["monkey 40", "background", "foreground"] * 1000]
        command = harness.playtest(folder / "victim.play", steps, "--data", data, "--journal", journal,
                                   "--seed", chance.randrange(10**6), "--date", date.isoformat())
        kill_at_random(harness, command, chance, launch_seconds, folder / "victim.log")
        text = journal.read_text()
        journal.write_text(text[:text.rfind("\n") + 1])
        recent = progress_of(states(text))[-RECENT_ENTRIES:]

        shutil.rmtree(copy, ignore_errors=True)
        shutil.copytree(data, copy)
        steps = [*launch, "state", "enter", "state", "play 1", "home"]
        launched, entered = harness.play(folder / "restart.play", steps, "--data", copy,
                                         "--date", (date + timedelta(hours=3)).isoformat())
        restored = (launched["top_level"], found_words(entered), launched["items"])
        check(restored in recent, f"after kill {kill} it came back as {restored}, but the last frames were {recent}")
        seen.add(str(restored))
    return f"{kills} kills, {len(seen)} different states, level {level} to {restored[0]}"


def run(harness, flags):
    shares = [min(KILLS_PER_PLAYER, flags.kills - done) for done in range(0, flags.kills, KILLS_PER_PLAYER)]
    harness.run_cases({f"seed {seed}": partial(run_player, harness, seed, kills)
                       for seed, kills in enumerate(shares, flags.seed)})
