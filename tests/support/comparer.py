# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs one program built for each processor and checks that their outputs are the same bytes.

Usage: comparer.py [--empreinte DIGEST_FILE] OUTPUT_DIR COMMAND_FILE... [-- ARGUMENT...]

Each COMMAND_FILE is written by a build (NAME.commande): the processor's name on the first line,
then the command that runs that build's program, one argument per line (an emulator first when the
build is for another processor). Each gets the ARGUMENTs. Every output is kept in OUTPUT_DIR as
PROCESSOR.txt; the first differing line is shown when they differ.

With --empreinte, the outputs must also have the sha256 that DIGEST_FILE keeps (its one line that
is not a comment), so that a change made alike on every processor fails too.
"""
import hashlib
import os
import subprocess
import sys
import time


def lire_commande(chemin):
    try:
        with open(chemin, encoding="utf-8") as f:
            lignes = [l for l in f.read().split("\n") if l]
    except FileNotFoundError:
        sys.exit(f"{chemin}: missing; configure and build that processor's tree first "
                 "(scripts/test.sh does it)")
    return lignes[0], lignes[1:]


def premiere_difference(a, b):
    with open(a, "rb") as fa, open(b, "rb") as fb:
        numero = 0
        while True:
            la, lb = fa.readline(), fb.readline()
            numero += 1
            if la != lb:
                return numero, la, lb
            if not la:
                return None


def lire_empreinte(chemin):
    with open(chemin, encoding="utf-8") as f:
        lignes = [l.strip() for l in f if l.strip() and not l.startswith("#")]
    if len(lignes) != 1:
        sys.exit(f"{chemin}: expected one sha256 line besides the comments")
    return lignes[0]


def main():
    parametres = sys.argv[1:]
    fichier_empreinte = None
    if parametres[:1] == ["--empreinte"] and len(parametres) > 1:
        fichier_empreinte, parametres = parametres[1], parametres[2:]
    if len(parametres) < 2:
        sys.exit(__doc__)
    dossier = parametres[0]
    os.makedirs(dossier, exist_ok=True)
    fichiers, arguments = parametres[1:], []
    if "--" in fichiers:
        fichiers, arguments = fichiers[:fichiers.index("--")], fichiers[fichiers.index("--") + 1:]
    commandes = [lire_commande(c) for c in fichiers]
    for nom, argv in commandes:
        if not os.path.exists(argv[-1]):
            sys.exit(f"{argv[-1]}: missing; build the {nom} tree first (scripts/test.sh does it)")

    # All at once: the emulated ones take the longest.
    debut = time.monotonic()
    lances = []
    for nom, argv in commandes:
        sortie = os.path.join(dossier, nom + ".txt")
        with open(sortie, "wb") as f:
            lances.append((nom, argv, sortie,
                           subprocess.Popen(argv + arguments, stdout=f, stdin=subprocess.DEVNULL)))
    resultats = []
    for nom, argv, sortie, p in lances:
        code = p.wait()
        duree = time.monotonic() - debut
        if code != 0:
            sys.exit(f"{nom}: {' '.join(argv)} exited with {code}")
        with open(sortie, "rb") as f:
            contenu = f.read()
        empreinte = hashlib.sha256(contenu).hexdigest()
        lignes = contenu.count(b"\n")
        print(f"{nom:8} {lignes:7} lines  sha256 {empreinte}  {duree:5.1f} s  "
              f"{sortie}")
        resultats.append((nom, sortie, empreinte))

    reference_nom, reference, reference_empreinte = resultats[0]
    differences = 0
    for nom, sortie, empreinte in resultats[1:]:
        if empreinte == reference_empreinte:
            continue
        differences += 1
        numero, la, lb = premiere_difference(reference, sortie)
        print(f"\n{nom} differs from {reference_nom} first at line {numero}:")
        print(f"  {reference_nom}: {la.decode('utf-8', 'replace').rstrip()}")
        print(f"  {nom}: {lb.decode('utf-8', 'replace').rstrip()}")
    if differences or not resultats or os.path.getsize(reference) == 0:
        sys.exit(1)
    print("same bytes on every processor")

    if fichier_empreinte is not None:
        attendue = lire_empreinte(fichier_empreinte)
        if reference_empreinte != attendue:
            print(f"\nThe output's bytes changed: sha256 {reference_empreinte},\n"
                  f"where {fichier_empreinte} keeps {attendue}.\n"
                  "If the change is deliberate, write the new sha256 in that file and say in the "
                  "commit's message why the output had to change.")
            sys.exit(1)
        print(f"sha256 as kept in {fichier_empreinte}")


if __name__ == "__main__":
    main()
