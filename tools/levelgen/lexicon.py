"""What a language's own dictionaries and analysers say of a word: its headwords (lemmas) and parts of speech, how the
dictionary holds it (bare, with affix flags, only with a capital) and whether a second dictionary knows it. From
that alone it tells the kinds of word that are no answer, so that `check.py` finds them in a pack as `levelgen.py`
does among the candidates. It needs the Debian packages of `packages.txt`; the word counts play no part here.
"""

import re
import shutil
import subprocess
import sys
from collections import Counter, defaultdict
from functools import cached_property
from pathlib import Path
from typing import NamedTuple

import attested
from languages import EVERYWHERE, LANGUAGES

DICT_DIR = Path("/usr/share/dict")
SCOWL_DIR = DICT_DIR / "scowl"
HUNSPELL_DIR = Path("/usr/share/hunspell")

# Each language's hunspell dictionary; Finnish has Voikko instead, and English SCOWL's lists.
HUNSPELL = {"es": "es_ES", "pt": "pt_BR", "ru": "ru_RU", "de": "de_DE", "fr": "fr", "dk": "da_DK", "gr": "el_GR",
            "it": "it_IT", "nl": "nl", "pl": "pl_PL", "ro": "ro_RO", "se": "sv_SE", "tr": "tr_TR", "af": "af_ZA",
            "cz": "cs_CZ", "id": "id_ID", "hu": "hu_HU", "no": "nb_NO", "sk": "sk_SK", "sl": "sl_SI", "ua": "uk_UA"}
# The second dictionary: a Debian word list, or else aspell's (Slovenian's misses most words with a Ž, and Spanish's
# list holds no verb's forms, so neither serves; Hungarian's knows no word with an Ő or Ű, so it judges only the
# others).
WORD_LISTS = {"dk": ("danish", "utf-8"), "it": ("italian", "utf-8"), "nl": ("dutch", "utf-8"),
              "pl": ("polish", "utf-8"), "se": ("swedish", "latin-1"), "no": ("bokmål", "latin-1"),
              "ua": ("ukrainian", "utf-8"), "pt": ("brazilian", "utf-8"), "fr": ("french", "utf-8"),
              "de": ("ngerman", "utf-8")}
ASPELL = {"ru": ("ru", ""), "gr": ("el", ""), "ro": ("ro", ""), "cz": ("cs", ""), "sk": ("sk", ""), "hu": ("hu", "őű")}

SLUR, FAMILY, OFFENSIVE, INTERJECTION, ABBREVIATION, NAME, FOREIGN, UNKNOWN = (
    "slur", "family", "offensive", "interjection", "abbreviation", "name", "foreign", "unknown")
KINDS = (SLUR, FAMILY, OFFENSIVE, INTERJECTION, ABBREVIATION, NAME, FOREIGN, UNKNOWN)  # in the order they are tried
POLICY = (SLUR, FAMILY, OFFENSIVE)  # what no editor's keep spares
EDITOR = "editor"  # what an editor refused, tried after the family and offensive lists
ATTESTED = "attested"  # what the lexicons say, which `off` can switch off like a kind's rule

# An abbreviation hides among the short entries that a dictionary holds bare.
SHORTEST_WORD = 3
# Where most short entries are bare, as where the language hardly inflects (Indonesian) or the dictionary lists
# every form as an entry of its own (Greek, Slovak), bareness says nothing of a word.
_MOST_BARE = 0.5
_SHORT = 4  # the entries whose share of bare ones is measured
_MARKED = 50  # abbreviations with a full stop that show a dictionary to mark them
# Tags of the analysers and dictionaries, by what they say of a word
_TAGS = {
    INTERJECTION: {"po:interj", "po:sentint", "po:interjection", "huudahdussana"},
    ABBREVIATION: {"po:abr", "po:abbr", "po:abbreviation", "lyhenne"},
    NAME: {"etunimi", "sukunimi", "paikannimi", "nimi", "po:npr", "po:prn", "po:patr", "po:name"},
    "closed": {"po:pronoun", "po:preposition", "po:conjunction", "po:con", "po:det", "po:post", "po:num",
               "po:numeral", "po:neg", "po:properobj", "po:propersuj", "po:prodem", "po:proind", "po:prorel",
               "po:proint", "po:prep", "po:prepv", "po:detpos", "po:detind", "po:nb", "po:cjsub", "po:cjco",
               "asemosana", "sidesana", "suhdesana", "lukusana", "kieltosana"},
}


