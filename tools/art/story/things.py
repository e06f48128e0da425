"""The restorable things of the decoration scenes, each drawn in a box of 200 x 200 units about its centre, in the
colours of its scene: `main`, `second` and `trim`."""

from svg import circle, ellipse, line, path, polygon, rect


def armchair(c):
    return (rect(-80, -10, 160, 70, c.main, rx=22) + rect(-95, -40, 40, 110, c.second, rx=18)
            + rect(55, -40, 40, 110, c.second, rx=18) + rect(-60, -80, 120, 90, c.main, rx=30)
            + rect(-70, 55, 14, 35, c.trim) + rect(56, 55, 14, 35, c.trim))


def sofa(c):
    return (rect(-95, -55, 190, 75, c.main, rx=26) + rect(-98, 0, 196, 55, c.second, rx=18)
            + rect(-85, 50, 12, 30, c.trim) + rect(73, 50, 12, 30, c.trim) + line("M0 -45 V15", c.trim, 5))


def rug(c):
    return (ellipse(0, 40, 98, 42, c.main) + ellipse(0, 40, 76, 30, c.second)
            + ellipse(0, 40, 40, 14, c.trim))


def lamp(c):
    return (polygon([(-50, -40), (50, -40), (32, -95), (-32, -95)], c.main) + rect(-5, -40, 10, 120, c.trim)
            + ellipse(0, 85, 40, 12, c.second) + ellipse(0, -42, 40, 6, "#fff3b0", opacity=0.8))


def plant(c):
    leaves = "".join(ellipse(0, -40, 22, 60, c.second, transform=f"rotate({a} 0 10)") for a in (-50, -20, 10, 40))
    return leaves + polygon([(-45, 20), (45, 20), (32, 90), (-32, 90)], c.main) + rect(-50, 12, 100, 16, c.trim, rx=6)


def painting(c):
    return (rect(-90, -70, 180, 140, c.trim, rx=8) + rect(-76, -56, 152, 112, "#bfe3ff")
            + polygon([(-76, 56), (-20, -10), (20, 30), (50, 0), (76, 30), (76, 56)], c.second)
            + circle(40, -28, 14, "#ffd23f"))


def bookshelf(c):
    books = "".join(rect(-70 + i * 20, y, 16, 44, (c.main, c.second, "#f2c14e", "#5fa8d3")[(i + y) % 4])
                    for y in (-80, -20, 40) for i in range(7))
    return rect(-85, -95, 170, 195, c.trim, rx=6) + books + line("M-80 -30 H80 M-80 30 H80", "#5a3a22", 6)


def desk(c):
    return (rect(-95, -20, 190, 26, c.main, rx=6) + rect(-85, 6, 60, 80, c.second, rx=4) + rect(70, 6, 14, 80, c.trim)
            + rect(-75, 20, 40, 10, c.trim) + rect(-75, 45, 40, 10, c.trim) + rect(20, -60, 50, 40, "#fff8ea", rx=4))


def globe(c):
    return (circle(0, -25, 62, "#5fa8d3") + path("M-40 -55 q30 -10 40 20 q-20 30 -45 10Z", c.second)
            + path("M10 0 q30 -10 35 10 q-10 20 -30 10Z", c.second) + line("M-62 -25 A62 62 0 0 0 40 30", c.trim, 8)
            + rect(-6, 35, 12, 40, c.trim) + ellipse(0, 80, 45, 12, c.main))


def clock(c):
    return (rect(-40, -95, 80, 190, c.trim, rx=14) + circle(0, -45, 32, "#fff8ea") + line("M0 -45 V-68 M0 -45 H16",
            "#25324d", 5) + rect(-18, 10, 36, 60, c.main, rx=6) + circle(0, 55, 12, "#ffd23f"))


def fireplace(c):
    return (rect(-95, -80, 190, 170, c.main, rx=6) + rect(-100, -92, 200, 20, c.trim, rx=4)
            + rect(-55, -30, 110, 120, "#2b1a14") + path("M-30 90 q10 -70 30 -90 q20 40 30 90Z", "#ff8a2b")
            + path("M-12 90 q5 -40 12 -55 q12 30 14 55Z", "#ffd23f"))


