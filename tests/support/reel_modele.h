// SPDX-License-Identifier: GPL-3.0-or-later
// The number the explorer's model computes with. On x86-64 it is the x87 unit's long double,
// which holds the program's bits and computes them independently of the program's own
// arithmetic. Elsewhere the model has no such unit and uses the program's extended type, whose
// arithmetic is checked against the x87 unit on x86-64 and across processors by other tests.
#pragma once

#include "etendu_essai.h"
#include "nombre.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace trigonex::exploration {

#if TRIGONEX_ORACLE_X87

using Reel = long double;

inline Reel reel(Etendu x) {
    return essai::en_long_double(x);
}
inline Etendu etendu(Reel x) {
    return essai::en_etendu(x);
}
inline bool est_infini(Reel x) {
    return std::isinf(x);
}
inline bool est_nan(Reel x) {
    return std::isnan(x);
}
// The extended value nearest a short decimal text written for the C library.
inline Reel reel_exact(const std::string& texte) {
    return std::strtold(texte.c_str(), nullptr);
}

#else

class Reel {
public:
    Reel() = default;
    explicit Reel(Etendu x) : x_(x) {}
    Etendu etendu() const { return x_; }

    friend Reel operator*(Reel a, Reel b) { return Reel(multiplier(a.x_, b.x_).valeur); }
    friend Reel operator+(Reel a, Reel b) { return Reel(additionner(a.x_, b.x_).valeur); }
    friend Reel operator-(Reel a) { return Reel(oppose(a.x_)); }
    friend bool operator==(Reel a, Reel b) { return comparer(a.x_, b.x_) == 0; }
    friend bool operator>(Reel a, Reel b) { return comparer(a.x_, b.x_) > 0; }

private:
    Etendu x_;
};

inline Reel reel(Etendu x) {
    return Reel(x);
}
inline Etendu etendu(Reel x) {
    return x.etendu();
}
inline bool est_infini(Reel x) {
    return trigonex::est_infini(x.etendu());
}
inline bool est_nan(Reel x) {
    return trigonex::est_nan(x.etendu());
}
inline Reel reel_exact(const std::string& texte) {
    return Reel(*lire_nombre(texte, '.'));
}

#endif

inline Reel zero_signe(bool negatif) {
    const Reel zero = reel(Etendu{});
    return negatif ? -zero : zero;
}

// The program's reading and rendering, seen as the model's numbers. The model must
// use them: the answer expected is the area as the program renders it, and what
// the pupil typed is what the program read. Both are checked apart from the
// model, against the x87 unit, the C library and MPFR (test_nombre), and the
// reading also against attente_lecture here.
inline std::optional<Reel> lire_reel(std::string_view texte, char separateur) {
    const std::optional<Etendu> v = lire_nombre(texte, separateur);
    return v ? std::optional(reel(*v)) : std::nullopt;
}
inline std::string rendre_reel(Reel v, char separateur) {
    return rendre_nombre(etendu(v), separateur);
}

} // namespace trigonex::exploration
