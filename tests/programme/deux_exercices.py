#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Two whole exercises in one run of the program, the window's buttons and
every box answered with the mouse: a right-angled triangle (3, 4, 5) with a
refused name, a too-short long side kept, a wrong area, both hints, a wrong
sum, a wrong answer to the converse, Cancel and a wrong letter in the
vertex query; then one that is not right-angled (3, 4, 6), with a wrong
answer to the first question; then a third set-up.

Usage: deux_exercices.py PATH_TO_TRIGONEX"""

import os
import sys

sys.dont_write_bytecode = True  # leaves the source folder as it was
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import textes as T  # noqa: E402
from seance import Exercice, Seance, executer, programme_des_arguments  # noqa: E402

RECTANGLE = Exercice("ABC", "[CA]", "cm", ("3", "4", "5"), ("9", "16", "25"), "25", True)
QUELCONQUE = Exercice("ABC", "[CA]", "cm", ("3", "4", "6"), ("9", "16", "36"), "25", False)


def principal(bureau):
    s = Seance(bureau, programme_des_arguments(), "souris")
    s.demarrer()

    # The introduction again, from its button; then back into the name box.
    s.appuyer("Button3")
    s.information(T.INTRODUCTION)
    s.cliquer_dans("info1")

    # --- a right-angled triangle ---
    ex = RECTANGLE
    s.exercice = ex
    s.refuser("info1", "AB", T.NOM_TROIS_LETTRES)
    s.mise_en_place(ex)
    s.choisir_unite(ex.unite)
    s.unite_choisie()
    s.commencer()
    s.accepter(ex.longueurs[0])
    s.accepter(ex.longueurs[1])
    s.trop_court("2", "No")
    s.accepter(ex.longueurs[2])
    s.refuser("case_reponse", "10", T.AIRE_FAUSSE)
    s.indice(T.REPONSE_ATTENDUE + ex.aires[0])
    s.accepter(ex.aires[0])
    s.accepter(ex.aires[1])
    s.accepter(ex.aires[2])
    s.refuser("resultat", "24", T.SOMME_FAUSSE)
    s.indice(T.indice_somme(ex.aires[0], ex.aires[1], ex.somme))
    s.somme(ex.somme)
    s.question(T.QUESTION_EGALITE, "Yes")
    s.question(T.QUESTION_RECIPROQUE, "No")
    s.information(T.RECIPROQUE_SI)
    s.question(T.QUESTION_RECIPROQUE, "Yes")
    s.question(T.question_rectangle(ex.nom), "Yes")
    s.sommet_demande(ex.nom, None)
    s.information(T.ABANDON)
    s.sommet_demande(ex.nom, ex.sommet.lower())
    s.information(T.HYPOTENUSE)
    s.sommet_demande(ex.nom, ex.sommet)
    s.felicitations()
    s.nouvelle_recherche()

    # --- a triangle that is not right-angled ---
    ex = QUELCONQUE
    s.cliquer_dans("info1")
    s.mise_en_place(ex)
    s.choisir_unite(ex.unite)
    s.unite_choisie()
    s.commencer()
    for texte in ex.longueurs + ex.aires:
        s.accepter(texte)
    s.somme(ex.somme)
    s.question(T.QUESTION_EGALITE, "Yes")
    s.information(T.MAUVAISE_REPONSE)
    s.question(T.QUESTION_EGALITE, "No")
    s.question(T.QUESTION_RECIPROQUE, "No")
    s.question(T.question_rectangle(ex.nom), "No")
    # No vertex query: the congratulation comes at once.
    s.felicitations()
    s.nouvelle_recherche()
    s.cliquer_dans("info1")
    s.fermer()


if __name__ == "__main__":
    sys.exit(executer(principal))
