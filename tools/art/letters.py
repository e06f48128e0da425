"""The letter badges of collect letters: a wide wheel tile on a festive disc, in each language's own colour. The
letters themselves are a label laid over the blank tile face, for they come with the remote values."""

from recipes import Svg
from svg import circle, document, mix, path, place, radial_gradient, rect, star, vertical_gradient

SMALL, LARGE = 192, 384

# Disc colour of each language that ships letters to collect.
LANGUAGES = {
    "en": "#ff7a59",
    "es": "#ffb43d",
    "pt": "#3fc27a",
    "ru": "#5b8cff",
    "de": "#c46cff",
    "fr": "#ff5c8a",
    "af": "#ff8f3d",
    "cz": "#4fa3e8",
    "dk": "#e8484f",
    "fi": "#3d7fe0",
    "gr": "#2fa6d9",
    "hu": "#5ab54a",
    "id": "#e05a5a",
    "it": "#38b26b",
    "nl": "#ff9a1f",
    "no": "#d9485f",
    "pl": "#e0506e",
    "ro": "#f2c230",
    "se": "#3f8fd9",
    "sk": "#4c6fe0",
    "sl": "#2fb8a0",
    "tr": "#e53d3d",
    "ua": "#f0b82a",
}


def tile(colour, name):
    gradient = f"tile{name}"
    return (
        vertical_gradient(gradient, "#fffdf6", "#fff1cf", "#ffe2a6")
        + rect(-62, -32, 124, 76, mix(colour, "#301020", 0.45), rx=20)
        + rect(-62, -40, 124, 76, f"url(#{gradient})", rx=20, stroke=mix(colour, "#301020", 0.35), stroke_width=4)
        + path("M-48-30H48", "none", stroke="#ffffff", stroke_width=6, stroke_linecap="round", opacity=0.8)
    )


def badge(colour, code):
    disc = f"disc{code}"
    confetti = (
        circle(34, 44, 7, "#ffe066")
        + circle(168, 52, 6, "#ffffff", opacity=0.9)
        + circle(160, 160, 8, "#ffe066")
        + circle(40, 156, 5, "#ffffff", opacity=0.9)
        + star(100, 20, 12, 5, "#fff3b0")
    )
    return (
        radial_gradient(disc, mix(colour, "#ffffff", 0.4), colour, mix(colour, "#301020", 0.3))
        + circle(100, 104, 88, mix(colour, "#301020", 0.4))
        + circle(100, 98, 88, f"url(#{disc})")
        + confetti
        + place(tile(colour, code), 100, 102, turn=-6)
    )


def trail_spark():
    """A little blank tile with a glow, white for tinting: what the entry's flying rewards leave behind them."""
    return (
        radial_gradient("halo", (0, "#ffffff", 0.8), (1, "#ffffff", 0))
        + circle(32, 32, 30, "url(#halo)")
        + rect(18, 18, 28, 28, "#ffffff", rx=8, transform="rotate(45 32 32)")
        + rect(24, 24, 16, 16, "#fff4d6", rx=5, transform="rotate(45 32 32)")
    )


def confetti_piece():
    """A curled strip of paper, white for tinting: what glints behind a stage's reward."""
    return path("M10 40Q22 18 32 32T54 24", "none", stroke="#ffffff", stroke_width=10, stroke_linecap="round")


def pictures():
    folder = "UIImage/collect_letter"
    yield f"{folder}/fiesta_trail", Svg(document(64, 64, trail_spark()))
    yield f"{folder}/fiesta_confetti", Svg(document(64, 64, confetti_piece()))
    for code, colour in LANGUAGES.items():
        body = badge(colour, code)
        folder = "UIImage/collect_letter/letter_icon"
        yield f"{folder}/fiesta_icn_{code}_01", Svg(document(LARGE, LARGE, body, view=(0, 0, 200, 200)))
        yield f"{folder}/fiesta_icn_{code}_02", Svg(document(SMALL, SMALL, body, view=(0, 0, 200, 200)))
