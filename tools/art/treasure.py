"""Coins, diamonds, gift boxes and the heaps that the shop sells. All are drawn on a canvas of 200 x 200 units."""

from recipes import Svg
from svg import circle, document, ellipse, line, mix, path, place, polygon, rect, star, vertical_gradient

SMALL, LARGE = 192, 384
GOLD_EDGE = "#c9740a"
GRADIENTS = (
    vertical_gradient("gold", "#ffec80", "#ffc52e", "#ffa114")
    + vertical_gradient("goldFace", "#f79c12", "#ffcb3d")
    + vertical_gradient("cream", "#fffbe0", "#ffe68a")
    + vertical_gradient("wood", "#c47a3c", "#8a4a22")
    + vertical_gradient("cloth", "#e2ab68", "#b06f35")
)

# Paper and ribbon of each gift box.
GIFTS = {
    "Kit/gift": ("#f2505c", "#ffd23f"),
    "Kit/gift_green": ("#48c24a", "#ffd23f"),
    "Kit/gift_blue": ("#3a9bf2", "#ffd23f"),
    "Kit/gift_purple": ("#9b5de5", "#ffd23f"),
    "Kit/gift_gold": ("#ffbe2e", "#f2505c"),
}


def coin():
    """Face on, of radius 90 about the origin."""
    round_tips = {"stroke_width": 9, "stroke_linejoin": "round"}
    return (
        circle(0, 5, 88, GOLD_EDGE)
        + circle(0, -3, 86, "url(#gold)", stroke="#e8920f", stroke_width=4)
        + circle(0, -3, 64, "url(#goldFace)", stroke="#e28a0c", stroke_width=4)
        + star(0, 5, 42, 21, "#dd830a", stroke="#dd830a", **round_tips)
        + star(0, -1, 42, 21, "url(#cream)", stroke="url(#cream)", **round_tips)
        + line("M-70 -30A75 75 0 0 1 -22 -75", "#ffffff", 7, opacity=0.75)
    )


def coin_stack(x, y, count):
    """Coins lying flat, the lowest centred on (x, y)."""
    body = ""
    for i in range(count):
        edge = path("M-29 0v9a29 12 0 0 0 58 0v-9z", "#f09c14", stroke=GOLD_EDGE, stroke_width=1.6)
        milling = line("M-20 10v6M-10 12v7M0 13v7M10 12v7M20 10v6", GOLD_EDGE, 1.3, opacity=0.6)
        top = ellipse(0, 0, 29, 12, "#ffe266", stroke="#e8920f", stroke_width=1.4) + ellipse(
            0, 0, 20, 7.5, "url(#goldFace)"
        )
        body += place(edge + milling + top, x + (i * 7 % 5 - 2) * 0.9, y - i * 10.5)
    return body


def diamond():
    """About 180 wide, centred on the origin."""
    left, right, tip = (-88, -22), (88, -22), (0, 82)
    outline = [(-48, -68), (48, -68), right, tip, left]
    facets = [
        ([(-48, -68), (-38, -22), left], "#8fe3ff"),
        ([(-48, -68), (0, -68), (-38, -22)], "#d5f7ff"),
        ([(0, -68), (38, -22), (-38, -22)], "#a5ebff"),
        ([(0, -68), (48, -68), (38, -22)], "#6fd4ff"),
        ([(48, -68), right, (38, -22)], "#41b6f7"),
        ([left, (-38, -22), tip], "#41b6f7"),
        ([(-38, -22), (38, -22), tip], "#66d0ff"),
        ([(38, -22), right, tip], "#2389e6"),
    ]
    body = polygon(outline, "#1767c4", stroke="#1767c4", stroke_width=11, stroke_linejoin="round")
    body += "".join(polygon(points, colour, stroke=colour, stroke_width=0.8) for points, colour in facets)
    return body + twinkle(-44, -40, 22)


def twinkle(x, y, size):
    return place(path("M0-10Q1.4-1.4 10 0 1.4 1.4 0 10-1.4 1.4-10 0-1.4-1.4 0-10z", "#ffffff"), x, y, size / 10)


def gift_base(paper, ribbon):
    edge = mix(paper, "#30102a", 0.45)
    return (
        vertical_gradient("paper", mix(paper, "#ffffff", 0.12), mix(paper, "#30102a", 0.18))
        + vertical_gradient("band", mix(ribbon, "#ffffff", 0.2), mix(ribbon, "#c04a00", 0.3))
        + rect(32, 88, 136, 102, "url(#paper)", rx=12, stroke=edge, stroke_width=4)
        + "".join(
            circle(x, y, 5, "#ffffff", opacity=0.28)
            for x, y in [(50, 128), (68, 150), (49, 171), (150, 128), (132, 150), (151, 171)]
        )
        + rect(84, 90, 32, 98, "url(#band)")
        + rect(34, 90, 132, 20, edge, opacity=0.4, rx=6)
    )


