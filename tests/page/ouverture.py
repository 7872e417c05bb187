#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The introduction before the program: the box is open, its title, text and
button as the program gives them and the keyboard on its text, while the
program still waits in its template and the window has no control yet. OK,
clicked at that very moment, is kept: the window then appears with the name
box, which has the keyboard, and the introduction has opened once.
Served, the page may come in pieces, its program last: it is checked served
too, its end held back until the introduction is open. Held back before the
page's script, the markup's introduction takes an OK (Enter, a click, and in
Firefox a tap), acted on once the script is there: the window then opens.
(Not in WebKit, whose driver waits for a page's end before anything.)

Usage: python3 -B -m tests.page.ouverture TRIGONEX.HTML [--moteur chromium|firefox|webkit]"""

import http.server
import sys
import threading
import time
import urllib.parse

from tests.harness import textes as T
from tests.harness.echecs import egal, verifier
from tests.page.seance_page import COMPTEUR_DE_BOITES, SeancePage, executer, page_des_arguments
from tests.page.site_web import naviguer

# At the introduction's opening, before any frame: what is there, then OK.
OK_AUSSITOT = r"""
window.__ouverture = null;
window.__avant_la_fin = null;
document.addEventListener('DOMContentLoaded', () => {
  window.__avant_la_fin = window.__ouverture && performance.now() - window.__ouverture.t; });
// The box is drawn open by the page's markup; its script takes it as a modal box.
// (Not where the test gives OK before the script itself: "?avance".)
if (!location.search.includes('avance')) new MutationObserver((changements, observateur) => {
  for (const c of changements)
    if (c.target.id === 'boite' && c.oldValue === null && c.target.hasAttribute('aria-modal')) {
      observateur.disconnect();
      // The program's script waits in its template, read last, until it runs.
      const en_attente = () => document.readyState === 'loading' ||
                               document.getElementById('programme') !== null;
      window.__ouverture = {
        programme_en_attente: en_attente(),
        controles: document.getElementById('Form1').childElementCount,
        clavier: document.activeElement ? document.activeElement.id : null,
        titre: document.getElementById('boite_titre').textContent,
        texte: document.getElementById('boite_message').textContent,
        boutons: [...document.querySelectorAll('#boite_boutons button')]
                   .map((b) => b.textContent),
      };
      window.__ouverture.t = performance.now();
      document.querySelector('#boite_boutons button').click();
      window.__ouverture.programme_en_attente_apres_ok = en_attente();
      return;
    }
}).observe(document, {subtree: true, attributes: true, attributeFilter: ['aria-modal'],
                      attributeOldValue: true});
"""


class EnDeuxTemps(http.server.BaseHTTPRequestHandler):
    """Serves the page alone, its program's template three seconds after the
    rest, as a slow network would: a busy machine may take well over half a
    second to show the first part. With `coupure` and `suite` set: the page
    up to `coupure`, the rest once `suite` is set."""
    page = b""
    coupure = None
    suite = None

    def log_message(self, *_):
        pass

    def do_GET(self):
        coupure = EnDeuxTemps.coupure or EnDeuxTemps.page.index(b'<template id="programme">')
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(EnDeuxTemps.page)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        self.wfile.write(EnDeuxTemps.page[:coupure])
        self.wfile.flush()
        if EnDeuxTemps.suite is None:
            time.sleep(3)
        else:
            EnDeuxTemps.suite.wait(60)
        self.wfile.write(EnDeuxTemps.page[coupure:])


# The introduction as the markup draws it, the page's script not there yet:
# the box open, not yet taken (no aria-modal), and OK's middle.
AVANT_LE_SCRIPT = r"""
(() => {
  const d = document.getElementById('boite');
  const ok = d && document.querySelector('#boite_boutons button');
  if (!ok || !d.open || d.hasAttribute('aria-modal') || document.readyState !== 'loading')
    return null;
  const r = ok.getBoundingClientRect();
  return [r.x + r.width / 2, r.y + r.height / 2];
})()
"""

# How OK is given before the script, by engine.
OK_AVANT = {"chromium": ("Enter", "clic"), "firefox": ("Enter", "clic", "doigt")}


def ok_avant_le_script(onglet, page, adresse, comment):
    """The page served up to its script; OK given (`comment`: Enter, a click
    or a tap) to the introduction the markup drew; then the rest: the
    window opens, the introduction having opened once."""
    onglet.journal(f"# OK ({comment}) avant le script de la page")
    EnDeuxTemps.suite = threading.Event()
    onglet.ouvrir_vide()
    if onglet.moteur == "firefox":
        # Not waiting for the page's end, which is held back.
        onglet.adresse = adresse
        onglet.adresses.add(adresse)
        onglet.envoyer("browsingContext.navigate", context=onglet.contexte, url=adresse,
                       wait="none")
    else:
        naviguer(onglet, adresse)
    try:
        x, y = onglet.attendre(lambda: onglet.evaluer(AVANT_LE_SCRIPT),
                               "l'introduction du balisage, sans le script")
        if comment == "Enter":
            onglet.touche("Enter")
        elif comment == "clic":
            onglet.cliquer_en(x, y, "OK")
        else:
            onglet.toucher_en(x, y, "OK")
        verifier(onglet.evaluer(AVANT_LE_SCRIPT) is not None,
                 "le script de la page est venu avant la fin de l'essai")
    finally:
        EnDeuxTemps.suite.set()
    s = SeancePage(onglet, page, "clavier")
    s.boites_vues = 1
    s.fenetre_ouverte()
    s.fin()


def verifier_ouverture(onglet, s):
    """The introduction was open before the program, and OK clicked then
    gave the window; how long before the page was read to its end (ms)."""
    s.boites_vues = 1
    s.fenetre_ouverte()
    ouverture = onglet.evaluer("window.__ouverture")
    del ouverture["t"]
    egal(ouverture, {
        "programme_en_attente": True, "controles": 0,
        "clavier": "boite_message", "titre": T.TITRE_INFORMATION, "texte": T.INTRODUCTION,
        "boutons": ["OK"], "programme_en_attente_apres_ok": True},
        "l'introduction avant le programme")
    egal(onglet.evaluer("document.getElementById('boite').open"), False, "la boîte fermée")
    s.fin()
    return onglet.evaluer("window.__avant_la_fin")


def principal(onglet):
    page = page_des_arguments()
    onglet.avant_chargement(COMPTEUR_DE_BOITES + OK_AUSSITOT)
    s = SeancePage(onglet, page, "clavier")
    onglet.ouvrir(page)
    verifier_ouverture(onglet, s)

    # WebKit's tab runs its scripts before the page's from a copy of it.
    servie = urllib.parse.urlparse(onglet.adresse).path if onglet.moteur == "webkit" else page
    with open(servie, "rb") as f:
        EnDeuxTemps.page = f.read()
    serveur = http.server.ThreadingHTTPServer(("127.0.0.1", 0), EnDeuxTemps)
    threading.Thread(target=serveur.serve_forever, daemon=True).start()
    try:
        if onglet.moteur == "chromium":
            onglet.appel("Network.emulateNetworkConditions", offline=False, latency=0,
                         downloadThroughput=-1, uploadThroughput=-1)
        onglet.ouvrir_vide()
        naviguer(onglet, f"http://127.0.0.1:{serveur.server_port}/trigonex.html")
        avance = verifier_ouverture(onglet, SeancePage(onglet, page, "clavier"))
        verifier(avance is not None and avance >= 1000,
                 f"servie, l'introduction {avance} ms avant la fin de la page")
        # Held back before the page's script (after the font's style): the
        # markup's introduction alone.
        EnDeuxTemps.coupure = EnDeuxTemps.page.index(
            b"<script>", EnDeuxTemps.page.index(b"@font-face"))
        for comment in OK_AVANT.get(onglet.moteur, ()):
            ok_avant_le_script(onglet, page, f"http://127.0.0.1:{serveur.server_port}/"
                                             f"trigonex.html?avance={comment}", comment)
    finally:
        serveur.shutdown()
        serveur.server_close()


if __name__ == "__main__":
    sys.exit(executer(principal))
