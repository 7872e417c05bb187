#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The reading of Orca's log, on lines as Orca 43 writes them (its
speech.py: the words in quotes, then " voice=NAME" when the voice is not the
default one, then the voice as a dictionary, a list of one or None; the
lines of words with line breaks indented by the width of the time; the
pieces of its reading of a loaded page, in lines of their own), and the
check for controls said without a name, on a button left without one.

Usage: python3 -B -m tests.spoken.test_voix"""

import unittest

from tests.spoken.voix import ParoleIllisible, sans_nom, transcrire

VOIX = "{'established': False}"
FAMILLE = ("{'established': False, 'family': {'name': 'MALE1', 'lang': 'fr', 'dialect': '', "
           "'variant': None}, 'average-pitch': 5.6}")

# (name, log lines, what was said)
LISIBLES = (
    ("seule", [f"11:53:11.568851 - SPEECH OUTPUT: 'Nom entry.'{VOIX}"], ["Nom entry."]),
    ("touche", [f"SPEECH OUTPUT: 'tab ' {VOIX}"], ["tab "]),
    ("caractere", ["SPEECH OUTPUT: 'A ' {'established': False, 'average-pitch': 7.0}"], ["A "]),
    ("voix nommee", [f"11:53:14.473863 - SPEECH OUTPUT: 'lien link.' voice=hyperlink{FAMILLE}"],
     ["lien link."]),
    ("liste d'une voix", [f"11:47:46.719061 - SPEECH OUTPUT: 'mm'[{VOIX}]"], ["mm"]),
    ("voix absente", ["11:47:46.719061 - SPEECH OUTPUT: 'Bonjour.'None"], ["Bonjour."]),
    ("sans voix du tout", ["SPEECH OUTPUT: 'slower'"], ["slower"]),
    ("apostrophes", [f"12:00:00.000001 - SPEECH OUTPUT: 'Le triangle s'appelle entry.'{VOIX}"],
     ["Le triangle s'appelle entry."]),
    ("sur trois lignes",
     ["12:00:00.000001 - SPEECH OUTPUT: 'Réponds à chaque question",
      f"{' ' * 18}en regardant bien",
      f"{' ' * 18}le croquis.' voice=uppercase{FAMILLE}",
      "12:00:00.000002 - EVENT MANAGER: rien à dire"],
     ["Réponds à chaque question\nen regardant bien\nle croquis."]),
    ("parmi d'autres lignes",
     ["11:53:11.604064 - SPEECH DISPATCHER: Speaking '<speak>push button.</speak>' ",
      f"11:53:11.568851 - SPEECH OUTPUT: 'OK push button.'{VOIX}",
      "                                app.name='Firefox' name='OK' role='push button'"],
     ["OK push button."]),
    # Orca's reading of a page it has loaded: the pieces of one object are
    # one utterance, ended by the next object, other speech or the reading's
    # end; the lines that list what is to be read are not speech.
    ("lecture de la page",
     ["14:49:55.474316 - WEB SAY ALL CONTENT: 0. [push button | Fermer] 'Fermer' (0-1)",
      "14:49:55.474316 - WEB SAY ALL: [push button | Fermer] 'Trigonex' (0-1, current: 0)",
      "14:49:55.492616 - WEB SAY ALL: [push button | Fermer] 'dialog' (0-1, current: 0)",
      "14:49:55.500001 - SPEECH DISPATCHER: Speaking '<speak>dialog</speak>' ",
      "14:49:55.509255 - WEB SAY ALL: [push button | Fermer] 'Fermer' (0-1, current: 0)",
      "14:49:55.524158 - WEB SAY ALL: [push button | Fermer] 'push button' (0-1, current: 0)",
      "14:49:55.555516 - WEB SAY ALL: [section | ] 'Ce programme s'ouvre. ' (0-21, current: 0)",
      "14:49:55.555517 - WEB SAY ALL: [section | ] ' Utilise des capitales.' (20-43, current: 20)",
      "14:49:55.591219 - WEB SAY ALL: [push button | OK] 'OK' (0-1, current: 0)",
      "14:49:55.604931 - WEB SAY ALL: [push button | OK] 'push button' (0-1, current: 0)",
      "14:49:55.700000 - WEB: textLines complete. Verifying SayAll status",
      f"14:49:56.000000 - SPEECH OUTPUT: 'return ' {VOIX}",
      "14:49:57.000000 - WEB SAY ALL: [section | ] 'Deux' (0-4, current: 0)",
      f"14:49:57.100000 - SPEECH OUTPUT: 'tab ' {VOIX}",
      "14:49:57.200000 - WEB SAY ALL: [section | ] 'sur deux",
      f"{' ' * 18}lignes' (0-15, current: 0)"],
     ["Trigonex dialog Fermer push button", "Ce programme s'ouvre. Utilise des capitales.",
      "OK push button", "return ", "Deux", "tab ", "sur deux\nlignes"]),
)

# (name, log lines): each has a line of speech the reader cannot take whole.
ILLISIBLES = (
    ("voix tronquee", ["12:00:00.000001 - SPEECH OUTPUT: 'Bonjour.'{'established': Fal"]),
    ("guillemet manquant", ["12:00:00.000001 - SPEECH OUTPUT: 'Bonjour.",
                            "12:00:00.000002 - EVENT MANAGER: la suite"]),
    ("au milieu d'une ligne", [f"INFO: SPEECH OUTPUT: 'Bonjour.'{VOIX}"]),
    ("nom de voix sans voix", ["12:00:00.000001 - SPEECH OUTPUT: 'Bonjour.' voice="]),
    ("voix qui n'en est pas une", ["12:00:00.000001 - SPEECH OUTPUT: 'Bonjour.' 42"]),
    ("fin du journal", ["12:00:00.000001 - SPEECH OUTPUT: 'Bonjour,",
                        f"{' ' * 18}la suite"]),
    ("lecture sans sa place", ["12:00:00.000001 - WEB SAY ALL: [section | ] 'Bonjour'"]),
    ("lecture sans objet", ["12:00:00.000001 - WEB SAY ALL: 'Bonjour' (0-7, current: 0)"]),
)


class Lecture(unittest.TestCase):
    def test_lisibles(self):
        for nom, lignes, dites in LISIBLES:
            with self.subTest(nom):
                self.assertEqual(transcrire(lignes), dites)

    def test_illisibles(self):
        for nom, lignes in ILLISIBLES:
            with self.subTest(nom):
                with self.assertRaises(ParoleIllisible):
                    transcrire(lignes)


class ControlesSansNom(unittest.TestCase):
    # Orca 43 in Chromium on a page with a button without a name, reached by
    # Tab: its log as written.
    JOURNAL = [
        f"11:52:58.344669 - SPEECH OUTPUT: 'Nom entry.'{VOIX}",
        f"11:53:11.382874 - SPEECH OUTPUT: 'tab ' {VOIX}",
        f"11:53:11.568851 - SPEECH OUTPUT: 'push button.'{VOIX}",
        f"11:53:11.568990 - SPEECH OUTPUT: 'Browse mode'{VOIX}",
        f"11:53:14.473863 - SPEECH OUTPUT: 'lien link.'{VOIX}",
        f"11:53:15.656403 - SPEECH OUTPUT: 'Deux lignes push button.'{VOIX}",
    ]

    def test_bouton_plante(self):
        self.assertEqual(sans_nom(transcrire(self.JOURNAL)), ["push button."])

    def test_autres_controles(self):
        dites = ["entry 1E4933.", "editable combo box.", "Trigonex OK push button.",
                 "alert Trigonex.", "Combien mesure ce côté ? entry 1E4933.", "text",
                 "notification longueur du côté BC : 3 cm."]
        self.assertEqual(sans_nom(dites), ["entry 1E4933.", "editable combo box.", "text"])


if __name__ == "__main__":
    unittest.main(verbosity=2)
