#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the page as a SCORM 1.2 package, for a class's learning platform
(added as a "Paquetage SCORM"): a zip with imsmanifest.xml at its root,
whose one organisation has one item, played by one SCO, the page itself,
unchanged. The same page gives the same bytes: fixed dates, modes and
order.

Usage: scorm.py PAGE SORTIE"""
import os
import sys
import zipfile
from xml.sax.saxutils import quoteattr

LANCEMENT = "trigonex.html"
TITRE = "TRIGONEX"
TITRE_EXERCICE = "Le triangle est-il rectangle ? (réciproque du théorème de Pythagore)"
# The earliest date a zip holds: nothing of the build's time in the bytes.
DATE = (1980, 1, 1, 0, 0, 0)


def manifeste(fichiers):
    """The manifest of a SCORM 1.2 package whose SCO is LANCEMENT."""
    liste = "\n".join(f"      <file href={quoteattr(f)}/>" for f in fichiers)
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<manifest identifier="fr.trigonex.Trigonex" version="1"
    xmlns="http://www.imsproject.org/xsd/imscp_rootv1p1p2"
    xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_rootv1p2">
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>1.2</schemaversion>
  </metadata>
  <organizations default="trigonex">
    <organization identifier="trigonex">
      <title>{TITRE}</title>
      <item identifier="exercice" identifierref="page" isvisible="true">
        <title>{TITRE_EXERCICE}</title>
      </item>
    </organization>
  </organizations>
  <resources>
    <resource identifier="page" type="webcontent" adlcp:scormtype="sco" href={quoteattr(LANCEMENT)}>
{liste}
    </resource>
  </resources>
</manifest>
"""


def entree(nom):
    info = zipfile.ZipInfo(nom, date_time=DATE)
    info.compress_type = zipfile.ZIP_DEFLATED
    info.create_system = 3  # Unix, whatever builds it
    info.external_attr = 0o100644 << 16
    return info


def principal(page, sortie):
    with open(page, "rb") as f:
        octets_page = f.read()
    provisoire = sortie + ".tmp"
    with zipfile.ZipFile(provisoire, "w") as z:
        z.writestr(entree("imsmanifest.xml"), manifeste([LANCEMENT]).encode("utf-8"),
                   compresslevel=9)
        z.writestr(entree(LANCEMENT), octets_page, compresslevel=9)
    os.replace(provisoire, sortie)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    principal(*sys.argv[1:])
