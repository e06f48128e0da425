"""Makes each decoration place's intro clip from its own art and sounds, once those are built. See
docs/art-and-sound.md."""

import argparse
import functools
import json
import subprocess
import sys
from dataclasses import dataclass
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.append(str(HERE.parent / "assetlib"))
sys.path.append(str(HERE.parent / "art"))

import incremental
from incremental import AssetError, digest

# The clip: portrait, as the screen is, and short enough to watch once without wanting to skip it.
WIDTH, HEIGHT, RATE, SECONDS = 540, 960, 30, 6
MOST_BYTES = 600 * 1024
# The place's art: 1080 x 1920, drawn on with 240 pixels more above and below.
ART_WIDTH, ART_HEIGHT, BEYOND = 1080, 1920, 240
# The camera starts close on the upper part of the place and draws back to show all of it, as the scene then does.
START_ZOOM, START_CENTRE_Y = 1.7, 640
# What the place sounds like, and the flourish with which its name comes.
AMBIENT = {"room": "crickets", "garden": "birds", "street": "wind", "harbour": "shore"}
FLOURISH, FLOURISH_AT = "open_foot_print", 0.6
ENCODER = ["-c:v", "libx264", "-preset", "veryfast", "-crf", "27", "-maxrate", "560k", "-bufsize", "1100k",
           "-pix_fmt", "yuv420p", "-g", str(2 * RATE), "-c:a", "aac", "-b:a", "48k", "-ar", "44100", "-ac", "2"]
_OWN_CODE = Path(__file__).read_bytes()


@dataclass(frozen=True)
class Clip:
    """One place's clip; its fingerprint is that of everything it is made from."""

    scene: int
    inputs: tuple
    marks: tuple
    suffix = ".bytes"

    def fingerprint(self):
        return digest(_OWN_CODE, self.scene, *self.marks)

    def write(self, path):
        backdrop, layout, items, ambient, flourish = self.inputs
        canvas = _whole_place(backdrop, layout, items)
        draft = path.with_name(path.name + ".mp4")
        sound = (f"[1:a]atrim=0:{SECONDS},afade=t=in:d=0.8,afade=t=out:st={SECONDS - 1.2}:d=1.2[bed];"
                 f"[2:a]adelay={int(FLOURISH_AT * 1000)}:all=1[call];[bed][call]amix=inputs=2:normalize=0[sound]")
        command = ["ffmpeg", "-nostdin", "-loglevel", "error", "-y", "-f", "rawvideo", "-pix_fmt", "rgb24",
                   "-s", f"{WIDTH}x{HEIGHT}", "-r", str(RATE), "-i", "-", "-i", str(ambient), "-i", str(flourish),
                   "-filter_complex", sound, "-map", "0:v", "-map", "[sound]", *ENCODER, "-t", str(SECONDS),
                   "-threads", "1", "-fflags", "+bitexact", "-flags", "+bitexact", "-f", "mp4", str(draft)]
        with subprocess.Popen(command, stdin=subprocess.PIPE, stderr=subprocess.PIPE) as encoder:
            try:
                for index in range(RATE * SECONDS):
                    encoder.stdin.write(_camera(canvas, index / (RATE * SECONDS - 1)).tobytes())
                encoder.stdin.close()
            except BrokenPipeError:
                pass
            problem = encoder.stderr.read().decode(errors="replace").strip()
        if encoder.returncode != 0:
            raise AssetError(f"ffmpeg failed: {problem.splitlines()[-1] if problem else encoder.returncode}")
        size = draft.stat().st_size
        if size > MOST_BYTES:
            draft.unlink()
            raise AssetError(f"the clip takes {size} bytes, more than {MOST_BYTES}")
        draft.replace(path)


def _whole_place(backdrop, layout, items):
    """The unrestored place: its backdrop with each thing in its broken look where the scene puts it."""
    from PIL import Image

    canvas = Image.open(backdrop).convert("RGB")
    for place in json.loads(layout.read_text())["items"]:
        thing = Image.open(items[place["id"]]).convert("RGBA")
        canvas.paste(thing, (round(place["x"] - thing.width / 2), round(place["y"] + BEYOND - thing.height / 2)), thing)
    return canvas


def _camera(canvas, progress):
    """The picture at `progress` from 0 to 1 of the way, easing in and out."""
    from PIL import Image

    eased = progress * progress * (3 - 2 * progress)
    zoom = START_ZOOM + (1 - START_ZOOM) * eased
    centre_y = BEYOND + START_CENTRE_Y + (ART_HEIGHT / 2 - START_CENTRE_Y) * eased
    scale = ART_WIDTH / zoom / WIDTH  # pixels of the art to one of the clip's
    left, top = ART_WIDTH / 2 - WIDTH / 2 * scale, centre_y - HEIGHT / 2 * scale
    box = (left, top, left + WIDTH * scale, top + HEIGHT * scale)
    return canvas.resize((WIDTH, HEIGHT), Image.BOX, box=box)


def plan(assets):
    from story.scenes import SCENES, scene_item_ids

    clips = {}
    for scene in SCENES:
        folder = assets / f"Assets/ArtStory/s{scene.id}"
        items = {item: folder / f"item_{item}_before.png" for item in scene_item_ids(scene)}
        inputs = (folder / "bg_before.jpg", assets / f"story_s{scene.id}.bytes", items,
                  assets / f"Sound/BgSound/{AMBIENT[scene.kind]}.wav", assets / f"Sound/{FLOURISH}.wav")
        files = [inputs[0], inputs[1], *items.values(), inputs[3], inputs[4]]
        missing = [file for file in files if not file.is_file()]
        if missing:
            raise AssetError(f"{missing[0]} is not built")
        clips[f"Assets/ArtStory/s{scene.id}/video.bytes"] = Clip(scene.id, inputs, tuple(_mark(f) for f in files))
    return clips


@functools.cache
def _mark(file):
    return digest(file.read_bytes())


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--assets", type=Path, required=True, help="the asset folder, with the art and sounds built")
    assets = parser.parse_args().assets
    clips = plan(assets)
    # The clips are judged by what they are made of, which the other generators may just have rewritten.
    marks = digest(_OWN_CODE, *(mark for clip in clips.values() for mark in clip.marks))
    incremental.build("video", assets, marks, lambda: clips)


if __name__ == "__main__":
    incremental.run("video", main)