# Voikko's classes of the common words: nouns, adjectives, verbs and adverbs
_VOIKKO_COMMON = {"nimisana", "laatusana", "nimisana_laatusana", "teonsana", "seikkasana"}

# The endings of the languages whose dictionary tells no headwords, as tiles, longest first
# The most letters that an ending adds to a headword, or to a headword less its last vowel, where a dictionary tells
# no headword of a form (Czech's lists SMRTI as a bare entry of its own, not as a form of SMRT), and the fewest letters
# of what is left, so that a short headword matches no longer word of its own
_LONGEST_ENDING, _SHORTEST_STEM = 3, 4
_ENDINGS = {"gr": sorted("ΟΣ ΟΥ Ο ΟΙ ΩΝ ΟΥΣ Α ΑΣ ΕΣ Η ΗΣ Ε ΕΙ Ω ΕΙΣ ΟΥΝ ΟΥΜΕ ΕΤΕ ΑΝ ΗΚΕ ΗΚΑΝ ΙΑ ΙΟ ΙΟΙ ΙΩΝ ΙΕΣ "
                        "ΙΟΥ ΙΟΥΣ ΟΜΑΙ ΕΤΑΙ ΘΗΚΕ ΣΕ ΣΑΝ ΞΕ ΨΕ".split(), key=len, reverse=True)}


def _stem(tiles, endings):
    for ending in endings:
        if tiles.endswith(ending) and len(tiles) - len(ending) >= 3:
            return tiles[:-len(ending)]
    return tiles


class Analysis(NamedTuple):
    lemmas: frozenset  # the headwords that the form is a form of, itself among them when it is one
    tags: frozenset  # parts of speech and the like, as the analyser writes them


def available(language):
    """Whether the dictionaries that this module reads are installed for the language."""
    if language.code == "fi":
        return _voikko() is not None
    if language.code == "en":
        return SCOWL_DIR.exists()
    return (HUNSPELL_DIR / f"{HUNSPELL[language.code]}.dic").exists() and shutil.which("hunspell") is not None


def _voikko(cache=[]):
    if not cache:
        try:
            import libvoikko
        except ModuleNotFoundError:  # Debian installs it for its own python3
            sys.path.append("/usr/lib/python3/dist-packages")
            try:
                import libvoikko
            except ModuleNotFoundError:
                libvoikko = None
        try:
            cache.append(libvoikko.Voikko("fi") if libvoikko else None)
        except OSError:
            cache.append(None)
    return cache[0]


def _scowl(kinds, sizes=(10, 20, 35, 40, 50, 55, 60, 70)):
    words = set()
    for kind in kinds:
        for size in sizes:
            path = SCOWL_DIR / f"{kind}.{size}"
            if path.exists():
                words.update(path.read_text(encoding="latin-1").split())
    return words


def _everywhere_section(name):
    words, section = set(), None
    for line in EVERYWHERE.read_text(encoding="utf-8").splitlines():
        line = line.partition("#")[0].strip()
        if line.startswith("["):
            section = line.strip("[]")
        elif line and section == name:
            words.update(line.split())
    return words


# The endings of an English form that no word of its own has, as the tiles write them: (ending, what it took off)
_INFLECTIONS = (("S", ""), ("ES", ""), ("IES", "Y"), ("ED", ""), ("ED", "E"), ("IED", "Y"), ("ING", ""), ("ING", "E"))


def _inflects(tiles, stems):
    """Whether the English word is one of `stems` with a plain ending: a plural, a past or a present participle
    (an agent in -ER may be a word of its own: PEER is no form of pee)."""
    for ending, taken in _INFLECTIONS:
        if tiles.endswith(ending) and len(tiles) > len(ending) + 1:
            base = tiles[:-len(ending)] + taken
            if base in stems or (base[-1:] == base[-2:-1] and base[:-1] in stems):
                return True
    return False


