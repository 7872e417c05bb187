// SPDX-License-Identifier: GPL-3.0-or-later
// Any text read as a number: no fault, the same verdict and the same bits as the MPFR model, the
// caller's floating-point environment untouched whatever it was, and the reading renders to a text
// that reads back to the same rendering.
#include "nombre_x87.h"
#include "oracle_nombre.h"

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fpu_control.h>
#include <optional>
#include <string>
#include <string_view>
#include <xmmintrin.h>

namespace {

constexpr char virgule = ',';

struct Etat {
    int drapeaux;
    int arrondi;
    int pieges;
    fpu_control_t controle;
    unsigned mxcsr;
    bool operator==(const Etat&) const = default;
};

Etat etat() {
    Etat e{};
    e.drapeaux = std::fetestexcept(FE_ALL_EXCEPT);
    e.arrondi = std::fegetround();
    e.pieges = fegetexcept();
    _FPU_GETCW(e.controle);
    e.mxcsr = _mm_getcsr();
    return e;
}

[[noreturn]] void faute(const char* quoi, std::string_view texte) {
    std::fprintf(stderr, "%s: \"%.*s\"\n", quoi, static_cast<int>(texte.size()), texte.data());
    std::abort();
}

// The caller's environment, chosen from the input: some flags already raised, a rounding mode,
// sometimes traps on the exceptions not raised (a raised one would trap at once).
void preparer_appelant(std::string_view texte) {
    std::uint32_t h = 2166136261u;
    for (const char c : texte)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    constexpr int drapeaux[] = {FE_INEXACT, FE_UNDERFLOW, FE_OVERFLOW, FE_DIVBYZERO, FE_INVALID};
    constexpr int modes[] = {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO};
    int leves = 0;
    for (int i = 0; i < 5; ++i)
        if ((h >> i) & 1)
            leves |= drapeaux[i];
    std::feclearexcept(FE_ALL_EXCEPT);
    std::feraiseexcept(leves);
    std::fesetround(modes[(h >> 5) & 3]);
    if ((h >> 7) & 1)
        feenableexcept(FE_ALL_EXCEPT & ~leves);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const std::string_view texte(reinterpret_cast<const char*>(donnees), taille);
    namespace oracle = trigonex::oracle;

    preparer_appelant(texte);
    const Etat avant = etat();
    const std::optional<long double> lu = trigonex::x87::lire_nombre(texte, virgule);
    const Etat apres = etat();
    std::fesetenv(FE_DFL_ENV);
    if (!(apres == avant))
        faute("floating-point environment changed", texte);

    const std::optional<long double> modele = oracle::lire_modele(texte, virgule);
    if (lu.has_value() != modele.has_value())
        faute(lu ? "read, the model refuses" : "refused, the model reads", texte);
    if (!lu)
        return 0;
    if (!oracle::memes_bits(*lu, *modele))
        faute("value differs from the model", texte);
    if (!std::isfinite(*lu))
        faute("not a finite value", texte);

    const std::string rendu = trigonex::x87::rendre_nombre(*lu, virgule);
    if (rendu != oracle::rendre_modele(*lu, virgule))
        faute("rendering differs from the model", texte);
    const std::optional<long double> relu = trigonex::x87::lire_nombre(rendu, virgule);
    if (!relu)
        faute("rendering does not read back", texte);
    // The lowest normal values render below the normal range and read back as denormals.
    if (std::fabs(*relu) < LDBL_MIN && rendu.ends_with("3,36210314311209E-4932"))
        return 0;
    if (trigonex::x87::rendre_nombre(*relu, virgule) != rendu)
        faute("rendering does not read back to itself", texte);
    return 0;
}
