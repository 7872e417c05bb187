// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told about the window, in words of its own: the
// names of the controls that have no visible text of their own, the
// descriptions of the sketch, of the labels written onto it and of the
// arrow, derived from the vertex letters. Plain UTF-8 texts, so that every
// front end says exactly the same.
#pragma once

#include "controles.h"
#include "ecran.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace trigonex {

// --- The sketch's geometry, in its own pixels (origin top left, y down) ------

struct PointCroquis {
    int x, y;
};

// A right triangle (3 : 4 : 5, right angle at the top vertex).
inline constexpr PointCroquis sommet_haut{137, 131};
inline constexpr PointCroquis sommet_bas_gauche{100, 230};
inline constexpr PointCroquis sommet_droite{267, 181};

// A square drawn outwards on a side: each outer corner is the neighbouring
// vertex moved by that side turned a quarter turn outwards.
struct CarreCroquis {
    PointCroquis a, b;           // the side it stands on
    PointCroquis coin_b, coin_a; // outer corners, beside b and beside a
};
// Side 1 (top - lower left), side 2 (top - right), the long red side.
inline constexpr std::array<CarreCroquis, 3> carres_du_croquis{{
    {sommet_haut, sommet_bas_gauche, {1, 193}, {38, 94}},
    {sommet_haut, sommet_droite, {317, 51}, {187, 1}},
    {sommet_bas_gauche, sommet_droite, {316, 348}, {149, 397}},
}};

// A part of the sketch, named after the label written beside it: the side
// top - lower left (`cote1`), top - right (`cote2`), the long red side
// (`cote0`), and the square built outwards on each of them.
enum class Partie { aucune, cote1, cote2, cote0, carre1, carre2, carre0 };

// What lies at (x, y) of the sketch: a side when the point is within a few
// pixels of one, else the square that holds it.
Partie partie_du_croquis(double x, double y);

// What the arrow shows when the exercise has placed it at (gauche, haut) of
// the window: the part under its tip, the bottom middle of the box the
// layout gives it.
Partie partie_montree(int gauche, int haut);

// --- Names -------------------------------------------------------------------

// The prompt that stands before a box and names it ("Le triangle s'appelle"
// before `info1`), or nothing for a control that has none.
std::optional<Controle> invite_de(Controle boite);

// The accessible name of a control whose name is a fixed text rather than
// its visible caption: the boxes named by their prompt (without the name
// prompt's trailing space), "Unité", "Consigne", "Croquis" and "Flèche".
// Empty for the others: a label or a button is named by its text, and the
// answer box by the question asked (the panel's caption).
std::string_view nom_accessible(Controle c);

// --- Descriptions, from the vertex letters -----------------------------------

// The letters written at the sketch's vertices (UTF-8): top, lower left,
// right. Empty before the start of the measuring.
struct Sommets {
    std::string haut, bas_gauche, droite;
};

// The letters the window shows at the sketch's vertices.
Sommets sommets_ecrits(const Ecran& ecran);

// "Sommets : B en haut, C en bas à gauche, A à droite." Empty while a letter
// is missing.
std::string lettres_des_sommets(const Sommets& sommets);

// "le côté BC", "le carré construit sur BC"; before the letters are written,
// "le côté de gauche", "le carré construit sur le côté rouge"... Empty for
// `Partie::aucune`.
std::string designation(Partie partie, const Sommets& sommets);

// What one of the nine labels written onto the sketch shows: "sommet du
// haut", "longueur du côté BC", "aire du carré construit sur BC"... Empty for
// another control.
std::string description_etiquette(Controle etiquette, const Sommets& sommets);

// What the sketch shows, with its vertex letters once they are written.
std::string description_croquis(const Sommets& sommets);

// What the arrow shows, when it points at a part of the sketch.
std::string description_fleche(Partie montree, const Sommets& sommets);

// The answer box's description: where the arrow points ("la flèche montre le
// côté BC"), empty while it points at nothing.
std::string description_reponse(Partie montree, const Sommets& sommets);

// --- Announcements ------------------------------------------------------------
// Spoken when an entry is accepted, made only of what the window shows and
// what its accessible names and descriptions hold.

// After an accepted length or area (`ecrit`, as written on `etiquette`):
// what was taken, then what is asked now. "longueur du côté BC : 3 cm.
// Combien mesure ce côté ? la flèche montre le côté BA"
std::string annonce_mesure(Controle etiquette, std::string_view ecrit, std::string_view question,
                           Partie montree, const Sommets& sommets);

// After the last area: what was taken, then the instruction for the sum
// (`consigne`, the text of its box, on one line).
std::string annonce_somme(Controle etiquette, std::string_view ecrit, std::string_view consigne,
                          const Sommets& sommets);

} // namespace trigonex
