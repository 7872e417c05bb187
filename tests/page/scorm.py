#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page as a SCORM 1.2 package (build-web/trigonex-scorm.zip), played
by a learning platform: the package unpacked on a static server on a
loopback port, beside a player page (tests/page/scorm/lecteur.html) that
holds scorm-again's SCORM 1.2 API (npm, pinned by tests/page/scorm's
lockfile) and frames the launch page as Moodle's player does (through a
first page that hands the frame on to it).
- the page alone from the same server, no platform: it opens and takes a
  name without an error;
- played: the session opened, the status "incomplete" and a commit, before
  any exercise ends; one exercise with
  one area refused and the hint at the sum: "completed", the score 85 on
  0 to 100, one interaction an answer, then the commit; a second exercise
  with three mistakes: its interactions counted on, the score kept;
- the frame left: LMSFinish, once, and nothing more;
- platforms gone wrong (an API that throws at every call, answers "false"
  to every call, throws once the session is open, or answers with values
  that are not strings): the exercise as anywhere, nothing shown and no
  error more.

Usage: python3 -B -m tests.page.scorm TRIGONEX.HTML [--moteur chromium|firefox]
(the package is looked for beside TRIGONEX.HTML)."""

import json
import os
import shutil
import sys
import tempfile
import zipfile

from tests.harness import parcours
from tests.harness import textes as T
from tests.harness.echecs import Echec, Transitoire, attendre, egal, verifier
from tests.page.onglet import Arbre
from tests.page.seance_page import (COMPTEUR_DE_BOITES, ENTREE, SeancePage, executer,
                                    page_des_arguments)
from tests.page.site_web import Serveur, naviguer

ICI = os.path.dirname(os.path.abspath(__file__))
SCORM_AGAIN = os.path.join(ICI, "scorm", "node_modules", "scorm-again", "dist",
                           "scorm12.min.js")

# What the platform must hold once each exercise is recorded: (id, type,
# response, result) of each interaction, in order.
PREMIER = [("ex1-nom", "fill-in", "ABC", "correct"),
           ("ex1-cote-long", "fill-in", "[CA]", "correct"),
           ("ex1-longueur-1", "fill-in", "3", "correct"),
           ("ex1-longueur-2", "fill-in", "4", "correct"),
           ("ex1-longueur-long", "fill-in", "5", "correct"),
           ("ex1-aire-1", "fill-in", "10", "wrong"),
           ("ex1-aire-2", "fill-in", "16", "correct"),
           ("ex1-aire-long", "fill-in", "25", "correct"),
           ("ex1-somme", "fill-in", "25", "wrong"),
           ("ex1-egalite", "choice", "o", "correct"),
           ("ex1-reciproque", "choice", "o", "correct"),
           ("ex1-rectangle", "choice", "o", "correct"),
           ("ex1-sommet", "fill-in", "B", "correct")]
SECOND = [("ex2-nom", "fill-in", "ABC", "correct"),
          ("ex2-cote-long", "fill-in", "[CA]", "correct"),
          ("ex2-longueur-1", "fill-in", "3", "correct"),
          ("ex2-longueur-2", "fill-in", "4", "correct"),
          ("ex2-longueur-long", "fill-in", "6", "correct"),
          ("ex2-aire-1", "fill-in", "10", "wrong"),
          ("ex2-aire-2", "fill-in", "16", "correct"),
          ("ex2-aire-long", "fill-in", "36", "correct"),
          ("ex2-somme", "fill-in", "24", "wrong"),
          ("ex2-egalite", "choice", "o", "wrong"),
          ("ex2-reciproque", "choice", "n", "correct"),
          ("ex2-rectangle", "choice", "n", "correct")]


def suivre_le_cadre(onglet):
    """From now on the tab's readings (the document, and in Chromium the
    accessibility tree) are those of the player's frame, where the page is;
    keys and pointers go to the tab as before, the frame filling it.
    `onglet.evaluer_en_haut` reads the player's own page."""
    if onglet.moteur == "chromium":
        _suivre_dans_chromium(onglet)
        return
    haut = onglet.contexte

    def evaluer_dans(contexte, expression, delai):
        r = onglet.envoyer("script.evaluate", delai=delai, expression=expression,
                           target={"context": contexte}, awaitPromise=True)
        if r.get("type") == "exception":
            raise Transitoire(f"évaluation : {r['exceptionDetails'].get('text')}")
        v = r["result"]
        return v.get("value") if v.get("type") == "string" else None

    # Navigated with "complete": the frame is there (its page perhaps still to come).
    enfants = onglet.envoyer("browsingContext.getTree", root=haut)["contexts"][0]["children"]
    egal(len(enfants), 1, "les cadres du lecteur")
    cadre = enfants[0]["context"]
    onglet._evaluer = lambda expression, delai: evaluer_dans(cadre, expression, delai)
    onglet.evaluer_en_haut = lambda expression: json.loads(evaluer_dans(
        haut, f"(async () => JSON.stringify(await ({expression})))()", 20))


