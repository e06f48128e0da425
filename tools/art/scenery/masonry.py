"""The parts that landmarks are built from. Here y points up from the ground, and light falls from the left."""

from svg import circle, line, mix, path, place, rect

WINDOW = "#ffdf8a"  # the one colour that keeps its glow at dusk
DARK = "#3d3350"


def shaded(colour, depth=0.22):
    return mix(colour, "#4a3a78", depth)


def mirrored(half, colour, x=0, y=0):
    """A symmetric shape from the outline of its right half, which starts and ends on the axis."""
    lit = place(path(half + "Z", colour, stroke=colour, stroke_width=1), mirror=True)
    return place(lit + path(half + "Z", shaded(colour)), x, y)


def block(x, y, width, height, colour):
    """A box standing on (x, y), with a shaded side."""
    side = min(width * 0.28, 34)
    return rect(x - width / 2, y, width, height, colour) + rect(x + width / 2 - side, y, side, height, shaded(colour))


def taper(x, y, bottom, top, height, colour):
    return mirrored(f"M0 0H{bottom / 2}L{top / 2} {height}H0", colour, x, y)


def spire(x, y, width, height, colour):
    return taper(x, y, width, 0, height, colour)


def dome(x, y, width, height, colour):
    r = width / 2
    return mirrored(f"M0 0H{r}C{r} {height * 0.6:.1f} {r * 0.55:.1f} {height * 0.96:.1f} 0 {height}", colour, x, y)


def onion(x, y, width, colour):
    half = "M0 0H42C66 40 40 72 14 88Q2 96 1.5 110L0 134"
    return place(mirrored(half, colour), x, y, width / 100)


def eaves(x, y, width, height, colour, ridge=0.4):
    """A roof that sweeps up at its tips."""
    r = width / 2
    half = f"M0 0H{r * 0.8:.1f}Q{r * 0.95:.1f} 2 {r} {height * 0.45:.1f}Q{r * 0.6:.1f} {height * 0.3:.1f} {r * ridge:.1f} {height}H0"
    return mirrored(half, colour, x, y)


def spaced(x, count, pitch):
    """`count` positions centred on x."""
    return [x + (i - (count - 1) / 2) * pitch for i in range(count)]


def arch_outline(x, y, width, height):
    r = width / 2
    return f"M{x - r:.1f} {y}v{height - r}a{r} {r} 0 0 0 {width} 0v{r - height}z"


def arches(x, y, width, height, colour, count=1, pitch=0):
    return path("".join(arch_outline(at, y, width, height) for at in spaced(x, count, pitch)), colour)


def panes(x, y, width, height, colour, count=1, pitch=0):
    return "".join(rect(at - width / 2, y, width, height, colour) for at in spaced(x, count, pitch))


def columns(x, y, width, height, colour, count, pitch):
    return "".join(
        block(at, y, width, height, colour) + panes(at, y + height - 6, width + 8, 6, colour)
        for at in spaced(x, count, pitch)
    )


def battlement(x, y, width, height, colour):
    count = max(3, round(width / 24))
    pitch = width / (count - 0.4)
    return block(x, y, width, height, colour) + panes(x, y + height - 1, pitch * 0.6, 13, colour, count, pitch)


def turret(x, y, width, height, wall, roof):
    return (
        block(x, y, width, height, wall)
        + spire(x, y + height, width + 12, width * 1.3, roof)
        + arches(x - 2, y + height - width * 0.8, width * 0.24, width * 0.45, WINDOW)
    )


def house(x, y, width, height, wall, roof, gable=False):
    top = (
        spire(x, y + height, width + 16, width * 0.45, roof)
        if gable
        else taper(x, y + height, width + 12, width * 0.7, 20, roof)
    )
    windows = "".join(
        panes(x - 4, y + level, 9, 14, WINDOW, max(1, int(width // 30)), 24)
        for level in range(14, int(height) - 16, 32)
    )
    return block(x, y, width, height, wall) + top + windows


def minaret(x, y, height, colour):
    rings = "".join(panes(x, y + height * share, 30, 6, shaded(colour)) for share in (0.36, 0.7, 0.98))
    return taper(x, y, 24, 15, height, colour) + rings + onion(x, y + height, 26, colour)


def rock(outline, shadow, colour):
    """A natural shape, with the outline of its shaded face."""
    return path(outline + "Z", colour) + path(shadow + "Z", shaded(colour, 0.3))


def pillar(x, width, height, colour):
    """A weathered stack of rock."""
    r, h = width / 2, height
    right = f"L{r * 0.62:.0f} {h * 0.96:.0f} {r * 0.8:.0f} {h * 0.72:.0f} {r * 0.74:.0f} {h * 0.4:.0f} {r:.0f} 0"
    left = f"M{-r:.0f} 0L{-r * 0.76:.0f} {h * 0.3:.0f} {-r * 0.84:.0f} {h * 0.62:.0f} {-r * 0.6:.0f} {h * 0.97:.0f} {r * 0.2:.0f} {h}"
    shadow = f"M{r * 0.3:.0f} 0L{r * 0.1:.0f} {h * 0.45:.0f} {r * 0.34:.0f} {h * 0.7:.0f} {r * 0.2:.0f} {h}{right}"
    strata = "".join(f"M{-r * 0.7:.0f} {h * share:.0f}l{r * (1.4 - share):.0f} 3" for share in (0.2, 0.42, 0.55, 0.8))
    return place(rock(left + right, shadow, colour) + line(strata, shaded(colour), 3, opacity=0.6), x)


def mound(x, width, height, colour):
    r = width / 2
    return place(path(f"M{-r} -6C{-r * 0.5} {height * 1.33:.0f} {r * 0.5} {height * 1.33:.0f} {r} -6Z", colour), x)


def flag(x, y, colour):
    return line(f"M{x} {y}v38", DARK, 2.5) + path(f"M{x} {y + 38}l30 -8 -30 -9z", colour)


def clock(x, y, radius):
    hands = f"M{x} {y + radius * 0.7:.1f}V{y}l{radius * 0.45:.1f} {-radius * 0.3:.1f}"
    return circle(x, y, radius, WINDOW, stroke=DARK, stroke_width=2.5) + line(hands, DARK, 2.5)
