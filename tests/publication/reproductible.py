#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The release files twice from the same commit: scripts/dist.sh run by hand
in a fresh clone elsewhere, with a path of another length, gives the bytes
that the forge's dist job gave (tests.publication.forge, which leaves them
in SORTIE/dist and the commit's name in SORTIE/commit), file for file:
nothing of the clone's place, nor of the time, in them.

Usage: python3 -B -m tests.publication.reproductible SORTIE"""

import os
import subprocess
import sys
import tempfile
import time

from tests.harness.echecs import Echec, egal, rapporter, verifier
from tests.publication.forge import cloner, lire


def principal():
    verifier(len(sys.argv) == 2, __doc__)
    sortie = os.path.abspath(sys.argv[1])
    premiere = os.path.join(sortie, "dist")
    verifier(os.path.isfile(os.path.join(sortie, "commit")),
             f"{sortie}/commit manque (tests.publication.forge l'écrit)")
    with open(os.path.join(sortie, "commit"), encoding="ascii") as f:
        commit = f.read().strip()
    with tempfile.TemporaryDirectory(prefix="trigonex-encore-") as tmp:
        b = cloner(commit, os.path.join(tmp, "un-autre-dossier", "trigonex"))
        debut = time.monotonic()
        subprocess.run([os.path.join(b, "scripts", "dist.sh")], cwd=b, check=True,
                       stdout=subprocess.DEVNULL)
        print(f"# scripts/dist.sh dans un second clone : {time.monotonic() - debut:.0f} s")
        seconde = os.path.join(b, "dist")
        egal(sorted(os.listdir(seconde)), sorted(os.listdir(premiere)), "les fichiers écrits")
        differents = [n for n in sorted(os.listdir(premiere))
                      if lire(os.path.join(premiere, n)) != lire(os.path.join(seconde, n))]
        egal(differents, [], "les fichiers qui diffèrent d'un clone à l'autre")
        print(lire(os.path.join(seconde, "SHA256SUMS")).decode("ascii"), end="")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(principal())
    except Echec as echec:
        sys.exit(rapporter(echec, 3))
