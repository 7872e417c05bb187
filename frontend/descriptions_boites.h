// SPDX-License-Identifier: GPL-3.0-or-later
// Each kind of modal box as every front end shows it, and the window they
// open over: written once here, rendered by the Qt window and by the page,
// decided by neither.
#pragma once

#include "controles.h"
#include "ecran.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace trigonex {

// The main window: its name and the size of its client area (the layout with
// a margin).
inline constexpr std::string_view nom_fenetre = "Form1";
inline constexpr int largeur_client = 730;
inline constexpr int hauteur_client = 515;

// Whether Enter in an edit box goes to its key-down handler (and types
// nothing, and no button takes it).
bool valide_par_entree(Controle c);

enum class Boite : std::uint8_t {
    information,
    erreur,
    confirmation,
    avertissement,
    requete, // the text query; the page knows it as "saisie"
    redaction
};

// What a button does: answers the box (Yes, No, OK, Cancel), or leaves it
// open and puts its text on the clipboard or prints the sheet.
enum class Role : std::uint8_t { oui, non, ok, annuler, copier, imprimer };

struct BoutonBoite {
    std::string_view legende; // "&" before its access key
    Role role;
};

// Whose title a box carries.
enum class Titre : std::uint8_t {
    application, // the program's (titre_application)
    propre,      // the description's own
    appel,       // given by the one who opens it
};

struct DescriptionBoite {
    Boite boite;
    std::string_view nom; // the kind's name, for the page
    Titre sorte_titre;
    std::string_view titre; // when it is the description's own
    std::array<BoutonBoite, 3> boutons_;
    std::size_t nombre_boutons;
    std::size_t defaut; // the button Enter presses
    std::size_t echap;  // the button Escape presses
    // The button the close button counts as; none: the box is closed,
    // neither answered.
    std::optional<std::size_t> fermeture;

    // In the order they stand, left to right.
    constexpr std::span<const BoutonBoite> boutons() const {
        return std::span(boutons_).first(nombre_boutons);
    }
};

const DescriptionBoite& description(Boite b);
// The Yes/No box of a kind of question.
Boite boite_de(TypeQuestion type);

// The program file's name without its folder and from its first dot on.
constexpr std::string_view nom_programme(std::string_view chemin) {
    const std::string_view nom = chemin.substr(chemin.rfind('/') + 1);
    return nom.substr(0, nom.find('.'));
}

// The title of the boxes that carry the application's: nom_programme, its
// first character in upper case and the rest in lower case
// ("/usr/bin/trigonex" gives "Trigonex"), by the case rules the front end
// gives (UTF-8 in and out).
using Casse = std::string (*)(std::string_view);
std::string titre_application(std::string_view chemin, Casse majuscules, Casse minuscules);

} // namespace trigonex
