#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A whole exercise on the page with the mouse: triangle ABC, long side
[CA], unit cm, sides 3, 4 and 5, with a refused name whose box is closed
from its title bar, a too-short long side kept, a wrong area, both hints, a
wrong sum, the first question closed from its title bar, a wrong answer to
the converse, then Cancel (after a paste beyond 255 characters), the close button and a wrong letter in the
vertex query before B; clicks on the window under a box do nothing; then
"Nouvelle recherche" and a triangle that is not right-angled (3, 4, 6),
where the warning and two questions closed from their title bars count as
neither Yes nor No.

Usage: souris.py TRIGONEX.HTML"""

import os
import sys

sys.dont_write_bytecode = True  # leaves the source folder as it was
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from seance_page import Exercice, SeancePage, T, executer, page_des_arguments  # noqa: E402
from bureau import egal  # noqa: E402

RECTANGLE = Exercice("ABC", "[CA]", "cm", ("3", "4", "5"), ("9", "16", "25"), "25", True)
QUELCONQUE = Exercice("ABC", "[CA]", "cm", ("3", "4", "6"), ("9", "16", "36"), "25", False)


def principal(onglet):
    s = SeancePage(onglet, page_des_arguments(), "souris")
    s.demarrer()

    # The introduction again, from its button; then back into the name box.
    s.appuyer("Button3")
    s.information(T.INTRODUCTION)
    s.cliquer_dans("info1")

    ex = RECTANGLE
    s.exercice = ex
    s.refuser("info1", "AB", T.NOM_TROIS_LETTRES, bouton="fermer")
    s.mise_en_place(ex)
    s.choisir_unite(ex.unite)
    s.unite_choisie()
    s.appuyer("Button1")
    # Under a box the window takes no click.
    b = s.boite(T.CONSIGNE)
    vues = onglet.lire()["ouvertures"]
    for controle in ("Button3", "info2"):
        onglet.cliquer(onglet.lire()["controles"][controle]["place"], f"{controle} sous la boîte")
    e = onglet.lire()
    egal((e["ouvertures"], e["boite"] and e["boite"]["message"]), (vues, T.CONSIGNE),
         "la boîte après des clics sur la fenêtre")
    s.repondre(b, "OK", None)
    s.boites_vues = vues
    s.etape = 1
    s.visibles = (s.visibles - {"Button1"}) | {"fleche", "case_reponse", "unite", "question"}
    s.legendes.update(sommet0=ex.sommet, sommet1=ex.cote_long[1], sommet2=ex.cote_long[2])
    s.verifier_fenetre("étape 1", focus="case_reponse")
    # A click on a label, the sketch or the background leaves the keyboard
    # where it is, as in the desktop window.
    for controle in ("etape1", "Image1", "sommet0"):
        onglet.cliquer(onglet.lire()["controles"][controle]["place"], controle)
        s.attendre_focus("case_reponse")
    onglet.cliquer_en(2, 2, "le fond de la page")
    s.attendre_focus("case_reponse")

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
    # A question closed from its title bar is neither Yes nor No: a wrong answer.
    s.question(T.QUESTION_EGALITE, "fermer")
    s.information(T.MAUVAISE_REPONSE)
    s.question(T.QUESTION_EGALITE, "Yes")
    s.question(T.QUESTION_RECIPROQUE, "No")
    s.information(T.RECIPROQUE_SI)
    s.question(T.QUESTION_RECIPROQUE, "Yes")
    s.question(T.question_rectangle(ex.nom), "Yes")
    s.sommet_demande(ex.nom, None, trop_long=True)
    s.information(T.ABANDON)
    s.sommet_demande(ex.nom, "fermer")
    s.information(T.ABANDON)
    s.sommet_demande(ex.nom, ex.sommet.lower())
    s.information(T.HYPOTENUSE)
    s.sommet_demande(ex.nom, ex.sommet)
    s.felicitations()
    s.nouvelle_recherche()

    # --- a triangle that is not right-angled: a closed box is no No either ---
    ex = QUELCONQUE
    s.cliquer_dans("info1")
    s.mise_en_place(ex)
    s.choisir_unite(ex.unite)
    s.unite_choisie()
    s.commencer()
    s.accepter(ex.longueurs[0])
    s.accepter(ex.longueurs[1])
    s.saisir("case_reponse", "2")
    s.question(T.PAS_LE_PLUS_LONG, "fermer", titre=T.TITRE_AVERTISSEMENT)
    s.verifier_fenetre("étape 3 gardée après la boîte fermée", focus="case_reponse")
    egal(s.texte("case_reponse"), "2", "l'entrée refusée reste")
    for texte in ex.longueurs[2:] + ex.aires:
        s.accepter(texte)
    s.somme(ex.somme)
    s.question(T.QUESTION_EGALITE, "fermer")
    s.information(T.MAUVAISE_REPONSE)
    s.question(T.QUESTION_EGALITE, "No")
    s.question(T.QUESTION_RECIPROQUE, "fermer")
    s.information(T.RECIPROQUE_NON)
    s.question(T.QUESTION_RECIPROQUE, "No")
    s.question(T.question_rectangle(ex.nom), "No")
    # No vertex query: the congratulation comes at once.
    s.felicitations()
    s.nouvelle_recherche()
    s.cliquer_dans("info1")
    s.fin()


if __name__ == "__main__":
    sys.exit(executer(principal))
