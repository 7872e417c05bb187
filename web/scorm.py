#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the page as a SCORM 1.2 package, for a class's learning platform
(added as a "Paquetage SCORM"): a zip with imsmanifest.xml at its root,
whose one organisation has one item, played by one SCO, the page itself,
unchanged. The same page gives the same bytes: fixed dates, modes and
order. The organisation's title names the page's version, which a teacher
sees in the platform's list of activities.

Usage: scorm.py PAGE SORTIE"""
import datetime
import os
import re
import sys
import zipfile
from xml.sax.saxutils import quoteattr

LANCEMENT = "trigonex.html"
TITRE = "TRIGONEX"
TITRE_EXERCICE = "Le triangle est-il rectangle ? (réciproque du théorème de Pythagore)"
# The earliest date a zip holds: nothing of the build's time in the bytes.
DATE = (1980, 1, 1, 0, 0, 0)


def date_des_entrees():
    """The entries' date: the release's commit (SOURCE_DATE_EPOCH, in UTC,
    to the even second a zip keeps), else DATE."""
    epoque = os.environ.get("SOURCE_DATE_EPOCH")
    if not epoque:
        return DATE
    d = datetime.datetime.fromtimestamp(int(epoque), datetime.timezone.utc)
    return max(DATE, (d.year, d.month, d.day, d.hour, d.minute, d.second - d.second % 2))


def version_de_la_page(octets_page):
    m = re.search(rb'<meta name="version" content="([^"]+)">', octets_page)
    if not m:
        sys.exit("scorm.py: the page names no version")
    return m.group(1).decode("utf-8")


def manifeste(fichiers, version):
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
      <title>{TITRE} {version}</title>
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


def entree(nom, date=DATE):
    """A file's entry, or a folder's when `nom` ends with "/"."""
    info = zipfile.ZipInfo(nom, date_time=date)
    info.create_system = 3  # Unix, whatever builds it
    if nom.endswith("/"):
        info.external_attr = (0o40755 << 16) | 0x10
    else:
        info.compress_type = zipfile.ZIP_DEFLATED
        info.external_attr = 0o100644 << 16
    return info


def principal(page, sortie):
    with open(page, "rb") as f:
        octets_page = f.read()
    date = date_des_entrees()
    provisoire = sortie + ".tmp"
    with zipfile.ZipFile(provisoire, "w") as z:
        z.writestr(entree("imsmanifest.xml", date),
                   manifeste([LANCEMENT], version_de_la_page(octets_page)).encode("utf-8"),
                   compresslevel=9)
        z.writestr(entree(LANCEMENT, date), octets_page, compresslevel=9)
    os.replace(provisoire, sortie)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    principal(*sys.argv[1:])
