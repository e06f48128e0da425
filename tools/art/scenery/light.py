"""Times of day: the sky's colours, and what they do to everything beneath."""

from dataclasses import dataclass

from svg import mix, multiply


@dataclass(frozen=True)
class Light:
    sky: tuple  # from the zenith to the horizon; the upper ones are deep enough for white tiles and text
    tint: str  # the colour of the light, multiplied into the land
    haze: str  # what far things fade to
    shade: str  # what near things fade to
    sun: str
    sun_height: int
    night: bool = False
    aurora: bool = False

    def tone(self, colour, depth=0.0):
        """A daylight colour in this light: `depth` runs from -1 (nearest, in shade) to 1 (lost in the haze)."""
        lit = multiply(colour, self.tint)
        if depth >= 0:
            return mix(lit, self.haze, depth)
        # Shade is lit by the sky; darkening by its colour first keeps it from turning grey.
        return mix(multiply(lit, mix("#ffffff", self.sky[0], -depth * 0.8)), self.shade, depth * depth)


NOON = Light(("#1c62cc", "#3590e6", "#74c0f2", "#d4f0fa"), "#ffffff", "#a5d2f0", "#0c3550", "#fffbe2", 470)
MORNING = Light(("#2a6cc8", "#4f9fe0", "#9ccfea", "#ffeec6"), "#fffaee", "#b4d2e4", "#103c4a", "#fff7d6", 340)
TROPIC = Light(("#0a72b4", "#14a2cc", "#66d0dc", "#e6fad8"), "#fcfff4", "#9adcd8", "#06404a", "#ffffe6", 440)
MIST = Light(("#2c6a84", "#4f96a2", "#94c4bc", "#f4f0d0"), "#f4fcf0", "#b8d8cc", "#123a40", "#fffbe6", 370)
DAWN = Light(("#4a55b4", "#8a7ad0", "#eaa0c4", "#ffe2c4"), "#ffeef0", "#dcb4d8", "#2c2660", "#fff5dc", 290)
GOLDEN = Light(("#3654b0", "#7c7cc8", "#f8ac84", "#ffe08a"), "#fff2d8", "#e8b4a8", "#2c2850", "#fff6cc", 310)
SUNSET = Light(("#3a2e84", "#96489c", "#f27c78", "#ffd084"), "#ffd8c8", "#dc8ca0", "#281a4c", "#fff0c0", 250)
EMBER = Light(("#6a2460", "#c4445a", "#f58448", "#ffd670"), "#ffd6ac", "#ec9468", "#3c1434", "#fff2b8", 270)
TWILIGHT = Light(
    ("#161e5c", "#34409a", "#8464bc", "#f7a8a0"), "#d0c4f0", "#8670b8", "#141440", "#fff6e0", 440, night=True
)
NIGHT = Light(("#0a1240", "#14296c", "#24509a", "#4f8cc0"), "#a4b8ec", "#34609e", "#081030", "#fff8dc", 450, night=True)
AURORA = Light(
    ("#08143a", "#0e2c5c", "#14587a", "#3c9c9c"),
    "#a8ccec",
    "#2c6c90",
    "#081834",
    "#f0fff8",
    480,
    night=True,
    aurora=True,
)
FROST = Light(("#3458b0", "#5c8cd8", "#a4bcec", "#fce4e8"), "#f4f6ff", "#bccaf0", "#24407c", "#fffaf0", 300)
