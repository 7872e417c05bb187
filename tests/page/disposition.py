#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The window's layout on the page: every control shown at start where the
layout table (frontend/disposition.h) puts it, in CSS pixels, at device
pixel ratio 1 and 2, the window centred in a larger viewport; in a smaller
one, the controls laid out afresh across the screen, nothing shrunk.

Usage: python3 -B -m tests.page.disposition TRIGONEX.HTML"""

import sys

from tests.harness import textes as T
from tests.harness.deroulement import AU_DEPART
from tests.harness.donnees import DISPOSITION
from tests.harness.echecs import egal, verifier
from tests.page.moteurs import onglet as nouvel_onglet
from tests.page.seance_page import COMPTEUR_DE_BOITES, executer, page_des_arguments

LARGEUR, HAUTEUR = 730, 515
# Labels size themselves to their text: only their corner is fixed.
ETIQUETTES_AJUSTEES = {"etape1", "etape2", "etape4", "etape5", "fleche"}


def table_des_controles():
    """name -> (left, top, width, height), read from the layout table."""
    return DISPOSITION


def ouvrir(o, page):
    o.avant_chargement(COMPTEUR_DE_BOITES)
    o.ouvrir(page)
    o.attendre(lambda: (o.lire() or {}).get("boite"), "l'introduction")
    o.touche("Enter")
    return o.attendre(lambda: (lambda e: e and not e["boite"] and e["focus"] == "info1" and e)(
        o.lire()), "la fenêtre")


def fenetre_a_l_ecran(o):
    return o.evaluer("(() => { const r = document.getElementById('Form1')"
                     ".getBoundingClientRect(); return [r.left, r.top, r.width, r.height,"
                     " innerWidth, innerHeight]; })()")


def a_sa_place(onglet, page, table):
    """The window at its full size, centred, each control where the table
    puts it."""
    e = ouvrir(onglet, page)
    x, y, l, h, vl, vh = fenetre_a_l_ecran(onglet)
    egal(onglet.evaluer("devicePixelRatio"), onglet.echelle, "densité de l'écran")
    egal((round(l), round(h)), (LARGEUR, HAUTEUR), "taille de la fenêtre")
    verifier(abs((vl - l) / 2 - x) <= 1, f"la fenêtre n'est pas centrée : {x} dans {vl}")
    for nom in sorted(AU_DEPART):
        p = e["controles"][nom]["place"]
        vu = tuple(round(p[k]) for k in ("x", "y", "l", "h"))
        attendu = table[nom]
        if nom in ETIQUETTES_AJUSTEES:
            vu, attendu = vu[:2], attendu[:2]
        egal(vu, attendu, f"place de {nom} à la densité {onglet.echelle}")
    egal(e["controles"]["Button3"]["texte"].strip(), T.BOUTON_INTRODUCTION, "Button3")
    onglet.journal(f"# {len(AU_DEPART)} contrôles à leur place ; fenêtre en ({x:.0f}, {y:.0f})")


def principal(grand):
    page = page_des_arguments()
    table = table_des_controles()
    a_sa_place(grand, page, table)
    # A screen of twice the density: the same layout in CSS pixels.
    with nouvel_onglet(grand.moteur, grand.largeur, grand.hauteur, 2,
                       journal=grand.journal) as dense:
        a_sa_place(dense, page, table)
        dense.verifier_sans_reseau()

    # A small screen: the same controls laid out afresh rather than the
    # window shrunk (telephone.py measures that layout at length).
    with nouvel_onglet(grand.moteur, 480, 400, journal=grand.journal) as petit:
        e = ouvrir(petit, page)
        x, y, l, h, vl, vh = fenetre_a_l_ecran(petit)
        # The page scrolls downwards: its width is the viewport's less a scroll bar.
        large = petit.evaluer("document.documentElement.clientWidth")
        egal((round(x), round(l)), (0, large), "la fenêtre sur toute la largeur de la page")
        egal(petit.evaluer("getComputedStyle(document.getElementById('Form1')).transform"),
             "none", "la fenêtre n'est pas réduite")
        p = e["controles"]["Button3"]["place"]["ecran"]
        verifier(p["x"] >= 0 and p["x"] + p["l"] <= large and p["h"] >= 44,
                 f"Button3 dans la disposition étroite : {p}")
        petit.journal(f"# disposée à nouveau sur {vl} x {vh}")
        petit.verifier_sans_reseau()
    grand.verifier_sans_reseau()


if __name__ == "__main__":
    sys.exit(executer(principal, largeur=1000, hauteur=700))
