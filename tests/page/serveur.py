#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page served by a plain static web server (on a free loopback port)
rather than opened from disk: it asks the server for itself alone, and the
exercise starts as from disk.

Usage: python3 -B -m tests.page.serveur TRIGONEX.HTML"""

import functools
import http.server
import os
import sys
import threading

from tests.harness import textes as T
from tests.harness.echecs import egal, verifier
from tests.page.seance_page import COMPTEUR_DE_BOITES, SeancePage, executer, page_des_arguments


class Journal(http.server.SimpleHTTPRequestHandler):
    demandes = []

    def log_message(self, *_):
        pass

    def do_GET(self):
        Journal.demandes.append(self.path)
        super().do_GET()


def principal(onglet):
    page = page_des_arguments()
    serveur = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(Journal, directory=os.path.dirname(page)))
    threading.Thread(target=serveur.serve_forever, daemon=True).start()
    try:
        # The network stays on: the server is on it.
        onglet.appel("Network.emulateNetworkConditions", offline=False, latency=0,
                     downloadThroughput=-1, uploadThroughput=-1)
        adresse = f"http://127.0.0.1:{serveur.server_port}/{os.path.basename(page)}"
        s = SeancePage(onglet, page, "clavier")
        onglet.appel("Page.addScriptToEvaluateOnNewDocument", source=COMPTEUR_DE_BOITES)
        onglet.adresses.add(adresse)
        onglet.adresse = adresse
        onglet.journal(f"# ouvre {adresse}")
        r = onglet.appel("Page.navigate", url=adresse)
        verifier("errorText" not in r, f"la page ne s'ouvre pas : {r.get('errorText')}")
        b = s.boite(T.INTRODUCTION)
        s.repondre(b, "OK", s.ENTREE)
        s.fenetre_ouverte()
        s.saisir("info1", "AB")
        s.information(T.NOM_TROIS_LETTRES)
        s.attendre_focus("info1")
        s.fin()
        egal(Journal.demandes, ["/" + os.path.basename(page)], "ce que la page demande au serveur")
    finally:
        serveur.shutdown()
        serveur.server_close()


if __name__ == "__main__":
    sys.exit(executer(principal))
