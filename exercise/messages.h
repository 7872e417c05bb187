// SPDX-License-Identifier: GPL-3.0-or-later
// Every fixed text the procedure shows the pupil.
#pragma once

#include "controles.h"
#include "etendu.h"

#include <array>
#include <string>
#include <string_view>

namespace trigonex::messages {

// Adjacent literals are joined with nothing between them, so each piece that breaks between two
// words carries its own trailing space; this holds for every long text below.
inline constexpr std::string_view introduction =
    "Ce programme est un assistant à la recherche de triangles rectangles à partir des "
    "longueurs des côtés. Complète les fenêtres à partir des données de ton exercice et tape "
    "ENTREE pour valider. Utilise bien des lettres capitales.";

// Set-up.
inline constexpr std::string_view nom_trois_lettres =
    "Le nom du triangle doit être composé de trois lettres majuscules.";
inline constexpr std::string_view nom_majuscules = "Ecris le nom du triangle en majuscules.";
// The four characters are those of an entry such as "[BC]": the brackets count.
inline constexpr std::string_view cote_quatre_caracteres =
    "Le nom attendu doit contenir quatre caractères (deux crochets et deux lettres)";
inline constexpr std::string_view cote_crochets = "As-tu pensé aux crochets ?";
inline constexpr std::string_view cote_capitales = "Utilise des lettres capitales.";
inline constexpr std::string_view cote_sommets =
    "Le côté doit avoir pour extrémités deux sommets du triangle.";
inline constexpr std::string_view cote_meme_sommet = "Tu as écrit deux fois le même sommet.";
inline constexpr std::string_view sommets_distincts =
    "Les trois sommets du triangle doivent être trois lettres différentes. Corrige le nom du "
    "triangle ou celui de son plus long côté.";
inline constexpr std::string_view consigne =
    "Réponds à chaque question en regardant bien le croquis. Ecris ta réponse dans la fenêtre "
    "et tape sur la touche ENTREE pour valider.";

// Measuring.
inline constexpr std::string_view question_longueur = "Combien mesure ce côté ?";
inline constexpr std::string_view question_aire = "Quelle est l'aire de ce carré ?";
// The same sign as carre_de below, but with a space before it. The two are not interchangeable
// where texts are joined: "cm" followed by this one reads "cm ²".
inline constexpr std::string_view exposant_carre = " \u00B2";
inline constexpr std::string_view pas_une_valeur =
    "Il semble que tu n'as pas écrit une valeur numérique. N'écris pas d'espace.";
// Unlike pas_une_valeur, this text allows a unit after the number, so it suits an entry that may
// read "3 cm" once the space is left out.
inline constexpr std::string_view pas_une_longueur =
    "Il semble que tu n'as pas écrit une longueur, avec ou sans unité. N'écris pas d'espace.";
// The text quotes the button's caption, so it has to change together with the caption of the
// dialog that shows it.
inline constexpr std::string_view pas_le_plus_long =
    "Ce côté est supposé être le plus long ! Clique sur \"Yes\" si tu veux recommencer toute la "
    "saisie des longueurs.";
inline constexpr std::string_view aire_fausse =
    "L'aire n'a pas été bien calculée. L'aire d'un carré se calcule en faisant \"côté fois "
    "côté\".";
// The squares are told apart by colour alone: the long side is the red one, so the two areas to
// add are those on the other sides.
inline constexpr std::string_view somme_fausse =
    "Calcule la somme (addition) des aires des deux carrés qui ne s'appuient pas sur le côté "
    "rouge.";
inline constexpr std::string_view longueur_positive = "Une longueur est un nombre positif.";
// Ends in a space and without a full stop, because the expected answer is to be appended.
inline constexpr std::string_view reponse_attendue = "La réponse attendue est ";
// The three numbers arrive already written out and nothing is added up here, so `total` must be
// the sum of the other two as shown: "9", "16" and "25" give "L'addition 9 + 16 donne le résultat
// 25". No full stop is added.
inline std::string addition(std::string_view a, std::string_view b, std::string_view total) {
    return "L'addition " + std::string(a) + " + " + std::string(b) + " donne le résultat " +
           std::string(total);
}

// Conclusion.
inline constexpr std::string_view question_egalite =
    "Y a-t-il égalité entre l'aire du plus grand carré et la somme des aires des deux plus "
    "petits carrés ?";
inline constexpr std::string_view question_reciproque =
    "Peut-on appliquer la réciproque du théorème de Pythagore ?";
inline constexpr std::string_view mauvaise_reponse = "Mauvaise réponse. Recommence...";
// Answers a "No" given although the areas are equal; reciproque_non answers a "Yes" given although
// they are not. Swapping the two would tell the pupil the opposite of the rule.
inline constexpr std::string_view reciproque_si =
    "Si ! Les conditions sont réunies pour appliquer la réciproque du théorème de Pythagore. "
    "Recommence...";
inline constexpr std::string_view reciproque_non =
    "Non. S'il n'y a pas égalité, on ne peut pas appliquer la réciproque du théorème de "
    "Pythagore. Recommence...";
// Again a pair: this one corrects a "No" when the converse applies, and rectangle_non a "Yes" when
// there is no equality. The second argues from the theorem itself: a right angle would have made
// the areas equal.
inline constexpr std::string_view rectangle_si =
    "Si ! Puisqu'on applique la réciproque du théorème de Pythagore, on peut conclure que le "
    "triangle est rectangle. Recommence...";
inline constexpr std::string_view rectangle_non =
    "Non. S'il était rectangle, le théorème de Pythagore pourrait s'appliquer et on aurait eu "
    "une égalité. Recommence...";
// Besides being asked during the exercise, this sentence heads the printed sheet, so a new wording
// shows in both places.
inline std::string question_rectangle(std::string_view nom) {
    return "Le triangle " + std::string(nom) + " est-il rectangle ?";
}
inline constexpr std::string_view titre_sommet = "TRIGONEX";
inline std::string question_sommet(std::string_view nom) {
    return "En quel sommet le triangle " + std::string(nom) + " est-il rectangle ?";
}
// Meant for the question on the right angle's vertex, the last step of the exercise, when the
// pupil tries to leave it unanswered.
inline constexpr std::string_view abandon =
    "Tu ne peux pas abandonner maintenant ! C'est la dernière étape !";
inline constexpr std::string_view hypotenuse =
    "Le sommet de l'angle droit est celui qui est en face de l'hypoténuse ; sur le dessin, "
    "l'hypoténuse est en rouge. Recommence...";
inline constexpr std::string_view felicitations =
    "C'est bien. Tu peux passer à la rédaction ou chercher un nouvel exercice. Dans ce cas, "
    "clique sur le bouton \"Nouvelle recherche\".";

// What a screen reader is told of the window: the names of the controls
// that have no visible text of their own, the descriptions of the sketch, of
// its labels and of the arrow, and what is announced when an entry is taken.
inline constexpr std::string_view nom_unite = "Unité";
inline constexpr std::string_view nom_consigne = "Consigne";
inline constexpr std::string_view nom_croquis = "Croquis";
inline constexpr std::string_view nom_fleche = "Flèche"; // its glyph means nothing spoken
// Ends in a space so that a second sentence can follow: the vertices by letter
// (sommets_du_croquis) or, while there are none, by place (croquis_sans_lettres).
inline constexpr std::string_view croquis =
    "Un triangle avec un carré construit vers l'extérieur sur chacun de ses côtés ; le plus long "
    "côté est en rouge. ";
inline constexpr std::string_view croquis_sans_lettres =
    "Un sommet en haut, un en bas à gauche et un à droite.";
// The letters go in the order top, bottom left, right. All three parameters have the same type, so
// a swapped pair compiles and describes a wrong sketch: "A", "B", "C" put A at the top, B at the
// bottom left and C on the right.
inline std::string sommets_du_croquis(std::string_view haut, std::string_view bas_gauche,
                                      std::string_view droite) {
    return "Sommets : " + std::string(haut) + " en haut, " + std::string(bas_gauche) +
           " en bas à gauche, " + std::string(droite) + " à droite.";
}
// These three stand in for a vertex that has no letter yet, and name the same places as
// croquis_sans_lettres; if the drawing is turned, both must follow.
inline constexpr std::string_view sommet_du_haut = "sommet du haut";
inline constexpr std::string_view sommet_bas_gauche = "sommet en bas à gauche";
inline constexpr std::string_view sommet_de_droite = "sommet de droite";
// Where a side lies, for the time its letters are unknown: "le côté de gauche".
inline constexpr std::string_view place_cote_gauche = "de gauche";
// Like its neighbours, written to come straight after "côté " in cote(): "côté en haut à droite",
// "côté rouge". The long side is named by its colour and not by its place.
inline constexpr std::string_view place_cote_droite = "en haut à droite";
inline constexpr std::string_view place_cote_long = "rouge";
// `cote` is the side's letters or its place.
inline std::string cote(std::string_view cote) {
    // Inside the body `cote` is the parameter, which hides the function's own name. No article is
    // added, so that le() or longueur_du() can put the one the sentence needs: "BC" gives "côté
    // BC".
    return "côté " + std::string(cote);
}
// The article is fixed and never elided, so `nom` has to be a masculine noun that starts with a
// consonant, as "côté BC" and "carré construit sur BC" do.
inline std::string le(std::string_view nom) {
    return "le " + std::string(nom);
}
// `base` is the side's letters, or "le côté de gauche".
inline std::string carre_construit_sur(std::string_view base) {
    return "carré construit sur " + std::string(base);
}
// "du" already contains the article, so this takes the result of cote() and not that of le():
// cote("BC") gives "longueur du côté BC".
inline std::string longueur_du(std::string_view cote) {
    return "longueur du " + std::string(cote);
}
// As with longueur_du, the argument comes without an article: carre_construit_sur("BC") gives
// "aire du carré construit sur BC".
inline std::string aire_du(std::string_view carre) {
    return "aire du " + std::string(carre);
}
inline constexpr std::string_view fleche = "montre l'élément demandé";
inline std::string fleche_sur(std::string_view partie) {
    return std::string(fleche) + " : " + std::string(partie);
}
// Here the article must come with the argument: le(cote("BC")) gives "la flèche montre le côté
// BC".
inline std::string la_fleche_montre(std::string_view partie) {
    return "la flèche montre " + std::string(partie);
}
// "longueur du côté BC : 3 cm."
inline std::string ecrit_sur_le_croquis(std::string_view etiquette, std::string_view ecrit) {
    return std::string(etiquette) + " : " + std::string(ecrit) + ".";
}

// The write-up of a finished exercise, in the form taught at school.
inline constexpr std::string_view titre_redaction = "Rédaction";
// No space before the sign, so that it sits against the letters of a side: "BC²".
inline constexpr std::string_view carre_de = "\u00B2";
// Each sign carries a space on both sides and goes directly between two terms, as in "BC²" + egal
// + "25".
inline constexpr std::string_view egal = " = ", environ = " \u2248 ", different = " \u2260 ";
// Without a unit the whole clause about it is dropped, together with its "et": "Dans le triangle
// ABC, le plus long côté est BC." With "cm" it reads "Dans le triangle ABC, les longueurs sont en
// cm et le plus long côté est BC." `cote_long` is inserted as given, with or without brackets.
inline std::string redaction_donnees(std::string_view nom, std::string_view unite,
                                     std::string_view cote_long) {
    std::string texte = "Dans le triangle " + std::string(nom) + ", ";
    if (!unite.empty())
        texte += "les longueurs sont en " + std::string(unite) + " et ";
    return texte + "le plus long côté est " + std::string(cote_long) + ".";
}
inline constexpr std::string_view d_une_part = "D'une part : ";
inline constexpr std::string_view d_autre_part = "D'autre part : ";
inline constexpr std::string_view on_constate = "On constate que ";
inline std::string redaction_rectangle(std::string_view nom, std::string_view sommet) {
    return "D'après la réciproque du théorème de Pythagore, le triangle " + std::string(nom) +
           " est rectangle en " + std::string(sommet) + ".";
}
// When the equality holds only as the areas are shown, rounded.
inline std::string redaction_rectangle_arrondi(std::string_view nom, std::string_view sommet) {
    return "Aux arrondis près, d'après la réciproque du théorème de Pythagore, le triangle " +
           std::string(nom) + " est rectangle en " + std::string(sommet) + ".";
}
// `egalite` is the equality that a right angle would impose, for instance "BC² = AB² + AC²", and
// not the one observed: the sentence supposes the triangle right-angled and then rejects it.
inline std::string redaction_pas_rectangle(std::string_view nom, std::string_view egalite) {
    return "Si le triangle " + std::string(nom) + " était rectangle, on aurait " +
           std::string(egalite) + " d'après le théorème de Pythagore. Donc le triangle " +
           std::string(nom) + " n'est pas rectangle.";
}

// When the teacher chose the contrapositive: the conclusion of a triangle that is not right-angled.
inline std::string redaction_contraposee(std::string_view nom) {
    return "D'après la contraposée du théorème de Pythagore, le triangle " + std::string(nom) +
           " n'est pas rectangle.";
}

// The teacher's triangles: the statement, and what an entry that
// contradicts it is told ("[BC]" a side, `unite` the unit box's text).
inline std::string enonce(std::string_view nom, const std::array<std::string, 3>& egalites) {
    return "Le triangle " + std::string(nom) + " est tel que " + egalites[0] + ", " + egalites[1] +
           " et " + egalites[2] + ". Est-il rectangle ?";
}
// `nom` is the name the pupil entered, not the one expected: the sentence denies it, so passing
// the right name would both reveal it and declare it wrong. The same goes for the side in
// enonce_cote_long and the length in enonce_longueur.
inline std::string enonce_nom(std::string_view nom) {
    return "Relis l'énoncé : le triangle ne s'appelle pas " + std::string(nom) + ".";
}
inline std::string enonce_cote_long(std::string_view cote) {
    return "Relis l'énoncé : " + std::string(cote) + " n'est pas le plus long côté du triangle.";
}
inline constexpr std::string_view enonce_unite =
    "Relis l'énoncé : dans quelle unité les longueurs sont-elles données ?";
// `extremites` comes without brackets, which are added here, whereas enonce_cote_long expects them
// in its argument. The space before the unit goes with the unit: "4" and "cm" end in "4 cm.", "4"
// and an empty unit in "4.".
inline std::string enonce_longueur(std::string_view extremites, std::string_view saisie,
                                   std::string_view unite) {
    return "Relis l'énoncé : le côté [" + std::string(extremites) + "] ne mesure pas " +
           std::string(saisie) + (unite.empty() ? "" : " ") + std::string(unite) + ".";
}
// A series of triangles: after each but the last, and at its end with its score.
inline std::string felicitations_serie(std::size_t suivant, std::size_t taille) {
    return "C'est bien. Tu peux passer à la rédaction, puis au triangle suivant (" +
           std::to_string(suivant) + " sur " + std::to_string(taille) +
           ") : clique sur le bouton \"Nouvelle recherche\".";
}
inline std::string fin_de_serie(std::size_t taille, int note) {
    // A single triangle is not called a series: this avoids "1 triangles" and lets "fini" agree
    // with "exercice" where "finie" agrees with "série".
    const std::string fini = taille == 1
                                 ? "L'exercice est fini"
                                 : "La série de " + std::to_string(taille) + " triangles est finie";
    return "C'est bien. " + fini + " : ta note est " + std::to_string(note) +
           " sur 100. Tu peux passer à la rédaction.";
}

// Settings that cannot be followed: what is wrong (`detail`, a sentence
// without its capital), then the pupil's own exercise.
inline std::string reglages_errones(std::string_view detail) {
    return "Les réglages de l'exercice sont incorrects : " + std::string(detail) +
           " Préviens ton professeur ; en attendant, tu peux faire l'exercice de ton choix.";
}
inline std::string guillemets(std::string_view texte) {
    return "« " + std::string(texte) + " »";
}
inline std::string reglage_inconnu(std::string_view cle) {
    return "le réglage " + guillemets(cle) + " n'existe pas.";
}
inline std::string reglage_deux_fois(std::string_view cle) {
    return "le réglage " + guillemets(cle) + " est donné deux fois.";
}
// `possibles` is the finished list of values, already joined by the caller; only the key and the
// refused value are put in quotation marks.
inline std::string reglage_valeur(std::string_view cle, std::string_view valeur,
                                  std::string_view possibles) {
    return "le réglage " + guillemets(cle) + " ne peut pas valoir " + guillemets(valeur) +
           " (valeurs possibles : " + std::string(possibles) + ").";
}
// The value is taken as text, not as a number, so that an entry such as "abc" can be quoted back.
// The upper limit comes from the caller, which keeps the message in step with the limit applied.
inline std::string reglage_nombre(std::string_view valeur, std::size_t au_plus) {
    return "le nombre de triangles " + guillemets(valeur) + " doit être un entier de 1 à " +
           std::to_string(au_plus) + ".";
}
inline std::string reglage_trop_de_triangles(std::size_t au_plus) {
    return "il y a plus de " + std::to_string(au_plus) + " triangles ; il en faut de 1 à " +
           std::to_string(au_plus) + ".";
}
// The example has to remain an entry that the settings accept, since it is what gets copied; the
// same one stands in reglage_trois_longueurs and reglage_sans_triangle. Semicolons part the
// lengths because the comma is the decimal mark, as in "3,5".
inline std::string reglage_triangle_forme(std::string_view ecrit) {
    return "le triangle " + guillemets(ecrit) +
           " doit s'écrire nom:longueurs:unité, par exemple ABC:3;4;5:cm.";
}
inline std::string reglage_nom(std::string_view nom) {
    return "le nom de triangle " + guillemets(nom) +
           " doit être fait de trois lettres capitales différentes.";
}
inline std::string reglage_trois_longueurs(std::string_view nom) {
    return "le triangle " + std::string(nom) +
           " doit avoir trois longueurs séparées par des points-virgules, par exemple "
           "ABC:3;4;5:cm.";
}
// The length comes first and the name second, as in reglage_pas_positive and reglage_trop_petite;
// both are views, so nothing but the order tells them apart.
inline std::string reglage_pas_un_nombre(std::string_view longueur, std::string_view nom) {
    return "la longueur " + guillemets(longueur) + " du triangle " + std::string(nom) +
           " ne se lit pas comme un nombre (un nombre décimal s'écrit avec une virgule : 3,5).";
}
inline std::string reglage_pas_positive(std::string_view longueur, std::string_view nom) {
    return "la longueur " + guillemets(longueur) + " du triangle " + std::string(nom) +
           " doit être plus grande que zéro.";
}
// The condition told is strict: 1 ; 2 ; 3 makes no triangle, as 3 equals 1 + 2 and the figure
// would be flat, while 2 ; 3 ; 4 makes one, as 4 is less than 5.
inline std::string reglage_pas_un_triangle(std::string_view nom,
                                           const std::array<std::string, 3>& longueurs) {
    return "les longueurs " + longueurs[0] + " ; " + longueurs[1] + " ; " + longueurs[2] +
           " du triangle " + std::string(nom) +
           " ne font pas un triangle : la plus grande doit être plus petite que la somme des "
           "deux autres.";
}
inline std::string reglage_trop_petite(std::string_view longueur, std::string_view nom) {
    return "la longueur " + guillemets(longueur) + " du triangle " + std::string(nom) +
           " est trop petite.";
}
inline std::string reglage_trop_grande(std::string_view nom) {
    return "les longueurs du triangle " + std::string(nom) + " sont trop grandes.";
}
inline std::string reglage_trop_de_chiffres(std::string_view nom) {
    return "les longueurs du triangle " + std::string(nom) +
           " ont trop de chiffres pour que le programme conclue exactement.";
}
// The list's units, joined as "mm, cm, ...", from the list itself (controles.h).
inline std::string reglage_unite(std::string_view unite, std::string_view nom) {
    std::string liste;
    for (std::string_view u : unites)
        liste += (liste.empty() ? "" : ", ") + std::string(u);
    return "l'unité " + guillemets(unite) + " du triangle " + std::string(nom) +
           " n'est pas dans la liste (" + liste + ").";
}
// This text and the next tie each key to the mode it belongs to. They spell the keys and modes
// out, so renaming one in the settings means changing it here too.
inline constexpr std::string_view reglage_t_hors_mode =
    "des triangles donnés (t=...) ne vont qu'avec triangles=donnes.";
inline constexpr std::string_view reglage_tirage_hors_mode =
    "nombre, longueurs, nature, unite et graine ne vont qu'avec triangles=tires.";
inline constexpr std::string_view reglage_sans_triangle =
    "triangles=donnes demande au moins un triangle, par exemple t=ABC:3;4;5:cm.";

// The printed sheet: under its heading (the question asked, question_rectangle)
// and its date, a line the pupil fills in by hand.
inline constexpr std::string_view nom_et_classe = "Nom : ........  Classe : ........";
// Index 0 is January, hence the mois - 1 in date_en_lettres, which refuses months outside 1 to 12
// before it reads this table.
inline constexpr std::array<std::string_view, 12> mois{
    "janvier", "février", "mars",      "avril",   "mai",      "juin",
    "juillet", "août",    "septembre", "octobre", "novembre", "décembre"};
// French uses the ordinal for the first day alone: "1er mai", but "2 mai".
inline constexpr std::string_view premier_du_mois = "1er";
// What a screen reader says for the mathematics seen (parole.h): the words
// said in class, which no punctuation level of a speech server changes.
inline constexpr std::string_view dit_au_carre = "au carré";
// This and the next two are the spoken forms of egal, environ and different. Those signs carry
// their own spaces; these words do not, so whoever joins them has to add some.
inline constexpr std::string_view dit_egal = "égale";
inline constexpr std::string_view dit_environ = "est à peu près égal à";
inline constexpr std::string_view dit_different = "n'est pas égal à";
inline constexpr std::string_view dit_plus = "plus";
// A unit of the list in words: singular, plural, and whether "carré" agrees
// with a feminine noun.
struct UniteDite {
    std::string_view symbole, singulier, pluriel;
    // False unless stated, so that a masculine unit needs just its three texts; the fathom is the
    // one entry that sets it.
    bool feminin = false;
};
// The size is written out: a twelfth entry does not compile until it is raised, while a size
// larger than the list would leave entries with empty texts at the end.
inline constexpr std::array<UniteDite, 11> unites_dites{{
    {"mm", "millimètre", "millimètres"},
    {"cm", "centimètre", "centimètres"},
    {"dm", "décimètre", "décimètres"},
    {"m", "mètre", "mètres"},
    {"dam", "décamètre", "décamètres"},
    {"hm", "hectomètre", "hectomètres"},
    {"km", "kilomètre", "kilomètres"},
    {"in", "pouce", "pouces"},
    {"ft", "pied", "pieds"},
    {"yd", "yard", "yards"},
    {"fm", "brasse", "brasses", true}, // the fathom, after the yard
}};
// Number and gender choose among the four: "centimètre carré", "centimètres carrés", "brasse
// carrée", "brasses carrées".
inline constexpr std::string_view dit_carre = "carré", dit_carres = "carrés", dit_carree = "carrée",
                                  dit_carrees = "carrées";

// The arithmetic guard: what the error box says when a square or a sum cannot be computed.
inline constexpr std::string_view calcul_invalide =
    "Opération non valide lors d'un calcul en virgule flottante.";
inline constexpr std::string_view calcul_division_par_zero =
    "Division par zéro lors d'un calcul en virgule flottante.";
inline constexpr std::string_view calcul_depassement =
    "Dépassement de capacité lors d'un calcul en virgule flottante.";
inline constexpr std::string_view calcul(Incident incident) {
    switch (incident) {
    case Incident::division_par_zero:
        return calcul_division_par_zero;
    case Incident::depassement:
        return calcul_depassement;
    // Both cases leave the switch for the general text below, so even `aucun` yields a message,
    // and callers have to test for an incident before showing one. With no default label, a
    // compiler can warn when an enumerator is added and not handled.
    case Incident::invalide:
    case Incident::aucun:
        break;
    }
    return calcul_invalide;
}

} // namespace trigonex::messages
