#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Two whole exercises in one run of the program with the keyboard alone
(parcours.clavier_seul): Tab and Shift+Tab between the controls, letters
and digits, Enter to validate, the arrow keys in the unit list, Space on the
buttons, and Enter, Escape, Y or N in the boxes. The mouse is never used.
Every key pressed is printed at the end; then the window is closed.

Usage: clavier_seul.py PATH_TO_TRIGONEX"""

import os
import sys

sys.dont_write_bytecode = True  # leaves the source folder as it was
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import parcours  # noqa: E402
from seance import Seance, executer, programme_des_arguments  # noqa: E402


def principal(bureau):
    s = Seance(bureau, programme_des_arguments(), "clavier")
    parcours.clavier_seul(s)
    s.fermer()


if __name__ == "__main__":
    sys.exit(executer(principal))
