"""Each saved file cut, filled with noise or made unwritable, a full disk, and nonsense in the timed features' numbers.

The game must play on, or refuse to start in one line. Afterwards, with the fault gone, it must start with all of the
player's progress, unless that was in the damaged file, whose bytes must then have been kept. A stored number of the
timed features set to a nonsense value that its reader takes for a number (negative, huge, far in the future) must
not slow the start by more than a second, must be logged in one line at most, and must be left alone or written anew
within its range, never wrapped.
"""

import os
import random
import shutil
import sqlite3
import time
from contextlib import closing
from functools import partial

from harness import check, check_exit, states

PROGRAM = "playtest"
PROGRESS_FILE = "settings.db"
REFUSED = 2
FREE_KIB = [0, 16, 64, 256, 1024, 2048]

PREPARATION = ["server start", "level 30", "begin", "play 2", "monkey 200", "home"]
TRIAL = ["allow *", "server start", "state", "begin", "play 1", "monkey 40", "home"]
RECOVERY = ["allow *", "server start", "state", "begin", "play 1", "home"]

# Root writes to any file, unless it gives up the capability to.
WITHOUT_PRIVILEGE = ["setpriv", "--bounding-set=-dac_override", "--inh-caps=-dac_override"] if os.getuid() == 0 else []

# Runs a command on a small file system that only it can see. Takes the data folder, the KiB to leave free, the command.
# The test server's own folder in it stays on the large disk: the full disk is the game's to meet, not the server's.
ON_FULL_DISK = ["unshare", "--map-root-user", "--mount", "sh", "-ec", """
    data=$1 free=$2
    shift 2
    mv "$data" "$data.before"
    mkdir "$data"
    mount -t tmpfs -o size=32m tmpfs "$data"
    cp -a "$data.before/." "$data"
    mkdir -p "$data/server" "$data.server"
    mount --bind "$data.server" "$data/server"
    head -c "$((free * 1024))" /dev/zero >"$data/spare"
    cat /dev/zero >"$data/filler" 2>/dev/null || true
    rm "$data/spare"
    status=0
    "$@" || status=$?
    rm "$data/filler"
    umount "$data/server"
    cp -a "$data" "$data.after"
    umount "$data"
    mv -T "$data.after" "$data"
    exit $status""", "sh"]

