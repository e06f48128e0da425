"""What the generator and the checker know about each language, including its hand-made word lists."""

import unicodedata
from dataclasses import dataclass
from functools import cached_property
from pathlib import Path

MIN_LETTERS, MAX_LETTERS = 3, 7
WORDS_DIR = Path(__file__).parent / "words"
REFUSED_DIR = Path(__file__).parent / "refused"
EVERYWHERE = Path(__file__).parent / "everywhere.txt"
# What keeps a word from being an answer, as a level's fault names it. Each is a section of the hand-made lists
# (words/CODE.txt), of what levelgen found in the word lists (refused/CODE.txt) or of everywhere.txt.
REFUSALS = {"family": "kept out of a family game", "abbreviation": "an abbreviation", "name": "a name",
            "interjection": "an interjection", "foreign": "a foreign word",
            "archaic": "an archaic, elided or dialect form", "offensive": "vulgar or offensive",
            "unknown": "unknown to the second dictionary", "rare": "too rare a word for its players",
            "slur": "a slur"}
# What no editor's keep takes from the players: the concepts that a family game keeps out, the vulgar words and the
# slurs. Every other kind that a list or rule proposes yields to the read.
POLICY = ("slur", "family", "offensive")
# The kinds of an editor's refusals in refused/CODE.reviewed, as the kinds above
EDITOR_KINDS = {"name": "name", "abbreviation": "abbreviation", "foreign": "foreign", "interjection": "interjection",
                "vulgar": "offensive", "family": "family", "rare": "rare", "slur": "slur"}
_VOWELS = set("AEIİOUYÄÖÜÅÆØĄĘÓÉÁÍÚАЕЄИІЇОУЮЯЫЭЁΑΕΗΙΟΥΩ")
# Where R (and L) can carry a syllable, as in Czech VLK and Slovenian PRST
_SYLLABIC = {"cz": "RL", "sk": "RL", "sl": "R"}
_LATIN = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
_FIRST_ACCENTED = "ÀÁÂÃÄÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜЁ"


