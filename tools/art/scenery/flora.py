"""Plants, each about 100 units tall, standing on the origin. `tone` turns a daylight colour into the scene's."""

import math

from svg import circle, ellipse, line, mix, path, place

BARK = "#5f4438"


def _fir(tone, needles, snow=None):
    body = line("M0 0V-20", tone(BARK), 5)
    for top, half, drop in [(-62, 29, 52), (-82, 23, 44), (-106, 16, 40)]:
        body += path(f"M0 {top}L{half} {top + drop}Q0 {top + drop + 7} {-half} {top + drop}Z", tone(needles))
        body += path(f"M0 {top}L{-half} {top + drop}l{half * 0.7:.0f} 3Z", tone(snow or mix(needles, "#c8f0a0", 0.16)))
    return body


def _crown(tone, leaves, sunlit):
    """A leafy tree: three clusters of puffs, each smaller, lighter and nearer the sun than the last."""
    body = line("M0 0V-44M0-20-14-42M0-26 14-44", tone(BARK), 5)
    for x, y, size, light in [(0, -64, 1, 0), (-5, -70, 0.76, 0.3), (-11, -77, 0.42, 0.65)]:
        colour = tone(mix(leaves, sunlit, light))
        body += ellipse(x, y, 33 * size, 25 * size, colour)
        for i in range(13):
            angle = i * math.tau / 13 + light * 5
            body += circle(
                x + 33 * size * math.cos(angle), y + 25 * size * math.sin(angle), (8 + i * 7 % 5) * size**0.6, colour
            )
    return body


def pine(tone):
    return _fir(tone, "#1f6e56")


def snowy_pine(tone):
    return _fir(tone, "#2a6468", "#eaf4ff")


def oak(tone):
    return _crown(tone, "#3a8c48", "#a4d860")


def cherry(tone):
    return _crown(tone, "#f78fb8", "#ffe0ec")


def maple(tone):
    return _crown(tone, "#e8662c", "#ffc850")


def olive(tone):
    return place(_crown(tone, "#748f55", "#c8d490"), scale=0.8)


def cypress(tone):
    return path("M0 2C-22-10-12-70 0-118 12-70 22-10 0 2Z", tone("#255f40")) + path(
        "M-2 0C-20-12-11-70 0-118Q-6-50-2 0Z", tone("#3f7d4a")
    )


def palm(tone):
    frond = path(
        "M0 0Q24-22 54 4 26-8 0 0Z", tone("#23804f"), stroke=tone("#23804f"), stroke_width=2.5, stroke_linejoin="round"
    )
    fronds = "".join(
        place(frond, 10, -96, 0.86, turn * side, side < 0) for side in (-1, 1) for turn in (-52, -18, 14, 44)
    )
    return path("M-4 0Q-4-56 8-96H12Q3-56 4 0Z", tone("#7d5a3c")) + fronds


def cactus(tone):
    body = line("M0-4V-84", tone("#3d8556"), 15) + line(
        "M0-32H-14Q-22-32-22-42V-62M0-44H13Q21-44 21-54V-72", tone("#3d8556"), 10
    )
    return body + line("M-3-6V-84", tone("#66a868"), 3)


def gum(tone):
    trunk = line("M0 0-2-40-22-70M-2-40 4-84M-1-30 26-62", tone("#e2d2bc"), 4)
    return trunk + "".join(
        ellipse(x, y, r, r * 0.45, tone("#62854f")) for x, y, r in [(-24, -72, 22), (4, -90, 26), (28, -66, 20)]
    )
