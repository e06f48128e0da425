"""Every letter that a text or a level can show is in both weights of the type, so that no screen draws a box."""

import json
import re
import struct
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
FONTS = Path(sys.argv[1]) / "Fonts"
# Tags are markup, not letters; a sprite is drawn as a picture.
TAG = re.compile(r"<[^>]*>")


def covered(font):
    """The characters that the font's Unicode character map gives a glyph."""
    data = font.read_bytes()

    def number(form, at):
        return struct.unpack_from(">" + form, data, at)[0]

    tables = {data[at : at + 4]: number("I", at + 8) for at in range(12, 12 + 16 * number("H", 4), 16)}
    cmap = tables[b"cmap"]
    characters = set()
    for at in range(cmap + 4, cmap + 4 + 8 * number("H", cmap + 2), 8):
        kind, subtable = (number("H", at), number("H", at + 2)), cmap + number("I", at + 4)
        if kind in [(3, 1), (0, 3)] and number("H", subtable) == 4:
            segments = number("H", subtable + 6) // 2
            ends = subtable + 14
            starts, deltas, ranges = (ends + 2 * segments * k + 2 for k in (1, 2, 3))
            for i in range(segments):
                start, spread = number("H", starts + 2 * i), number("H", ranges + 2 * i)
                delta = number("h", deltas + 2 * i)
                for code in range(start, min(number("H", ends + 2 * i), 0xFFFE) + 1):
                    glyph = number("H", ranges + 2 * i + spread + 2 * (code - start)) if spread else code
                    if glyph and (glyph + delta) % 0x10000:
                        characters.add(chr(code))
        elif kind in [(3, 10), (0, 4)] and number("H", subtable) == 12:
            for group in range(number("I", subtable + 12)):
                start, end, glyph = struct.unpack_from(">III", data, subtable + 16 + 12 * group)
                characters.update(chr(code) for code in range(start, end + 1) if glyph + code - start)
    return characters


def shown():
    """{character: where it comes from}, for every text in every language and every level's letters and words."""
    sources = {}
    for file in sorted(ROOT.glob("assets/texts/*.json")):
        for text_id, languages in json.loads(file.read_text("utf-8")).items():
            for language, text in languages.items():
                for character in TAG.sub("", text):
                    sources.setdefault(character, f"{file.name}: {text_id} ({language})")
    for file in sorted(ROOT.glob("assets/levels/*.jsonl")):
        for number, line in enumerate(file.read_text("utf-8").splitlines(), 1):
            level = json.loads(line)
            for word in [*level.get("letters", []), *(row[0] for row in level.get("grid", {}).get("coordinates", []))]:
                for character in word:
                    sources.setdefault(character, f"{file.name}, line {number}")
    return sources


fonts = sorted(FONTS.glob("Lato-*.ttf"))
assert len(fonts) == 2, f"the two weights are not in {FONTS}"
sources = shown()
assert "Ж" in sources and "ñ" in sources, "the texts are no longer found"
missing = []
for font in fonts:
    have = covered(font)
    assert "Ж" in have and "漢" not in have, f"the character map of {font.name} is misread"
    missing += [
        f"{font.name} has no {character!r} (U+{ord(character):04X}), which {where} shows"
        for character, where in sorted(sources.items())
        if not character.isspace() and character not in have
    ]
sys.exit("\n".join(missing) or None)
