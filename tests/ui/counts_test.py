"""Every screen writes a number of things one way, by `kit::Times` ("x60"), not X60 on one and x 60 on another."""

import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
# A format or a sum that puts a letter x (or a times sign) before a number: "X{0}", "x {}", "x" + count, and the
# prefix handed to a reward's display.
OWN_SPELLING = re.compile(r'"[xX×] ?\{\d?\}"|"[xX×] ?"\s*\+|SetHintShow\([^;]*"[xX×] ?"')

faults = [
    f"{file.relative_to(ROOT)}:{number}: {line.strip()}"
    for file in sorted([*ROOT.glob("src/**/*.cpp"), *ROOT.glob("src/**/*.h"), *ROOT.glob("tools/playtest/*.cpp")])
    for number, line in enumerate(file.read_text("utf-8").splitlines(), 1)
    if OWN_SPELLING.search(line)
]
sys.exit("\n".join(f"{fault}: write the count with kit::Times" for fault in faults) or None)
