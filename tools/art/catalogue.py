"""Gathers every picture of the game, by address, from the source folder and the generators."""

import json

import digits
import flyers
import letters
import race
import scenery
import story
import treasure
from incremental import AssetError
from recipes import FONT_DIR, Copy, Emoji, Svg

FONTS = ["Lato-Black.ttf", "Lato-Bold.ttf"]
GENERATORS = [digits, flyers, letters, race, scenery, story, treasure]


def plan(sources):
    """{output file: recipe} for all pictures and fonts."""
    entries = {}
    for address, entry in _entries(sources):
        if address in entries and entries[address] != entry:
            raise AssetError(f"the picture {address} is defined twice")
        entries[address] = entry

    files = {f"Fonts/{font}": Copy(FONT_DIR / "lato" / font) for font in FONTS}
    for address in entries:
        recipe = _resolve(address, entries)
        files[address + recipe.suffix] = recipe
    return files


def _entries(sources):
    """Pairs of an address and either its recipe or the address it is an alias of."""
    for path in sorted(sources.rglob("*.svg")):
        yield path.relative_to(sources).with_suffix("").as_posix(), Svg(path.read_text())
    for path in sorted(sources.rglob("*.icons.json")):
        try:
            icons = json.loads(path.read_text())
        except ValueError as error:
            raise AssetError(f"{path}: {error}") from None
        for address, value in icons.items():
            yield address, value if value.isascii() else Emoji(value)
    for generator in GENERATORS:
        yield from generator.pictures()


def _resolve(address, entries):
    chain = [address]
    while isinstance(entry := entries[chain[-1]], str):
        if entry not in entries:
            raise AssetError(f"{chain[-1]} is an alias of {entry}, which does not exist")
        if entry in chain:
            raise AssetError(f"{address} is an alias of itself")
        chain.append(entry)
    return entry
