"""Every translate id that the code spells out has a text, also on screens that no journey opens."""

import json
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
USE = re.compile(r'\b(?:Tr|Key|SetLanguageKey|GetConfigTranslateById)\(\s*"([^"]+)"\s*[,)]')
NOT_A_USE = re.compile(r"//.*|Storages::Key")

ids = {text_id for file in ROOT.glob("assets/texts/*.json") for text_id in json.loads(file.read_text("utf-8"))}
uses = [
    (file.relative_to(ROOT), text_id)
    for file in sorted([*ROOT.glob("src/**/*.cpp"), *ROOT.glob("src/**/*.h")])
    for text_id in USE.findall(NOT_A_USE.sub("", file.read_text("utf-8")))
]
assert uses, "the pattern no longer finds any use"
sys.exit("\n".join(f'{file}: there is no text "{text_id}"' for file, text_id in uses if text_id not in ids) or None)
