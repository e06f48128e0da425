"""The races' pictures: the badge of each counted kind, the boat that sails a lane, the medals of the first three
places, the finish flag, the clock, and the large pictures of the two start screens. Drawn on 200 x 200 units."""

from recipes import Svg
from svg import circle, document, element, ellipse, line, mix, path, place, polygon, rect, star, vertical_gradient

SMALL, LARGE = 192, 384
INK = "#25324d"

# The counted kinds, by the suffix that the code asks for: butterflies, levels, points, words and golden letters.
KIND_COLOURS = {"01": "#b06ee8", "02": "#3fb4f0", "03": "#ffb020", "04": "#4fc36a", "05": "#f5a312"}

# Gold, silver and bronze, each a face, a rim and the ribbon's two colours.
MEDALS = [
    ("#ffd84a", "#d08a0c", "#f2505c", "#c23440"),
    ("#e6ebf2", "#8d99ab", "#3a9bf2", "#246dc0"),
    ("#f0a46a", "#a3582a", "#48c24a", "#2e8f33"),
]


def badge(colour, symbol):
    """A round badge of the kind's colour with a white rim, the symbol inside."""
    return (
        vertical_gradient("face", mix(colour, "#ffffff", 0.35), colour, mix(colour, "#1a1030", 0.25))
        + circle(100, 106, 88, mix(colour, "#1a1030", 0.45))
        + circle(100, 100, 88, "#ffffff")
        + circle(100, 100, 78, "url(#face)")
        + path("M38 78A66 66 0 0 1 150 46", "none", stroke="#ffffff", stroke_width=9, stroke_linecap="round", opacity=0.45)
        + symbol
    )


def letter_tile(x, y, size, fill, edge, letter_colour):
    """A tile of the letter wheel, with a bold A drawn as a shape."""
    half = size / 2
    a = place(
        polygon([(-14, 22), (-4, -22), (4, -22), (14, 22), (6, 22), (3, 11), (-3, 11), (-6, 22)], letter_colour)
        + polygon([(-1.6, 4), (0, -6), (1.6, 4)], fill),
        x,
        y + 2,
        size / 60,
    )
    return (
        rect(x - half, y - half + 5, size, size, edge, rx=size * 0.2)
        + rect(x - half, y - half, size, size, fill, rx=size * 0.2, stroke=edge, stroke_width=3)
        + a
    )


def butterfly():
    wing = {"stroke": INK, "stroke_width": 4, "stroke_linejoin": "round"}
    wings = ""
    for mirror in (False, True):
        side = path("M0-4C-30-52-74-44-62-10-56 6-30 6 0 4z", "#ffffff", **wing) + path(
            "M0 6C-26 8-52 24-40 46-28 60-8 40 0 14z", "#ffe7ff", **wing
        )
        side += circle(-40, -18, 7, "#f2a6ff") + circle(-26, 32, 5, "#f2a6ff")
        wings += place(side, 100, 100, 1, mirror=mirror)
    body = ellipse(100, 104, 7, 32, INK) + line("M97 74Q88 56 80 52M103 74Q112 56 120 52", INK, 3.5)
    return wings + body


def crossword():
    """A small grid of the level, some of its cells filled."""
    cells = [(0, 0, True), (1, 0, True), (2, 0, True), (0, 1, True), (2, 1, False), (0, 2, True), (1, 2, False), (2, 2, False)]
    body = ""
    for column, row, found in cells:
        x, y = 52 + column * 34, 52 + row * 34
        body += rect(x, y + 3, 30, 30, "#1d6fb0", rx=6) + rect(x, y, 30, 30, "#ffffff" if found else "#cdeeff", rx=6)
    return body + place(line("M-12 0l8 9 16-20", "#35b13a", 8), 138, 122, 1)


