// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers as the pupil types and reads them: decimal text with a chosen
// decimal separator (the comma here), in 80-bit extended arithmetic.
#pragma once

#include "etendu.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace trigonex {

// Reads a whole text as a number; nothing when it is not one or lies beyond
// the extended range. Integer arithmetic only: no floating-point flag, mode or
// environment is read or touched.
std::optional<Etendu> lire_nombre(std::string_view texte, char separateur);

// General format, 15 significant digits, no grouping.
std::string rendre_nombre(Etendu valeur, char separateur);

// An overflow, a division by zero or an invalid operation in a square or a sum: the incident,
// which the caller puts in its own words.
class ErreurCalcul : public std::runtime_error {
public:
    explicit ErreurCalcul(Incident incident);
    Incident incident() const { return incident_; }

private:
    Incident incident_;
};

// x * x and a + b, rounded once to extended; throw ErreurCalcul instead of
// producing an infinity or a NaN.
Etendu carre(Etendu x);
Etendu somme(Etendu a, Etendu b);

} // namespace trigonex
