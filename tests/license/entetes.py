# SPDX-License-Identifier: GPL-3.0-or-later
"""Every source, script and build file of the project states its licence.

Usage: entetes.py ROOT        checks the tree under ROOT, names each file that
                              lacks an SPDX-License-Identifier line near its top
       entetes.py --temoin    checks that a tree with one such file is refused
       entetes.py --poser ROOT  writes the project's line into each file lacking one
"""
import os
import sys
import tempfile

LICENCE = "GPL-3.0-or-later"
MARQUE = "SPDX-License-Identifier:"
# The line has to stand near the top: after a shebang or an XML declaration.
LIGNES_EXAMINEES = 3

# How a comment is written in each kind of file, by name or by extension.
COMMENTAIRES = {
    ".cpp": ("// ", ""), ".h": ("// ", ""), ".c": ("// ", ""), ".js": ("// ", ""),
    ".mjs": ("// ", ""), ".css": ("/* ", " */"),
    ".py": ("# ", ""), ".sh": ("# ", ""), ".cmake": ("# ", ""), ".dict": ("# ", ""),
    ".desktop": ("# ", ""), ".txt": ("# ", ""), ".yml": ("# ", ""),
    ".svg": ("<!-- ", " -->"), ".xml": ("<!-- ", " -->"), ".html": ("<!-- ", " -->"),
}
PAR_NOM = {".gitignore": ("# ", ""), ".clang-format": ("# ", ""), "run": ("# ", "")}
# Build output, dependencies fetched by the tools, and data that cannot hold a comment.
# The release files, the forge's pages and its compiler cache are build output too
# (scripts/dist.sh, .gitlab-ci.yml).
DOSSIERS_IGNORES = {".git", "node_modules", "Testing", "out", "graines", "dist", "public",
                    ".gitlab-ci-local", ".ccache"}


def commentaire(chemin):
    nom = os.path.basename(chemin)
    if nom in PAR_NOM:
        return PAR_NOM[nom]
    return COMMENTAIRES.get(os.path.splitext(nom)[1])


def fichiers(racine):
    for dossier, sous_dossiers, noms in os.walk(racine):
        sous_dossiers[:] = sorted(d for d in sous_dossiers
                                  if d not in DOSSIERS_IGNORES and not d.startswith("build"))
        for nom in sorted(noms):
            chemin = os.path.join(dossier, nom)
            if commentaire(chemin) is not None:
                yield chemin


def porte_licence(chemin):
    with open(chemin, encoding="utf-8", errors="replace") as f:
        return any(MARQUE in f.readline() for _ in range(LIGNES_EXAMINEES))


def sans_licence(racine):
    return [os.path.relpath(c, racine) for c in fichiers(racine) if not porte_licence(c)]


def poser(racine):
    for chemin in sans_licence(racine):
        debut, fin = commentaire(os.path.join(racine, chemin))
        with open(os.path.join(racine, chemin), encoding="utf-8") as f:
            lignes = f.readlines()
        place = 1 if lignes and (lignes[0].startswith("#!") or lignes[0].startswith("<?xml")) else 0
        lignes.insert(place, f"{debut}{MARQUE} {LICENCE}{fin}\n")
        with open(os.path.join(racine, chemin), "w", encoding="utf-8") as f:
            f.writelines(lignes)
        print("posé :", chemin)


def verifier(racine):
    manquants = sans_licence(racine)
    for chemin in manquants:
        print(f"{chemin}: pas de ligne « {MARQUE} » dans ses {LIGNES_EXAMINEES} premières lignes")
    print(f"{len(manquants)} fichier(s) sans licence")
    return 1 if manquants else 0


def temoin():
    with tempfile.TemporaryDirectory() as racine:
        with open(os.path.join(racine, "porte.cpp"), "w") as f:
            f.write(f"// {MARQUE} {LICENCE}\nint a;\n")
        with open(os.path.join(racine, "oublie.py"), "w") as f:
            f.write("print('sans licence')\n")
        if sans_licence(racine) != ["oublie.py"]:
            print("le contrôle ne repère pas le fichier sans licence")
            return 1
    print("le contrôle repère un fichier sans licence")
    return 0


if __name__ == "__main__":
    if sys.argv[1:] == ["--temoin"]:
        sys.exit(temoin())
    if len(sys.argv) == 3 and sys.argv[1] == "--poser":
        poser(sys.argv[2])
        sys.exit(0)
    if len(sys.argv) != 2:
        print(__doc__)
        sys.exit(2)
    sys.exit(verifier(sys.argv[1]))
