#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The folder for a web space (build-web/site/), copied into a sub-folder
of a plain static server on a loopback port, as a teacher would:
- the page asks only for the folder's own files, by relative addresses;
  in Chromium it is installable (no installability error) and its worker
  is active and in charge of the page;
- a new build of a changed page on the server: the very next visit shows
  it, and the new worker takes over with a cache of its own in place of the
  old one;
- the server stopped (and, in Chromium, the network cut off by the
  protocol's offline emulation), the page opened again is the new one, and
  two whole exercises finish in it with the keyboard.
WebKitGTK's MiniBrowser runs service workers on a loopback address too; its
driver runs nothing before the page's own script, so there the folder is
written (by web/site.py, as the build does) from the page with the
tests' counters at its head.

Usage: python3 -B -m tests.page.installation TRIGONEX.HTML [--moteur chromium|firefox|webkit]"""

import json
import os
import shutil
import struct
import sys
import tempfile

from tests.harness import parcours
from tests.harness import textes as T
from tests.harness.echecs import egal, verifier
from tests.page.seance_page import (COMPTEUR_DE_BOITES, ENTREE, SeancePage, executer,
                         page_des_arguments)
from tests.page.site_web import (FICHIERS, VIOLATIONS, Serveur, ecouter_console, ecrire_site,
                      naviguer, site_construit)


SOUS_DOSSIER = "ecole/maths/trigonex/"
MARQUE = '<meta name="trigonex-essai" content="nouvelle version">'

# What the worker has done: the page in its hands, its state, the caches.
ETAT_TRAVAILLEUR = r"""
(async () => {
  const r = await navigator.serviceWorker.getRegistration();
  return {controle: navigator.serviceWorker.controller?.scriptURL ?? null,
          actif: r?.active?.state ?? null, attente: r?.waiting?.state ?? null,
          installation: r?.installing?.state ?? null, caches: await caches.keys()};
})()
"""


class SeanceServie(SeancePage):
    """A run of the page opened at its address on the server."""

    def __init__(self, onglet, adresse, mode):
        super().__init__(onglet, adresse, mode)
        self.adresse = adresse

    def demarrer(self):
        if self.o.moteur != "webkit":
            self.o.avant_chargement(COMPTEUR_DE_BOITES)
        naviguer(self.o, self.adresse)
        b = self.boite(T.INTRODUCTION)
        egal(self.focus_boite(b), "(texte)", "le clavier sur le texte de l'introduction")
        self.repondre(b, "OK", ENTREE)
        self.fenetre_ouverte()


def taille_png(chemin):
    with open(chemin, "rb") as f:
        tete = f.read(24)
    verifier(tete[:8] == b"\x89PNG\r\n\x1a\n", f"{chemin} n'est pas un PNG")
    return struct.unpack(">II", tete[16:24])


def verifier_manifeste(onglet, dossier):
    """Chromium reads the manifest without a word and finds the page
    installable; each icon is the size it says."""
    m = onglet.appel("Page.getAppManifest")
    egal(m.get("errors", []), [], "erreurs du manifeste")
    verifier(m.get("url", "").endswith("/" + SOUS_DOSSIER + "trigonex.webmanifest"),
             f"le manifeste lu : {m.get('url')}")
    onglet.attendre(lambda: onglet.appel("Page.getInstallabilityErrors")
                    .get("installabilityErrors") == [], "la page installable",
                    etat=lambda: onglet.appel("Page.getInstallabilityErrors"))
    with open(os.path.join(dossier, "trigonex.webmanifest"), encoding="utf-8") as f:
        manifeste = json.load(f)
    for icone in manifeste["icons"]:
        cote = taille_png(os.path.join(dossier, icone["src"]))
        egal(f"{cote[0]}x{cote[1]}", icone["sizes"], f"taille de {icone['src']}")


def attendre_travailleur(s, adresse, caches_avant=()):
    """The worker active and in charge of the page, with one cache of its
    own, not one of `caches_avant`; returns that cache's name."""
    def pret():
        e = s.o.evaluer(ETAT_TRAVAILLEUR)
        mien = [c for c in e["caches"] if c.startswith(f"trigonex {adresse} ")]
        if (e["controle"] == adresse + "sw.js" and e["actif"] == "activated"
                and len(mien) == 1 and mien[0] not in caches_avant and not e["attente"]
                and not e["installation"]):
            return mien[0]
        return None
    return s.attendre(pret, "le travailleur actif avec le cache de la page", delai=60)


def visite(onglet, adresse):
    """Opens the page and waits for its first box; returns whether it is
    the new version."""
    naviguer(onglet, adresse)
    onglet.attendre(lambda: onglet.evaluer(
        "document.getElementById('boite')?.open === true"
        " && document.getElementById('boite_message').textContent") == T.INTRODUCTION,
        "l'introduction")
    return onglet.evaluer("document.querySelector('meta[name=trigonex-essai]') !== null")


def principal(onglet):
    page = page_des_arguments()
    dossier = tempfile.mkdtemp(prefix="trigonex-site-")
    cible = os.path.join(dossier, *SOUS_DOSSIER.split("/"))
    webkit = onglet.moteur == "webkit"
    if webkit:
        ecrire_site(page, cible, avant=COMPTEUR_DE_BOITES + VIOLATIONS)
    else:
        shutil.copytree(site_construit(page), cible)
        onglet.avant_chargement(VIOLATIONS)
    ecouter_console(onglet)
    serveur = Serveur(dossier).demarrer()
    adresse = f"http://127.0.0.1:{serveur.port}/{SOUS_DOSSIER}"
    try:
        if onglet.moteur == "chromium":
            onglet.appel("Network.emulateNetworkConditions", offline=False, latency=0,
                         downloadThroughput=-1, uploadThroughput=-1)
        s = SeancePage(onglet, page, "clavier")
        egal(visite(onglet, adresse), False, "la page servie est celle de la construction")
        premier = attendre_travailleur(s, adresse)
        if onglet.moteur == "chromium":
            verifier_manifeste(onglet, cible)
        demandes = sorted({c for c, _ in serveur.demandes})
        egal([d for d in serveur.demandes if d[1] != 200], [], "demandes refusées par le serveur")
        verifier(set(demandes) <= {"/" + SOUS_DOSSIER + f for f in ("", *FICHIERS)},
                 f"la page demande hors de son dossier : {demandes}")
        # The worker keeps the whole folder, each file from the server once
        # more past the HTTP cache.
        for f in FICHIERS:
            verifier("/" + SOUS_DOSSIER + f in demandes, f"{f} jamais demandé : {demandes}")

        # A new version on the server: the very next visit shows it, and its
        # worker keeps it in place of the first.
        onglet.journal("# le serveur donne une nouvelle version de la page")
        shutil.rmtree(cible)
        ecrire_site(page, cible, avant=(COMPTEUR_DE_BOITES + VIOLATIONS) if webkit else None,
                    changement=lambda t: t.replace("</head>", MARQUE + "\n</head>", 1))
        egal(visite(onglet, adresse), True, "la visite juste après le changement")
        second = attendre_travailleur(s, adresse, caches_avant=(premier,))
        onglet.journal(f"# caches : {premier} puis {second}")

        # Then no network: the page kept, the new version, runs two whole
        # exercises.
        onglet.journal("# le serveur s'arrête, le réseau est coupé")
        serveur.arreter()
        if onglet.moteur == "chromium":
            onglet.appel("Network.emulateNetworkConditions", offline=True, latency=0,
                         downloadThroughput=-1, uploadThroughput=-1)
        s = SeanceServie(onglet, adresse, "clavier")
        parcours.clavier_seul(s)
        s.fin()
        egal(onglet.evaluer("navigator.serviceWorker.controller?.scriptURL ?? null"),
             adresse + "sw.js", "ce qui a servi la page hors ligne")
        egal(onglet.evaluer("document.querySelector('meta[name=trigonex-essai]') !== null"),
             True, "la nouvelle version hors ligne")
        egal(onglet.evaluer("window.__violations"), [], "refus de la politique")
        verifier(not onglet.erreurs, f"erreurs dans la page : {onglet.erreurs}")
    finally:
        serveur.arreter()
        shutil.rmtree(dossier, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(executer(principal))
