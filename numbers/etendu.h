// SPDX-License-Identifier: GPL-3.0-or-later
// The 80-bit extended format computed with integers only, so that every processor and every
// compiler gives the same bits: 64-bit significand with an explicit integer bit, 15-bit exponent,
// gradual underflow, every operation rounded once to nearest with ties to even.
//
// An overflow, an invalid operation or a division by zero is an outcome the caller reads, never a
// flag. The value that comes with it is the one the x87 unit gives with its exceptions masked (an
// infinity, or the default NaN), so that reading, which works masked, can let it flow on.
#pragma once

#include <compare>
#include <cstdint>

namespace trigonex {

struct Etendu {
    std::uint64_t significande = 0;   // explicit integer bit in bit 63
    std::uint16_t signe_exposant = 0; // sign in bit 15, exponent biased by 16383
    friend constexpr bool operator==(const Etendu&, const Etendu&) = default;
};

enum class Incident : std::uint8_t { aucun, invalide, division_par_zero, depassement };

struct Calcul {
    Etendu valeur;
    Incident incident = Incident::aucun;
};

inline constexpr Etendu plus_grand_fini{0xFFFF'FFFF'FFFF'FFFF, 0x7FFE};
inline constexpr Etendu plus_petit_normal{0x8000'0000'0000'0000, 0x0001};
inline constexpr Etendu plus_petit_denormal{0x0000'0000'0000'0001, 0x0000};
inline constexpr Etendu infini{0x8000'0000'0000'0000, 0x7FFF};
// What an invalid operation gives: negative, quiet, empty payload.
inline constexpr Etendu nan_par_defaut{0xC000'0000'0000'0000, 0xFFFF};

// Exact: every 64-bit integer has an extended value.
Etendu depuis_entier(std::int64_t n);
Etendu depuis_naturel(std::uint64_t n);

Calcul multiplier(Etendu a, Etendu b);
Calcul diviser(Etendu a, Etendu b);
Calcul additionner(Etendu a, Etendu b);
Calcul soustraire(Etendu a, Etendu b);

// The sign flipped, NaNs included, as the x87 unit's change of sign does.
constexpr Etendu oppose(Etendu x) {
    return {x.significande, static_cast<std::uint16_t>(x.signe_exposant ^ 0x8000)};
}
constexpr Etendu valeur_absolue(Etendu x) {
    return {x.significande, static_cast<std::uint16_t>(x.signe_exposant & 0x7FFF)};
}

constexpr bool est_negatif(Etendu x) {
    return (x.signe_exposant & 0x8000) != 0;
}
constexpr int exposant_biaise(Etendu x) {
    return x.signe_exposant & 0x7FFF;
}
constexpr bool est_nan(Etendu x) {
    return exposant_biaise(x) == 0x7FFF && (x.significande << 1) != 0;
}
constexpr bool est_infini(Etendu x) {
    return exposant_biaise(x) == 0x7FFF && (x.significande << 1) == 0;
}
constexpr bool est_fini(Etendu x) {
    return exposant_biaise(x) != 0x7FFF;
}
constexpr bool est_nul(Etendu x) {
    return est_fini(x) && x.significande == 0;
}

// By value: -0 and +0 are equivalent, a NaN is unordered with everything.
std::partial_ordering comparer(Etendu a, Etendu b);

// The value's 18 significant digits, correctly rounded (ties to even), from its bits alone:
// |x| = chiffres x 10^(exposant - 17) with 10^17 <= chiffres < 10^18. For nonzero finite x.
struct DixHuitChiffres {
    std::uint64_t chiffres;
    int exposant;
};
DixHuitChiffres dix_huit_chiffres(Etendu x);

namespace detail {
// The same digits by exact big-integer arithmetic only, which the quick paths fall back on; open
// to the tests so that they can compare both on any value.
DixHuitChiffres dix_huit_chiffres_exacts(Etendu x);
} // namespace detail

} // namespace trigonex
