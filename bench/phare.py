#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page as a phone loads it from a school's web space, audited by
Lighthouse (npm, at the version bench/lighthouse/package-lock.json pins),
beside the bare page: one dialog holding the same introduction.

Both are served from a sub-folder on a loopback port: the folder for a web
space (build-web/site/) and the bare page beside it. Lighthouse loads each
as a phone with real (devtools) throttling, slow 4G and a processor four
times slower, where the page is drawn as its bytes arrive; `--simule` uses
Lighthouse's default simulated throttling instead. Prints, for each, the
median over the rounds of the first paint, the moment it is ready (time to
interactive), the blocking time, and each category's score.

Goals: first paint at most 1,1 times the bare page's, blocking time at most
50 ms, every category 100. A benchmark: it prints figures, and fails only
when it could not measure.

Usage: python3 -B -m bench.phare [build-web/site] [--tours N] [--simule]
(run scripts/web.sh first; the first run installs Lighthouse)."""

import argparse
import functools
import http.server
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading

from bench.page import page_nue

RACINE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUTILS = os.path.join(RACINE, "bench", "lighthouse")
LIGHTHOUSE = os.path.join(OUTILS, "node_modules", ".bin", "lighthouse")
CATEGORIES = ("performance", "accessibility", "best-practices", "seo")


def installer():
    if not os.path.exists(LIGHTHOUSE):
        subprocess.run(["npm", "ci", "--prefix", OUTILS, "--ignore-scripts", "--no-audit",
                        "--no-fund"], check=True, stdout=subprocess.DEVNULL)


def servir(racine):
    class Silencieux(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *_):
            pass

    serveur = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(Silencieux, directory=racine))
    threading.Thread(target=serveur.serve_forever, daemon=True).start()
    return serveur


def auditer(adresse, simule, profil):
    """One Lighthouse run: the figures (ms) and the scores (0 to 100)."""
    commande = [LIGHTHOUSE, adresse, "--output=json", "--output-path=stdout", "--quiet",
                "--only-categories=" + ",".join(CATEGORIES),
                "--chrome-flags=--headless=new --no-sandbox --user-data-dir=" + profil]
    if not simule:
        commande.append("--throttling-method=devtools")
    sortie = subprocess.run(commande, check=True, capture_output=True,
                            env=dict(os.environ, CHROME_PATH=shutil.which("chromium")
                                     or "/usr/bin/chromium")).stdout
    rapport = json.loads(sortie)
    audits = rapport["audits"]
    valeur = lambda nom: audits[nom].get("numericValue")
    resultat = {
        "premier dessin": valeur("first-contentful-paint"),
        "prêt": valeur("interactive"),
        "blocage": valeur("total-blocking-time"),
    }
    for c in CATEGORIES:
        score = rapport["categories"][c]["score"]
        resultat[c] = None if score is None else round(100 * score)
    manques = [f"{c}: {a['id']} ({audits[a['id']].get('explanation') or audits[a['id']].get('displayValue') or ''})"
               for c in CATEGORIES for a in rapport["categories"][c]["auditRefs"]
               if a.get("weight", 0) > 0 and audits[a["id"]].get("score") not in (None, 1)]
    return resultat, manques


def principal():
    arguments = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    arguments.add_argument("site", nargs="?", default=os.path.join(RACINE, "build-web", "site"))
    arguments.add_argument("--tours", type=int, default=3)
    arguments.add_argument("--simule", action="store_true")
    a = arguments.parse_args()
    installer()
    with tempfile.TemporaryDirectory() as racine:
        # A school's web space: the folder in a sub-folder, the bare page beside it.
        dossier = os.path.join(racine, "maths", "trigonex")
        shutil.copytree(a.site, dossier)
        nue = page_nue(os.path.join(racine, "maths"))
        # The site's own rules for search engines, at its root, as a school's site has them.
        with open(os.path.join(racine, "robots.txt"), "w", encoding="utf-8") as f:
            f.write("User-agent: *\nAllow: /\n")
        serveur = servir(racine)
        base = f"http://127.0.0.1:{serveur.server_port}/maths/"
        pages = {"la page": base + "trigonex/", "page nue": base + os.path.basename(nue)}
        mesures = {nom: [] for nom in pages}
        manques = {nom: set() for nom in pages}
        for tour in range(a.tours):
            for nom, adresse in pages.items():
                # A fresh profile each time: no worker nor cache from the last.
                with tempfile.TemporaryDirectory() as profil:
                    r, m = auditer(adresse, a.simule, profil)
                mesures[nom].append(r)
                manques[nom].update(m)
                print(f"tour {tour + 1}, {nom} : {r}", file=sys.stderr)
        serveur.shutdown()
    print(f"Lighthouse, téléphone, limitation {'simulée' if a.simule else 'réelle (devtools)'}, "
          f"médiane de {a.tours} tours")
    colonnes = ("premier dessin", "prêt", "blocage") + CATEGORIES
    print("| | " + " | ".join(colonnes) + " |")
    print("|---" * (len(colonnes) + 1) + "|")
    medianes = {}
    for nom, liste in mesures.items():
        medianes[nom] = {c: statistics.median(x[c] for x in liste if x[c] is not None)
                         for c in colonnes}
        cellules = [f"{medianes[nom][c]:.0f} ms" if c in colonnes[:3]
                    else f"{medianes[nom][c]:.0f}" for c in colonnes]
        print(f"| {nom} | " + " | ".join(cellules) + " |")
    rapport = medianes["la page"]["premier dessin"] / medianes["page nue"]["premier dessin"]
    print(f"premier dessin, la page / la page nue : {rapport:.2f} (but : au plus 1,1)")
    print(f"blocage : {medianes['la page']['blocage']:.0f} ms (but : au plus 50 ms)")
    for nom in pages:
        if manques[nom]:
            print(f"{nom}, audits sous 100 : {', '.join(sorted(manques[nom]))}")


if __name__ == "__main__":
    principal()
