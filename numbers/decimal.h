// SPDX-License-Identifier: GPL-3.0-or-later
// Exact decimals: a number as written, its products and sums with no rounding at all, so that
// one can tell whether two written numbers are exactly the same value ("12,25" and "1225E-2").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trigonex {

class Decimal {
public:
    Decimal() = default; // zero

    // The texts lire_nombre accepts (nombre.h), read exactly whatever their size; nothing for any
    // other text.
    static std::optional<Decimal> lire(std::string_view texte, char separateur);

    // Every digit, in positional notation: "-0,001", "12,25", "1000"; no exponent, no grouping.
    std::string ecrire(char separateur) const;

    friend Decimal operator*(const Decimal& a, const Decimal& b);
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    // By value: each value has one form only (see normaliser), so equal values are equal fields.
    friend bool operator==(const Decimal&, const Decimal&) = default;

private:
    void normaliser();

    // |value| = chiffres x 10^exposant, the digits in base 10^9, least significant first, with
    // neither a zero word on top nor a factor of ten left at the bottom. Zero: no word, exponent
    // 0, not negative.
    std::vector<std::uint32_t> chiffres_;
    std::int64_t exposant_ = 0;
    bool negatif_ = false;
};

} // namespace trigonex
