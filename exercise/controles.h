// SPDX-License-Identifier: GPL-3.0-or-later
// The controls of the window: what each is and first shows.
//
// Plain data shared by the front ends (which build themselves from it) and
// the headless screens used in tests (which start from it). Where each goes
// is the front ends' (frontend/disposition.h).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace trigonex {

// In the order the window declares its control fields.
enum class Controle : std::uint8_t {
    Image1,
    case_reponse,
    sommet0,
    sommet1,
    sommet2,
    cote1,
    cote2,
    cote0,
    aire1,
    aire2,
    aire0,
    etape1,
    info1,
    etape2,
    info2,
    Button1,
    fleche,
    etape4,
    question,
    Button2,
    Button3,
    info4,
    Button4,
    unite,
    Memo1,
    resultat,
    etape5,
    Button5,
};
inline constexpr std::size_t nombre_controles = 28;

enum class Genre : std::uint8_t {
    image,     // the sketch
    etiquette, // label
    champ,     // single-line edit field
    bouton,    // push button
    panneau,   // panel with a caption
    liste,     // editable drop-down list
    memo,      // multi-line edit box
};

struct Conception {
    Controle controle;
    std::string_view nom;
    Genre genre;
    std::string_view texte; // design-time caption or text ("\n" between memo lines)
    bool visible;           // as first shown (area labels are hidden by the first reset)
    int ordre_tabulation;   // -1: not a windowed control
    std::string_view bulle; // tooltip, empty when none
};

// In creation order: the picture and the labels first (drawn in this order,
// later above earlier), then the windowed controls in tab order.
inline constexpr std::array<Conception, nombre_controles> conception{{
    {Controle::Image1, "Image1", Genre::image, "", true, -1, ""},
    {Controle::sommet0, "sommet0", Genre::etiquette, "", true, -1, ""},
    {Controle::sommet1, "sommet1", Genre::etiquette, "", true, -1, ""},
    {Controle::sommet2, "sommet2", Genre::etiquette, "", true, -1, ""},
    {Controle::cote1, "cote1", Genre::etiquette, "", true, -1, ""},
    {Controle::cote2, "cote2", Genre::etiquette, "", true, -1, ""},
    {Controle::cote0, "cote0", Genre::etiquette, "", true, -1, ""},
    {Controle::aire1, "aire1", Genre::etiquette, "", true, -1, ""},
    {Controle::aire2, "aire2", Genre::etiquette, "", true, -1, ""},
    {Controle::aire0, "aire0", Genre::etiquette, "", true, -1, ""},
    {Controle::etape1, "etape1", Genre::etiquette, "Le triangle s'appelle ", false, -1, ""},
    {Controle::etape2, "etape2", Genre::etiquette, "Le plus long côté est", false, -1, ""},
    {Controle::fleche, "fleche", Genre::etiquette, "\u2B07", false, -1, ""},
    {Controle::etape4, "etape4", Genre::etiquette, "Quelle sera l'unité de longueur utilisée ?",
     false, -1, ""},
    {Controle::etape5, "etape5", Genre::etiquette, "Tu trouves :", false, -1, ""},
    {Controle::case_reponse, "case_reponse", Genre::champ, "", false, 0,
     "Ecris ta réponse dans la fenêtre et tape sur la touche ENTREE pour valider"},
    {Controle::info1, "info1", Genre::champ, "", false, 1, "Ecris en lettres capitales"},
    {Controle::info2, "info2", Genre::champ, "", false, 2, "N'oublie pas les crochets"},
    {Controle::Button1, "Button1", Genre::bouton, "Commencer la recherche", false, 3, ""},
    {Controle::question, "question", Genre::panneau, "Combien mesure ce côté ?", false, 4, ""},
    {Controle::Button2, "Button2", Genre::bouton, "Nouvelle recherche", false, 5, ""},
    {Controle::Button3, "Button3", Genre::bouton, "Revoir le message d'introduction", true, 6, ""},
    {Controle::info4, "info4", Genre::liste, "", false, 7, ""},
    {Controle::Button4, "Button4", Genre::bouton, "Je n'y arrive pas...", false, 8,
     "Clique ici si vraiment tu ne vois pas quoi écrire"},
    {Controle::unite, "unite", Genre::champ, "", false, 9, ""},
    {Controle::Memo1, "Memo1", Genre::memo,
     "Calcule la somme des aires des deux plus \npetits carrés (ceux qui ne s'appuient pas \nsur "
     "le "
     "côté rouge)",
     false, 10, ""},
    {Controle::resultat, "resultat", Genre::champ, "", false, 11,
     "Le programme accepte des valeurs approchées au dixième près"},
    {Controle::Button5, "Button5", Genre::bouton, "Voir la rédaction", false, 12, ""},
}};

// The unit list's items, in order.
inline constexpr std::array<std::string_view, 11> unites{"mm", "cm", "dm", "m",  "dam", "hm",
                                                         "km", "in", "ft", "yd", "fm"};

// The prompts and the arrow fit themselves to their text; the labels on the
// sketch keep their size and cut what does not fit.
constexpr bool se_dimensionne(Controle c) {
    return c == Controle::fleche || c == Controle::etape1 || c == Controle::etape2 ||
           c == Controle::etape4 || c == Controle::etape5;
}

constexpr const Conception& conception_de(Controle c) {
    for (const Conception& d : conception)
        if (d.controle == c)
            return d;
    return conception[0]; // unreachable: every control has a row
}

} // namespace trigonex
