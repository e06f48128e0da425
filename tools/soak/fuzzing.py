"""libFuzzer on the readers of data that comes from outside: containers, levels, stored arrays, server replies, the
backend's copy of the player's data, downloaded language packs and the places' clips. It needs the asan build."""

import re
from functools import partial

from harness import SHOWN_CHARACTERS, check

PROGRAM = "fuzz"
READERS = ["container", "level", "array", "reply", "userdata", "language", "video"]


def add_flags(flags):
    flags.add_argument("--seconds", type=int, default=300, help="for each reader")
    flags.add_argument("--reader", choices=READERS, help="just this one")


def fuzz(harness, flags, reader, folder):
    corpus = folder / "corpus"
    result = harness.run([harness.programs / PROGRAM, f"--reader={reader}", f"--examples={corpus}", corpus,
                          f"-max_total_time={max(flags.seconds, 1)}", f"-seed={flags.seed}", "-max_len=8192",
                          "-timeout=30", "-rss_limit_mb=3000", "-malloc_limit_mb=256", f"-artifact_prefix={folder}/"])
    report = re.sub(r"(?m)^(#\d+\t|INFO:).*\n", "", result.stderr)
    check(result.returncode == 0, report[:SHOWN_CHARACTERS])
    runs, edges = re.search(r"#(\d+)\s+DONE\s+cov: (\d+)", result.stderr).groups()
    return f"{runs} inputs reached {edges} edges"


def run(harness, flags):
    readers = [flags.reader] if flags.reader else READERS
    harness.run_cases({reader: partial(fuzz, harness, flags, reader) for reader in readers})
