#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Two whole exercises as a blind pupil does them: the keyboard alone, and
the Orca screen reader to hear the program. Orca runs on the private
desktop with a silent speech server; what it says is read from its debug
log, and each step waits for what it should say.

First ABC, long side [CA], in cm, sides 3, 4, 5, with a refused length, a
refused area, a hint, a wrong answer to a question and Cancel in the vertex
query; then ABC again with 3, 4, 6, which is not right-angled.

Checked on the transcript: each box's title, its text exactly once and the
focused button by its name; after a refusal the entry read back whole; after
every accepted entry an announcement of what was taken and what is asked
now; no button without a name. The transcript is printed at the end.

Usage: python3 -B -m tests.spoken.ecoute PATH_TO_TRIGONEX"""

import sys
from collections import Counter

from tests.harness import textes as T
from tests.harness.echecs import egal, verifier
from tests.program.eleve import Eleve
from tests.program.seance import executer, fermer, programme_des_arguments
from tests.spoken.voix import Voix, normaliser, sans_nom

# What Orca says of a control or a box, in its own words around the names.
NOM = "Le triangle s'appelle"
COTE_LONG = "Le plus long côté est"
UNITE = "Quelle sera l'unité de longueur utilisée ?"
SOMME = "Tu trouves :"
BULLE_SOMME = "Le programme accepte des valeurs approchées au dixième près"


# The write-ups of the two exercises, ABC [CA] cm 3 4 5 and 3 4 6, as heard,
# line by line.
REDACTION_DITE = T.redaction_dite("ABC", "CA", "centimètres", "B", ("BC", "BA", "CA"),
                                  ("3", "4", "5"), ("9", "16", "25"), "25", True)
REDACTION_DITE_NON = T.redaction_dite("ABC", "CA", "centimètres", "B", ("BC", "BA", "CA"),
                                      ("3", "4", "6"), ("9", "16", "36"), "25", False)

# Symbols a speech server says in its own words or drops, by punctuation
# level: never handed to speech.
SYMBOLES = ("²", "=", "≈", "≠", "+")
# Orca's own words as its punctuation level changes (a key bound for the
# tests, voix.py): from "most", the default, to "all", then to "none".
PONCTUATION_TOUTE = "Punctuation level set to all."
PONCTUATION_AUCUNE = "Punctuation level set to none."

# What Orca says of its own mode in a page, between what it reads.
MODES = ("Focus mode", "Browse mode")


def bouton(nom):
    return f"{nom} push button"


def alerte(titre):
    return f"alert {titre}"


# The announcements, in words: the unit said, the colon a comma (a speech
# server says "deux points" from the level "most" on).
def longueur_prise(cote, texte, question, montre):
    return (f"longueur du côté {cote}, {texte} centimètres. {question} "
            f"la flèche montre le {montre}")


def aire_prise(cote, texte, question, montre):
    return (f"aire du carré construit sur {cote}, {texte} centimètres carrés. {question} "
            f"la flèche montre le {montre}")


class Ecoute:
    """The exercises as heard on the desktop; the page's test says how a
    browser's words differ."""

    def __init__(self, bureau, programme):
        self.journal = print
        self.voix = Voix(bureau, self.journal)
        self.processus = bureau.lancer(programme)
        self.eleve = Eleve(bureau.env, self.journal)
        self.boites = Counter()  # each box text, as often as its box opened

    # -- how Orca says it

    def champ(self, nom):
        return f"{nom} text"

    def annonce(self, texte):
        return f"notification {texte}"

    def somme_demandee(self, annonce):
        """The sum box takes the keyboard, the last area announced."""
        self.entendre(self.champ(SOMME), BULLE_SOMME, annonce)

    def unite_choisie(self):
        """Down twice in the unit list: the second unit said."""
        self.entendre("cm")

    # -- hearing

    def entendre(self, *attendus, delai=30.0):
        return self.voix.suite(*attendus, delai=delai)

    def boite(self, titre, texte, bouton_focalise, role="alert"):
        """A box opens: its title, its text, then the button that has the
        keyboard."""
        self.boites[normaliser(texte)] += 1
        return self.entendre(f"{role} {titre}", texte, bouton(bouton_focalise))

    # -- doing

    def touche(self, *touches):
        self.voix.vivant()
        self.eleve.touche(*touches)

    def taper(self, texte):
        self.voix.vivant()
        self.eleve.taper(texte)

    def information(self, texte, titre=T.TITRE_INFORMATION, touche="Return"):
        self.boite(titre, texte, "OK")
        self.touche(touche)

    def question(self, texte, touche, titre=T.TITRE_CONFIRMATION):
        self.boite(titre, texte, "Yes")
        self.touche(touche)

    def demande(self):
        """The vertex query: its title, then its prompt once, as the name of
        its edit box, which has the keyboard."""
        invite = T.question_sommet("ABC")
        self.boites[normaliser(invite)] += 1
        self.entendre(f"{T.TITRE_REQUETE} dialog", self.champ(invite))

    def refus(self, boite, entree, message):
        """`entree` typed into `boite` (the focus there) and refused: the
        message once, then, back in the box, the entry read back whole."""
        self.taper(entree)
        self.touche("Return")
        self.information(message)
        self.relue(boite, entree)

    def relue(self, boite, entree):
        """Back in `boite` after a refusal, its name, then its text whole."""
        self.entendre(self.champ(boite))
        dit = self.entendre(lambda u: True)  # the next utterance: the box's text
        egal(normaliser(dit[-1]), entree, f"l'entrée refusée relue dans « {boite} »")

    def remplacer(self, texte):
        """The focused box's text replaced by `texte`, then Enter."""
        self.touche("ctrl+a")
        self.taper(texte)
        self.touche("Return")

    # -- the exercise

    def mise_en_place(self, premiere):
        """Name, long side and unit by the keyboard, then the start button
        and its instructions; the letters are announced."""
        self.entendre(self.champ(NOM))
        self.taper("ABC")
        self.touche("Return")
        self.entendre(self.champ(COTE_LONG))
        self.taper("[CA]")
        self.touche("Return")
        # The unit list is two Tabs on, past "Revoir le message d'introduction".
        self.touche("Tab")
        self.entendre(bouton(T.BOUTON_INTRODUCTION))
        self.touche("Tab")
        self.entendre(f"{UNITE} editable combo box")
        self.touche("Down", "Down")
        self.unite_choisie()
        self.touche("shift+Tab")
        self.entendre(bouton(T.BOUTON_INTRODUCTION))
        self.touche("shift+Tab")
        self.entendre(bouton(T.BOUTON_COMMENCER))
        self.touche("space")
        self.information(T.CONSIGNE)
        # Back in the answer box, which says what is asked; the letters are new.
        self.voix.ensemble(self.annonce("Sommets, B en haut, C en bas à gauche, A à droite."),
                           self.champ(T.QUESTION_LONGUEUR), "la flèche montre le côté BC")

    def mesures(self, longueurs, aires, refus):
        L, A = T.QUESTION_LONGUEUR, T.QUESTION_AIRE
        if refus:
            self.refus(L, "1E4933", T.PAS_UNE_VALEUR)
            self.remplacer(longueurs[0])
        else:
            self.taper(longueurs[0])
            self.touche("Return")
        self.entendre(self.annonce(longueur_prise("BC", longueurs[0], L, "côté BA")))
        self.taper(longueurs[1])
        self.touche("Return")
        self.entendre(self.annonce(longueur_prise("BA", longueurs[1], L, "côté CA")))
        self.taper(longueurs[2])
        self.touche("Return")
        self.entendre(self.annonce(longueur_prise("CA", longueurs[2], A,
                                                  "carré construit sur BC")))
        if refus:
            self.refus(A, "9,0", T.AIRE_FAUSSE)
            # The hint: four Tabs on, past the name box, the long side box and
            # "Revoir le message d'introduction".
            self.touche("Tab", "Tab", "Tab", "Tab")
            self.entendre(bouton(T.BOUTON_INDICE))
            self.touche("space")
            self.information(T.REPONSE_ATTENDUE + aires[0])
            self.entendre(self.champ(A))
            self.remplacer(aires[0])
        else:
            self.taper(aires[0])
            self.touche("Return")
        self.entendre(self.annonce(aire_prise("BC", aires[0], A, "carré construit sur BA")))
        self.taper(aires[1])
        self.touche("Return")
        self.entendre(self.annonce(aire_prise("BA", aires[1], A, "carré construit sur CA")))
        self.taper(aires[2])
        self.touche("Return")
        derniere = f"aire du carré construit sur CA, {aires[2]} centimètres carrés. {T.MEMO}."
        self.somme_demandee(self.annonce(derniere))

    def fin(self, somme, rectangle):
        self.taper(somme)
        self.touche("Return")
        if rectangle:
            self.question(T.QUESTION_EGALITE, "n")  # wrong
            self.information(T.MAUVAISE_REPONSE)
            self.question(T.QUESTION_EGALITE, "y")
            self.question(T.QUESTION_RECIPROQUE, "y")
            self.question(T.question_rectangle("ABC"), "Return")
            self.demande()
            self.touche("Escape")
            self.information(T.ABANDON)
            self.demande()
            self.taper("B")
            self.touche("Return")
        else:
            self.question(T.QUESTION_EGALITE, "n")
            self.question(T.QUESTION_RECIPROQUE, "n")
            self.question(T.question_rectangle("ABC"), "n")
        self.information(T.FELICITATIONS)

    def vers_la_redaction(self, lignes):
        """Back in the sum box; from there Tab goes to the write-up, heard
        line by line."""
        self.entendre(self.champ(SOMME))
        self.touche("Tab")
        self.entendre(bouton(T.BOUTON_REDACTION))
        self.voir_la_redaction(lignes)

    def nouvelle_recherche(self):
        # From the write-up's button, round to the name box, the long side box
        # and "Nouvelle recherche"; then the pupil's punctuation level set to
        # "none" for the second exercise.
        self.touche("Tab", "Tab", "Tab")
        self.entendre(bouton(T.BOUTON_NOUVELLE))
        self.touche("space")
        self.entendre(bouton(T.BOUTON_INTRODUCTION))
        self.ponctuation_aucune()
        self.touche("Tab")

    def ponctuation_aucune(self):
        """Orca's punctuation level from "most" to "none", by way of "all"."""
        self.touche("F8")
        self.entendre(PONCTUATION_TOUTE)
        self.touche("F8")
        self.entendre(PONCTUATION_AUCUNE)

    def deux_exercices(self):
        """From the name prompt: ABC [CA] cm 3 4 5 with a refused length, a
        refused area, the hint, a wrong answer and Cancel in the vertex query,
        its write-up; then "Nouvelle recherche" and 3 4 6."""
        self.mise_en_place(True)
        self.mesures(("3", "4", "5"), ("9", "16", "25"), refus=True)
        self.fin("25", True)
        self.vers_la_redaction(REDACTION_DITE)
        self.nouvelle_recherche()
        self.mise_en_place(False)
        self.mesures(("3", "4", "6"), ("9", "16", "36"), refus=False)
        self.fin("25", False)
        self.vers_la_redaction(REDACTION_DITE_NON)

    def voir_la_redaction(self, lignes):
        """Space on the write-up's button: its box is heard, then Escape gives
        the keyboard back to the button."""
        self.touche("space")
        self.redaction(lignes)
        self.touche("Escape")
        self.entendre(bouton(T.BOUTON_REDACTION))

    def lecture_seule(self, nom, ligne):
        """A read-only text that takes the keyboard: its name, then the line
        at the caret."""
        self.entendre(f"{nom} read only text", ligne)

    def redaction(self, lignes):
        """A write-up, heard in words (`lignes`): its title, its text named
        after it with the first line; then, as the caret goes down, each line
        after the first, whole."""
        self.boites[normaliser(lignes[0])] += 1
        self.entendre(f"{T.TITRE_REDACTION} dialog")
        self.lecture_seule(T.TITRE_REDACTION, lignes[0])
        self.lignes_suivantes(lignes[1:])

    def lignes_suivantes(self, lignes):
        """The write-up's lines after the first, each heard whole as the
        keyboard goes down."""
        for attendue in lignes:
            self.touche("Down")
            # Orca's word on its own mode, said as the text takes the keyboard, is no line.
            ligne = self.voix.attendre(lambda u: normaliser(u) not in MODES, delai=10.0)[-1]
            egal(self.ligne_entendue(ligne), normaliser(attendue), "une ligne de la rédaction")

    def ligne_entendue(self, parole):
        """A line of the write-up as Orca says it, its words alone."""
        return normaliser(parole)

    # -- the whole transcript

    def imprimer(self):
        print("--- ce qu'Orca a dit ---")
        for u in self.voix.paroles(lisibles=False):
            print(f"  {u}")

    def verifier(self):
        dites = self.voix.paroles()
        self.imprimer()
        muets = sans_nom(dites)
        verifier(not muets, f"contrôles sans nom : {muets}")
        symboles = [u for u in dites if any(s in u for s in SYMBOLES)]
        verifier(not symboles, f"symboles donnés à la parole : {symboles}")
        for texte, fois in self.boites.items():
            dit = sum(texte in normaliser(u) for u in dites)
            egal(dit, fois, f"fois où la boîte « {texte} » est dite")


def principal(bureau):
    e = Ecoute(bureau, programme_des_arguments())
    try:
        e.information(T.INTRODUCTION)
        e.deux_exercices()
    except BaseException:
        e.imprimer()
        raise
    e.verifier()
    # Orca has said all it had to. Stopped first, it no longer holds up the
    # key events that Qt hands to the accessibility bus before using them.
    e.voix.orca.terminate()
    e.voix.orca.wait(timeout=15)
    fermer(e.eleve, e.processus, delai=60)


if __name__ == "__main__":
    sys.exit(executer(principal))
