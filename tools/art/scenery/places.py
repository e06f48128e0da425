"""What each place looks like. The names are the `background` of the level groups and the daily puzzle's seasons."""

from scenery import landmarks as mark
from scenery.flora import cactus, cherry, cypress, gum, maple, oak, olive, palm, pine, snowy_pine
from scenery.landscape import (
    SAND,
    SNOW,
    Place,
    avenue,
    canal,
    coast,
    dunes,
    fields,
    fjord,
    forest,
    hills,
    karst,
    meadow,
    mesas,
    old_town,
    peaks,
    sands,
    skyline,
    snow_peaks,
    water,
    woods,
)
from scenery.light import AURORA, DAWN, EMBER, FROST, GOLDEN, MIST, MORNING, NIGHT, NOON, SUNSET, TROPIC, TWILIGHT

DRY, OCHRE, AUTUMN = "#b0b060", "#e08a50", "#c9a448"

JOURNEY = {
    "paris_eiffel_tower": Place(MORNING, old_town, mark.eiffel_tower, avenue, cherry),
    "provence_lavender": Place(GOLDEN, hills, mark.farmhouse, fields, cypress, "#7fa058", "#a884ff"),
    "mont_saint_michel": Place(SUNSET, coast, mark.abbey_mount, water, oak),
    "loire_chateau": Place(NOON, forest, mark.chateau, canal, oak),
    "athens_acropolis": Place(NOON, peaks, mark.acropolis, meadow, olive, DRY, "#f0503c"),
    "santorini_domes": Place(DAWN, coast, mark.blue_domes, water, cherry, DRY),
    "meteora_monastery": Place(MORNING, karst, mark.cliff_monastery, woods, oak),
    "mykonos_windmills": Place(TROPIC, coast, mark.windmills, water, olive, DRY),
    "giza_pyramids": Place(MORNING, dunes, mark.pyramids, sands, palm, SAND),
    "nile_feluccas": Place(EMBER, dunes, mark.feluccas, water, palm, SAND),
    "luxor_temple": Place(GOLDEN, mesas, mark.pylon_temple, avenue, palm, SAND),
    "cairo_citadel": Place(TWILIGHT, old_town, mark.citadel_mosque, sands, palm, SAND),
    "rome_colosseum": Place(MORNING, old_town, mark.colosseum, avenue, cypress, DRY),
    "venice_lagoon": Place(SUNSET, old_town, mark.venice, water, cypress),
    "pisa_tower": Place(NOON, hills, mark.leaning_tower, meadow, cypress, accent="#ffffff"),
    "florence_dome": Place(EMBER, hills, mark.duomo, fields, cypress, AUTUMN, "#6fae4a"),
    "dolomites_chapel": Place(MORNING, snow_peaks, mark.alpine_chapel, meadow, pine),
    "fuji_pagoda": Place(FROST, hills, mark.fuji_pagoda, woods, cherry),
    "miyajima_torii": Place(DAWN, peaks, mark.torii, water, maple),
    "himeji_castle": Place(NOON, forest, mark.white_keep, meadow, cherry, accent="#ffc2dc"),
    "tokyo_tower": Place(NIGHT, skyline, mark.lattice_tower, avenue, cherry),
    "geiranger_fjord": Place(NOON, fjord, mark.longship, water, pine),
    "lofoten_cabins": Place(FROST, snow_peaks, mark.fishing_cabins, water, snowy_pine, SNOW),
    "borgund_church": Place(GOLDEN, fjord, mark.stave_church, woods, pine),
    "tromso_aurora": Place(AURORA, snow_peaks, mark.arctic_cathedral, meadow, snowy_pine, SNOW, "#ffffff"),
    "new_york_liberty": Place(MORNING, skyline, mark.liberty, water, oak),
    "maine_lighthouse": Place(TWILIGHT, coast, mark.lighthouse, water, pine),
    "monument_valley": Place(GOLDEN, mesas, mark.buttes, sands, cactus, OCHRE),
    "yosemite_dome": Place(DAWN, snow_peaks, mark.granite_dome, woods, pine),
    "golden_gate": Place(MIST, hills, mark.suspension_bridge, water, cypress),
    "rio_corcovado": Place(TROPIC, peaks, mark.corcovado, water, palm, SAND),
    "iguazu_falls": Place(MORNING, forest, mark.waterfalls, water, palm),
    "brasilia_cathedral": Place(SUNSET, skyline, mark.crown_cathedral, canal, palm),
    "amazon_village": Place(MIST, forest, mark.stilt_village, water, palm),
    "agra_taj_mahal": Place(DAWN, forest, mark.taj_mahal, canal, cypress),
    "jaipur_palace": Place(TROPIC, hills, mark.palace_of_winds, avenue, palm, SAND),
    "kerala_houseboat": Place(GOLDEN, forest, mark.houseboat, water, palm),
    "ladakh_stupa": Place(NOON, snow_peaks, mark.stupa, sands, cypress, "#c9a078"),
    "london_big_ben": Place(TWILIGHT, old_town, mark.big_ben, water, oak),
    "stonehenge_circle": Place(SUNSET, hills, mark.stone_circle, meadow, oak),
    "glenfinnan_viaduct": Place(MIST, peaks, mark.viaduct, meadow, pine, "#8aa050", "#d07ce0"),
    "loch_ness_castle": Place(DAWN, peaks, mark.loch_castle, water, pine),
    "great_wall": Place(MORNING, peaks, mark.great_wall, woods, maple, AUTUMN),
    "guilin_river": Place(MIST, karst, mark.junk, water, oak),
    "beijing_temple": Place(FROST, forest, mark.temple_of_heaven, avenue, snowy_pine, SNOW),
    "shanghai_bund": Place(TWILIGHT, skyline, mark.pearl_tower, water, cherry),
    "sydney_opera": Place(NOON, skyline, mark.opera_house, water, palm),
    "uluru_rock": Place(SUNSET, dunes, mark.uluru, sands, gum, OCHRE),
    "twelve_apostles": Place(MORNING, coast, mark.sea_stacks, water, gum, DRY),
    "outback_windpump": Place(NIGHT, mesas, mark.windpump, meadow, gum, OCHRE),
    "chichen_itza": Place(TROPIC, forest, mark.maya_pyramid, meadow, palm, accent="#ff7a9c"),
    "sonora_mission": Place(EMBER, peaks, mark.mission, sands, cactus, SAND),
    "cabo_arch": Place(TROPIC, coast, mark.sea_arch, water, cactus, SAND),
    "teotihuacan_balloons": Place(DAWN, peaks, mark.balloons, fields, cactus, DRY, "#ffa62e"),
}

