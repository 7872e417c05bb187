// SPDX-License-Identifier: GPL-3.0-or-later
#include "nombre.h"

#include <algorithm>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fpu_control.h>
#include <xmmintrin.h>

namespace trigonex {
namespace {

// For the span of one guarded operation: every floating-point exception masked, the flags
// cleared, the x87 unit at 64-bit precision rounding to nearest whatever the caller chose; on
// leaving, the caller's environment (flags, masks, modes) comes back exactly as it was.
class EnvironnementRetenu {
public:
    EnvironnementRetenu() {
        std::feholdexcept(&appelant_);
        fpu_control_t mot = _FPU_DEFAULT; // all masked, extended precision, to nearest
        _FPU_SETCW(mot);
    }
    ~EnvironnementRetenu() { std::fesetenv(&appelant_); }
    EnvironnementRetenu(const EnvironnementRetenu&) = delete;
    EnvironnementRetenu& operator=(const EnvironnementRetenu&) = delete;

private:
    std::fenv_t appelant_;
};

// The same effect for reading and rendering, which test no flag: they only have to leave the
// caller's flags as they found them. Saving and loading the whole environment costs more than
// reading a short number, so this keeps to the control and status words and MXCSR, and reloads
// the x87 environment only in the rare case where the flags must be put back to a non-empty set.
class ModeDeCalculFixe {
public:
    ModeDeCalculFixe() {
        __asm__ __volatile__("fnstcw %0" : "=m"(controle_) : : "memory");
        __asm__ __volatile__("fnstsw %0" : "=m"(etat_) : : "memory");
        mxcsr_ = _mm_getcsr();
        const std::uint16_t fixe = _FPU_DEFAULT; // all masked, extended precision, to nearest
        __asm__ __volatile__("fldcw %0" : : "m"(fixe) : "memory");
        _mm_setcsr(mxcsr_ | masques_sse);
    }
    ~ModeDeCalculFixe() {
        std::uint16_t etat;
        __asm__ __volatile__("fnstsw %0" : "=m"(etat) : : "memory");
        if (((etat ^ etat_) & drapeaux_x87) != 0) {
            if ((etat_ & drapeaux_x87) == 0) {
                __asm__ __volatile__("fnclex" : : : "memory");
            } else {
                ImageX87 image;
                __asm__ __volatile__("fnstenv %0" : "=m"(image) : : "memory");
                image.etat = static_cast<std::uint16_t>((image.etat & ~drapeaux_x87) |
                                                        (etat_ & drapeaux_x87));
                __asm__ __volatile__("fldenv %0" : : "m"(image) : "memory");
            }
        }
        _mm_setcsr(mxcsr_);
        __asm__ __volatile__("fldcw %0" : : "m"(controle_) : "memory");
    }
    ModeDeCalculFixe(const ModeDeCalculFixe&) = delete;
    ModeDeCalculFixe& operator=(const ModeDeCalculFixe&) = delete;

private:
    // The exception flags with the stack fault and error summary bits.
    static constexpr std::uint16_t drapeaux_x87 = 0xFF;
    static constexpr unsigned masques_sse = 0x1F80;
    // What fnstenv writes in 64-bit mode: the 28-byte protected-mode layout.
    struct ImageX87 {
        std::uint16_t controle, reserve0, etat, reserve1;
        std::uint32_t reste[5];
    };
    static_assert(sizeof(ImageX87) == 28);

