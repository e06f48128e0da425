"""What flies over the grid: the three butterflies and the airships. All are drawn on a canvas of 200 x 200 units."""

from recipes import Svg
from svg import circle, document, element, ellipse, line, mix, path, place, radial_gradient, star, vertical_gradient
from treasure import GRADIENTS, coin

SMALL, LARGE = 192, 384

# Upper wing, lower wing and spots of each butterfly, from the common to the legendary.
BUTTERFLIES = {
    101: ("#ffb13d", "#ff8a1f", "#fff1c4"),
    102: ("#ff5d94", "#d62d68", "#ffe0ec"),
    103: ("#6fe3ff", "#3a8fd8", "#f4fdff"),
}

# Envelope and gondola of each airship look.
AIRSHIPS = {
    "common": ("#ff8a5c", "#8a4a22"),
    "infinity": ("#5cc8ff", "#3b4f8a"),
    "infinity_ad": ("#b48cff", "#5a3aa0"),
}


def wing_pair(upper, lower, spots, gradient):
    edge = {"stroke": mix(lower, "#301020", 0.5), "stroke_width": 4, "stroke_linejoin": "round"}
    upper_wing = path("M0 0C-20-52-86-78-92-34-96-6-58 16 0 4z", f"url(#{gradient})", **edge)
    lower_wing = path("M0 6C-46 14-74 50-54 74-36 92-8 58 0 14z", lower, **edge)
    marks = circle(-58, -30, 11, spots, opacity=0.9) + circle(-34, 40, 8, spots, opacity=0.85)
    marks += circle(-74, -14, 5, spots, opacity=0.7)
    return lower_wing + upper_wing + marks


def butterfly(upper, lower, spots, name):
    gradient = f"wing{name}"
    wings = wing_pair(upper, lower, spots, gradient)
    body = ellipse(0, 10, 9, 44, "#3a2436") + circle(0, -38, 11, "#3a2436")
    feelers = line("M-3-46C-10-70-22-78-30-80", "#3a2436", 4) + line("M3-46C10-70 22-78 30-80", "#3a2436", 4)
    feelers += circle(-30, -80, 5, "#3a2436") + circle(30, -80, 5, "#3a2436")
    shine = ellipse(-3, 0, 3, 24, "#ffffff", opacity=0.35)
    return (
        vertical_gradient(gradient, mix(upper, "#ffffff", 0.35), upper, mix(upper, "#000000", 0.1))
        + place(wings, 100, 96)
        + place(wings, 100, 96, mirror=True)
        + place(feelers + body + shine, 100, 96)
    )


def airship(envelope, gondola, name):
    gradient = f"envelope{name}"
    edge = {"stroke": mix(envelope, "#301020", 0.5), "stroke_width": 4, "stroke_linejoin": "round"}
    return (
        vertical_gradient(gradient, mix(envelope, "#ffffff", 0.45), envelope, mix(envelope, "#301020", 0.25))
        + path("M150 80L188 58 184 102z", mix(envelope, "#301020", 0.2), **edge)
        + path("M150 84L182 84 188 96 152 92z", mix(envelope, "#ffffff", 0.2), **edge)
        + ellipse(92, 82, 74, 40, f"url(#{gradient})", **edge)
        + path("M40 70Q92 56 146 70", "none", stroke="#ffffff", stroke_width=6, stroke_linecap="round", opacity=0.5)
        + line("M52 104L70 132M132 104L114 132", mix(gondola, "#000000", 0.2), 4)
        + path("M62 128H122L114 150H70z", gondola, stroke=mix(gondola, "#000000", 0.4), stroke_width=4)
        + circle(80, 139, 5, "#fff3c0") + circle(96, 139, 5, "#fff3c0") + circle(112, 139, 5, "#fff3c0")
        + path("M18 82C10 76 10 88 18 82z", "#ffffff", opacity=0.6)
    )


def shed_coin():
    """A coin turned a little away, as one tumbling from the airship."""
    return GRADIENTS + element("g", coin(), transform="translate(100 100) rotate(-16) scale(0.78 1.02)")


def inspiration_spark():
    """A spark of inspiration: a four-pointed star in a halo, near white so that the shower can tint it."""
    halo = radial_gradient("halo", (0, "#fff6cc", 0.9), (0.45, "#ffe9a0", 0.45), (1, "#ffe9a0", 0))
    return (
        halo
        + circle(100, 100, 96, "url(#halo)")
        + star(100, 100, 88, 20, "#fff3c4", tips=4)
        + star(100, 100, 52, 14, "#ffffff", tips=4, transform="rotate(45 100 100)")
        + circle(100, 100, 16, "#ffffff")
    )


def pictures():
    for butterfly_id, colours in BUTTERFLIES.items():
        yield f"Game/ButterFly/butterfly_{butterfly_id}", _picture(SMALL, butterfly(*colours, butterfly_id))
    for look, colours in AIRSHIPS.items():
        # Drawn nose to the left, and turned to fly to the right.
        yield f"Game/AirShip/airship_{look}", _picture(LARGE, place(airship(*colours, look), 200, 0, mirror=True))
    # What the airship sheds over the grid.
    yield "Game/AirShip/AirShipCoins", _picture(SMALL, shed_coin())
    yield "Game/AirShip/AirShipInspiration", _picture(SMALL, inspiration_spark())


def _picture(pixels, body):
    return Svg(document(pixels, pixels, body, view=(0, 0, 200, 200)))
