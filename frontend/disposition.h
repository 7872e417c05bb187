// SPDX-License-Identifier: GPL-3.0-or-later
// Where the window's controls go: their designed places and sizes, and
// where the arrow and the boxes beside it move to for the part of the
// sketch a step asks about. The exercise says what is asked; each front end
// places it from here. Client pixels of the 96-dpi layout.
//
// tests/harness/donnees.py reads the tables below from this file: keep one
// row a line.
#pragma once

#include "controles.h"
#include "geometrie.h"

#include <array>
#include <optional>

namespace trigonex {

struct Rect {
    int gauche, haut, largeur, hauteur;
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

struct Point {
    int gauche, haut;
    friend constexpr bool operator==(const Point&, const Point&) = default;
};

struct Disposee {
    Controle controle;
    Rect rect;
};

// Each control's place as first shown.
// clang-format off
inline constexpr std::array<Disposee, nombre_controles> disposition{{
    {Controle::Image1,       {344,  32, 321, 401}},
    {Controle::case_reponse, {556,  80,  93,  26}},
    {Controle::sommet0,      {464, 128,  25,  25}},
    {Controle::sommet1,      {424, 256,  25,  25}},
    {Controle::sommet2,      {616, 200,  25,  25}},
    {Controle::cote1,        {400, 208,  73,  25}},
    {Controle::cote2,        {544, 168,  73,  25}},
    {Controle::cote0,        {520, 248,  73,  25}},
    {Controle::aire1,        {376, 176, 105,  33}},
    {Controle::aire2,        {544, 112, 129,  33}},
    {Controle::aire0,        {520, 312, 113,  33}},
    {Controle::etape1,       { 16,  40, 127,  18}},
    {Controle::info1,        {152,  32,  57,  26}},
    {Controle::etape2,       { 16,  88, 123,  18}},
    {Controle::info2,        {152,  80,  49,  26}},
    {Controle::Button1,      { 72, 248, 177,  25}},
    {Controle::fleche,       {556, 108,  24,  30}},
    {Controle::etape4,       { 16, 136, 247,  18}},
    {Controle::question,     { 40, 240, 265,  57}},
    {Controle::Button2,      { 72, 432, 177,  25}},
    {Controle::Button3,      { 72, 472, 233,  25}},
    {Controle::info4,        {272, 128,  65,  26}},
    {Controle::Button4,      { 88, 432, 145,  25}},
    {Controle::unite,        {656,  80,  41,  26}},
    {Controle::Memo1,        { 40, 304, 305,  81}},
    {Controle::resultat,     { 96, 392, 113,  26}},
    {Controle::etape5,       { 16, 400,  72,  18}},
    {Controle::Button5,      {257, 433, 145,  25}},
}};

struct Visee {
    Partie partie;
    Point fleche; // its tip on that part
};

// Where the arrow stands for each part a step asks about.
inline constexpr std::array<Visee, 6> visees{{
    {Partie::cote1,  {444, 200}},
    {Partie::cote2,  {532, 160}},
    {Partie::cote0,  {516, 212}},
    {Partie::carre1, {404, 172}},
    {Partie::carre2, {556, 108}},
    {Partie::carre0, {540, 292}},
}};
// clang-format on

// The answer box sits this far above the arrow, the unit box this far right of it.
inline constexpr int case_au_dessus_fleche = 28;
inline constexpr int unite_a_droite_case = 103;
// Where the unit box goes beside the sum box, when no part is asked about.
inline constexpr Point unite_pres_de_la_somme = {216, 392};

constexpr const Rect& rect_de(Controle c) {
    for (const Disposee& d : disposition)
        if (d.controle == c)
            return d.rect;
    return disposition[0].rect; // unreachable: every control has a row
}

// Where `c` goes while a step asks about `partie` (`aucune`: the sum, about
// no part of the sketch); nothing where it stays as it is.
constexpr std::optional<Point> place_pour(Partie partie, Controle c) {
    if (partie == Partie::aucune)
        return c == Controle::unite ? std::optional(unite_pres_de_la_somme) : std::nullopt;
    for (const Visee& v : visees) {
        if (v.partie != partie)
            continue;
        const Point f = v.fleche;
        switch (c) {
        case Controle::fleche:
            return f;
        case Controle::case_reponse:
            return Point{f.gauche, f.haut - case_au_dessus_fleche};
        case Controle::unite:
            return Point{f.gauche + unite_a_droite_case, f.haut - case_au_dessus_fleche};
        default:
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// The controls that move with what is asked.
inline constexpr std::array<Controle, 3> controles_qui_suivent{
    Controle::fleche, Controle::case_reponse, Controle::unite};

} // namespace trigonex
