"""A reward ledger of every timed feature: what each run reached must be paid, and each daily and weekly run must open.

Each seed plays two weeks in one data folder, in either economy, with or without a server: levels won, results closed
with their cross, random taps ended by a kill in whatever panel is showing, days passing, and the clock put a year
ahead and back. playtest's journal lists, frame by frame, the steps that each run offers, the steps granted, the runs
under way, the races' records and the butterfly's gift box. It fails when a step that a run reached is neither paid by
the first start after the run's end nor still offered (but for what the travel pass forfeits at its close), when a step
of a run is paid twice or a race pays two places, when a daily or weekly feature whose type is open has no run under
way when one is due (judged as a player sees it, once the game has had a few seconds to notice a launch, a return, a
move of the clock or midnight), when a race of an earlier run stands in the way of the current run's, or when a gift
box held at a kill is gone at the next start.
"""

import json
import random
from collections import Counter
from datetime import datetime, timezone
from functools import partial

import monkey
from harness import check

PROGRAM = "playtest"
LEVELS = [30, 45, 33, 60, 41]
# A run that ended is paid at the first tick after, and a start pays within its first frames: this much of the
# activities' time is left for it.
SETTLING_SECONDS = 60
# The game looks at the time once a second: a run that is due must be under way this long after the game has come to
# a new time, by a launch, a return to the foreground, a move of the clock or midnight, where the runs change. Before
# that a player has seen nothing.
OPENING_SECONDS = 5
DAY_SECONDS = 86400
# Within a launch the journal has an entry at least each second that the game runs; a longer gap is a move of the clock.
JUMP_SECONDS = 2
# Activities that always have a run under way while their type is open, by type.
ALWAYS_RUNNING = {102: {1002}, 401: {4011}, 501: {5011}, 601: {6011}}
# Activities of which one runs on Saturdays and Sundays while their type is open, by type.
WEEKENDS = {201: {2001, 2021, 2031}, 701: {7011}}
RACES = {"DailyRankActivityManager": 6011, "WeekendRankActivityManager": 7011}
# The travel pass forfeits at its close what a player left unclaimed, but for the gifts of a bought pass.
FORFEITED_AT_CLOSE = {"4011"}


def add_flags(flags):
    flags.add_argument("--seeds", type=int, default=40, help="players, each in a folder of their own")
    flags.add_argument("--days", type=int, default=14, help="the days that each plays")


def moves(chance):
    """Some play in one launch, ending in a quit or a kill."""
    steps = []
    for _ in range(chance.randint(2, 5)):
        action = chance.random()
        if action < 0.3:
            steps += [f"play {chance.randint(1, 3)}", "home"]
        elif action < 0.55:
            # Back from a won level, the results that come up are closed with their cross.
            steps += ["play 1", "leave", "wait 3s", "cross", "wait 2s", "cross", "home"]
        elif action < 0.75:
            steps += ["background", f"skip {chance.choice(['20m', '3h', '9h'])}", "foreground", "wait 3s"]
        else:
            # Whatever panel the taps leave open, the game is killed in it.
            return [*steps, f"monkey {chance.randint(5, 40)}", "kill"]
    return [*steps, "kill" if chance.random() < 0.3 else "restart"]


def relaunch(seed):
    return [*monkey.launch_steps(seed), "begin", "wait 3s"]


def player(seed, days):
    chance = random.Random(seed)
    steps = [*monkey.launch_steps(seed), "language en", f"level {LEVELS[seed % len(LEVELS)]}", "begin"]
    passed = 0
    year_done = False
    while passed < days:
        steps += moves(chance) + relaunch(seed)
        if not year_done and passed >= days // 2 and chance.random() < 0.5:
            # A year ahead for a launch, then set right: without a server that takes some launches to be believed.
            year_done = True
            steps += ["clock on 365d", "restart", *relaunch(seed), "play 1", "home", "clock back 365d", "restart"]
            steps += [*relaunch(seed), "restart"] * 3 + relaunch(seed)
        if chance.random() < 0.5:
            day = chance.choice([1, 1, 2])
            passed += day
            steps += [f"skip {day}d", "wait 3s"]
    # The next start after the last day's runs.
    return [*steps, "home", "skip 1d", "restart", *relaunch(seed), f"wait {SETTLING_SECONDS}s", "home", "state"]


