"""Each language speaks to the player in one form of address throughout: the one its other texts use, and in words that
fit any player, whoever they are."""

import json
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]

# For each language, the words of the form that it does not use. Those spoken to the player informally name the formal
# pronouns and the plural imperatives; those spoken to formally (fr, ru, ua) the informal ones.
OTHER_FORM = {
    "cz": r"\b(vy|vás|vám|vámi|váš|vaše|vašeho|vaši|vašich|vašim|vaší|jste)\b|\b\w+(ěte|ejte|ujte|ďte|ťte|žte)\b",
    "sk": r"\b(vás|vám|váš|vaše|vášho|vaši|vašich|vašej|ste)\b|\b\w+(dite|jdite|ajte|ujte|ďte|ťte|žte)\b",
    "sl": r"\b(vam|vaš|vaša|vaše|vaših|ste|niste)\b",
    "pl": r"\b(Pan|Pani|Państwo|Pana|Panu|Państwa|wasz|wasza|wasze|waszych)\b",
    "de": r"(?<![.!?:] )(?<!^)\b(Sie|Ihr|Ihre|Ihnen|Ihren|Ihrem|Ihrer|Ihres)\b",
    "it": r"\b(Lei|Suo|Sua|Suoi|Sue)\b",
    "es": r"\b(usted|ustedes|vosotros|vuestro|vuestra)\b",
    "nl": r"\b(u|uw|U|Uw)\b",
    "af": r"\b(u|U|julle)\b",
    "gr": r"(?<!\w)(σας|εσείς|εσάς)(?!\w)",
    "hu": r"\b(Ön|Önnek|Önt|Önök|Öné|Önnel|Önre)\b",
    "ro": r"\b(dumneavoastră|dvs|vă|vostru|voastră)\b",
    "tr": r"\b(siz|sizin|size|sizi|sizden)\b",
    "no": r"\b(Dem|Deres|dere|Dere)\b",
    "dk": r"\b(Dem|Deres|jer|jeres)\b",
    "se": r"\b(Ni|Er|Ert|Era|ni|er|ert|era)\b",
    "id": r"\b(Anda|anda)\b",
    "fi": r"\b(te|teidän|teille|teitä|teiltä)\b",
    "fr": r"\b(tu|toi|ton|ta|tes|te)\b|\bt'|(^|[.!] )(Trouve|Réunis|Récupère|Débloque|Ouvre|Atteins|Touche|Joue)\b",
    "ru": r"(?<!\w)(ты|тебя|тебе|тобой|твой|твоя|твоё|твое|твои|твоего|твоей|твоим|твоих)(?!\w)",
    "ua": r"(?<!\w)(ти|тебе|тобі|тобою|твій|твоя|твоє|твої|твого|твоєї|твоїм|твоїх)(?!\w)",
}
# Words that would take the player for a man or for a woman: the past of the informal "you", whose ending says which,
# and the adjectives that agree with the player, as a greeting's does.
GENDERED = {
    "cz": r"\b\w+(l|la) jsi\b|\bjsi( \w+)? \w+(l|la)\b",
    "sk": r"\b\w+(l|la) si\b|\bsi( \w+)? \w+(l|la)\b",
    "sl": r"\b\w+(l|la) si\b|\bsi( \w+)? \w+(l|la)\b|\bnisi \w+(l|la)\b|\bSi \w+(l|la)\?|\bDobrodoš(el|la)\b",
    "pl": r"\w+(łeś|łaś|łbyś|łabyś)\b",
    "it": r"\b(Bloccato|Bloccata|Pronto|Pronta|Stanco|Stanca)\?|(^|[.!?] )Benvenut[oa]\b",
    "es": r"\b(Atascado|Atascada|Listo|Lista)\?|(^|[.!?] )¡?Bienvenid[oa]\b",
    "pt": r"(^|[.!?] )Bem-vind[oa]\b",
}
# Where capitals tell the form apart, case counts.
CASED = {"pl", "de", "it", "nl", "af", "hu", "no", "dk", "se", "id"}
# Places' names, which are no address.
NAMES = re.compile(r"^place_|^decoration_scene_\d+$")

faults = []
for file in sorted(ROOT.glob("assets/texts/*.json")):
    for text_id, texts in json.loads(file.read_text("utf-8")).items():
        if NAMES.search(text_id):
            continue
        for language, pattern in OTHER_FORM.items():
            text = texts.get(language, "")
            if re.search(pattern, re.sub(r"\{[^{}]*\}", "", text), 0 if language in CASED else re.IGNORECASE):
                faults.append(f'{file.name}: {text_id} in {language} speaks in the other form: "{text}"')
        for language, pattern in GENDERED.items():
            text = re.sub(r"\{[^{}]*\}", "", texts.get(language, ""))
            if re.search(pattern, text):
                faults.append(f'{file.name}: {text_id} in {language} takes the player for a man or a woman: "{text}"')
sys.exit("\n".join(faults) or None)
