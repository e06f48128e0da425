"""The art build: what it redraws, what it refuses, and that the journey's tables agree with each other."""

import json
import sys
import tempfile
import unittest
from itertools import accumulate
from pathlib import Path
from unittest import mock

ROOT = Path(__file__).resolve().parents[2]
sys.path += [str(ROOT / "tools" / "art"), str(ROOT / "tools" / "assetlib")]

from PIL import Image

import catalogue
import incremental


def dot(colour):
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><circle cx="8" cy="8" r="4" fill="{colour}"/></svg>'


@mock.patch.object(catalogue, "GENERATORS", [])
class BuildTest(unittest.TestCase):
    def setUp(self):
        folder = Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.sources, self.out = folder / "sources", folder / "out"
        self.sources.mkdir()
        (self.sources / "dot.svg").write_text(dot("red"))

    def build(self, icons):
        (self.sources / "some.icons.json").write_text(json.dumps(icons))
        return incremental.build(
            "art", self.out, incremental.digest_folders(self.sources), lambda: catalogue.plan(self.sources)
        )

    def test_redraws_only_what_changed(self):
        icons = {"a/alias": "dot", "a/star": "⭐"}
        self.build(icons)
        self.assertEqual(self.build(icons), 0)

        (self.sources / "dot.svg").write_text(dot("blue"))
        self.assertEqual(self.build(icons), 2)
        with Image.open(self.out / "a/alias.png") as alias:
            self.assertEqual(alias.getpixel((8, 8)), (0, 0, 255, 255))
            self.assertEqual(alias.getpixel((2, 8)), (0, 0, 255, 0), "clear pixels take the edge's colour")

        (self.out / "a/star.png").unlink()
        self.assertEqual(self.build(icons), 1)
        self.assertEqual(self.build({"a/alias": "dot"}), 0)
        self.assertFalse((self.out / "a/star.png").exists())

    def test_names_the_culprit_every_time(self):
        for icons, culprit in [
            ({"a": "nothing"}, "nothing"),
            ({"b": "c", "c": "b"}, "b is"),
            ({"dot": "⭐"}, "dot"),
            ({"two": "⭐⭐"}, "two"),
        ]:
            for _ in range(2):
                with self.subTest(icons), self.assertRaisesRegex(incremental.AssetError, culprit):
                    self.build(icons)


class JourneyTest(unittest.TestCase):
    def test_groups_postcards_and_countries_end_together(self):
        def rows(table):
            return json.loads((ROOT / "assets" / "tables" / f"{table}.json").read_text())

        chapters = {row["id"]: row["level_groups"] for row in rows("chapter")}
        pictures = {int(row["id"]): "Game/Postcard/" + row["background"] for row in rows("levelgroup")}
        route = [
            (int(row["id"]), group, row["level_num"])
            for row in rows("chapter_list")
            for group in chapters[row["chapter"]]
        ]
        lengths = [length for _, _, length in route]
        ends = list(accumulate(lengths))

        self.assertEqual(ends[-1], 1000)
        self.assertEqual([row["level"] for row in rows("chapter_check156")], lengths)
        self.assertEqual(
            [
                (card["country_id"], card["picture_front"], card["level"], len(card["crowns"]))
                for card in rows("footp_postcard")
            ],
            [(country, pictures[group], end, length) for (country, group, length), end in zip(route, ends)],
        )
        self.assertEqual(
            {row["id"]: row["level"] for row in rows("footp_country")}, {stop[0]: end for stop, end in zip(route, ends)}
        )


if __name__ == "__main__":
    unittest.main()