    std::uint16_t controle_;
    std::uint16_t etat_;
    unsigned mxcsr_;
};

// The compiler knows nothing of the floating-point flags and would happily compute a value before
// the flags are cleared or after they are tested. Passing a value through a volatile object pins
// the computation between the two calls.
template <class T> T par_memoire(T valeur) {
    volatile T epingle = valeur;
    return epingle;
}

// Nearest extended values to the powers of ten the scaling uses (GCC rounds these literals
// correctly).
constexpr long double puissances_unites[32] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L,
    1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L,
    1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L, 1e28L, 1e29L, 1e30L, 1e31L,
};
constexpr long double puissances_32[16] = {
    1e0L,   1e32L,  1e64L,  1e96L,  1e128L, 1e160L, 1e192L, 1e224L,
    1e256L, 1e288L, 1e320L, 1e352L, 1e384L, 1e416L, 1e448L, 1e480L,
};
constexpr long double puissances_512[10] = {
    1e0L, 1e512L, 1e1024L, 1e1536L, 1e2048L, 1e2560L, 1e3072L, 1e3584L, 1e4096L, 1e4608L,
};

// Exponent digits are taken only while the exponent is below this.
constexpr int plafond_exposant = 500;
// From this power of ten down, the value is zero.
constexpr std::int64_t puissance_nulle = -5120;

// Up to this value, value x 10 + digit still fits below 2^64 and so is exact in extended: the
// digits can be gathered as an integer without changing a single rounding.
constexpr std::uint64_t limite_entiere = (UINT64_MAX - 9) / 10;

bool est_chiffre(char c) {
    return c >= '0' && c <= '9';
}

// What the scan found in a text that has the form of a number; no floating point yet.
struct Forme {
    std::uint64_t entier = 0;     // the leading digits gathered exactly
    std::size_t suite = 0;        // where the digits not yet gathered start (or the end)
    std::size_t fin_chiffres = 0; // end of the digits and separator
    std::int64_t puissance = 0;   // exponent less the number of digits after the separator
    bool negatif = false;
};

std::optional<Forme> analyser(std::string_view texte, char separateur) {
    Forme forme;
    std::size_t i = 0;
    const std::size_t taille = texte.size();
    while (i < taille && texte[i] == ' ')
        ++i;
    if (i < taille && (texte[i] == '+' || texte[i] == '-')) {
        forme.negatif = texte[i] == '-';
        ++i;
    }

    const std::size_t debut = i;
    bool separateur_vu = false;
    bool entier_plein = false;
    std::int64_t apres_separateur = 0;
    forme.suite = std::string_view::npos;
    for (; i < taille; ++i) {
        const char c = texte[i];
        if (est_chiffre(c)) {
            if (!entier_plein && forme.entier <= limite_entiere) {
                forme.entier = forme.entier * 10 + static_cast<unsigned>(c - '0');
            } else if (!entier_plein) {
                entier_plein = true;
                forme.suite = i;
            }
            if (separateur_vu)
                ++apres_separateur;
        } else if (c == separateur && !separateur_vu) {
            separateur_vu = true;
        } else {
            break;
        }
    }
    if (i == debut)
        return std::nullopt;
    forme.fin_chiffres = i;
    if (!entier_plein)
        forme.suite = i;

    std::int64_t exposant = 0;
    if (i < taille && (texte[i] == 'E' || texte[i] == 'e')) {
        ++i;
        bool exposant_negatif = false;
        if (i < taille && (texte[i] == '+' || texte[i] == '-')) {
            exposant_negatif = texte[i] == '-';
            ++i;
        }
        while (i < taille && est_chiffre(texte[i]) && exposant < plafond_exposant) {
            exposant = exposant * 10 + (texte[i] - '0');
            ++i;
        }
        if (exposant_negatif)
            exposant = -exposant;
    }

    while (i < taille && texte[i] == ' ')
        ++i;
    if (i != taille)
        return std::nullopt;

    forme.puissance = exposant - apres_separateur;
    return forme;
}

// The value, computed in a fixed mode: digit by digit, then scaled, then signed.
long double evaluer(std::string_view texte, char separateur, const Forme& forme) {
    long double valeur = static_cast<long double>(par_memoire(forme.entier));
    for (std::size_t i = forme.suite; i < forme.fin_chiffres; ++i) {
        const char c = texte[i];
        if (c != separateur)
            valeur = valeur * 10.0L + static_cast<long double>(c - '0');
    }

    const std::int64_t n = forme.puissance;
    if (n <= puissance_nulle) {
        valeur = 0.0L;
    } else if (n != 0) {
        // In this order; a factor of 1 changes nothing and is skipped.
        const std::int64_t m = n < 0 ? -n : n;
        const long double* const tables[3] = {puissances_unites, puissances_32, puissances_512};
        const std::int64_t rangs[3] = {m % 32, (m / 32) % 16, m / 512};
        for (int k = 0; k < 3; ++k) {
            if (rangs[k] == 0)
                continue;
            const long double facteur = tables[k][rangs[k]];
            valeur = n > 0 ? valeur * facteur : valeur / facteur;
        }
    }
    return forme.negatif ? -valeur : valeur;
}

// One decimal digit string of 15 digits at most, with E such that the value is 0.d1d2... x 10^E.
struct Chiffres {
    char d[18];
    int nombre;
    int exposant;
};

Chiffres quinze_chiffres(long double grandeur) {
    char tampon[64];
    {
        // glibc follows the current rounding mode when it prints.
        ModeDeCalculFixe mode;
        std::snprintf(tampon, sizeof tampon, "%.17Le", grandeur);
    }
    // d.ddddddddddddddddde+X; the point between is the locale's, so go by the digits alone.
    Chiffres c{};
    const char* p = tampon;
    int pris = 0;
    for (; *p != '\0' && *p != 'e'; ++p) {
        if (est_chiffre(*p) && pris < 18)
            c.d[pris++] = static_cast<char>(*p - '0');
    }
    int exposant = 0;
    bool exposant_negatif = false;
    if (*p == 'e')
        ++p;
    if (*p == '+' || *p == '-')
        exposant_negatif = *p++ == '-';
    for (; est_chiffre(*p); ++p)
        exposant = exposant * 10 + (*p - '0');
    c.exposant = (exposant_negatif ? -exposant : exposant) + 1;

    // Cut to 15, rounding up on a sixteenth digit of 5 or more whatever comes after it.
    if (c.d[15] >= 5) {
        int i = 14;
        while (i >= 0 && c.d[i] == 9)
            c.d[i--] = 0;
        if (i < 0) {
            c.d[0] = 1;
            ++c.exposant;
        } else {
            ++c.d[i];
        }
    }
    c.nombre = 15;
    while (c.nombre > 0 && c.d[c.nombre - 1] == 0)
        --c.nombre;
    return c;
}

void ajouter_chiffres(std::string& texte, const Chiffres& c, int debut, int fin) {
    for (int i = debut; i < fin; ++i)
        texte += static_cast<char>('0' + c.d[i]);
}

enum class Incident { aucun, invalide, division_par_zero, depassement };

// Reads the flags the held computation raised, and its result, before the environment goes back.
Incident constater(int drapeaux, long double resultat) {
    if ((drapeaux & FE_INVALID) != 0 || std::isnan(resultat))
        return Incident::invalide;
    if ((drapeaux & FE_DIVBYZERO) != 0)
        return Incident::division_par_zero;
    if ((drapeaux & FE_OVERFLOW) != 0 || std::isinf(resultat))
        return Incident::depassement;
    return Incident::aucun;
}

void signaler(Incident incident) {
    switch (incident) {
    case Incident::aucun:
        return;
    case Incident::invalide:
        throw ErreurCalcul("Opération non valide lors d'un calcul en virgule flottante.");
    case Incident::division_par_zero:
        throw ErreurCalcul("Division par zéro lors d'un calcul en virgule flottante.");
    case Incident::depassement:
        throw ErreurCalcul("Dépassement de capacité lors d'un calcul en virgule flottante.");
    }
}

constexpr int drapeaux_fautifs = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

} // namespace

