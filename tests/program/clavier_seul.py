#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Two whole exercises in one run of the program with the keyboard alone
(parcours.clavier_seul): Tab and Shift+Tab between the controls, letters
and digits, Enter to validate, the arrow keys in the unit list, Space on the
buttons, and Enter, Escape, Y or N in the boxes. The mouse is never used.
Every key pressed is printed at the end; then the window is closed.

Usage: python3 -B -m tests.program.clavier_seul PATH_TO_TRIGONEX"""

import sys

from tests.harness import parcours
from tests.program.seance import Seance, executer, programme_des_arguments


def principal(bureau):
    s = Seance(bureau, programme_des_arguments(), "clavier")
    parcours.clavier_seul(s)
    s.fermer()


if __name__ == "__main__":
    sys.exit(executer(principal))