def score():
    return star(100, 106, 62, 28, "#d98308", stroke="#d98308", stroke_width=10, stroke_linejoin="round") + star(
        100, 98, 62, 28, "#fff3b0", stroke="#fff3b0", stroke_width=10, stroke_linejoin="round"
    )


def words():
    return letter_tile(78, 88, 62, "#fff8ea", "#c9a15a", INK) + letter_tile(124, 120, 56, "#ffffff", "#8fb0c9", INK)


def golden():
    sparkle = path("M0-10Q1.4-1.4 10 0 1.4 1.4 0 10-1.4 1.4-10 0-1.4-1.4 0-10z", "#ffffff")
    return (
        vertical_gradient("goldTile", "#fff1a0", "#ffc93a", "#f29a12")
        + letter_tile(100, 98, 92, "url(#goldTile)", "#b86a08", "#8a4a08")
        + place(sparkle, 150, 52, 1.6)
        + place(sparkle, 52, 150, 1.1)
    )


KIND_SYMBOLS = {"01": butterfly, "02": crossword, "03": score, "04": words, "05": golden}


def boat():
    """A sailing boat seen from the side, its bow to the right; the code flies the racer's pennant at the mast head."""
    return (
        vertical_gradient("hull", "#e26a3c", "#a83a22")
        + vertical_gradient("sail", "#ffffff", "#dfe9f2")
        + line("M100 12V148", "#6b4020", 7)
        + path("M94 22Q40 84 30 136H94z", "url(#sail)", stroke="#9fb2c4", stroke_width=3, stroke_linejoin="round")
        + path("M106 34Q150 90 160 136H106z", "url(#sail)", stroke="#9fb2c4", stroke_width=3, stroke_linejoin="round")
        + path("M14 146H188L166 184Q100 194 36 184z", "url(#hull)", stroke="#7a2a16", stroke_width=4, stroke_linejoin="round")
        + rect(24, 150, 154, 9, "#ffd23f", rx=4)
        + "".join(circle(x, 170, 5, "#ffe7c2") for x in (70, 100, 130))
    )


def medal(place_number, face, rim, ribbon, ribbon_edge):
    number = element(
        "text",
        str(place_number),
        x=100,
        y=146,
        text_anchor="middle",
        font_family="Lato",
        font_weight=900,
        font_size=74,
        fill=mix(rim, "#1a1030", 0.2),
    )
    return (
        polygon([(58, 4), (92, 4), (118, 84), (84, 84)], ribbon, stroke=ribbon_edge, stroke_width=3)
        + polygon([(142, 4), (108, 4), (82, 84), (116, 84)], mix(ribbon, "#ffffff", 0.15), stroke=ribbon_edge, stroke_width=3)
        + circle(100, 126, 66, rim)
        + circle(100, 122, 64, face, stroke=rim, stroke_width=5)
        + circle(100, 122, 48, mix(face, "#ffffff", 0.25), stroke=mix(face, rim, 0.5), stroke_width=3)
        + path("M58 100A48 48 0 0 1 96 74", "none", stroke="#ffffff", stroke_width=7, stroke_linecap="round", opacity=0.6)
        + number
    )


def finish_flag():
    squares = ""
    for row in range(4):
        for column in range(5):
            if (row + column) % 2 == 0:
                squares += rect(52 + column * 26, 22 + row * 24, 26, 24, INK)
    cloth = rect(52, 22, 130, 96, "#ffffff") + squares
    wave = element("clipPath", path("M52 22Q90 8 117 22T182 22V118Q150 104 117 118T52 118z", "#000"), id="wave")
    return (
        element("defs", wave)
        + element("g", cloth, clip_path="url(#wave)")
        + path("M52 22Q90 8 117 22T182 22V118Q150 104 117 118T52 118z", "none", stroke=INK, stroke_width=4)
        + rect(38, 14, 14, 180, "#8a5a30", rx=6)
        + circle(45, 14, 11, "#ffd23f", stroke="#c9740a", stroke_width=3)
    )


