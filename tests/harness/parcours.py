# SPDX-License-Identifier: GPL-3.0-or-later
"""Whole exercises taken the same way on the desktop program and on the
page, given a run of either (tests.program.seance.Seance or
tests.page.seance_page.SeancePage)."""

from tests.harness import textes as T
from tests.harness.donnees import Exercice

RECTANGLE = Exercice("ABC", "[CA]", "cm", ("3", "4", "5"), ("9", "16", "25"), "25", True)
QUELCONQUE = Exercice("ABC", "[CA]", "cm", ("3", "4", "6"), ("9", "16", "36"), "25", False)
DECIMAL = Exercice("RST", "[TR]", "cm", ("2,1", "2,8", "3,5"), ("4,41", "7,84", "12,25"),
                   "12,25", True)
ENTIER = Exercice("DEF", "[DE]", "dm", ("3", "4", "6"), ("9", "16", "36"), "25", False)


def souris(s):
    """Two whole exercises, the window's buttons and every box answered with
    the mouse; clicks into the name box, the texts typed.

    First a right-angled triangle ABC (3, 4, 5) with a refused name, a
    too-short long side kept, a wrong area, both hints, a wrong sum, a wrong
    answer to the converse, Cancel and a wrong letter in the vertex query;
    then "Nouvelle recherche" and one that is not right-angled (3, 4, 6),
    with a wrong answer to the first question; then a third set-up.

    Where the run's boxes are its own (`s.FERMER`, the answer that closes
    one from its title bar: the page's), a box closed so is taken too, as
    neither Yes nor No: the refused name's, the first question's, the vertex
    query's, a too-short long side's warning and the converse's; Cancel
    comes after a paste beyond what the vertex box keeps; and clicks on the
    window under the instructions' box and beside the controls change
    nothing."""
    fermer = s.FERMER
    s.demarrer()

    # The introduction again, from its button; then back into the name box.
    s.appuyer("Button3")
    s.information(T.INTRODUCTION)
    s.cliquer_dans("info1")

    # --- a right-angled triangle ---
    ex = RECTANGLE
    s.exercice = ex
    s.refuser("info1", "AB", T.NOM_TROIS_LETTRES, bouton=fermer or "OK")
    s.mise_en_place(ex)
    s.choisir_unite(ex.unite)
    s.unite_choisie()
    s.commencer(clics=fermer is not None)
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
    if fermer:  # a question closed is neither Yes nor No: a wrong answer
        s.question(T.QUESTION_EGALITE, fermer)
        s.information(T.MAUVAISE_REPONSE)
    s.question(T.QUESTION_EGALITE, "Yes")
    s.question(T.QUESTION_RECIPROQUE, "No")
    s.information(T.RECIPROQUE_SI)
    s.question(T.QUESTION_RECIPROQUE, "Yes")
    s.question(T.question_rectangle(ex.nom), "Yes")
    if fermer:
        s.sommet_demande(ex.nom, None, trop_long=True)
        s.information(T.ABANDON)
        s.sommet_demande(ex.nom, fermer)
    else:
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
    s.accepter(ex.longueurs[0])
    s.accepter(ex.longueurs[1])
    if fermer:  # the warning closed is no Yes: the entry stays at step 3
        s.trop_court("2", fermer)
    for texte in ex.longueurs[2:] + ex.aires:
        s.accepter(texte)
    s.somme(ex.somme)
    s.question(T.QUESTION_EGALITE, fermer or "Yes")
    s.information(T.MAUVAISE_REPONSE)
    s.question(T.QUESTION_EGALITE, "No")
    if fermer:
        s.question(T.QUESTION_RECIPROQUE, fermer)
        s.information(T.RECIPROQUE_NON)
    s.question(T.QUESTION_RECIPROQUE, "No")
    s.question(T.question_rectangle(ex.nom), "No")
    # No vertex query: the congratulation comes at once.
    s.felicitations()
    s.nouvelle_recherche()
    s.cliquer_dans("info1")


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


def une_erreur_une_aide(s):
    """Once the window is open: the right-angled ABC (3, 4, 5) with the
    mouse, one area refused and the hint at the sum; 11 answers of 13 right
    at the first try."""
    ex = RECTANGLE
    s.mise_en_place(ex)
    s.choisir_unite(ex.unite)
    s.unite_choisie()
    s.commencer()
    for texte in ex.longueurs:
        s.accepter(texte)
    s.refuser("case_reponse", "10", T.AIRE_FAUSSE)
    for texte in ex.aires:
        s.accepter(texte)
    s.indice(T.indice_somme(ex.aires[0], ex.aires[1], ex.somme))
    s.somme(ex.somme)
    s.reconnaitre()
    s.felicitations()


def trois_erreurs(s):
    """After "Nouvelle recherche": ABC of sides 3, 4, 6, not right-angled,
    with an area and the sum refused and a wrong answer to the first
    question; 9 answers of 12 right at the first try."""
    ex = QUELCONQUE
    s.cliquer_dans("info1")
    s.mise_en_place(ex)
    s.choisir_unite(ex.unite)
    s.unite_choisie()
    s.commencer()
    for texte in ex.longueurs:
        s.accepter(texte)
    s.refuser("case_reponse", "10", T.AIRE_FAUSSE)
    for texte in ex.aires:
        s.accepter(texte)
    s.refuser("resultat", "24", T.SOMME_FAUSSE)
    s.somme(ex.somme)
    s.question(T.QUESTION_EGALITE, "Yes")
    s.information(T.MAUVAISE_REPONSE)
    s.question(T.QUESTION_EGALITE, "No")
    s.question(T.QUESTION_RECIPROQUE, "No")
    s.question(T.question_rectangle(ex.nom), "No")
    s.felicitations()
