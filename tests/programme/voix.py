# SPDX-License-Identifier: GPL-3.0-or-later
"""What a blind pupil hears: the Orca screen reader on the private desktop,
with a speech server that speaks into nothing. Orca writes every utterance
into its debug log as a line `SPEECH OUTPUT: '...'`; the transcript is read
from there, and every wait is a wait for something spoken, with a deadline.

Orca writes its log through a buffer, a line at a time only to a terminal:
the log is a pseudo-terminal, read here as Orca writes it.
"""

import os
import re
import shutil
import sys
import termios
import threading

from bureau import Echec, attendre, verifier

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

# Orca's own launcher, with no eye for the other Orcas of the user.
_ORCA_A_COTE = """\
import runpy, sys
lanceur = sys.argv[1]
sys.argv = ["orca"] + sys.argv[2:]
principal = runpy.run_path(lanceur, run_name="orca_a_cote")["main"]
principal.__globals__["otherOrcas"] = lambda: []
sys.exit(principal())
"""

_LIGNE = re.compile(r"SPEECH OUTPUT: '(.*)' ?(\[?\{[^{}]*\}\]?)?\s*$")


def normaliser(texte):
    """An utterance as compared: blanks joined, the full stop Orca adds to
    end a phrase removed."""
    texte = " ".join(texte.split())
    return texte[:-1] if texte.endswith(".") and not texte.endswith("..") else texte


class Voix:
    """speech-dispatcher and Orca on `bureau`, started before the program."""

    def __init__(self, bureau, journal=print):
        self.bureau = bureau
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
        self._dites = []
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
                    if b"SPEECH OUTPUT:" not in ligne:
                        continue
                    m = _LIGNE.search(ligne.decode("utf-8", errors="replace"))
                    if m:
                        with self._verrou:
                            self._dites.append(m.group(1))

        # Orca would stop at a full terminal: the terminal is read all along.
        threading.Thread(target=lire, daemon=True).start()

    def vivant(self):
        code = self.orca.poll()
        if code is not None:
            raise Echec(f"Orca s'est arrêté (code {code}) :\n{self.bureau.journal_de('orca')}")

    def paroles(self):
        """Every utterance so far, in order, as spoken."""
        with self._verrou:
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
