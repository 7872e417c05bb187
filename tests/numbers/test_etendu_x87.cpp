// SPDX-License-Identifier: GPL-3.0-or-later
// The integer arithmetic against the x87 unit, bit for bit: operands drawn by class (around every
// boundary of the format, not only at random), each product, quotient and sum compared with the
// hardware's, and its outcome with the flags the hardware raised.
//
// A seeded sample runs in the suite; TRIGONEX_DIFFERENTIEL=<operations> runs a long one and
// TRIGONEX_GRAINE=<n> picks the seed. Only raw outputs of std::mt19937_64 are used: their
// sequence is fixed by the language, where the standard distributions differ between libraries.
#include "etendu.h"
#include "etendu_essai.h"

#include <gtest/gtest.h>

#if TRIGONEX_ORACLE_X87

#include <algorithm>
#include <array>
#include <cfenv>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <sstream>
#include <string>

namespace trigonex {
namespace {

using essai::en_etendu;
using essai::en_long_double;

constexpr int biais = 16383;
constexpr std::uint64_t bit_haut = std::uint64_t{1} << 63;

enum class Operation { multiplication, division, addition, soustraction };
constexpr std::array noms_operations = {"*", "/", "+", "-"};

struct Materiel {
    Etendu valeur;
    Incident incident;
};

// The x87 unit's answer, its flags read as an outcome. The operands pass through volatile objects
// so that the compiler computes neither before the flags are cleared nor after they are read.
Materiel calculer_x87(Operation op, Etendu a, Etendu b) {
    volatile long double x = en_long_double(a);
    volatile long double y = en_long_double(b);
    // Only these three are read: clearing costs more than testing, so clear only when needed.
    if (std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW) != 0)
        std::feclearexcept(FE_ALL_EXCEPT);
    volatile long double r = 0;
    switch (op) {
    case Operation::multiplication:
        r = x * y;
        break;
    case Operation::division:
        r = x / y;
        break;
    case Operation::addition:
        r = x + y;
        break;
    case Operation::soustraction:
        r = x - y;
        break;
    }
    const int drapeaux = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    const Incident incident = (drapeaux & FE_INVALID) != 0     ? Incident::invalide
                              : (drapeaux & FE_DIVBYZERO) != 0 ? Incident::division_par_zero
                              : (drapeaux & FE_OVERFLOW) != 0  ? Incident::depassement
                                                               : Incident::aucun;
    return {en_etendu(r), incident};
}

Calcul calculer(Operation op, Etendu a, Etendu b) {
    switch (op) {
    case Operation::multiplication:
        return multiplier(a, b);
    case Operation::division:
        return diviser(a, b);
    case Operation::addition:
        return additionner(a, b);
    case Operation::soustraction:
        return soustraire(a, b);
    }
    return {};
}

// --- operands --------------------------------------------------------------------------------

// What the drawing aims at, one value or one pair at a time: tallied, so that a drawing that
// drifted towards ordinary values fails.
enum class Classe {
    normal,
    subnormal,
    borne,
    puissance_de_deux,
    entier,
    zero,
    infini_ou_nan,
    pres_de_un,
    bits_au_hasard,
    vers_le_depassement,
    vers_les_subnormaux,
    egalite,
    annulation,
    nans_jumeaux,
};
constexpr std::array noms_classes = {"normal",
                                     "subnormal",
                                     "end of range",
                                     "power of two",
                                     "integer",
                                     "zero",
                                     "infinity or NaN",
                                     "around one",
                                     "random bits",
                                     "near overflow",
                                     "near the subnormals",
                                     "exact tie",
                                     "cancellation",
                                     "NaNs of equal payload"};

class Tirage {
public:
    explicit Tirage(std::uint64_t graine) : alea_(graine) {}

    std::uint64_t bits() { return alea_(); }
    // Below n, from the top bits (n is small: the bias is negligible and the same everywhere).
    int sous(int n) { return static_cast<int>((bits() >> 32) % static_cast<std::uint64_t>(n)); }
    bool pile() { return (bits() >> 63) != 0; }

    Etendu signe(Etendu x) { return pile() ? oppose(x) : x; }

    // A significand: random, near the ends, or with few bits set.
    std::uint64_t significande() {
        switch (sous(5)) {
        case 0:
            return ~std::uint64_t{0} - static_cast<std::uint64_t>(sous(4)); // all ones, nearly
        case 1:
            return bit_haut + static_cast<std::uint64_t>(sous(4)); // a power of two, nearly
        case 2:
            return bit_haut | (bits() << sous(64)); // trailing zeros
        default:
            return bit_haut | bits();
        }
    }

    // A normal with a biased exponent clamped to the format; a subnormal or zero below it.
    Etendu normal(int exposant, std::uint64_t m) {
        if (exposant >= 0x7FFF)
            exposant = 0x7FFE;
        if (exposant <= 0) {
            const int decalage = 1 - exposant;
            return {decalage >= 64 ? 0 : m >> decalage, 0};
        }
        return {m | bit_haut, static_cast<std::uint16_t>(exposant)};
    }

