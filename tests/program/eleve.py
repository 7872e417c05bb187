# SPDX-License-Identifier: GPL-3.0-or-later
"""The pupil's hands: real key presses and clicks through the X server
(XTEST, by xdotool), on whatever window has the keyboard or under the
pointer, as a person's would be."""

import shutil
import subprocess

from tests.harness.echecs import Echec
from tests.program.lecteur import centre

_XDOTOOL = shutil.which("xdotool")


class Eleve:
    def __init__(self, env, journal=print):
        if not _XDOTOOL:
            raise Echec("xdotool est introuvable")
        self.env = env
        self.journal = journal
        self.touches = []  # every key pressed, in order, for the account of a run

    def _xdotool(self, *arguments):
        r = subprocess.run([_XDOTOOL, *arguments], env=self.env, capture_output=True, text=True,
                           timeout=30)
        if r.returncode != 0:
            raise Echec(f"xdotool {' '.join(arguments)} : {r.stderr.strip()}")

    def taper(self, texte):
        """Types `texte` key by key into the focused control."""
        self.journal(f"  tape « {texte} »")
        self.touches.extend(texte)
        self._xdotool("type", "--delay", "15", "--", texte)

    def touche(self, *touches):
        """Presses keys in turn, e.g. "Return", "Tab", "shift+Tab", "ctrl+a"."""
        self.journal(f"  touche {' '.join(touches)}")
        self.touches.extend(touches)
        self._xdotool("key", "--delay", "30", "--", *touches)

    def cliquer(self, objet, quoi=None):
        """A left click in the middle of an accessible object."""
        x, y = centre(objet)
        self.cliquer_en(x, y, repr(quoi or objet.get_name()))

    def cliquer_en(self, x, y, quoi):
        # The server takes the move before the click, as they come on one
        # connection. (Waiting for the move, --sync, never ends when the
        # pointer is already there.)
        self.journal(f"  clic sur {quoi} en ({x}, {y})")
        self._xdotool("mousemove", str(x), str(y), "click", "1")
