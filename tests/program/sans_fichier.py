#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""One whole exercise under strace, from the introduction to the window
closed: the program creates, changes and writes no file, and opens no
socket but its connections to the X server, the session bus and the
accessibility bus. What it reads (libraries, fonts, Qt's plugins and
settings) is allowed, and summed up.

Usage: python3 -B -m tests.program.sans_fichier PATH_TO_TRIGONEX
       python3 -B -m tests.program.sans_fichier --temoin
       (the reading of the trace, on a program that does all that is forbidden)"""

import collections
import os
import re
import shutil
import subprocess
import sys

from tests.harness import textes as T
from tests.harness.donnees import Exercice
from tests.harness.echecs import Echec, verifier
from tests.program.seance import Seance, executer, programme_des_arguments

EXERCICE = Exercice("ABC", "[CA]", "cm", ("3", "4", "5"), ("9", "16", "25"), "25", True)

# Every call that names a file, every call that makes or uses a socket, and
# every call that writes through a descriptor or changes a file by it.
APPELS = ("%file,socket,socketpair,connect,bind,listen,accept,accept4,sendto,sendmsg,sendmmsg,"
          "write,pwrite64,writev,pwritev,pwritev2,ftruncate,fallocate,fchmod,fchown,"
          "memfd_create")

# Calls that create, remove or change a file whatever their arguments.
CHANGEMENTS = {"creat", "mkdir", "mkdirat", "mknod", "mknodat", "rename", "renameat",
               "renameat2", "link", "linkat", "symlink", "symlinkat", "unlink", "unlinkat",
               "rmdir", "chmod", "fchmodat", "fchmod", "chown", "lchown", "fchownat", "fchown",
               "truncate", "ftruncate", "fallocate", "utime", "utimes", "utimensat",
               "futimesat", "setxattr", "lsetxattr", "fsetxattr", "removexattr",
               "lremovexattr", "fremovexattr"}
OUVERTURES = {"open", "openat", "openat2"}
ECRITURES = {"write", "pwrite64", "writev", "pwritev", "pwritev2"}
ENVOIS = {"sendto", "sendmsg", "sendmmsg"}
DRAPEAUX_ECRITURE = ("O_WRONLY", "O_RDWR", "O_CREAT", "O_TRUNC", "O_APPEND", "O_TMPFILE")

LIGNE = re.compile(r"^(?P<appel>\w+)\((?P<args>.*)\)\s+=\s+(?P<retour>-?\d+|\?)(?P<suite>.*)$")
# A descriptor as strace -yy shows it: 3</a/path>, 4<UNIX-STREAM:[12->34,@"/x"]>,
# 5<anon_inode:[eventfd]>, 6<pipe:[78]>.
DESCRIPTEUR = re.compile(r"^(\d+)<((?:[A-Za-z0-9_-]+:\[[^\]]*\])|[^>]*)>")
CHEMIN = re.compile(r'"((?:[^"\\]|\\.)*)"')


def adresses_autorisees(bureau):
    """The Unix sockets the program may reach: the X server's, the session
    bus and the accessibility bus."""
    numero = bureau.affichage.lstrip(":").split(".")[0]
    autorisees = {f"/tmp/.X11-unix/X{numero}", f"@/tmp/.X11-unix/X{numero}"}
    autorisees |= _chemins_dbus(bureau.env["DBUS_SESSION_BUS_ADDRESS"])
    sortie = subprocess.run(
        ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
         "org.a11y.Bus.GetAddress"], env=bureau.env, capture_output=True, text=True,
        timeout=10).stdout
    adresse = CHEMIN.search(sortie)
    verifier(adresse, f"adresse du bus d'accessibilité illisible : {sortie!r}")
    autorisees |= _chemins_dbus(adresse.group(1))
    return autorisees


def _chemins_dbus(adresse):
    chemins = set()
    for partie in adresse.split(";"):
        _, _, cles = partie.partition(":")
        for cle in cles.split(","):
            nom, _, valeur = cle.partition("=")
            if nom == "path":
                chemins.add(valeur)
            elif nom == "abstract":
                chemins.add("@" + valeur)
    return chemins


def analyser(fichiers, programme, autorisees, runtime):
    """Reads the trace; returns (faults, account)."""
    fautes, sorties, lus, appels = [], [], set(), collections.Counter()
    sockets = {}  # inode -> where it was connected
    internes = set()  # inodes of socket pairs
    for fichier in fichiers:
        with open(fichier, encoding="utf-8", errors="replace") as f:
            for ligne in f:
                m = LIGNE.match(ligne.rstrip("\n"))
                if not m:
                    continue
                appel, args, retour = m["appel"], m["args"], m["retour"]
                appels[appel] += 1
                if appel == "execve":
                    chemin = CHEMIN.match(args)
                    if not chemin or chemin.group(1) != programme:
                        fautes.append(f"lance un autre programme : {ligne.strip()}")
                elif appel in OUVERTURES:
                    chemins = CHEMIN.findall(args)
                    drapeaux = CHEMIN.sub("", args)
                    if any(d in drapeaux for d in DRAPEAUX_ECRITURE):
                        if not chemins[0].startswith("/dev/"):
                            fautes.append(f"ouvre en écriture : {ligne.strip()}")
                    elif retour != "-1" and chemins:
                        lus.add(chemins[0])
                elif appel in CHANGEMENTS:
                    chemins = CHEMIN.findall(args)
                    # Qt makes sure its run-time folder exists; with the
                    # session's own it creates nothing.
                    if (appel == "mkdir" and chemins and chemins[0] == runtime
                            and "EEXIST" in m["suite"]):
                        continue
                    fautes.append(f"crée ou change un fichier : {ligne.strip()}")
                elif appel == "memfd_create":
                    pass  # memory, never a file on disk
                elif appel in ("socket", "socketpair"):
                    if not args.startswith("AF_UNIX"):
                        fautes.append(f"ouvre un socket réseau : {ligne.strip()}")
                    elif appel == "socketpair":  # a pair within the program itself
                        internes.update(re.findall(r"<[A-Z-]+:\[(\d+)", args))
                elif appel == "connect":
                    d = DESCRIPTEUR.match(args)
                    vers = re.search(r'sun_path=(@?)"((?:[^"\\]|\\.)*)"', args)
                    cible = (vers.group(1) + vers.group(2)) if vers else args
                    if cible not in autorisees:
                        fautes.append(f"se connecte ailleurs : {ligne.strip()}")
                    elif d:
                        sockets[_inode(d.group(2))] = cible
                elif appel in ("bind", "listen", "accept", "accept4"):
                    fautes.append(f"attend des connexions : {ligne.strip()}")
                elif appel in ECRITURES or appel in ENVOIS:
                    d = DESCRIPTEUR.match(args)
                    fd, cible = (d.group(1), d.group(2)) if d else ("", "")
                    if appel in ENVOIS and re.search(r"sa_family=AF_(?!UNIX)", args):
                        fautes.append(f"envoie sur le réseau : {ligne.strip()}")
                    elif fd in ("1", "2"):
                        # Its standard output and error are the session's.
                        sorties.append(ligne.strip())
                    elif cible.startswith("/") and not cible.startswith("/dev/"):
                        fautes.append(f"écrit dans un fichier : {ligne.strip()}")
                    elif cible.startswith(("anon_inode:", "pipe:")):
                        pass  # the event loop's own wake-ups
                    elif _inode(cible) not in sockets and _inode(cible) not in internes:
                        fautes.append(f"écrit ailleurs : {ligne.strip()}")
    compte = {
        "appels": dict(appels.most_common()),
        "connexions": sorted(set(sockets.values())),
        "lus": lus,
        "sorties": sorties,
    }
    return fautes, compte


def _inode(cible):
    m = re.search(r"\[(\d+)", cible)
    return m.group(1) if m else cible


def resumer_lectures(lus, env):
    """The folders the program read from, and anything it read from the
    pupil's own folders."""
    dossiers = collections.Counter()
    for chemin in lus:
        dossiers["/".join(os.path.dirname(chemin).split("/")[:4]) or "/"] += 1
    personnels = sorted(c for c in lus if c.startswith(env["HOME"] + "/") or
                        c.startswith(env["XDG_RUNTIME_DIR"] + "/"))
    return dossiers, personnels