def piano(c):
    keys = "".join(rect(-80 + i * 20, 0, 18, 36, "#fff8ea") for i in range(8))
    return (rect(-95, -90, 190, 95, c.main, rx=10) + keys + "".join(rect(-66 + i * 20, 0, 10, 22, "#25324d")
            for i in (0, 1, 3, 4, 5)) + rect(-85, 36, 14, 55, c.trim) + rect(71, 36, 14, 55, c.trim))


def window(c):
    return (rect(-75, -90, 150, 170, c.trim, rx=10) + rect(-62, -77, 124, 144, "#bfe3ff")
            + line("M0 -77 V67 M-62 -5 H62", c.trim, 10) + path("M-75 -95 q75 -30 150 0Z", c.main)
            + rect(-85, 78, 170, 16, c.second, rx=6))


def chandelier(c):
    arms = "".join(line(f"M0 -20 Q{x} -20 {x} 20", c.trim, 7) for x in (-70, -35, 35, 70))
    candles = "".join(rect(x - 6, 5, 12, 22, "#fff8ea") + ellipse(x, 0, 6, 10, "#ffd23f") for x in (-70, -35, 35, 70))
    return line("M0 -95 V-20", c.trim, 6) + arms + candles + circle(0, -20, 18, c.main) + ellipse(0, 35, 30, 12, c.second)


def easel(c):
    return (line("M-60 90 L0 -90 L60 90 M0 -90 V90", c.trim, 10) + rect(-65, -70, 130, 100, "#fff8ea", rx=4)
            + circle(-20, -30, 22, c.main) + rect(10, -40, 40, 40, c.second) + rect(-75, 30, 150, 12, c.trim))


def table(c):
    return (ellipse(0, -10, 95, 30, c.main) + rect(-8, -10, 16, 90, c.trim) + ellipse(0, 82, 45, 10, c.trim)
            + rect(-30, -45, 24, 30, "#fff8ea", rx=5) + circle(30, -32, 14, c.second))


def awning(c):
    stripes = "".join(path(f"M{-100 + i * 40} -60 h40 l-5 70 q-15 15 -30 0Z", (c.main, "#fff8ea")[i % 2])
                      for i in range(5))
    return rect(-100, -80, 200, 22, c.trim, rx=4) + stripes


def sign(c):
    return (line("M-60 -90 H60", c.trim, 10) + line("M-40 -90 V-60 M40 -90 V-60", c.trim, 5)
            + rect(-80, -60, 160, 90, c.main, rx=14) + rect(-66, -46, 132, 62, c.second, rx=8)
            + circle(0, -15, 18, "#fff8ea"))


def bench(c):
    slats = "".join(rect(-95, y, 190, 16, c.main, rx=5) for y in (-50, -28, 10))
    return slats + rect(-85, 26, 14, 60, c.trim) + rect(71, 26, 14, 60, c.trim) + rect(-95, 20, 190, 10, c.second)


def lamp_post(c):
    return (rect(-8, -50, 16, 140, c.trim) + ellipse(0, 90, 30, 8, c.trim) + polygon([(-30, -55), (30, -55), (20, -95),
            (-20, -95)], c.main) + rect(-20, -92, 40, 34, "#fff3b0", opacity=0.9) + polygon([(-28, -95), (28, -95),
            (0, -110)], c.trim))


def flower_box(c):
    flowers = "".join(circle(x, -15 - (x % 3) * 6, 16, (c.main, c.second, "#ffd23f")[i % 3]) + circle(x, -15 - (x % 3)
                      * 6, 6, "#fff8ea") for i, x in enumerate(range(-75, 80, 30)))
    return "".join(line(f"M{x} 10 V-10", "#4d9a3a", 6) for x in range(-75, 80, 30)) + flowers + rect(
        -90, 5, 180, 55, c.trim, rx=8)


def bicycle(c):
    return (circle(-55, 40, 42, "none", stroke="#25324d", stroke_width=10) + circle(55, 40, 42, "none", stroke="#25324d",
            stroke_width=10) + line("M-55 40 L-10 -25 L45 -25 L55 40 M-10 -25 L0 40 L45 -25 M-20 -45 H5 M45 -25 L35 -55 H60",
            c.main, 9) + rect(-55, -60, 40, 14, c.second, rx=6))