def collapsed(tiles):
    """The word with each run of one letter written once, as a drawn-out sound is (AHAA, HMMM)."""
    return re.sub(r"(.)\1+", r"\1", tiles)


class Lexicon:
    """One language's dictionaries, read for the kinds of word that are no answer."""

    def __init__(self, language, off=(), editor_refusals=True, headword_refusals=True):
        """`off` names kinds whose rules are switched off, to show what each rule alone finds. `editor_refusals`
        refuses what an editor refused in refused/LANG.reviewed; `headword_refusals` refuses every other form of a
        headword that an editor refused as a slur, a family or a vulgar word. What an editor kept is taken either
        way."""
        self.language = language
        self.off = frozenset(off)
        self.editor_refusals = editor_refusals
        self.headword_refusals = headword_refusals
        self.lexicons = attested.Lexicons(language)
        self._analyses = {}

    # The sources, read when first wanted

    @cached_property
    def _dic(self):
        """(lower-case headword -> its flag strings, headwords known only with a capital, headword -> its tags,
        headwords with a full stop)"""
        entries, capitals, tags, dotted = defaultdict(list), set(), defaultdict(set), set()
        name = HUNSPELL.get(self.language.code)
        if not name:
            return entries, capitals, tags, dotted
        path = HUNSPELL_DIR / f"{name}.dic"
        aff = path.with_suffix(".aff").read_bytes().decode("latin-1")
        encoding = "utf-8" if re.search(r"^SET\s+UTF-?8", aff, re.M | re.I) else \
            (re.search(r"^SET\s+(\S+)", aff, re.M) or [None, "utf-8"])[1]
        for line in path.read_text(encoding=encoding, errors="replace").splitlines()[1:]:
            word, _, rest = line.partition("\t") if "\t" in line else line.partition(" ")
            head, _, flags = word.strip().partition("/")
            if not head:
                continue
            if head.endswith("."):
                dotted.add(head)
            elif head[0].isupper():
                capitals.add(head.lower())
            else:
                entries[head].append(flags)
                tags[head].update(field for field in rest.split() if field.startswith("po:"))
        return entries, capitals - set(entries), tags, dotted

    @property
    def guesses_headwords(self):
        """Whether no analyser tells the language's headwords, so that a form's are guessed from its stem."""
        return self.language.code in _ENDINGS

    @cached_property
    def lexicon_headwords(self):
        """The words that a dictionary from the language lists as common headwords, as tiles."""
        return frozenset(filter(None, (self.language.spell(word) for word, (_, _, head) in
                                       self.lexicons._freedict.items() if head)))

    @cached_property
    def _dotted(self):
        """The words that the dictionaries list with a full stop after them, without it."""
        dotted = {head[:-1].lower() for head in self._dic[3] if len(head) > 2}
        if self.language.code in WORD_LISTS:
            name, encoding = WORD_LISTS[self.language.code]
            text = (DICT_DIR / name).read_text(encoding=encoding)
            dotted |= {word.lower() for word in re.findall(r"^(\w\w+)\.$", text, re.M)}
        return dotted

    @cached_property
    def marks_abbreviations(self):
        """Whether the dictionary lists its abbreviations with a full stop, or tags them."""
        return len(self._dic[3]) >= _MARKED or self.language.code in ("hu", "fi")

    @cached_property
    def _extended(self):
        """The entries that begin two bare entries or more, each a letter or two longer: forms of one word that are
        listed apart (SYNA, SYNEM)."""
        begun = Counter(head[:-cut] for head, flags in self._dic[0].items() if not any(flags) for cut in (1, 2)
                        if len(head) - cut >= 2)
        return {head for head, times in begun.items() if times >= 2}

    @cached_property
    def mostly_bare(self):
        entries = self._dic[0]
        short = [flags for head, flags in entries.items() if len(head) <= _SHORT and head.isalpha()]
        return not short or sum(not any(flags) for flags in short) / len(short) > _MOST_BARE

    @cached_property
    def _english(self):
        words = {word.lower() for word in _scowl(("english-words", "american-words", "british-words"))
                 if word.islower() and "'" not in word}
        return words | {word.lower() for word in _everywhere_section("latin")}

    @cached_property
    def _english_names(self):
        """English given names, places and the like, less those that English also writes as a word (VISA)."""
        return {word.lower() for word in _scowl(("english-proper-names",)) if "'" not in word} - self._english

    @cached_property
    def _names(self):
        # German writes every noun with a capital.
        return self._english_names | (self._dic[1] if self.language.code != "de" else set())

    @cached_property
    def _second(self):
        code = self.language.code
        if code in WORD_LISTS:
            return _WordList(*WORD_LISTS[code])
        if code in ASPELL and shutil.which("aspell"):
            return _Aspell(*ASPELL[code])
        if code == "fi" and _voikko():
            return _VoikkoSpeller()
        return None

    def _tiles(self, words):
        return {tiles for tiles in map(self.language.spell, words) if tiles}

    @cached_property
    def _lists(self):
        language = self.language
        interjections = set(map(language.tiles, _everywhere_section("interjection"))) | language.headwords(
            "interjection")
        return {SLUR: language.slurs,
                FAMILY: language.headwords("family"),
                OFFENSIVE: language.headwords("offensive"),
                INTERJECTION: interjections | {collapsed(word) for word in interjections},
                "closed": language.listed("closed class"),
                "chosen": set().union(*(language.listed(tier) for tier in ("very common", "common", "known")),
                                      *(opener.split() for opener in language.openers))}

    # What the analysers say of the forms

    def analyse(self, forms):
        """What the analyser says of each small-letter form."""
        wanted = sorted(set(forms) - set(self._analyses))
        if wanted:
            if self.language.code == "fi":
                self._analyses.update(self._voikko_analyses(wanted))
            elif self.language.code == "en":
                self._analyses.update(self._english_analyses(wanted))
            elif available(self.language):
                self._analyses.update(self._hunspell_analyses(wanted))
            else:
                self._analyses.update({form: Analysis(frozenset({form}), frozenset()) for form in wanted})
        return {form: self._analyses[form] for form in forms}

    def _hunspell_analyses(self, words):
        path = str(HUNSPELL_DIR / HUNSPELL[self.language.code])
        text = "".join(word + "\n" for word in words)
        lemmas, tags = defaultdict(set), defaultdict(set)
        # a dictionary's own encoding may leak into what it prints of a form that it does not know
        stems = subprocess.run(["hunspell", "-i", "utf-8", "-d", path, "-s"], input=text, capture_output=True,
                               encoding="utf-8", errors="replace", check=True).stdout
        for line in stems.splitlines():
            fields = line.split()
            if len(fields) >= 2:
                lemmas[fields[0]].add(fields[1])
        morphs = subprocess.run(["hunspell", "-i", "utf-8", "-d", path, "-m"], input=text, capture_output=True,
                                encoding="utf-8", errors="replace", check=True).stdout
        for line in morphs.splitlines():
            fields = line.split()
            if not fields:
                continue
            word = fields[0]
            for field in fields[1:]:
                if field.startswith("st:"):
                    lemmas[word].add(field[3:])
                elif field.startswith("po:"):
                    tags[word].add(field)
        entries, _, dic_tags, _ = self._dic
        found = {}
        for word in words:
            own = {word} if word in entries else set()
            found[word] = Analysis(frozenset(lemmas[word] | own), frozenset(tags[word] | dic_tags.get(word, set())))
        return found

    def _english_analyses(self, words):
        """English has no analyser here: a form's headwords are what SCOWL holds of it less a regular ending."""
        endings = (("s", ""), ("es", ""), ("ies", "y"), ("ed", ""), ("ed", "e"), ("ied", "y"), ("ing", ""),
                   ("ing", "e"), ("er", ""), ("ers", ""), ("er", "e"), ("ers", "e"))
        found = {}
        for word in words:
            stems = {word.removesuffix(ending) + rest for ending, rest in endings if word.endswith(ending)}
            stems |= {stem[:-1] for stem in stems if stem[-1:] == stem[-2:-1]}
            found[word] = Analysis(frozenset(stems & self._english or {word}), frozenset())
        return found

    def _voikko_analyses(self, words):
        voikko, found = _voikko(), {}
        for word in words:
            analyses = voikko.analyze(word) if voikko else []
            found[word] = Analysis(frozenset(analysis["BASEFORM"].lower() for analysis in analyses
                                             if "BASEFORM" in analysis),
                                   frozenset(analysis.get("CLASS", "") for analysis in analyses) - {""})
        return found

    # The kinds

    def refusals(self, spellings):
        """{tiles: kind} for the words of `spellings` (tiles -> their small-letter forms) that the dictionaries show
        to be no answer."""
        if self.language.code == "de":
            spellings = {tiles: {*words, *(word.capitalize() for word in words)} for tiles, words in spellings.items()}
        forms = {form for words in spellings.values() for form in words}
        analyses = self.analyse(forms)
        readings = self._readings(spellings, analyses)
        unknown = self._unknown(forms)
        found = {}
        for tiles, words in sorted(spellings.items()):
            if kind := self.kind(tiles, [analyses[word] for word in words], words, unknown, readings[tiles]):
                found[tiles] = kind
        return found

    def slurs(self, spellings):
        """The tiles of `spellings` (tiles -> their small-letter forms) that are slurs or forms of one, by the
        analyser's headwords: never words that the game accepts."""
        listed = self._lists[SLUR]
        if SLUR in self.off or not listed:
            return set()
        analyses = self.analyse({form for forms in spellings.values() for form in forms})
        # where no analyser tells a headword (Greek), a form by its stem, as the family rule reads it
        endings = _ENDINGS.get(self.language.code)
        stems = {_stem(word, endings) for word in listed} if endings else set()
        return {tiles for tiles, forms in spellings.items() if tiles in listed or any(
            self.language.tiles(lemma) in listed for form in forms for lemma in analyses[form].lemmas)
                or (endings and _stem(tiles, endings) in stems)}

    def headwords(self, spellings, among=None):
        """{tiles: the words of `among` that it is a form of, itself left out}, as the family rule reads a form: by
        the analysers' headwords, or where they tell none, by the stem that the headword begins it with."""
        analyses = self.analyse({form for forms in spellings.values() for form in forms})
        readings = self._readings(spellings, analyses)
        endings = _ENDINGS.get(self.language.code)
        by_stem = defaultdict(set)
        for word in among or ():
            for stem in self._stems({word}):
                by_stem[stem].add(word)
        by_ending = defaultdict(set)
        for word in (among or ()) if endings else ():
            by_ending[_stem(word, endings)].add(word)
        found = {}
        for tiles, forms in spellings.items():
            heads = {self.language.tiles(lemma) for form in forms for lemma in analyses[form].lemmas}
            heads |= {self.language.tiles(lemma) for reading in readings[tiles] for lemma in reading.lemmas}
            heads = heads - {tiles}
            if among is None:
                found[tiles] = heads
                continue
            heads &= among
            if not heads:
                heads = set().union(*(by_stem.get(tiles[:-cut], ()) for cut in range(1, _LONGEST_ENDING + 1)))
                if endings:
                    heads |= by_ending.get(_stem(tiles, endings), set())
                heads -= {tiles}
            found[tiles] = heads
        return found

    def _readings(self, spellings, analyses):
        """{tiles: what the lexicons say of its forms}, and of the headwords that hunspell reads them as forms of,
        which attest a form that no lexicon lists itself (a dictionary lists the headword, not its every form)."""
        lemmas = {word: {lemma.lower() for lemma in analyses[word].lemmas} for words in spellings.values()
                  for word in words}
        read = self.lexicons.read({word.lower() for word in lemmas} | set().union(*lemmas.values()))
        found = {}
        for tiles, words in spellings.items():
            own = [read[word.lower()] for word in words]
            heads = [read[lemma] for word in words for lemma in lemmas[word] - {word.lower()}]
            found[tiles] = own + [attested.Reading(reading.kinds & {attested.COMMON, attested.CLOSED}, frozenset(),
                                                   reading.sources) for reading in heads]
        return found

    def attested(self, spellings):
        """The tiles of `spellings` (tiles -> their small-letter forms) that a lexicon lists as a common word, or
        as a common word's form."""
        if self.language.code == "de":
            spellings = {tiles: {*words, *(word.capitalize() for word in words)} for tiles, words in spellings.items()}
        analyses = self.analyse({form for words in spellings.values() for form in words})
        readings = self._readings(spellings, analyses)
        return {tiles for tiles in spellings if self._attests(readings[tiles], [
            analyses[word] for word in spellings[tiles]])}

    def _attests(self, readings, analyses):
        kinds = frozenset().union(*(reading.kinds for reading in readings))
        if self.language.code == "fi":  # Voikko's classes are a lexicon's too
            classes = set().union(*(analysis.tags for analysis in analyses))
            kinds |= {attested.COMMON} if classes & _VOIKKO_COMMON else set()
            kinds |= {attested.CLOSED} if classes & _TAGS["closed"] else set()
        return attested.attests(kinds)

    def _unknown(self, forms):
        second = self._second
        if second is None:
            return None
        if callable(second):
            return second(forms)
        return {form for form in forms if form not in second}

    def kind(self, tiles, analyses, words, unknown, readings=()):
        """The kind of the word whose tiles and small-letter forms are given, with the analyses of those forms, the
        forms that the second dictionary lacks and what the lexicons say of them; None if it may be an answer."""
        lists, entries = self._lists, self._dic[0]
        found = {self.language.tiles(lemma) for analysis in analyses for lemma in analysis.lemmas}
        # the headwords that the lexicons' analysers read it as a form of count for the family rule too
        read = {self.language.tiles(lemma) for reading in readings for lemma in reading.lemmas}
        if self.language.code == "en" and read:
            found = read  # SCOWL's stems are guessed from the endings (PEER is no form of pee): the analyser knows
        headwords = found | read
        word = _Word(tiles, words, headwords | {tiles}, set().union(*(analysis.tags for analysis in analyses)),
                     bool(found), unknown)
        word.lexicon = frozenset().union(*(reading.kinds for reading in readings)) if ATTESTED not in self.off \
            else frozenset()
        # listed by a lexicon as a common word or its form: its kind is never guessed from a dictionary's quirks
        word.attested = ATTESTED not in self.off and self._attests(readings, analyses)
        # a headword of its own, which inflects: an entry with affix flags, or one that Voikko or SCOWL gives as
        # its own headword
        word.own = tiles in found and (self.language.code in ("fi", "en") or any(
            any(entries.get(form, ())) for form in words)) or tiles in self.language.listed("own headword")
        if self.language.code == "en" and not word.own:
            # or that a dictionary from English gives as a headword, where the stems are only guessed (PEER), unless
            # it is a plain inflection of a stem (SLAYED, CRETINS): the dictionaries made from Wiktionary list those
            # as entries of their own
            word.own = any(reading.headword for reading in readings) and not _inflects(tiles, found)
        # bare: held as an entry with no affix flags, and no form of another headword
        lower = [form for form in words if form.islower()]  # German's forms are tried with a capital too
        word.bare = word.known and word.lemmas == {tiles} and bool(lower) and all(
            form in entries and not any(entries[form]) for form in lower)
        # A lexicon that knows it only as a name, an abbreviation or an interjection is gainsaid by a dictionary that
        # inflects it as a word of the language, or reads it as a form of another: the editor decides.
        word.inflects = word.own or (word.known and word.lemmas != {tiles})
        verdict, editor_kind = self.language.reviewed.get(tiles, (None, None))
        word.kept = verdict == "keep"
        word.read = read
        # chosen by hand for a tier or the first levels, or kept by an editor, and taken as it is
        exempt = tiles in lists["chosen"] or verdict == "keep"
        closed = tiles in lists["closed"] or bool(word.tags & _TAGS["closed"]) or attested.CLOSED in word.lexicon
        for kind in KINDS:
            if kind == INTERJECTION and verdict == "refuse" and self.editor_refusals and EDITOR not in self.off:
                return editor_kind  # the editor's read comes after the policy of the family and offensive lists
            if kind in self.off or (exempt and kind not in POLICY) or (
                    closed and kind not in (*POLICY, INTERJECTION)) or (
                    word.attested and kind in (ABBREVIATION, NAME, FOREIGN, UNKNOWN)):
                continue
            if getattr(self, f"_is_{kind}")(word):
                return kind
        return None

    def _is_slur(self, word):
        return self._among(word, SLUR)

    def _is_family(self, word):
        return self._among(word, FAMILY)

    def _is_offensive(self, word):
        return self._among(word, OFFENSIVE)

    @cached_property
    def _editor_refused(self):
        return {kind: frozenset(tiles for tiles, (verdict, refused) in self.language.reviewed.items()
                                if verdict == "refuse" and refused == kind) for kind in POLICY}

    def _refused_headwords(self, word):
        """The words that an editor refused as a slur, a family or a vulgar word, by kind, but the word itself, which
        is its own read's: their other forms are refused with them."""
        if not self.headword_refusals or EDITOR in self.off:
            return {kind: frozenset() for kind in POLICY}
        return {kind: words - {word.tiles} for kind, words in self._editor_refused.items()}

    def _stems(self, listed):
        """What a form of a listed headword begins with where no dictionary tells its headword: a headword that ends
        in a consonant (SMRT in SMRTI), or one less the vowel that its ending takes the place of (BOMBA in BOMBY)."""
        stems = {headword[:-1] if not self.language.voiceless(headword[-1]) else headword for headword in listed}
        return {stem for stem in stems if len(stem) >= _SHORTEST_STEM}

    def _among(self, word, kind):
        listed = self._lists[kind]
        if not word.kept:  # an editor's keep of a form stands against the refusal of its headword
            listed = listed | self._refused_headwords(word)[kind]
        if kind in (FAMILY, SLUR) and word.lemmas & listed and word.read and not word.read & listed and \
                word.tiles not in listed:
            # The analysers read it as a form of other headwords only: hunspell's derivation of it from a listed
            # concept (Spanish ANILLO, a ring, as a diminutive of ano) is no reading that players make. The offensive
            # list names forms, not concepts (French BAISE, not baiser), so every form it names stands.
            return False
        if word.tiles in self.language.listed("own headword"):
            return word.tiles in listed  # a headword of its own, whatever an analyser reads it as a form of
        if word.kept and word.tiles not in listed and (word.lemmas | word.read) - listed - {word.tiles}:
            # The editor kept it, and it has a reading of another headword: a second reading, of a listed one, is
            # not the editor's (Spanish MORA, of morar, not of moro).
            return False
        if word.lemmas & listed:
            # A form of a listed word that is a headword of its own is that word (Danish DØR, a door, though dø
            # dies in the form dør), unless the lexicons' analysers read it only as a form of listed words
            # (Slovenian SMRTI, which the dictionary also holds apart) and no editor kept it (English DICE).
            return word.tiles in listed or not word.own or (
                bool(word.read) and word.read <= listed and not word.kept)
        if word.own and kind in POLICY and word.tiles not in listed:
            return False
        if word.lemmas == {word.tiles} and not word.kept:
            # No dictionary tells a headword of it: a listed headword with an ending is taken for a form of that
            # headword, unless an editor kept it (Italian SALMONE, no form of salma).
            stems = self._stems(listed)
            if any(word.tiles[:-cut] in stems for cut in range(1, _LONGEST_ENDING + 1)):
                return True
        # Greek's dictionary lists every form as an entry of its own and tells no headword: a form is matched by
        # its stem instead. A vulgar word's stem may be an everyday word's too (ΓΑΜΩ, ΓΑΜΟΣ a wedding), so there
        # an editor's keep stands against the guess; no keep spares a form that a list names.
        endings = _ENDINGS.get(self.language.code) if kind != OFFENSIVE or not word.kept else None
        return bool(endings) and _stem(word.tiles, endings) in self._stems_by_ending(kind, listed, endings)

    def _stems_by_ending(self, kind, listed, endings):
        """The stems of `listed`, the list of `kind` and a few refused headwords: the list's are found once, for
        every word of the dictionary asks."""
        base = self._lists[kind]
        cache = self.__dict__.setdefault("_list_stems", {})
        if kind not in cache or cache[kind][0] is not base:
            cache[kind] = (base, frozenset(_stem(lemma, endings) for lemma in base))
        extra = listed - base
        return cache[kind][1] | {_stem(lemma, endings) for lemma in extra} if extra else cache[kind][1]

    def _is_interjection(self, word):
        listed = self._lists[INTERJECTION]
        if word.tiles in listed or collapsed(word.tiles) in listed:
            return True
        # A common word that a lexicon lists is no interjection for being a form of one (HAR, NÅR) or for a reading
        # of the analyser's.
        return not word.attested and bool(word.tags & _TAGS[INTERJECTION] or word.lemmas & listed
                                          or (attested.INTERJECTION in word.lexicon and not word.inflects))

    def _is_abbreviation(self, word):
        if word.tags & _TAGS[ABBREVIATION] and not word.tags - _TAGS[ABBREVIATION]:
            return True
        if attested.ABBREVIATION in word.lexicon and not word.inflects:
            return True  # and no lexicon lists it as a common word
        if (word.bare or not word.known) and any(form in self._dotted for form in word.forms):
            return True  # a dictionary lists it with a full stop
        if word.known and self.language.voiceless(word.tiles) and len(set(word.tiles)) == len(word.tiles):
            return True  # WYD, DVD: a dictionary entry that no one could say as a word (HMM is a sound)
        # Where a dictionary marks its abbreviations, a bare entry is a word; where it does not, a short bare entry
        # that begins no longer entry (as SYN begins SYNA, listed apart) is one.
        return word.bare and len(word.tiles) <= SHORTEST_WORD and not self.mostly_bare and \
            not self.marks_abbreviations and not any(form in self._extended for form in word.forms)

    def _is_name(self, word):
        if word.tags & _TAGS[NAME] and not word.tags - _TAGS[NAME]:
            return True
        if attested.NAME in word.lexicon and not word.inflects:
            return True  # and no lexicon lists it as a common word
        # SCOWL's words leave its names out: an English word that is a name is no word there at all.
        return (word.bare or not word.known or self.language.code == "en") and any(
            form in self._names for form in word.forms)

    def _is_foreign(self, word):
        return self.language.code != "en" and self.language.alphabet.startswith("ABC") and word.bare and any(
            form in self._english for form in word.forms)

    def _is_unknown(self, word):
        return word.unknown is not None and all(form in word.unknown for form in word.forms)


