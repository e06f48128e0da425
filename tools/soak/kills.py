"""SIGKILL at random moments of start-up and play, and at moments that chance rarely hits.

Each player is killed time and again on one data folder. After each kill a copy of the folder must come back with the
level, words and items of one of the last frames in playtest's journal (or, killed before its first frame, those of a
start that was not killed), with no more than the start pays for steps that those frames offered and no frame granted,
the words of the story level that was being played, and go on to win a level. A kill at an aimed moment must leave the
items of a game that quit there.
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
    flags.add_argument("--kills", type=int, default=300, help="kills at random moments, in all")
    flags.add_argument("--aimed", type=int, default=10, help="kills at each aimed moment")


NO_LOGIN_GIFT = 'cases {"dungeon-86fz5lomc": {"is_accumlogin_open": false}}'
# Moments that random kills rarely hit: (name, the steps that lead to it, how many seconds it may last, the items that
# must come back as a game that was not killed there has them).
AIMED = [
    ("a purchase between the store's confirm and the grant",
     ["pref game_assets__first_coin_added 1", "begin", "give 1 1000", "tap tab_shop", "tap word_coin_1/buy",
      "tap store_pay"], 1.5, ["1"]),
    ("a decoration fix",
     ["level 5", "begin", "give 5 20", "tap tab_decoration", "wait 1s", "tap scene_1", "await DecorationFixListUI",
      "tap fix"], 2.5, ["5"]),
    ("a race's claim",
     ["server start", "language en", NO_LOGIN_GIFT, "pref DailyPuzzleData_DDialyV2UnlockGuide1 true", "level 30",
      "play 1", "tap back", "await DailyRankStartPanel", "tap accept", "await DailyRankPanel", "tap close", "play 6",
      "tap back", "await DailyRankPanel", "wait 3s", "tap claim"], 3, None),
    ("an activity's close",
     [NO_LOGIN_GIFT, "level 20", "play 1", "home", "play 2", "tap back", "wait 3s", "skip 14h"], 3, None),
    ("a backup to the server",
     ["server start", NO_LOGIN_GIFT, "level 10", "begin", "play 2", "tap back"], 2, None),
]


def found_words(state):
    return sorted(word["word"] for word in state["words"] if word["done"])


def progress_of(journal):
    """Each (level, found words, items, story) in turn. The words are the normal level's: those on the screen while it
    is being played, else those it saved (also while a daily or story level is played). Story is (item, found words) while an item's story level is being played."""
    history = []
    for state in journal:
        playing = not all(word["done"] for word in state["words"])
        story = None
        if "story_item" in state:
            story = (state["story_item"], found_words(state) if playing else sorted(state["story_saved_words"]))
        normal_playing = playing and state.get("mode") == "Normal"
        words = found_words(state) if normal_playing else sorted(state["saved_words"])
        progress = (state["top_level"], words, state["items"], story)
        if history[-1:] != [progress]:
            history.append(progress)
    return history


def restart(harness, folder, launch, data, date, story_item):
    """Launches on the saves, enters the normal level and, when one was being played, the story level of the item.
    Gives (level, found words, items) and the story level's found words."""
    steps = [*launch, "state", "enter", "state", "play 1", "home"]
    if story_item is not None:
        steps += [f"enter story {story_item}", "state"]
    printed = harness.play(folder / "restart.play", steps, "--data", data, "--date", date.isoformat())
    launched, entered = printed[0], printed[1]
    story = found_words(printed[2]) if story_item is not None else None
    return (launched["top_level"], found_words(entered), launched["items"]), story


def granted_at_start(harness, folder, launch, data, date):
    """The steps that a launch on a copy of the saves grants before its first state."""
    start, journal = folder / "start", folder / "start.journal"
    shutil.rmtree(start, ignore_errors=True)
    shutil.copytree(data, start)
    journal.unlink(missing_ok=True)
    harness.play(folder / "start.play", [*launch, "state"], "--data", start, "--journal", journal, "--date",
                 date.isoformat())
    return [step for entry in states(journal.read_text()) for step in entry["granted"]]


def paid_once_at_start(restored, expected, start_grants, journal):
    """Whether the restored game is one of the last frames with only more of some items, which the start's grants
    explain: each a step that the last frames offered and that no frame before granted."""
    offered = {step for entry in journal[-RECENT_ENTRIES:] for step in entry["offered"]}
    granted = {step for entry in journal for step in entry["granted"]}
    if not start_grants or not all(step in offered and step not in granted for step in start_grants):
        return False
    level, words, items = restored
    for frame_level, frame_words, frame_items in expected:
        changed = {item for item in {*items, *frame_items} if items.get(item, 0) != frame_items.get(item, 0)}
        if (level, words) == (frame_level, frame_words) and changed and all(
                items.get(item, 0) > frame_items.get(item, 0) for item in changed):
            return True
    return False