SEASONS = {
    "1_1": Place(MORNING, hills, None, fields, cherry, accent="#ff7aa6"),
    "2_1": Place(TROPIC, coast, None, water, palm, SAND),
    "3_1": Place(GOLDEN, peaks, None, woods, maple, AUTUMN),
    "4_1": Place(FROST, snow_peaks, None, woods, snowy_pine, SNOW),
}

# The month pictures of the daily puzzle's calendar, January first.
MONTHS = {
    "01": Place(FROST, snow_peaks, None, woods, snowy_pine, SNOW),
    "02": Place(AURORA, fjord, None, woods, snowy_pine, SNOW),
    "03": Place(DAWN, hills, None, meadow, cherry, accent="#ff9ec0"),
    "04": Place(MORNING, hills, None, fields, cherry, accent="#ff7aa6"),
    "05": Place(NOON, forest, None, meadow, oak, accent="#ffd84a"),
    "06": Place(TROPIC, coast, None, water, palm, SAND),
    "07": Place(NOON, coast, None, water, olive, DRY),
    "08": Place(GOLDEN, dunes, None, sands, cactus, SAND),
    "09": Place(GOLDEN, peaks, None, woods, maple, AUTUMN),
    "10": Place(SUNSET, forest, None, woods, maple, OCHRE),
    "11": Place(MIST, hills, None, meadow, oak, AUTUMN),
    "12": Place(NIGHT, snow_peaks, None, woods, snowy_pine, SNOW),
}

# Shown while a postcard is missing.
BLANK = Place(MORNING, peaks, None, meadow, pine)
