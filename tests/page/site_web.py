# SPDX-License-Identifier: GPL-3.0-or-later
"""What the tests of the folder for a web space (build-web/site/) share: a
plain static server on a loopback port that keeps what it was asked, the
page opened at an address in any engine, the folder written again from a
changed page as a new build would, and the page's refusals under its
Content-Security-Policy, kept in every engine."""

import functools
import http.server
import os
import shutil
import subprocess
import sys
import threading


from tests.harness import textes as T
from tests.harness.echecs import egal, verifier
from tests.page.moteurs import ERREURS
from tests.page.seance_page import ENTREE, SeancePage

RACINE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
FICHIERS = ("index.html", "trigonex.webmanifest", "sw.js", "icone-192.png", "icone-512.png",
            "icone-masquable-512.png", "icone-180.png")

# Before the page's own script: every refusal of the policy, with what it
# refused. Kept apart from the page's errors: a test may expect some.
VIOLATIONS = r"""
window.__violations = [];
document.addEventListener('securitypolicyviolation', (e) => window.__violations.push(
  e.effectiveDirective + ' ' + (e.blockedURI || '') + ' ' + (e.sample || '')));
"""


class Serveur:
    """Python's http.server on 127.0.0.1, serving `racine`; `demandes`: each
    (path, status) it answered. Stopped and started again on the same port,
    the same origin for the browser (stopped, it refuses connections).
    `retard`: seconds it waits before reading each request; `muet`: it takes
    each connection and never answers, as an overloaded server does."""

    def __init__(self, racine):
        self.racine = racine
        self.demandes = []
        self.port = 0
        self.http = None
        self.retard = 0.0
        self.muet = False
        self._relache = threading.Event()

    def demarrer(self):
        demandes = self.demandes
        serveur = self
        relache = self._relache = threading.Event()

        class Http(http.server.ThreadingHTTPServer):
            def finish_request(self, requete, adresse):
                # Released when the server stops, so that no thread outlives it.
                if serveur.muet:
                    relache.wait()
                    return
                if serveur.retard and relache.wait(serveur.retard):
                    return
                super().finish_request(requete, adresse)

        class Journal(http.server.SimpleHTTPRequestHandler):
            def log_message(self, *_):
                pass

            def log_request(self, code="-", size="-"):
                demandes.append((self.path, int(code)))

        self.http = Http(
            ("127.0.0.1", self.port), functools.partial(Journal, directory=self.racine))
        self.port = self.http.server_port
        threading.Thread(target=self.http.serve_forever, daemon=True).start()
        return self

    def arreter(self):
        self._relache.set()
        if self.http:
            self.http.shutdown()
            self.http.server_close()
            self.http = None


class SeanceDeMeme(SeancePage):
    """A run of the page that starts as SeancePage's does, in a tab where
    the box counter (COMPTEUR_DE_BOITES) is already installed once for all
    the pages it opens: installed again, it would count each box twice."""

    def demarrer(self):
        self.o.ouvrir(self.page)
        b = self.boite(T.INTRODUCTION)
        egal(self.focus_boite(b), "(texte)", "le clavier sur le texte de l'introduction")
        self.repondre(b, "OK", ENTREE)
        self.fenetre_ouverte()


def naviguer(onglet, adresse):
    """Opens `adresse` in the tab, whatever its engine, and lets the page ask
    for the folder's files there."""
    onglet.adresse = adresse
    onglet.adresses.update([adresse, *(adresse + f for f in FICHIERS)])
    onglet.journal(f"# ouvre {adresse}")
    if onglet.moteur == "chromium":
        r = onglet.appel("Page.navigate", url=adresse)
        verifier("errorText" not in r, f"la page ne s'ouvre pas : {r.get('errorText')}")
    elif onglet.moteur == "firefox":
        onglet.envoyer("browsingContext.navigate", delai=30, context=onglet.contexte,
                       url=adresse, wait="complete")
    else:
        onglet.envoyer("POST", "/url", {"url": adresse}, delai=30)


def ecouter_console(onglet):
    """Chromium: what it logs as errors itself (a refused script, a manifest
    or a worker it could not load) joins the page's errors."""
    if onglet.moteur != "chromium":
        return

    def entree(message):
        if (message.get("sessionId") == onglet.session
                and message.get("method") == "Log.entryAdded"
                and message["params"]["entry"].get("level") == "error"):
            e = message["params"]["entry"]
            onglet.erreurs.append(f"{e.get('source')}: {e.get('text')} {e.get('url', '')}")

    onglet.navigateur.ecouter(entree)
    onglet.appel("Log.enable")


def ecrire_site(page, dossier, avant=None, changement=None):
    """Writes the folder for a web space into `dossier` from `page`, as the
    build does (web/site.py). `changement(texte)`: the page changed first,
    a new version of it. `avant`: scripts written at the head of the page
    (before its policy), for WebKit, whose driver runs nothing before the
    page's own script."""
    with open(page, encoding="utf-8") as f:
        texte = f.read()
    if changement:
        texte = changement(texte)
    if avant:
        texte = texte.replace("<head>", "<head><script>" + ERREURS + avant + "</script>", 1)
    os.makedirs(dossier, exist_ok=True)
    source = os.path.join(dossier, "trigonex.html")
    with open(source, "w", encoding="utf-8") as f:
        f.write(texte)
    web = os.path.join(RACINE, "web")
    subprocess.run([sys.executable, os.path.join(web, "site.py"), source,
                    os.path.join(web, "installation.js"), os.path.join(web, "sw.js"),
                    os.path.join(RACINE, "packaging", "trigonex.svg"),
                    os.path.join(web, "page.css"),
                    os.path.join(RACINE, "packaging", "fr.trigonex.Trigonex.desktop"),
                    shutil.which("rsvg-convert") or "rsvg-convert",
                    os.path.join(web, "outils", "node_modules", ".bin", "esbuild"), dossier],
                   check=True)
    os.remove(source)


def site_construit(page):
    """build-web/site/, beside the page."""
    dossier = os.path.join(os.path.dirname(page), "site")
    for f in FICHIERS:
        verifier(os.path.isfile(os.path.join(dossier, f)),
                 f"{dossier}/{f} manque (./scripts/web.sh l'écrit)")
    return dossier
