// SPDX-License-Identifier: GPL-3.0-or-later
// The sketch of the triangle with its three squares, in the sketch's own
// pixels (origin top left, y down): what every front end draws, and the
// parts the exercise points at.
#pragma once

#include <array>

namespace trigonex {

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

} // namespace trigonex
