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
RECIPROQUE_NON = (
    "Non. S'il n'y a pas égalité, on ne peut pas appliquer la réciproque du théorème de "
    "Pythagore. Recommence..."
)
RECTANGLE_SI = (
    "Si ! Puisqu'on applique la réciproque du théorème de Pythagore, on peut conclure que le "
    "triangle est rectangle. Recommence..."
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


def redaction(nom, cote, unite, sommet, cotes, longueurs, aires, somme, rectangle):
    """The write-up of an exact exercise: `cotes` the names of side 1, side 2
    and the long side, `longueurs` and `aires` in the same order."""
    c1, c2, cl = (c + "²" for c in cotes)
    l1, l2, ll = (x + "²" for x in longueurs)
    lignes = [f"Dans le triangle {nom}, les longueurs sont en {unite} et le plus long côté est "
              f"{cote}.",
              f"D'une part : {cl} = {ll} = {aires[2]}.",
              f"D'autre part : {c1} + {c2} = {l1} + {l2} = {aires[0]} + {aires[1]} = {somme}."]
    if rectangle:
        lignes += [f"On constate que {cl} = {c1} + {c2}.",
                   f"D'après la réciproque du théorème de Pythagore, le triangle {nom} est "
                   f"rectangle en {sommet}."]
    else:
        lignes += [f"On constate que {cl} ≠ {c1} + {c2}.",
                   f"Si le triangle {nom} était rectangle, on aurait {cl} = {c1} + {c2} d'après "
                   f"le théorème de Pythagore. Donc le triangle {nom} n'est pas rectangle."]
    return "\n".join(lignes)


def redaction_dite(nom, cote, unite, sommet, cotes, longueurs, aires, somme, rectangle):
    """The same write-up as a screen reader is given it, line by line: the
    words said in class, written here as a teacher says them ("au carré",
    "égale", "plus", the unit in words: `unite`, "centimètres"), `cote` the
    long side's letters without brackets."""
    c1, c2, cl = (c + " au carré" for c in cotes)
    l1, l2, ll = (x + " au carré" for x in longueurs)
    lignes = [f"Dans le triangle {nom}, les longueurs sont en {unite} et le plus long côté est "
              f"{cote}.",
              f"D'une part, {cl} égale {ll} égale {aires[2]}.",
              f"D'autre part, {c1} plus {c2} égale {l1} plus {l2} égale {aires[0]} plus "
              f"{aires[1]} égale {somme}."]
    if rectangle:
        lignes += [f"On constate que {cl} égale {c1} plus {c2}.",
                   f"D'après la réciproque du théorème de Pythagore, le triangle {nom} est "
                   f"rectangle en {sommet}."]
    else:
        lignes += [f"On constate que {cl} n'est pas égal à {c1} plus {c2}.",
                   f"Si le triangle {nom} était rectangle, on aurait {cl} égale {c1} plus {c2} "
                   f"d'après le théorème de Pythagore. Donc le triangle {nom} n'est pas "
                   f"rectangle."]
    return lignes


# The units of the scenarios in words, singular and plural. A model of the
# program's rule (exercise/parole.cpp), which it must copy for these units.
UNITES_DITES = {"mm": ("millimètre", "millimètres"), "cm": ("centimètre", "centimètres"),
                "dm": ("décimètre", "décimètres"), "m": ("mètre", "mètres"),
                "dam": ("décamètre", "décamètres"), "hm": ("hectomètre", "hectomètres"),
                "km": ("kilomètre", "kilomètres")}


def mesure_dite(legende):
    """A measure written on the sketch ("2,1 cm", "9 cm ²") as a screen
    reader is given it: "2,1 centimètres", "9 centimètres carrés"; the unit
    singular below 2. Any other text as it is."""
    mots = legende.split(" ")
    if len(mots) < 2 or mots[1] not in UNITES_DITES:
        return legende
    carre = mots[2:] == ["²"]
    singulier = float(mots[0].replace(",", ".")) < 2
    unite = UNITES_DITES[mots[1]][0 if singulier else 1]
    return f"{mots[0]} {unite}" + ((" carré" if singulier else " carrés") if carre else "")


def boite_dite(texte):
    """A box's text as a screen reader is given it: the only mathematics of
    the boxes, the hint's sum, in words."""
    return texte.replace(" + ", " plus ")


def indice_somme(a, b, somme):
    return f"L'addition {a} + {b} donne le résultat {somme}"


# Box titles: the information box carries the program's name as a title.
TITRE_INFORMATION = "Trigonex"
TITRE_CONFIRMATION = "Confirm"
TITRE_AVERTISSEMENT = "Warning"
TITRE_REQUETE = "TRIGONEX"
TITRE_REDACTION = "Rédaction"
BOUTON_COPIER = "Copier"
BOUTON_IMPRIMER = "Imprimer"
# The printed sheet: its line for the pupil's name and class, and the date in French.
NOM_ET_CLASSE = "Nom : ........  Classe : ........"
MOIS = ("janvier", "février", "mars", "avril", "mai", "juin", "juillet", "août", "septembre",
        "octobre", "novembre", "décembre")


def date_en_lettres(jour):
    """`jour` (a datetime.date) as the sheet writes it: "17 décembre 2026", "1er mai 2027"."""
    return f"{'1er' if jour.day == 1 else jour.day} {MOIS[jour.month - 1]} {jour.year}"



# The window's captions.
BOUTON_COMMENCER = "Commencer la recherche"
BOUTON_NOUVELLE = "Nouvelle recherche"
BOUTON_REDACTION = "Voir la rédaction"
BOUTON_INTRODUCTION = "Revoir le message d'introduction"
BOUTON_INDICE = "Je n'y arrive pas..."
MEMO = (
    "Calcule la somme des aires des deux plus petits carrés (ceux qui ne s'appuient pas sur le "
    "côté rouge)"
)

# The tooltips of the five controls that carry one; a screen reader reads
# each as the control's description, unless the control says more.
BULLES = {
    "case_reponse": "Ecris ta réponse dans la fenêtre et tape sur la touche ENTREE pour valider",
    "info1": "Ecris en lettres capitales",
    "info2": "N'oublie pas les crochets",
    "Button4": "Clique ici si vraiment tu ne vois pas quoi écrire",
    "resultat": "Le programme accepte des valeurs approchées au dixième près",
}

# What a screen reader is told about each control of the window, as far as
# it does not change with the exercise (the nine labels on the sketch are
# named by their visible text; the answer box by the panel's question).
NOMS_ACCESSIBLES = {
    "info1": "Le triangle s'appelle",
    "info2": "Le plus long côté est",
    "info4": "Quelle sera l'unité de longueur utilisée ?",
    "resultat": "Tu trouves :",
    "unite": "Unité",
    "Memo1": "Consigne",
    "Image1": "Croquis",
    "fleche": "Flèche",
}
NOM_FERMER = "Fermer"  # the close button in a box's title bar

_CROQUIS = ("Un triangle avec un carré construit vers l'extérieur sur chacun de ses côtés ; le "
            "plus long côté est en rouge. ")


def description_croquis(haut="", bas_gauche="", droite=""):
    """The sketch, with its vertex letters once they are written."""
    if not (haut and bas_gauche and droite):
        return _CROQUIS + "Un sommet en haut, un en bas à gauche et un à droite."
    return _CROQUIS + f"Sommets : {haut} en haut, {bas_gauche} en bas à gauche, {droite} à droite."


def _cote(rang, lettres):
    """Side 1, 2 or 0 (the long one): "côté BC", or where it lies before the
    letters are written."""
    return "côté " + (lettres or {1: "de gauche", 2: "en haut à droite", 0: "rouge"}[rang])


def descriptions_croquis(haut="", bas_gauche="", droite=""):
    """What each of the nine labels written onto the sketch says it is."""
    l1 = haut + bas_gauche if haut and bas_gauche else ""
    l2 = haut + droite if haut and droite else ""
    l0 = bas_gauche + droite if bas_gauche and droite else ""
    base = {r: (l or "le " + _cote(r, "")) for r, l in ((1, l1), (2, l2), (0, l0))}
    return {
        "sommet0": "sommet du haut",
        "sommet1": "sommet en bas à gauche",
        "sommet2": "sommet de droite",
        "cote1": "longueur du " + _cote(1, l1),
        "cote2": "longueur du " + _cote(2, l2),
        "cote0": "longueur du " + _cote(0, l0),
        "aire1": "aire du carré construit sur " + base[1],
        "aire2": "aire du carré construit sur " + base[2],
        "aire0": "aire du carré construit sur " + base[0],
    }


def montre_a_l_etape(etape, haut, bas_gauche, droite):
    """What the arrow points at, at steps 1 to 6: "le côté BC", "le carré
    construit sur CA"..."""
    l1, l2, l0 = haut + bas_gauche, haut + droite, bas_gauche + droite
    return (f"le côté {l1}", f"le côté {l2}", f"le côté {l0}", f"le carré construit sur {l1}",
            f"le carré construit sur {l2}", f"le carré construit sur {l0}")[etape - 1]


FLECHE_MONTRE = "montre l'élément demandé"
CASE_MONTRE = "la flèche montre "
ERREUR_DEPASSEMENT = "Dépassement de capacité lors d'un calcul en virgule flottante."
