// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and rendering against independent models over many seeded random cases. Another seed
// can be tried with the environment variable TRIGONEX_GRAINE.
#include "nombre_x87.h"
#include "oracle_nombre.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using trigonex::x87::lire_nombre;
using trigonex::x87::rendre_nombre;
namespace oracle = trigonex::oracle;

namespace {

constexpr char virgule = ',';

std::uint64_t graine() {
    const char* texte = std::getenv("TRIGONEX_GRAINE");
    return texte != nullptr ? std::strtoull(texte, nullptr, 10) : 20240611;
}

class Hasard {
public:
    explicit Hasard(std::uint64_t decalage) : moteur_(graine() + decalage) {}

    long long entre(long long a, long long b) {
        return std::uniform_int_distribution<long long>(a, b)(moteur_);
    }
    bool pile(double p = 0.5) { return std::bernoulli_distribution(p)(moteur_); }
    std::uint64_t bits() { return moteur_(); }
    std::string chiffres(long long n) {
        std::string s;
        for (long long i = 0; i < n; ++i)
            s += static_cast<char>('0' + entre(0, 9));
        return s;
    }
    template <class T> const T& parmi(const std::vector<T>& v) {
        return v[static_cast<std::size_t>(entre(0, static_cast<long long>(v.size()) - 1))];
    }

private:
    std::mt19937_64 moteur_;
};

// Writes digits, a comma placed so that `apres` digits follow it, and the exponent that makes the
// power of ten n, with the optional dressing the reader allows.
std::string ecrire(Hasard& h, const std::string& chiffres, long long apres, long long n,
                   bool habiller = true) {
    std::string t;
    if (habiller)
        t.append(static_cast<std::size_t>(h.entre(0, 2)), ' ');
    if (h.pile(0.4))
        t += h.pile() ? '-' : '+';
    const long long avant = static_cast<long long>(chiffres.size()) - apres;
    t += chiffres.substr(0, static_cast<std::size_t>(avant));
    if (apres > 0 || h.pile(0.2)) {
        t += virgule;
        t += chiffres.substr(static_cast<std::size_t>(avant));
    }
    const long long exposant = n + apres;
    if (exposant != 0 || h.pile(0.2)) {
        t += h.pile() ? 'E' : 'e';
        if (exposant < 0)
            t += '-';
        else if (h.pile(0.3))
            t += '+';
        if (habiller && h.pile(0.1))
            t += "00";
        t += std::to_string(std::llabs(exposant));
    }
    if (habiller)
        t.append(static_cast<std::size_t>(h.entre(0, 2)), ' ');
    return t;
}

// Gathers the first few disagreements so that one failure reports them all.
class Ecarts {
public:
    void ajouter(const std::string& description) {
        ++nombre_;
        if (exemples_.size() < 10)
            exemples_.push_back(description);
    }
    testing::AssertionResult aucun(std::size_t sur) const {
        if (nombre_ == 0)
            return testing::AssertionSuccess() << sur << " cases agree";
        auto r = testing::AssertionFailure();
        r << nombre_ << " of " << sur << " cases differ (seed " << graine() << "), e.g.:";
        for (const auto& e : exemples_)
            r << "\n  " << e;
        return r;
    }

private:
    std::size_t nombre_ = 0;
    std::vector<std::string> exemples_;
};

std::string decrire(const std::optional<long double>& v) {
    if (!v)
        return "failure";
    std::ostringstream os;
    os.precision(21);
    os << *v;
    return os.str();
}

// --- reading -------------------------------------------------------------

// At most 19 digits and a power of ten within 27: the reading is the nearest extended value.
TEST(LectureHasard, EgaleStrtoldDansLeDomaineExact) {
    Hasard h(1);
    Ecarts ecarts;
    constexpr int total = 100'000;
    for (int i = 0; i < total; ++i) {
        const long long k = h.entre(1, 19);
        const std::string c = h.chiffres(k);
        const std::string t = ecrire(h, c, h.entre(0, k), h.entre(-27, 27));
        const auto lu = lire_nombre(t, virgule);
        const auto attendu = oracle::lire_strtold(t, virgule);
        if (lu.has_value() != attendu.has_value() || (lu && !oracle::memes_bits(*lu, *attendu)))
            ecarts.ajouter('"' + t + "\": " + decrire(lu) + " instead of " + decrire(attendu));
    }
    EXPECT_TRUE(ecarts.aucun(total));
}

// Decimal digits of values where the format's limits lie: the largest finite value, the smallest
// normal, the smallest denormal and half of it (where results start rounding to zero).
const std::vector<std::pair<std::string, long long>> bords = {
    {"118973149535723176502126385303", 4932},
    {"336210314311209350626267781732", -4932},
    {"364519953188247460252840593361", -4951},
    {"182259976594123730126420296680", -4951},
};

std::string texte_large(Hasard& h) {
    std::string c;
    long long puissance_visee; // decimal exponent of the leading digit
    const long long forme = h.entre(0, 9);
    if (forme <= 1) {
        // Close to an edge of the format: a prefix of its digits, the last ones disturbed.
        const auto& [bord, exposant] = h.parmi(bords);
        c = bord.substr(0, static_cast<std::size_t>(h.entre(3, 30)));
        const long long change = h.entre(0, 3);
        c = c.substr(0, c.size() - static_cast<std::size_t>(std::min<long long>(
                                       change, static_cast<long long>(c.size()) - 1))) +
            h.chiffres(change);
        puissance_visee = exposant;
    } else {
        const long long longueur = h.pile(0.7)   ? h.entre(1, 25)
                                   : h.pile(0.7) ? h.entre(26, 60)
                                                 : h.entre(61, 800);
        c = std::to_string(h.entre(1, 9)) + h.chiffres(longueur - 1);
        switch (forme) {
        case 2:
        case 3:
            puissance_visee = h.entre(4920, 4940); // around overflow
            break;
        case 4:
        case 5:
            puissance_visee = h.entre(-4970, -4920); // denormals and underflow
            break;
        default:
            puissance_visee = h.entre(-5000, 5000);
        }
    }
    if (h.pile(0.15))
        c = std::string(static_cast<std::size_t>(h.entre(1, 40)), '0') + c;
    // n such that the leading digit of c stands at 10^puissance_visee.
    const long long significatifs = static_cast<long long>(c.size() - c.find_first_not_of('0'));
    long long n = puissance_visee - (significatifs - 1);
    if (h.pile(0.05))
        n = h.entre(-5130, -5110); // around the power where the value becomes zero
    const long long total = static_cast<long long>(c.size());
    // The exponent written must stay within 4999 either way.
    const long long apres_min = std::max<long long>(0, -4999 - n);
    const long long apres_max = std::min<long long>(total, 4999 - n);
    if (apres_min > apres_max)
        return ecrire(h, c, total, std::max<long long>(n, -4999 - total));
    return ecrire(h, c, h.entre(apres_min, apres_max), n);
}

// Everywhere else the reading is not the nearest value: it is the algorithm's own rounding
// sequence, which the MPFR model repeats.
TEST(LectureHasard, EgaleLeModeleSurToutLeDomaine) {
    Hasard h(2);
    Ecarts ecarts;
    constexpr int total = 40'000;
    int echecs = 0;
    int denormaux = 0;
    for (int i = 0; i < total; ++i) {
        const std::string t = texte_large(h);
        const auto lu = lire_nombre(t, virgule);
        const auto attendu = oracle::lire_modele(t, virgule);
        if (lu.has_value() != attendu.has_value() || (lu && !oracle::memes_bits(*lu, *attendu)))
            ecarts.ajouter('"' + t + "\": " + decrire(lu) + " instead of " + decrire(attendu));
        echecs += !lu.has_value();
        denormaux += lu && *lu != 0.0L && std::fabs(*lu) < LDBL_MIN;
    }
    EXPECT_TRUE(ecarts.aucun(total));
    // The set must reach both ends of the format.
    EXPECT_GT(echecs, total / 50);
    EXPECT_GT(denormaux, total / 50);
}

TEST(LectureHasard, LeModeleEgaleStrtoldDansLeDomaineExact) {
    // The model is only trusted where it can itself be checked.
    Hasard h(3);
    Ecarts ecarts;
    constexpr int total = 20'000;
    for (int i = 0; i < total; ++i) {
        const long long k = h.entre(1, 19);
        const std::string t = ecrire(h, h.chiffres(k), h.entre(0, k), h.entre(-27, 27));
        const auto modele = oracle::lire_modele(t, virgule);
        const auto attendu = oracle::lire_strtold(t, virgule);
        if (modele.has_value() != attendu.has_value() ||
            (modele && !oracle::memes_bits(*modele, *attendu)))
            ecarts.ajouter('"' + t + "\": " + decrire(modele) + " instead of " + decrire(attendu));
    }
    EXPECT_TRUE(ecarts.aucun(total));
}

// --- rendering -----------------------------------------------------------

long double de_strtold(const std::string& texte) {
    return *oracle::lire_strtold(texte, virgule);
}

std::vector<long double> valeurs_a_rendre() {
    Hasard h(4);
    std::vector<long double> v = {
        0.0L,
        -0.0L,
        LDBL_TRUE_MIN,
        LDBL_MIN,
        -LDBL_MIN,
        std::nextafter(LDBL_MIN, 0.0L),
        std::nextafter(LDBL_MIN, 1.0L),
        LDBL_MAX,
        -LDBL_MAX,
        std::nextafter(LDBL_MAX, 0.0L),
    };
    const auto signe = [&h](long double x) { return h.pile() ? -x : x; };
    const auto mantisse = [&h] { return static_cast<long double>(h.bits() | (1ULL << 63)); };
    for (int i = 0; i < 40'000; ++i) // anywhere in the normal range
        v.push_back(signe(std::ldexp(mantisse(), static_cast<int>(h.entre(-16382, 16383)) - 63)));
    for (int i = 0; i < 10'000; ++i) // where the notation is fixed, or nearly
        v.push_back(signe(std::ldexp(mantisse(), static_cast<int>(h.entre(-20, 60)) - 63)));
    for (int i = 0; i < 2'000; ++i) // denormals
        v.push_back(
            signe(std::ldexp(static_cast<long double>(h.bits() >> h.entre(1, 63)), -16445)));
    for (int i = 0; i < 4'000; ++i) {
        // Exact ties at the 18th digit: odd m times 2^-k whose 19 digits end in 5.
        const int k = static_cast<int>(h.entre(1, 27));
        const auto cinq_k = static_cast<std::uint64_t>(std::pow(5.0L, k));
        const std::uint64_t bas = (1'000'000'000'000'000'000ULL + cinq_k - 1) / cinq_k;
        const std::uint64_t haut = 9'999'999'999'999'999'999ULL / cinq_k;
        std::uint64_t m = static_cast<std::uint64_t>(
                              h.entre(static_cast<long long>(bas), static_cast<long long>(haut))) |
                          1;
        if (m > haut)
            m -= 2;
        v.push_back(signe(std::ldexp(static_cast<long double>(m), -k)));
    }
    for (int i = 0; i < 4'000; ++i) {
        // Integers below 2^64 of 19 digits, exact: ties at the 18th digit, 4995 against 4985.
        std::string c = "1" + h.chiffres(14) + (h.pile() ? "499" : h.chiffres(3)) + "5";
        if (h.pile(0.3))
            c = "1" + h.chiffres(14) + "5000";
        v.push_back(signe(de_strtold(c)));
    }
    for (int i = 0; i < 6'000; ++i) {
        // A 5 in the 16th digit followed by zeros, and values that carry into a new leading
        // digit, at any scale; read correctly rounded so that the 18 digits are the ones written.
        const long long e = h.entre(-4900, 4900);
        const std::string c = h.pile()
                                  ? std::to_string(h.entre(1, 9)) + h.chiffres(14) + "5" +
                                        std::string(static_cast<std::size_t>(h.entre(0, 3)), '0')
                                  : std::string(static_cast<std::size_t>(h.entre(16, 20)), '9') +
                                        std::to_string(h.entre(0, 9));
        v.push_back(
            signe(de_strtold(c.substr(0, 1) + "." + c.substr(1) + "E" + std::to_string(e))));
    }
    return v;
}

const std::vector<long double>& valeurs() {
    static const std::vector<long double> v = valeurs_a_rendre();
    return v;
}

TEST(RenduHasard, EgaleLeModele) {
    Ecarts ecarts;
    for (const long double x : valeurs()) {
        const std::string r = rendre_nombre(x, virgule);
        const std::string attendu = oracle::rendre_modele(x, virgule);
        if (r != attendu)
            ecarts.ajouter(decrire(x) + ": \"" + r + "\" instead of \"" + attendu + '"');
    }
    EXPECT_TRUE(ecarts.aucun(valeurs().size()));
}

// The digits the rendering starts from, all 18 of them, before the cut to 15 can hide a fault.
TEST(RenduHasard, DixHuitChiffresEgalentLeModele) {
    Ecarts ecarts;
    std::size_t total = 0;
    for (const long double x : valeurs()) {
        const trigonex::Etendu e = trigonex::essai::en_etendu(x);
        if (trigonex::exposant_biaise(e) == 0)
            continue;
        ++total;
        const trigonex::DixHuitChiffres d = trigonex::dix_huit_chiffres(e);
        const auto [chiffres, exposant] = oracle::dix_huit_chiffres_modele(x);
        if (d.chiffres != chiffres || d.exposant != exposant)
            ecarts.ajouter(decrire(x) + ": " + std::to_string(d.chiffres) + "E" +
                           std::to_string(d.exposant) + " instead of " + std::to_string(chiffres) +
                           "E" + std::to_string(exposant));
    }
    EXPECT_TRUE(ecarts.aucun(total));
}

TEST(RenduHasard, SeRelitALIdentique) {
    Ecarts ecarts;
    for (const long double x : valeurs()) {
        const std::string r = rendre_nombre(x, virgule);
        const auto relu = lire_nombre(r, virgule);
        if (!relu) {
            ecarts.ajouter(decrire(x) + ": \"" + r + "\" does not read");
            continue;
        }
        // The one exception: the lowest normal values render as 3,36210314311209E-4932, which
        // lies below the normal range and so reads as a denormal, rendered "0".
        if (std::fabs(*relu) < LDBL_MIN && r != "0" && r.ends_with("3,36210314311209E-4932"))
            continue;
        const std::string r2 = rendre_nombre(*relu, virgule);
        if (r2 != r)
            ecarts.ajouter(decrire(x) + ": \"" + r + "\" then \"" + r2 + '"');
    }
    EXPECT_TRUE(ecarts.aucun(valeurs().size()));
}

} // namespace
