#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A whole exercise on a phone, by taps, upright (360 x 640, 390 x 844) and
sideways (844 x 390) at device pixel ratio 3, on a 320-pixel-wide phone,
and with the mouse at 200 % zoom on a 1280 x 800 screen (640 x 400). At each
stage: the smallest text at least 16 CSS pixels, every target at least 44
square and 8 apart, nothing cut, nothing off the screen, no scrolling
sideways, and axe-core finding nothing. In each box the pupil types in, an
on-screen keyboard is played by taking the lower half of the screen: the
box and its question stay above it. A hint kept in a tooltip shows under
its box at a tap.

Triangle ABC, long side [CA], cm, sides 3, 4 and 5, a refused name, both
hints, a closed question, the write-up.

One screen a run (--ecran: debout, debout-grand, couche, etroit, zoom-200;
the first by default), so that they run side by side.

Usage: python3 -B -m tests.page.telephone TRIGONEX.HTML [--moteur chromium|firefox] [--ecran NAME]
                    [--captures FOLDER]"""

import os
import sys

# seance_page first: it finds the desktop tests' helpers.
from tests.harness.echecs import egal, verifier
from tests.page.seance_page import executer, page_des_arguments
from tests.page.mesures import (TAILLES, SeanceRegardee, axe, exercice_regarde,
                                verifier_espacement, verifier_tailles)

# width, height, device pixel ratio, touch, name
ECRANS = ((360, 640, 3, True, "debout"), (390, 844, 3, True, "debout-grand"),
          (844, 390, 3, True, "couche"), (320, 568, 2, True, "etroit"),
          (640, 400, 2, False, "zoom-200"))

# What a box typed in must keep in view with it: the question it answers.
QUESTIONS = {"info1": ["etape1"], "info2": ["etape2"], "case_reponse": ["question", "unite"],
             "resultat": ["etape5", "unite"], "boite_saisie": ["boite_message"]}

# The box with the keyboard and what goes with it, on the screen as seen.
EN_VUE = r"""
(() => {
  const v = window.visualViewport;
  const haut = v ? v.offsetTop : 0, bas = haut + (v ? v.height : innerHeight);
  const e = document.activeElement;
  return [e.id, [e.id, ...%s[e.id] ?? []].map(n => {
    const r = document.getElementById(n).getBoundingClientRect();
    return [n, Math.round(r.top - haut), Math.round(r.bottom - haut),
            r.top >= haut - 0.5 && r.bottom <= bas + 0.5];
  }), Math.round(bas - haut)];
})()
"""

BULLE = ("(() => { const b = document.getElementById('bulle'); if (!b || b.hidden) return null;"
         " const r = b.getBoundingClientRect(); return [b.textContent, r.top >= 0 &&"
         " r.bottom <= innerHeight && r.left >= 0 && r.right <= innerWidth]; })()")


def vue(o, largeur, hauteur):
    """The viewport resized, as an on-screen keyboard does to the page."""
    if o.moteur == "chromium":
        o.appel("Emulation.setDeviceMetricsOverride", width=largeur, height=hauteur,
                deviceScaleFactor=o.echelle, mobile=o.tactile)
    else:
        o.envoyer("browsingContext.setViewport", context=o.contexte,
                  viewport={"width": largeur, "height": hauteur}, devicePixelRatio=o.echelle)
    o.attendre(lambda: o.evaluer("[innerWidth, innerHeight]") == [largeur, hauteur],
               f"la vue à {largeur} x {hauteur}")
    o.attendre(lambda: o.evaluer("new Promise(r => requestAnimationFrame(() =>"
                                 " requestAnimationFrame(() => r(true))))"), "deux images")


class Telephone:
    def __init__(self, o, page, ecran, dossier):
        self.o, self.ecran, self.dossier = o, ecran, dossier
        self.largeur, self.hauteur, _d, tactile, self.nom = ecran
        self.s = SeanceRegardee(o, page, "doigt" if tactile else "souris", self.regard)
        self.pire = {"texte": [99, None], "cible": [99, None], "ecart": [99, None]}
        self.axe_vu = 0
        self.images = 0

    def capturer(self, quoi):
        if self.dossier:
            self.images += 1
            nom = "".join(c if c.isalnum() else "-" for c in quoi)[:40].strip("-")
            self.o.capture(os.path.join(self.dossier, f"{self.o.moteur}-{self.nom}-"
                                        f"{self.images:02d}-{nom}.png"))

    def regard(self, quoi):
        m = verifier_tailles(self.o.evaluer(TAILLES), f"{self.nom} : {quoi}")
        for cle in self.pire:
            if m[cle][1] is not None and m[cle][0] < self.pire[cle][0]:
                self.pire[cle] = [m[cle][0], f"{m[cle][1]} ({quoi})"]
        egal(axe(self.o), [], f"{self.nom} : {quoi} : axe-core")
        verifier_espacement(self.o, f"{self.nom} : {quoi}")
        self.axe_vu += 1
        focus = self.o.evaluer("document.activeElement.id")
        if focus in QUESTIONS:
            self.clavier(quoi)
        else:
            self.capturer(quoi)

    def clavier(self, quoi):
        """The lower half of the screen taken by a keyboard: the box that has
        the keyboard and its question stay above it."""
        vue(self.o, self.largeur, self.hauteur // 2)
        try:
            lu = self.o.attendre(lambda: (lambda v: v if all(x[3] for x in v[1]) else None)(
                self.o.evaluer(EN_VUE % QUESTIONS_JS)), f"{quoi} : la case et sa question "
                f"au-dessus du clavier", delai=5)
            self.o.journal(f"  clavier levé : {lu}")
            if lu[0] == "case_reponse":
                # The sketch out of view: what its arrow shows is written
                # under the question, and in view with it on an upright phone.
                mots = self.o.evaluer(
                    "(() => { const t = document.getElementById('fleche_texte');"
                    " const v = window.visualViewport, r = t.getBoundingClientRect();"
                    " return [t && !t.hidden ? t.innerText : null,"
                    " document.getElementById('case_reponse').getAttribute('aria-description'),"
                    " r.top >= v.offsetTop && r.bottom <= v.offsetTop + v.height]; })()")
                verifier(mots[1] and mots[0] and mots[0].lower() == mots[1].lower(),
                         f"{quoi} : la flèche dite en mots sous la question : {mots}")
                verifier(mots[2] or self.hauteur < self.largeur,
                         f"{quoi} : la flèche dite en mots sous le clavier : {mots}")
            self.capturer(quoi + " clavier")
        finally:
            vue(self.o, self.largeur, self.hauteur)

    def exercice(self):
        def indice_au_toucher():
            # The hint comes once the finger is lifted: nothing moves under a tap.
            egal(self.o.attendre(lambda: self.o.evaluer(BULLE), "l'indice de la case du nom"),
                 ["Ecris en lettres capitales", True],
                 "l'indice de la case du nom, à l'écran, au toucher")

        exercice_regarde(self.s, indice_au_toucher)
        p = self.pire
        self.o.journal(f"# {self.nom} {self.largeur} x {self.hauteur} ({self.o.moteur}) : "
                       f"texte {p['texte'][0]:.1f} px {p['texte'][1]} ; cible "
                       f"{p['cible'][0]:.1f} px {p['cible'][1]} ; écart {p['ecart'][0]:.1f} px "
                       f"{p['ecart'][1]} ; axe-core sans rien à {self.axe_vu} étapes")


QUESTIONS_JS = "{" + ", ".join(f"{k}: {v!r}" for k, v in QUESTIONS.items()) + "}"


def option(nom):
    """The value of `--nom VALUE` on the command line, taken off it."""
    if nom not in sys.argv:
        return None
    i = sys.argv.index(nom)
    verifier(i + 1 < len(sys.argv), f"{nom} sans valeur")
    valeur = sys.argv.pop(i + 1)
    sys.argv.pop(i)
    return valeur


DOSSIER = option("--captures")
NOM_ECRAN = option("--ecran") or ECRANS[0][4]
ECRAN = next((e for e in ECRANS if e[4] == NOM_ECRAN), None)


def principal(o):
    if DOSSIER:
        os.makedirs(DOSSIER, exist_ok=True)
    Telephone(o, page_des_arguments(), ECRAN, DOSSIER).exercice()


if __name__ == "__main__":
    if ECRAN is None:
        sys.exit(f"écran inconnu {NOM_ECRAN} (parmi {', '.join(e[4] for e in ECRANS)})")
    largeur, hauteur, densite, tactile, _n = ECRAN
    sys.exit(executer(principal, largeur=largeur, hauteur=hauteur, echelle=densite,
                      tactile=tactile))
