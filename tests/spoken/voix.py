# SPDX-License-Identifier: GPL-3.0-or-later
"""What a blind pupil hears: the Orca screen reader on the private desktop,
with a speech server that speaks into nothing. Orca writes every utterance
into its debug log as a line `SPEECH OUTPUT: '...'`; the transcript is read
from there, and every wait is a wait for something spoken, with a deadline.

Orca writes its log through a buffer, a line at a time only to a terminal:
the log is a pseudo-terminal, read here as Orca writes it.
"""

import ast
import json
import os
import re
import shutil
import sys
import termios
import threading

from tests.harness.echecs import Echec, attendre, verifier

# A speech server of its own, private to the run: a module that "speaks" with
# `true`, its sound sent to ALSA's null device (the server insists on one).
_CONFIGURATION_PAROLE = """\
AudioOutputMethod "alsa"
AddModule "muet" "sd_generic" "muet.conf"
DefaultModule muet
LanguageDefaultModule "fr" "muet"
"""
_MODULE_MUET = """\
GenericExecuteSynth "true"
AddVoice "fr" "MALE1" "fr"
AddVoice "en" "MALE1" "en"
"""
_ALSA_MUET = "pcm.!default { type null }\nctl.!default { type hw card 0 }\n"

# Orca's settings: its defaults (punctuation level "most"), and F8, which
# nothing else here takes, bound to its cycle of punctuation levels (bound to
# no key by default), so that a test sets the level the pupil may choose.
_PREFERENCES_ORCA = {
    "general": {"firstStart": False},
    "pronunciations": {},
    "keybindings": {},
    "profiles": {"default": {
        "profile": ["Default", "default"],
        "pronunciations": {},
        # key, the modifiers looked at (all but the locking ones), those
        # pressed (none), clicks
        "keybindings": {"cycleSpeakingPunctuationLevelHandler": [["F8", "365", "0", "1"]]},
    }},
}

# Orca's own launcher, with no eye for the other Orcas of the user.
_ORCA_A_COTE = """\
import runpy, sys
lanceur = sys.argv[1]
sys.argv = ["orca"] + sys.argv[2:]
principal = runpy.run_path(lanceur, run_name="orca_a_cote")["main"]
principal.__globals__["otherOrcas"] = lambda: []
sys.exit(principal())
"""

# A record of what Orca said: the time (absent on some), the words in quotes,
# then, on the record's last line, the voice's name when not the default one
# (" voice=uppercase") and the voice itself (a dictionary, a list of one, or
# None; absent on some). Words with line breaks go on over lines indented by
# the width of the time.
_PAROLE = re.compile(r"(?:\d\d:\d\d:\d\d\.\d+ - )?SPEECH OUTPUT: '")
_SUITE = " " * 18
_VOIX = re.compile(r"(?: voice=[\w-]+)?[ ]?(.*?)[ ]*", re.S)


# A piece of Orca's reading of a page from where the keyboard is (its "say
# all", as it reads a page that has just loaded): the object read, the words
# in quotes, then the place in the object's text. Orca says the pieces of one
# object one after the other: they make one utterance here. Its log has no
# "SPEECH OUTPUT" line for them.
_LECTURE = re.compile(r"(?:\d\d:\d\d:\d\d\.\d+ - )?WEB SAY ALL: (\[.*?\]) '")
_FIN_LECTURE = re.compile(r"(.*)' \(\d+-\d+, current: -?\d+\)", re.S)
# The line that ends the reading.
_LECTURE_FINIE = "WEB: textLines complete"


class ParoleIllisible(Echec):
    """A line of Orca's log that says it spoke, in a form not understood:
    what it said would be lost to the checks."""


def _voix_lisible(texte):
    if texte == "":
        return True
    try:
        voix = ast.literal_eval(texte)
    except (ValueError, SyntaxError, MemoryError, RecursionError):
        return False
    if isinstance(voix, list):
        return len(voix) == 1 and isinstance(voix[0], dict)
    return voix is None or isinstance(voix, dict)


def _mots(enregistrement, en_entier):
    """The words of a record (what follows the opening quote), or None when
    the record is not whole; `en_entier`: no more lines will come, so a
    record with nothing after its closing quote is whole too."""
    debut = 0
    while (i := enregistrement.find("'", debut)) >= 0:
        debut = i + 1
        reste = _VOIX.fullmatch(enregistrement[debut:])
        if reste and (reste.group(1) or en_entier) and _voix_lisible(reste.group(1)):
            return enregistrement[:i]
    return None


def _mots_lus(enregistrement, en_entier):
    """The words of a piece of the reading, or None when not whole."""
    m = _FIN_LECTURE.fullmatch(enregistrement)
    return m.group(1) if m else None


