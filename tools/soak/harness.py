"""What the attacks share: running programs within the time limit, and counting the cases that pass."""

import json
import shlex
import shutil
import subprocess
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

CLASSIC_ECONOMY = Path(__file__).resolve().parents[2] / "assets/remoteconfig/cases/classic-economy.json"
SHOWN_CHARACTERS = 4000


class Broken(Exception):
    """The game did not stand up to a case."""


def check(holds, complaint):
    if not holds:
        raise Broken(complaint)


def check_exit(result):
    check(result.returncode == 0,
          f"exit status {result.returncode} of {shlex.join(map(str, result.args))}\n{result.stderr[:SHOWN_CHARACTERS]}")


def states(text):
    """The lines that playtest's `state` step or its journal wrote, without one that was cut short."""
    return [json.loads(line) for line in text.split("\n")[:-1] if line.startswith("{")]


class Harness:
    def __init__(self, programs, folder, jobs, seconds):
        self.programs, self.folder, self.jobs = programs, folder, jobs
        self.deadline = time.monotonic() + seconds
        self.passed = self.failed = 0

    def run(self, command):
        try:
            return subprocess.run(command, stdin=subprocess.DEVNULL, capture_output=True, text=True, errors="replace",
                                  timeout=max(self.deadline - time.monotonic(), 0), check=False)
        except subprocess.TimeoutExpired:
            raise Broken(f"time ran out for {shlex.join(map(str, command))}") from None

    def playtest(self, script, steps, *flags):
        """Writes the steps to `script`, and gives the command that plays them."""
        script.write_text("".join(f"{step}\n" for step in steps))
        return [self.programs / "playtest", *map(str, flags), script]

    def play(self, script, steps, *flags):
        """Plays steps that must succeed, and gives the states that they printed."""
        result = self.run(self.playtest(script, steps, *flags))
        check_exit(result)
        return states(result.stdout)

    def run_cases(self, cases):
        """Runs each `name: case(folder)` in a folder of its own, which stays if the case raises Broken."""

        def run_case(number, name, case):
            folder = self.folder / str(number)
            folder.mkdir()
            try:
                remark = case(folder)
            except Broken as fault:
                print(f"FAILED {name} (in {folder}): {fault}", flush=True)
                return False
            shutil.rmtree(folder)
            if remark:
                print(f"{name}: {remark}", flush=True)
            return True

        with ThreadPoolExecutor(self.jobs) as pool:
            first = self.passed + self.failed
            outcomes = list(pool.map(run_case, range(first, first + len(cases)), cases.keys(), cases.values()))
        self.passed += outcomes.count(True)
        self.failed += outcomes.count(False)
