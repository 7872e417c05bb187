#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""axe-core at every stage of an exercise, at the window's own size: the
introduction, the set-up, a refused name, each measuring step, the sum,
both hints, each Yes/No box and a closed one, the vertex query, the
congratulation, the write-up and the end. Nothing found, at any impact,
best practices included (tags wcag2a, wcag2aa, wcag21a, wcag21aa, wcag22aa,
best-practice); and text spaced out as WCAG 1.4.12 asks cuts nothing.
axe-core comes from npm as tests/page/axe/package-lock.json
pins it (scripts/prepare.sh installs it).

Usage: python3 -B -m tests.page.axe TRIGONEX.HTML [--moteur chromium|firefox|webkit]"""

import sys

# seance_page first: it finds the desktop tests' helpers.
from tests.harness.echecs import egal
from tests.page.seance_page import executer, page_des_arguments
from tests.page.mesures import SeanceRegardee, axe, exercice_regarde, verifier_espacement


def principal(o):
    vues = []

    def regard(quoi):
        egal(axe(o), [], f"{quoi} : axe-core")
        verifier_espacement(o, quoi)
        vues.append(quoi)

    exercice_regarde(SeanceRegardee(o, page_des_arguments(), "souris", regard))
    o.journal(f"# axe-core sans rien à {len(vues)} étapes ({o.moteur})")


if __name__ == "__main__":
    sys.exit(executer(principal))