def principal(bureau):
    strace = shutil.which("strace")
    verifier(strace, "strace est introuvable")
    programme = programme_des_arguments()
    prefixe_trace = os.path.join(bureau.dossier, "trace")
    s = Seance(bureau, programme, "clavier", prefixe=[
        strace, "-f", "-ff", "--seccomp-bpf", "-qq", "-yy", "-s", "64", "-o", prefixe_trace,
        "-e", f"trace={APPELS}"])
    autorisees = adresses_autorisees(bureau)

    # One whole exercise, as fast as the keys go.
    ex = EXERCICE
    s.exercice = ex
    s.demarrer()
    s.saisir("info1", ex.nom)
    s.attendre_focus("info2")
    s.saisir("info2", ex.cote_long)
    s.lecteur.attendre(lambda: "info4" in s.lecteur.visibles(), "la liste des unités")
    s.tabuler((["Tab"], "Button3"), (["Tab"], "info4"))
    s.choisir_unite(ex.unite)
    s.tabuler((["shift+Tab"], "Button3"), (["shift+Tab"], "Button1"))
    s.appuyer("Button1")
    s.information(T.CONSIGNE)
    for texte in ex.longueurs + ex.aires:
        s.saisir("case_reponse", texte)
        s.lecteur.attendre(lambda: s.lecteur.texte("case_reponse") == ""
                           or "resultat" in s.lecteur.visibles(), "l'étape suivante")
    s.saisir("resultat", ex.somme)
    s.reconnaitre()
    s.information(T.FELICITATIONS)
    s.lecteur.attendre(lambda: "Button2" in s.lecteur.visibles(), "« Nouvelle recherche »")
    s.fermer()

    fichiers = [os.path.join(bureau.dossier, f) for f in os.listdir(bureau.dossier)
                if f.startswith("trace.")]
    verifier(fichiers, "strace n'a rien écrit")
    fautes, compte = analyser(fichiers, programme, autorisees, bureau.env["XDG_RUNTIME_DIR"])
    verifier(compte["appels"].get("connect"), "la trace ne montre aucune connexion : trace vide ?")

    print(f"Fils d'exécution suivis : {len(fichiers)}")
    print("Appels vus : " + ", ".join(f"{a} {n}" for a, n in compte["appels"].items()))
    print("Connexions : " + ", ".join(compte["connexions"]))
    dossiers, personnels = resumer_lectures(compte["lus"], bureau.env)
    print(f"Fichiers lus : {len(compte['lus'])}, dans : "
          + ", ".join(f"{d} ({n})" for d, n in dossiers.most_common()))
    if compte["sorties"]:
        print("Écrit sur sa sortie standard ou d'erreur :\n  " + "\n  ".join(compte["sorties"]))
    if personnels:
        print("Lus dans les dossiers de la session : " + ", ".join(personnels))
    if fautes:
        raise Echec("le programme touche aux fichiers ou au réseau :\n  " + "\n  ".join(fautes))
    print("Aucun fichier créé ni écrit, aucun socket hors de X et des deux bus.")