def _suivre_dans_chromium(onglet):
    contextes = {}  # frame -> its page's own world, the last created

    def evenement(message):
        if (message.get("sessionId") == onglet.session
                and message.get("method") == "Runtime.executionContextCreated"):
            c = message["params"]["context"]
            if c.get("auxData", {}).get("isDefault"):
                contextes[c["auxData"]["frameId"]] = c["id"]

    onglet.navigateur.ecouter(evenement)
    # A frame whose page was quicker than this listener made its world unheard:
    # the protocol tells every world that exists when its runtime is enabled anew.
    onglet.appel("Runtime.disable")
    onglet.appel("Runtime.enable")
    # The tab's own reading, kept from the first frame followed.
    if not hasattr(onglet, "evaluer_en_haut"):
        onglet.evaluer_en_haut = onglet.evaluer

    def cadre():
        enfants = onglet.appel("Page.getFrameTree")["frameTree"].get("childFrames", [])
        return enfants[0]["frame"]["id"] if len(enfants) == 1 else None

    def contexte():
        return attendre(lambda: contextes.get(cadre()), "le cadre du lecteur", delai=20)

    def evaluer(expression, delai=20):
        r = onglet.appel("Runtime.evaluate", delai=delai, expression=expression,
                         contextId=contexte(), returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in r:
            raise Transitoire(f"évaluation : {r['exceptionDetails']}")
        return r["result"].get("value")

    def identifiants():
        """Every element's id, the frame's document's included."""
        ids = {}
        pile = [onglet.appel("DOM.getDocument", depth=-1, pierce=True)["root"]]
        while pile:
            n = pile.pop()
            a = n.get("attributes", [])
            for i in range(0, len(a), 2):
                if a[i] == "id":
                    ids[a[i + 1]] = n["backendNodeId"]
            pile.extend(n.get("children", []))
            if "contentDocument" in n:
                pile.append(n["contentDocument"])
        return ids

    onglet.evaluer = evaluer
    onglet.arbre = lambda: Arbre(
        onglet.appel("Accessibility.getFullAXTree", frameId=cadre())["nodes"], identifiants())


class SeanceAdresse(SeancePage):
    """A run of the page opened at an address: alone, or in the player's
    frame (`cadre`)."""

    def __init__(self, onglet, page, adresse, cadre):
        super().__init__(onglet, page, "souris")
        self.adresse, self.cadre = adresse, cadre

    def demarrer(self):
        naviguer(self.o, self.adresse)
        if self.cadre:
            suivre_le_cadre(self.o)
        b = self.boite(T.INTRODUCTION)
        egal(self.focus_boite(b), "(texte)", "le clavier sur le texte de l'introduction")
        self.repondre(b, "OK", ENTREE)
        self.fenetre_ouverte()


def appels(onglet, nom=None):
    tous = onglet.evaluer_en_haut("window.__appels")
    return [a for a in tous if nom is None or a[0] == nom]


def interactions(donnees):
    i = donnees["interactions"]
    return [(i[n]["id"], i[n]["type"], i[n]["student_response"], i[n]["result"])
            for n in sorted(i, key=int)]


# The platforms gone wrong that tests/page/scorm/fausse_plateforme.html
# plays, and whether the page goes on with the session after LMSInitialize.
PANNES = {"jette": False, "refuse": False, "jette_ensuite": True, "bizarre": True}


def plateforme_en_panne(onglet, page, racine, genre):
    """The page in a platform gone wrong: one whole exercise as anywhere,
    no box and no error more; the start and the exercise's end still
    committed, and LMSFinish still called, where the session was opened."""
    onglet.journal(f"# une plateforme en panne : {genre}")
    s = SeanceAdresse(onglet, page, racine + f"fausse_plateforme.html?genre={genre}", cadre=True)
    s.demarrer()
    noms = [a[0] for a in appels(onglet)]
    if not PANNES[genre]:
        egal(noms, ["LMSInitialize"], f"{genre} : la séance refusée, rien d'autre tenté")
        s.refuser("info1", "AB", T.NOM_TROIS_LETTRES)
        s.fin()
        return
    egal(noms, ["LMSInitialize", "LMSGetValue", "LMSSetValue", "LMSCommit"],
         f"{genre} : la séance ouverte et son début enregistré")
    parcours.une_erreur_une_aide(s)
    s.attendre(lambda: len(appels(onglet, "LMSCommit")) == 2, f"{genre} : l'enregistrement")
    noms = [a[0] for a in appels(onglet)]
    egal(noms[-1], "LMSCommit", f"{genre} : l'enregistrement après les valeurs")
    s.fin()
    onglet.evaluer_en_haut("document.getElementById('scorm_object').src = 'about:blank'")
    s.attendre(lambda: appels(onglet, "LMSFinish"), f"{genre} : LMSFinish")
    verifier(not onglet.erreurs, f"{genre} : erreurs : {onglet.erreurs}")


def principal(onglet):
    page = page_des_arguments()
    paquet = os.path.join(os.path.dirname(page), "trigonex-scorm.zip")
    verifier(os.path.isfile(paquet), f"{paquet} n'existe pas (./scripts/web.sh l'écrit)")
    verifier(os.path.isfile(SCORM_AGAIN),
             f"{SCORM_AGAIN} manque : npm ci --prefix {os.path.dirname(os.path.dirname(SCORM_AGAIN))}")
    dossier = tempfile.mkdtemp(prefix="trigonex-scorm-")
    with zipfile.ZipFile(paquet) as z:
        z.extractall(os.path.join(dossier, "paquet"))
    for f in ("lecteur.html", "lancement.html", "fausse_plateforme.html"):
        shutil.copy(os.path.join(ICI, "scorm", f), dossier)
    shutil.copy(SCORM_AGAIN, dossier)
    serveur = Serveur(dossier).demarrer()
    racine = f"http://127.0.0.1:{serveur.port}/"
    onglet.adresses.update(racine + f for f in ("lecteur.html", "lancement.html",
                                                "scorm12.min.js", "paquet/trigonex.html"))
    onglet.adresses.update(racine + f"fausse_plateforme.html?genre={g}" for g in PANNES)
    try:
        if onglet.moteur == "chromium":
            onglet.appel("Network.emulateNetworkConditions", offline=False, latency=0,
                         downloadThroughput=-1, uploadThroughput=-1)
        onglet.avant_chargement(COMPTEUR_DE_BOITES)

        onglet.journal("# la page seule, sans plateforme")
        s = SeanceAdresse(onglet, page, racine + "paquet/trigonex.html", cadre=False)
        s.demarrer()
        s.refuser("info1", "AB", T.NOM_TROIS_LETTRES)
        s.fin()

        onglet.journal("# la page dans le lecteur de la plateforme")
        s = SeanceAdresse(onglet, page, racine + "lecteur.html", cadre=True)
        s.demarrer()
        # The start committed before any exercise ends.
        egal(appels(onglet), [["LMSInitialize"],
                              ["LMSSetValue", "cmi.core.lesson_status", "incomplete"],
                              ["LMSCommit"]],
             "la séance ouverte et son début enregistré")

        parcours.une_erreur_une_aide(s)
        s.attendre(lambda: len(appels(onglet, "LMSCommit")) == 2, "l'enregistrement")
        d = onglet.evaluer_en_haut("window.__donnees()")
        onglet.journal(f"# enregistré : {d['core']}")
        for i in interactions(d):
            onglet.journal(f"#   {i}")
        egal(d["core"]["lesson_status"], "completed", "l'état")
        egal((d["core"]["score"]["raw"], d["core"]["score"]["min"], d["core"]["score"]["max"]),
             ("85", "0", "100"), "la note")
        egal(interactions(d), PREMIER, "les réponses du premier exercice")
        egal(appels(onglet)[-1], ["LMSCommit"], "l'enregistrement après les valeurs")

        s.nouvelle_recherche()
        parcours.trois_erreurs(s)
        s.attendre(lambda: len(appels(onglet, "LMSCommit")) == 3, "le second enregistrement")
        d = onglet.evaluer_en_haut("window.__donnees()")
        onglet.journal(f"# enregistré ensuite : {d['core']['lesson_status']}, "
                       f"{d['core']['score']}, {len(d['interactions'])} interactions")
        egal(d["core"]["score"]["raw"], "85", "la note gardée (75 au second)")
        egal(d["core"]["lesson_status"], "completed", "l'état")
        egal(interactions(d), PREMIER + SECOND, "les réponses des deux exercices")
        s.fin()

        onglet.journal("# le cadre quitte la page")
        onglet.evaluer_en_haut("document.getElementById('scorm_object').src = 'about:blank'")
        s.attendre(lambda: appels(onglet, "LMSFinish"), "LMSFinish")
        tous = appels(onglet)
        egal([a[0] for a in tous if a[0] != "LMSSetValue"],
             ["LMSInitialize", "LMSCommit", "LMSCommit", "LMSCommit", "LMSFinish"], "les appels")
        # Only what the teacher's guide says is sent.
        egal(sorted({a[1].split(".")[-1] if "interactions" in a[1] else a[1]
                     for a in tous if a[0] == "LMSSetValue"}),
             ["cmi.core.lesson_status", "cmi.core.score.max", "cmi.core.score.min",
              "cmi.core.score.raw", "id", "result", "student_response", "type"],
             "ce qui est envoyé")
        verifier(not onglet.erreurs, f"erreurs : {onglet.erreurs}")

        for genre in PANNES:
            plateforme_en_panne(onglet, page, racine, genre)
    finally:
        serveur.arreter()
        shutil.rmtree(dossier, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(executer(principal))