@dataclass
class Language:
    code: str
    alphabet: str
    plural_endings: tuple  # pairs of (singular ending, plural ending)
    openers: tuple  # the words of the first levels, chosen by hand; the tutorial traces them in this order
    # Any accent on a letter outside the alphabet is dropped, as in the crosswords of the languages added after the
    # first six; those drop only the accents of _FIRST_ACCENTED.
    drops_every_accent: bool = True
    respell: str = ""  # pairs of letters: the first is written as the second before the word goes into capitals

    def spell(self, word):
        """The word as tiles show it: in capitals, less the accents that the language's crosswords drop.

        None if no wheel could hold it.
        """
        tiles = self.tiles(word)
        fits = tiles and MIN_LETTERS <= len(tiles) <= MAX_LETTERS and not tiles.strip(self.alphabet)
        return tiles if fits else None

    def tiles(self, word):
        """The word in the letters of tiles, however long or short."""
        if self.drops_every_accent:
            return self._unaccent(word.translate(self._respelt).upper())
        return word.upper().replace("Œ", "OE").translate(self._unaccented)

    def headwords(self, section):
        """The words under a [section] of words/CODE.txt, or of everywhere.txt's family list for "family", in the
        letters of tiles: headwords, to be matched with those of a word, so a short one counts too."""
        if section == "family":
            words = [word for words in self.family_concepts().values() for word in words]
        else:
            words = [line for line in self._raw_sections(WORDS_DIR / f"{self.code}.txt").get(section, [])
                     if len(line.split()) == 1]
        return frozenset(map(self.tiles, words))

    def lower(self, tiles):
        """The word in small letters, as the game's dictionary holds it: one letter at a time, as the game lowers a
        traced word (so a Greek word ends in σ, and Turkish I and İ are both i)."""
        return "".join(letter.lower()[0] for letter in tiles)

    def plurals(self, word):
        """What the word's plural might be. It errs towards too many, which only narrows a grid's choice."""
        return {word.removesuffix(one) + many for one, many in self.plural_endings if word.endswith(one)}

    def listed(self, section):
        """The words under a [section] of words/CODE.txt, as tiles."""
        return self._lists.get(section, frozenset())

    def refusal(self, tiles, generated=True, read=True):
        """Why the word can be no answer, as one of REFUSALS; None if nothing keeps it out. `generated` adds what
        levelgen found in the word lists when it last made the levels. With `read`, an editor's keep outweighs every
        list but the POLICY's: the lists only propose, and check.py names where they gainsay a read."""
        if tiles in self.slurs:
            return "slur"
        if tiles in self.family:
            return "family"
        if read and self.reviewed.get(tiles, (None,))[0] == "keep":
            return "offensive" if tiles in self.listed("offensive") else None
        # What the hand-made lists say comes before what levelgen found.
        for kind in REFUSALS:
            if tiles in self.listed(kind):
                return kind
        for kind in REFUSALS if generated else ():
            if tiles in self._refused.get(kind, ()):
                return kind
        if tiles in _everywhere(self)["interjection"]:
            return "interjection"
        if self.voiceless(tiles):
            # HMM, BRR or PST is a sound; WYD, DVD or ГРН an abbreviation
            return "interjection" if len(set(tiles)) < len(tiles) else "abbreviation"
        return None

    def voiceless(self, tiles):
        """Whether no letter of the word carries a syllable: it has no vowel, nor an R or L that can be one."""
        return _VOWELS.isdisjoint(tiles) and not any(letter in tiles[1:-1] for letter in _SYLLABIC.get(self.code, ""))

    @cached_property
    def family(self):
        """The words of everywhere.txt's family list in this language, as tiles."""
        return frozenset(_everywhere(self)["family"])

    @cached_property
    def slurs(self):
        """The slurs of this language and those that it borrows from others (everywhere.txt's [slurs]), as tiles:
        never answers, nor words that the game accepts."""
        return frozenset(_everywhere(self)["slurs"])

    def family_concepts(self):
        """{concept: its words in this language, as written there}; a concept that the language lacks is empty."""
        return _everywhere(self)["concepts"]

    @cached_property
    def reviewed(self):
        """{tiles: ("keep", None) or ("refuse", kind)}: an editor's read of the language's answers, from
        refused/CODE.reviewed, where each line is WORD, keep or refuse, and the reason, which a refusal begins with
        its kind."""
        return read_reviewed(REFUSED_DIR / f"{self.code}.reviewed")

    @cached_property
    def _unaccented(self):
        return {ord(c): unicodedata.normalize("NFD", c)[0] for c in _FIRST_ACCENTED if c not in self.alphabet}

    @cached_property
    def _respelt(self):
        return {ord(letter): instead for letter, instead in zip(self.respell[::2], self.respell[1::2])}

    def _unaccent(self, text):
        letters = []
        for letter in unicodedata.normalize("NFC", text):
            if letter not in self.alphabet:
                letter = "".join(c for c in unicodedata.normalize("NFD", letter) if not unicodedata.combining(c))
            letters.append(letter)
        return "".join(letters)

    @cached_property
    def _lists(self):
        return self._sections(WORDS_DIR / f"{self.code}.txt", by_hand=True)

    @cached_property
    def _refused(self):
        path = REFUSED_DIR / f"{self.code}.txt"
        return self._sections(path) if path.exists() else {}

    def _sections(self, path, by_hand=False):
        """{section: its words as tiles}. A list made by hand holds one entry a line: a line of several words is a
        phrase (Norwegian "ha det"), which names none of its words. What levelgen writes is words, wrapped."""
        return {section: set(filter(None, (map(self.spell, " ".join(lines).split()) if not by_hand else
                                           (self.spell(line) for line in lines if len(line.split()) == 1))))
                for section, lines in self._raw_sections(path).items()}

    @staticmethod
    def _raw_sections(path):
        lists = {}
        for line in path.read_text(encoding="utf-8").splitlines():
            line = line.partition("#")[0].strip()
            if line.startswith("["):
                section = lists.setdefault(line.strip("[]"), [])
            elif line:
                section.append(line)
        return lists


def read_reviewed(path):
    """An editor's list, as `Language.reviewed` gives it; empty where there is none. A line that cannot be read is
    an error, so that no refusal is lost unseen."""
    found = {}
    if not path.exists():
        return found
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        fields = line.split("\t")
        verdict = fields[1].strip() if len(fields) >= 2 else ""
        kind = fields[2].partition(":")[0].strip() if len(fields) >= 3 else ""
        if verdict == "keep":
            found[fields[0].strip()] = ("keep", None)
        elif verdict == "refuse" and kind in EDITOR_KINDS:
            found[fields[0].strip()] = ("refuse", EDITOR_KINDS[kind])
        else:
            raise ValueError(f"{path}:{number}: not WORD, keep or refuse, and a reason that a refusal begins with "
                             f"one of {', '.join(EDITOR_KINDS)}")
    return found


