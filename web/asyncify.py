#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that every function of the page's program that can be on the stack
while the program waits (a box open, or the next event awaited) is one that
Asyncify instruments: one of the patterns of -sASYNCIFY_ONLY in
web/CMakeLists.txt. A function left out works on the desktop and breaks only
in the page, at run time, when its box opens.

The program waits in the functions declared by EM_ASYNC_JS, and a box is
opened through Ecran's box calls. The compiler's own syntax tree (em++
-Xclang -ast-dump=json) gives, for each function of the sources, what it
calls; a call of a virtual method reaches every method of that name that
overrides one (the window's handlers, the boxes behind Ecran). Every function
that reaches a wait must match a pattern. A lambda may not reach one: the
library's frames that would call it (std::function, algorithms) are never
instrumented. numbers/ and sketch/ see neither Ecran nor the page (the build
keeps them below), so they are not read.

Usage: asyncify.py CMAKELISTS EMXX SOURCE... [-I DIR]... [--temoin SOURCE]
Prints each function left out, with the calls that lead it to a wait.
--temoin: a source read with the others, each of whose functions opens a box
from outside the list: the check passes only if it names all of them and
nothing else (a check that would not catch them fails)."""

import concurrent.futures
import json
import os
import re
import subprocess
import sys

BOITES = ("information", "question", "demander", "montrer_redaction")
FONCTIONS = {"FunctionDecl", "CXXMethodDecl", "CXXConstructorDecl", "CXXDestructorDecl",
             "CXXConversionDecl"}


def lire(chemin):
    with open(chemin, encoding="utf-8") as f:
        return f.read()


def motifs(cmakelists):
    with open(cmakelists, encoding="utf-8") as f:
        m = re.search(r"-sASYNCIFY_ONLY=\[([^\]]*)\]", f.read())
    if not m:
        sys.exit(f"asyncify.py: no -sASYNCIFY_ONLY in {cmakelists}")
    return [p.strip().strip("'\"") for p in m.group(1).split(",")]


def correspond(motif, nom):
    """Asyncify's matching: '*' stands for any characters, the rest is
    literal; names are demangled with their parameters."""
    exp = ".*".join(re.escape(p) for p in motif.split("*"))
    return any(re.fullmatch(exp, n) for n in (nom, nom + "(...)"))


def arbres(emxx, source, inclusions, filtre):
    sortie = subprocess.run([emxx, "-std=c++20", "-fexceptions", "-fsyntax-only",
                             *(f"-I{d}" for d in inclusions), "-Xclang", "-ast-dump=json",
                             "-Xclang", f"-ast-dump-filter={filtre}", source],
                            capture_output=True, text=True, check=True).stdout
    lecteur = json.JSONDecoder()
    i = 0
    while True:
        while i < len(sortie) and sortie[i] != "{":
            i += 1
        if i >= len(sortie):
            return
        objet, i = lecteur.raw_decode(sortie, i)
        yield objet


class Graphe:
    def __init__(self):
        self.noms = {}  # declaration id in this unit: qualified name
        self.appels = {}  # function: what it refers to, by qualified name
        self.renvois = []  # (function, id, name) in this unit, resolved at its end
        self.virtuelles = {}  # method name: qualified names of its virtual versions
        self.lambdas = {}  # "where": ids its body refers to
        self.attentes = set()  # the EM_ASYNC_JS functions' names
        self.origine = {}  # function or lambda: the source that defines it
        self.unite = None

    def lire(self, noeud, contexte, fonction=None):
        genre = noeud.get("kind")
        if noeud.get("isImplicit"):
            return
        nom = noeud.get("name")
        if genre == "NamespaceDecl":
            contexte = contexte + [nom or "(anonymous namespace)"]
        elif genre in ("CXXRecordDecl", "ClassTemplateSpecializationDecl") and nom:
            contexte = contexte + [nom]
            self.noms[noeud["id"]] = "::".join(contexte)
        elif genre in FONCTIONS and nom:
            parent = self.noms.get(noeud.get("parentDeclContextId"))
            q = (parent + "::" + nom) if parent else "::".join(contexte + [nom])
            self.noms[noeud["id"]] = q
            interieur = noeud.get("inner", [])
            virtuelle = noeud.get("virtual") or any(
                n.get("kind") in ("OverrideAttr", "FinalAttr") for n in interieur)
            if virtuelle:
                self.virtuelles.setdefault(nom, set()).add(q)
            if any(n.get("kind") == "CompoundStmt" for n in interieur):
                self.appels.setdefault(q, set())
                self.origine.setdefault(q, self.unite)
                for n in interieur:
                    self.lire(n, contexte, q)
            return
        elif genre == "LambdaExpr" and fonction:
            ou = f"{fonction}, lambda {sum(o.startswith(fonction + ', ') for o in self.lambdas) + 1}"
            self.lambdas[ou] = set()
            self.origine.setdefault(ou, self.unite)
            self.appels[fonction].add(ou)
            for n in noeud.get("inner", []):
                self.lire(n, contexte, ou)
            return
        if fonction:
            cible = noeud.get("referencedDecl") or {}
            if cible.get("kind") in FONCTIONS:
                self._ajouter(fonction, ("id", cible["id"], cible.get("name")))
            if "referencedMemberDecl" in noeud:
                self._ajouter(fonction, ("id", noeud["referencedMemberDecl"], noeud.get("name")))
        for n in noeud.get("inner", []):
            self.lire(n, contexte, fonction)

    def _ajouter(self, fonction, cible):
        self.renvois.append((fonction, *cible[1:]))

    def fin_unite(self):
        """Ids are the compiler's addresses, good within one unit only; a
        declaration the dump left out is known by its name alone."""
        for fonction, ident, nom in self.renvois:
            q = self.noms.get(ident)
            (self.lambdas if fonction in self.lambdas else self.appels)[fonction].add(
                ("q", q) if q else ("nom", nom))
        self.renvois = []
        self.noms = {}

    def resoudre(self):
        """Each function: the qualified names it calls, virtual calls to all
        the versions of that name."""
        graphe = {}
        definies = set(self.appels)
        for f, cibles in list(self.appels.items()) + list(self.lambdas.items()):
            suite = set()
            for c in cibles:
                if isinstance(c, str):
                    suite.add(c)
                    continue
                genre, q = c
                nom = q.rsplit("::", 1)[-1]
                if genre == "nom":
                    suite |= {d for d in definies if d.endswith("::" + nom)}
                suite.add(q)
                if nom in self.attentes:
                    suite.add("attente")
                if q in self.virtuelles.get(nom, ()):
                    suite |= self.virtuelles[nom]
                if q.startswith("trigonex::Ecran::") and nom in BOITES:
                    suite.add("boite " + nom)
                    suite.add("attente")
            graphe[f] = suite
        return graphe


def chemins(graphe):
    """Each function that reaches a wait: the next call on its way there."""
    vers = {"attente": None}
    change = True
    while change:
        change = False
        for f, suite in graphe.items():
            if f in vers:
                continue
            prochain = next((s for s in sorted(suite) if s in vers), None)
            if prochain is not None:
                vers[f] = prochain
                change = True
    return vers


def principal(args):
    inclusions = [args[i + 1] for i, a in enumerate(args) if a == "-I"]
    temoin = next((args[i + 1] for i, a in enumerate(args) if a == "--temoin"), None)
    reste = [a for i, a in enumerate(args)
             if a not in ("-I", "--temoin") and (i == 0 or args[i - 1] not in ("-I", "--temoin"))]
    if temoin:
        reste.append(temoin)
    if len(reste) < 3:
        sys.exit(__doc__)
    cmakelists, emxx, *sources = reste
    g = Graphe()
    for s in sources:
        g.attentes |= set(re.findall(r"EM_ASYNC_JS\(\s*[^,]+,\s*(\w+)", lire(s)))
    # main is the one function of the program outside its namespace.
    travaux = [(s, f) for s in reste[2:]
               for f in ("trigonex", *(("main",) if re.search(r"\bint main\(", lire(s)) else ()))]
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count() or 2) as pool:
        for (unite, _), objets in zip(travaux, pool.map(
                lambda t: list(arbres(emxx, t[0], inclusions, t[1])), travaux)):
            g.unite = unite
            for objet in objets:
                g.lire(objet, [])
            g.fin_unite()
    graphe = g.resoudre()
    vers = chemins(graphe)
    appelees = {s for suite in graphe.values() for s in suite}
    # The check reads the code, or it would pass on nothing.
    manque = [b for b in BOITES if "boite " + b not in appelees]
    if not g.attentes or manque:
        print(f"asyncify.py: no call found of the boxes {manque} or no EM_ASYNC_JS "
              f"({sorted(g.attentes)}): the syntax tree is no longer read as expected")
        return 1
    liste = motifs(cmakelists)
    hors = []
    for f in sorted(vers):
        if f == "attente" or f.startswith("boite "):
            continue
        if f in g.lambdas or not any(correspond(m, f) for m in liste):
            chemin, x = [f], vers[f]
            while x not in (None, "attente") and not x.startswith("boite "):
                chemin.append(x)
                x = vers[x]
            hors.append(" -> ".join(chemin + [x or "attente"]))
    if temoin:
        attendus = sorted(f for f, u in g.origine.items() if u == temoin)
        pris = sorted(h.split(" -> ")[0] for h in hors if g.origine.get(h.split(" -> ")[0]) == temoin)
        hors = [h for h in hors if g.origine.get(h.split(" -> ")[0]) != temoin]
        print(f"In {temoin}, named: {pris}")
        if pris != attendus or not any(f in g.lambdas for f in pris):
            print(f"asyncify.py: the witness's functions {attendus} should all be named, "
                  "a lambda among them: the check would miss a box opened from outside the list")
            return 1
    if hors:
        print("Functions that can be on the stack while the page's program waits, "
              f"left out of -sASYNCIFY_ONLY ({', '.join(liste)}) or within a lambda:")
        for h in hors:
            print("  " + h)
        return 1
    print("Can be on the stack while the program waits, each instrumented by Asyncify:")
    for f in sorted(vers):
        if f != "attente" and not f.startswith("boite ") and g.origine.get(f) != temoin:
            print("  " + f)
    return 0


if __name__ == "__main__":
    sys.exit(principal(sys.argv[1:]))
