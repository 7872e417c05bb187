#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The desktop program's two exercises with the keyboard alone
(parcours.clavier_seul) on the page, real key events as the browser gets
them: Tab and Shift+Tab, letters and digits, Enter, the arrow keys in the
unit list, Space on the buttons, and Enter, Escape, Y or N in the boxes.
RST of sides 2,1, 2,8 and 3,5, right-angled; DEF of sides 3, 4 and 6, not.

Usage: python3 -B -m tests.page.clavier TRIGONEX.HTML"""

import sys

from tests.harness import parcours
from tests.page.seance_page import SeancePage, executer, page_des_arguments


def principal(onglet):
    s = SeancePage(onglet, page_des_arguments(), "clavier")
    parcours.clavier_seul(s)
    s.fin()


if __name__ == "__main__":
    sys.exit(executer(principal))
