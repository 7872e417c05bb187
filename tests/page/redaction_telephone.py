#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The write-up's box on a phone uses the screen: upright from 360 x 640 (and
390 x 844) the whole write-up and its buttons show without scrolling, in
text of 16 pixels; held sideways (844 x 390) the buttons show and the text
as far as the height allows, the whole text here. A long write-up: a
triangle that is not right-angled, its lengths and areas decimals.

Usage: python3 -B -m tests.page.redaction_telephone TRIGONEX.HTML [--moteur chromium|firefox]
                    [--captures FOLDER]"""

import os
import sys

from tests.harness import parcours
from tests.harness import textes as T
from tests.harness.donnees import Exercice
from tests.harness.echecs import egal, verifier
from tests.page.seance_page import SeancePage, executer, page_des_arguments
from tests.page import telephone
from tests.page.telephone import vue

EX = Exercice("ABC", "[CA]", "cm", ("2,5", "3,5", "4,5"), ("6,25", "12,25", "20,25"), "18,5",
              False)
# width, height, name
ECRANS = ((360, 640, "debout"), (390, 844, "debout-grand"), (844, 390, "couche"))
DOSSIER = telephone.DOSSIER  # --captures, which telephone takes off the command line

# The box, its text and its buttons where they are drawn; how much of the
# text is out of its view.
MESURE = r"""
(() => {
  const r = (e) => { const b = e.getBoundingClientRect();
                     return [Math.round(b.left), Math.round(b.top), Math.round(b.right),
                             Math.round(b.bottom)]; };
  const t = document.getElementById('boite_lignes');
  return {vue: [innerWidth, innerHeight], boite: r(document.getElementById('boite')),
          texte: r(t), cache: t.scrollHeight - t.clientHeight,
          police: parseFloat(getComputedStyle(t).fontSize),
          boutons: [...document.querySelectorAll('#boite_boutons button')].map(
            (b) => [b.textContent, ...r(b)]),
          defile: [scrollX, scrollY]};
})()
"""


def dedans(r, largeur, hauteur):
    return r[0] >= 0 and r[1] >= 0 and r[2] <= largeur and r[3] <= hauteur


def principal(o):
    s = SeancePage(o, page_des_arguments(), "souris")
    s.demarrer()
    s.jusqu_a_la_somme(EX)
    for question in (T.QUESTION_EGALITE, T.QUESTION_RECIPROQUE, T.question_rectangle(EX.nom)):
        s.question(question, "No")
    s.felicitations()
    s.appuyer("Button5")
    texte = parcours.redaction(EX)
    # The write-up's lines, as seen.
    vus = ("[...document.querySelectorAll('#boite_lignes .vu')]"
           ".map((l) => l.textContent).join('\\n')")
    s.attendre(lambda: o.evaluer(vus) == texte, "la rédaction ouverte")
    for largeur, hauteur, nom in ECRANS:
        o.echelle, o.tactile = 3, True
        vue(o, largeur, hauteur)
        m = o.evaluer(MESURE)
        s.journal(f"  {nom} {largeur} x {hauteur} : {m}")
        egal(m["vue"], [largeur, hauteur], f"{nom} : la vue")
        egal(m["defile"], [0, 0], f"{nom} : la page ne défile pas")
        verifier(dedans(m["boite"], largeur, hauteur), f"{nom} : la boîte à l'écran : {m}")
        verifier(m["police"] >= 16, f"{nom} : le texte en 16 pixels au moins : {m}")
        egal([b[0] for b in m["boutons"]], [T.BOUTON_COPIER, T.BOUTON_IMPRIMER, "OK"],
             f"{nom} : les boutons")
        for b in m["boutons"]:
            verifier(dedans(b[1:], largeur, hauteur) and b[4] - b[2] >= 44,
                     f"{nom} : « {b[0]} » à l'écran, haut de 44 pixels : {m}")
        verifier(m["cache"] <= 1, f"{nom} : toute la rédaction visible sans la faire défiler : "
                                  f"{m['cache']} pixels cachés ; {m}")
        if DOSSIER:
            os.makedirs(DOSSIER, exist_ok=True)
            o.capture(os.path.join(DOSSIER, f"redaction-{o.moteur}-{nom}.png"))
    s.touche("Escape")
    s.boites_vues += 1


if __name__ == "__main__":
    sys.exit(executer(principal))
