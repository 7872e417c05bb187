#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The release files of dist/ (scripts/dist.sh) as a teacher and a packager
get them:
- SHA256SUMS lists every other file, and each matches it;
- the five names carry the version that project() in CMakeLists.txt gives;
- the page names that version in its meta element and its footer;
- the SCORM package is one a platform reads (tests.page.paquet_scorm), its
  title naming that version, the page in it the page given alone;
- the site zip opens into one folder, trigonex/, holding the web-space
  folder's files, whose page is the page given alone with its worker added
  and names the same version;
- the .deb is version VERSION of trigonex for amd64, its AppStream file's
  newest release VERSION, and lintian finds no error or warning in it;
- every zip opens, and every entry of each is dated by the commit
  (EPOQUE, its SOURCE_DATE_EPOCH), as is every file of the .deb.

Usage: python3 -B -m tests.publication.fichiers DIST VERSION EPOQUE"""

import datetime
import hashlib
import io
import os
import re
import subprocess
import sys
import tarfile
import zipfile

from tests.harness.echecs import Echec, egal, rapporter, verifier
from tests.page.paquet_scorm import verifier_paquet
from tests.page.site_web import FICHIERS


def noms(version):
    return sorted([f"trigonex-{version}.html", f"trigonex-{version}-scorm.zip",
                   f"trigonex-{version}-site.zip", f"trigonex_{version}_amd64.deb", "SHA256SUMS"])


def date_zip(epoque):
    """The commit's time as a zip keeps it: UTC, to the even second."""
    d = datetime.datetime.fromtimestamp(epoque, datetime.timezone.utc)
    return (d.year, d.month, d.day, d.hour, d.minute, d.second - d.second % 2)


def sommes(dist):
    """SHA256SUMS read, each line checked against its file."""
    with open(os.path.join(dist, "SHA256SUMS"), encoding="ascii") as f:
        lignes = f.read().splitlines()
    lues = {}
    for ligne in lignes:
        m = re.fullmatch(r"([0-9a-f]{64})  (\S+)", ligne)
        verifier(m, f"SHA256SUMS : ligne mal formée « {ligne} »")
        with open(os.path.join(dist, m.group(2)), "rb") as f:
            egal(hashlib.sha256(f.read()).hexdigest(), m.group(1), f"la somme de {m.group(2)}")
        lues[m.group(2)] = m.group(1)
    egal(sorted(lues), sorted(n for n in os.listdir(dist) if n != "SHA256SUMS"),
         "les fichiers que SHA256SUMS liste")
    return lues


def version_html(texte, quoi):
    m = re.search(r'<meta name="version" content="([^"]+)">', texte)
    verifier(m, f"{quoi} : pas de <meta name=\"version\">")
    pied = re.search(r'<footer class="version">([^<]*)</footer>', texte)
    verifier(pied, f"{quoi} : pas de pied de page avec la version")
    egal(pied.group(1), f"TRIGONEX, version {m.group(1)}", f"{quoi} : le pied de page")
    return m.group(1)


def verifier_site(chemin, page, version, date):
    with zipfile.ZipFile(chemin) as z:
        egal(z.testzip(), None, f"{chemin} : une entrée abîmée")
        egal(z.namelist(), ["trigonex/"] + sorted("trigonex/" + f for f in FICHIERS),
             "les entrées du dossier zippé, dans l'ordre")
        for i in z.infolist():
            egal(i.date_time, date, f"la date de {i.filename}")
        index = z.read("trigonex/index.html").decode("utf-8")
    egal(version_html(index, "index.html du dossier"), version, "la version du dossier")
    with open(page, encoding="utf-8") as f:
        seule = f.read()
    # The served page is the page alone with its worker's script and theme
    # added (web/site.py): the program itself is the same.
    programme = re.search(r'<template id="programme">.*?</template>', seule, re.DOTALL).group(0)
    verifier(programme in index, "le programme du dossier n'est pas celui de la page seule")


def verifier_deb(chemin, version, epoque):
    champs = subprocess.run(["dpkg-deb", "-f", chemin, "Package", "Version", "Architecture"],
                            check=True, capture_output=True, text=True).stdout
    egal(champs.splitlines(), ["Package: trigonex", f"Version: {version}", "Architecture: amd64"],
         "les champs du paquet")
    contenu = subprocess.run(["dpkg-deb", "--fsys-tarfile", chemin], check=True,
                             capture_output=True).stdout
    with tarfile.open(fileobj=io.BytesIO(contenu)) as tar:
        for membre in tar.getmembers():
            verifier(membre.mtime <= epoque,
                     f"{membre.name} daté {membre.mtime}, après le commit ({epoque})")
        metainfo = tar.extractfile("./usr/share/metainfo/fr.trigonex.Trigonex.metainfo.xml").read()
    m = re.search(rb'<release version="([^"]+)"', metainfo)
    egal(m and m.group(1).decode(), version, "la dernière version de l'AppStream du paquet")
    lintian = subprocess.run(["lintian", "--fail-on", "error,warning", chemin],
                             capture_output=True, text=True)
    egal((lintian.returncode, lintian.stdout.strip()), (0, ""), "lintian")


def verifier_dist(dist, version, epoque):
    egal(sorted(os.listdir(dist)), noms(version), f"les fichiers de {dist}")
    lues = sommes(dist)
    page = os.path.join(dist, f"trigonex-{version}.html")
    with open(page, encoding="utf-8") as f:
        egal(version_html(f.read(), "la page"), version, "la version de la page")
    date = date_zip(epoque)
    verifier_paquet(os.path.join(dist, f"trigonex-{version}-scorm.zip"), page, date)
    verifier_site(os.path.join(dist, f"trigonex-{version}-site.zip"), page, version, date)
    verifier_deb(os.path.join(dist, f"trigonex_{version}_amd64.deb"), version, epoque)
    return lues


def deplier_site(dist, version, dossier):
    """The site zip unzipped into `dossier`/site with the page alone beside
    it as `dossier`/trigonex.html: the layout the web-space tests read
    (build-web/site beside build-web/trigonex.html)."""
    with zipfile.ZipFile(os.path.join(dist, f"trigonex-{version}-site.zip")) as z:
        z.extractall(dossier)
    os.rename(os.path.join(dossier, "trigonex"), os.path.join(dossier, "site"))
    with open(os.path.join(dist, f"trigonex-{version}.html"), "rb") as f, \
            open(os.path.join(dossier, "trigonex.html"), "wb") as g:
        g.write(f.read())
    return os.path.join(dossier, "trigonex.html")


def principal():
    verifier(len(sys.argv) == 4, __doc__)
    dist, version, epoque = sys.argv[1], sys.argv[2], int(sys.argv[3])
    for nom, somme in sorted(verifier_dist(dist, version, epoque).items()):
        print(f"{somme}  {os.path.getsize(os.path.join(dist, nom)):7d}  {nom}")


if __name__ == "__main__":
    try:
        principal()
    except Echec as echec:
        sys.exit(rapporter(echec, 3))
