// SPDX-License-Identifier: GPL-3.0-or-later
// The write-up of a finished exercise, as the pupil copies it out: the data,
// the two squares computed apart, what is seen, and the theorem's verdict,
// with the pupil's own texts and numbers.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace trigonex {

// What the pupil typed and read, in the order the arrow asked for them:
// side 1, side 2, then the long side.
struct Copie {
    std::string nom;                      // the triangle, "ABC"
    std::string cote_long;                // as typed, "[CA]"
    std::string unite;                    // "cm", or any text typed freely
    char sommet_oppose;                   // the vertex facing the long side
    std::string extremites;               // the long side's ends, in the order typed: "CA"
    std::array<std::string, 3> longueurs; // as typed
    std::array<std::string, 3> aires;     // as the program rendered them
    std::string somme;                    // aires[0] + aires[1], rendered
    bool egalite;                         // the program's own verdict
    // Not right-angled: concluded by the contrapositive of the theorem
    // rather than by supposing the triangle right-angled.
    bool contraposee = false;
};

// The write-up, one line per step of the reasoning, lines joined by "\n".
// Each "=" is exactly true of the decimals written; where a rendering has
// rounded, "≈" stands instead.
std::string rediger(const Copie& copie, char separateur);

} // namespace trigonex
