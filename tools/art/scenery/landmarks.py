"""One drawing for each place, in daylight colours: standing on the origin, y up, within about 680 x 480 units."""

from scenery.masonry import (
    DARK,
    WINDOW,
    arch_outline,
    arches,
    battlement,
    block,
    clock,
    columns,
    dome,
    eaves,
    flag,
    house,
    minaret,
    mirrored,
    mound,
    onion,
    panes,
    pillar,
    rock,
    shaded,
    spaced,
    spire,
    taper,
    turret,
)
from svg import circle, ellipse, line, path, place, rect

WHITE, MARBLE, SAND, STONE = "#ffffff", "#fbf0dc", "#f2c478", "#c9bca8"
TILE, SLATE, RED, TIMBER = "#d9653b", "#566a94", "#e2452f", "#7a4a2e"
GRASS, GOLD, AZURE, JADE = "#5d9e50", "#f7c23c", "#2470d8", "#4f8f88"

# France


def eiffel_tower():
    iron = "#9a6a48"
    frame = "M0 66C40 66 62 36 72 0H122Q84 56 62 112H0M0 112H60Q40 166 32 212H0V186H12L26 128H0M0 212H30Q12 320 7 440H0"
    lattice = "M-98 14-70 40-82 56-50 74-62 96M-50 130-26 152-42 164-18 188-32 204M-24 226 18 256-17 284 12 314-11 344 8 374-7 404"
    return (
        mirrored(frame, iron)
        + line(lattice, "#d9ab7c", 2.5)
        + place(line(lattice, "#d9ab7c", 2.5), mirror=True)
        + "".join(block(0, y, width, 13, "#6f4734") for y, width in [(104, 146), (208, 80), (432, 28)])
        + spire(0, 444, 12, 56, iron)
    )


def farmhouse():
    return (
        house(-110, 0, 120, 60, SAND, TILE)
        + house(10, 0, 160, 104, "#f7dca6", TILE)
        + house(112, 0, 56, 170, SAND, TILE, gable=True)
    )


def abbey_mount():
    village = [(-170, 30), (-110, 56), (-40, 34), (40, 52), (110, 40), (176, 24), (-70, 96), (90, 90)]
    return (
        mound(0, 600, 150, "#62875a")
        + block(0, 120, 210, 96, STONE)
        + arches(-10, 150, 12, 46, DARK, 6, 28)
        + block(0, 216, 130, 44, MARBLE)
        + taper(0, 260, 140, 96, 30, SLATE)
        + block(0, 260, 40, 70, MARBLE)
        + arches(-3, 292, 12, 28, WINDOW)
        + spire(0, 330, 44, 130, SLATE)
        + turret(-100, 150, 26, 86, STONE, SLATE)
        + turret(100, 150, 26, 76, STONE, SLATE)
        + "".join(house(x, y, 54, 36, MARBLE, SLATE) for x, y in village)
        + battlement(0, -4, 520, 30, STONE)
        + "".join(turret(x, -4, 36, 50, STONE, SLATE) for x in (-250, -90, 250))
    )


def chateau():
    return (
        house(0, 0, 520, 96, MARBLE, SLATE)
        + turret(0, 190, 36, 100, MARBLE, SLATE)
        + flag(0, 334, RED)
        + house(0, 0, 200, 160, MARBLE, SLATE)
        + taper(0, 160, 210, 130, 58, SLATE)
        + panes(0, 190, 12, 46, MARBLE, 2, 84)
        + "".join(
            turret(x, 0, 62, height, MARBLE, SLATE) for x, height in [(-260, 124), (-120, 176), (120, 176), (260, 124)]
        )
        + arches(0, 0, 38, 58, DARK)
    )


# Greece


def acropolis():
    hill = rock(
        "M-400-6-310 50-280 120-240 134H250L290 110 320 46 410-6",
        "M170-6 210 70 190 134H250L290 110 320 46 410-6",
        "#c99f74",
    )
    return (
        hill
        + block(0, 100, 520, 36, "#e0c197")
        + block(0, 136, 400, 10, MARBLE)
        + block(0, 146, 376, 10, MARBLE)
        + block(0, 156, 270, 124, "#a8886f")
        + columns(0, 156, 24, 124, MARBLE, 8, 46)
        + block(0, 280, 368, 30, MARBLE)
        + panes(0, 294, 8, 12, STONE, 15, 23)
        + spire(0, 310, 388, 56, MARBLE)
        + spire(0, 317, 280, 37, STONE)
    )


def _island_church(x, y, scale):
    body = block(0, 0, 130, 76, WHITE) + block(0, 76, 92, 34, WHITE) + dome(0, 110, 96, 58, AZURE)
    body += arches(-4, 0, 24, 46, AZURE) + arches(-4, 82, 9, 20, DARK, 3, 24) + line("M0 168v26M-9 185h18", WHITE, 4)
    return place(body, x, y, scale)


