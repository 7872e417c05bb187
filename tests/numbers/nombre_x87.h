// SPDX-License-Identifier: GPL-3.0-or-later
// The number text entry points seen through the x87 unit's long double (x86-64 only), for the
// tests that take the hardware and the C library as their oracle.
#pragma once

#include "etendu_essai.h"
#include "nombre.h"

#include <optional>
#include <string>
#include <string_view>

namespace trigonex::x87 {

inline std::optional<long double> lire_nombre(std::string_view texte, char separateur) {
    const std::optional<Etendu> v = trigonex::lire_nombre(texte, separateur);
    return v ? std::optional(essai::en_long_double(*v)) : std::nullopt;
}

inline std::string rendre_nombre(long double valeur, char separateur) {
    return trigonex::rendre_nombre(essai::en_etendu(valeur), separateur);
}

inline long double carre(long double x) {
    return essai::en_long_double(trigonex::carre(essai::en_etendu(x)));
}

inline long double somme(long double a, long double b) {
    return essai::en_long_double(trigonex::somme(essai::en_etendu(a), essai::en_etendu(b)));
}

} // namespace trigonex::x87
