#!/usr/bin/python3
"""Prints levels for a person to read."""

import argparse
import json
import sys
from pathlib import Path

import packs
from layout import Grid


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("pack", type=Path, help="such as assets/levels/crossdata_en.jsonl")
    parser.add_argument("levels", type=int, nargs="*", help="draw these grids; without any, list every level's words")
    args = parser.parse_args()
    try:
        for record in map(json.loads, packs.read_lines(args.pack)):
            grid = Grid.from_json(record["grid"])
            if not args.levels or record["id"] in args.levels:
                print(f"{record['id']:4} {''.join(record['letters']):7}  {' '.join(grid.words)}")
            if record["id"] in args.levels:
                print("", *grid.picture(), "", sep="\n     ")
    except (OSError, KeyError, ValueError) as error:
        sys.exit(f"show: cannot read levels from {args.pack}: {error}")


if __name__ == "__main__":
    main()
