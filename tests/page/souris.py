#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The desktop program's two exercises with the mouse (parcours.souris) on
the page: triangle ABC, long side [CA], unit cm, sides 3, 4 and 5, with a
refused name whose box is closed from its title bar, a too-short long side
kept, a wrong area, both hints, a wrong sum, the first question closed from
its title bar, a wrong answer to the converse, then Cancel (after a paste
beyond 255 characters), the close button and a wrong letter in the vertex
query before B; clicks on the window under a box do nothing; then
"Nouvelle recherche" and a triangle that is not right-angled (3, 4, 6),
where the warning and two questions closed from their title bars count as
neither Yes nor No.

Usage: python3 -B -m tests.page.souris TRIGONEX.HTML"""

import sys

from tests.harness import parcours
from tests.page.seance_page import SeancePage, executer, page_des_arguments


def principal(onglet):
    s = SeancePage(onglet, page_des_arguments(), "souris")
    parcours.souris(s)
    s.fin()


if __name__ == "__main__":
    sys.exit(executer(principal))
