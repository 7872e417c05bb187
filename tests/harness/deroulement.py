# SPDX-License-Identifier: GPL-3.0-or-later
"""The steps of a whole exercise as a pupil takes them, and what the window
must show after each, shared by the desktop program's run (seance.py) and
the page's (tests/page/seance_page.py).

A run keeps what the window should show now (the controls shown, the
sketch's labels, the step) and updates it at each step; how a key is
pressed, a box answered or the window read is the run's own:

- `saisir`, `appuyer`, `attendre_focus`, `touche(*touches)`,
  `verifier_fenetre(quoi, focus)`, `verifier_etape_somme()`;
- `boite(texte, titre, boutons)`: waits for a box and checks it;
  `focus_boite(b)`: its button that has the keyboard; `repondre(b, bouton,
  touche)`: answers it with the mouse or the keyboard;
- `texte(nom)`: a box's text or a label's or button's caption;
- `texte_liste()`: the unit list's text; `liste_utilisable()`: whether the
  pupil can change it;
- `ENTREE`: the name of the Enter key for `information` and the like;
- `FERMER`: the answer that closes a box from its title bar, where the run's
  boxes are its own (the page's) and that is checked; None where they are
  the system's (the desktop's);
- with `FERMER`, `cliquer_sous_la_boite(b)` and `cliquer_a_cote(focus)`:
  clicks that must change nothing, on the window under box `b` and beside
  the controls."""

from tests.harness import textes as T
from tests.harness.donnees import CASE_AU_DESSUS_FLECHE, FLECHE, LEGENDES, UNITE_A_DROITE_CASE
from tests.harness.echecs import egal, verifier

# Shown when the window first appears, after the introduction.
AU_DEPART = frozenset({"Image1", "sommet0", "sommet1", "sommet2", "cote1", "cote2", "cote0",
                       "etape1", "info1", "Button3"})


