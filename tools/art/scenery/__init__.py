"""Backdrops and postcards: one layered landscape for each place, seen whole or cropped to its landmark."""

from recipes import OpaqueSvg
from scenery.landscape import HEIGHT, WIDTH, paint
from scenery.places import BLANK, JOURNEY, MONTHS, SEASONS
from svg import document

POSTCARD_PIXELS = (768, 576)
THUMBNAIL_PIXELS = (384, 288)
POSTCARD_VIEW = (10, 450, 880, 660)
# Wide and low, across the top of a calendar page.
MONTH_PIXELS = (1304, 460)
MONTH_VIEW = (0, 600, 900, 318)


def pictures():
    for name, place in JOURNEY.items():
        yield f"Game/Background/{name}", _backdrop(name, place)
        yield f"Game/Postcard/{name}", _postcard(name, place)
        yield f"Game/PostcardThumbnail/{name}", _postcard(name, place, THUMBNAIL_PIXELS)
    for name, place in SEASONS.items():
        yield f"Game/DailyBgV2/{name}", _backdrop(name, place)
    yield "UIImage/bg_nopack/clt_card_default", _postcard("blank", BLANK)
    yield from _month_pictures()


def _month_pictures():
    """A picture for each calendar month, which stands in for any month that has no picture of its own."""
    prefix = "UIImage/dailypuzzle/daily_progress_bg/daily_progress_"
    for month, place in MONTHS.items():
        yield f"{prefix}month_{month}", _postcard(f"month_{month}", place, MONTH_PIXELS, MONTH_VIEW)
    yield f"{prefix}default", _postcard("month_default", BLANK, MONTH_PIXELS, MONTH_VIEW)


def _backdrop(name, place):
    return OpaqueSvg(document(WIDTH, HEIGHT, paint(name, place, backdrop=True)))


def _postcard(name, place, pixels=POSTCARD_PIXELS, view=POSTCARD_VIEW):
    return OpaqueSvg(document(*pixels, paint(name, place, backdrop=False), view=view))
