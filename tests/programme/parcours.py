# SPDX-License-Identifier: GPL-3.0-or-later
"""Whole exercises taken the same way on the desktop program and on the
page, given a run of either (seance.Seance or seance_page.SeancePage)."""

import textes as T
from donnees import Exercice

DECIMAL = Exercice("RST", "[TR]", "cm", ("2,1", "2,8", "3,5"), ("4,41", "7,84", "12,25"),
                   "12,25", True)
ENTIER = Exercice("DEF", "[DE]", "dm", ("3", "4", "6"), ("9", "16", "36"), "25", False)


def clavier_seul(s):
    """Two whole exercises with the keyboard alone: Tab and Shift+Tab between
    the controls, letters and digits, Enter to validate, the arrow keys in
    the unit list, Space on the buttons, and Enter, Escape, Y or N in the
    boxes.

    First a triangle RST whose sides 2,1, 2,8 and 3,5 make it right-angled on
    the areas the pupil reads (4,41 + 7,84 = 12,25), with a refused long
    side, a too-short long side that restarts the lengths, Cancel and a
    wrong letter in the vertex query; then a triangle DEF of sides 3, 4 and
    6, which is not, with a wrong answer to the last question; then a third
    set-up. `s.AUTOUR` are the Tab stops, if any, between the last control
    and the first."""
    entree = s.ENTREE
    s.demarrer()  # the introduction: Enter

    # --- RST, right-angled ---
    ex = DECIMAL
    s.exercice = ex
    s.saisir("info1", ex.nom)
    s.visibles |= {"etape2", "info2"}
    s.verifier_fenetre("nom accepté", focus="info2")
    s.refuser("info2", ex.cote_long[1:3], T.COTE_QUATRE_CARACTERES)
    s.saisir("info2", ex.cote_long)
    s.visibles |= {"etape4", "info4"}
    s.verifier_fenetre("plus long côté accepté", focus="info2")
    # The focus stays in the long-side box; the unit list is two Tabs on,
    # past "Revoir le message d'introduction".
    s.tabuler((["Tab"], "Button3"), (["Tab"], "info4"))
    s.choisir_unite(ex.unite)  # Down, Down
    s.unite_choisie()
    s.tabuler((["shift+Tab"], "Button3"), (["shift+Tab"], "Button1"))
    s.commencer()  # Space, then Enter in the instructions
    s.accepter(ex.longueurs[0])
    s.accepter(ex.longueurs[1])
    s.trop_court("2", "Yes", "y")  # back to the first side
    for texte in ex.longueurs + ex.aires:
        s.accepter(texte)
    s.somme(ex.somme)
    s.question(T.QUESTION_EGALITE, "Yes", entree)
    s.question(T.QUESTION_RECIPROQUE, "Yes", "y")
    s.question(T.question_rectangle(ex.nom), "Yes", entree)
    s.sommet_demande(ex.nom, None)  # Escape
    s.information(T.ABANDON)
    s.sommet_demande(ex.nom, ex.sommet.lower())
    s.information(T.HYPOTENUSE, "Escape")
    s.sommet_demande(ex.nom, ex.sommet)
    s.felicitations()
    # From the sum box, Tab goes to the write-up, then round to the name box,
    # the long side box and "Nouvelle recherche".
    s.tabuler((["Tab"], "Button5"))
    s.redaction(redaction(ex))
    s.tabuler(*s.AUTOUR, (["Tab"], "info1"), (["Tab"], "info2"), (["Tab"], "Button2"))
    s.nouvelle_recherche(focus="Button3")

    # --- DEF, not right-angled ---
    ex = ENTIER
    s.tabuler(*s.AUTOUR, (["Tab"], "info1"))
    s.mise_en_place(ex)
    s.tabuler((["Tab"], "Button3"), (["Tab"], "info4"))
    s.choisir_unite(ex.unite)  # Down, Down, Down
    s.unite_choisie()
    s.tabuler((["shift+Tab"], "Button3"), (["shift+Tab"], "Button1"))
    s.commencer()
    for texte in ex.longueurs + ex.aires:
        s.accepter(texte)
    s.somme(ex.somme)
    s.question(T.QUESTION_EGALITE, "No", "Escape")
    s.question(T.QUESTION_RECIPROQUE, "No", "n")
    s.question(T.question_rectangle(ex.nom), "Yes", entree)
    s.information(T.RECTANGLE_NON)
    s.question(T.question_rectangle(ex.nom), "No", "n")
    s.felicitations()
    s.tabuler((["Tab"], "Button5"))
    s.redaction(redaction(ex))
    s.tabuler(*s.AUTOUR, (["Tab"], "info1"), (["Tab"], "info2"), (["Tab"], "Button2"))
    s.nouvelle_recherche(focus="Button3")
    s.tabuler(*s.AUTOUR, (["Tab"], "info1"))
    print("Touches : " + " ".join(_lisible(t) for t in s.touches))


def redaction(ex):
    return T.redaction(ex.nom, ex.cote_long, ex.unite, ex.sommet, ex.cotes, ex.longueurs,
                       ex.aires, ex.somme, ex.rectangle)


def _lisible(touche):
    return {" ": "Espace", ",": "virgule"}.get(touche, touche)
