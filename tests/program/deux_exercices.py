#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Two whole exercises in one run of the program, the window's buttons and
every box answered with the mouse (parcours.souris): a right-angled
triangle (3, 4, 5) with a refused name, a too-short long side kept, a wrong
area, both hints, a wrong sum, a wrong answer to the converse, Cancel and a
wrong letter in the vertex query; then one that is not right-angled (3, 4,
6), with a wrong answer to the first question; then a third set-up, and the
window closed.

Usage: python3 -B -m tests.program.deux_exercices PATH_TO_TRIGONEX"""

import sys

from tests.harness import parcours
from tests.program.seance import Seance, executer, programme_des_arguments


def principal(bureau):
    s = Seance(bureau, programme_des_arguments(), "souris")
    parcours.souris(s)
    s.fermer()


if __name__ == "__main__":
    sys.exit(executer(principal))
