"""Paints a place from back to front: sky, distant land, landmark, then the ground at the viewer's feet."""

import math
import random
import re
from dataclasses import dataclass
from typing import Callable, Optional

from scenery.light import Light
from scenery.masonry import WINDOW
from svg import (
    circle,
    element,
    ellipse,
    line,
    mix,
    path,
    place,
    polygon,
    radial_gradient,
    rect,
    through,
    vertical_gradient,
)

WIDTH, HEIGHT = 900, 1600
HORIZON = 1000
CENTRE = WIDTH // 2
GREEN, SAND, SNOW, SEA = "#5fae52", "#eeb866", "#eef5ff", "#1f8fc4"


@dataclass(frozen=True)
class Place:
    light: Light
    distance: Callable  # one of the kinds of land below
    landmark: Optional[Callable]
    ground: Callable  # one of the kinds of ground below
    plant: Callable
    soil: str = GREEN
    accent: str = "#ffe27a"  # flowers and crops


class Scene:
    """A painting under way. Chance comes from the place's name, so a picture never changes by itself."""

    def __init__(self, name, where):
        self.place = where
        self.tone = where.light.tone
        self.between = random.Random(name).uniform
        self.sun_x = CENTRE + (1 if self.between(0, 1) < 0.5 else -1) * self.between(220, 280)
        self.parts = []

    def add(self, *parts):
        self.parts += parts

    def fade(self, top, bottom, span=None):
        """A fill that runs between two colours or stops."""
        name = f"fade{len(self.parts)}"
        self.add(vertical_gradient(name, top, bottom, span=span))
        return f"url(#{name})"

    def swell(self, level, height, length):
        """A gently rolling line, as a function of x."""
        a, b = self.between(0, 7), self.between(0, 7)
        return lambda x: level + height * (math.sin(x / length + a) + 0.4 * math.sin(x * 2.3 / length + b))

    def far_layer(self, points, colour, depth):
        """Land that fades into the mist at its foot."""
        fill = self.fade(self.tone(colour, depth), self.tone(colour, min(1, depth + 0.3)))
        self.add(polygon([*points, (WIDTH + 20, HORIZON + 4), (-20, HORIZON + 4)], fill))

    def near_layer(self, crest, colour, depth):
        fill = self.fade(
            self.tone(colour, depth), self.tone(colour, depth - 0.2), span=(crest(CENTRE) - 30, crest(CENTRE) + 200)
        )
        self.add(polygon([*trace(crest), (WIDTH + 20, HEIGHT), (-20, HEIGHT)], fill))

    def plants(self, spots, depth):
        """The place's plant at each (x, y, height)."""
        name = f"plant{len(self.parts)}"
        self.add(element("defs", element("g", self.place.plant(lambda colour: self.tone(colour, depth)), id=name)))
        for x, y, height in sorted(spots, key=lambda spot: spot[1]):
            self.add(place(element("use", href=f"#{name}"), x, y, height / 100, mirror=x > CENTRE))

    def side_plants(self, crest, count, height, depth, clear=250):
        """Plants along a crest, leaving the middle clear."""
        xs = [CENTRE + side * self.between(clear, CENTRE + 10) for side in (-1, 1) for _ in range(count)]
        self.plants([(x, crest(x) + self.between(6, 24), height * self.between(0.7, 1.15)) for x in xs], depth)

    def landmark(self):
        if not self.place.landmark:
            return ""
        lit = re.sub(
            r"#[0-9a-f]{6}",
            lambda found: WINDOW if found[0] == WINDOW else self.tone(found[0], 0.05),
            self.place.landmark(),
        )
        return element("g", lit, transform=f"translate({CENTRE} {HORIZON}) scale(1 -1)")


def trace(crest, step=10):
    return [(x, crest(x)) for x in range(-20, WIDTH + 21, step)]


