#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Contrasts measured on the rendered pixels, in each of the device's
palettes (light, dark, more contrast light and dark, forced colours light
and dark), at the stages of an exercise where each kind of thing shows: the
set-up, a measuring step, a Yes/No box, the vertex query and the write-up;
on a phone upright (390 x 844) and at the window's own size, both at device
pixel ratio 2.

Every text at least 7:1 against its ground, a gradient's worst end included
(a disabled control aside); every control's border, the list's arrow, the
close cross and the sketch's lines and arrow at least 3:1; the focus ring at
least 2 pixels wide and 3:1 against what it covers.

In Chromium, whose DevTools emulate the palettes.

Usage: python3 -B -m tests.page.contraste TRIGONEX.HTML"""

import base64
import os
import sys

# seance_page first: it finds the desktop tests' helpers.
from tests.harness import textes as T
from tests.harness.echecs import verifier
from tests.page.moteurs import onglet as nouvel_onglet
from tests.page.seance_page import executer, page_des_arguments
from tests.page.mesures import (EX, MONTRE, REDACTION, Image, SeanceRegardee, contraste_texte,
                                luminance, rapport)


PALETTES = {
    "clair": [],
    "sombre": [("prefers-color-scheme", "dark")],
    "plus": [("prefers-contrast", "more")],
    "plus-sombre": [("prefers-contrast", "more"), ("prefers-color-scheme", "dark")],
    "force-clair": [("forced-colors", "active"), ("prefers-color-scheme", "light")],
    "force-sombre": [("forced-colors", "active"), ("prefers-color-scheme", "dark")],
}

# The stages looked at, by what the run calls them.
ETAPES = ("plus long côté accepté", "étape 2", "boîte « Y a-t-il", "boîte « En quel sommet",
          "la rédaction")

# Where to look, in CSS pixels of the viewport: texts (their content box and
# whether they are lighter than their ground by their computed colours),
# borders (a point on the border and one just outside), the focus ring, the
# small drawings and the sketch's lines (a point on each and the ground).
RELEVE = r"""
(() => {""" + MONTRE + r"""
  // In the viewport: what a screenshot holds.
  const dedans = (e) => {
    const r = e.getBoundingClientRect();
    return vu(e) && r.width > 0 && r.bottom > 0 && r.top < innerHeight;
  };
  const rgb = (c) => (c.match(/[\d.]+/g) || [0, 0, 0]).slice(0, 3).map(Number);
  const lum = ([r, g, b]) => [r, g, b].map(v => { v /= 255; return v <= 0.04045 ? v / 12.92
                              : ((v + 0.055) / 1.055) ** 2.4; })
                              .reduce((a, v, i) => a + v * [0.2126, 0.7152, 0.0722][i], 0);
  const textes = [], bords = [], dessins = [], traits = [];
  let anneau = null;
  for (const e of elements) {
    if (!dedans(e) || e.closest('svg') || e.classList.contains('invisible')) continue;
    const s = getComputedStyle(e);
    const r = e.getBoundingClientRect();
    const px = (v) => parseFloat(v) || 0;
    const champ = e.tagName === 'INPUT' || e.tagName === 'TEXTAREA';
    const t = champ ? e.value : [...e.childNodes].filter(n => n.nodeType === 3)
                                  .map(n => n.textContent).join('').trim();
    // An access key's letter is measured with its button (its underline
    // alone fills a row of its own box).
    if (t && !e.disabled && e.tagName !== 'U') {
      // The text's own box: inside border, padding and a panel's bevel
      // (3 pixels of inset shadows), its first lines.
      const g = r.left + px(s.borderLeftWidth) + px(s.paddingLeft) + 3;
      const h = r.top + px(s.borderTopWidth) + px(s.paddingTop) + 3;
      const dr = r.right - px(s.borderRightWidth) - px(s.paddingRight) - 3;
      const b = Math.min(r.bottom - px(s.borderBottomWidth) - px(s.paddingBottom) - 3, h + 60);
      textes.push([nom(e), g, h, dr, b, lum(rgb(s.color)) > 0.4]);
    }
    const cible = ['INPUT', 'BUTTON', 'TEXTAREA'].includes(e.tagName);
    if (cible && !e.disabled && document.activeElement !== e && px(s.borderLeftWidth) > 0 &&
        e.id !== 'boite_fermer')
      bords.push([nom(e), r.left + px(s.borderLeftWidth) / 2, r.left - 3, (r.top + r.bottom) / 2]);
    if (cible && document.activeElement === e)
      anneau = [nom(e), px(s.outlineWidth), s.outlineStyle, r.left - 1, r.left - 5,
                (r.top + r.bottom) / 2];
    if ((e.classList.contains('bouton_liste') && !e.classList.contains('inactif')) ||
        e.id === 'boite_fermer')
      dessins.push([nom(e), r.left + 2, r.top + 2, r.right - 2, r.bottom - 2]);
  }
  const croquis = document.getElementById('Image1');
  if (!boite && dedans(croquis)) {
    const m = croquis.getScreenCTM();
    const point = (x, y, ctm) => { const p = new DOMPoint(x, y).matrixTransform(ctm);
                                   return [p.x, p.y]; };
    const r = croquis.getBoundingClientRect();
    const fond = [r.left + 3, r.top + 3];
    for (const [i, f] of [...croquis.querySelectorAll('polygon')].entries()) {
      const p = f.points;
      traits.push(['carré ' + i, ...point((p[0].x + p[3].x) / 2, (p[0].y + p[3].y) / 2, m), ...fond]);
    }
    const l = croquis.querySelector('line');
    if (l)
      traits.push(['côté rouge', ...point((l.x1.baseVal.value + l.x2.baseVal.value) / 2,
                                          (l.y1.baseVal.value + l.y2.baseVal.value) / 2, m), ...fond]);
    const fleche = document.getElementById('fleche');
    if (dedans(fleche)) {
      const svg = fleche.querySelector('svg');
      traits.push(['flèche', ...point(11.31, 12, svg.getScreenCTM()), ...fond]);
    }
  }
  return {textes, bords, anneau, dessins, traits};
})()
"""


def capture(o):
    donnees = o.appel("Page.captureScreenshot", format="png", optimizeForSpeed=True,
                      captureBeyondViewport=False)["data"]
    return Image(base64.b64decode(donnees))


def mesurer(o, quoi, palette, pire):
    lu = o.evaluer(RELEVE)
    image = capture(o)
    d = o.echelle
    echecs = []

    def noter(genre, valeur, seuil, qui):
        if valeur < pire.get(genre, (99,))[0]:
            pire[genre] = (valeur, f"{qui} ({palette}, {quoi})")
        if valeur < seuil:
            echecs.append(f"{genre} {qui} {valeur:.2f}:1")

    for nom, g, h, dr, b, clair in lu["textes"]:
        rangees = image.rangees(g * d + 1, h * d + 1, dr * d - 1, b * d - 1)
        if not rangees or not rangees[0]:
            continue
        c, _texte, _fond = contraste_texte(rangees, clair)
        noter("texte", c, 7, nom)
    for nom, dedans, dehors, y in lu["bords"]:
        noter("bord", rapport(image[dedans * d, y * d], image[dehors * d, y * d]), 3, nom)
    for nom, g, h, dr, b in lu["dessins"]:
        pixels = [p for r in image.rangees(g * d, h * d, dr * d, b * d) for p in r]
        tri = sorted(pixels, key=luminance)
        milieu = tri[len(tri) // 2]
        noter("dessin", max(rapport(tri[0], milieu), rapport(tri[-1], milieu)), 3, nom)
    for nom, x, y, fx, fy in lu["traits"]:
        # The line two device pixels wide: its darkest or lightest pixel
        # around the point, against the ground.
        fond = image[fx * d, fy * d]
        autour = [image[x * d + dx, y * d + dy] for dx in (-1, 0, 1) for dy in (-1, 0, 1)]
        noter("trait", max(rapport(p, fond) for p in autour), 3, nom)
    if lu["anneau"]:
        nom, largeur, style, x, fx, y = lu["anneau"]
        verifier(largeur >= 2 and style != "none",
                 f"{quoi} ({palette}) : anneau de {nom} de {largeur} px ({style})")
        noter("anneau", rapport(image[x * d, y * d], image[fx * d, y * d]), 3, nom)
    if echecs and os.environ.get("TRIGONEX_CAPTURES"):
        o.capture(os.path.join(os.environ["TRIGONEX_CAPTURES"], f"contraste-{palette}.png"))
    verifier(not echecs, f"{quoi} ({palette}) : {echecs}")


def exercice(o, page):
    pire = {}

    def regard(quoi):
        if not any(quoi.startswith(e) for e in ETAPES):
            return
        try:
            for palette, traits in PALETTES.items():
                o.appel("Emulation.setEmulatedMedia", media="",
                        features=[{"name": n, "value": v} for n, v in traits])
                mesurer(o, quoi, palette, pire)
        finally:
            o.appel("Emulation.setEmulatedMedia", media="", features=[])

    s = SeanceRegardee(o, page, "souris", regard)
    s.demarrer()
    s.jusqu_a_la_somme(EX)
    for question in (T.QUESTION_EGALITE, T.QUESTION_RECIPROQUE, T.question_rectangle(EX.nom)):
        s.question(question, "Yes")
    s.sommet_demande(EX.nom, EX.sommet)
    s.felicitations()
    s.redaction(REDACTION)
    s.fin()
    o.journal(f"# {o.largeur} x {o.hauteur} : les plus faibles : " + " ; ".join(
        f"{g} {v:.2f}:1 {qui}" for g, (v, qui) in sorted(pire.items())))


def principal(telephone):
    page = page_des_arguments()
    exercice(telephone, page)
    with nouvel_onglet("chromium", 1024, 768, 2, journal=telephone.journal) as fenetre:
        exercice(fenetre, page)


if __name__ == "__main__":
    sys.exit(executer(principal, largeur=390, hauteur=844, echelle=2, tactile=True))