std::optional<long double> lire_nombre(std::string_view texte, char separateur) {
    const std::optional<Forme> forme = analyser(texte, separateur);
    if (!forme)
        return std::nullopt;

    long double valeur;
    {
        ModeDeCalculFixe mode;
        valeur = par_memoire(evaluer(texte, separateur, *forme));
    }
    if (std::isinf(valeur))
        return std::nullopt;
    return valeur;
}

std::string rendre_nombre(long double valeur, char separateur) {
    if (std::isnan(valeur))
        return "NAN";
    if (std::isinf(valeur))
        return valeur < 0 ? "-INF" : "INF";
    const long double grandeur = std::fabs(valeur);
    if (!(grandeur >= LDBL_MIN)) // zero, negative zero and denormals
        return "0";

    const Chiffres c = quinze_chiffres(grandeur);
    const int e = c.exposant;
    std::string texte;
    texte.reserve(24);
    if (std::signbit(valeur))
        texte += '-';
    if (e >= -3 && e <= 15) {
        if (e <= 0) {
            texte += '0';
            texte += separateur;
            texte.append(static_cast<std::size_t>(-e), '0');
            ajouter_chiffres(texte, c, 0, c.nombre);
        } else {
            ajouter_chiffres(texte, c, 0, std::min(e, c.nombre));
            if (c.nombre < e) {
                texte.append(static_cast<std::size_t>(e - c.nombre), '0');
            } else if (c.nombre > e) {
                texte += separateur;
                ajouter_chiffres(texte, c, e, c.nombre);
            }
        }
    } else {
        ajouter_chiffres(texte, c, 0, 1);
        if (c.nombre > 1) {
            texte += separateur;
            ajouter_chiffres(texte, c, 1, c.nombre);
        }
        texte += 'E';
        texte += std::to_string(e - 1);
    }
    return texte;
}

long double carre(long double x) {
    long double resultat;
    int drapeaux;
    {
        EnvironnementRetenu environnement;
        const long double a = par_memoire(x);
        resultat = par_memoire(a * a);
        drapeaux = std::fetestexcept(drapeaux_fautifs);
    }
    signaler(constater(drapeaux, resultat));
    return resultat;
}

long double somme(long double a, long double b) {
    long double resultat;
    int drapeaux;
    {
        EnvironnementRetenu environnement;
        const long double x = par_memoire(a);
        const long double y = par_memoire(b);
        resultat = par_memoire(x + y);
        drapeaux = std::fetestexcept(drapeaux_fautifs);
    }
    signaler(constater(drapeaux, resultat));
    return resultat;
}

} // namespace trigonex
