#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A length whose square lies beyond the extended range: the page shows the
error box, abandons the rest of that step, and goes on; a sound length then
takes the exercise on. On the way, the unit is typed into the list, which
completes it.

Usage: python3 -B -m tests.page.debordement TRIGONEX.HTML"""

import sys

from tests.harness import parcours
from tests.harness import textes as T
from tests.harness.echecs import egal
from tests.page.seance_page import SeancePage, executer, page_des_arguments

EX = parcours.RECTANGLE
TROP_GRAND = "1E2467"  # its square overflows 80-bit extended


def principal(onglet):
    s = SeancePage(onglet, page_des_arguments(), "clavier")
    s.demarrer()
    s.mise_en_place(EX)
    s.tabuler((["Tab"], "Button3"), (["Tab"], "info4"))
    # The unit list completes what is typed from the first unit that begins
    # with it, the added part selected.
    for tape, complete in (("m", "mm"), ("c", "cm")):
        if s.texte("info4"):
            s.touche("ctrl+a")
        s.taper(tape)
        s.attendre(lambda: (lambda c: (c["texte"], c["selection"]) == (complete, [1, 2]))(
            s.lire()["controles"]["info4"]), f"« {tape} » complété en {complete}, "
                                             f"« {complete[1:]} » choisi")
    s.unite_choisie()
    s.tabuler((["shift+Tab"], "Button3"), (["shift+Tab"], "Button1"))
    s.commencer()

    s.saisir("case_reponse", TROP_GRAND)
    s.information(T.ERREUR_DEPASSEMENT, titre=T.TITRE_INFORMATION)
    # The label already shows the entry; the step did not advance.
    s.legendes["cote1"] = f"{TROP_GRAND} {EX.unite}"
    s.verifier_fenetre("après l'erreur", focus="case_reponse")
    egal(s.texte("case_reponse"), TROP_GRAND, "l'entrée reste dans sa case")

    # The page goes on.
    s.accepter(EX.longueurs[0])
    egal(s.texte("cote1"), "3 cm", "la longueur acceptée remplace l'entrée trop grande")
    s.accepter(EX.longueurs[1])
    s.accepter(EX.longueurs[2])
    s.accepter(EX.aires[0])
    s.fin()


if __name__ == "__main__":
    sys.exit(executer(principal))