def blue_domes():
    homes = [
        (250, 190, WHITE),
        (160, 170, "#ffd9b8"),
        (290, 110, WHITE),
        (200, 90, WHITE),
        (-150, 40, "#ffc9c2"),
        (-230, 10, WHITE),
        (110, 40, WHITE),
        (250, 24, "#ffe9a8"),
        (10, 10, WHITE),
    ]
    return (
        path("M-340-6-260 40-140 100 40 170 220 220 470 250V-6Z", "#9c6b5a")
        + _island_church(60, 140, 1.15)
        + "".join(block(x, y, 96, 62, wall) + arches(x - 10, y + 8, 16, 32, AZURE, 2, 32) for x, y, wall in homes)
        + _island_church(-80, 56, 0.9)
    )


def cliff_monastery():
    cliff = "#b39c8c"
    return (
        pillar(-240, 150, 230, cliff)
        + pillar(240, 170, 280, cliff)
        + pillar(0, 300, 310, cliff)
        + house(-30, 298, 120, 52, MARBLE, TILE)
        + house(56, 294, 64, 76, SAND, TILE)
        + block(-30, 366, 36, 26, MARBLE)
        + dome(-30, 392, 44, 26, TILE)
    )


def _windmill(x, scale, turn):
    sail = line("M0 0V104", TIMBER, 3) + path("M0 44V102L30 92Z", MARBLE)
    wheel = "".join(place(sail, turn=turn + 36 * i) for i in range(10)) + circle(
        0, 0, 104, "none", stroke=TIMBER, stroke_width=1.5
    )
    tower = taper(0, 0, 116, 98, 150, WHITE) + dome(0, 150, 110, 56, "#b98a52") + arches(-6, 0, 26, 48, AZURE)
    return place(tower + place(wheel + circle(0, 0, 7, TIMBER), -16, 160), x, 30, scale)


def windmills():
    return (
        _windmill(230, 0.7, 20)
        + _windmill(50, 0.95, 8)
        + _windmill(-180, 1.2, 0)
        + path("M-460-6V40Q0 70 300 38L400-6Z", "#c2a36b")
    )


# Egypt


def _pyramid(x, width, height):
    r = width / 2
    courses = "".join(f"M{-r * (1 - i / 9):.0f} {height * i / 9:.0f}h{r * 1.3 * (1 - i / 9):.0f}" for i in range(1, 9))
    return place(
        rock(f"M{-r} 0 0 {height} {r} 0", f"M{r * 0.3} 0 0 {height} {r} 0", "#ffd488")
        + line(courses, "#d99c52", 2, opacity=0.6),
        x,
    )


def pyramids():
    return _pyramid(210, 350, 230) + _pyramid(-30, 500, 340) + _pyramid(-280, 200, 125)


def _felucca(x, y, scale):
    body = path("M-96 44Q-20 190 70 340 40 180 92 52Z", MARBLE) + path(
        "M10 48Q14 200 70 340 40 180 92 52Z", shaded(MARBLE, 0.14)
    )
    body += line("M-104 36Q-20 190 72 344M0 20V214", TIMBER, 4) + path(
        "M-124 38Q-100 0-70 0H84L110 28Q0 18-124 38Z", TIMBER
    )
    return place(body, x, y, scale)


def feluccas():
    return _felucca(210, 0, 0.6) + _felucca(-60, -10, 1.15)


def pylon_temple():
    def wing(x):
        reliefs = "".join(panes(x, y, 12, 20, shaded(SAND), 6, 26) for y in (150, 186))
        return (
            taper(x, 0, 250, 200, 230, SAND)
            + taper(x, 230, 200, 222, 18, "#e0a458")
            + reliefs
            + panes(x, 0, 12, 124, shaded(SAND), 2, 90)
        )

    obelisk = taper(-96, 0, 40, 26, 350, "#ffdfa6") + spire(-96, 350, 26, 34, GOLD) + block(-96, 0, 56, 26, "#e0a458")
    return (
        wing(-166)
        + wing(166)
        + block(0, 0, 120, 160, "#e0a458")
        + panes(0, 0, 54, 116, DARK)
        + circle(0, 138, 11, AZURE)
        + obelisk
    )


def citadel_mosque():
    lead = "#cfd8e6"
    return (
        "".join(minaret(x, 60, 340, MARBLE) + spire(x, 410, 18, 64, lead) for x in (-176, 176))
        + block(0, 190, 170, 50, MARBLE)
        + dome(0, 240, 160, 92, lead)
        + spire(0, 330, 8, 40, GOLD)
        + dome(-104, 190, 84, 48, lead)
        + dome(104, 190, 84, 48, lead)
        + dome(0, 190, 110, 56, WHITE)
        + block(0, 60, 300, 130, MARBLE)
        + arches(-8, 110, 20, 52, WINDOW, 6, 42)
        + battlement(0, 0, 600, 66, SAND)
        + battlement(-270, 0, 76, 110, SAND)
        + battlement(270, 0, 76, 110, SAND)
        + arches(0, 0, 40, 54, DARK)
    )


# Italy