    Etendu valeur_seule() {
        const int genre = sous(11);
        compter(static_cast<Classe>(std::min(genre, 8)));
        switch (genre) {
        case 0: // normal, anywhere
            return signe(normal(1 + sous(0x7FFE), significande()));
        case 1: { // subnormal
            const std::uint64_t m = (bits() & ~bit_haut) >> sous(64);
            return signe({m == 0 ? 1 : m, 0});
        }
        case 2: { // the ends of the normal range and their neighbours
            const Etendu bornes[] = {plus_petit_normal, plus_grand_fini, plus_petit_denormal,
                                     Etendu{~bit_haut, 0}};
            Etendu x = bornes[sous(4)];
            const int pas = sous(3);
            if (x.signe_exposant == 0x7FFE)
                x.significande -= static_cast<std::uint64_t>(pas);
            else if (x.signe_exposant == 1)
                x.significande += static_cast<std::uint64_t>(pas);
            return signe(x);
        }
        case 3: // powers of two
            return signe(normal(1 + sous(0x7FFE), bit_haut));
        case 4: // integers up to 2^64
            return signe(depuis_naturel(bits() >> sous(64)));
        case 5: // zeros
            return signe(Etendu{});
        case 6: // infinities and NaNs, quiet and signalling
            switch (sous(3)) {
            case 0:
                return signe(infini);
            case 1:
                return signe({bit_haut | (std::uint64_t{1} << 62) | (bits() >> 2), 0x7FFF});
            default:
                return signe({bit_haut | ((bits() >> 2) | 1), 0x7FFF});
            }
        case 7: // around one
            return signe(normal(biais - 2 + sous(5), significande()));
        default: { // random bits, made a valid encoding
            Etendu x{bits(), static_cast<std::uint16_t>(bits())};
            if (exposant_biaise(x) == 0)
                x.significande &= ~bit_haut;
            else
                x.significande |= bit_haut;
            return x;
        }
        }
    }

    // Two operands whose result lands near the overflow, near or below the smallest normal, in a
    // cancellation or on an exact tie, as the operation sees them; or two NaNs that differ at
    // most in their signs and quiet bits, where only the rule between equal payloads decides.
    std::pair<Etendu, Etendu> paire(Operation op) {
        const int genre = sous(9);
        if (genre >= 5)
            return {valeur_seule(), valeur_seule()};
        compter(static_cast<Classe>(static_cast<int>(Classe::vers_le_depassement) + genre));
        if (genre == 4) {
            const std::uint64_t charge = (bits() >> 2) | 1; // nonzero, so signalling stays a NaN
            const std::uint64_t silencieux = std::uint64_t{1} << 62;
            const int mode = sous(3); // both quiet, both signalling, one of each
            const Etendu a{bit_haut | charge | (mode == 0 ? silencieux : 0), 0x7FFF};
            const Etendu b{bit_haut | charge | (mode != 1 ? silencieux : 0), 0x7FFF};
            return {signe(a), signe(b)};
        }
        const int ea = 1 + sous(0x7FFE);
        const std::uint64_t ma = significande(), mb = significande();
        const bool produit = op == Operation::multiplication;
        const bool quotient = op == Operation::division;
        switch (genre) {
        case 0: { // the result's exponent at the top of the range
            const int cible = 0x7FFE + sous(4) - 2;
            if (produit)
                return {signe(normal(ea, ma)), signe(normal(cible - ea + biais, mb))};
            if (quotient)
                return {signe(normal(ea, ma)), signe(normal(ea - cible + biais, mb))};
            return {signe(normal(0x7FFE - sous(3), ma)), signe(normal(0x7FFE - sous(70), mb))};
        }
        case 1: { // the result's exponent about the subnormal range
            const int cible = 2 - sous(72);
            if (produit)
                return {signe(normal(ea, ma)), signe(normal(cible - ea + biais, mb))};
            if (quotient)
                return {signe(normal(ea, ma)), signe(normal(ea - cible + biais, mb))};
            return {signe(normal(sous(3), ma)), signe(normal(sous(70) - 66, mb))};
        }
        case 2: { // exact ties of the rounding
            if (produit) {
                // Two odd integers of 33 and 32 bits: a 65-bit odd product is half-way.
                const std::uint64_t x = (bits() >> 31) | (std::uint64_t{1} << 32) | 1;
                const std::uint64_t y = (bits() >> 32) | (std::uint64_t{1} << 31) | 1;
                const int e = biais + sous(40) - 20;
                return {signe(normal(e, x << 31)), signe(normal(e, y << 32))};
            }
            // a + half an ulp of a, or a third of one ulp (the quotient is never half-way).
            const Etendu a = signe(normal(ea, ma));
            const Etendu demi = normal(ea - 64, bit_haut);
            return {a, pile() ? demi : oppose(demi)};
        }
        default: { // cancellation: exponents equal or one apart, significands close
            const Etendu a = signe(normal(ea, ma));
            Etendu b = normal(ea - sous(2), ma - static_cast<std::uint64_t>(sous(1 << 16)));
            if (op == Operation::addition)
                b = oppose(b);
            return {a, est_negatif(a) ? oppose(b) : b};
        }
        }
    }

