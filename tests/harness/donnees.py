# SPDX-License-Identifier: GPL-3.0-or-later
"""What a whole exercise is made of, for the scenarios that drive the
desktop program and the page alike: the pupil's data and the places the
procedure moves things to."""

import re
from dataclasses import dataclass
from pathlib import Path


def _disposition():
    """The layout as both front ends build it, read from the header they
    compile (frontend/disposition.h, one row a line): each control's
    rectangle, the arrow's place for each part of the sketch, and the
    constants that place the boxes beside it and the sum's unit box."""
    texte = (Path(__file__).resolve().parents[2] / "frontend" / "disposition.h").read_text(
        encoding="utf-8")
    nombre = r"\s*(\d+)\s*"
    rects = {nom: tuple(map(int, v)) for nom, *v in re.findall(
        r"\{Controle::(\w+),\s*\{" + ",".join([nombre] * 4) + r"\}\}", texte)}
    visees = {nom: tuple(map(int, v)) for nom, *v in re.findall(
        r"\{Partie::(\w+),\s*\{" + ",".join([nombre] * 2) + r"\}\}", texte)}
    constantes = {nom: tuple(map(int, re.findall(r"\d+", v))) for nom, v in re.findall(
        r"constexpr (?:int|Point) (\w+) = \{?([\d, ]+)\}?;", texte)}
    if len(rects) != 28 or len(visees) != 6 or len(constantes) != 3:
        raise RuntimeError("frontend/disposition.h n'a plus la forme attendue : "
                           f"{len(rects)} contrôles, {len(visees)} visées, {constantes}")
    return rects, visees, constantes


# name -> (left, top, width, height): each control's place as first shown.
DISPOSITION, _VISEES, _CONSTANTES = _disposition()
# Where the arrow goes for steps 1 to 6 (client pixels): the part each step
# asks about, in the procedure's order.
FLECHE = {etape: _VISEES[partie] for etape, partie in
          enumerate(("cote1", "cote2", "cote0", "carre1", "carre2", "carre0"), start=1)}
# The answer box this far above the arrow, the unit box this far right of it.
CASE_AU_DESSUS_FLECHE = _CONSTANTES["case_au_dessus_fleche"][0]
UNITE_A_DROITE_CASE = _CONSTANTES["unite_a_droite_case"][0]
ORIGINE_CROQUIS = DISPOSITION["Image1"][:2]  # Image1's place in the window
PLACE_UNITE_SOMME = _CONSTANTES["unite_pres_de_la_somme"]  # the unit box beside the sum box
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