def paint(name, where, backdrop):
    """The SVG elements of a place. A backdrop is framed by near plants, and dimmed where the grid will lie."""
    scene = Scene(name, where)
    _sky(scene)
    where.distance(scene)
    where.ground(scene)
    if backdrop:
        if where.ground is not woods:
            _foreground(scene)
        veil = mix(where.light.sky[0], where.light.shade, 0.3)
        scene.add(vertical_gradient("veil", (0.1, veil, 0), (0.38, veil, 0.12), (0.52, veil, 0.12), (0.66, veil, 0)))
        scene.add(rect(0, 0, WIDTH, HEIGHT, "url(#veil)"))
    return "".join(scene.parts)


# The sky


def _sky(scene):
    light = scene.place.light
    scene.add(
        vertical_gradient("sky", *zip((0, 0.36, 0.68, 0.94), light.sky), span=(0, HORIZON)),
        rect(0, 0, WIDTH, HEIGHT, "url(#sky)"),
    )
    if light.night:
        for _ in range(130):
            y = scene.between(0, 760)
            scene.add(circle(scene.between(0, WIDTH), y, scene.between(0.8, 2.3), "#ffffff", opacity=0.9 - y / 900))
    if light.aurora:
        _aurora(scene)
        return
    x, y = scene.sun_x, HORIZON - light.sun_height
    glow = 0.3 if light.night else 0.7
    scene.add(
        radial_gradient("glow", (0, light.sun, glow), (0.35, light.sun, glow * 0.3), (1, light.sun, 0)),
        circle(x, y, 320, "url(#glow)"),
    )
    if light.night:
        scene.add(place(path("M8-42A42 42 0 1 0 40 16 36 36 0 0 1 8-42Z", light.sun), x, y))
        return
    scene.add(circle(x, y, 72, light.sun, opacity=0.25), circle(x, y, 54, light.sun))
    _clouds(scene)
    for _ in range(4):
        bird = line("M-14-3Q-6-8 0 0 6-8 14-3", light.shade, 2.2, opacity=0.5)
        scene.add(
            place(
                bird,
                WIDTH - x + scene.between(-90, 90),
                scene.between(500, 600),
                scene.between(0.6, 1.1),
                scene.between(-15, 15),
            )
        )


def _clouds(scene):
    colour = mix(scene.place.light.sky[3], "#ffffff", 0.6)
    fill = scene.fade((0, colour, 1), (1, colour, 0.35))
    shapes = [
        "M-130 0a24 24 0 0 1 30-30 36 36 0 0 1 56-22 48 48 0 0 1 90 6 30 30 0 0 1 46 20 22 22 0 0 1 36 26z",
        "M-170 0q4-18 40-16a30 30 0 0 1 48-14 40 40 0 0 1 72-2 34 34 0 0 1 58 10q50-12 70 8 44-2 52 14z",
    ]
    for index, y in enumerate((190, 330, 410, 600, 700)):
        x = CENTRE + (-1) ** index * math.copysign(scene.between(170, 420), CENTRE - scene.sun_x)
        scene.add(
            place(
                path(shapes[int(scene.between(0, 2))], fill),
                x,
                y + scene.between(-30, 30),
                scene.between(0.7, 1.2),
                mirror=index % 2 == 0,
                opacity=0.22 + index * 0.1,
            )
        )


def _aurora(scene):
    for level, colour in [(400, "#a06cf0"), (540, "#3cf0b0"), (680, "#6cf5d0")]:
        hem, reach = scene.swell(level, 60, 150), scene.swell(220, 40, 31)
        fill = scene.fade((0, colour, 0), (1, colour, 0.5))
        scene.add(*(rect(x, hem(x) - reach(x), 5, reach(x), fill) for x in range(0, WIDTH, 5)))


# Kinds of distant land


def _mountain(scene, x, height, colour, depth, snowy):
    top, half = HORIZON - height, height * scene.between(0.85, 1.1)

    def slope(reach):
        return [(x + reach * i / 8 + scene.between(-1, 1) * height * 0.035, top + height * i / 8) for i in range(1, 9)]

    left, right, spine = slope(-half), slope(half), slope(half * 0.25)
    fill = scene.fade(scene.tone(colour, depth), scene.tone(colour, min(1, depth + 0.35)))
    scene.add(polygon([*reversed(left), (x, top), *right], fill))
    if snowy:
        hem = [
            (right[1][0] + (left[1][0] - right[1][0]) * i / 6, top + height * (0.33 if i % 2 else 0.22))
            for i in range(1, 6)
        ]
        scene.add(polygon([left[1], left[0], (x, top), right[0], right[1], *hem], scene.tone("#ffffff", depth * 0.4)))
    shade = scene.place.light.shade
    fill = scene.fade((0, shade, 0.3 * (1 - depth) + 0.05), (1, shade, 0))
    scene.add(polygon([*reversed(spine), (x, top), *right], fill))