def stall(c):
    fruit = "".join(circle(x, 20, 16, (c.second, "#ffd23f", "#f2505c")[i % 3]) for i, x in enumerate(range(-70, 80, 28)))
    return (awning(c) + rect(-95, 10, 190, 80, c.trim, rx=6) + rect(-90, 20, 180, 16, "#8a4a22") + fruit)


def umbrella(c):
    return (path("M-95 -20 Q0 -130 95 -20 Q70 -35 48 -20 Q24 -35 0 -20 Q-24 -35 -48 -20 Q-70 -35 -95 -20Z", c.main)
            + rect(-4, -30, 8, 120, c.trim) + ellipse(0, 92, 40, 8, c.trim))


def fountain(c):
    return (ellipse(0, 60, 95, 30, c.trim) + ellipse(0, 52, 80, 20, "#7cc7ee") + rect(-12, -20, 24, 75, c.trim)
            + ellipse(0, -20, 50, 14, c.main) + path("M0 -30 q-30 -60 -50 -10 M0 -30 q30 -60 50 -10", "none",
            stroke="#bfe8ff", stroke_width=8) + circle(0, -40, 10, "#bfe8ff"))


def tree(c):
    return (rect(-14, 10, 28, 85, "#8a5a34", rx=6) + circle(0, -40, 62, c.second) + circle(-45, -10, 40, c.second)
            + circle(45, -10, 40, c.second) + circle(-20, -60, 14, c.main) + circle(30, -30, 14, c.main)
            + circle(-35, 0, 12, c.main))


def flower_bed(c):
    flowers = "".join(circle(x, y, 14, (c.main, "#ffd23f", "#fff8ea", c.trim)[i % 4])
                      for i, (x, y) in enumerate([(-70, 0), (-40, -20), (-10, 5), (20, -15), (50, 0), (75, -20),
                                                  (-55, 25), (5, 28), (60, 25)]))
    return ellipse(0, 40, 98, 40, "#7a5230") + ellipse(0, 20, 90, 32, c.second) + flowers


def birdhouse(c):
    return (rect(-8, 0, 16, 95, c.trim) + rect(-45, -50, 90, 70, c.main, rx=6) + polygon([(-60, -45), (0, -95), (60, -45)],
            c.second) + circle(0, -15, 14, "#3a2618") + rect(-20, 5, 40, 6, c.trim))


def gate(c):
    bars = "".join(rect(x - 5, -70, 10, 155, c.trim) for x in range(-75, 80, 25))
    return bars + rect(-90, -40, 180, 12, c.main) + rect(-90, 40, 180, 12, c.main) + path(
        "M-80 -70 Q0 -120 80 -70", "none", stroke=c.main, stroke_width=10)


def lantern(c):
    return (rect(-35, -60, 70, 110, c.trim, rx=8) + rect(-25, -50, 50, 90, "#fff3b0") + polygon([(-45, -60), (45, -60),
            (0, -95)], c.main) + rect(-40, 48, 80, 14, c.main, rx=4) + circle(0, -100, 8, "none", stroke=c.trim,
            stroke_width=5) + ellipse(0, -5, 14, 22, "#ffb347"))


def well(c):
    stones = "".join(rect(x, y, 38, 22, c.trim, rx=5) for y in (20, 45, 70) for x in range(-80, 80, 40))
    return (line("M-70 20 V-70 M70 20 V-70", "#8a5a34", 12) + polygon([(-90, -65), (0, -110), (90, -65)], c.main)
            + stones + line("M0 -65 V0", "#5a3a22", 4) + rect(-15, -5, 30, 25, "#8a5a34"))


def cart(c):
    return (rect(-90, -40, 170, 70, c.main, rx=6) + line("M-90 -20 H80 M-90 0 H80", c.trim, 4) + circle(-50, 55, 32,
            c.trim) + circle(40, 55, 32, c.trim) + circle(-50, 55, 10, c.second) + circle(40, 55, 10, c.second)
            + line("M80 -10 L100 -60", c.trim, 10) + "".join(circle(x, -50, 16, c.second) for x in (-60, -25, 10, 45)))


def fence(c):
    posts = "".join(path(f"M{x} 80 V-50 l12 -18 l12 18 V80Z", c.main) for x in range(-95, 90, 38))
    return posts + rect(-100, -20, 200, 14, c.trim) + rect(-100, 40, 200, 14, c.trim)