def colosseum():
    wall, hollow = "#f0cd9a", "#7d5548"
    tiers = "".join(arches(x, y, 27, 50, hollow, count, 45) for x, y, count in [(0, 4, 13), (0, 82, 13), (-90, 160, 9)])
    return (
        path("M0 0V214H250L270 190H290V0Z", shaded(wall, 0.3))
        + arches(190, 160, 20, 34, hollow, 4, 42)
        + path("M-300 0V268Q-130 300 50 286L70 240 112 226 136 156 300 146V0Z", wall)
        + path("M240 0V150L300 146V0Z", shaded(wall))
        + tiers
        + panes(-135, 244, 13, 18, hollow, 4, 90)
        + line("M-300 68H300M-300 146H298M-300 224H108", "#c99a6a", 7)
    )


def venice():
    gondola = path("M-110 40Q-90 0-50 0H60Q96 4 112 48 84 18 50 16H-50Q-84 18-110 40Z", DARK) + line(
        "M56 20V56M40 52 100-6", DARK, 4
    )
    gondola += block(56, 36, 14, 26, WHITE) + circle(56, 70, 7, GOLD)
    return (
        block(190, 90, 110, 70, MARBLE)
        + onion(190, 160, 120, "#cfd8e6")
        + house(-250, 0, 130, 120, "#f5b56b", TILE)
        + block(-110, 0, 66, 290, "#cf6a4a")
        + panes(-116, 20, 5, 260, "#a8503c", 3, 15)
        + block(-110, 290, 76, 46, MARBLE)
        + arches(-112, 296, 10, 30, DARK, 4, 16)
        + block(-110, 336, 62, 30, "#cf6a4a")
        + spire(-110, 366, 64, 100, "#6fb8a0")
        + battlement(120, 0, 370, 130, "#f9d5c2")
        + arches(112, 0, 22, 36, "#8a5f62", 11, 31)
        + arches(112, 48, 11, 26, "#8a5f62", 21, 16)
        + arches(112, 90, 14, 26, WINDOW, 6, 54)
        + place(gondola, -60, -62)
    )


def leaning_tower():
    tower = (
        block(0, -12, 116, 372, MARBLE)
        + block(0, 360, 78, 48, MARBLE)
        + arches(0, 366, 12, 30, DARK, 3, 22)
        + flag(0, 408, RED)
    )
    tower += "".join(
        arches(0, y + 8, 12, 34, "#948aa0", 6, 19) + block(0, y + 46, 128, 6, WHITE) for y in range(54, 330, 51)
    )
    church = block(-170, 110, 76, 70, MARBLE) + dome(-170, 180, 80, 66, "#d98f72") + block(-160, 0, 270, 110, MARBLE)
    church += (
        taper(-160, 110, 282, 230, 26, TILE)
        + arches(-168, 10, 18, 44, "#948aa0", 7, 33)
        + arches(-168, 68, 12, 28, "#948aa0", 10, 23)
    )
    return church + place(tower + arches(0, 0, 26, 44, DARK), 90, turn=-6)


def duomo():
    ribs = line("M70 360Q4 320 2 210M70 360Q136 320 138 210M70 360V210", MARBLE, 5)
    return (
        block(-60, 0, 330, 130, MARBLE)
        + taper(-60, 130, 340, 310, 26, TILE)
        + arches(-70, 70, 14, 44, JADE, 7, 40)
        + block(70, 0, 210, 210, MARBLE)
        + dome(70, 210, 206, 152, TILE)
        + ribs
        + turret(70, 356, 26, 40, MARBLE, MARBLE)
        + "".join(circle(x, 176, 14, JADE) for x in spaced(70, 3, 66))
        + block(-220, 0, 62, 320, MARBLE)
        + block(-220, 320, 74, 14, STONE)
        + "".join(arches(-224, y, 12, 44, JADE, 2, 22) for y in (130, 196, 262))
        + "".join(house(x, 0, 84, 48 + x % 30, SAND, TILE) for x in spaced(0, 7, 92))
    )


def alpine_chapel():
    towers = pillar(-210, 200, 380, "#d8bdb8") + pillar(130, 190, 350, "#d8bdb8") + pillar(-40, 220, 450, "#e6ccc4")
    chapel = (
        house(150, 20, 96, 60, WHITE, TIMBER, gable=True) + block(214, 20, 34, 130, WHITE) + onion(214, 150, 46, RED)
    )
    return towers + mound(-20, 900, 90, "#5fa257") + chapel + clock(212, 128, 9)


# Japan


def fuji_pagoda():
    mountain = rock("M-520 0Q-210 150-118 400H-30Q70 150 400 0", "M40 0Q-40 200-56 400H-30Q70 150 400 0", "#7d8fd0")
    snow = path(
        "M-118 400H-30Q-6 336 32 276L-8 296-26 256-58 292-86 250-108 294-152 262-142 304-180 280Q-142 336-118 400Z",
        WHITE,
    )
    floors = "".join(
        block(210, 56 * i, 96 - 11 * i, 40, RED)
        + panes(207, 56 * i + 12, 12, 18, WINDOW, 2, 24)
        + eaves(210, 56 * i + 36, 176 - 16 * i, 24, "#3f5560")
        for i in range(5)
    )
    return mountain + snow + floors + spire(210, 282, 10, 84, GOLD)