    const std::array<std::uint64_t, noms_classes.size()>& tirees() const { return tirees_; }

private:
    void compter(Classe c) { ++tirees_[static_cast<std::size_t>(c)]; }

    std::mt19937_64 alea_;
    std::array<std::uint64_t, noms_classes.size()> tirees_{};
};

std::string montrer(Etendu x) {
    std::ostringstream s;
    PrintTo(x, &s);
    return s.str();
}

std::uint64_t graine() {
    const char* texte = std::getenv("TRIGONEX_GRAINE");
    return texte != nullptr ? std::strtoull(texte, nullptr, 10) : 20260416;
}

std::uint64_t nombre_operations() {
    const char* texte = std::getenv("TRIGONEX_DIFFERENTIEL");
    return texte != nullptr ? std::strtoull(texte, nullptr, 10) : 1'200'000;
}

TEST(DifferentielX87, MemesBitsEtMemesIncidents) {
    std::fenv_t environnement;
    std::fegetenv(&environnement);
    ASSERT_EQ(std::fegetround(), FE_TONEAREST);

    const std::uint64_t total = nombre_operations();
    Tirage tirage(graine());
    std::uint64_t ecarts = 0;
    std::array<std::uint64_t, 4> par_operation{};
    std::array<std::uint64_t, 4> par_incident{};
    for (std::uint64_t i = 0; i < total; ++i) {
        const auto op = static_cast<Operation>(i % 4);
        const auto [a, b] = tirage.paire(op);
        const Calcul calcul = calculer(op, a, b);
        const Materiel attendu = calculer_x87(op, a, b);
        ++par_operation[static_cast<std::size_t>(op)];
        ++par_incident[static_cast<std::size_t>(attendu.incident)];
        if (calcul.valeur == attendu.valeur && calcul.incident == attendu.incident)
            continue;
        if (++ecarts <= 20)
            ADD_FAILURE() << montrer(a) << ' ' << noms_operations[static_cast<std::size_t>(op)]
                          << ' ' << montrer(b) << ": " << montrer(calcul.valeur) << " outcome "
                          << static_cast<int>(calcul.incident) << ", the x87 unit gives "
                          << montrer(attendu.valeur) << " outcome "
                          << static_cast<int>(attendu.incident);
    }
    std::fesetenv(&environnement);
    EXPECT_EQ(ecarts, 0u);

    // Each class and each outcome well represented: the sample draws each class for about one
    // operation in twelve or more, and each outcome comes out for one in forty or more.
    const std::uint64_t minimum = total / 100;
    for (std::size_t c = 0; c < noms_classes.size(); ++c)
        EXPECT_GE(tirage.tirees()[c], minimum) << noms_classes[c];
    const std::array noms_incidents = {"none", "invalid", "division by zero", "overflow"};
    for (std::size_t k = 0; k < noms_incidents.size(); ++k)
        EXPECT_GE(par_incident[k], minimum) << noms_incidents[k];
    std::cout << total << " operations (" << par_operation[0] << " *, " << par_operation[1]
              << " /, " << par_operation[2] << " +, " << par_operation[3] << " -; "
              << par_incident[1] << " invalid, " << par_incident[2] << " division by zero, "
              << par_incident[3] << " overflow), seed " << graine() << ", " << ecarts
              << " mismatches\n";
}

// Conversions, comparisons and the change of sign, on the same operands.
TEST(DifferentielX87, ConversionsComparaisonsEtSigne) {
    Tirage tirage(graine() + 1);
    for (int i = 0; i < 200'000; ++i) {
        const std::uint64_t u = tirage.bits() >> tirage.sous(64);
        const auto n = static_cast<std::int64_t>(tirage.bits()) >> tirage.sous(64);
        ASSERT_EQ(depuis_naturel(u), en_etendu(static_cast<long double>(u))) << u;
        ASSERT_EQ(depuis_entier(n), en_etendu(static_cast<long double>(n))) << n;

        const auto [a, b] = tirage.paire(Operation::addition);
        const long double x = en_long_double(a), y = en_long_double(b);
        const std::partial_ordering ordre = comparer(a, b);
        SCOPED_TRACE(montrer(a) + " " + montrer(b));
        ASSERT_EQ(ordre < 0, x < y);
        ASSERT_EQ(ordre > 0, x > y);
        ASSERT_EQ(ordre == 0, x == y);
        ASSERT_EQ(oppose(a), en_etendu(-x));
    }
}

} // namespace
} // namespace trigonex

#endif