def gazebo(c):
    return (polygon([(-100, -40), (0, -105), (100, -40)], c.main) + rect(-90, -45, 180, 14, c.trim)
            + rect(-80, -30, 14, 110, c.trim) + rect(66, -30, 14, 110, c.trim) + rect(-10, -30, 20, 110, c.trim,
            opacity=0.6) + rect(-95, 78, 190, 16, c.second, rx=4))


def boat(c):
    return (path("M-95 20 H95 L70 80 H-70Z", c.main) + rect(-95, 12, 190, 14, c.trim) + rect(-4, -95, 8, 110,
            "#8a5a34") + polygon([(6, -90), (6, 5), (75, 5)], "#fff8ea") + polygon([(-6, -70), (-6, 5), (-60, 5)],
            c.second) + line("M-60 50 h20 M0 50 h20", "#fff8ea", 6))


def lighthouse(c):
    bands = "".join(polygon([(-30 - (i + 1) * 5, -40 + (i + 1) * 30), (30 + (i + 1) * 5, -40 + (i + 1) * 30),
                             (30 + i * 5, -40 + i * 30), (-30 - i * 5, -40 + i * 30)], (c.main, "#fff8ea")[i % 2])
                    for i in range(4))
    return (bands + rect(-28, -75, 56, 35, "#fff3b0") + rect(-36, -42, 72, 8, c.trim) + polygon([(-34, -75), (34, -75),
            (0, -105)], c.trim) + rect(-45, 80, 90, 14, c.trim))


def crates(c):
    def box(x, y, s):
        return rect(x, y, s, s, c.main, rx=4) + line(f"M{x} {y} L{x + s} {y + s} M{x + s} {y} L{x} {y + s}", c.trim, 6) + \
            rect(x, y, s, s, "none", stroke=c.trim, stroke_width=6, rx=4)
    return box(-90, 5, 85) + box(5, 5, 85) + box(-45, -80, 85)


def barrel(c):
    return (ellipse(0, -70, 55, 16, c.trim) + path("M-55 -70 Q-75 10 -55 85 H55 Q75 10 55 -70Z", c.main)
            + line("M-62 -35 Q0 -25 62 -35 M-62 45 Q0 55 62 45", c.trim, 10) + ellipse(0, -70, 45, 11, c.second))


def anchor(c):
    return (circle(0, -75, 18, "none", stroke=c.main, stroke_width=12) + line("M0 -57 V75 M-40 -35 H40", c.main, 16)
            + path("M-75 25 Q-70 85 0 85 Q70 85 75 25", "none", stroke=c.main, stroke_width=16)
            + polygon([(-88, 35), (-60, 30), (-78, 8)], c.main) + polygon([(88, 35), (60, 30), (78, 8)], c.main))


def flag(c):
    return (rect(-60, -95, 10, 190, c.trim) + path("M-50 -90 Q0 -110 40 -90 T90 -80 V-10 Q50 -30 20 -15 T-50 -20Z",
            c.main) + circle(10, -55, 16, c.second) + ellipse(-55, 92, 30, 8, c.trim))


def statue(c):
    return (rect(-60, 40, 120, 55, c.trim, rx=6) + rect(-45, 25, 90, 20, c.second) + ellipse(0, -10, 30, 45, c.main)
            + circle(0, -70, 22, c.main) + line("M-25 -20 L-55 -50 M25 -20 L45 10", c.main, 14))


def bed(c):
    return (rect(-95, -60, 30, 150, c.trim, rx=8) + rect(-70, 10, 170, 50, c.main, rx=10) + rect(-65, -10, 60, 30,
            "#fff8ea", rx=12) + rect(-5, -5, 105, 25, c.second, rx=10) + rect(90, 20, 10, 70, c.trim)
            + rect(-70, 55, 10, 35, c.trim))


def throne(c):
    return (path("M-55 -95 H55 V40 H-55Z", c.trim) + rect(-45, -85, 90, 110, c.main, rx=10) + rect(-70, 20, 140, 40,
            c.second, rx=8) + rect(-70, 55, 16, 40, c.trim) + rect(54, 55, 16, 40, c.trim)
            + polygon([(-20, -95), (-10, -115), (0, -95), (10, -115), (20, -95)], "#ffd23f"))


DRAWINGS = {name: function for name, function in globals().items() if callable(function) and not name.startswith("_")
            and name not in ("circle", "ellipse", "line", "path", "polygon", "rect")}