def gift_lid(paper, ribbon):
    knot_edge = {"stroke": mix(ribbon, "#702800", 0.5), "stroke_width": 3.5, "stroke_linejoin": "round"}
    loop = path("M0 0C-10-40-46-62-59-38-68-16-42 2 0 0z", "url(#bow)", **knot_edge)
    loop += path("M-8-5C-20-24-38-34-43-25-45-15-28-7-8-5z", mix(ribbon, "#a03c00", 0.45))
    return (
        vertical_gradient("lid", mix(paper, "#ffffff", 0.32), paper)
        + vertical_gradient("bow", mix(ribbon, "#ffffff", 0.45), mix(ribbon, "#c04a00", 0.15))
        + place(loop, 100, 64)
        + place(loop, 100, 64, mirror=True)
        + rect(21, 63, 158, 37, "url(#lid)", rx=10, stroke=mix(paper, "#30102a", 0.45), stroke_width=4)
        + rect(82, 65, 36, 33, "url(#bow)")
        + line("M32 73H70", "#ffffff", 5, opacity=0.55)
        + rect(86, 45, 28, 25, "url(#bow)", rx=10, **knot_edge)
    )


def coins(spots):
    return "".join(place(coin(), x, y, size / 90, turn=(x * 7 + y) % 40 - 20) for x, y, size in spots)


def diamonds(spots):
    return "".join(place(diamond(), x, y, size / 90, turn=(x - 100) * 0.35) for x, y, size in spots)


def sack(contents):
    edge = {"stroke": "#7a4418", "stroke_width": 3.5, "stroke_linejoin": "round"}
    return (
        ellipse(100, 62, 50, 14, "#6b3a14", **edge)
        + contents([(76, 52, 21), (124, 52, 21), (100, 42, 24)])
        + path("M62 86C20 120 14 184 70 186H130C186 184 180 120 138 86z", "url(#cloth)", **edge)
        + path("M48 60Q100 82 152 60Q154 78 138 90H62Q46 78 48 60z", "url(#cloth)", **edge)
        + line("M60 89Q100 102 140 89", "#d8404c", 8)
        + line("M56 112Q42 130 43 150", "#ffffff", 5, opacity=0.35)
        + contents([(100, 140, 27), (34, 172, 19), (166, 172, 19)])
    )


def chest(contents, wood="url(#wood)"):
    edge = {"stroke": "#5c2e12", "stroke_width": 3.5, "stroke_linejoin": "round"}
    trim = {"stroke": GOLD_EDGE, "stroke_width": 2.5}
    heap = [(100, 64, 20), (72, 76, 20), (128, 76, 20), (50, 96, 19), (150, 96, 19), (84, 94, 21), (116, 94, 21)]
    return (
        path("M30 104 22 46Q24 20 52 20H148Q176 20 178 46L170 104z", wood, **edge)
        + path("M42 104 36 50Q37 34 56 34H144Q163 34 164 50L158 104z", "#3a1a10", opacity=0.6)
        + contents(heap)
        + rect(26, 106, 148, 76, wood, rx=8, **edge)
        + line("M30 138H170M30 160H170", "#3a1a10", 2, opacity=0.35)
        + "".join(rect(x, 108, 16, 75, "url(#gold)", rx=3, **trim) for x in (38, 146))
        + rect(21, 102, 158, 16, "url(#gold)", rx=6, **trim)
        + path("M84 108h32v26q0 14-16 18-16-4-16-18z", "url(#gold)", **trim)
        + path("M100 120a6 6 0 0 1 3 11l2 10h-10l2-10a6 6 0 0 1 3-11z", "#5c2e12")
        + twinkle(150, 62, 13)
    )


def coin_heaps():
    """From a handful to a royal chest."""
    return [
        coins([(76, 92, 52), (124, 112, 56)]),
        coin_stack(62, 152, 7) + coin_stack(138, 140, 9) + coins([(108, 144, 44)]),
        coin_stack(100, 124, 9) + coin_stack(48, 146, 6) + coin_stack(152, 146, 5) + coins([(100, 150, 37)]),
        coin_stack(72, 118, 8)
        + coin_stack(128, 118, 10)
        + coin_stack(36, 150, 6)
        + coin_stack(164, 150, 7)
        + coin_stack(100, 156, 6)
        + coins([(62, 164, 27), (140, 164, 27)]),
        sack(coins),
        chest(coins),
        chest(coins, "#c93a4e") + coins([(24, 174, 19), (176, 174, 19)]),
        chest(coins, "#7b49cf") + coin_stack(32, 174, 4) + coin_stack(168, 174, 5) + diamonds([(100, 72, 26)]),
    ]


