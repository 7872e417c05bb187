#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page's two exercises as a blind pupil does them in a browser: the
keyboard alone, the Orca screen reader to hear the page, the browser's
window on the private desktop (not headless: Orca reads it through the
accessibility bus). The same steps and the same words as the desktop's
spoken test (ecoute.py), said in the browser's way: a box is its title,
"dialog" and its text in one phrase, an edit box is an "entry", read back
with its text in one phrase, and the page's announcements come without the
word "notification".

ABC, long side [CA], in cm, sides 3, 4, 5, with a refused length, a
refused area, a hint, a wrong answer to a question and Cancel in the vertex
query; then "Nouvelle recherche" and sides 3, 4, 6.

Usage: python3 -B -m tests.spoken.ecoute_page chromium|firefox TRIGONEX.HTML
With TRIGONEX_TRANSCRIPTION=FILE, what Orca said is written there too."""

import json
import os
import shutil
import sys
from collections import Counter

from tests.harness import textes as T
from tests.harness.echecs import Echec, egal, verifier
from tests.program.eleve import Eleve
from tests.program.seance import executer
from tests.spoken.ecoute import BULLE_SOMME, SOMME, Ecoute, bouton
from tests.spoken.voix import Voix, normaliser

TITRE_PAGE = "TRIGONEX"
# Orca reads a page it has loaded through from where the keyboard is (its
# "say all", whose words its log does not give); this line ends the reading.
# A key pressed sooner, the reading still going, keeps Orca out of focus mode
# in the box that gets the keyboard.
FIN_LECTURE = "WEB: textLines complete"

# Quiet, reproducible runs that talk to nothing and open nothing but the page.
_CHROMIUM = ("--no-sandbox", "--force-renderer-accessibility", "--no-first-run",
             "--no-default-browser-check", "--disable-gpu", "--disable-dev-shm-usage",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--disable-features=Translate,TranslateUI,MediaRouter,OptimizationHints",
             "--password-store=basic", "--mute-audio")
_PREFERENCES_CHROMIUM = {"translate": {"enabled": False}}
_FIREFOX = {
    "browser.shell.checkDefaultBrowser": False,
    "browser.aboutwelcome.enabled": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "startup.homepage_welcome_url": "",
    "startup.homepage_welcome_url.additional": "",
    "browser.startup.firstrunSkipsHomepage": True,
    "browser.startup.page": 0,
    "browser.newtabpage.enabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "datareporting.policy.dataSubmissionPolicyBypassNotification": True,
    "datareporting.policy.firstRunURL": "",
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "browser.translations.enable": False,
    "browser.translations.automaticallyPopup": False,
    "app.update.disabledForTesting": True,
    "extensions.update.enabled": False,
    "browser.uitour.enabled": False,
    "browser.discovery.enabled": False,
    "browser.sessionstore.resume_from_crash": False,
    "toolkit.startup.max_resumed_crashes": -1,
    "browser.tabs.firefox-view": False,
    "browser.ml.chat.enabled": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "accessibility.force_disabled": 0,
}


def lancer_navigateur(bureau, navigateur, page):
    """The browser on the desktop, its accessibility on, with a fresh
    profile, showing the page from disk."""
    profil = os.path.join(bureau.dossier, "profil")
    os.makedirs(profil)
    adresse = "file://" + os.path.abspath(page)
    env = dict(bureau.env)
    if navigateur == "chromium":
        programme = shutil.which("chromium")
        verifier(programme, "chromium est introuvable")
        os.makedirs(os.path.join(profil, "Default"))
        with open(os.path.join(profil, "Default", "Preferences"), "w") as f:
            json.dump(_PREFERENCES_CHROMIUM, f)
        arguments = [programme, *_CHROMIUM, f"--user-data-dir={profil}", f"--app={adresse}"]
    else:
        programme = shutil.which("firefox-esr") or shutil.which("firefox")
        verifier(programme, "firefox-esr est introuvable")
        with open(os.path.join(profil, "user.js"), "w") as f:
            for nom, valeur in _FIREFOX.items():
                f.write(f"user_pref({json.dumps(nom)}, {json.dumps(valeur)});\n")
        env["GNOME_ACCESSIBILITY"] = "1"
        arguments = [programme, "--profile", profil, "--no-remote", "--new-instance", adresse]
    return bureau._demarrer(arguments, navigateur, env=env)


class EcoutePage(Ecoute):
    def __init__(self, bureau, navigateur, page):
        self.navigateur = navigateur
        self.journal = print
        self.voix = Voix(bureau, self.journal, reperes=(FIN_LECTURE,))
        self.processus = lancer_navigateur(bureau, navigateur, page)
        self.eleve = Eleve(bureau.env, self.journal)
        self.boites = Counter()  # each box text, as often as its box opened

    # -- how Orca says it in a browser

    def champ(self, nom):
        """An edit box by its name, with the text it holds if any."""
        attendu = f"{nom} entry"

        def champ(u):
            u = normaliser(u)
            return u == attendu or u.startswith(attendu + " ")

        champ.__name__ = f"« {attendu} »"
        return champ

    def annonce(self, texte):
        return texte

    def boite(self, titre, texte, bouton_focalise, role="alert"):
        """A box: its title, the word "dialog" and its text in one phrase
        (the browser's own box, its text as its description), then the
        button that has the keyboard."""
        self.boites[normaliser(texte)] += 1
        self.entendre(f"{titre} dialog {texte}", bouton(bouton_focalise))

    def unite_choisie(self):
        """Nothing awaited: Chromium tells the change from "mm" to "cm" as one
        letter taken out and one put in, and Orca says one unit, the other
        or neither. The announcements that follow say "cm"."""

    def somme_demandee(self, annonce):
        """The keyboard's move and the announcement come in either order."""
        self.voix.ensemble(self.champ(SOMME), BULLE_SOMME, annonce)

    def question(self, texte, touche, titre=T.TITRE_CONFIRMATION):
        """Yes by Enter, the default button: Orca in browse mode takes Y for
        itself (its log: "CONSUME: True (Script indication)" on 'y'), and the
        page never sees it."""
        super().question(texte, "Return" if touche == "y" else touche, titre)

    def lecture_seule(self, nom, ligne):
        """The write-up's first line, which has the keyboard: its words, and
        "clickable" (Chromium: it takes the keyboard)."""
        attendue = normaliser(ligne)

        def premiere_ligne(u):
            return self.ligne_entendue(u) == attendue

        premiere_ligne.__name__ = f"« {ligne} »"
        self.entendre(premiere_ligne)

    def ligne_entendue(self, parole):
        """A line of the write-up as Orca says it, its words alone: without
        the "clickable" that Chromium adds."""
        parole = normaliser(parole)
        return parole.removesuffix(" clickable").removesuffix(".")

    def relue(self, boite, entree):
        """Back in `boite` after a refusal: its name and its text whole, in
        one phrase."""
        self.entendre(f"{boite} entry {entree}")

    def vivant(self):
        code = self.processus.poll()
        if code is not None:
            raise Echec(f"{self.navigateur} s'est arrêté (code {code})")

    def touche(self, *touches):
        self.vivant()
        super().touche(*touches)

    def taper(self, texte):
        self.vivant()
        super().taper(texte)

    def ouvrir(self):
        """The page opens: its title is said as it loads. The introduction
        is open by then (it opens as the page's script runs), the keyboard
        on its text, and Orca's reading of the loaded page from where the
        keyboard is says it (once: the final count is over all that Orca
        said)."""
        lectures = self.voix.reperes(FIN_LECTURE)
        try:
            self.entendre(f"Finished loading {TITRE_PAGE}", delai=30)
        except Echec:
            # The page finished loading before Orca took its window for the
            # active one (a busy machine maps a window late), and Orca drops
            # the news of a document outside the active window: the page is
            # loaded again, as a pupil who heard nothing would do.
            self.journal("# rien entendu du chargement : la page est rechargée (F5)")
            self.eleve.touche("F5")
            self.entendre(f"Finished loading {TITRE_PAGE}", delai=90)
        cle = normaliser(T.INTRODUCTION)
        self.boites[cle] += 1

        def introduction(u):
            return cle in normaliser(u)

        introduction.__name__ = "l'introduction"
        self.entendre(introduction)
        if self.voix.reperes(FIN_LECTURE) == lectures:
            self.voix.attendre_repere(FIN_LECTURE)

    def imprimer(self):
        print(f"--- ce qu'Orca a dit dans {self.navigateur} ---")
        for u in self.voix.paroles(lisibles=False):
            print(f"  {u}")
        copie = os.environ.get("TRIGONEX_TRANSCRIPTION")
        if copie:
            with open(copie, "w", encoding="utf-8") as f:
                f.writelines(f"{u}\n" for u in self.voix.paroles(lisibles=False))


def principal(bureau):
    verifier(len(sys.argv) == 3 and sys.argv[1] in ("chromium", "firefox"),
             "usage : python3 -B -m tests.spoken.ecoute_page chromium|firefox TRIGONEX.HTML")
    page = sys.argv[2]
    verifier(os.path.isfile(page), f"{page} est introuvable (scripts/web.sh le construit)")
    e = EcoutePage(bureau, sys.argv[1], page)
    try:
        e.ouvrir()
        e.touche("Return")
        e.deux_exercices()
    except BaseException:
        e.imprimer()
        raise
    e.verifier()
    egal(e.vivant(), None, "le navigateur tourne encore")


if __name__ == "__main__":
    sys.exit(executer(principal))
