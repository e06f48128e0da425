"""Each saved file cut, filled with noise or made unwritable, and a full disk.

The game must play on, or refuse to start in one line. Afterwards, with the fault gone, it must start with all of the
player's progress, unless that was in the damaged file, whose bytes must then have been kept.
"""

import os
import random
import shutil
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
ON_FULL_DISK = ["unshare", "--map-root-user", "--mount", "sh", "-ec", """
    data=$1 free=$2
    shift 2
    mv "$data" "$data.before"
    mkdir "$data"
    mount -t tmpfs -o size=32m tmpfs "$data"
    cp -a "$data.before/." "$data"
    head -c "$((free * 1024))" /dev/zero >"$data/spare"
    cat /dev/zero >"$data/filler" 2>/dev/null || true
    rm "$data/spare"
    status=0
    "$@" || status=$?
    rm "$data/filler"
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


def run(harness, flags):
    cases = {}
    for ending in ("quit", "killed"):
        saves = Saves(harness, flags.seed, ending)
        for name in [".", *saves.contents()]:
            cases[f"{ending}, {name} unwritable"] = partial(write_protect, saves, name)
            if (saves.folder / name).is_file():
                cases |= {f"{ending}, {name} {label}": partial(damage, saves, name, how) for label, how in DAMAGES.items()}
        cases |= {f"{ending}, disk full but for {free} KiB": partial(fill_disk, saves, free) for free in FREE_KIB}
    harness.run_cases({name: case for name, case in cases.items() if flags.only in name})