class Deroulement:
    ENTREE = "Return"
    FERMER = None

    def __init__(self):
        # What the window should show now; kept up to date by each step.
        self.visibles = set()
        self.legendes = dict.fromkeys(LEGENDES, "")
        self.etape = 0
        self.exercice = None

    # -- boxes and keys

    def information(self, texte, touche=None, titre=T.TITRE_INFORMATION, bouton="OK",
                    avant=None):
        """An information box answered with `bouton`; `avant(b)`, if given,
        runs while it is open."""
        b = self.boite(texte, titre)
        egal(self.focus_boite(b), "OK", f"bouton par défaut de « {texte} »")
        if avant:
            avant(b)
        self.repondre(b, bouton, touche or self.ENTREE)

    def question(self, texte, reponse, touche=None, titre=T.TITRE_CONFIRMATION):
        b = self.boite(texte, titre, ("Yes", "No"))
        egal(self.focus_boite(b), "Yes", f"bouton par défaut de « {texte} »")
        self.repondre(b, reponse, touche or reponse[0].lower())

    def tabuler(self, *etapes):
        """Keyboard: each (keys, control) presses keys, then the control must
        have the keyboard."""
        for touches, controle in etapes:
            self.touche(*touches)
            self.attendre_focus(controle)

    # -- what the window should show

    def places(self):
        """Where steps 1 to 6 put things, in the window: the arrow points at
        the step's side or square, the answer box sits above it and the unit
        box beside that."""
        gauche, haut = FLECHE[self.etape]
        return {"fleche": (gauche, haut), "case_reponse": (gauche, haut - CASE_AU_DESSUS_FLECHE),
                "unite": (gauche + UNITE_A_DROITE_CASE, haut - CASE_AU_DESSUS_FLECHE)}

    def verifier_descriptions(self, quoi, description):
        """What a screen reader is told of the controls beyond their names,
        `description(nom)` being what it reads: the sketch and its labels by
        the vertex letters once they are written, the arrow and the answer
        box by what the arrow shows, the other boxes by their tooltips."""
        lettres = (self.exercice.lettres if self.exercice and self.legendes["sommet0"]
                   else ("", "", ""))
        egal(description("Image1"), T.description_croquis(*lettres),
             f"{quoi} : description du croquis")
        for nom, d in T.descriptions_croquis(*lettres).items():
            if nom in self.visibles:
                egal(description(nom), d, f"{quoi} : description de {nom}")
        montre = T.montre_a_l_etape(self.etape, *lettres) if 1 <= self.etape <= 6 else ""
        if "fleche" in self.visibles:
            egal(description("fleche"), T.FLECHE_MONTRE + (" : " + montre if montre else ""),
                 f"{quoi} : description de la flèche")
        if "case_reponse" in self.visibles:
            egal(description("case_reponse"),
                 T.CASE_MONTRE + montre if montre else T.BULLES["case_reponse"],
                 f"{quoi} : description de la case réponse")
        for nom in ("info1", "info2", "Button4", "resultat"):
            if nom in self.visibles:
                egal(description(nom), T.BULLES[nom], f"{quoi} : description de {nom}")

    def fenetre_ouverte(self):
        """After the introduction: the window with the name box, empty, which
        has the keyboard."""
        self.visibles = set(AU_DEPART)
        self.verifier_fenetre("fenêtre ouverte", focus="info1")
        egal(self.texte("info1"), "", "la case du nom")
        egal(self.texte("Button3").strip(), T.BOUTON_INTRODUCTION, "Button3")

    def mise_en_place(self, ex, focus_initial="info1"):
        """Name and long side, up to the unit list."""
        self.exercice = ex
        self.attendre_focus(focus_initial)
        self.saisir("info1", ex.nom)
        self.visibles |= {"etape2", "info2"}
        self.verifier_fenetre("nom accepté", focus="info2")
        egal(self.texte("info2"), "", "la case du plus long côté s'ouvre vide")
        self.saisir("info2", ex.cote_long)
        self.visibles |= {"etape4", "info4"}
        self.verifier_fenetre("plus long côté accepté", focus="info2")
        egal(self.texte_liste(), "", "la liste des unités s'ouvre vide")
        verifier(self.liste_utilisable(), "la liste des unités est utilisable")

    def unite_choisie(self):
        self.visibles.add("Button1")
        self.verifier_fenetre("unité choisie")
        egal(self.texte("Button1").strip(), T.BOUTON_COMMENCER, "Button1")

    def commencer(self, clics=False):
        """The instructions, then step 1. `clics`: with the instructions' box
        open, clicks on the window under it; at step 1, clicks beside the
        controls; neither changes anything."""
        self.appuyer("Button1")
        self.information(T.CONSIGNE, avant=self.cliquer_sous_la_boite if clics else None)
        ex = self.exercice
        self.etape = 1
        self.visibles = (self.visibles - {"Button1"}) | {"fleche", "case_reponse", "unite",
                                                          "question"}
        self.legendes.update(sommet0=ex.sommet, sommet1=ex.cote_long[1],
                             sommet2=ex.cote_long[2])
        self.verifier_fenetre("étape 1", focus="case_reponse")
        if clics:
            self.cliquer_a_cote("case_reponse")
        egal(self.texte("unite"), ex.unite, "la case de l'unité")
        egal(self.texte("case_reponse"), "", "la case réponse s'ouvre vide")
        verifier(not self.liste_utilisable(), "la liste des unités ne se change plus")

    def accepter(self, texte):
        """An entry accepted at steps 1 to 6: written on the sketch, the
        arrow moves on."""
        e = self.etape
        unite = self.exercice.unite + (" ²" if e >= 4 else "")
        etiquette = LEGENDES[e + 2]
        self.saisir("case_reponse", texte)
        self.legendes[etiquette] = f"{texte} {unite}"
        self.visibles.add(etiquette)
        self.etape = e + 1
        if self.etape >= 5:
            self.visibles.discard(LEGENDES[self.etape - 2])
        if self.etape == 4:
            self.visibles.add("Button4")
        if self.etape == 7:
            self.visibles = (self.visibles - {"question", "case_reponse", "fleche"}) | {
                "Memo1", "etape5", "resultat"}
            self.verifier_fenetre("étape 7 : la somme", focus="resultat")
            egal(" ".join(self.texte("Memo1").split()), T.MEMO, "la consigne de la somme")
            self.verifier_etape_somme()
        else:
            self.verifier_fenetre(f"étape {self.etape}", focus="case_reponse")
            egal(self.texte("case_reponse"), "", "la case réponse est vidée")
            egal(self.texte("unite"), self.exercice.unite + (" ²" if self.etape >= 4 else ""),
                 "la case de l'unité")

    def refuser(self, controle, texte, message, touche=None, **options):
        """An entry refused with an information box; it stays in its box, and
        Enter has put nothing into it."""
        self.saisir(controle, texte)
        self.information(message, touche or self.ENTREE, **options)
        self.attendre_focus(controle)
        egal(self.texte(controle), texte, "l'entrée refusée reste dans sa case")

    def trop_court(self, texte, reponse, touche=None):
        """A long side not longer than either other side: the warning, then
        Yes starts the lengths again, No (or the box closed) keeps the entry
        at step 3."""
        self.saisir("case_reponse", texte)
        self.question(T.PAS_LE_PLUS_LONG, reponse, touche, titre=T.TITRE_AVERTISSEMENT)
        if reponse == "Yes":
            self.legendes.update(cote1="", cote2="")
            self.etape = 1
            self.verifier_fenetre("longueurs reprises", focus="case_reponse")
            egal(self.texte("case_reponse"), "", "la case réponse est vidée")
        else:
            self.verifier_fenetre("étape 3 gardée", focus="case_reponse")
            egal(self.texte("case_reponse"), texte, "l'entrée refusée reste")

    def indice(self, message, touche=None):
        focus = "resultat" if self.etape == 7 else "case_reponse"
        self.appuyer("Button4")
        self.information(message, touche or self.ENTREE)
        self.attendre_focus(focus)

    def somme(self, texte):
        self.saisir("resultat", texte)
        self.etape = 8

    def jusqu_a_la_somme(self, ex):
        """Set-up, the unit, the three lengths, the three areas and the sum
        of `ex`, each accepted at once: the first question comes next."""
        self.mise_en_place(ex)
        self.choisir_unite(ex.unite)
        self.unite_choisie()
        self.commencer()
        for texte in ex.longueurs + ex.aires:
            self.accepter(texte)
        self.somme(ex.somme)

    def reconnaitre(self):
        """A right-angled triangle recognised: the three questions answered
        Yes, then its vertex given."""
        ex = self.exercice
        for texte in (T.QUESTION_EGALITE, T.QUESTION_RECIPROQUE, T.question_rectangle(ex.nom)):
            self.question(texte, "Yes")
        self.sommet_demande(ex.nom, ex.sommet)

    def felicitations(self, touche=None):
        self.information(T.FELICITATIONS, touche or self.ENTREE)
        self.visibles = (self.visibles - {"Button4"}) | {"Button2", "Button5"}
        self.verifier_fenetre("exercice fini")
        egal(self.texte("Button2").strip(), T.BOUTON_NOUVELLE, "Button2")
        egal(self.texte("Button5").strip(), T.BOUTON_REDACTION, "Button5")

    def redaction(self, texte):
        """The write-up's button: its box shows `texte`, whose copy reaches
        the clipboard; closing it gives the keyboard back to the button."""
        self.appuyer("Button5")
        self.lire_redaction(texte)
        self.attendre_focus("Button5")

    def nouvelle_recherche(self, focus=None):
        self.appuyer("Button2")
        self.visibles = {"Image1", "sommet0", "sommet1", "sommet2", "etape1", "info1", "Button3"}
        self.legendes = dict.fromkeys(LEGENDES, "")
        self.exercice = None
        self.etape = 0
        self.verifier_fenetre("nouvelle recherche", focus=focus)
        egal(self.texte("info1"), "", "la case du nom est vidée")
