"""Draws the game's pictures and installs its fonts. See docs/art-and-sound.md."""

import argparse
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.append(str(HERE.parent / "assetlib"))

import incremental


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--sources", type=Path, required=True, help="the folder of SVG files and icon lists")
    parser.add_argument("--out", type=Path, required=True, help="the asset folder to fill")
    args = parser.parse_args()
    if not args.sources.is_dir():
        raise incremental.AssetError(f"{args.sources} is not a folder")

    def plan():
        import catalogue  # slow to import, and not needed when nothing changed

        return catalogue.plan(args.sources)

    incremental.build("art", args.out, incremental.digest_folders(HERE, args.sources), plan)


if __name__ == "__main__":
    incremental.run("art", main)
