#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the folder for a web space as one zip to hand out: unzipped, it
gives one folder, DOSSIER_ZIP, to copy as it is onto a school's web space.
The same folder gives the same bytes: its entries in name order, dated by
the release's commit (SOURCE_DATE_EPOCH), with fixed modes.

Usage: archive_site.py SITE SORTIE"""
import os
import sys
import zipfile

sys.dont_write_bytecode = True

from scorm import date_des_entrees, entree

# The folder's name once unzipped: the same from one version to the next, so
# that copied over the last one it keeps the address the pupils have.
DOSSIER_ZIP = "trigonex/"


def principal(site, sortie):
    noms = sorted(n for n in os.listdir(site) if os.path.isfile(os.path.join(site, n)))
    if "index.html" not in noms:
        sys.exit(f"archive_site.py: {site} has no index.html")
    date = date_des_entrees()
    provisoire = sortie + ".tmp"
    with zipfile.ZipFile(provisoire, "w") as z:
        z.writestr(entree(DOSSIER_ZIP, date), b"")
        for nom in noms:
            with open(os.path.join(site, nom), "rb") as f:
                z.writestr(entree(DOSSIER_ZIP + nom, date), f.read(), compresslevel=9)
    os.replace(provisoire, sortie)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    principal(*sys.argv[1:])
