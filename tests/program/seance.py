# SPDX-License-Identifier: GPL-3.0-or-later
"""One run of the program on a private desktop, driven as a pupil would,
with the checks a careful onlooker (or a screen reader's user) would make
at each step: which controls are shown, what the sketch's labels say, what
every control is called, where the keyboard is and what each box says.

The window is driven either with the mouse (buttons and boxes clicked, the
unit picked from the list) or with the keyboard alone; the texts are typed
in both cases."""

import os
import subprocess
import sys
import time

from tests.harness import textes as T
from tests.harness.bureau import Bureau
from tests.harness.deroulement import Deroulement
from tests.harness.donnees import LEGENDES, ORIGINE_CROQUIS, PLACE_UNITE_SOMME, UNITES
from tests.harness.echecs import Echec, egal, rapporter, verifier
from tests.program.eleve import Eleve
from tests.program.lecteur import NOMS, Lecteur, centre, enfants, etats, montre, texte_de


class Seance(Deroulement):
    AUTOUR = ()  # Tab goes round from the last control to the first at once

    def __init__(self, bureau, programme, mode, prefixe=()):
        super().__init__()
        verifier(mode in ("souris", "clavier"), f"mode inconnu {mode}")
        self.mode = mode
        debut = time.monotonic()
        self.journal = lambda ligne: print(f"{time.monotonic() - debut:6.2f} {ligne}", flush=True)
        self.bureau = bureau
        self.processus = bureau.lancer(programme, prefixe=prefixe)
        self.lecteur = Lecteur(self.processus, self.journal)
        self.eleve = Eleve(bureau.env, self.journal)
        self._derniere_annonce = None

    # -- boxes

    def boite(self, texte, titre=T.TITRE_INFORMATION, boutons=("OK",), description=None):
        """Waits for the box, checks its title, its description (what a
        screen reader says of it), its buttons (left to right) and that it
        has the keyboard, and returns it."""
        b = self.lecteur.attendre_boite(texte, titre)
        egal(b.objet.get_description(), texte if description is None else description,
             "description de la boîte")
        ordre = sorted(b.boutons, key=lambda n: centre(b.boutons[n])[0])
        egal(tuple(ordre), tuple(boutons), f"boutons de la boîte « {texte} »")
        # Waiting for its keyboard focus also waits for the box to be placed.
        self.lecteur.attendre(lambda: self.lecteur.lire_boite(b.objet).focus,
                              f"le clavier dans la boîte « {texte} »")
        return self.lecteur.lire_boite(b.objet)

    def repondre(self, b, bouton, touche):
        """Answers box `b` with `bouton`: a click, or `touche` at the keyboard."""
        if self.mode == "souris":
            self.eleve.cliquer(b.boutons[bouton], bouton)
        else:
            self.eleve.touche(touche)

        def partie():
            try:
                return not montre(b.objet)
            except Exception:
                return True  # gone from the tree altogether

        self.lecteur.attendre(partie, f"la boîte « {b.texte} » se ferme après {bouton}")
        self._derniere_annonce = None  # the reader speaks again on coming back

    def focus_boite(self, b):
        return b.focus

    def sommet_demande(self, nom, reponse):
        """The vertex query: `reponse` typed and OK, or None for Cancel."""
        # The prompt is said once, as the name of the edit box.
        b = self.boite(T.question_sommet(nom), T.TITRE_REQUETE, ("OK", "Cancel"), description="")
        egal(b.role, "dialog", "genre de la boîte du sommet")
        egal(b.champ.get_name(), T.question_sommet(nom), "nom de la case du sommet")
        egal(b.focus, "(champ)", "le clavier dans la boîte du sommet")
        egal(texte_de(b.champ), "", "la boîte du sommet s'ouvre vide")
        if reponse is None:
            self.repondre(b, "Cancel", "Escape")
        else:
            self.eleve.taper(reponse)
            self.lecteur.attendre(lambda: texte_de(b.champ) == reponse,
                                  f"« {reponse} » dans la boîte du sommet")
            self.repondre(b, "OK", "Return")

    def lire_redaction(self, texte):
        """The write-up's box: its title, its text (which has the keyboard,
        read line by line as the caret moves), "Copier", whose copy the X
        clipboard then holds, and "OK"."""
        def la():
            b = self.lecteur.boite()
            return b if b and b.titre == T.TITRE_REDACTION and b.champ is not None else None

        b = self.lecteur.attendre(la, "la boîte de la rédaction")
        self.journal(f"  boîte : {b}")
        ordre = sorted(b.boutons, key=lambda n: centre(b.boutons[n])[0])
        egal(tuple(ordre), (T.BOUTON_COPIER, T.BOUTON_IMPRIMER, "OK"), "boutons de la rédaction")
        egal(b.champ.get_name(), T.TITRE_REDACTION, "nom du texte de la rédaction")
        # A screen reader is given its lines in words (the spoken tests hear
        # them); what is seen is what the copy below gives.
        dit = texte_de(b.champ)
        egal(len(dit.split("\n")), len(texte.split("\n")), f"lignes de la rédaction dite : {dit}")
        verifier("²" not in dit and " = " not in dit, f"la rédaction dite en symboles : {dit}")
        self.lecteur.attendre(lambda: "focused" in etats(b.champ),
                              "le clavier dans le texte de la rédaction")
        if self.mode == "souris":
            self.eleve.cliquer(b.boutons[T.BOUTON_COPIER], T.BOUTON_COPIER)
        else:
            self.eleve.touche("Tab")
            self.lecteur.attendre(lambda: self.lecteur.lire_boite(b.objet).focus
                                  == T.BOUTON_COPIER, "le clavier sur « Copier »")
            self.eleve.touche("space")
        self.lecteur.attendre(lambda: self.presse_papiers() == texte,
                              "la rédaction dans le presse-papiers")
        self.repondre(b, "OK", "Escape")

    def presse_papiers(self):
        r = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=self.bureau.env,
                           capture_output=True, timeout=10)
        return r.stdout.decode("utf-8", "replace") if r.returncode == 0 else None

    # -- the window

    def attendre_focus(self, nom):
        self.lecteur.attendre_focus(nom)
        annonce = self.lecteur.annonce(nom)
        if annonce != self._derniere_annonce:  # say it once, as a reader would
            self.journal(f"  focus : {nom} : {annonce}")
            self._derniere_annonce = annonce

    def saisir(self, controle, texte):
        """`texte` typed into `controle` once it has the keyboard, over what
        it held (Ctrl+A first), read back, then Return."""
        self.attendre_focus(controle)
        if texte_de(self.lecteur[controle]):
            self.eleve.touche("ctrl+a")
        self.eleve.taper(texte)
        self.lecteur.attendre_texte(controle, texte)
        self.eleve.touche("Return")

    def appuyer(self, bouton):
        """Presses a button of the window: a click, or Space on the button
        that has the keyboard."""
        objet = self.lecteur[bouton]
        self.lecteur.attendre(lambda: montre(objet), f"{bouton} visible")
        if self.mode == "souris":
            self.eleve.cliquer(objet)
        else:
            self.attendre_focus(bouton)
            self.eleve.touche("space")

    def cliquer_dans(self, controle):
        self.eleve.cliquer(self.lecteur[controle], controle)
        self.attendre_focus(controle)

    def touche(self, *touches):
        self.eleve.touche(*touches)

    def choisir_unite(self, unite):
        liste = self.lecteur["info4"]
        if self.mode == "souris":
            r = liste.get_extents(0)
            # The list opens from its arrow, at its right end.
            self.eleve.cliquer_en(r.x + r.width - 8, r.y + r.height // 2, "la flèche de la liste")
            vue = self.lecteur.attendre(
                lambda: next((e for e in enfants(liste) if e.get_role_name() == "list"
                              and montre(e)), None), "la liste des unités ouverte")
            element = self.lecteur.attendre(
                lambda: next((e for e in enfants(vue) if e.get_name() == unite and montre(e)),
                             None), f"l'unité {unite} dans la liste")
            self.eleve.cliquer(element, unite)
        else:
            # From an empty list each Down takes the next unit.
            self.eleve.touche(*["Down"] * (UNITES.index(unite) + 1))
        self.lecteur.attendre(lambda: self.texte_liste() == unite, f"la liste montre {unite}")

    def texte(self, nom):
        return self.lecteur.texte(nom)

    @property
    def touches(self):
        return self.eleve.touches

    def liste_utilisable(self):
        e = {"enabled", "sensitive"} & etats(self.lecteur["info4"])
        verifier(len(e) != 1, f"la liste des unités est à moitié utilisable : {e}")
        return bool(e)

    def texte_liste(self):
        for e in enfants(self.lecteur["info4"]):
            if e.get_role_name() in ("text", "entry"):
                return texte_de(e)
        return None

    # -- what the window should show

    def verifier_fenetre(self, quoi, focus=None):
        """Checks the shown controls, the sketch's labels, every accessible
        name and description that the step fixes, and the keyboard."""
        lect = self.lecteur
        self.journal(f"[{quoi}]")
        lect.verifier_visibles(self.visibles, quoi)
        for nom, attendu in self.legendes.items():
            # Named by its words: "9 cm ²" is "9 centimètres carrés".
            if nom in self.visibles:
                dit = T.mesure_dite(attendu)
                lect.attendre(lambda: lect[nom].get_name() == dit,
                              f"{quoi} : l'étiquette {nom} dit « {dit} »")
        for nom, attendu in NOMS.items():
            if nom in self.visibles:
                egal(lect[nom].get_name(), attendu, f"{quoi} : nom accessible de {nom}")
        if "question" in self.visibles:
            question = T.QUESTION_LONGUEUR if self.etape <= 3 else T.QUESTION_AIRE
            egal(lect["question"].get_name(), question, f"{quoi} : la question posée")
            egal(lect["case_reponse"].get_name(), question, f"{quoi} : nom de la case réponse")
        self.verifier_descriptions(quoi, lambda nom: self.lecteur[nom].get_description())
        if focus:
            self.attendre_focus(focus)
        if 1 <= self.etape <= 6:
            self.verifier_places(quoi)
        annonces = [f"{n}: « {lect[n].get_name()} »"
                    + (f" ({lect[n].get_description()})" if lect[n].get_description() else "")
                    for n in LEGENDES if n in self.visibles and lect[n].get_name()]
        if annonces:
            self.journal("  croquis : " + " ; ".join(annonces))
        if "fleche" in self.visibles:
            self.journal(f"  flèche : {lect.annonce('fleche')}")

    def verifier_places(self, quoi):
        """The step's places, on the screen, from the sketch's corner."""
        lect = self.lecteur
        img = lect["Image1"].get_extents(0)
        ox, oy = img.x - ORIGINE_CROQUIS[0], img.y - ORIGINE_CROQUIS[1]
        for nom, (x, y) in self.places().items():
            lect.attendre(lambda: (lect[nom].get_extents(0).x - ox,
                                   lect[nom].get_extents(0).y - oy) == (x, y),
                          f"{quoi} : {nom} en ({x}, {y})")

    # -- the procedure, step by step

    def demarrer(self):
        """The introduction, alone before the window, then the window."""
        b = self.boite(T.INTRODUCTION)
        verifier(not any(o.get_name() == "TRIGONEX" and montre(o)
                         for o in self.lecteur.sommets() if o.get_role_name() != "alert"),
                 "la fenêtre est déjà là sous l'introduction")
        self.repondre(b, "OK", "Return")
        self.fenetre_ouverte()

    def verifier_etape_somme(self):
        lect = self.lecteur
        egal(lect["etape5"].get_name(), "Tu trouves :", "etape5")
        img = lect["Image1"].get_extents(0)
        ox, oy = img.x - ORIGINE_CROQUIS[0], img.y - ORIGINE_CROQUIS[1]
        u = lect["unite"].get_extents(0)
        egal((u.x - ox, u.y - oy), PLACE_UNITE_SOMME, "la case de l'unité près de la somme")

    # -- the end

    def fermer(self):
        fermer(self.eleve, self.processus)


def fermer(eleve, processus, delai=15):
    """Closes the window as a pupil would (Alt+F4 through the window
    manager); the program must end by itself, successfully, within `delai`
    seconds."""
    eleve.touche("alt+F4")
    try:
        code = processus.wait(timeout=delai)
    except Exception:
        raise Echec("le programme ne s'arrête pas quand on ferme sa fenêtre") from None
    egal(code, 0, "code de sortie du programme")


def executer(principal):
    """Runs `principal(bureau)` on a fresh desktop; prints the failure and the
    program's own output when it fails."""
    bureau = None
    try:
        with Bureau() as bureau:
            try:
                principal(bureau)
            except BaseException:
                sortie = bureau.journal_de("trigonex")
                if sortie.strip():
                    print("--- sortie du programme ---\n" + sortie, file=sys.stderr)
                raise
    except Echec as echec:
        return rapporter(echec, 3)
    return 0


def programme_des_arguments():
    verifier(len(sys.argv) >= 2, f"usage : {os.path.basename(sys.argv[0])} CHEMIN_DE_TRIGONEX")
    programme = os.path.abspath(sys.argv[1])
    verifier(os.access(programme, os.X_OK), f"{programme} n'est pas exécutable")
    return programme