def clock():
    ticks = "".join(
        place(rect(-3, -62, 6, 12, INK, rx=3), 100, 110, 1, turn=turn) for turn in range(0, 360, 30)
    )
    return (
        vertical_gradient("case", "#ff8f7a", "#e8483f")
        + place(rect(-16, -96, 32, 22, "#c23440", rx=6), 100, 110)
        + place(rect(-30, -106, 60, 16, "#e8483f", rx=8), 100, 110)
        + circle(100, 114, 82, "#a82a30")
        + circle(100, 110, 82, "url(#case)")
        + circle(100, 110, 68, "#fff8ea", stroke="#c23440", stroke_width=4)
        + ticks
        + line("M100 110V66M100 110L130 124", INK, 8)
        + circle(100, 110, 8, "#e8483f")
    )


def trophy():
    return (
        vertical_gradient("cup", "#fff1a0", "#ffc93a", "#e58a0c")
        + line("M50 50Q12 50 20 84T70 112M150 50Q188 50 180 84T130 112", "#d08a0c", 12)
        + path("M44 30H156Q158 108 100 124 42 108 44 30z", "url(#cup)", stroke="#b86a08", stroke_width=5)
        + path("M66 44Q66 92 94 108", "none", stroke="#ffffff", stroke_width=8, stroke_linecap="round", opacity=0.55)
        + rect(88, 122, 24, 30, "#e8a018", stroke="#b86a08", stroke_width=4)
        + rect(56, 150, 88, 16, "#ffc93a", rx=5, stroke="#b86a08", stroke_width=4)
        + rect(46, 164, 108, 26, "#8a4a22", rx=7, stroke="#5e2f14", stroke_width=4)
        + rect(74, 171, 52, 12, "#ffd23f", rx=3)
        + star(100, 70, 24, 11, "#fff8d0", stroke="#f29a12", stroke_width=3, stroke_linejoin="round")
    )


def regatta():
    """The daily race's start: two boats racing over the waves to the finish flag."""
    sea = vertical_gradient("sea", "#7fd6ff", "#2b86e8") + vertical_gradient("sky", "#fff8ea", "#cdeeff")
    waves = "".join(line(f"M{x} {y}q10-8 20 0t20 0", "#ffffff", 4, opacity=0.8) for x, y in ((18, 160), (120, 176), (60, 186)))
    return (
        sea
        + rect(0, 0, 200, 200, "url(#sky)", rx=34)
        + path("M0 140Q50 128 100 140T200 140V166Q200 200 166 200H34Q0 200 0 166z", "url(#sea)")
        + place(finish_flag(), 112, 34, 0.42)
        + place(boat(), 10, 64, 0.62)
        + place(boat(), 76, 92, 0.5)
        + waves
    )


def pictures():
    for suffix, colour in KIND_COLOURS.items():
        yield f"UIImage/race/race_icn_m_{suffix}", _picture(SMALL, badge(colour, KIND_SYMBOLS[suffix]()))
        yield f"UIImage/race/race_icn_s_{suffix}", f"UIImage/race/race_icn_m_{suffix}"
    for number, colours in enumerate(MEDALS, 1):
        yield f"UIImage/race/race_ind_02_0{number}", _picture(SMALL, medal(number, *colours))
    yield "UIImage/race/race_ship", _picture(SMALL, boat())
    yield "UIImage/race/race_finish", _picture(SMALL, finish_flag())
    yield "UIImage/race/race_clock", _picture(SMALL, clock())
    yield "UIImage/race/race_start", _picture(LARGE, regatta())
    yield "UIImage/race/race_weekend", _picture(LARGE, trophy())
    yield "UIImage/home/ent_daily_rank", "UIImage/race/race_finish"
    yield "UIImage/home/ent_weekend_rank", "UIImage/race/race_weekend"


def _picture(pixels, body):
    return Svg(document(pixels, pixels, body, view=(0, 0, 200, 200)))