def peaks(scene, snowy=False):
    for xs, height, depth in [((60, 330, 600, 860), 330, 0.55), ((-20, 190, 720, 930), 240, 0.3)]:
        for x in xs:
            _mountain(scene, x + scene.between(-40, 40), height * scene.between(0.8, 1.2), "#5a74a8", depth, snowy)


def snow_peaks(scene):
    peaks(scene, snowy=True)


def fjord(scene):
    for x, height, depth in [(430, 300, 0.65), (230, 340, 0.5), (680, 370, 0.45)]:
        _mountain(scene, x, height, "#4a6c9c", depth, True)
    for x in (-40, WIDTH + 40):
        _mountain(scene, x, scene.between(440, 520), "#2f7a68", 0.15, False)


def hills(scene):
    for level, colour, depth in [(810, "#5a84a8", 0.66), (870, scene.place.soil, 0.55), (935, scene.place.soil, 0.34)]:
        scene.far_layer(trace(scene.swell(level, 30, 130)), colour, depth)


def forest(scene):
    for level, height, depth in [(830, 50, 0.68), (895, 64, 0.5), (960, 80, 0.3)]:
        crest = scene.swell(level, 22, 150)
        scene.plants(
            [(x + scene.between(-9, 9), y + 16, height * scene.between(0.8, 1.3)) for x, y in trace(crest, 26)], depth
        )
        scene.far_layer(trace(crest), "#2f7a52", depth)


def coast(scene):
    for x, half, height, depth in [(90, 330, 130, 0.6), (860, 300, 100, 0.55), (-20, 220, 80, 0.35)]:
        rough = scene.swell(1, 0.1, 34)
        scene.far_layer(
            trace(lambda at: HORIZON + 4 - height * rough(at) * max(0, 1 - ((at - x) / half) ** 2) ** 1.5),
            "#3f7a80",
            depth,
        )


def dunes(scene):
    for level, depth in [(890, 0.6), (945, 0.35)]:
        scene.far_layer(trace(scene.swell(level, 24, 110)), mix(scene.place.soil, "#b0603c", 0.35), depth)


def mesas(scene):
    for height, depth in [(170, 0.66), (90, 0.42)]:
        wave = scene.swell(0, 1, 75)
        scene.far_layer(
            trace(lambda x: HORIZON - 20 - height * min(1, max(0, wave(x) * 2.2 + 0.2)) + scene.between(0, 4)),
            "#b0563c",
            depth,
        )


def karst(scene):
    for height, depth, step in [(400, 0.7, 150), (300, 0.48, 190), (220, 0.22, 290)]:
        fill = scene.fade(scene.tone("#2a7560", depth), scene.tone("#2a7560", min(1, depth + 0.4)))
        for x in range(0, WIDTH + step, step):
            h = height * scene.between(0.65, 1.1)
            outline = f"M-125 4C-60-30-78 {-h * 0.8:.0f} -22 {-h * 0.98:.0f}C50 {-h * 1.1:.0f} 50 {-h * 0.5:.0f} 76 {-h * 0.34:.0f}Q96-30 130 4Z"
            scene.add(place(path(outline, fill), x + scene.between(-40, 40), HORIZON, mirror=scene.between(0, 1) < 0.5))


