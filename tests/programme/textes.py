# SPDX-License-Identifier: GPL-3.0-or-later
"""The texts the pupil must see, written out here on their own so that a
slip in the program's copy of them shows."""

INTRODUCTION = (
    "Ce programme est un assistant à la recherche de triangles rectangles à partir des "
    "longueurs des côtés. Complète les fenêtres à partir des données de ton exercice et tape "
    "ENTREE pour valider. Utilise bien des lettres capitales."
)
NOM_TROIS_LETTRES = "Le nom du triangle doit être composé de trois lettres majuscules."
NOM_MAJUSCULES = "Ecris le nom du triangle en majuscules."
COTE_QUATRE_CARACTERES = (
    "Le nom attendu doit contenir quatre caractères (deux crochets et deux lettres)")
COTE_CROCHETS = "As-tu pensé aux crochets ?"
CONSIGNE = (
    "Réponds à chaque question en regardant bien le croquis. Ecris ta réponse dans la fenêtre "
    "et tape sur la touche ENTREE pour valider."
)
QUESTION_LONGUEUR = "Combien mesure ce côté ?"
QUESTION_AIRE = "Quelle est l'aire de ce carré ?"
PAS_UNE_VALEUR = "Il semble que tu n'as pas écrit une valeur numérique. N'écris pas d'espace."
PAS_LE_PLUS_LONG = (
    'Ce côté est supposé être le plus long ! Clique sur "Yes" si tu veux recommencer toute la '
    "saisie des longueurs."
)
AIRE_FAUSSE = (
    "L'aire n'a pas été bien calculée. L'aire d'un carré se calcule en faisant \"côté fois "
    'côté".'
)
SOMME_FAUSSE = (
    "Calcule la somme (addition) des aires des deux carrés qui ne s'appuient pas sur le côté "
    "rouge."
)
REPONSE_ATTENDUE = "La réponse attendue est "
QUESTION_EGALITE = (
    "Y a-t-il égalité entre l'aire du plus grand carré et la somme des aires des deux plus "
    "petits carrés ?"
)
QUESTION_RECIPROQUE = "Peut-on appliquer la réciproque du théorème de Pythagore ?"
MAUVAISE_REPONSE = "Mauvaise réponse. Recommence..."
RECIPROQUE_SI = (
    "Si ! Les conditions sont réunies pour appliquer la réciproque du théorème de Pythagore. "
    "Recommence..."
)
RECTANGLE_NON = (
    "Non. S'il était rectangle, le théorème de Pythagore pourrait s'appliquer et on aurait eu "
    "une égalité. Recommence..."
)
ABANDON = "Tu ne peux pas abandonner maintenant ! C'est la dernière étape !"
HYPOTENUSE = (
    "Le sommet de l'angle droit est celui qui est en face de l'hypoténuse ; sur le dessin, "
    "l'hypoténuse est en rouge. Recommence..."
)
FELICITATIONS = (
    "C'est bien. Tu peux passer à la rédaction ou chercher un nouvel exercice. Dans ce cas, "
    'clique sur le bouton "Nouvelle recherche".'
)


def question_rectangle(nom):
    return f"Le triangle {nom} est-il rectangle ?"


def question_sommet(nom):
    return f"En quel sommet le triangle {nom} est-il rectangle ?"


def indice_somme(a, b, somme):
    return f"L'addition {a} + {b} donne le résultat {somme}"


# Box titles: the information box carries the program's name as a title.
TITRE_INFORMATION = "Trigonex"
TITRE_CONFIRMATION = "Confirm"
TITRE_AVERTISSEMENT = "Warning"
TITRE_SAISIE = "TRIGONEX"

# The window's captions.
BOUTON_COMMENCER = "Commencer la recherche"
BOUTON_NOUVELLE = "Nouvelle recherche"
BOUTON_INTRODUCTION = "Revoir le message d'introduction"
BOUTON_INDICE = "Je n'y arrive pas..."
MEMO = (
    "Calcule la somme des aires des deux plus petits carrés (ceux qui ne s'appuient pas sur le "
    "côté rouge)"
)