# A program that does each forbidden thing once, on this machine only.
FAUTIF = """
import os, socket, sys
dossier = sys.argv[1]
with open(os.path.join(dossier, "ecrit"), "w") as f:
    f.write("x")
os.mkdir(os.path.join(dossier, "dossier"))
os.rename(os.path.join(dossier, "ecrit"), os.path.join(dossier, "renomme"))
t = socket.socket()
try:
    t.connect(("127.0.0.1", 9))
except OSError:
    pass
u = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
u.sendto(b"x", ("127.0.0.1", 9))
a, b = socket.socketpair()
a.send(b"x")
"""


def temoin():
    """The trace's reading finds each forbidden thing, and nothing more."""
    import tempfile

    strace = shutil.which("strace")
    verifier(strace, "strace est introuvable")
    with tempfile.TemporaryDirectory(prefix="trigonex-temoin-") as dossier:
        prefixe = os.path.join(dossier, "trace")
        subprocess.run([strace, "-f", "-ff", "--seccomp-bpf", "-qq", "-yy", "-s", "64", "-o",
                        prefixe, "-e", f"trace={APPELS}", sys.executable, "-S", "-B", "-c", FAUTIF,
                        dossier], check=True, timeout=60)
        fichiers = [os.path.join(dossier, f) for f in os.listdir(dossier)
                    if f.startswith("trace.")]
        fautes, _ = analyser(fichiers, sys.executable, set(), "/nulle/part")
    genres = collections.Counter(f.split(" : ")[0] for f in fautes)
    attendus = {"ouvre en écriture": 1, "écrit dans un fichier": 1,
                "crée ou change un fichier": 2, "ouvre un socket réseau": 2,
                "se connecte ailleurs": 1, "envoie sur le réseau": 1}
    if dict(genres) != attendus:
        print("\n".join(fautes))
        print(f"ÉCHEC : fautes trouvées {dict(genres)}, attendues {attendus}", file=sys.stderr)
        return 1
    print("\n".join(fautes))
    return 0


if __name__ == "__main__":
    if sys.argv[1:] == ["--temoin"]:
        sys.exit(temoin())
    sys.exit(executer(principal))
