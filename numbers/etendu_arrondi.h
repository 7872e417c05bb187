// SPDX-License-Identifier: GPL-3.0-or-later
// The format's fields, unpacked for the operations and packed again through the one rounding
// every operation ends with.
#pragma once

#include "etendu.h"
#include "etendu_mots.h"

#include <bit>
#include <cstdint>

namespace trigonex {
// Internal linkage, as in etendu_mots.h.
namespace {

constexpr int biais = 16383;
constexpr int exposant_special = 0x7FFF;
constexpr std::uint64_t bit_haut = std::uint64_t{1} << 63;
constexpr std::uint64_t bit_silencieux = std::uint64_t{1} << 62;

// --- operands --------------------------------------------------------------------------------

enum class Categorie { zero, fini, infini, nan, invalide };

struct Deplie {
    Categorie categorie;
    bool negatif;
    int exposant;               // biased, of bit 63 once normalised (below 1 for subnormals)
    std::uint64_t significande; // normalised: bit 63 set for finite nonzero values
};

inline Deplie deplier(Etendu x) {
    const bool negatif = est_negatif(x);
    const int e = exposant_biaise(x);
    const std::uint64_t m = x.significande;
    if (e == exposant_special) {
        if ((m & bit_haut) == 0)
            return {Categorie::invalide, negatif, e, m}; // pseudo-infinity or pseudo-NaN
        return {(m << 1) == 0 ? Categorie::infini : Categorie::nan, negatif, e, m};
    }
    if (e == 0) {
        if (m == 0)
            return {Categorie::zero, negatif, 0, 0};
        const int z = std::countl_zero(m); // a pseudo-denormal (z == 0) weighs as exponent 1
        return {Categorie::fini, negatif, 1 - z, m << z};
    }
    if ((m & bit_haut) == 0)
        return {Categorie::invalide, negatif, e, m}; // unnormal
    return {Categorie::fini, negatif, e, m};
}

// --- packing ---------------------------------------------------------------------------------

constexpr Etendu assembler(bool negatif, int exposant, std::uint64_t significande) {
    return {significande, static_cast<std::uint16_t>((negatif ? 0x8000 : 0) | exposant)};
}

// The one rounding: the value significande.extra x 2^(exposant - biais - 63), with bit 63 of
// significande set, rounded to nearest even onto the format, subnormals included.
inline Calcul arrondir(bool negatif, int exposant, std::uint64_t significande,
                       std::uint64_t extra) {
    if (exposant <= 0) {
        const Mot128 x = decaler_droite_colle({significande, extra}, 1 - exposant);
        significande = x.haut;
        extra = x.bas;
        exposant = 0;
    }
    if (extra > bit_haut || (extra == bit_haut && (significande & 1) != 0)) {
        ++significande;
        if (significande == 0) {
            significande = bit_haut;
            ++exposant;
        } else if (exposant == 0 && (significande & bit_haut) != 0) {
            exposant = 1; // a subnormal rounded up to the smallest normal
        }
    }
    if (exposant >= exposant_special)
        return {assembler(negatif, exposant_special, bit_haut), Incident::depassement};
    return {assembler(negatif, exposant, significande), Incident::aucun};
}

} // namespace
} // namespace trigonex
