// SPDX-License-Identifier: GPL-3.0-or-later
#include "descriptions_boites.h"

#include "frontal.h"

#include <algorithm>

namespace trigonex {

namespace {

constexpr BoutonBoite ok{"OK", Role::ok};

// In the order of `Boite`.
constexpr std::array<DescriptionBoite, 6> descriptions{{
    // The message and one "OK", which Enter, Escape and a close also press.
    {Boite::information, "information", Titre::application, "", {ok}, 1, 0, 0, 0},
    {Boite::erreur, "erreur", Titre::application, "", {ok}, 1, 0, 0, 0},
    // The pupil is told to click "Yes", which comes first; Escape is "No", a
    // close neither.
    {Boite::confirmation,
     "confirmation",
     Titre::propre,
     "Confirm",
     {{{"&Yes", Role::oui}, {"&No", Role::non}}},
     2,
     0,
     1,
     std::nullopt},
    {Boite::avertissement,
     "avertissement",
     Titre::propre,
     "Warning",
     {{{"&Yes", Role::oui}, {"&No", Role::non}}},
     2,
     0,
     1,
     std::nullopt},
    // The text on "OK"; nothing on "Cancel", Escape or a close.
    {Boite::requete, "saisie", Titre::appel, "", {{ok, {"Cancel", Role::annuler}}}, 2, 0, 1, 1},
    // The write-up: its text copied, or the sheet printed, without leaving;
    // "OK" (Enter, Escape) closes it.
    {Boite::redaction,
     "redaction",
     Titre::appel,
     "",
     {{{"Copier", Role::copier}, {"&Imprimer", Role::imprimer}, ok}},
     3,
     2,
     2,
     2},
}};

} // namespace

bool valide_par_entree(Controle c) {
    return conception_de(c).genre == Genre::champ && evenement_de(c) != Evenement::aucun;
}

const DescriptionBoite& description(Boite b) {
    return descriptions[static_cast<std::size_t>(b)];
}

Boite boite_de(TypeQuestion type) {
    return type == TypeQuestion::confirmation ? Boite::confirmation : Boite::avertissement;
}

std::string titre_application(std::string_view chemin, Casse majuscules, Casse minuscules) {
    const std::string_view nom = nom_programme(chemin);
    if (nom.empty())
        return {};
    // The first character is the first code point, its continuation bytes
    // with it.
    std::size_t premier = 1;
    while (premier < nom.size() && (static_cast<unsigned char>(nom[premier]) & 0xC0) == 0x80)
        ++premier;
    return majuscules(nom.substr(0, premier)) + minuscules(nom.substr(premier));
}

} // namespace trigonex
