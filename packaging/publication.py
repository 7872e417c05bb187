#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program's version and what each version brings, as the release
files and the forge's release take them.

Usage: publication.py version              the version (project() in CMakeLists.txt)
       publication.py notes [VERSION]      the teachers' entry for VERSION (doc/nouveautes.md),
                                           the current version's by default
       publication.py verifier [RACINE]    the three changelogs list the same versions on the
                                           same days, the newest being the project's
       publication.py verifier --temoin    a tree where they disagree is refused

The version is written once, in CMakeLists.txt; the changelogs each name it
too (the teachers' in doc/nouveautes.md, Debian's in packaging/changelog,
AppStream's release list in the metainfo), and this check keeps them in step."""
import email.utils
import os
import re
import shutil
import sys
import tempfile
import xml.etree.ElementTree as ET

RACINE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
CMAKE = "CMakeLists.txt"
NOUVEAUTES = os.path.join("doc", "nouveautes.md")
DEBIAN = os.path.join("packaging", "changelog")
METAINFO = os.path.join("packaging", "fr.trigonex.Trigonex.metainfo.xml")
MOIS = ("janvier", "février", "mars", "avril", "mai", "juin", "juillet", "août", "septembre",
        "octobre", "novembre", "décembre")
# "## Version 1.1.0 — 18 décembre 2026"
TITRE_ENTREE = re.compile(r"^## Version (\S+) — (\d{1,2}) (\w+) (\d{4})$", re.MULTILINE)


class Desaccord(Exception):
    pass


def lire(racine, nom):
    with open(os.path.join(racine, nom), encoding="utf-8") as f:
        return f.read()


def version(racine=RACINE):
    m = re.search(r"^project\(trigonex VERSION (\d+\.\d+\.\d+)\b", lire(racine, CMAKE),
                  re.MULTILINE)
    if not m:
        raise Desaccord(f"{CMAKE} : pas de project(trigonex VERSION x.y.z ...)")
    return m.group(1)


def entrees_enseignants(racine):
    """[(version, "AAAA-MM-JJ", texte)], newest first."""
    texte = lire(racine, NOUVEAUTES)
    titres = list(TITRE_ENTREE.finditer(texte))
    if not titres:
        raise Desaccord(f"{NOUVEAUTES} : aucune entrée « ## Version x.y.z — jour mois année »")
    entrees = []
    for i, m in enumerate(titres):
        if m.group(3) not in MOIS:
            raise Desaccord(f"{NOUVEAUTES} : mois inconnu « {m.group(3)} »")
        date = f"{m.group(4)}-{MOIS.index(m.group(3)) + 1:02d}-{int(m.group(2)):02d}"
        fin = titres[i + 1].start() if i + 1 < len(titres) else len(texte)
        entrees.append((m.group(1), date, texte[m.end():fin].strip()))
    return entrees


def entrees_debian(racine):
    """[(version, "AAAA-MM-JJ")] of Debian's changelog, newest first."""
    texte = lire(racine, DEBIAN)
    versions = re.findall(r"^trigonex \(([^)]+)\) ", texte, re.MULTILINE)
    dates = [email.utils.parsedate_to_datetime(d).strftime("%Y-%m-%d")
             for d in re.findall(r"^ -- .+?  (.+)$", texte, re.MULTILINE)]
    if not versions or len(versions) != len(dates):
        raise Desaccord(f"{DEBIAN} : entrées mal formées")
    return list(zip(versions, dates))


def entrees_appstream(racine):
    """[(version, "AAAA-MM-JJ")] of the metainfo's releases, in its order."""
    composant = ET.fromstring(lire(racine, METAINFO))
    return [(r.get("version"), r.get("date")) for r in composant.iterfind("releases/release")]


def verifier(racine=RACINE):
    projet = version(racine)
    enseignants = [(v, d) for v, d, _ in entrees_enseignants(racine)]
    for nom, liste in ((DEBIAN, entrees_debian(racine)), (METAINFO, entrees_appstream(racine))):
        if liste != enseignants:
            raise Desaccord(f"{nom} donne {liste}, {NOUVEAUTES} donne {enseignants}")
    if enseignants[0][0] != projet:
        raise Desaccord(f"la version la plus récente des nouveautés est {enseignants[0][0]}, "
                        f"{CMAKE} dit {projet}")
    return projet


def notes(v, racine=RACINE):
    for entree, _, texte in entrees_enseignants(racine):
        if entree == v:
            return texte
    raise Desaccord(f"{NOUVEAUTES} : pas d'entrée pour la version {v}")


def temoin():
    """Each changelog lagging in turn, and the project raised alone: every
    one refused. The check must not pass whatever it is given."""
    def changer(nom, avant, apres):
        def f(racine):
            chemin = os.path.join(racine, nom)
            texte = lire(racine, nom)
            if avant not in texte:
                raise Desaccord(f"témoin : « {avant} » absent de {nom}")
            with open(chemin, "w", encoding="utf-8") as sortie:
                sortie.write(texte.replace(avant, apres, 1))
        return f

    v = version()
    suivante = re.sub(r"\d+$", lambda m: str(int(m.group(0)) + 1), v)
    cas = {
        "le projet seul": changer(CMAKE, f"VERSION {v} ", f"VERSION {suivante} "),
        "Debian en retard d'un jour": changer(DEBIAN, "  " + entrees_brutes_debian()[0],
                                              "  Mon, 01 Jan 2024 12:00:00 +0000"),
        "AppStream à une autre version": changer(METAINFO, f'<release version="{v}"',
                                              f'<release version="{suivante}"'),
    }
    for quoi, changement in cas.items():
        with tempfile.TemporaryDirectory() as racine:
            for nom in (CMAKE, NOUVEAUTES, DEBIAN, METAINFO):
                os.makedirs(os.path.join(racine, os.path.dirname(nom)), exist_ok=True)
                shutil.copy(os.path.join(RACINE, nom), os.path.join(racine, nom))
            verifier(racine)
            changement(racine)
            try:
                verifier(racine)
            except Desaccord as d:
                print(f"témoin « {quoi} » refusé : {d}")
                continue
            raise Desaccord(f"témoin « {quoi} » accepté")


def entrees_brutes_debian():
    return re.findall(r"^ -- .+?  (.+)$", lire(RACINE, DEBIAN), re.MULTILINE)


def principal(args):
    if args[:1] == ["version"] and len(args) == 1:
        print(version())
    elif args[:1] == ["notes"] and len(args) <= 2:
        print(notes(args[1] if len(args) == 2 else version()))
    elif args == ["verifier", "--temoin"]:
        temoin()
    elif args[:1] == ["verifier"] and len(args) <= 2:
        v = verifier(args[1] if len(args) == 2 else RACINE)
        print(f"version {v} : les nouveautés, Debian et AppStream s'accordent")
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    try:
        principal(sys.argv[1:])
    except Desaccord as d:
        sys.exit(f"publication.py : {d}")
