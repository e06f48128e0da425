"""Puts Debian's hyphenation dictionaries of the game's languages among the assets, as OUT/CODE.dic in UTF-8, with
the tables of where the texts' compound words are joined (assets/hyphenation/CODE.parts, see compound_parts.py).

The labels break a word that is too long for its line at these points (src/engine/draw/Hyphenation.h). A dictionary
names its encoding on its first line; the library marks the points of a UTF-8 one by letters, which is what the game
counts in, so each is written again in UTF-8.
"""

import argparse
import sys
from pathlib import Path

SOURCE = Path("/usr/share/hyphen")
PARTS = Path(__file__).resolve().parents[2] / "assets" / "hyphenation"
# The game's device code of each language, and the package's file. Finnish, Turkish and Azerbaijani have no package:
# their syllables break by a rule of the game's own.
DICTIONARIES = {
    "af": "hyph_af_ZA.dic",
    "cs": "hyph_cs_CZ.dic",
    "da": "hyph_da_DK.dic",
    "de": "hyph_de_DE.dic",
    "el": "hyph_el_GR.dic",
    "en": "hyph_en_US.dic",
    "es": "hyph_es_ES.dic",
    "fr": "hyph_fr.dic",
    "hr": "hyph_hr_HR.dic",
    "hu": "hyph_hu_HU.dic",
    "in": "hyph_id_ID.dic",
    "it": "hyph_it_IT.dic",
    "nl": "hyph_nl_NL.dic",
    "no": "hyph_nb_NO.dic",
    "pl": "hyph_pl_PL.dic",
    "pt": "hyph_pt_BR.dic",
    "ro": "hyph_ro_RO.dic",
    "ru": "hyph_ru_RU.dic",
    "sk": "hyph_sk_SK.dic",
    "sl": "hyph_sl_SI.dic",
    "sv": "hyph_sv_SE.dic",
    "uk": "hyph_uk_UA.dic",
}
ENCODINGS = {"KOI8-R": "koi8_r", "UTF-8": "utf-8", "MICROSOFT-CP1251": "cp1251"}


def in_utf8(raw: bytes, name: str) -> bytes:
    first, _, rest = raw.partition(b"\n")
    label = first.decode("ascii").strip().upper()
    encoding = ENCODINGS.get(label) or label.replace("ISO8859-", "iso8859_").replace("ISO-8859-", "iso8859_")
    try:
        text = rest.decode(encoding)
    except (LookupError, UnicodeDecodeError) as error:
        sys.exit(f"{name}: cannot read it as {label}: {error}")
    return ("UTF-8\n" + text).encode("utf-8")


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, required=True)
    out = parser.parse_args().out
    out.mkdir(parents=True, exist_ok=True)
    for code, name in DICTIONARIES.items():
        source = SOURCE / name
        if not source.exists():
            sys.exit(f"{source} is missing: install the hyphen-* packages of packages.txt")
        wanted = in_utf8(source.read_bytes(), name)
        write(out / f"{code}.dic", wanted)
    for parts in sorted(PARTS.glob("*.parts")):
        write(out / parts.name, parts.read_bytes())


def write(target: Path, wanted: bytes) -> None:
    if not target.exists() or target.read_bytes() != wanted:
        target.write_bytes(wanted)


if __name__ == "__main__":
    main()
