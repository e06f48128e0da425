"""Synthesises the game's effects, ambient loops and music. See docs/art-and-sound.md."""

import argparse
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.append(str(HERE.parent / "assetlib"))

import incremental


def plan():
    """{output file: clip} for every sound."""
    # Slow to import, and not needed when nothing changed.
    import effects
    import loops

    return {f"Sound/{name}.wav": clip for name, clip in {**effects.CLIPS, **loops.CLIPS}.items()}


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", type=Path, required=True, help="the asset folder to fill")
    incremental.build("sound", parser.parse_args().out, incremental.digest_folders(HERE), plan)


if __name__ == "__main__":
    incremental.run("sound", main)
