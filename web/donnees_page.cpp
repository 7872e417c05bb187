// SPDX-License-Identifier: GPL-3.0-or-later
#include "donnees_page.h"

#include "controles.h"
#include "descriptions_boites.h"
#include "messages.h"

#include <array>
#include <cstdio>

namespace trigonex {

namespace {

// The page's name is ASCII: its title is made once, here.
constexpr std::string_view nom_page = nom_programme("trigonex.html");
constexpr auto titre = [] {
    std::array<char, nom_page.size() + 1> t{};
    for (std::size_t i = 0; i < nom_page.size(); ++i) {
        const char c = nom_page[i];
        const bool minuscule = c >= 'a' && c <= 'z', majuscule = c >= 'A' && c <= 'Z';
        t[i] = static_cast<char>(i == 0 ? (minuscule ? c - 'a' + 'A' : c)
                                        : (majuscule ? c - 'A' + 'a' : c));
    }
    return t;
}();

// A JSON string; UTF-8 passes through as it is.
std::string chaine(std::string_view texte) {
    std::string s = "\"";
    for (const char c : texte) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            s += '\\';
            s += c;
        } else if (u < 0x20) {
            std::array<char, 7> echappe{};
            std::snprintf(echappe.data(), echappe.size(), "\\u%04x", u);
            s += echappe.data();
        } else {
            s += c;
        }
    }
    return s + "\"";
}

// The place of the first button of `d` with the role `role`, -1 when none.
int place(const DescriptionBoite& d, Role role) {
    const auto boutons = d.boutons();
    for (std::size_t k = 0; k < boutons.size(); ++k)
        if (boutons[k].role == role)
            return static_cast<int>(k);
    return -1;
}

std::string boite(const DescriptionBoite& d) {
    std::string s = "{\"boutons\":[";
    for (const BoutonBoite& b : d.boutons())
        s += (s.back() == '[' ? "" : ",") + chaine(b.legende);
    s += "],\"defaut\":" + std::to_string(d.defaut) + ",\"echap\":" + std::to_string(d.echap) +
         ",\"fermeture\":" + std::to_string(d.fermeture ? static_cast<int>(*d.fermeture) : -1) +
         ",\"copie\":" + std::to_string(place(d, Role::copier)) +
         ",\"impression\":" + std::to_string(place(d, Role::imprimer)) +
         ",\"accepte\":" + std::to_string(place(d, Role::ok)) + "}";
    return s;
}

} // namespace

std::string_view titre_page() {
    return titre.data();
}

std::string donnees_page() {
    std::string boites;
    for (Boite b : {Boite::information, Boite::erreur, Boite::confirmation, Boite::avertissement,
                    Boite::requete, Boite::redaction}) {
        const DescriptionBoite& d = description(b);
        boites += (boites.empty() ? "" : ",") + chaine(d.nom) + ":" + boite(d);
    }
    // Every control's name, the element's id on the page.
    std::string noms;
    for (const Conception& c : conception)
        noms += (noms.empty() ? "" : ",") + chaine(c.nom);
    // What Exercice::FormCreate shows first: the introduction, in a box that
    // carries the application's title.
    const DescriptionBoite& intro = description(Boite::information);
    return "{\"fenetre\":" + chaine(nom_fenetre) + ",\"controles\":[" + noms + "],\"boites\":{" +
           boites + "},\"ouverture\":{\"genre\":" + chaine(intro.nom) +
           ",\"titre\":" + chaine(titre_page()) + ",\"message\":" + chaine(messages::introduction) +
           "}}";
}

} // namespace trigonex