class Transcription:
    """Orca's log, a line at a time, into what it said. A line that says
    Orca spoke and cannot be read raises ParoleIllisible."""

    def __init__(self):
        # A record whose last line has not come yet: how to end it, the
        # object read (for a piece of the reading), its text so far.
        self._ouvert = None
        self._lecture = None  # the object being read, and its pieces so far

    def ligne(self, ligne):
        """Takes one line of the log; returns the utterances it completes."""
        dites = []
        if self._ouvert is not None:
            if ligne.startswith(_SUITE) and "SPEECH OUTPUT:" not in ligne \
                    and "WEB SAY ALL:" not in ligne:
                mots_de, objet, texte = self._ouvert
                texte += "\n" + ligne[len(_SUITE):]
                self._ouvert = (mots_de, objet, texte)
                mots = mots_de(texte, False)
                if mots is not None:
                    self._ouvert = None
                    dites += self._dit(objet, mots)
                return dites
            dites += self._fermer()
        if _LECTURE_FINIE in ligne:
            return dites + self._lu()
        if "SPEECH OUTPUT:" in ligne:
            m, mots_de, objet = _PAROLE.match(ligne), _mots, None
        elif "WEB SAY ALL:" in ligne:
            m, mots_de = _LECTURE.match(ligne), _mots_lus
            objet = m.group(1) if m else None
        else:
            return dites
        if not m:
            raise ParoleIllisible(f"ligne de parole illisible : {ligne!r}")
        enregistrement = ligne[m.end():]
        mots = mots_de(enregistrement, False)
        if mots is None:
            self._ouvert = (mots_de, objet, enregistrement)
        else:
            dites += self._dit(objet, mots)
        return dites

    def _dit(self, objet, mots):
        """Words said, of the object `objet` read (None: not a reading)."""
        if objet is None:
            return self._lu() + [mots]
        if self._lecture and self._lecture[0] == objet:
            self._lecture[1].append(mots)
            return []
        dites = self._lu()
        self._lecture = (objet, [mots])
        return dites

    def _lu(self):
        """The object being read, said whole."""
        if self._lecture is None:
            return []
        morceaux, self._lecture = self._lecture[1], None
        return [" ".join(m.strip() for m in morceaux)]

    def _fermer(self):
        """The open record, if any, which must be whole by now."""
        if self._ouvert is None:
            return []
        (mots_de, objet, ouvert), self._ouvert = self._ouvert, None
        mots = mots_de(ouvert, True)
        if mots is None:
            raise ParoleIllisible(f"parole illisible : {ouvert!r}")
        return self._dit(objet, mots)

    def fin(self):
        """The log goes on with another record, or ends."""
        return self._fermer() + self._lu()


def transcrire(lignes):
    """Every utterance of a whole log, as a list of lines."""
    t = Transcription()
    dites = []
    for ligne in lignes:
        dites += t.ligne(ligne)
    return dites + t.fin()


# What Orca says of a control, button or box, after its name: a control
# spoken by its role alone has none.
# (A box is said the other way round, "alert Trigonex": not among them.)
ROLES_DE_CONTROLE = ("push button", "toggle button", "text", "entry", "password text",
                     "combo box", "editable combo box", "check box", "radio button", "list box",
                     "menu item", "link", "spin button", "slider")


def sans_nom(paroles):
    """The utterances that present a control by its role alone, without a
    name: "push button", "entry 3" (an edit box read with its text)..."""
    trouves = []
    for u in paroles:
        n = normaliser(u)
        for r in ROLES_DE_CONTROLE:
            if n == r or n.startswith(r + " "):
                trouves.append(u)
                break
    return trouves


def normaliser(texte):
    """An utterance as compared: blanks joined, the full stop Orca adds to
    end a phrase removed."""
    texte = " ".join(texte.split())
    return texte[:-1] if texte.endswith(".") and not texte.endswith("..") else texte