def torii():
    legs = "".join(
        taper(x, -10, 40, 30, 290, RED)
        + panes(x, -10, 18, 130, shaded(RED), 2, 96)
        + panes(x, 76, 120, 14, RED)
        + panes(x, 118, 30, 9, DARK, 2, 96)
        for x in (-126, 126)
    )
    lintel = path("M-216 300Q0 268 216 300L206 274Q0 250-206 274Z", RED) + path(
        "M-240 326Q0 288 240 326L222 298Q0 268-222 298Z", "#3f5560"
    )
    return legs + block(0, 200, 390, 24, RED) + panes(0, 222, 36, 48, GOLD) + lintel


def white_keep():
    roof = "#566a80"
    floors = "".join(
        block(0, y, width, 50, WHITE)
        + panes(-6, y + 16, 9, 16, DARK, width // 40, 30)
        + eaves(0, y + 44, width + 76, 30, roof, 0.6)
        for y, width in [(96, 290), (164, 236), (232, 180), (300, 120)]
    )
    gables = "".join(
        spire(x, y, 104, 44, roof) + spire(x, y, 72, 30, WHITE) for x, y in [(-76, 146), (76, 146), (0, 214), (0, 356)]
    )
    return (
        mirrored("M0 0H220Q170 30 154 98H0", STONE)
        + line("M-186 24H186M-166 50H166M-156 74H156", shaded(STONE), 2)
        + floors
        + gables
    )


def lattice_tower():
    frame = mirrored("M0 56Q46 52 66 0H100Q30 130 9 380H0", "#ff5a36")
    stripes = taper(0, 240, 52, 41, 36, WHITE) + taper(0, 316, 31, 24, 32, WHITE)
    lattice = line("M-60 60 44 104-36 146M60 60-44 104 36 146M-30 186 24 236M30 186-24 236", WINDOW, 3)
    return (
        frame
        + stripes
        + lattice
        + block(0, 152, 96, 28, WHITE)
        + panes(0, 161, 8, 10, WINDOW, 7, 12)
        + block(0, 372, 38, 18, WHITE)
        + spire(0, 390, 12, 110, "#ff5a36")
    )


# Norway


def longship():
    hull = path(
        "M-190 150Q-166 160-158 136-176 60-110 46H110Q176 60 158 140 166 168 190 152L212 136 184 130Q200 6 110 0H-110Q-200 6-176 132Z",
        TIMBER,
    )
    sail = "".join(
        path(f"M{x} 270q-22-90 0-180h36q-22 90 0 180z", RED if i % 2 else MARBLE)
        for i, x in enumerate(range(-100, 110, 36))
    )
    shields = "".join(circle(x, 42, 14, GOLD if i % 2 else AZURE) for i, x in enumerate(spaced(0, 7, 34)))
    return place(line("M6 40V300M-108 270H122", TIMBER, 7) + sail + hull + shields + flag(6, 296, RED), 0, -40)


def fishing_cabins():
    cabins = [(-210, 110, RED), (-60, 130, RED), (84, 100, GOLD), (214, 116, RED)]
    return mound(40, 760, 46, "#e6eef9") + "".join(
        panes(x, -14, 6, 50, DARK, 5, width / 4.4) + house(x, 34, width, 62, wall, WHITE, gable=True)
        for x, width, wall in cabins
    )


def stave_church():
    wall, roof = "#94603a", "#54392f"
    tiers = "".join(
        block(0, y, width, 46, wall)
        + arches(-4, y + 14, 9, 20, WINDOW, width // 44, 36)
        + taper(0, y + 42, width + 44, width * 0.55, 52, roof)
        for y, width in [(0, 290), (88, 196), (176, 120), (264, 52)]
    )
    dragons = line(
        "M-52 266Q-84 270-92 304M52 266Q84 270 92 304M-84 178Q-120 182-128 216M84 178Q120 182 128 216", roof, 7
    )
    return tiers + dragons + spire(0, 352, 36, 96, roof) + spire(0, 48, 110, 62, wall) + arches(0, 0, 32, 50, DARK)


def arctic_cathedral():
    fins = "".join(spire(-60 + 44 * i, 0, 220, 310 - 34 * min(i, 8 - i), "#e6eef9") for i in range(6, 0, -1))
    return (
        fins
        + spire(-60, 0, 270, 340, WHITE)
        + path("M-160 0-60 276 40 0Z", WINDOW)
        + line("M-60 0V270M-100 160H-20", WHITE, 9)
    )


# United States


def liberty():
    copper = "#74d0b4"
    robe = rock(
        "M-36 0-26 110-32 152-46 226-32 230-12 164H18L34 146 46 104 32 86 38 0",
        "M10 0 18 90 4 164H18L34 146 46 104 32 86 38 0",
        copper,
    )
    crown = line("M2 186-20 200M2 186-10 212M2 186 3 216M2 186 16 212M2 186 25 200", copper, 4) + circle(
        2, 180, 15, copper
    )
    torch = block(-39, 228, 24, 7, copper) + path("M-47 235Q-52 252-38 268-26 248-31 235Z", WINDOW)
    plinth = (
        taper(0, 0, 250, 230, 44, STONE)
        + taper(0, 44, 116, 84, 120, MARBLE)
        + block(0, 160, 100, 14, STONE)
        + panes(0, 112, 9, 34, DARK, 3, 20)
    )
    return (
        mound(0, 480, 26, GRASS)
        + plinth
        + place(robe + crown + torch + line("M-22 140 26 96M-22 100 20 50", shaded(copper), 3), 0, 174, 1.15)
    )


def lighthouse():
    bands = "".join(taper(0, 90 + 48 * i, 92 - 7 * i, 85 - 7 * i, 48, RED if i % 2 else WHITE) for i in range(5))
    beam = path("M0 358-470 420V310ZM0 358 470 420V310Z", WINDOW, opacity=0.22)
    cliff = rock("M-250-6-190 60-110 96H470V-6", "M-40-6 20 50 130 30 210 66 470 50V-6", "#8a7f86")
    top = block(0, 330, 82, 9, DARK) + panes(0, 339, 42, 36, WINDOW) + dome(0, 375, 56, 32, RED)
    return beam + cliff + house(140, 94, 140, 62, WHITE, RED) + bands + top + arches(-4, 92, 20, 36, DARK)


def buttes():
    sandstone = "#e0703f"
    return (
        pillar(-170, 230, 330, sandstone)
        + pillar(-30, 40, 290, sandstone)
        + taper(-140, 0, 520, 270, 120, "#d4794a")
        + pillar(230, 150, 240, sandstone)
        + pillar(140, 28, 210, sandstone)
        + taper(214, 0, 360, 180, 86, "#d4794a")
    )


def granite_dome():
    granite = "#cfc8cc"
    cliff = rock("M-470 0V400L-290 390Q-230 380-220 300L-180 0", "M-270 0-262 384Q-230 370-220 300L-180 0", granite)
    half = rock("M-90 0 10 200 40 400Q170 420 230 280T440 0", "M-90 0 10 200 40 400 76 402 96 190 60 0", granite)
    return (
        half
        + cliff
        + line("M-330 386V20", WHITE, 13, opacity=0.9)
        + line("M130 350 140 190M180 290 200 130", shaded(granite), 3)
    )


def suspension_bridge():
    paint = "#f0502f"
    towers = "".join(
        panes(x, -8, 15, 380, paint, 2, 42)
        + "".join(panes(x, y, 50, 16, shaded(paint)) for y in (40, 170, 240, 300, 350))
        for x in (-200, 200)
    )
    sag = [(x, 130 + 236 * (min(abs(x), 200) / 200) ** 2 - max(abs(x) - 200, 0) * 0.92) for x in range(-460, 461, 20)]
    cable = "M" + " ".join(f"{x} {y:.0f}" for x, y in sag)
    hangers = "".join(f"M{x} 104V{y:.0f}" for x, y in sag)
    return line(hangers, paint, 1.8) + line(cable, paint, 5) + towers + rect(-470, 92, 940, 16, shaded(paint))


# Brazil


def corcovado():
    peak = rock("M-420 0Q-200 90-150 290H-84Q-50 120 110 0", "M-60 0Q-120 140-110 290H-84Q-50 120 110 0", "#3f8a5c")
    loaf = rock("M110 0Q170 250 240 240T360 0", "M270 0Q290 140 240 240 310 230 360 0", "#7f9488")
    statue = (
        block(0, 0, 36, 22, STONE) + mirrored("M0 22H16L13 104 68 114V125L7 130H0", WHITE) + circle(0, 140, 10, WHITE)
    )
    return (
        loaf
        + peak
        + place(statue, -117, 288)
        + "".join(block(x, 0, 24, 24 + x * 7 % 34, MARBLE) for x in range(-280, 200, 33))
    )


def waterfalls():
    def fall(x, y, width, height):
        streaks = "".join(
            f"M{at:.0f} {y + height - 12 - at % 23:.0f}v{-height * 0.55:.0f}" for at in spaced(x, width // 16, 15)
        )
        return rect(x - width / 2, y, width, height, "#e9faff", rx=9) + line(streaks, "#9fd8f0", 3)

    def canopy(y):
        return "".join(circle(x, y + x * 7 % 13, 24 + x % 11, "#2f8a55") for x in range(-470, 480, 37))

    rainbow = "".join(
        line(f"M{-r} 10A{r} {r} 0 0 0 {r} 10", colour, 10, opacity=0.4)
        for r, colour in [(380, RED), (370, GOLD), (360, GRASS), (350, AZURE)]
    )
    upper = (
        canopy(262)
        + rect(-470, 0, 940, 260, "#7a5d52")
        + fall(-210, 110, 170, 156)
        + fall(30, 110, 220, 156)
        + fall(270, 110, 120, 156)
    )
    lower = (
        canopy(108)
        + rect(-470, 0, 940, 108, "#6b5048")
        + fall(-290, 0, 110, 136)
        + fall(-40, 0, 300, 140)
        + fall(240, 0, 170, 136)
    )
    return (
        upper + lower + "".join(circle(x, 2, 20 + x % 17, WHITE, opacity=0.75) for x in range(-380, 390, 29)) + rainbow
    )


def crown_cathedral():
    ribs = "".join(
        f"M{240 * s:.0f} 0C{110 * s:.0f} 90 {20 * s:.0f} 190 {104 * s:.0f} 310"
        for s in (-1, -0.8, -0.5, -0.17, 0.17, 0.5, 0.8, 1)
    )
    return (
        mirrored("M0 0H236C150 60 72 140 72 214H0", "#4fc0dc")
        + line(ribs, WHITE, 11)
        + line("M0 214V390M-20 360H20", WHITE, 5)
    )


def stilt_village():
    def hut(x, width, wall):
        return (
            panes(x, -12, 7, 70, TIMBER, 4, width / 3.3)
            + house(x, 56, width, 62, wall, TIMBER)
            + taper(x, 116, width + 44, 24, 70, "#d9b064")
        )

    canoe = path("M-80 20Q-60 0-30 0H40Q66 2 84 22 0 10-80 20Z", TIMBER)
    return (
        hut(-190, 110, "#52b8b0")
        + hut(190, 100, "#f28a5b")
        + hut(0, 150, GOLD)
        + panes(0, 50, 540, 7, TIMBER)
        + place(canoe, 110, -60)
    )


# India


def taj_mahal():
    recess = "#b3a6c4"
    return (
        block(0, 200, 130, 40, WHITE)
        + onion(0, 232, 170, WHITE)
        + spire(0, 420, 7, 50, GOLD)
        + "".join(block(x, 180, 46, 34, WHITE) + onion(x, 210, 58, WHITE) for x in (-112, 112))
        + block(0, 26, 330, 156, WHITE)
        + panes(0, 26, 124, 186, MARBLE)
        + arches(0, 26, 80, 150, recess)
        + arches(0, 26, 30, 56, DARK)
        + "".join(arches(x, y, 26, 52, recess, 2, 44) for x in (-112, 112) for y in (38, 110))
        + minaret(-262, 26, 260, WHITE)
        + minaret(262, 26, 260, WHITE)
        + block(0, 0, 590, 28, MARBLE)
    )


def palace_of_winds():
    wall = "#f28f7a"
    body = ""
    for floor, bays in reversed(list(enumerate([11, 11, 9, 5, 3]))):
        y = floor * 70
        for x in spaced(0, bays, 50):
            body += (
                block(x, y, 50, 62, wall)
                + dome(x, y + 58, 48, 26, "#ffc2a6")
                + arches(x - 3, y + 26, 22, 28, MARBLE)
                + arches(x - 3, y + 28, 14, 22, JADE)
            )
    return body + "".join(spire(x, 362, 7, 30, GOLD) for x in spaced(0, 3, 50))


def houseboat():
    cabin = path("M-190 40Q-190 150-110 150H120Q200 150 200 40Z", "#dcb26c") + line(
        "M-176 112H186M-150 134H160", "#a87c42", 3
    )
    hull = path("M-290 96Q-250 0-170 0H180Q260 0 296 96 240 44 180 42H-170Q-236 44-290 96Z", "#4a3028")
    return place(dome(10, 146, 190, 50, "#c2954f") + cabin + arches(4, 46, 46, 56, WINDOW, 4, 80) + hull, 0, -24)


def stupa():
    steps = "".join(
        block(0, 26 * i, 280 - 42 * i, 26, WHITE) + panes(0, 26 * i + 22, 288 - 42 * i, 4, RED) for i in range(4)
    )
    colours = [AZURE, WHITE, RED, GRASS, GOLD]
    bunting = "".join(
        rect(side * 24 * i - 8, 372 - 36 * i + 0.95 * i * i - 20, 16, 20, colours[i % 5])
        for side in (-1, 1)
        for i in range(1, 17)
    )
    ropes = line("M0 372Q204 66 408 35M0 372Q-204 66-408 35M408 35V0M-408 35V0", DARK, 1.5)
    return (
        ropes
        + bunting
        + steps
        + mirrored("M0 104H62C100 170 80 214 0 218", WHITE)
        + block(0, 214, 52, 28, GOLD)
        + spire(0, 242, 42, 140, GOLD)
        + circle(0, 384, 9, GOLD)
        + arches(0, 130, 32, 50, RED)
    )


# United Kingdom


def big_ben():
    wall = "#e6c486"
    hall = (
        block(-130, 0, 440, 110, wall)
        + taper(-130, 110, 440, 420, 24, SLATE)
        + "".join(spire(x, 106, 10, 48, wall) for x in spaced(-130, 10, 47))
    )
    hall += (
        "".join(arches(-136, y, 9, 30, WINDOW, 17, 23.5) for y in (18, 64))
        + battlement(-290, 0, 84, 230, wall)
        + arches(-296, 150, 14, 56, WINDOW, 2, 26)
        + flag(-290, 240, RED)
    )
    tower = (
        block(130, 0, 72, 280, wall)
        + panes(124, 16, 4, 250, shaded(wall), 3, 17)
        + block(130, 274, 90, 80, wall)
        + clock(128, 314, 30)
    )
    return (
        hall
        + tower
        + taper(130, 354, 90, 44, 44, SLATE)
        + block(130, 398, 42, 22, GOLD)
        + spire(130, 420, 46, 76, SLATE)
    )


def stone_circle():
    def gate(x, height, colour):
        return (
            pillar(x - 44, 70, height, colour)
            + pillar(x + 44, 70, height, colour)
            + rect(x - 82, height - 8, 164, 38, colour, rx=8)
        )

    far, near = "#948f98", "#c2bab2"
    return (
        gate(-120, 150, far) + gate(130, 160, far) + gate(-240, 180, near) + gate(0, 220, near) + gate(244, 170, near)
    )


def viaduct():
    openings = "".join(arch_outline(x, -4, 68, 176) for x in spaced(0, 10, 92))
    coaches = "".join(
        rect(x - 44, 212, 88, 36, "#b02f3c", rx=5) + panes(x, 228, 11, 12, WINDOW, 4, 19) for x in (20, 114, 208, 302)
    )
    engine = rect(-140, 212, 108, 30, DARK, rx=10) + panes(-50, 212, 36, 46, DARK) + panes(-122, 238, 13, 22, DARK)
    steam = "".join(
        circle(-118 + 30 * i, 274 + 34 * i**0.6, 12 + 4 * i, WHITE, opacity=0.9 - 0.11 * i) for i in range(7)
    )
    return (
        path("M-470-4V204H470V-4Z" + openings, STONE, fill_rule="evenodd")
        + rect(-470, 198, 940, 12, shaded(STONE))
        + steam
        + coaches
        + engine
    )


def loch_castle():
    wall = "#b8aa9c"
    castle = (
        battlement(-190, 30, 230, 80, wall)
        + battlement(-70, 30, 120, 220, wall)
        + turret(-290, 30, 50, 120, wall, SLATE)
        + flag(-70, 260, AZURE)
    )
    castle += "".join(arches(-80, y, 13, 28, WINDOW, 2, 40) for y in (120, 190)) + arches(-190, 40, 32, 50, DARK)
    monster = line("M170-30V16Q170 40 148 38M206-30Q222 6 238-30M262-30Q274-4 286-30", "#2f6a5c", 15)
    return castle + mound(-170, 480, 50, GRASS) + monster


# China


def great_wall():
    wall = "#e0c090"
    crest = "M-470 60Q-360 40-250 120T-40 150Q60 150 170 270 300 190 470 230"
    towers = "".join(
        place(
            battlement(0, 0, 84, 84, wall) + arches(-6, 40, 14, 28, DARK, 2, 28) + eaves(0, 96, 104, 30, RED),
            x,
            y,
            scale,
        )
        for x, y, scale in [(-236, 104, 1.15), (170, 250, 0.9)]
    )
    merlons = path(crest, "none", stroke=wall, stroke_width=22, stroke_dasharray="12 9")
    return (
        path(crest + "V-6H-470Z", "#8f9448")
        + place(merlons, 0, 14)
        + line(crest, wall, 32)
        + place(line(crest, shaded(wall), 9), 0, -14)
        + towers
    )


def junk():
    def sail(x, scale):
        battens = line("M0 0V250M-30 50 96 40M-36 96 104 100M-34 142 96 160M-26 186 72 214", "#7d2a22", 3)
        return place(path("M-22 14Q-50 130-18 216L44 262Q130 150 88 10Z", RED) + battens, x, 36, scale)

    return place(
        sail(-120, 0.7) + sail(0, 1.1) + path("M-180 60Q-150 0-110 0H120Q160 10 176 80L110 70 100 40H-110Z", TIMBER),
        0,
        -30,
    )


def temple_of_heaven():
    roof = "#2f55b0"
    terraces = "".join(
        block(0, 20 * i, 560 - 90 * i, 20, WHITE) + panes(0, 20 * i + 4, 4, 12, STONE, 20 - 3 * i, 26) for i in range(3)
    )
    halls = "".join(
        block(0, y, width, height, RED)
        + panes(0, y + height - 16, width, 12, "#3fb0a0")
        + eaves(0, y + height - 4, width + 110, rise, roof, ridge)
        for y, width, height, rise, ridge in [
            (60, 240, 84, 42, 0.52),
            (180, 180, 38, 40, 0.44),
            (252, 124, 38, 86, 0.04),
        ]
    )
    return terraces + halls + panes(0, 62, 18, 54, WINDOW, 5, 42) + ellipse(0, 382, 10, 15, GOLD)


def pearl_tower():
    pearls = "".join(
        circle(-90, y, r, "#f25c9c") + panes(-90, y - 4, 2 * r, 8, WINDOW) for y, r in [(130, 46), (320, 34), (396, 13)]
    )
    pearl = (
        line("M-150 0-90 120-30 0M-102 0V320M-78 0V320", "#e2dcf0", 11) + spire(-90, 320, 16, 180, "#e2dcf0") + pearls
    )
    opener = taper(80, 0, 80, 56, 340, "#7fb0e8") + taper(80, 296, 24, 36, 28, DARK)
    twist = rock(
        "M150 0Q150 240 172 430L222 410Q250 200 240 0", "M170 0Q236 180 204 417L222 410Q250 200 240 0", "#8fd0e8"
    )
    return opener + twist + line("M80 10V280M170 0Q236 180 204 414", WINDOW, 3) + pearl


# Australia


def opera_house():
    def shell(x, scale, mirror=False):
        body = path("M0 0-60 200Q40 90 40 0Z", "#6b5a78") + rock(
            "M20 0Q0 110-66 210 110 190 170 0", "M110 0Q70 150-66 210 110 190 170 0", WHITE
        )
        return place(body, x, 40, scale, mirror=mirror)

    return (
        shell(250, 0.72, True)
        + shell(-40, 1.3)
        + shell(-140, 1.0)
        + shell(-230, 0.7)
        + block(0, 0, 640, 44, "#d9a884")
        + panes(0, 18, 30, 7, WINDOW, 13, 44)
    )


def uluru():
    gullies = line("M-220 170-250 40M-140 200-160 60M-50 210-56 90M40 212 56 50M130 204 160 80", "#b04a30", 8)
    return (
        rock(
            "M-380 0Q-330 40-300 140-280 200-180 212 0 240 200 214 290 200 320 110 340 30 390 0",
            "M230 0Q240 130 200 214 290 200 320 110 340 30 390 0",
            "#e8683a",
        )
        + gullies
    )


def sea_stacks():
    limestone = "#eab676"
    surf = "".join(ellipse(x, 0, width, 7, WHITE) for x, width in [(-220, 56), (-50, 96), (130, 60)])
    return (
        pillar(-220, 80, 170, limestone)
        + pillar(130, 90, 210, limestone)
        + pillar(-50, 150, 320, limestone)
        + pillar(400, 380, 290, limestone)
        + surf
    )


def windpump():
    steel = "#e0e0ea"
    blades = "".join(place(path("M-3 22-11 82H11L3 22Z", steel), turn=24 * i) for i in range(15))
    tower = line("M-120 0-74 320H-66L-20 0M-120 0-31 80-98 160-53 230M-20 0-109 80-42 160-87 230", "#6b5560", 5)
    vane = line("M-70 330H50", "#6b5560", 5) + path("M30 330 96 360V300Z", RED)
    return (
        tower
        + vane
        + place(blades + circle(0, 0, 10, DARK), -70, 330)
        + house(170, 0, 170, 62, MARBLE, RED)
        + block(30, 0, 66, 70, "#a8b0c0")
    )


# Mexico


def _stepped_pyramid(colour, steps):
    terraces = "".join(
        taper(0, 28 * i, 580 - 52 * i, 556 - 52 * i, 28, colour)
        + panes(0, 28 * i + 25, 560 - 52 * i, 3, shaded(colour, 0.35))
        for i in range(steps)
    )
    treads = "".join(f"M-26 {y}h52" for y in range(8, 28 * steps, 11))
    return terraces + taper(0, 0, 112, 64, 28 * steps, MARBLE) + line(treads, shaded(colour), 2)


def maya_pyramid():
    return (
        _stepped_pyramid("#d9c8a4", 9)
        + block(0, 252, 116, 66, "#d9c8a4")
        + block(0, 300, 128, 8, MARBLE)
        + panes(-4, 252, 18, 36, DARK, 3, 30)
    )


def mission():
    towers = "".join(
        block(x, 0, 84, 170, WHITE)
        + block(x, 170, 62, 70, WHITE)
        + arches(x - 4, 184, 22, 42, DARK)
        + dome(x, 240, 56, 40, WHITE)
        + line(f"M{x} 280v28m-9-10h18", DARK, 3)
        for x in (-106, 106)
    )
    front = (
        block(0, 0, 130, 160, "#d98f5c")
        + dome(0, 160, 110, 48, "#d98f5c")
        + arches(0, 0, 46, 76, DARK)
        + circle(0, 126, 16, WINDOW)
    )
    return block(0, 0, 480, 70, MARBLE) + arches(0, 0, 28, 50, "#a8886f", 10, 46) + front + towers


def sea_arch():
    cliff = "#e2b486"
    outline = "M-210 0-186 150-130 270-20 310 90 290 200 360 470 330V0H70Q60 190-30 196-110 180-116 0"
    return (
        pillar(-310, 80, 150, cliff)
        + rock(outline, "M70 0Q60 190-30 196 110 240 150 130L200 220 260 90 470 170V0", cliff)
        + ellipse(-164, 0, 66, 7, WHITE)
    )


def _balloon(x, y, scale, colour, stripe):
    envelope = "M0 30H12C30 60 62 80 62 120A62 60 0 0 1 0 180"
    gore = path("M-4 30C-36 110-30 170 0 180 30 170 36 110 4 30Z", stripe)
    return place(
        mirrored(envelope, colour) + gore + line("M-10 30-7 12M10 30 7 12", DARK, 1.5) + block(0, 0, 18, 14, TIMBER),
        x,
        y,
        scale,
    )


def balloons():
    return (
        _stepped_pyramid("#c9a080", 6)
        + _balloon(-190, 230, 1.2, RED, GOLD)
        + _balloon(190, 280, 0.85, AZURE, WHITE)
        + _balloon(20, 370, 0.5, GOLD, RED)
    )
