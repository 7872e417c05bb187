#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page opened from disk, as from a USB stick: trigonex.html, and the
folder for a web space's index.html opened the same way. Neither asks for
anything (no manifest, no worker: those are for a served page), the
policy refuses nothing of the page's own, and the console stays free of
errors (Chromium: its own log too, where it reports what it refused or
could not load); the introduction opens and its OK gives the window.

Usage: python3 -B -m tests.page.disque TRIGONEX.HTML [--moteur chromium|firefox|webkit]"""

import os
import sys

from tests.harness.echecs import egal, verifier
from tests.page.seance_page import COMPTEUR_DE_BOITES, executer, page_des_arguments
from tests.page.site_web import (VIOLATIONS, SeanceDeMeme, ecouter_console,
                      site_construit)


def principal(onglet):
    page = page_des_arguments()
    onglet.avant_chargement(COMPTEUR_DE_BOITES + VIOLATIONS)
    ecouter_console(onglet)
    for chemin in (page, os.path.join(site_construit(page), "index.html")):
        s = SeanceDeMeme(onglet, chemin, "clavier")
        s.demarrer()
        s.attendre_focus("info1")
        egal(onglet.evaluer("window.__violations"), [], f"{chemin} : refus de la politique")
        egal(onglet.evaluer("'serviceWorker' in navigator && navigator.serviceWorker.controller"
                            " !== null"), False, f"{chemin} : un travailleur")
        egal(onglet.evaluer("document.querySelectorAll('link[rel=manifest]').length"), 0,
             f"{chemin} : un manifeste nommé")
        s.fin()
        verifier(not onglet.erreurs, f"{chemin} : erreurs : {onglet.erreurs}")
        onglet.ouvrir_vide()


if __name__ == "__main__":
    sys.exit(executer(principal))
