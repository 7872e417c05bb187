#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A box jostled as it opens, on a phone held sideways (844 x 390, by
touch): at the first area a wrong value ("3") and Enter, then taps on the
window's name box and on its button "Revoir le message d'introduction",
where they were: at once, a moment later, or once the refusal box is
shown. Whatever the taps did (one may answer the box, another ask for the
introduction again), once the page is quiet a shown box has the keyboard;
Enter then answers it. (Chromium took the keyboard off the box to the
page's body at a tap below the screen's edge, where the middle of Button3
lies, with no press the page could refuse.)

Usage: python3 -B -m tests.page.boite_bousculee TRIGONEX.HTML [--moteur chromium|firefox]"""

import sys
import time

from tests.harness import textes as T
from tests.harness.donnees import Exercice
from tests.harness.echecs import verifier
from tests.page.agite import AU_REPOS, ETAT, tenir_du_doigt
from tests.page.mesures import SeanceRegardee
from tests.page.seance_page import executer, page_des_arguments

EX = Exercice("ABC", "[CA]", "cm", ("3", "4", "5"), ("9", "16", "25"), "25", True)

# The middle of a control, where it is now, and whether that is on the
# screen: the restless pupil tapped the middle of Button3 below the screen's
# edge, Button3's top showing (only Chromium takes such a tap).
CENTRE = ("(() => { const r = document.getElementById(%r).getBoundingClientRect();"
          " const x = r.x + r.width / 2, y = r.y + r.height / 2;"
          " return [x, y, x > 0 && y > 0 && x < innerWidth && y < innerHeight]; })()")

# When the taps come: this long after Enter (s), each twice, the box's
# opening taking some hundredths of a second; once the box is shown; or each
# a finger held this long from Enter on ("tenue", s).
# In Chromium, "bord": once the box is shown, a tap just below the screen's
# edge, under Button3, as the restless pupil's tap on its middle was.
CAS = ((0, 0.01, 0.02, 0.03, 0.05, 0.08, 0.1, 0.2) * 2
       + ("montree", ("tenue", 0.1), ("tenue", 0.3), "bord", "bord"))

# The answer box with the keyboard and its text chosen, as the pupil leaves
# it after a refusal (a tap there would land wherever the page has scrolled).
REPRENDRE = ("(() => { const c = document.getElementById('case_reponse'); c.focus();"
             " c.select(); return document.activeElement === c; })()")


def au_repos(o):
    o.attendre(lambda: o.evaluer(AU_REPOS), "la page au repos", delai=15)


def sans_boite(o):
    """Answers with Enter each box left open, as long as one is."""
    for _ in range(5):
        au_repos(o)
        if not o.evaluer("!!document.querySelector('dialog[open]:not(.partant)')"):
            return
        probleme = o.evaluer(ETAT)
        verifier(not probleme, "; ".join(probleme))
        n = ouvertures(o)
        o.touche("Enter")
        o.attendre(lambda: o.evaluer("!document.querySelector('dialog[open]:not(.partant)')"
                                     f" || window.__ouvertures > {n}"), "la boîte répondue")
    verifier(False, "des boîtes encore ouvertes après cinq réponses")


def ouvertures(o):
    return o.evaluer("window.__ouvertures")


def bousculer(o, pause):
    if pause == "bord" and o.moteur != "chromium":
        return
    quand = ("la boîte montrée" if pause in ("montree", "bord")
             else f"tenues {pause[1]} s dès Entrée" if isinstance(pause, tuple)
             else f"{pause} s après Entrée")
    o.journal(f"[les tapes {quand}]")
    verifier(o.evaluer(REPRENDRE), "la case réponse reprend le clavier")
    points = [((x, y), n) for n in ("info1", "Button3")
              for x, y, vu in [o.evaluer(CENTRE % n)] if vu or o.moteur == "chromium"]
    if pause == "bord":
        x = o.evaluer(CENTRE % "Button3")[0]
        points = [((x, o.evaluer("innerHeight") + 5), "sous le bord de l'écran")]
    verifier(points, "ni info1 ni Button3 à l'écran")
    avant = ouvertures(o)
    o.taper("3")
    o.touche("Enter")
    if pause in ("montree", "bord"):
        o.attendre(lambda: ouvertures(o) > avant, "la boîte du refus")
    elif not isinstance(pause, tuple):
        time.sleep(pause)
    for (x, y), quoi in points:
        if isinstance(pause, tuple):
            tenir_du_doigt(o, x, y, pause[1], quoi)
        else:
            o.toucher_en(x, y, quoi)
    o.attendre(lambda: ouvertures(o) > avant, "la boîte du refus")
    au_repos(o)
    probleme = o.evaluer(ETAT)
    verifier(not probleme, f"tapes {quand} : " + "; ".join(probleme))
    sans_boite(o)


def principal(o):
    s = SeanceRegardee(o, page_des_arguments(), "doigt", lambda _quoi: None)
    s.demarrer()
    s.cliquer_dans("info1")
    # As the phone's test: the window laid out as there when the list opens.
    s.refuser("info1", "AB", T.NOM_TROIS_LETTRES)
    s.jusqu_aux_aires(EX)
    for pause in CAS:
        bousculer(o, pause)


if __name__ == "__main__":
    sys.exit(executer(principal, largeur=844, hauteur=390, echelle=3, tactile=True))