def skyline(scene):
    for height, depth in [(250, 0.66), (150, 0.36)]:
        fill = scene.fade(scene.tone("#44568c", depth), scene.tone("#44568c", depth + 0.2))
        x = -10
        while x < WIDTH:
            width, top = scene.between(36, 70), HORIZON - height * scene.between(0.4, 1)
            scene.add(
                rect(x, top, width, HORIZON + 4 - top, fill),
                rect(x + width * 0.25, top - scene.between(0, 20), width * 0.5, 22, scene.tone("#44568c", depth)),
            )
            lit = [
                (at, y)
                for at in range(int(x) + 7, int(x + width) - 8, 12)
                for y in range(int(top) + 12, HORIZON - 8, 18)
                if scene.between(0, 1) < 0.4
            ]
            scene.add(
                path(
                    "".join(f"M{at} {y}h5v8h-5z" for at, y in lit),
                    WINDOW,
                    opacity=(1 - depth) * (1.2 if scene.place.light.night else 0.6),
                )
            )
            x += width + scene.between(-4, 6)


def old_town(scene):
    scene.far_layer(trace(scene.swell(880, 20, 170)), "#5a74a8", 0.75)
    for height, depth in [(110, 0.55), (60, 0.32)]:
        for x in range(-10, WIDTH, 52):
            top = HORIZON - height * scene.between(0.6, 1.1)
            scene.add(
                rect(x, top, 53, HORIZON + 4 - top, scene.tone(mix("#f0dcc0", "#b09488", scene.between(0, 1)), depth)),
                path(f"M{x - 3} {top:.0f}l10-18h22v-9h7v9h10l10 18z", scene.tone("#6a5a80", depth)),
                path(
                    "".join(f"M{x + at} {top + 11:.0f}h6v12h-6z" for at in (9, 23, 37)),
                    scene.tone("#6a5a80", depth + 0.15),
                ),
            )


# Kinds of ground


def _footing(scene):
    """The landmark, and the land that it stands on."""
    scene.add(scene.landmark())
    crest = scene.swell(HORIZON - 4, 2, 90)
    scene.near_layer(crest, scene.place.soil, 0.14)
    return crest


def _foreground(scene):
    """The dark bank and tall plants that frame the wheel."""
    wave = scene.swell(0, 12, 90)

    def crest(x):
        return 1500 - 130 * ((x - CENTRE) / CENTRE) ** 2 + wave(x)

    scene.plants(
        [
            (x, crest(x) + 30, height * scene.between(0.9, 1.1))
            for x, height in [(20, 370), (135, 240), (775, 220), (885, 350)]
        ],
        -0.42,
    )
    scene.near_layer(crest, scene.place.soil, -0.75)
    blades = "".join(
        f"M{x} {y + 8:.0f}q0-18 {scene.between(-14, 14):.0f} {-scene.between(18, 40):.0f}q-1 20 5 38z"
        for x, y in trace(crest, 13)
    )
    if scene.place.soil != SNOW:
        scene.add(path(blades, scene.tone(scene.place.soil, -0.75)))


def _flowers(scene, top, bottom):
    for _ in range(70):
        y = scene.between(top, bottom)
        size = 1.5 + (y - HORIZON) / 110
        scene.add(circle(scene.between(0, WIDTH), y, size, scene.tone(scene.place.accent, -0.08), opacity=0.85))


def meadow(scene):
    scene.side_plants(_footing(scene), 3, 80, 0.1, clear=310)
    for level, height, depth in [(1080, 110, 0), (1190, 150, -0.14), (1320, 0, -0.28)]:
        crest = scene.swell(level, 24, 170)
        scene.near_layer(
            crest, mix(scene.place.soil, "#e8e070", scene.between(0, 0.22)) if scene.place.soil != SNOW else SNOW, depth
        )
        if height:
            scene.side_plants(crest, 2, height, depth - 0.05, clear=290)
    _flowers(scene, 1200, 1480)


def woods(scene):
    scene.side_plants(_footing(scene), 5, 110, 0.12, clear=220)
    for level, height, depth in [(1120, 100, 0), (1250, 140, -0.2), (1410, 190, -0.4), (1590, 240, -0.62)]:
        crest = scene.swell(level, 20, 160)
        scene.plants(
            [
                (x + scene.between(-14, 14), y + 24, height * scene.between(0.75, 1.2))
                for x, y in trace(crest, int(height * 0.42))
            ],
            depth,
        )
        scene.near_layer(crest, scene.place.soil, depth - 0.14)


