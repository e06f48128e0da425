"""Small building blocks for writing SVG text. Colours are "#rrggbb"."""

import math


def document(width, height, body, view=None):
    """A whole picture of `width` x `height` pixels, showing the box `view` (x, y, width, height)."""
    box = " ".join(f"{value:g}" for value in view or (0, 0, width, height))
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="{box}">{body}</svg>'


def element(name, content="", **attributes):
    """Any element; an underscore in an attribute's name stands for a hyphen."""
    text = "".join(f' {key.replace("_", "-")}="{_number(value)}"' for key, value in attributes.items())
    return f"<{name}{text}>{content}</{name}>"


def rect(x, y, width, height, fill, **more):
    return element("rect", x=x, y=y, width=width, height=height, fill=fill, **more)


def circle(x, y, radius, fill, **more):
    return element("circle", cx=x, cy=y, r=radius, fill=fill, **more)


def ellipse(x, y, rx, ry, fill, **more):
    return element("ellipse", cx=x, cy=y, rx=rx, ry=ry, fill=fill, **more)


def path(outline, fill, **more):
    return element("path", d=outline, fill=fill, **more)


def line(outline, colour, width, **more):
    return path(
        outline, "none", stroke=colour, stroke_width=width, stroke_linecap="round", stroke_linejoin="round", **more
    )


def through(points):
    """The outline that joins the points with straight lines."""
    return "M" + " ".join(f"{x:.1f} {y:.1f}" for x, y in points)


def polygon(points, fill, **more):
    return path(through(points) + "Z", fill, **more)


def star(x, y, outer, inner, fill, tips=5, **more):
    corners = [(outer if i % 2 == 0 else inner, math.pi * i / tips) for i in range(2 * tips)]
    return polygon([(x + r * math.sin(angle), y - r * math.cos(angle)) for r, angle in corners], fill, **more)


def place(content, x=0, y=0, scale=1, turn=0, mirror=False, **more):
    """Moves, scales and turns (in degrees) the content about its origin."""
    across = -scale if mirror else scale
    transform = f"translate({x:.1f} {y:.1f}) rotate({turn:.1f}) scale({across:.3f} {scale:.3f})"
    return element("g", content, transform=transform, **more)


def vertical_gradient(name, *stops, span=None):
    """Defines `url(#name)` over each shape's own height, or over `span` (top, bottom). A stop is a colour, spread
    evenly, or (offset, colour[, opacity])."""
    where = {"gradientUnits": "userSpaceOnUse", "y1": span[0], "y2": span[1]} if span else {"y1": 0, "y2": 1}
    return element("linearGradient", _stops(stops), id=name, x1=0, x2=0, **where)


def radial_gradient(name, *stops):
    return element("radialGradient", _stops(stops), id=name)


def mix(a, b, share):
    """The colour `share` of the way from a to b."""
    return _blend(a, b, lambda x, y: x + (y - x) * share)


def multiply(a, b):
    """The colour a under a light of colour b."""
    return _blend(a, b, lambda x, y: x * y / 255)


def _blend(a, b, combine):
    return "#" + "".join(f"{round(combine(int(a[i : i + 2], 16), int(b[i : i + 2], 16))):02x}" for i in (1, 3, 5))


def _stops(stops):
    text = ""
    for index, stop in enumerate(stops):
        offset, colour, *opacity = (index / (len(stops) - 1), stop) if isinstance(stop, str) else stop
        text += element("stop", offset=offset, stop_color=colour, stop_opacity=opacity[0] if opacity else 1)
    return text


def _number(value):
    return f"{round(value, 2):g}" if isinstance(value, float) else value
