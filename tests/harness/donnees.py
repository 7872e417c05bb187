# SPDX-License-Identifier: GPL-3.0-or-later
"""What a whole exercise is made of, for the scenarios that drive the
desktop program and the page alike: the pupil's data and the places the
procedure moves things to."""

from dataclasses import dataclass

# Where the arrow goes for steps 1 to 6 (client pixels), and where the
# answer and unit boxes follow it.
FLECHE = {1: (444, 200), 2: (532, 160), 3: (516, 212), 4: (404, 172), 5: (556, 108),
          6: (540, 292)}
ORIGINE_CROQUIS = (344, 32)  # Image1's place in the window
PLACE_UNITE_SOMME = (216, 392)  # the unit box beside the sum box
UNITES = ("mm", "cm", "dm", "m", "dam", "hm", "km", "in", "ft", "yd", "fm")
LEGENDES = ("sommet0", "sommet1", "sommet2", "cote1", "cote2", "cote0", "aire1", "aire2", "aire0")


@dataclass
class Exercice:
    nom: str
    cote_long: str  # as typed, with its brackets
    unite: str
    longueurs: tuple  # side 1, side 2, long side, as typed
    aires: tuple  # as the program renders them
    somme: str
    rectangle: bool

    @property
    def sommet(self):
        """The vertex facing the long side."""
        return next(l for l in self.nom if l not in self.cote_long[1:3])

    @property
    def cotes(self):
        """Side 1, side 2 and the long side, by their letters."""
        a, b = self.cote_long[1], self.cote_long[2]
        return self.sommet + a, self.sommet + b, a + b

    @property
    def lettres(self):
        """The letters written at the sketch's top, lower-left and right
        vertices."""
        return self.sommet, self.cote_long[1], self.cote_long[2]
