#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""How long the page takes, from navigation to the introduction box shown,
against a bare page that shows one <dialog> with the same text, from
the same folder, in the same browser of one engine (Chromium, headless with
the network cut off; Firefox ESR, headless; WebKitGTK's MiniBrowser on an X
server of its own); and how big the page is.

Each round opens both pages, in alternating order, each after a blank page;
the time is read in the page's own clock (from the navigation's start to
the first frame drawn after the box opened). The first round warms the disk
cache and is left out. Goals: median ratio at most 1.3 in each engine, page
at most 256 KiB. Beside them, the bare page made as big as the page by an
inert template: what the page's size alone costs.

Then, in the page alone (the median of --tours rounds each, ms):
- OK on the introduction, clicked a second after it was drawn (the pupil has
  read it), to the first frame drawn with the window shown and the name box
  holding the keyboard;
- the same, OK clicked as soon as the introduction is drawn: from the
  navigation's start to that frame;
- in an exercise played with the mouse, a Yes/No question answered (Yes
  clicked) to the first frame drawn with the next question open, twice a
  round (--exercices rounds).

Usage: python3 -B -m bench.page [build-web/trigonex.html] [--tours N] [--exercices N]
                               [--moteur chromium|firefox|webkit]
(from the project's root)"""

import argparse
import gzip
import html
import os
import statistics
import sys
import time

from tests.harness import textes as T
from tests.page.mesures import EX
from tests.page.moteurs import MOTEURS, onglet as nouvel_onglet
from tests.page.seance_page import SeancePage

RACINE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Notes, in the page's clock, when a dialog first opens and when the next
# frame after it has been drawn; the same for every dialog opening
# (__boites_montrees), and for the window shown with the name box holding
# the keyboard (__fenetre_montree).
CHRONO = r"""
window.__boite_ouverte = null; window.__boite_montree = null;
window.__boites_montrees = []; window.__fenetre_montree = null;
const __apres_dessin = (f) => requestAnimationFrame(() => setTimeout(
  () => f(performance.now()), 0));
// A dialog opens when given `open`, or when put in the page open (the
// page's introduction, from its markup); a fresh one put in and opened at
// once is seen open in both records.
const __ouvert = (c, tous) => c.type === 'childList'
  ? [...c.addedNodes].some((n) => n.localName === 'dialog' && n.hasAttribute('open')
                                  && !tous.some((a) => a.type === 'attributes' && a.target === n))
  : c.target.localName === 'dialog' && c.oldValue === null && c.target.hasAttribute('open');
new MutationObserver((changements) => {
  for (const c of changements) {
    if (__ouvert(c, changements)) {
      if (window.__boite_ouverte === null) {
        window.__boite_ouverte = performance.now();
        __apres_dessin((t) => { window.__boite_montree = t; });
      }
      __apres_dessin((t) => { window.__boites_montrees.push(t); });
    }
    const a = document.activeElement;
    if (c.type === 'attributes' && c.target.id === 'Form1' && !c.target.hidden && a
        && a.id === 'info1'
        && window.__fenetre_montree === null) {
      window.__fenetre_montree = 0;
      __apres_dessin((t) => { window.__fenetre_montree = t; });
    }
  }
}).observe(document, {subtree: true, childList: true, attributes: true,
                      attributeFilter: ['open', 'hidden'], attributeOldValue: true});
"""

# Clicks the button `legende` of the open box and notes when (page clock).
CLIQUER = r"""
(() => {
  const b = [...document.querySelectorAll('dialog[open] button')].find(
    (e) => e.textContent === %s && e.getClientRects().length > 0);
  window.__clic = performance.now();
  b.click();
  return window.__clic;
})()
"""


def page_nue(dossier):
    """The bare page: one dialog with the introduction, shown at once."""
    chemin = os.path.join(dossier, "nue.html")
    with open(chemin, "w", encoding="utf-8") as f:
        f.write(f"""<!DOCTYPE html>
<html lang="fr"><head><meta charset="utf-8"><title>TRIGONEX</title></head>
<body><dialog id="boite"><p>{html.escape(T.INTRODUCTION)}</p><button>OK</button></dialog>
<script>document.getElementById('boite').show();</script></body></html>
""")
    return chemin


def mesurer(onglet, chemin):
    onglet.ouvrir_vide()
    onglet.attendre(lambda: onglet.evaluer("location.href") == "about:blank", "page vide")
    onglet.ouvrir(chemin)
    return onglet.attendre(
        lambda: onglet.evaluer("location.href") == onglet.adresse
        and onglet.evaluer("window.__boite_montree"), f"la boîte de {chemin}", delai=30)


def page_gonflee(dossier, taille):
    """The bare page, made `taille` bytes long by an inert template."""
    nue = page_nue(dossier)
    chemin = os.path.join(dossier, "nue-gonflee.html")
    with open(nue, encoding="utf-8") as f:
        texte = f.read()
    manque = max(0, taille - len(texte.encode("utf-8")) - 40)
    with open(chemin, "w", encoding="utf-8") as f:
        f.write(texte.replace("</body>", f'<template><script>"{"A" * manque}"</script>'
                              "</template></body>"))
    return chemin


def ok_vers_fenetre(onglet, page, attente):
    """OK clicked `attente` s after the introduction was drawn (None: at
    once, from the page's own script): to the window drawn, from the click,
    or from the navigation's start."""
    mesurer(onglet, page)
    if attente is not None:
        time.sleep(attente)
    clic = onglet.evaluer(CLIQUER % '"OK"')
    fenetre = onglet.attendre(lambda: onglet.evaluer("window.__fenetre_montree"), "la fenêtre",
                              delai=30)
    return fenetre - clic if attente is not None else fenetre


def questions_enchainees(onglet, page):
    """An exercise played up to its Yes/No questions: from Yes clicked to
    the next question drawn, for the first two."""
    s = SeancePage(onglet, page, "souris")
    s.demarrer()
    s.jusqu_a_la_somme(EX)
    temps = []
    for texte in (T.QUESTION_EGALITE, T.QUESTION_RECIPROQUE):
        s.boite(texte, T.TITRE_CONFIRMATION, ("Yes", "No"))
        avant = len(onglet.evaluer("window.__boites_montrees"))
        clic = onglet.evaluer(CLIQUER % '"Yes"')
        montree = onglet.attendre(
            lambda: (lambda m: m[avant] if len(m) > avant else None)(
                onglet.evaluer("window.__boites_montrees")), "la question suivante")
        temps.append(montree - clic)
    return temps


def resume(valeurs):
    return f"{statistics.median(valeurs):7.1f} ms (min {min(valeurs):.1f}, max {max(valeurs):.1f})"


def principal():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("page", nargs="?", default=os.path.join(RACINE, "build-web",
                                                                "trigonex.html"))
    parser.add_argument("--tours", type=int, default=20)
    parser.add_argument("--exercices", type=int, default=3)
    parser.add_argument("--moteur", choices=MOTEURS, default="chromium")
    args = parser.parse_args()
    page = os.path.abspath(args.page)
    nue = page_nue(os.path.dirname(page))
    gonflee = page_gonflee(os.path.dirname(page), os.path.getsize(page))
    temps = {"page": [], "nue": [], "gonflee": []}
    rapports, ecarts, rapports_gonflee = [], [], []
    ok_lu, ok_aussitot, suivante = [], [], []
    try:
        with nouvel_onglet(args.moteur, journal=lambda _l: None) as onglet:
            onglet.avant_chargement(CHRONO)
            for tour in range(args.tours + 1):
                ordre = [("page", page), ("nue", nue), ("gonflee", gonflee)]
                if tour % 2:
                    ordre.reverse()
                vus = {nom: mesurer(onglet, chemin) for nom, chemin in ordre}
                if tour == 0:
                    continue  # the disk cache warms up
                for nom, t in vus.items():
                    temps[nom].append(t)
                rapports.append(vus["page"] / vus["nue"])
                rapports_gonflee.append(vus["gonflee"] / vus["nue"])
                ecarts.append(vus["page"] - vus["nue"])
            for _ in range(args.tours):
                ok_lu.append(ok_vers_fenetre(onglet, page, 1.0))
                ok_aussitot.append(ok_vers_fenetre(onglet, page, None))
            onglet.verifier_sans_reseau()
        for _ in range(args.exercices):
            with nouvel_onglet(args.moteur, journal=lambda _l: None) as onglet:
                onglet.avant_chargement(CHRONO)
                suivante += questions_enchainees(onglet, page)
    finally:
        os.remove(nue)
        os.remove(gonflee)

    taille = os.path.getsize(page)
    with open(page, "rb") as f:
        compresse = len(gzip.compress(f.read(), 9))
    print(f"page : {page} ; moteur : {args.moteur}")
    print(f"tours : {args.tours} (ordre alterné, un tour d'échauffement écarté)")
    for nom, libelle in (("page", "trigonex.html"), ("nue", "page nue")):
        t = temps[nom]
        print(f"{libelle:14} médiane {statistics.median(t):7.1f} ms  "
              f"(min {min(t):.1f}, max {max(t):.1f})")
    q = statistics.quantiles(rapports, n=4)
    print(f"rapports par tour : quartiles {q[0]:.2f} / {q[1]:.2f} / {q[2]:.2f} ; "
          f"rapport des minimums {min(temps['page']) / min(temps['nue']):.2f}")
    mediane = statistics.median(rapports)
    print(f"rapport médian : {mediane:.2f} (objectif ≤ 1,3) "
          f"{'atteint' if mediane <= 1.3 else 'MANQUÉ'} ; écart médian "
          f"{statistics.median(ecarts):.1f} ms")
    t = temps["gonflee"]
    print(f"page nue de même taille : médiane {statistics.median(t):7.1f} ms ; rapport médian "
          f"à la page nue {statistics.median(rapports_gonflee):.2f} (ce que la taille seule "
          f"coûte)")
    print(f"OK lu (1 s) → fenêtre dessinée : {resume(ok_lu)}")
    print(f"OK aussitôt : navigation → fenêtre dessinée : {resume(ok_aussitot)}")
    print(f"réponse Yes → question suivante dessinée ({len(suivante)} fois) : "
          f"{resume(suivante)}")
    print(f"taille : {taille} octets = {taille / 1024:.1f} Kio (objectif ≤ 256 Kio) "
          f"{'atteint' if taille <= 256 * 1024 else 'MANQUÉ'} ; gzip -9 : "
          f"{compresse / 1024:.1f} Kio")
    return 0


if __name__ == "__main__":
    sys.exit(principal())