def kill_at_random(harness, command, chance, launch_seconds, log):
    """One kill in five falls into start-up."""
    delay = launch_seconds * (chance.random() if chance.random() < 0.2 else chance.uniform(1, 8))
    with log.open("w") as output, subprocess.Popen(command, stdout=output, stderr=output) as game:
        time.sleep(max(min(delay, harness.deadline - time.monotonic()), 0))
        game.kill()
    check(game.returncode == -signal.SIGKILL, f"it ended before the kill:\n{log.read_text(errors='replace')}")


def run_player(harness, seed, kills, folder):
    chance = random.Random(seed)
    data, before, copy, journal = folder / "data", folder / "before", folder / "copy", folder / "journal"
    launch = monkey.launch_steps(seed)
    level = min(monkey.LEVELS[seed % len(monkey.LEVELS)], LAST_LEVEL_TO_START_AT)
    started = time.monotonic()
    harness.play(folder / "first.play", [*launch, f"level {level}", "begin"], "--data", data, "--journal", journal)
    launch_seconds = time.monotonic() - started

    seen, paid_at_start = set(), 0
    for kill in range(1, kills + 1):
        # The clock that a killed game has reached is not known, but it stays short of the next launch's.
        date = FIRST_LAUNCH + timedelta(days=kill)
        steps = [*launch, "begin", *["monkey 40", "background", "foreground"] * 1000]
        command = harness.playtest(folder / "victim.play", steps, "--data", data, "--journal", journal,
                                   "--seed", chance.randrange(10**6), "--date", date.isoformat())
        shutil.rmtree(before, ignore_errors=True)
        shutil.copytree(data, before)
        entries = len(states(journal.read_text()))
        kill_at_random(harness, command, chance, launch_seconds, folder / "victim.log")
        text = journal.read_text()
        journal.write_text(text[:text.rfind("\n") + 1])
        recent = progress_of(states(text))[-RECENT_ENTRIES:]
        # Only a level left in a story level can be entered again as it was.
        story_item = recent[-1][3][0] if recent[-1][3] else None

        shutil.rmtree(copy, ignore_errors=True)
        shutil.copytree(data, copy)
        restored, story = restart(harness, folder, launch, copy, date + timedelta(hours=3), story_item)
        expected = [progress[:3] for progress in recent]
        if len(states(text)) == entries:
            # Killed in start-up before its first frame: what the start itself saved, such as the pay of a run that
            # ended since the last launch, is not in the journal. A start that was not killed must give the same.
            shutil.rmtree(copy, ignore_errors=True)
            shutil.copytree(before, copy)
            expected.append(restart(harness, folder, launch, copy, date + timedelta(hours=3), story_item)[0])
        if restored not in expected and len(states(text)) > entries:
            # What a start pays for a step that the killed game offered and had not granted yet, such as the place of
            # a race that it left unclaimed, comes on top of the last frames' items.
            start_grants = granted_at_start(harness, folder, launch, data, date + timedelta(hours=3))
            if paid_once_at_start(restored, expected, start_grants, states(text)):
                expected.append(restored)
                paid_at_start += 1
        check(restored in expected, f"after kill {kill} it came back as {restored}, but the last frames were {expected}")
        if story_item is not None:
            stories = [progress[3][1] for progress in recent if progress[3] and progress[3][0] == story_item]
            check(story in stories, f"after kill {kill} story item {story_item}'s level came back with {story}, "
                                    f"but the last frames had {stories}")
        seen.add(str(restored))
    paid = f", {paid_at_start} paid for at the start" if paid_at_start else ""
    return f"{kills} kills, {len(seen)} different states{paid}, level {level} to {restored[0]}"


def run_aimed(harness, seed, kills, scenario, folder):
    """Kills at a random frame of the moment, and restarts the next day; the items named must be those of a game that
    ended there by quitting."""
    _, steps, seconds, watched = scenario
    chance = random.Random(seed)
    data = folder / "data"
    launch = [step for step in steps if step.startswith(("server start", "cases "))]
    restart_steps = [*launch, "begin", "wait 3s", "state"]

    def restarted(ending):
        shutil.rmtree(data, ignore_errors=True)
        harness.play(folder / "aimed.play", [*steps, *ending], "--data", data)
        state = harness.play(folder / "restart.play", restart_steps, "--data", data,
                             "--date", (FIRST_LAUNCH + timedelta(days=1)).isoformat())[-1]
        items = state["items"] if watched is None else {item: state["items"].get(item, 0) for item in watched}
        return state["top_level"], items

    expected = restarted([f"wait {seconds + 3}s"])
    for kill in range(1, kills + 1):
        moment = chance.randrange(int(seconds * 1000))
        restored = restarted([f"wait {moment}ms", "die"])
        check(restored == expected, f"killed {moment} ms in, it came back as {restored}, not {expected}")
    return f"{kills} kills"


def run(harness, flags):
    shares = [min(KILLS_PER_PLAYER, flags.kills - done) for done in range(0, flags.kills, KILLS_PER_PLAYER)]
    cases = {f"seed {seed}": partial(run_player, harness, seed, kills) for seed, kills in enumerate(shares, flags.seed)}
    if flags.aimed:
        cases.update({f"kills at {scenario[0]}": partial(run_aimed, harness, flags.seed, flags.aimed, scenario)
                      for scenario in AIMED})
    harness.run_cases(cases)
