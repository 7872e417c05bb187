#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page's Content-Security-Policy at work: a copy of the page with an
inline script put into its body, as an injection would, that leaves a
mark. The browser refuses that script (no mark, one refusal reported, for
the script's element) while the page itself runs: its introduction, then
the window. The same copy without the policy shows that the script put in
would otherwise run.

Usage: python3 -B -m tests.page.politique TRIGONEX.HTML [--moteur chromium|firefox|webkit]"""

import os
import re
import shutil
import sys
import tempfile

from tests.harness.echecs import egal, verifier
from tests.page.seance_page import COMPTEUR_DE_BOITES, executer, page_des_arguments
from tests.page.site_web import VIOLATIONS, SeanceDeMeme

INTRUS = "<script>window.__intrus = 'passé';</script>"


def refus_signales(onglet):
    """Firefox reports the refusal in its log, which the tab keeps as an
    error of the page: here it is the one expected, set apart (and
    returned), while any other error still stops the test."""
    signales = []
    vivant = onglet.vivant

    def sans_le_refus():
        for e in [e for e in onglet.erreurs if e and e.startswith("Content-Security-Policy:")
                  and "inline script" in e]:
            onglet.erreurs.remove(e)
            signales.append(e)
        vivant()

    onglet.vivant = sans_le_refus
    return signales


def principal(onglet):
    page = page_des_arguments()
    with open(page, encoding="utf-8") as f:
        texte = f.read()
    verifier("<body>" in texte, "la page n'a pas de <body>")
    dossier = tempfile.mkdtemp(prefix="trigonex-politique-")
    try:
        avec = texte.replace("<body>", "<body>" + INTRUS, 1)
        sans, n = re.subn(r'<meta http-equiv="Content-Security-Policy"[^>]*>', "", avec)
        egal(n, 1, "la politique de la page")
        onglet.avant_chargement(COMPTEUR_DE_BOITES + VIOLATIONS)
        for nom, copie, refuse in (("avec", avec, True), ("sans", sans, False)):
            chemin = os.path.join(dossier, nom, "trigonex.html")
            os.makedirs(os.path.dirname(chemin))
            with open(chemin, "w", encoding="utf-8") as f:
                f.write(copie)
            onglet.erreurs.clear()
            signales = refus_signales(onglet) if refuse else []
            s = SeanceDeMeme(onglet, chemin, "clavier")
            s.demarrer()
            s.attendre_focus("info1")
            marque = onglet.evaluer("window.__intrus ?? null")
            violations = onglet.evaluer("window.__violations")
            onglet.journal(f"# politique {nom} : marque {marque}, refus {violations}")
            if refuse:
                egal(marque, None, "la marque du script ajouté, sous la politique")
                egal(len(violations), 1, f"refus de la politique : {violations}")
                verifier(violations[0].startswith("script-src"),
                         f"le refus n'est pas celui du script : {violations}")
                onglet.vivant()
                verifier(len(signales) <= 1, f"refus signalés : {signales}")
            else:
                egal(marque, "passé", "la marque du script ajouté, sans politique")
                egal(violations, [], "refus sans politique")
            s.fin()
            onglet.ouvrir_vide()
            onglet.__dict__.pop("vivant", None)
    finally:
        shutil.rmtree(dossier, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(executer(principal))
