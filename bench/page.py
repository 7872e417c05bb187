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
at most 256 KiB.

Usage: python3 -B -m bench.page [build-web/trigonex.html] [--tours N]
                               [--moteur chromium|firefox|webkit]
(from the project's root)"""

import argparse
import gzip
import html
import os
import statistics
import sys

from tests.harness import textes as T
from tests.page.moteurs import MOTEURS, onglet as nouvel_onglet

RACINE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Notes, in the page's clock, when a dialog first opens and when the next
# frame after it has been drawn.
CHRONO = r"""
window.__boite_ouverte = null; window.__boite_montree = null;
new MutationObserver((changements, observateur) => {
  for (const c of changements)
    if (c.target.localName === 'dialog' && c.oldValue === null
        && c.target.hasAttribute('open') && window.__boite_ouverte === null) {
      window.__boite_ouverte = performance.now();
      requestAnimationFrame(() => setTimeout(() => {
        window.__boite_montree = performance.now(); }, 0));
      observateur.disconnect();
    }
}).observe(document, {subtree: true, attributes: true, attributeFilter: ['open'],
                      attributeOldValue: true});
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


def principal():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("page", nargs="?", default=os.path.join(RACINE, "build-web",
                                                                "trigonex.html"))
    parser.add_argument("--tours", type=int, default=20)
    parser.add_argument("--moteur", choices=MOTEURS, default="chromium")
    args = parser.parse_args()
    page = os.path.abspath(args.page)
    nue = page_nue(os.path.dirname(page))
    temps = {"page": [], "nue": []}
    rapports, ecarts = [], []
    try:
        with nouvel_onglet(args.moteur, journal=lambda _l: None) as onglet:
            onglet.avant_chargement(CHRONO)
            for tour in range(args.tours + 1):
                ordre = [("page", page), ("nue", nue)]
                if tour % 2:
                    ordre.reverse()
                vus = {nom: mesurer(onglet, chemin) for nom, chemin in ordre}
                if tour == 0:
                    continue  # the disk cache warms up
                for nom, t in vus.items():
                    temps[nom].append(t)
                rapports.append(vus["page"] / vus["nue"])
                ecarts.append(vus["page"] - vus["nue"])
            onglet.verifier_sans_reseau()
    finally:
        os.remove(nue)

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
    print(f"taille : {taille} octets = {taille / 1024:.1f} Kio (objectif ≤ 256 Kio) "
          f"{'atteint' if taille <= 256 * 1024 else 'MANQUÉ'} ; gzip -9 : "
          f"{compresse / 1024:.1f} Kio")
    return 0


if __name__ == "__main__":
    sys.exit(principal())