def sands(scene):
    scene.side_plants(_footing(scene), 2, 80, 0.08, clear=320)
    for level, depth in [(1075, 0), (1180, -0.1), (1310, -0.22)]:
        crest = scene.swell(level, 30, 150)
        scene.near_layer(crest, scene.place.soil, depth)
        scene.add(line(through(trace(crest)), scene.tone("#fff0c8", depth), 3, opacity=0.5))
        for _ in range(7):
            x, drop = int(scene.between(0, WIDTH)), scene.between(24, 80)
            scene.add(
                line(
                    through([(at, crest(at) + drop) for at in range(x, x + 110, 10)]),
                    scene.tone(scene.place.soil, depth - 0.24),
                    2.5,
                    opacity=0.6,
                )
            )


def fields(scene):
    crest = _footing(scene)
    for step in range(20):
        y, spread = HORIZON + 16 + 1.45 * step**2 + 2 * step, 34 + 0.42 * step**2 + 0.6 * step
        depth = 0.12 - step * 0.028
        for row in range(-14, 15):
            x, r = CENTRE + row * spread + scene.between(-0.04, 0.04) * spread, spread * 0.37
            if -r < x < WIDTH + r:
                scene.add(
                    ellipse(x, y, r, r * 0.72, scene.tone(scene.place.accent, depth - 0.14)),
                    ellipse(x - r * 0.12, y - r * 0.2, r * 0.78, r * 0.5, scene.tone(scene.place.accent, depth)),
                )
    scene.side_plants(crest, 4, 130, 0.08, clear=200)


def avenue(scene, paving="#ecd9b4"):
    _footing(scene)
    for widen, colour in [(1.2, "#fff6e0"), (1, paving)]:
        fill = scene.fade(scene.tone(colour, 0.1), scene.tone(colour, -0.5))
        scene.add(
            polygon(
                [
                    (CENTRE - 36 * widen, HORIZON),
                    (CENTRE + 36 * widen, HORIZON),
                    (CENTRE + 330 * widen, HEIGHT),
                    (CENTRE - 330 * widen, HEIGHT),
                ],
                fill,
            )
        )
    for step in range(1, 6):
        away = 14 * step**2
        scene.plants(
            [(CENTRE + side * (150 + away * 0.8), HORIZON + 14 + away, 46 + away * 0.5) for side in (-1, 1)],
            0.1 - step * 0.07,
        )


def canal(scene):
    avenue(scene, "#4fb8dc")


def water(scene):
    light = scene.place.light
    scene.add(
        vertical_gradient(
            "sea",
            (0, mix(light.sky[2], light.sky[1], 0.3)),
            (0.25, mix(light.sky[1], SEA, 0.2)),
            (1, mix(light.sky[0], light.shade, 0.45)),
        )
    )
    scene.add(rect(0, HORIZON, WIDTH, HEIGHT - HORIZON, "url(#sea)"))
    landmark = scene.landmark()
    scene.add(element("clipPath", rect(0, HORIZON, WIDTH, HEIGHT, "none"), id="water"))
    reflection = element("g", landmark, transform=f"translate(0 {HORIZON * 1.7}) scale(1 -0.7)")
    scene.add(element("g", reflection, clip_path="url(#water)", opacity=0.22))
    for _ in range(70):
        away = scene.between(0.1, 1) ** 2 * 500
        scene.add(
            line(
                f"M{scene.between(-40, WIDTH):.0f} {HORIZON + away:.0f}h{scene.between(20, 50) + away * 0.16:.0f}",
                light.sky[3],
                1.5 + away / 170,
                opacity=0.24,
            )
        )
    for away in range(8, 260, 13):
        half = scene.between(14, 46) + away * 0.08
        scene.add(
            line(
                f"M{scene.sun_x - half + scene.between(-14, 14):.0f} {HORIZON + away}h{2 * half:.0f}",
                light.sun,
                3.5,
                opacity=0.6 - away / 480,
            )
        )
    scene.add(landmark)