def _everywhere(language, cache={}):
    """everywhere.txt as it applies to the language: its interjections and family words as tiles, and the family
    list's concepts with the language's words for each."""
    if language.code not in cache:
        found = {"interjection": set(), "family": set(), "concepts": {}, "slurs": set()}
        section = None
        for line in EVERYWHERE.read_text(encoding="utf-8").splitlines():
            line = line.partition("#")[0].strip()
            if line.startswith("["):
                section = line.strip("[]")
                if section.startswith("family: "):
                    found["concepts"].setdefault(section.removeprefix("family: "), [])
            elif line and section == "interjection" and len(line.split()) == 1:
                found["interjection"].update(filter(None, [language.spell(line)]))
            elif line and section == "slurs":
                # each language's own, and those that every language borrows, in its own letters where they fit
                code, _, words = line.partition(":")
                if code.strip() in (language.code, "all"):
                    found["slurs"].update(filter(None, map(language.spell, words.split())))
            elif line and section.startswith("family: "):
                code, _, words = line.partition(":")
                if code.strip() == language.code:
                    found["concepts"][section.removeprefix("family: ")] += words.split()
                    found["family"].update(filter(None, map(language.spell, words.split())))
        cache[language.code] = found
    return cache[language.code]


def _endings(text):
    return tuple(tuple(pair.split(">")) for pair in text.split())


LANGUAGES = {language.code: language for language in (
    Language("en", _LATIN, _endings(">S >ES Y>IES F>VES FE>VES MAN>MEN"), ("CAT ACT", "NOW OWN WON", "TEA EAT ATE"),
             False),
    Language("es", _LATIN + "Ñ", _endings(">S >ES Z>CES"), ("SOL LOS", "RIO OIR", "DIA IDA"), False),
    Language("pt", _LATIN + "Ç", _endings(">S >ES M>NS L>IS IL>IS AO>OES AO>AES"), ("DIA IDA", "MAU UMA", "SUA USA"),
             False),
    Language("ru", "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", _endings(">Ы >И А>Ы А>И Я>И Ь>И Й>И О>А"),
             ("КОТ ТОК", "СОН НОС", "ВОР РОВ"), False),
    Language("de", _LATIN + "ÄÖÜ", _endings(">E >N >EN >ER >S"), ("TOR ROT ORT", "EIS SIE", "NIE EIN"), False),
    Language("fr", _LATIN, _endings(">S >X AL>AUX"), ("AMI MAI", "SON NOS", "SEL LES"), False),
    Language("af", _LATIN, _endings(">E >S"), ("ONS SON", "KEN NEK", "LES SEL")),
    Language("cz", _LATIN, _endings(">Y >I A>Y A>E O>A"), ("ANO ONA", "DAR RAD", "MIT TIM")),
    Language("dk", _LATIN + "ÆØÅ", _endings(">E >ER >R"), ("KAT TAK", "DØR RØD", "TRE RET")),
    Language("fi", _LATIN + "ÄÖ", _endings(">T"), ("OVI VOI", "OLI ILO", "VIE VEI")),
    Language("gr", "ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ", _endings("Σ>ΕΣ ΟΣ>ΟΙ Ο>Α Α>ΕΣ Η>ΕΣ"),
             ("ΕΝΑ ΝΕΑ", "ΟΛΑ ΛΑΟ", "ΠΟΥ ΥΠΟ")),
    Language("hu", _LATIN + "ÖÜ", _endings(">K >OK >EK >AK >ÖK"), ("AMI MAI", "NEV VEN"), respell="őöűü"),
    Language("id", _LATIN, (), ("AKU KAU", "BAU ABU", "API PAI")),
    Language("it", _LATIN, _endings("O>I A>E E>I A>I"), ("MAI MIA", "SUO USO", "SUA USA")),
    Language("nl", _LATIN, _endings(">EN >S >N"), ("KAT TAK", "MAN NAM", "ELF FEL")),
    Language("no", _LATIN + "ÆØÅ", _endings(">ER >R >E"), ("DØR RØD", "MOR ROM", "LIV VIL")),
    Language("pl", _LATIN + "ĄĆĘŁŃÓŚŹŻ", _endings(">Y >I >E >OWIE A>Y A>I O>A"), ("AKT TAK", "DAL DLA", "RÓG GÓR")),
    Language("ro", _LATIN, _endings(">I >E >URI A>E A>I"), ("CAT ACT", "SUD DUS", "ARE ERA AER")),
    Language("se", _LATIN + "ÅÄÖ", _endings(">AR >ER >OR >R >N"), ("MOR ORM", "BLÅ BÅL", "MUR RUM")),
    Language("sk", _LATIN, _endings(">Y >I A>Y O>A"), ("ANO ONA", "DAR RAD", "MAT TAM")),
    Language("sl", _LATIN + "ČŠŽ", _endings(">I >E A>E O>A"), ("SVA VAS VSA", "ZID ZDI", "DAN NAD")),
    Language("ua", "АБВГҐДЕЄЖЗИІЇЙКЛМНОПРСТУФХЦЧШЩЬЮЯ", _endings(">И >І А>И А>І Я>І Ь>І О>А"),
             ("РИС СИР", "ДВА ДАВ", "ВАМ МАВ")),
    Language("tr", "ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ", _endings(">LAR >LER"), ("KOY YOK", "SÜT ÜST", "MAÇ ÇAM"),
             respell="iİıI"),
)}
