// SPDX-License-Identifier: GPL-3.0-or-later
#include "redaction.h"

#include "decimal.h"
#include "messages.h"

namespace trigonex {

namespace {

// The texts are the pupil's accepted lengths and the program's renderings, numbers all.
Decimal exact(std::string_view texte, char separateur) {
    // A text that cannot be read becomes a default Decimal instead of an error, so callers must
    // pass texts already accepted as numbers.
    return Decimal::lire(texte, separateur).value_or(Decimal{});
}

// A length as the pupil typed it, ready to be squared: "2,1" stays, "1E2"
// is bracketed so that the square applies to the whole of it.
std::string longueur_ecrite(std::string_view saisie, char separateur) {
    while (!saisie.empty() && saisie.front() == ' ')
        saisie.remove_prefix(1);
    while (!saisie.empty() && saisie.back() == ' ')
        saisie.remove_suffix(1);
    if (!saisie.empty() && saisie.front() == '+')
        saisie.remove_prefix(1);
    std::string texte(saisie);
    // The zero goes in before the trailing separator is dropped: ",5" becomes "0,5" and "5,"
    // becomes "5".
    if (!texte.empty() && texte.front() == separateur)
        texte.insert(texte.begin(), '0');
    if (!texte.empty() && texte.back() == separateur)
        texte.pop_back();
    if (texte.find_first_of("Ee") != std::string::npos)
        texte = "(" + texte + ")";
    return texte + std::string(messages::carre_de);
}

std::string_view relation(bool exacte) {
    return exacte ? messages::egal : messages::environ;
}

} // namespace

std::string rediger(const Copie& c, char separateur) {
    using std::string;
    const auto carre = [](std::string_view nom) {
        return string(nom) + string(messages::carre_de);
    };
    const string sommet(1, c.sommet_oppose);
    // The two sides start at the opposite vertex: with A and "BC" they are AB and AC. They must
    // stay in step with longueurs[0] and longueurs[1]; index 2 is the side named by extremites.
    // Names are cut byte by byte, one byte per vertex.
    const string cote1 = sommet + c.extremites.substr(0, 1);
    const string cote2 = sommet + c.extremites.substr(1, 1);

    // Decimal comparisons on the written texts choose between "=" and "≈". A length of 1,23456789
    // squares to 1,5241578750190521; if its area is written 1,52415787501905, the two differ and
    // the line gets "≈".
    std::array<Decimal, 3> carres_exacts, aires;
    for (std::size_t i = 0; i < 3; ++i) {
        const Decimal longueur = exact(c.longueurs[i], separateur);
        carres_exacts[i] = longueur * longueur;
        aires[i] = exact(c.aires[i], separateur);
    }
    const auto aire_exacte = [&](std::size_t i) { return carres_exacts[i] == aires[i]; };
    // This adds the areas as written, rounded or not, because it judges the sum shown in the copy.
    // The next test uses the exact squares instead, so the two results can differ.
    const bool somme_exacte = aires[0] + aires[1] == exact(c.somme, separateur);
    const bool egalite_exacte = carres_exacts[0] + carres_exacts[1] == carres_exacts[2];

    const string grand = carre(c.extremites);
    const string petits = carre(cote1) + " + " + carre(cote2);
    string texte = messages::redaction_donnees(c.nom, c.unite, c.cote_long) + "\n";
    texte += string(messages::d_une_part) + grand + string(messages::egal) +
             longueur_ecrite(c.longueurs[2], separateur) + string(relation(aire_exacte(2))) +
             c.aires[2] + ".\n";
    // One sign stands before both areas, so "=" needs both to be exact; a single rounded one makes
    // it "≈". The second sign concerns the sum alone.
    texte += string(messages::d_autre_part) + petits + string(messages::egal) +
             longueur_ecrite(c.longueurs[0], separateur) + " + " +
             longueur_ecrite(c.longueurs[1], separateur) +
             string(relation(aire_exacte(0) && aire_exacte(1))) + c.aires[0] + " + " + c.aires[1] +
             string(relation(somme_exacte)) + c.somme + ".\n";
    // The verdict is the program's; the sign says how exactly it holds.
    const std::string_view signe = !c.egalite       ? messages::different
                                   : egalite_exacte ? messages::egal
                                                    : messages::environ;
    texte += string(messages::on_constate) + grand + string(signe) + petits + ".\n";
    // The ending follows the same tests as signe, so sentence and sign agree. contraposee matters
    // only when the equality fails; when it holds, egalite_exacte picks between the plain and the
    // rounded conclusion. A new case must be added in both places.
    if (!c.egalite && c.contraposee)
        texte += messages::redaction_contraposee(c.nom);
    else if (!c.egalite)
        texte += messages::redaction_pas_rectangle(c.nom, grand + " = " + petits);
    else if (egalite_exacte)
        texte += messages::redaction_rectangle(c.nom, sommet);
    else
        texte += messages::redaction_rectangle_arrondi(c.nom, sommet);
    return texte;
}

} // namespace trigonex
