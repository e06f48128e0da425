"""Backdrops and postcards: one layered landscape for each place, seen whole or cropped to its landmark."""

from recipes import OpaqueSvg
from scenery.landscape import HEIGHT, WIDTH, paint
from scenery.places import BLANK, JOURNEY, SEASONS
from svg import document

POSTCARD_PIXELS = (768, 576)
THUMBNAIL_PIXELS = (384, 288)
POSTCARD_VIEW = (10, 450, 880, 660)


def pictures():
    for name, place in JOURNEY.items():
        yield f"Game/Background/{name}", _backdrop(name, place)
        yield f"Game/Postcard/{name}", _postcard(name, place)
        yield f"Game/PostcardThumbnail/{name}", _postcard(name, place, THUMBNAIL_PIXELS)
    for name, place in SEASONS.items():
        yield f"Game/DailyBgV2/{name}", _backdrop(name, place)
    yield "UIImage/bg_nopack/clt_card_default", _postcard("blank", BLANK)


def _backdrop(name, place):
    return OpaqueSvg(document(WIDTH, HEIGHT, paint(name, place, backdrop=True)))


def _postcard(name, place, pixels=POSTCARD_PIXELS):
    return OpaqueSvg(document(*pixels, paint(name, place, backdrop=False), view=POSTCARD_VIEW))
