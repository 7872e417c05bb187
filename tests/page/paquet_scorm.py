#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The SCORM package beside the page (trigonex-scorm.zip), as a platform
reads it before playing anything: a zip with imsmanifest.xml at its root, a
well-formed SCORM 1.2 manifest (ADL's schema and version, one organisation,
one item, one SCO whose launch page is in the package, every file it lists
there, its organisation titled with the page's version), the page itself
unchanged; and the same bytes when written again from the same page.

Usage: python3 -B -m tests.page.paquet_scorm TRIGONEX.HTML"""

import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zipfile

from tests.harness.echecs import Echec, egal, rapporter, verifier

RACINE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
CP = "{http://www.imsproject.org/xsd/imscp_rootv1p1p2}"
ADLCP = "{http://www.adlnet.org/xsd/adlcp_rootv1p2}"


def version_de_la_page(page):
    """The version in the page's meta element."""
    with open(page, encoding="utf-8") as f:
        m = re.search(r'<meta name="version" content="([^"]+)">', f.read())
    verifier(m, f"{page} ne donne pas sa version")
    return m.group(1)


def verifier_paquet(chemin, page, date=(1980, 1, 1, 0, 0, 0)):
    """`date`: every entry's (SOURCE_DATE_EPOCH's, for a release's files)."""
    with zipfile.ZipFile(chemin) as z:
        egal(z.testzip(), None, "une entrée abîmée")
        noms = z.namelist()
        egal(sorted(noms), ["imsmanifest.xml", "trigonex.html"], "les fichiers du paquet")
        for i in z.infolist():
            egal(i.date_time, date, f"la date de {i.filename}")
        with open(page, "rb") as f:
            verifier(z.read("trigonex.html") == f.read(), "la page du paquet n'est pas la page")
        try:
            racine = ET.fromstring(z.read("imsmanifest.xml"))
        except ET.ParseError as erreur:
            raise Echec(f"imsmanifest.xml mal formé : {erreur}") from None
    egal(racine.tag, CP + "manifest", "l'élément racine")
    egal(racine.findtext(f"{CP}metadata/{CP}schema"), "ADL SCORM", "schema")
    egal(racine.findtext(f"{CP}metadata/{CP}schemaversion"), "1.2", "schemaversion")
    organisations = racine.find(CP + "organizations")
    liste = organisations.findall(CP + "organization")
    egal(len(liste), 1, "les organisations")
    egal(organisations.get("default"), liste[0].get("identifier"), "l'organisation par défaut")
    egal(liste[0].findtext(CP + "title"), "TRIGONEX " + version_de_la_page(page),
         "le titre de l'organisation")
    items = liste[0].findall(CP + "item")
    egal(len(items), 1, "les items")
    verifier(items[0].findtext(CP + "title"), "l'item sans titre")
    ressources = racine.findall(f"{CP}resources/{CP}resource")
    egal(len(ressources), 1, "les ressources")
    r = ressources[0]
    egal(items[0].get("identifierref"), r.get("identifier"), "la ressource de l'item")
    egal(r.get(ADLCP + "scormtype"), "sco", "adlcp:scormtype")
    egal(r.get("type"), "webcontent", "le type de la ressource")
    egal(r.get("href"), "trigonex.html", "la page de lancement")
    fichiers = [f.get("href") for f in r.findall(CP + "file")]
    verifier(r.get("href") in fichiers, f"la page de lancement n'est pas listée : {fichiers}")
    for f in fichiers:
        verifier(f in noms, f"{f} listé mais absent du paquet")


def principal():
    verifier(len(sys.argv) == 2, __doc__)
    page = os.path.abspath(sys.argv[1])
    paquet = os.path.join(os.path.dirname(page), "trigonex-scorm.zip")
    verifier(os.path.isfile(paquet), f"{paquet} n'existe pas (./scripts/web.sh l'écrit)")
    verifier_paquet(paquet, page)
    with tempfile.TemporaryDirectory() as dossier:
        encore = os.path.join(dossier, "encore.zip")
        subprocess.run([sys.executable, os.path.join(RACINE, "web", "scorm.py"), page, encore],
                       check=True, env={k: v for k, v in os.environ.items()
                                        if k != "SOURCE_DATE_EPOCH"})
        with open(paquet, "rb") as a, open(encore, "rb") as b:
            verifier(a.read() == b.read(), "le paquet écrit de nouveau diffère")
    print(f"{paquet} : {os.path.getsize(paquet)} octets")


if __name__ == "__main__":
    try:
        principal()
    except Echec as echec:
        sys.exit(rapporter(echec, 4))
