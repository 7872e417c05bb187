#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A restless pupil: random taps, clicks, keys, typing and resizes (desktop,
phone upright and sideways) on the page, drawn from a seed, in bursts; among
them a value and Enter followed at once by taps or clicks on the window's
controls, while the box it may open is opening or shown. After
each burst, once the page is quiet (no timer of its own still to come, no
box leaving):
- no script error;
- at most one box shown;
- a shown box has the keyboard, and no point of the window behind it takes
  a click;
- with no box, the window is shown and takes clicks.
A failing run prints its seed and its last actions; the same seed replays
the same actions (the page's answers may still differ in their timing).

TRIGONEX_GRAINE=<n> picks the seed (printed at the start); TRIGONEX_AGITE=<s>
runs that many seconds (45 by default: with the browser's start, about a minute).

Usage: python3 -B -m tests.page.agite TRIGONEX.HTML [--moteur chromium|firefox]"""

import collections
import os
import random
import sys
import time

from tests.harness.echecs import Echec, verifier
from tests.page.seance_page import COMPTEUR_DE_BOITES, executer, page_des_arguments

# (width, height, device pixel ratio, phone)
ECRANS = {"bureau": (1024, 768, 1, False), "telephone": (390, 844, 3, True),
          "couche": (844, 390, 3, True)}
TOUCHES = ("Enter", "Enter", "Escape", "Tab", "shift+Tab", "Space", "ArrowDown", "ArrowUp",
           "Backspace", "o", "n")
TEXTES = ("ABC", "AB", "abc", "x", "3", "4", "5", "2,1", "12", "0", "-1", "9,99", "cm", "C",
          "25", "16", "9")

# What the pupil may aim at: the page's buttons, fields and list entries on
# the screen, the sketch among them.
CIBLES = r"""
[...document.querySelectorAll('button, input, textarea, li, #Image1, .bouton_liste')]
  .map((e) => e.getBoundingClientRect())
  .filter((r) => r.width > 0 && r.height > 0 && r.bottom > 0 && r.right > 0
          && r.top < innerHeight && r.left < innerWidth)
  .map((r) => [r.x + r.width / 2, r.y + r.height / 2])
"""

# The window's own controls, shown, wherever a box may lie over them.
CONTROLES_FENETRE = CIBLES.replace("document.querySelectorAll('",
                                   "document.getElementById('Form1').querySelectorAll('")

AU_REPOS = ("window.__en_attente().length === 0"
            " && !document.querySelector('dialog[open].partant')")

# What is wrong now, in words; an empty list when all is well.
ETAT = r"""
(() => {
  const dire = (e) => e ? (e.id || e.tagName.toLowerCase()) : 'rien';
  const pb = [];
  const fen = document.getElementById('Form1');
  const montrees = [...document.querySelectorAll('dialog[open]')]
    .filter((d) => !d.classList.contains('partant'));
  if (montrees.length > 1)
    pb.push(montrees.length + ' boîtes montrées : ' + montrees.map(dire));
  const r = fen.getBoundingClientRect();
  const points = [];
  for (let i = 1; i < 8; i++)
    for (let j = 1; j < 8; j++) {
      const x = r.left + r.width * i / 8, y = r.top + r.height * j / 8;
      if (x > 0 && y > 0 && x < innerWidth && y < innerHeight) points.push([x, y]);
    }
  if (montrees.length === 1) {
    const d = montrees[0], b = d.getBoundingClientRect();
    if (!d.contains(document.activeElement))
      pb.push('boîte « ' + d.querySelector('[id^=boite_titre]').textContent
              + ' » montrée, le clavier sur ' + dire(document.activeElement));
    for (const [x, y] of points) {
      if (x >= b.left && x <= b.right && y >= b.top && y <= b.bottom) continue;
      const e = document.elementFromPoint(x, y);
      if (e && fen.contains(e)) {
        pb.push('sous la boîte, ' + dire(e) + ' prend un clic en ' + [x, y].map(Math.round));
        break;
      }
    }
  } else if (montrees.length === 0) {
    if (fen.hidden || fen.inert || fen.classList.contains('derriere'))
      pb.push('pas de boîte, la fenêtre ' + (fen.hidden ? 'cachée' : 'inerte'));
    else if (!points.some(([x, y]) => fen.contains(document.elementFromPoint(x, y))))
      pb.push('pas de boîte, la fenêtre ne prend aucun clic');
  }
  return pb;
})()
"""


def tenir_du_doigt(o, x, y, duree, quoi):
    """A finger put down at (x, y), held `duree` seconds, then lifted: a
    tap that lasts while the page changes under it."""
    o.journal(f"  doigt tenu {duree} s sur {quoi} en ({x:.0f}, {y:.0f})")
    if o.moteur == "chromium":
        point = [{"x": x, "y": y, "radiusX": 4, "radiusY": 4, "force": 1, "id": 0}]
        o.appel("Input.dispatchTouchEvent", type="touchStart", touchPoints=point)
        time.sleep(duree)
        o.appel("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        return
    actions = [{"type": "pointerMove", "x": int(round(x)), "y": int(round(y)),
                "origin": "viewport"},
               {"type": "pointerDown", "button": 0},
               {"type": "pause", "duration": int(duree * 1000)},
               {"type": "pointerUp", "button": 0}]
    o.envoyer("input.performActions", context=o.contexte,
              actions=[{"type": "pointer", "id": "touch",
                        "parameters": {"pointerType": "touch"}, "actions": actions}])


class Agite:
    def __init__(self, onglet, graine):
        self.o = onglet
        self.hasard = random.Random(graine)
        self.graine = graine
        self.faites = collections.deque(maxlen=30)
        self.compte = collections.Counter()
        self.ecran = "bureau"

    def noter(self, quoi, genre):
        self.faites.append(quoi)
        self.compte[genre] += 1

    def taille(self, nom):
        largeur, hauteur, echelle, telephone = ECRANS[nom]
        self.ecran = nom
        self.noter(f"écran {nom} {largeur} x {hauteur}", "écran")
        if self.o.moteur == "chromium":
            self.o.appel("Emulation.setDeviceMetricsOverride", width=largeur, height=hauteur,
                         deviceScaleFactor=echelle, mobile=telephone)
        else:
            self.o.envoyer("browsingContext.setViewport", context=self.o.contexte,
                           viewport={"width": largeur, "height": hauteur},
                           devicePixelRatio=echelle)

    def point(self):
        largeur, hauteur = ECRANS[self.ecran][:2]
        cibles = self.o.evaluer(CIBLES) or []
        if cibles and self.hasard.random() < 0.7:
            x, y = self.hasard.choice(cibles)
            return x + self.hasard.uniform(-4, 4), y + self.hasard.uniform(-4, 4)
        return self.hasard.uniform(1, largeur - 1), self.hasard.uniform(1, hauteur - 1)

    def pointer(self, doigt):
        x, y = self.point()
        x = min(max(x, 1), ECRANS[self.ecran][0] - 1)
        y = min(max(y, 1), ECRANS[self.ecran][1] - 1)
        if doigt:
            self.noter(f"doigt en ({x:.0f}, {y:.0f})", "doigt")
            self.o.toucher_en(x, y, "un point au hasard")
        else:
            self.noter(f"clic en ({x:.0f}, {y:.0f})", "clic")
            self.o.cliquer_en(x, y, "un point au hasard")

    def bousculer(self):
        """A value and Enter, which may open a box, then at once taps or
        clicks on the window's controls, where they were before it: the
        box opening meanwhile, or shown over them."""
        places = self.o.evaluer(CONTROLES_FENETRE) or []
        t = self.hasard.choice(TEXTES)
        self.noter(f"tape « {t} » et Entrée, bousculé", "bousculade")
        self.o.taper(t)
        self.o.touche("Enter")
        doigt = ECRANS[self.ecran][3] or self.hasard.random() < 0.3
        largeur, hauteur = ECRANS[self.ecran][:2]
        for x, y in self.hasard.sample(places, min(len(places), self.hasard.randint(1, 3))):
            if self.hasard.random() < 0.5:
                time.sleep(self.hasard.choice((0.02, 0.05, 0.1)))
            # A control's middle may lie past the screen's edge, and a
            # finger may land just below it: only Chromium takes a pointer
            # there (where it took the keyboard off a box to the body).
            if self.o.moteur != "chromium":
                x, y = min(max(x, 1), largeur - 1), min(max(y, 1), hauteur - 1)
            elif self.hasard.random() < 0.25:
                y = hauteur + self.hasard.uniform(1, 10)
                self.noter(f"doigt sous le bord en ({x:.0f}, {y:.0f})", "bousculade")
                self.o.toucher_en(x, y, "sous le bord de l'écran")
                continue
            if doigt and self.hasard.random() < 0.5:
                # Down before the box shows, up after.
                duree = self.hasard.choice((0.05, 0.1, 0.2))
                self.noter(f"doigt tenu {duree} s en ({x:.0f}, {y:.0f})", "bousculade")
                tenir_du_doigt(self.o, x, y, duree, "un contrôle de la fenêtre")
            elif doigt:
                self.noter(f"doigt en ({x:.0f}, {y:.0f})", "bousculade")
                self.o.toucher_en(x, y, "un contrôle de la fenêtre")
            else:
                self.noter(f"clic en ({x:.0f}, {y:.0f})", "bousculade")
                self.o.cliquer_en(x, y, "un contrôle de la fenêtre")

    def action(self):
        h = self.hasard.random()
        if h < 0.3:
            self.pointer(doigt=ECRANS[self.ecran][3] or self.hasard.random() < 0.3)
        elif h < 0.6:
            t = self.hasard.choice(TOUCHES)
            self.noter(f"touche {t}", "touche")
            self.o.touche(t)
            # What the pupil of the report did: Enter, then at once a tap.
            if t == "Enter" and self.hasard.random() < 0.4:
                self.pointer(doigt=self.hasard.random() < 0.5)
        elif h < 0.83:
            t = self.hasard.choice(TEXTES)
            self.noter(f"tape « {t} »", "frappe")
            self.o.taper(t)
        elif h < 0.93:
            self.bousculer()
        else:
            self.taille(self.hasard.choice([e for e in ECRANS if e != self.ecran]))

    def verifier(self):
        """Waits for a quiet page, then checks it."""
        self.o.attendre(lambda: self.o.evaluer(AU_REPOS), "la page au repos", delai=15)
        probleme = self.o.evaluer(ETAT)
        verifier(not probleme, "; ".join(probleme or []))

    def courir(self, duree):
        fin = time.monotonic() + duree
        rafales = 0
        while time.monotonic() < fin:
            for _ in range(self.hasard.randint(1, 5)):
                self.action()
            self.verifier()
            rafales += 1
        return rafales


def principal(onglet):
    page = page_des_arguments()
    graine = int(os.environ.get("TRIGONEX_GRAINE") or random.SystemRandom().randrange(10**6))
    duree = float(os.environ.get("TRIGONEX_AGITE") or 45)
    onglet.journal(f"# graine {graine} (TRIGONEX_GRAINE={graine} pour rejouer), {duree:.0f} s")
    onglet.avant_chargement(COMPTEUR_DE_BOITES)
    onglet.ouvrir(page)
    onglet.attendre(lambda: onglet.evaluer("document.getElementById('boite')?.open === true"),
                    "l'introduction")
    a = Agite(onglet, graine)
    a.taille("bureau")
    try:
        rafales = a.courir(duree)
    except Echec:
        print(f"ÉCHEC avec la graine {graine} (TRIGONEX_GRAINE={graine} pour rejouer) "
              f"après ces actions :", flush=True)
        for f in a.faites:
            print(f"    {f}", flush=True)
        raise
    onglet.journal(f"# graine {graine} : {rafales} rafales, {sum(a.compte.values())} actions "
                   f"({dict(a.compte)}), {onglet.evaluer('window.__ouvertures')} boîtes")


if __name__ == "__main__":
    # Touch events in Chromium need its emulation on from the start.
    sys.exit(executer(principal, tactile=True))
