# SPDX-License-Identifier: GPL-3.0-or-later
"""How a run of the harness fails: a check that raises with what was seen,
and a wait that polls with a deadline instead of hanging. Shared by the
desktop program's runs, the page's and the spoken ones."""

import sys
import time
import traceback


class Echec(AssertionError):
    """A check that failed, with what was seen."""


class Transitoire(Echec):
    """A reading that failed because the page was between two states (an
    element not there yet, a document being replaced): a failure on its own,
    "not yet" inside a wait."""


def verifier(condition, message):
    if not condition:
        raise Echec(message)


def egal(vu, attendu, quoi):
    if vu != attendu:
        raise Echec(f"{quoi} : attendu {attendu!r}, vu {vu!r}")


def rapporter(echec, profondeur):
    """Says what a run's failed check saw, and the last `profondeur` calls
    that led to it; gives the run's exit status."""
    print(f"ÉCHEC : {echec}", file=sys.stderr)
    traceback.print_exc(limit=-profondeur)
    return 1


def attendre(condition, quoi, delai=10.0, pas=0.02, etat=None, vivant=None):
    """Polls `condition` until it gives something true, and returns it; fails
    at the deadline, saying what was awaited and, through `etat`, what was
    there instead (else the condition's last answer). `vivant`, when given,
    fails at once if it raises."""
    fin = time.monotonic() + delai
    derniere_erreur = None
    resultat = None
    while True:
        if vivant:
            vivant()
        try:
            resultat = condition()
            derniere_erreur = None
        except Transitoire as erreur:
            resultat, derniere_erreur = None, erreur
        except Echec:
            raise
        except Exception as erreur:  # objects come and go under the reader
            resultat, derniere_erreur = None, erreur
        if resultat:
            return resultat
        if time.monotonic() > fin:
            vu = f"\n  dernière réponse : {resultat!r}"
            if etat:
                try:
                    vu = f"\n  vu : {etat()}"
                except Exception as erreur:
                    vu = f"\n  (état illisible : {erreur})"
            if derniere_erreur:
                vu += f"\n  dernière erreur : {derniere_erreur!r}"
            raise Echec(f"délai de {delai} s dépassé en attendant : {quoi}{vu}")
        time.sleep(pas)
