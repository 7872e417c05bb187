#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Pictures of the page and of the desktop program at the same steps, to be
looked at side by side: the introduction box, the warning box for a long
side too short, and step 4 of triangle ABC
(long side [CA], cm, sides 3, 4 and 5: the three lengths on the sketch, the
arrow at the first square), and the write-up at the end of that exercise.
The page at device pixel ratio 1 and 2 in a
headless Chromium; the program on a private X server, driven and checked
by the desktop's whole-program test helpers.

Usage: python3 -B -m tests.page.captures TRIGONEX.HTML FOLDER [PATH_TO_TRIGONEX]
(from the project's root)"""

import os
import shutil
import subprocess
import sys

from tests.harness import parcours
from tests.harness import textes as T
from tests.page.onglet import Onglet
from tests.page.seance_page import COMPTEUR_DE_BOITES, SeancePage

EX = parcours.RECTANGLE
LARGEUR, HAUTEUR = 760, 545  # the window's 730 x 515 with a margin


def jusqu_a_l_etape_4(s, capturer_avertissement):
    """From the window just opened, by keyboard, on the page or the desktop;
    on the way, the warning box for a long side too short."""
    s.mise_en_place(EX)
    s.tabuler((["Tab"], "Button3"), (["Tab"], "info4"))
    s.choisir_unite(EX.unite)
    s.unite_choisie()
    s.tabuler((["shift+Tab"], "Button3"), (["shift+Tab"], "Button1"))
    s.commencer()
    s.accepter(EX.longueurs[0])
    s.accepter(EX.longueurs[1])
    s.saisir("case_reponse", "2")
    b = s.boite(T.PAS_LE_PLUS_LONG, T.TITRE_AVERTISSEMENT, ("Yes", "No"))
    capturer_avertissement()
    s.repondre(b, "No", "n")
    s.accepter(EX.longueurs[2])


def jusqu_a_la_redaction(s):
    """From step 4 to the write-up's box, by keyboard."""
    for texte in EX.aires:
        s.accepter(texte)
    s.somme(EX.somme)
    s.reconnaitre()
    s.felicitations()
    s.tabuler((["Tab"], "Button5"))
    s.appuyer("Button5")


def page(chemin, dossier):
    for echelle in (1, 2):
        with Onglet(LARGEUR, HAUTEUR, echelle, journal=lambda _l: None) as o:
            s = SeancePage(o, chemin, "clavier")
            o.appel("Page.addScriptToEvaluateOnNewDocument", source=COMPTEUR_DE_BOITES)
            o.ouvrir(chemin)
            b = s.boite(T.INTRODUCTION)
            o.attendre(lambda: o.evaluer("document.fonts.status") == "loaded", "les polices")
            o.capture(os.path.join(dossier, f"page-introduction-{echelle}x.png"))
            s.repondre(b, "OK", s.ENTREE)
            s.fenetre_ouverte()
            jusqu_a_l_etape_4(s, lambda: o.capture(
                os.path.join(dossier, f"page-avertissement-{echelle}x.png")))
            o.capture(os.path.join(dossier, f"page-etape4-{echelle}x.png"))
            jusqu_a_la_redaction(s)
            o.attendre(lambda: (o.lire() or {}).get("boite"), "la rédaction")
            o.capture(os.path.join(dossier, f"page-redaction-{echelle}x.png"))
            print(f"page à la densité {echelle} : faite")


def bureau(programme, dossier):
    # Here only: the desktop's run needs the accessibility bindings.
    from tests.harness.bureau import Bureau
    from tests.program.seance import Seance

    importer = shutil.which("import")

    def capturer(nom, fenetre):
        """The whole screen, or the window's client area only."""
        chemin = os.path.join(dossier, nom)
        subprocess.run([importer, "-window", "root", chemin], env=b.env, check=True)
        if not fenetre:
            return
        fenetres = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^TRIGONEX$"],
                                  env=b.env, check=True, capture_output=True, text=True).stdout
        infos = subprocess.run(["xwininfo", "-id", fenetres.split()[0]], env=b.env, check=True,
                               capture_output=True, text=True).stdout
        g = {}
        for ligne in infos.splitlines():
            cle, _, valeur = ligne.strip().partition(":")
            g[cle] = valeur.strip()
        subprocess.run([shutil.which("convert"), chemin, "-crop",
                        f"{g['Width']}x{g['Height']}+{g['Absolute upper-left X']}"
                        f"+{g['Absolute upper-left Y']}", "+repage", chemin], check=True)

    with Bureau(journal=lambda _l: None) as b:
        s = Seance(b, programme, "clavier")
        boite = s.boite(T.INTRODUCTION)
        capturer("bureau-introduction.png", False)
        s.repondre(boite, "OK", s.ENTREE)
        s.fenetre_ouverte()
        jusqu_a_l_etape_4(s, lambda: capturer("bureau-avertissement.png", False))
        capturer("bureau-etape4.png", True)
        jusqu_a_la_redaction(s)
        s.lecteur.attendre(lambda: (lambda b: b and b.titre == T.TITRE_REDACTION)(
            s.lecteur.boite()), "la rédaction")
        capturer("bureau-redaction.png", False)
        print("bureau : fait")


def principal():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    dossier = os.path.abspath(sys.argv[2])
    os.makedirs(dossier, exist_ok=True)
    page(os.path.abspath(sys.argv[1]), dossier)
    if len(sys.argv) > 3:
        bureau(os.path.abspath(sys.argv[3]), dossier)
    return 0


if __name__ == "__main__":
    sys.exit(principal())
