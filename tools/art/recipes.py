"""The ways in which a picture file is made."""

import io
import shutil
import subprocess
from dataclasses import dataclass
from pathlib import Path

from PIL import Image, ImageDraw, ImageFilter, ImageFont

from incremental import AssetError, digest

FONT_DIR = Path("/usr/share/fonts/truetype")
EMOJI_POINTS = 109  # the only size that the bitmap font has
EMOJI_PIXELS = 136
JPEG_QUALITY = 92

_OWN_CODE = Path(__file__).read_bytes()


class Recipe:
    suffix = ".png"

    def fingerprint(self):
        return digest(_OWN_CODE, repr(self))


@dataclass(frozen=True)
class Svg(Recipe):
    """A drawing with transparency, rendered at the size that it states."""

    text: str

    def write(self, path):
        _save_sprite(_render(self.text), path)


@dataclass(frozen=True)
class OpaqueSvg(Recipe):
    """A large drawing without transparency."""

    text: str
    suffix = ".jpg"

    def write(self, path):
        _render(self.text).convert("RGB").save(path, quality=JPEG_QUALITY, subsampling=0)


@dataclass(frozen=True)
class Emoji(Recipe):
    """One colour emoji, centred on a square."""

    text: str

    def write(self, path):
        font = ImageFont.truetype(str(FONT_DIR / "noto" / "NotoColorEmoji.ttf"), EMOJI_POINTS)
        # Drawing blends all four channels with the empty canvas, which leaves them premultiplied.
        canvas = Image.new("RGBA", (2 * EMOJI_PIXELS, 2 * EMOJI_PIXELS))
        ImageDraw.Draw(canvas).text((0, 0), self.text, font=font, embedded_color=True)
        box = canvas.getbbox()
        if not box or box[2] > EMOJI_PIXELS:
            raise AssetError(f"{self.text!r} is not one emoji of the font")
        glyph = Image.frombytes("RGBa", canvas.size, canvas.tobytes()).convert("RGBA").crop(box)
        icon = Image.new("RGBA", (EMOJI_PIXELS, EMOJI_PIXELS))
        icon.paste(glyph, ((EMOJI_PIXELS - glyph.width) // 2, (EMOJI_PIXELS - glyph.height) // 2))
        _save_sprite(icon, path)


@dataclass(frozen=True)
class Copy(Recipe):
    """A file of the system, as it is."""

    source: Path

    def write(self, path):
        shutil.copyfile(self.source, path)


def _render(svg):
    result = subprocess.run(["rsvg-convert"], input=svg.encode(), capture_output=True, check=False)
    if result.returncode != 0:
        raise AssetError(" ".join(result.stderr.decode().split()))
    return Image.open(io.BytesIO(result.stdout)).convert("RGBA")


def _save_sprite(image, path):
    """Saves with the edge colours spread into the clear pixels, so that scaling leaves no dark fringe."""
    alpha = image.getchannel("A")
    solid = alpha.point(lambda value: 255 if value else 0)
    opaque = image.copy()
    opaque.putalpha(solid)
    premultiplied = Image.merge(
        "RGBa", [band.filter(ImageFilter.BoxBlur(3)) for band in opaque.convert("RGBa").split()]
    )
    result = Image.composite(image, premultiplied.convert("RGBA"), solid)
    result.putalpha(alpha)
    result.save(path, compress_level=3)