def launches(entries):
    """The entries of each launch in turn."""
    runs = []
    for entry in entries:
        if entry.get("launch") or not runs:
            runs.append([])
        runs[-1].append(entry)
    return runs


def split(step):
    activity_run, detail = step.split("#")
    activity, start = activity_run.split("@")
    return activity, int(start), detail


def weekday(seconds):
    return datetime.fromtimestamp(seconds, timezone.utc).isoweekday()


def noticed(launch):
    """The entries of a launch that show what a player sees once the game has had its time to notice a new time."""
    came = previous = launch[0]["activity_clock"]
    for entry in launch:
        now = entry["activity_clock"]
        if now - previous > JUMP_SECONDS or now // DAY_SECONDS != previous // DAY_SECONDS:
            came = now
        previous = now
        if now >= came + OPENING_SECONDS:
            yield entry


def judge(journal):
    """Checks the journal, and says how many steps were reached and paid."""
    entries = [json.loads(line) for line in journal.read_text().splitlines() if line.startswith("{")]
    check(entries, "the journal is empty")
    grants = Counter(step for entry in entries for step in entry.get("granted", []))
    twice = sorted(step for step, count in grants.items() if count > 1)
    check(not twice, f"paid twice in one run: {twice}")
    # A race's steps are its places, and a race pays one of them.
    races = Counter(step.split("#")[0] for step in grants if int(split(step)[0]) in RACES.values())
    two = sorted(race for race, count in races.items() if count > 1)
    check(not two, f"two places paid in one race: {two}")

    by_launch = launches(entries)
    # Each step offered, with the end of its run.
    offered = {}
    for entry in entries:
        offered.update(entry.get("offered", {}))
    last = entries[-1]
    unpaid = []
    for step, end in offered.items():
        if step in grants or step in last.get("offered", {}):
            continue
        activity, _, detail = split(step)
        if activity in FORFEITED_AT_CLOSE:
            continue
        due = [launch for launch in by_launch if launch[0]["activity_clock"] >= end]
        if not due and last["activity_clock"] < end + SETTLING_SECONDS:
            continue
        # A close at the start may not tell the run of a week's window: then a grant of the step at that start pays.
        if due:
            first = due[0]
            settled = [entry for entry in first if entry["activity_clock"] < first[0]["activity_clock"] + SETTLING_SECONDS]
            if any(split(paid)[0] == activity and split(paid)[2] == detail
                   for entry in settled for paid in entry.get("granted", [])):
                continue
        unpaid.append(step)
    check(not unpaid, f"reached and never paid: {sorted(unpaid)}")

    late = []
    for launch in by_launch:
        for entry in noticed(launch):
            now = entry["activity_clock"]
            running = {int(activity) for activity in entry.get("running", {})}
            for kind in entry.get("open_types", []):
                wanted = ALWAYS_RUNNING.get(kind) or (WEEKENDS.get(kind) if weekday(now) >= 6 else None)
                if wanted and not running & wanted:
                    late.append(f"type {kind} at {now}")
            for module, start in entry.get("races", {}).items():
                current = entry.get("running", {}).get(str(RACES[module]))
                if current is not None and start < current:
                    late.append(f"{module}'s race of {start} in the run of {current}")
    check(not late, f"no run when one was due: {sorted(set(late))[:8]}")

    lost = []
    for before, after in zip(by_launch, by_launch[1:]):
        if before[-1].get("butterfly_box") and not any(entry.get("butterfly_box") for entry in after):
            lost.append(after[0]["activity_clock"])
    check(not lost, f"a gift box held at the end of a launch was gone after it, at {lost}")
    return sum(grants.values()), len(offered)


def run_seed(harness, flags, seed, folder):
    journal = folder / "journal.jsonl"
    harness.play(folder / "ledger.play", player(seed, flags.days), "--seed", seed, "--journal", journal)
    paid, reached = judge(journal)
    return f"{reached} steps reached, {paid} paid"


def run(harness, flags):
    seeds = range(flags.seed, flags.seed + flags.seeds)
    harness.run_cases({f"seed {seed}": partial(run_seed, harness, flags, seed) for seed in seeds})
