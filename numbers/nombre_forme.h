// SPDX-License-Identifier: GPL-3.0-or-later
// The form of a number in text, found once for both readers: the extended one (nombre.cpp) and
// the exact one (decimal.cpp) accept the same texts and see the same digits in them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace trigonex::detail {

// What the scan found in a text that has the form of a number; no arithmetic on it yet.
struct Forme {
    std::uint64_t entier = 0;     // the leading digits gathered exactly
    std::size_t suite = 0;        // where the digits not yet gathered start (or the end)
    std::size_t fin_chiffres = 0; // end of the digits and separator
    std::int64_t puissance = 0;   // exponent less the number of digits after the separator
    bool negatif = false;
};

// Spaces, a sign, digits with at most one separator, an exponent, spaces; nothing otherwise.
std::optional<Forme> analyser(std::string_view texte, char separateur);

} // namespace trigonex::detail