class _Word:
    """What the analysers said of one word, for the rules of each kind."""

    def __init__(self, tiles, forms, lemmas, tags, known, unknown):
        self.tiles, self.forms, self.lemmas, self.tags, self.known, self.unknown = (
            tiles, forms, lemmas, tags, known, unknown)
        self.bare = self.own = self.attested = self.inflects = self.kept = False
        self.lexicon = self.read = frozenset()


class _Aspell:
    """A second dictionary read through aspell: returns the words that aspell's dictionary does not know. A word with
    a letter of `blind_to`, which that dictionary cannot read, counts as known."""

    def __init__(self, code, blind_to=""):
        self._code, self._blind_to = code, blind_to

    def __call__(self, words):
        text = "".join(word + "\n" for word in sorted(words) if not set(self._blind_to).intersection(word))
        result = subprocess.run(["aspell", "--encoding=utf-8", "-l", self._code, "list"], input=text,
                                capture_output=True, text=True, check=True)
        return set(result.stdout.split())


class _WordList:
    """A second dictionary that is a Debian word list: returns the words that it does not hold as they are written.
    grep reads the long list far faster than Python would."""

    def __init__(self, name, encoding):
        self._path, self._encoding = DICT_DIR / name, encoding

    def __call__(self, words):
        words = sorted(words)
        patterns = "".join(word + "\n" for word in words).encode(self._encoding, "replace")
        result = subprocess.run(["grep", "-Fxf", "/dev/stdin", str(self._path)], input=patterns, capture_output=True,
                                env={"LC_ALL": "C"})
        return set(words) - set(result.stdout.decode(self._encoding).split())


class _VoikkoSpeller:
    def __call__(self, words):
        voikko = _voikko()
        return {word for word in words if not voikko.spell(word)}


def lexicon(code, cache={}):
    if code not in cache:
        cache[code] = Lexicon(LANGUAGES[code])
    return cache[code]
