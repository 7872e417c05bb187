#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The folder for a web space served from a sub-folder of a loopback port,
kept by its worker after one visit; then the server in trouble, with a new
build on it each time it is given one:
- it takes the connection and never answers: the kept copy is shown after
  the worker's wait for the network, not a blank tab;
- it refuses the connection: the kept copy is shown at once;
- it answers in 2 s: its own new copy is shown, and kept;
- it answers in 5 s, past the worker's wait: the kept copy is shown, the new
  build is fetched whole in the background into a cache of its own, and the
  visit after shows it.
Each visit's time to its first byte and to its introduction is printed.

Usage: python3 -B -m tests.page.serveur_lent TRIGONEX.HTML [--moteur chromium|firefox]"""

import os
import shutil
import sys
import tempfile
import time

from tests.harness import textes as T
from tests.harness.echecs import egal
from tests.page.installation import SOUS_DOSSIER, attendre_travailleur
from tests.page.seance_page import SeancePage, executer, page_des_arguments
from tests.page.site_web import Serveur, ecrire_site, naviguer, site_construit

# The build a page comes from: none for the one built, else its mark.
VERSION = "document.querySelector('meta[name=trigonex-essai]')?.content ?? null"
# When the page's first byte came, from the start of its navigation.
PREMIER_OCTET = "performance.getEntriesByType('navigation')[0]?.responseStart ?? null"


def version(marque):
    return lambda t: t.replace(
        "</head>", f'<meta name="trigonex-essai" content="{marque}">\n</head>', 1)


def visite(onglet, adresse, quoi):
    """Opens the page and waits for its introduction; returns the build it
    came from. Prints when it came."""
    debut = time.monotonic()
    naviguer(onglet, adresse)
    onglet.attendre(lambda: onglet.evaluer(
        "document.getElementById('boite')?.open === true"
        " && document.getElementById('boite_message').textContent") == T.INTRODUCTION,
        f"l'introduction ({quoi})")
    vue = time.monotonic() - debut
    octet = onglet.evaluer(PREMIER_OCTET)
    v = onglet.evaluer(VERSION)
    onglet.journal(f"# {quoi} : version {v or 'construite'}, premier octet à "
                   f"{octet / 1000:.2f} s, introduction vue à {vue:.2f} s")
    return v


def principal(onglet):
    page = page_des_arguments()
    dossier = tempfile.mkdtemp(prefix="trigonex-lent-")
    cible = os.path.join(dossier, *SOUS_DOSSIER.split("/"))
    shutil.copytree(site_construit(page), cible)
    serveur = Serveur(dossier).demarrer()
    adresse = f"http://127.0.0.1:{serveur.port}/{SOUS_DOSSIER}"

    def nouvelle(marque):
        shutil.rmtree(cible)
        ecrire_site(page, cible, changement=version(marque))

    try:
        if onglet.moteur == "chromium":
            onglet.appel("Network.emulateNetworkConditions", offline=False, latency=0,
                         downloadThroughput=-1, uploadThroughput=-1)
        s = SeancePage(onglet, page, "clavier")
        egal(visite(onglet, adresse, "serveur à l'heure"), None, "la première visite")
        premier = attendre_travailleur(s, adresse)

        nouvelle("B")
        serveur.muet = True
        egal(visite(onglet, adresse, "serveur muet"), None,
             "la page gardée, le serveur muet")
        serveur.arreter()
        egal(visite(onglet, adresse, "serveur qui refuse"), None,
             "la page gardée, le serveur qui refuse")

        serveur.muet = False
        serveur.retard = 2.0
        serveur.demarrer()
        egal(visite(onglet, adresse, "serveur en 2 s"), "B", "la page du serveur lent")
        second = attendre_travailleur(s, adresse, caches_avant=(premier,))

        nouvelle("C")
        serveur.retard = 5.0
        egal(visite(onglet, adresse, "serveur en 5 s"), "B", "la page gardée, le serveur en retard")
        attendre_travailleur(s, adresse, caches_avant=(premier, second))
        egal(visite(onglet, adresse, "serveur en 5 s, visite suivante"), "C",
             "la nouvelle version, à la visite suivante")
        egal(onglet.erreurs, [], "erreurs dans la page")
    finally:
        serveur.arreter()
        shutil.rmtree(dossier, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(executer(principal))
