#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page printed to a PDF by the browser itself (Chromium's
Page.printToPDF, Firefox's browsingContext.print), on A4: midway through an
exercise, the sketch and what has been answered, without the window's
controls; once the exercise is written up, the sheet, on one page: the
question asked, the date, the name and class line, the sketch with its
letters, lengths and areas, and the write-up line for line, and nothing of
the window. Then "Imprimer" in the write-up box, reached by the keyboard,
asks the browser to print and leaves the box open; and a new exercise
prints no sheet.

Usage: python3 -B -m tests.page.impression TRIGONEX.HTML [--moteur chromium|firefox]
                    [--pdf FOLDER] (keeps the PDFs there)"""

import base64
import datetime
import os
import re
import subprocess
import sys
import tempfile

from tests.harness import parcours
from tests.harness import textes as T
from tests.harness.echecs import egal, verifier
from tests.page.seance_page import SeancePage, executer, page_des_arguments

EX = parcours.RECTANGLE

# What the window shows and paper never does.
LEGENDES = (T.BOUTON_COMMENCER, T.BOUTON_NOUVELLE, T.BOUTON_REDACTION, T.BOUTON_INTRODUCTION,
            T.BOUTON_INDICE, T.BOUTON_COPIER, T.BOUTON_IMPRIMER, T.TITRE_REDACTION,
            "Calcule la somme", T.QUESTION_LONGUEUR, T.QUESTION_AIRE)


def option(nom):
    if nom not in sys.argv:
        return None
    i = sys.argv.index(nom)
    valeur = sys.argv.pop(i + 1)
    sys.argv.pop(i)
    return valeur


DOSSIER_PDF = option("--pdf")


def imprimer(o, nom):
    """The page printed to A4 portrait by the browser: the path of the PDF."""
    if o.moteur == "chromium":
        donnees = o.appel("Page.printToPDF", paperWidth=8.27, paperHeight=11.69,
                          printBackground=False, delai=60)["data"]
    else:
        donnees = o.envoyer("browsingContext.print", context=o.contexte, delai=60,
                            page={"width": 21.0, "height": 29.7}, orientation="portrait",
                            background=False)["data"]
    dossier = DOSSIER_PDF or tempfile.mkdtemp(prefix="trigonex-impression-")
    os.makedirs(dossier, exist_ok=True)
    chemin = os.path.join(dossier, f"{o.moteur}-{nom}.pdf")
    with open(chemin, "wb") as f:
        f.write(base64.b64decode(donnees))
    return chemin


def lire_pdf(chemin):
    """Its number of pages, its text with blanks as one space, its words."""
    info = subprocess.run(["pdfinfo", chemin], capture_output=True, text=True, check=True).stdout
    pages = int(re.search(r"^Pages:\s+(\d+)", info, re.M).group(1))
    texte = subprocess.run(["pdftotext", chemin, "-"], capture_output=True, text=True,
                           check=True).stdout
    tasse = " ".join(texte.split())
    return pages, tasse, set(tasse.split(" "))


def sans_legendes(texte, quoi):
    for legende in LEGENDES:
        verifier(legende not in texte, f"{quoi} : « {legende} » imprimé : {texte}")


def principal(o):
    s = SeancePage(o, page_des_arguments(), "clavier")
    s.demarrer()
    s.mise_en_place(EX)
    s.tabuler((["Tab"], "Button3"), (["Tab"], "info4"))
    s.choisir_unite(EX.unite)
    s.unite_choisie()
    s.tabuler((["shift+Tab"], "Button3"), (["shift+Tab"], "Button1"))
    s.commencer()
    for texte in EX.longueurs:
        s.accepter(texte)

    # Midway: the window as it stands, its answers and sketch, no control.
    pages, texte, mots = lire_pdf(imprimer(o, "en-cours"))
    s.journal(f"  imprimé en cours : {pages} page(s) : {texte}")
    egal(pages, 1, "pages imprimées en cours d'exercice")
    for attendu in ("ABC", "[CA]", "cm", "3 cm", "4 cm", "5 cm"):
        verifier(attendu in texte, f"en cours : « {attendu} » absent : {texte}")
    verifier({"A", "B", "C"} <= mots, f"en cours : les sommets absents : {texte}")
    verifier(T.NOM_ET_CLASSE.split()[0] + " :" not in texte, "en cours : la feuille imprimée")
    sans_legendes(texte, "en cours")

    for texte in EX.aires:
        s.accepter(texte)
    s.somme(EX.somme)
    s.reconnaitre()
    s.felicitations()

    # Written up: the sheet alone, before the write-up's box is ever opened.
    redaction = parcours.redaction(EX)
    pages, texte, mots = lire_pdf(imprimer(o, "feuille"))
    s.journal(f"  feuille imprimée : {pages} page(s) : {texte}")
    egal(pages, 1, "pages de la feuille")
    for attendu in [T.question_rectangle(EX.nom), T.date_en_lettres(datetime.date.today()),
                    T.NOM_ET_CLASSE, "9 cm ²", "16 cm ²", "25 cm ²", "3 cm", "4 cm", "5 cm"] + \
            redaction.split("\n"):
        attendu = " ".join(attendu.split())
        verifier(attendu in texte, f"feuille : « {attendu} » absent : {texte}")
    verifier({"A", "B", "C"} <= mots, f"feuille : les sommets absents : {texte}")
    sans_legendes(texte, "feuille")

    # "Imprimer", by the keyboard from the text: the browser's print, the box
    # still open; the write-up's test then copies it and closes it.
    o.evaluer("(() => { window.__impressions = 0;"
              " window.print = () => { window.__impressions++; }; return true; })()")
    s.tabuler((["Tab"], "Button5"))
    s.appuyer("Button5")
    dans_la_redaction = "!!document.activeElement.closest('#boite_lignes')"
    s.attendre(lambda: o.evaluer(dans_la_redaction), "le clavier dans la rédaction")
    s.touche("Tab")
    s.touche("Tab")
    s.attendre(lambda: s.focus_boite(s.lire()["boite"]) == T.BOUTON_IMPRIMER,
               "le clavier sur « Imprimer »")
    egal([(n.role, n.nom) for n in o.arbre().focalise()], [("button", T.BOUTON_IMPRIMER)],
         "« Imprimer » nommé pour un lecteur d'écran")
    s.touche("Space")
    s.attendre(lambda: o.evaluer("window.__impressions") == 1, "l'impression demandée")
    s.touche("shift+Tab")
    s.touche("shift+Tab")
    s.attendre(lambda: o.evaluer(dans_la_redaction), "le clavier revenu dans la rédaction")
    s.touche("alt+i")
    s.attendre(lambda: o.evaluer("window.__impressions") == 2, "Alt+I imprime")
    s.touche("i")
    verifier(s.lire()["boite"] and o.evaluer("window.__impressions") == 2,
             "« i » seul dans le texte n'imprime pas et la boîte reste ouverte")
    s.touche("Escape")
    s.boites_vues += 1
    s.attendre_focus("Button5")
    s.redaction(redaction)

    # A new exercise: the last one's sheet is printed no more.
    o.evaluer("document.getElementById('Button2').focus()")
    s.appuyer("Button2")
    s.attendre(lambda: s.texte("info1") == "", "une nouvelle recherche")
    pages, texte, _mots = lire_pdf(imprimer(o, "nouvelle"))
    s.journal(f"  imprimé à la nouvelle recherche : {pages} page(s) : {texte}")
    egal(pages, 1, "pages imprimées à la nouvelle recherche")
    for ancien in (T.question_rectangle(EX.nom), T.NOM_ET_CLASSE.split()[0] + " :", "D'une part"):
        verifier(ancien not in texte, f"nouvelle recherche : « {ancien} » imprimé : {texte}")
    s.fin()


if __name__ == "__main__":
    sys.exit(executer(principal))
