#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A whole exercise on a tablet: taps of a finger alone, plus the text typed
on its keyboard, at 1024 x 768 and 768 x 1024 with device pixel ratio 2.
Each tap checks that a 24-pixel square around it takes it. The boxes say
which on-screen keyboard they want (the decimal keypad for numbers,
capitals without correction for the name and the long side), a double tap
does not zoom and a long press selects no text of the window.

Triangle ABC, long side [CA], cm, sides 3, 4 and 5: the unit from the
list's arrow, a box closed from its title bar, both hints, and the vertex.

In WebKitGTK the driver's touch pointer gives mouse events (see
moteurs.OngletDistant.toucher_en): there the run checks the tablet's layout,
targets and keyboards, not touch handling.

Usage: python3 -B -m tests.page.tactile TRIGONEX.HTML [--moteur chromium|firefox|webkit]"""

import sys

from tests.harness import parcours
from tests.harness import textes as T
from tests.harness.echecs import egal
from tests.page.moteurs import onglet as nouvel_onglet
from tests.page.seance_page import SeancePage, executer, page_des_arguments

EX = parcours.RECTANGLE

# Each box's wishes for the on-screen keyboard: inputmode, autocapitalize,
# autocorrect, spellcheck.
CLAVIERS = {
    "info1": ["text", "characters", "off", False],
    "info2": ["text", "characters", "off", False],
    "case_reponse": ["decimal", "off", "off", False],
    "resultat": ["decimal", "off", "off", False],
}

CLAVIERS_LUS = r"""
Object.fromEntries(%s.map(n => { const e = document.getElementById(n);
  return [n, [e.inputMode, e.getAttribute('autocapitalize'), e.getAttribute('autocorrect'),
              e.spellcheck]]; }))
"""

# What a finger's double tap and long press find on the window.
GESTES = r"""
[getComputedStyle(document.documentElement).touchAction,
 getComputedStyle(document.getElementById('etape1')).userSelect
   || getComputedStyle(document.getElementById('etape1')).webkitUserSelect,
 getComputedStyle(document.getElementById('info1')).userSelect
   || getComputedStyle(document.getElementById('info1')).webkitUserSelect]
"""


def exercice(o, page):
    s = SeancePage(o, page, "doigt")
    s.demarrer()
    egal(o.evaluer(CLAVIERS_LUS % list(CLAVIERS)), CLAVIERS,
         "les claviers demandés (inputmode, autocapitalize, autocorrect, spellcheck)")
    egal(o.evaluer(GESTES), ["manipulation", "none", "text"],
         "double tape, choix du texte d'une étiquette, d'une case")
    s.cliquer_dans("info1")
    s.jusqu_aux_aires(EX)
    s.indice(T.REPONSE_ATTENDUE + EX.aires[0])
    for texte in EX.aires:
        s.accepter(texte)
    s.indice(T.indice_somme(EX.aires[0], EX.aires[1], EX.somme))
    s.somme(EX.somme)
    s.question(T.QUESTION_EGALITE, "fermer")
    s.information(T.MAUVAISE_REPONSE)
    s.reconnaitre()
    s.felicitations()
    s.nouvelle_recherche()
    s.cliquer_dans("info1")
    s.fin()


def principal(paysage):
    page = page_des_arguments()
    exercice(paysage, page)
    with nouvel_onglet(paysage.moteur, 768, 1024, 2, journal=paysage.journal,
                       tactile=True) as portrait:
        exercice(portrait, page)


if __name__ == "__main__":
    sys.exit(executer(principal, largeur=1024, hauteur=768, echelle=2, tactile=True))
