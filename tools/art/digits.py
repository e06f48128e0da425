"""The text's sprite sheet: gold digits that a label shows for <sprite=0> to <sprite=9>, and the coin after them for
<sprite=10>. A digit is square like every sprite in a text, so it is drawn wide to keep the gaps between digits small."""

from recipes import Svg
from svg import document, element, vertical_gradient

SIZE = 128
SHEET = "Sprites"


def digit(number):
    glyph = element(
        "text",
        str(number),
        x=0,
        y=0,
        text_anchor="middle",
        font_family="Lato",
        font_weight=900,
        font_size=136,
        fill="url(#gold)",
        stroke="#7a3a10",
        stroke_width=10,
        stroke_linejoin="round",
        paint_order="stroke",
    )
    gradient = vertical_gradient("gold", "#fff3a0", (0.55, "#ffc62e"), "#ff9a1a")
    body = element("defs", gradient) + element("g", glyph, transform="translate(64 113) scale(1.3 1)")
    return document(SIZE, SIZE, body)


def pictures():
    for number in range(10):
        yield f"{SHEET}/{number}", Svg(digit(number))
    yield f"{SHEET}/10", "Kit/coin"