DAMAGES = {
    "emptied": lambda old, chance: b"",
    "cut": lambda old, chance: old[:len(old) // 2],
    "cut by a byte": lambda old, chance: old[:-1],
    "noise": lambda old, chance: chance.randbytes(len(old)),
    "half noise": lambda old, chance: old[:len(old) // 2] + chance.randbytes(len(old) - len(old) // 2),
}


# The stored numbers of the timed features, by store key, with the range that the game may write; and nonsense values
# that their readers take for numbers: negative, huge, far in the future, past a table.
NUMBERS = ["-1", "-2147483648", "2147483647", "9223372036854775807", "1e300", "4102444800", "99999999999"]
# Nonsense that a reader of whole numbers may be handed: a list with a value out of range, or not a list.
LISTS = ['[1, -1]', '[2147483648]', '[1e300, 2]', '7']
# The same, as a store's own int, as the records write theirs; one too long for an int is kept as text.
INTS = [-1, -2147483648, 2147483647, 9223372036854775807]
LATEST_TIME, MOST_LEVEL, MOST_COUNT, MOST_ID = 4102444800, 1_000_000, 1_000_000, 100_000_000
RACES = ["DailyRankActivityManager", "WeekendRankActivityManager"]
FRAMEWORK = ["Activity7DayLoginReward", "ActivityDailyGoals", "travel_pass", "ActivityCollection",
             "DailyRankActivityManager"]
TIMED_NUMBERS = {
    "Activity7DayLoginReward_101_1001_real_open_time": (NUMBERS, 1, 4102444800),
    "Activity7DayLoginReward_Activity7DayLoginReward_RewardDays": (NUMBERS, 0, 7),
    "Activity7DayLoginReward_Ac7DayLoginDays": (['"1/4/2027 12:00:00 AM|2147483647"', '"1/4/2100 12:00:00 AM|3"',
                                                '"1/4/2027 12:00:00 AM|-4"', '"1/4/2027|99999999999"'], None, None),
    "ActivityDailyGoals_DailyLevel": (NUMBERS, 0, 1_000_000),
    "ActivityDailyGoals_wait_pop_auto_rewards": (['[{"Id": 1, "Num": -5}]', '[{"Id": 1, "Num": 2147483647}, '
                                                  '{"Id": 1, "Num": 2147483647}]', '[{"Id": -3, "Num": 1e300}]'],
                                                 None, None),
    "collect_letter_wait_own_screen_rewards": (['[{"Id": 1, "Num": -5}]', '[{"Id": 1, "Num": 2147483647}, '
                                                '{"Id": 1, "Num": 2147483647}]', '[{"Id": -3, "Num": 1e300}]'],
                                               None, None),
    "travel_pass_activity_score": (NUMBERS, 0, 100_000_000),
    "travel_pass_activity_show_date_time": (['"1/1/2100 10:00:00 AM"', '"12/31/9999 11:59:59 PM"'], None, None),
    "travel_pass__last_get_lock_stage_idx": ([-1, -2147483648, 2147483647, 9223372036854775807], 0, 1000),
    "travel_pass__last_get_lock_showed_stage_idx": ([-1, 2147483647, 9223372036854775807], 0, 1000),
    "travel_pass__last_slide_idx": ([-1, 2147483647], 0, 1000),
    "activity_clock_latest_seen": (['-5', '99999999999', '9223372036854775807', 'x'], 0, 4102444800),
    # The weekend collection, the races, the album, the golden letters and the prize wheel of the new currency.
    **{f"ActivityWeekCollection_{key}": (NUMBERS, low, high) for key, low, high in [
        ("LastTriggerLevel", -1, MOST_LEVEL), ("NextTriggerLevel", 0, MOST_LEVEL), ("CurCollectItemId", -1, MOST_ID),
        ("OpenIndex", 0, 10_000), ("CurrentAcID", -1, MOST_ID)]},
    "ActivityWeekCollection_LocalLetters": (LISTS, None, None),
    **{f"{race}_{key}": (NUMBERS, 0, MOST_COUNT) for race in RACES for key in ("RankIndex", "UserLastRank")},
    **{f"{race}_RankRobotsLevel": (LISTS, None, None) for race in RACES},
    "DailyRankActivityManager_RankCount": (NUMBERS, 0, MOST_COUNT),
    "DailyRankActivityManager_LastCreateRankTime": (NUMBERS, 0, LATEST_TIME),
    "DailyRankActivityManager_LastAutoPopStartPanelTime": (NUMBERS, 0, LATEST_TIME),
    **{f"{race}_RankData": (['{"RankStartTime": 99999999999, "RankValue": 5}', '{"RankValue": -2147483648}',
                             '{"RankStartTime": -1, "LastAddValueTime": 9223372036854775807}'], None, None)
       for race in RACES},
    **{f"{module}_{key}": (NUMBERS, 0, MOST_COUNT) for module, key in [
        ("ActivityCollectionGiftOpenModifier", "CollectionOpenCount"), ("NewCurrencyPrizeWheelManager", "DrawCount"),
        ("FuncButterFly", "LastButterFlyIndex")]},
    "ActivityCollection_ProgressAddedButNotConfirmDetails": (['[{"Item1": 1, "Item2": -5, "Item3": 2147483647}]'],
                                                             None, None),
    "NewCurrencyPrizeWheelManager_LaseOpenday": (NUMBERS, 0, LATEST_TIME),
    "FuncButterFly_LastButterFlyLevel": (NUMBERS, -1, MOST_LEVEL),
    "FuncButterFly_ButterFlyCollectNum": (['{"1": 2147483647}', '{"2": -9}'], None, None),
    # The airship.
    **{f"AcAirShipModule_{key}": (NUMBERS, 0, MOST_COUNT) for key in [
        "DCompleteLevelCountPeriod", "DAverageCompleteLevelCount", "DAirshipUpgradePopShowTimes",
        "DAirshipCommonPopShowTimes"]},
    **{f"AcAirShipModule_{key}": (NUMBERS, 0, LATEST_TIME) for key in [
        "ItemAddLeftTime", "ItemAddLeftTimeGranted"]},
    "AcAirShipModule_DLastPeriodRefreshTime": (NUMBERS, -1, LATEST_TIME),
    "AcAirShipModule_LastTriggerLevel": (NUMBERS, -1, MOST_LEVEL),
    **{f"_AirShipInfinity_{key}": (NUMBERS, 0, LATEST_TIME) for key in [
        "LeftTime", "LastAcivateTime", "DLastEnterTime", "LastInitializeTime"]},
    **{f"{mode}_{key}": (NUMBERS, 0, MOST_COUNT) for mode in ("_AirShipInfinity", "_AirShipCommon")
       for key in ("DTodayCloseTimes", "DPrepareLevelsToday", "DInitLevelsToday")},
    # The records of the piggy bank, the lucky letter, the prize wheel and collect letters: ints of the store, and
    # the halves of a long.
    **{f"ActivityCoinBank__{key}": (INTS, 0, high) for key, high in [
        ("CurCoinBankLevel", MOST_COUNT), ("CurCoinBankCoin", 100_000_000), ("CurCoinBankFreeTakenCoin", 100_000_000),
        ("TodayCoinBankFreeTakeNum", MOST_COUNT), ("LastCoinBankGroupId", MOST_ID), ("CoinBankRepeatTimes", MOST_COUNT)]},
    **{f"ActivityCoinBank__{key}_highBits": (INTS, None, None) for key in [
        "LastCoinBankBuyTime", "LastCoinBankReachTime", "CoinBankLastResetFreeTimes", "CoinBankOpenTime",
        "CoinBankCloseTime"]},
    **{f"ActiveLuckyLetter__{key}": (INTS, low, high) for key, low, high in [
        ("LuckyLetterLastOpen", 0, 2147483647), ("LuckyLetterActiveLevel", 0, MOST_LEVEL),
        ("LastPopTime", 0, 2147483647)]},
    **{f"prize_wheel__{key}": (INTS, 0, MOST_COUNT) for key in [
        "total_draw_times", "total_buy_times", "first_draw_special_times", "draw_count", "lightning_count"]},
    "prize_wheel__last_day": (INTS, 1, 366),
    "prize_wheel__can_draw_count": (INTS, 0, 2147483647),
    **{f"collect_letter__{key}": (INTS, low, high) for key, low, high in [
        ("check_level", 1, MOST_LEVEL), ("es_fiesta_show_times", -1, MOST_COUNT), ("score_en", 0, MOST_COUNT),
        ("anim_score_en", 0, MOST_COUNT), ("anim_stage_idx", 0, MOST_COUNT)]},
    "collect_letter__user_times": (['"-5_-5"', '"2147483647_2147483647"', '"3_0"'], None, None),
    **{f"{module}_last_active_activity_times": (NUMBERS, 0, 2147483647) for module in FRAMEWORK},
    **{f"{module}_last_active_activityid": (NUMBERS[:4], -2147483648, 2147483647) for module in FRAMEWORK},
}
START = ["allow *", "begin", "state"]
LOG_LINES = ["allow *", "begin", "play 1", "home", "wait 5s"]
# A start-up may take this much longer than one from saves that are whole, and no more.
STARTUP_SLACK_SECONDS = 1.0


def add_flags(flags):
    flags.add_argument("--only", default="", metavar="TEXT", help="runs just the cases whose name holds this")


class Saves:
    """A data folder as a player has left it, by quitting or by being killed."""

    def __init__(self, harness, seed, ending):
        self.harness, self.seed = harness, seed
        self.folder = harness.folder / ending
        script = harness.folder / f"{ending}.play"
        harness.play(script, PREPARATION, "--data", self.folder, "--seed", seed)
        steps = ["server start", "begin", "play 1", "home", "state", *(["die"] if ending == "killed" else [])]
        self.state = harness.play(script, steps, "--data", self.folder, "--date", "2027-01-04T15:00")[-1]
        shutil.rmtree(self.folder / "server")

    def contents(self):
        return sorted(path.relative_to(self.folder) for path in self.folder.rglob("*"))

    def copy_into(self, folder):
        return shutil.copytree(self.folder, folder / "data")

    def has_progress(self, state):
        return all(state[key] == self.state[key] for key in ("top_level", "items"))

    def trial(self, folder, prefix=(), may_lose_progress=False):
        """Plays with the fault. Gives the state at the launch, or None when the game refused to start."""
        command = self.harness.playtest(folder / "trial.play", TRIAL, "--data", folder / "data", "--seed", self.seed,
                                        "--date", "2027-01-04T18:00")
        result = self.harness.run([*prefix, *command])
        if result.returncode == REFUSED and result.stderr.count("\n") == 1 and "data folder" in result.stderr:
            return None
        check_exit(result)
        launched = states(result.stdout)[0]
        check(may_lose_progress or self.has_progress(launched), f"it began as {launched}, not as {self.state}")
        return launched

    def recover(self, folder, launched):
        """Plays with the fault gone, and says how the case went."""
        command = self.harness.playtest(folder / "recovery.play", RECOVERY, "--data", folder / "data",
                                        "--date", "2027-01-04T20:00")
        result = self.harness.run([*WITHOUT_PRIVILEGE, *command])
        check_exit(result)
        state = states(result.stdout)[0]
        if launched is None:
            check(self.has_progress(state), f"it came back as {state}, not as {self.state}")
            return "refuses to start"
        check(state["top_level"] >= launched["top_level"], f"it came back as {state}, behind {launched}")
        return None if self.has_progress(launched) else f"plays on from level {launched['top_level']}"


def damage(saves, name, how, folder):
    data = saves.copy_into(folder)
    damaged = how((data / name).read_bytes(), random.Random(saves.seed))
    (data / name).write_bytes(damaged)
    before = {path.name: path.read_bytes() for path in data.glob(PROGRESS_FILE + "*")}
    launched = saves.trial(folder, may_lose_progress=name.name in before)
    if launched and name.name == PROGRESS_FILE and not saves.has_progress(launched):
        kept = [path.read_bytes() for path in data.glob(PROGRESS_FILE + ".damaged*")]
        lost = [file for file, old in before.items() if old and old not in kept and not file.endswith("-shm")]
        check(not lost, f"{lost} was overwritten, and the progress with it")
    return saves.recover(folder, launched)


def write_protect(saves, name, folder):
    path = saves.copy_into(folder) / name
    mode = path.stat().st_mode
    path.chmod(mode & ~0o222)
    launched = saves.trial(folder, WITHOUT_PRIVILEGE)
    if path.exists():
        path.chmod(mode)
    return saves.recover(folder, launched)


def fill_disk(saves, free, folder):
    data = saves.copy_into(folder)
    return saves.recover(folder, saves.trial(folder, [*ON_FULL_DISK, data, str(free)]))


def stored(data, key):
    # Closed before the game opens the file, which it will not share.
    with closing(sqlite3.connect(data / PROGRESS_FILE)) as database:
        row = database.execute("SELECT value FROM settings WHERE key = ?", (key,)).fetchone()
    return row[0] if row else None


def store(data, key, value):
    with closing(sqlite3.connect(data / PROGRESS_FILE)) as database, database:
        database.execute("INSERT OR REPLACE INTO settings VALUES (?, ?)", (key, value))


def startup_seconds(harness, folder, data, seed):
    started = time.monotonic()
    check_exit(harness.run(harness.playtest(folder / "start.play", START, "--data", data, "--seed", seed,
                                            "--date", "2027-01-04T18:00")))
    return time.monotonic() - started


def in_range(value, low, high):
    try:
        number = float(value)
    except (TypeError, ValueError):
        return False
    return low <= number <= high and number == int(number)


def nonsense(saves, key, value, low, high, baseline, folder):
    """A stored number of the timed features set to a value that its reader takes for one."""
    data = saves.copy_into(folder)
    store(data, key, value)
    took = startup_seconds(saves.harness, folder, data, saves.seed)
    check(took <= baseline + STARTUP_SLACK_SECONDS, f"the start took {took:.1f} s, against {baseline:.1f} s")
    saves.trial(folder)
    # One line in the log for the value, however often it is read: not one a frame.
    logged = key.removesuffix("_highBits")
    check_exit(saves.harness.run(saves.harness.playtest(folder / "log.play", [*LOG_LINES, f"expect errors 1 {logged}"],
                                                        "--data", data, "--seed", saves.seed,
                                                        "--date", "2027-01-04T19:00")))
    after = stored(data, key)
    # Left as it was, or written anew within its range: never wrapped.
    check(after in (None, value) or low is None or in_range(after, low, high), f"it became {after!r}")


def run(harness, flags):
    cases = {}
    for ending in ("quit", "killed"):
        saves = Saves(harness, flags.seed, ending)
        for name in [".", *saves.contents()]:
            cases[f"{ending}, {name} unwritable"] = partial(write_protect, saves, name)
            if (saves.folder / name).is_file():
                cases |= {f"{ending}, {name} {label}": partial(damage, saves, name, how) for label, how in DAMAGES.items()}
        cases |= {f"{ending}, disk full but for {free} KiB": partial(fill_disk, saves, free) for free in FREE_KIB}
        if ending == "quit":
            whole = saves.copy_into(harness.folder / "whole")
            baseline = max(startup_seconds(harness, harness.folder / "whole", whole, saves.seed) for _ in range(3))
            for key, (values, low, high) in TIMED_NUMBERS.items():
                cases |= {f"{ending}, {key} = {value}": partial(nonsense, saves, key, value, low, high, baseline)
                          for value in values}
    harness.run_cases({name: case for name, case in cases.items() if flags.only in name})
