"""Attacks the game to see that it does not break. Every attack is bounded in count and time, and stays on loopback."""

import argparse
import os
import shutil
import sys
import tempfile
import time
from pathlib import Path

import clock
import devices
import files
import fuzzing
import kills
import ledger
import monkey
import siege
from harness import Harness

ATTACKS = {"monkey": monkey, "kills": kills, "files": files, "clock": clock, "ledger": ledger, "fuzz": fuzzing, "devserver": siege,
           "devices": devices}


class Parser(argparse.ArgumentParser):
    def error(self, message):
        self.exit(2, f"soak: {message}\n")


def parse_flags():
    parser = Parser(prog="soak", description=__doc__, epilog="soak ATTACK --help lists an attack's own flags.")
    parser.add_argument("--bin", type=Path, required=True, help=argparse.SUPPRESS)
    attacks = parser.add_subparsers(dest="attack", required=True, metavar="ATTACK")
    for name, attack in ATTACKS.items():
        flags = attacks.add_parser(name, help=attack.__doc__.split("\n")[0], description=attack.__doc__,
                                   formatter_class=argparse.ArgumentDefaultsHelpFormatter)
        flags.add_argument("--seed", type=int, default=1, help="the first seed")
        flags.add_argument("--jobs", type=int, default=os.cpu_count(), help="programs to run at once")
        flags.add_argument("--minutes", type=float, default=60, help="what has not ended by then has failed")
        attack.add_flags(flags)
    flags = parser.parse_args()
    if flags.jobs < 1:
        parser.error("--jobs takes a number above 0")
    if not (flags.bin / ATTACKS[flags.attack].PROGRAM).exists():
        parser.error(f"there is no {flags.bin / ATTACKS[flags.attack].PROGRAM}; see tools/soak/README.md")
    return flags


def main():
    flags = parse_flags()
    started = time.monotonic()
    harness = Harness(flags.bin.resolve(), Path(tempfile.mkdtemp(prefix="soak-")), flags.jobs, flags.minutes * 60)
    ATTACKS[flags.attack].run(harness, flags)
    if harness.failed:
        print(f"The failures' scripts and saves are kept in {harness.folder}")
    else:
        shutil.rmtree(harness.folder)
    print(f"That took {time.monotonic() - started:.0f} s")
    print(f"{flags.attack}: {harness.passed} passed, {harness.failed} failed")
    return 1 if harness.failed else 0


if __name__ == "__main__":
    sys.exit(main())