class Voix:
    """speech-dispatcher and Orca on `bureau`, started before the program."""

    def __init__(self, bureau, journal=print, reperes=()):
        self.bureau = bureau
        # Lines of the log that are not speech but mark a moment to wait for
        # (Orca done reading the page it loaded): how many of each so far.
        self._reperes = {r: 0 for r in reperes}
        self.journal = journal
        self.lu = 0  # utterances already taken by the waits
        orca = shutil.which("orca")
        serveur = shutil.which("speech-dispatcher")
        verifier(orca and serveur, "orca et speech-dispatcher sont nécessaires")
        dossier = os.path.join(bureau.dossier, "parole")
        os.makedirs(os.path.join(dossier, "modules"))
        with open(os.path.join(dossier, "speechd.conf"), "w") as f:
            f.write(_CONFIGURATION_PAROLE)
        with open(os.path.join(dossier, "modules", "muet.conf"), "w") as f:
            f.write(_MODULE_MUET)
        with open(os.path.join(bureau.env["HOME"], ".asoundrc"), "w") as f:
            f.write(_ALSA_MUET)
        p = bureau._demarrer([serveur, "--run-single", "--timeout", "0", "--config-dir", dossier],
                             "speech-dispatcher")
        prise = os.path.join(bureau.env["XDG_RUNTIME_DIR"], "speech-dispatcher", "speechd.sock")

        def parole_prete():
            verifier(p.poll() is None, "speech-dispatcher s'est arrêté :\n"
                     + bureau.journal_de("speech-dispatcher"))
            return os.path.exists(prise)

        attendre(parole_prete, "speech-dispatcher", delai=20)
        preferences = os.path.join(bureau.dossier, "orca")
        os.makedirs(preferences)
        with open(os.path.join(preferences, "user-settings.conf"), "w") as f:
            json.dump(_PREFERENCES_ORCA, f)
        self._dites = []
        self._erreur = None  # the first line of speech that could not be read
        self._verrou = threading.Lock()
        self._ecouter()
        # Not `orca --replace`, which kills every Orca of the user: the screen
        # reader of the person running the tests, or another run's. This one
        # leaves the others alone and starts beside them.
        self.orca = bureau._demarrer([sys.executable, "-c", _ORCA_A_COTE, orca, "-u",
                                      preferences, "--debug-file", self._terminal], "orca")
        self.attendre("Screen reader on", delai=60)
        self.journal("# Orca parle")

    def _ecouter(self):
        maitre, esclave = os.openpty()
        attributs = termios.tcgetattr(esclave)
        attributs[1] &= ~termios.OPOST  # lines as written, no carriage returns added
        attributs[3] &= ~(termios.ECHO | termios.ICANON)
        termios.tcsetattr(esclave, termios.TCSANOW, attributs)
        self._terminal = os.ttyname(esclave)
        self._esclave = esclave  # kept open: the terminal lives as long as the run

        copie = os.environ.get("TRIGONEX_JOURNAL_ORCA")  # Orca's whole log, to look into

        transcription = Transcription()

        def lire():
            reste = b""
            sortie = open(copie, "wb") if copie else None
            while True:
                try:
                    morceau = os.read(maitre, 65536)
                except OSError:
                    return
                if not morceau:
                    return
                if sortie:
                    sortie.write(morceau)
                    sortie.flush()
                lignes = (reste + morceau).split(b"\n")
                reste = lignes.pop()
                for ligne in lignes:
                    for repere in self._reperes:
                        if repere.encode() in ligne:
                            with self._verrou:
                                self._reperes[repere] += 1
                    try:
                        dites = transcription.ligne(ligne.decode("utf-8", errors="replace"))
                    except ParoleIllisible as erreur:
                        with self._verrou:
                            self._erreur = self._erreur or erreur
                        continue
                    if dites:
                        with self._verrou:
                            self._dites.extend(dites)

        # Orca would stop at a full terminal: the terminal is read all along.
        threading.Thread(target=lire, daemon=True).start()

    def vivant(self):
        with self._verrou:
            if self._erreur:
                raise self._erreur
        code = self.orca.poll()
        if code is not None:
            raise Echec(f"Orca s'est arrêté (code {code}) :\n{self.bureau.journal_de('orca')}")

    def attendre_repere(self, repere, delai=30.0):
        """Waits until the log has shown `repere` (one of those given at the
        start) once more than it had when asked."""
        with self._verrou:
            avant = self._reperes[repere]

        def vu():
            self.vivant()
            with self._verrou:
                return self._reperes[repere] > avant

        attendre(vu, f"Orca écrit « {repere} »", delai=delai, pas=0.05)

    def reperes(self, repere):
        with self._verrou:
            return self._reperes[repere]

    def paroles(self, lisibles=True):
        """Every utterance so far, in order, as spoken; fails if a line of
        speech could not be read (unless `lisibles` is false: for the account
        of a failure)."""
        with self._verrou:
            if self._erreur and lisibles:
                raise self._erreur
            return list(self._dites)

    def attendre(self, attendu, delai=30.0):
        """Waits until Orca says `attendu` (a whole utterance, compared
        normalised, or a function of one) after what earlier waits took;
        returns the utterances from there up to it, which it takes."""
        essai = attendu if callable(attendu) else (lambda u: normaliser(u) == normaliser(attendu))
        quoi = getattr(attendu, "__name__", None) if callable(attendu) else f"« {attendu} »"

        def dit():
            self.vivant()
            dites = self.paroles()
            for i in range(self.lu, len(dites)):
                if essai(dites[i]):
                    return dites[self.lu:i + 1], i + 1
            return None

        def reste():
            return " | ".join(self.paroles()[self.lu:][-15:]) or "rien"

        morceau, fin = attendre(dit, f"Orca dit {quoi}", delai=delai, pas=0.05, etat=reste)
        self.lu = fin
        return morceau

    def suite(self, *attendus, delai=30.0):
        """Waits for each of `attendus` in turn; returns all that was said."""
        dites = []
        for a in attendus:
            dites += self.attendre(a, delai)
        return dites

    def ensemble(self, *attendus, delai=30.0):
        """Waits for all of `attendus`, said in any order; returns all that
        was said up to the last of them."""
        debut = self.lu
        fin = debut
        for a in attendus:
            self.lu = debut
            self.attendre(a, delai)
            fin = max(fin, self.lu)
        self.lu = fin
        return self.paroles()[debut:fin]
