#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""axe-core at every stage of an exercise, at the window's own size: the
introduction, the set-up, a refused name, each measuring step, the sum, a
hint, each Yes/No box and a closed one, the vertex query, the
congratulation, the write-up and the end. Nothing found, at any impact,
best practices included (tags wcag2a, wcag2aa, wcag21a, wcag21aa, wcag22aa,
best-practice); and text spaced out as WCAG 1.4.12 asks cuts nothing.
axe-core comes from npm as tests/page/axe/package-lock.json
pins it (scripts/prepare.sh installs it).

Usage: python3 -B -m tests.page.axe TRIGONEX.HTML [--moteur chromium|firefox|webkit]"""

import sys

# seance_page first: it finds the desktop tests' helpers.
from tests.harness import textes as T
from tests.harness.donnees import Exercice
from tests.harness.echecs import egal
from tests.page.seance_page import executer, page_des_arguments
from tests.page.mesures import SeanceRegardee, axe, preparer_axe, verifier_espacement

EX = Exercice("ABC", "[CA]", "cm", ("3", "4", "5"), ("9", "16", "25"), "25", True)
REDACTION = T.redaction("ABC", "[CA]", "cm", "B", ("BC", "BA", "CA"), ("3", "4", "5"),
                        ("9", "16", "25"), "25", True)


def principal(o):
    vues = []

    def regard(quoi):
        egal(axe(o), [], f"{quoi} : axe-core")
        verifier_espacement(o, quoi)
        vues.append(quoi)

    s = SeanceRegardee(o, page_des_arguments(), "souris", regard)
    preparer_axe(o)
    s.demarrer()
    s.cliquer_dans("info1")
    s.refuser("info1", "AB", T.NOM_TROIS_LETTRES)
    s.mise_en_place(EX)
    s.choisir_unite(EX.unite)
    s.unite_choisie()
    s.commencer()
    for texte in EX.longueurs:
        s.accepter(texte)
    s.indice(T.REPONSE_ATTENDUE + EX.aires[0])
    for texte in EX.aires:
        s.accepter(texte)
    s.somme(EX.somme)
    s.question(T.QUESTION_EGALITE, "fermer")
    s.information(T.MAUVAISE_REPONSE)
    for question in (T.QUESTION_EGALITE, T.QUESTION_RECIPROQUE, T.question_rectangle(EX.nom)):
        s.question(question, "Yes")
    s.sommet_demande(EX.nom, EX.sommet)
    s.felicitations()
    s.redaction(REDACTION)
    s.nouvelle_recherche()
    s.fin()
    o.journal(f"# axe-core sans rien à {len(vues)} étapes ({o.moteur})")


if __name__ == "__main__":
    sys.exit(executer(principal))
