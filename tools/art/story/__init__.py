"""The decoration scenes: each place before and after its restoration, its things in both looks, their icons, the
scene's pictures and buttons, and the layout that the game reads."""

import json
from dataclasses import dataclass

from recipes import OpaqueSvg, Recipe, Svg
from story.scenes import SCENES, SLOTS, scene_item_ids
from story.things import DRAWINGS
from svg import circle, document, ellipse, element, line, mix, path, place, polygon, rect, vertical_gradient

WIDTH, HEIGHT = 1080, 1920
# The place goes on beyond the art above and below, for screens taller than it.
BEYOND = 240
BACKDROP_VIEW = (0, -BEYOND, WIDTH, HEIGHT + 2 * BEYOND)
THUMB_VIEW = (0, 300, 1080, 1600)
THUMB_PIXELS = (540, 800)
ICON = 192
# The broken look: faded, a little askew, with dust on it.
FADED = element("filter", element("feColorMatrix", type="saturate", values=0.15)
                + element("feComponentTransfer", element("feFuncR", type="linear", slope=0.8, intercept=0.08)
                          + element("feFuncG", type="linear", slope=0.75, intercept=0.06)
                          + element("feFuncB", type="linear", slope=0.65, intercept=0.04)), id="faded")


@dataclass(frozen=True)
class Layout(Recipe):
    """The scene's layout, as the game's scene art reads it."""

    text: str
    suffix = ".bytes"

    def write(self, path):
        path.write_text(self.text, encoding="utf-8")


def pictures():
    for scene in SCENES:
        yield from _scene_pictures(scene)
    for index, colour in enumerate(("#f2c14e", "#7fb3e6", "#e88aa6")):
        yield f"UIImage/story/decoration/story_frame_{index}", Svg(_frame(colour))
    yield "UIImage/story/decoration/story_comingsoon", OpaqueSvg(_coming_soon())


def _scene_pictures(scene):
    prefix = f"Assets/ArtStory/s{scene.id}"
    ids = scene_item_ids(scene)
    places = []
    for (thing, item_id), slot in zip(zip(scene.things, ids), SLOTS):
        x, y, w, h = slot
        places.append({"id": item_id, "x": x, "y": y, "w": w, "h": h})
        yield f"{prefix}/item_{item_id}_after", Svg(_thing(scene, thing, w, h, broken=False))
        yield f"{prefix}/item_{item_id}_before", Svg(_thing(scene, thing, w, h, broken=True))
        yield f"UIImage/story/items/story_game_icon_{item_id}", Svg(_thing(scene, thing, ICON, ICON, broken=False))
    size = (WIDTH, HEIGHT + 2 * BEYOND)
    yield f"{prefix}/bg_after", OpaqueSvg(document(*size, _backdrop(scene, broken=False), view=BACKDROP_VIEW))
    yield f"{prefix}/bg_before", OpaqueSvg(document(*size, _backdrop(scene, broken=True), view=BACKDROP_VIEW))
    yield f"story_s{scene.id}", Layout(json.dumps({"items": places}, separators=(",", ":")))
    whole_before = _backdrop(scene, True) + _placed(scene, True)
    whole_after = _backdrop(scene, False) + _placed(scene, False)
    yield f"UIImage/story/scene_nopack/story_{scene.id}_02", OpaqueSvg(document(*THUMB_PIXELS, whole_before, view=THUMB_VIEW))
    yield f"UIImage/story/scene_nopack/story_{scene.id}_01", OpaqueSvg(document(*THUMB_PIXELS, whole_after, view=THUMB_VIEW))
    square = (40, 560, 1000, 1000)
    yield f"UIImage/story/icon/story_btn_{scene.id}", Svg(document(ICON, ICON, whole_after, view=square))
    yield f"UIImage/story/icon_square/story_btn_{scene.id}", Svg(
        document(ICON, ICON, _rounded(whole_after, square), view=square))


def _rounded(content, box):
    x, y, w, h = box
    clip = element("clipPath", rect(x, y, w, h, "#fff", rx=w * 0.16), id="round")
    return element("defs", clip) + element("g", content, clip_path="url(#round)")


def _placed(scene, broken):
    parts = []
    for thing, (x, y, w, h) in zip(scene.things, SLOTS):
        parts.append(place(_drawing(scene, thing, broken), x, y, min(w, h) / 200 * 0.92,
                           turn=-6 if broken else 0))
    return element("defs", FADED) + "".join(parts)


def _drawing(scene, thing, broken):
    body = DRAWINGS[thing](scene.colours)
    if not broken:
        return body
    dust = (line("M-60 -40 l30 20 l-10 25 M40 10 l25 -15 l10 30", "#5b4a3a", 4, opacity=0.7)
            + ellipse(-30, 60, 50, 10, "#6b5a48", opacity=0.35) + circle(55, -55, 12, "#8c7a66", opacity=0.5))
    return element("g", body, filter="url(#faded)") + dust


def _thing(scene, thing, width, height, broken):
    scale = min(width, height) / 200 * 0.92
    turn = -6 if broken else 0
    body = element("defs", FADED) + place(_drawing(scene, thing, broken), width / 2, height / 2, scale, turn=turn)
    return document(int(width), int(height), body)