def diamond_heaps():
    return [
        diamonds([(70, 96, 48), (122, 110, 58)]),
        diamonds([(54, 104, 42), (146, 104, 42), (100, 116, 58)]),
        diamonds([(100, 62, 44), (54, 106, 42), (146, 106, 42), (100, 134, 54)]),
        sack(diamonds),
        chest(diamonds),
        chest(diamonds, "#7b49cf") + diamonds([(28, 172, 22), (172, 172, 22)]),
    ]


def bundles():
    """Coins with presents, for the packs that hold more than coins."""

    def present(name, x, y, scale):
        return place(gift_base(*GIFTS[name]) + gift_lid(*GIFTS[name]), x, y, scale)

    return [
        present("Kit/gift_green", 6, 14, 0.8) + coin_stack(156, 164, 5) + coins([(118, 166, 24)]),
        place(sack(coins), 0, 10, 0.85) + present("Kit/gift_blue", 96, 88, 0.55),
        place(chest(coins), 0, 6, 0.88) + present("Kit/gift", 100, 92, 0.53) + diamonds([(36, 170, 24)]),
        place(chest(coins, "#7b49cf"), 10, 0, 0.9)
        + present("Kit/gift_gold", 104, 96, 0.51)
        + coin_stack(34, 172, 5)
        + diamonds([(88, 174, 23)]),
    ]


def piggy_bank(fullness):
    """A pig that grows, and gathers coins, as `fullness` goes from 0 to 3."""
    edge = {"stroke": "#c2426e", "stroke_width": 3.5, "stroke_linejoin": "round"}
    pig = (
        vertical_gradient("skin", "#ffc9d8", "#ff8fb0")
        + line("M70-66q16 2 14-10t-10-4 14 4", "#c2426e", 4)
        + "".join(rect(x, -32, 26, 32, "#f77fa4", rx=9, **edge) for x in (-44, 20))
        + path("M-58-96Q-68-124-56-130-38-126-30-112z", "#f77fa4", **edge)
        + ellipse(0, -66, 73, 56, "url(#skin)", **edge)
        + path("M-24-106Q-22-134-8-134 6-120 2-100", "url(#skin)", **edge)
        + ellipse(-64, -56, 21, 17, "#ff9fbc", **edge)
        + "".join(ellipse(x, -56, 3, 5.5, "#c2426e") for x in (-71, -58))
        + "".join(circle(x, -82, 5.5, "#25324d") + circle(x - 1.5, -84, 1.8, "#ffffff") for x in (-55, -27))
        + ellipse(-16, -58, 11, 8, "#ff6f98", opacity=0.55)
        + line("M-44-36Q-32-34-26-43", "#c2426e", 3)
        + line("M16-109Q32-106 44-97", "#8c2a50", 6)
        + coins([(36, -130, 19)])
    )
    savings = [
        coins([(164, 172, 18)]),
        coin_stack(166, 174, 4) + coins([(30, 174, 17)]),
        coin_stack(34, 176, 3) + twinkle(26, 48, 14),
    ]
    return place(pig, 104, 184, 0.86 + 0.07 * fullness) + "".join(savings[:fullness])


def pictures():
    yield "Kit/coin", _picture(SMALL, place(coin(), 100, 99, 1.05))
    yield "Kit/diamond", _picture(SMALL, place(diamond(), 100, 95))
    for address, colours in GIFTS.items():
        yield address, _picture(LARGE, gift_base(*colours) + gift_lid(*colours))
        yield address + "_base", _picture(LARGE, gift_base(*colours))
        yield address + "_lid", _picture(LARGE, gift_lid(*colours))
    for name, heaps in (("coins", coin_heaps()), ("diamonds", diamond_heaps()), ("bundle", bundles())):
        for number, heap in enumerate(heaps, 1):
            yield f"Kit/{name}_{number}", _picture(LARGE, heap)
    for fullness in range(4):
        yield f"Kit/piggy_{fullness + 1}", _picture(LARGE, piggy_bank(fullness))


def _picture(pixels, body):
    return Svg(document(pixels, pixels, GRADIENTS + body, view=(0, 0, 200, 200)))
