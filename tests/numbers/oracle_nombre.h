// SPDX-License-Identifier: GPL-3.0-or-later
// Independent models of number text, for differential tests and fuzzing: a second reading of the
// form, the value computed again in MPFR rounded exactly as the x87 unit rounds, a rendering from
// MPFR's correctly rounded digits, and glibc's correctly rounded strtold.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace trigonex::oracle {

// The parts of a text that has the form of a number.
struct Decoupage {
    bool negatif = false;
    std::string chiffres;           // every digit before and after the separator, in order
    long long apres_separateur = 0; // how many of them follow the separator
    long long exposant = 0;
};

// Checks the form without scanning left to right: trims, splits at the exponent letter, then
// checks each piece.
std::optional<Decoupage> decouper(std::string_view texte, char separateur);

// The reading computed in MPFR: 64-bit significand, the extended exponent range with gradual
// underflow, each power of ten rounded once from its exact value. Nothing beyond the range.
std::optional<long double> lire_modele(std::string_view texte, char separateur);

// The rendering built from MPFR's 18 correctly rounded digits (ties to even).
std::string rendre_modele(long double valeur, char separateur);

// The 18 correctly rounded significant digits of a nonzero finite value (ties to even) from MPFR,
// as an integer of 18 digits and the decimal exponent of the first one.
std::pair<unsigned long long, long> dix_huit_chiffres_modele(long double valeur);

// glibc's strtold in the "C" locale, the separator swapped for '.', spaces around allowed.
std::optional<long double> lire_strtold(std::string_view texte, char separateur);

// Same value, same sign of zero (NaNs aside, which no reading yields).
bool memes_bits(long double a, long double b);

} // namespace trigonex::oracle