def _backdrop(scene, broken):
    sky, ground = scene.sky, scene.ground
    if broken:
        sky, ground = mix(sky, "#8a8478", 0.55), mix(ground, "#6f665a", 0.5)
    gradients = element("defs", vertical_gradient("sky", mix(sky, "#ffffff", 0.3), sky, span=(0, 900))
                        + vertical_gradient("ground", ground, mix(ground, "#2a2018", 0.35), span=(900, HEIGHT + BEYOND)))
    body = gradients + rect(0, -BEYOND, WIDTH, HEIGHT + 2 * BEYOND, "url(#sky)") + _scenery(scene, broken)
    if broken:
        body += rect(0, -BEYOND, WIDTH, HEIGHT + 2 * BEYOND, "#4a4036", opacity=0.18) + "".join(
            line(f"M{x} {y} l40 60 l-20 50 l30 40", "#3b3026", 5, opacity=0.35)
            for x, y in ((120, 300), (860, 520), (400, 1300), (760, 1600)))
    return body


def _scenery(scene, broken):
    c = scene.colours
    wood = mix(c.trim, "#000000", 0.1)
    if scene.kind == "room":
        planks = "".join(line(f"M0 {y} H{WIDTH}", mix(scene.ground, "#000000", 0.25), 4) for y in range(980, HEIGHT + BEYOND, 110))
        return (rect(0, -BEYOND, WIDTH, 960 + BEYOND, mix(scene.sky, "#ffffff", 0.1)) + rect(0, 900, WIDTH, 60, wood)
                + "".join(rect(x, -BEYOND, 10, 900 + BEYOND, mix(scene.sky, "#000000", 0.06)) for x in range(90, WIDTH, 180))
                + rect(0, 960, WIDTH, HEIGHT + BEYOND - 960, "url(#ground)") + planks)
    if scene.kind == "garden":
        hills = path(f"M0 820 Q270 700 540 800 T{WIDTH} 760 V1000 H0Z", mix(scene.ground, "#ffffff", 0.15))
        hedge = "".join(circle(x, 930, 80, mix(scene.ground, "#000000", 0.2)) for x in range(0, WIDTH + 80, 120))
        path_stones = path("M400 2160 Q520 1400 540 1000 Q560 1400 740 2160Z", "#e3d2b0", opacity=0.8)
        return (circle(860, 220, 90, "#fff3b0") + hills + rect(0, 950, WIDTH, HEIGHT + BEYOND - 950, "url(#ground)") + hedge
                + path_stones)
    if scene.kind == "street":
        houses = "".join(rect(x, 300 + (i % 3) * 60, 220, 700, mix(("#f6d7b0", "#f2b8a2", "#cfe0c3", "#b8d0e8")[i % 4],
                         "#000000", 0.05)) + polygon([(x - 10, 300 + (i % 3) * 60), (x + 110, 200 + (i % 3) * 60),
                         (x + 230, 300 + (i % 3) * 60)], mix(c.main, "#000000", 0.2))
                         + "".join(rect(x + 30 + k * 90, 420 + (i % 3) * 60 + r * 170, 60, 90, "#bfe3ff")
                                   for k in range(2) for r in range(3)) for i, x in enumerate(range(-40, WIDTH, 230)))
        cobbles = "".join(ellipse(x + (y // 70 % 2) * 45, y, 40, 18, mix(scene.ground, "#000000", 0.12))
                          for y in range(1040, HEIGHT + BEYOND, 70) for x in range(0, WIDTH + 90, 90))
        return houses + rect(0, 1000, WIDTH, HEIGHT + BEYOND - 1000, "url(#ground)") + cobbles
    sea = rect(0, 760, WIDTH, 420, mix(scene.ground, "#ffffff", 0.15)) + "".join(
        path(f"M{x} {y} q30 -14 60 0", "none", stroke="#ffffff", stroke_width=5, opacity=0.6)
        for y in range(800, 1160, 70) for x in range(20, WIDTH, 160))
    pier = rect(0, 1160, WIDTH, HEIGHT + BEYOND - 1160, "#b08a5e") + "".join(
        line(f"M0 {y} H{WIDTH}", "#8a6642", 5) for y in range(1200, HEIGHT + BEYOND, 90))
    return circle(200, 240, 80, "#fff3b0") + path("M0 760 Q300 680 620 740 T1080 720 V760 H0Z", "#6aa56a") + sea + pier


def _frame(colour):
    return document(640, 440, rect(8, 8, 624, 424, colour, rx=34) + rect(24, 24, 592, 392, "#fff8ea", rx=24))


def _coming_soon():
    stars = "".join(element("circle", cx=x, cy=y, r=r, fill="#ffffff", opacity=0.8)
                    for x, y, r in ((80, 90, 5), (420, 60, 4), (300, 160, 6), (500, 220, 3), (150, 260, 4)))
    return document(560, 340, element("defs", vertical_gradient("night", "#3b3f8f", "#8a5ac9"))
                    + rect(0, 0, 560, 340, "url(#night)") + stars
                    + path("M0 340 Q140 220 280 300 T560 260 V340Z", "#2b2f6b"))
