"""A month of play while the device's clock is put back and forward, between launches and during play, with kills.

Each seed plays some thirty days in one data folder, in either economy, launching again and again; the clock moves by
minutes, a day, a week or ten years, back or forward. It fails when a step of a run of the timed features is granted
twice, going by the grants that the game itself records in playtest's journal, or when a step that a run reached is
not granted by the run's end or the next start.
"""

import json
import random
from collections import Counter, defaultdict
from functools import partial

import monkey
from harness import check

PROGRAM = "playtest"
LEVELS = [21, 30, 45, 9, 60, 25, 33]
SHIFTS = ["30m", "2h", "1d", "7d", "3650d"]
# A run that ended is granted at the first tick after: this much of the activities' time is left for it.
SETTLING_SECONDS = 10


def add_flags(flags):
    flags.add_argument("--seeds", type=int, default=40, help="players, each in a folder of their own")
    flags.add_argument("--days", type=int, default=30, help="the days that each plays")


def clock_move(chance):
    """The clock set back or on, as its owner may; ten years rarely."""
    shift = chance.choice(SHIFTS[:-1] if chance.random() < 0.8 else SHIFTS)
    return f"clock {chance.choice(['back', 'on'])} {shift}"


def launch(chance, seed):
    """Some play in one launch, with the clock moved during it, ending in a quit or a kill."""
    steps = []
    for _ in range(chance.randint(1, 4)):
        action = chance.random()
        if action < 0.5:
            steps += [f"play {chance.randint(1, 3)}", "home"]
        elif action < 0.75:
            steps += [clock_move(chance), "wait 3s"]
        else:
            steps += [f"wait {chance.randint(1, 8)}s"]
    # Killed at a moment of its own, or quit; and the clock may move before the next launch.
    steps.append("kill" if chance.random() < 0.3 else "restart")
    if chance.random() < 0.4:
        # Between launches: put while the game is away, so it is set just before the next start.
        steps[-1:] = [clock_move(chance), steps[-1]]
    steps += [*monkey.launch_steps(seed, offline=True), "begin", "wait 3s"]
    return steps


def month(seed, days):
    chance = random.Random(seed)
    steps = [*monkey.launch_steps(seed, offline=True), "language en", f"level {LEVELS[seed % len(LEVELS)]}", "begin"]
    passed = 0
    while passed < days:
        steps += launch(chance, seed)
        if chance.random() < 0.6:
            day = chance.choice([1, 1, 2])
            passed += day
            steps += [f"skip {day}d", "wait 3s"]
    return [*steps, "home", f"wait {SETTLING_SECONDS}s", "state"]


def judge(journal):
    """Checks the grants against what the runs reached, and says how many there were.

    A step of a type that grants what was left at a run's close is judged by its count: it may be granted no more
    often than it was reached, in runs apart, and no less often than in those that have ended. (A grant at the start
    for a run that ended while the game was away comes while the next run is current.) Other steps are granted once
    in each run."""
    entries = [json.loads(line) for line in journal.read_text().splitlines() if line.startswith("{")]
    grants = Counter()
    runs_reached = defaultdict(dict)
    for entry in entries:
        for step in entry.get("granted", []):
            grants[step] += 1
        for step, end in entry.get("reached", {}).items():
            activity_run, detail = step.split("#")
            runs_reached[(activity_run.split("@")[0], detail)][activity_run] = end
    now = entries[-1]["activity_clock"]
    by_step = Counter()
    for step, count in grants.items():
        activity_run, detail = step.split("#")
        by_step[(activity_run.split("@")[0], detail)] += count
    for (activity, detail), runs in runs_reached.items():
        granted = by_step.pop((activity, detail), 0)
        ended = sum(1 for end in runs.values() if end + SETTLING_SECONDS <= now)
        check(granted <= len(runs), f"step {detail} of {activity} was granted {granted} times in {len(runs)} runs")
        check(granted >= ended, f"step {detail} of {activity} was granted {granted} times, reached in {ended} ended runs")
    judged = {activity for activity, _ in runs_reached}
    twice = [step for step, count in grants.items() if count > 1 and step.split("@")[0] not in judged]
    check(not twice, f"granted twice in one run: {twice}")
    return sum(grants.values())


def run_seed(harness, flags, seed, folder):
    journal = folder / "journal.jsonl"
    harness.play(folder / "clock.play", month(seed, flags.days), "--seed", seed, "--journal", journal)
    return f"{judge(journal)} steps granted once each"


def run(harness, flags):
    seeds = range(flags.seed, flags.seed + flags.seeds)
    harness.run_cases({f"seed {seed}": partial(run_seed, harness, flags, seed) for seed in seeds})
