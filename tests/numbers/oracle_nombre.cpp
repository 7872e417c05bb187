// SPDX-License-Identifier: GPL-3.0-or-later
#include "oracle_nombre.h"

#include <algorithm>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <mpfr.h>

namespace trigonex::oracle {
namespace {

// Models reading and rendering of numbers a second way, to have results to compare against.
// decouper splits a text into sign, digits and exponent; lire_modele feeds those digits to MPFR
// one at a time, under the exponent range that PorteeX87 installs, then scales by cached powers of
// ten. rendre_modele goes the other way, from 18 decimal digits cut to 15, while lire_strtold
// hands the whole text to the C library. The digit test accepts an empty piece, which is why "5,"
// and "5E" pass decouper.
bool que_des_chiffres(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The x87 extended format seen by MPFR: 64-bit significand; largest exponent 2^16384 (MPFR
// writes values as 0.1xxx * 2^e); smallest subnormal 2^-16445 = 0.1 * 2^-16444.
constexpr long precision_x87 = 64;
constexpr mpfr_exp_t emin_x87 = -16444;
constexpr mpfr_exp_t emax_x87 = 16384;

// MPFR keeps its exponent range as library state, not in each number, so the range is saved here
// and put back on every exit, early returns included. Scopes nest: the one puissance_de_dix opens
// inside lire_modele's puts back the narrowed range, not the default.
class PorteeX87 {
public:
    PorteeX87() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
        mpfr_set_emin(emin_x87);
        mpfr_set_emax(emax_x87);
    }
    ~PorteeX87() {
        mpfr_set_emin(emin_);
        mpfr_set_emax(emax_);
    }
    PorteeX87(const PorteeX87&) = delete;
    PorteeX87& operator=(const PorteeX87&) = delete;

private:
    mpfr_exp_t emin_, emax_;
};

// Owns one 64-bit mpfr_t, so an operation that stores its result here rounds to the x87
// significand. Not copyable, because two copies would share the same digits and clear them twice.
class Reel {
public:
    Reel() { mpfr_init2(x_, precision_x87); }
    ~Reel() { mpfr_clear(x_); }
    Reel(const Reel&) = delete;
    Reel& operator=(const Reel&) = delete;
    mpfr_ptr get() { return x_; }

private:
    mpfr_t x_;
};

// Rounds an exact operation's result the way the x87 unit does when underflow is masked.
void arrondir_x87(mpfr_ptr x, int ternaire) {
    // x is already rounded to 64 bits. The ternary value tells on which side of the exact result
    // it fell, so the second cut, onto the coarser subnormal grid, still gives what a single
    // rounding would.
    mpfr_subnormalize(x, ternaire, MPFR_RNDN);
}

// 10^k rounded once to the extended format, k up to 4608.
mpfr_ptr puissance_de_dix(unsigned k) {
    // Filled on demand, one entry per exponent. k is not checked: lire_modele keeps it at 4608 or
    // less by settling n <= -5120 beforehand.
    static Reel table[4609];
    static bool pret[4609] = {};
    if (!pret[k]) {
        PorteeX87 portee;
        arrondir_x87(table[k].get(), mpfr_ui_pow_ui(table[k].get(), 10, k, MPFR_RNDN));
        pret[k] = true;
    }
    return table[k].get();
}

} // namespace

std::optional<Decoupage> decouper(std::string_view texte, char separateur) {
    const auto premier = texte.find_first_not_of(' ');
    if (premier == std::string_view::npos)
        return std::nullopt;
    const auto dernier = texte.find_last_not_of(' ');
    std::string_view coeur = texte.substr(premier, dernier - premier + 1);

    Decoupage d;
    if (coeur.front() == '+' || coeur.front() == '-') {
        d.negatif = coeur.front() == '-';
        coeur.remove_prefix(1);
    }
    const auto lettre = coeur.find_first_of("eE");
    const std::string_view corps = coeur.substr(0, lettre);
    std::string_view puissance =
        lettre == std::string_view::npos ? std::string_view{} : coeur.substr(lettre + 1);

    // Stops a lone sign and "E5". A lone separator is not empty, so it goes on with no digits at
    // all and lire_modele reads it as zero.
    if (corps.empty())
        return std::nullopt;
    const auto sep = corps.find(separateur);
    const std::string_view avant = corps.substr(0, sep);
    const std::string_view apres =
        sep == std::string_view::npos ? std::string_view{} : corps.substr(sep + 1);
    if (!que_des_chiffres(avant) || !que_des_chiffres(apres))
        return std::nullopt;
    d.chiffres = std::string(avant) + std::string(apres);
    d.apres_separateur = static_cast<long long>(apres.size());

    bool puissance_negative = false;
    if (!puissance.empty() && (puissance.front() == '+' || puissance.front() == '-')) {
        puissance_negative = puissance.front() == '-';
        puissance.remove_prefix(1);
    }
    if (!que_des_chiffres(puissance))
        return std::nullopt;
    // Every digit but the last must have been taken while the exponent was below 500.
    long long valeur = 0;
    for (std::size_t i = 0; i < puissance.size(); ++i) {
        // "1E4999" passes, since 499 is held before its last digit; "1E5000" is refused at 500.
        // Leading zeros cost nothing.
        if (i > 0 && valeur >= 500)
            return std::nullopt;
        valeur = valeur * 10 + (puissance[i] - '0');
    }
    d.exposant = puissance_negative ? -valeur : valeur;
    return d;
}

std::optional<long double> lire_modele(std::string_view texte, char separateur) {
    const std::optional<Decoupage> d = decouper(texte, separateur);
    if (!d)
        return std::nullopt;

    PorteeX87 portee;
    Reel v;
    mpfr_set_zero(v.get(), 1);
    // Each step is rounded, so once the digits no longer fit in 64 bits the result may differ from
    // the single rounding of lire_strtold.
    for (const char c : d->chiffres) {
        arrondir_x87(v.get(), mpfr_mul_ui(v.get(), v.get(), 10, MPFR_RNDN));
        arrondir_x87(v.get(),
                     mpfr_add_ui(v.get(), v.get(), static_cast<unsigned>(c - '0'), MPFR_RNDN));
    }
    const long long n = d->exposant - d->apres_separateur;
    if (n <= -5120) {
        mpfr_set_zero(v.get(), 1);
    } else {
        const unsigned long m = static_cast<unsigned long>(n < 0 ? -n : n);
        // Three powers, each applied with its own rounding, so their order counts. For m = 4999
        // they are 7, 384 and 4608; a part that is zero scales by 1.
        for (const unsigned long k : {m % 32, 32 * ((m / 32) % 16), 512 * (m / 512)}) {
            mpfr_ptr f = puissance_de_dix(static_cast<unsigned>(k));
            const int t = n > 0 ? mpfr_mul(v.get(), v.get(), f, MPFR_RNDN)
                                : mpfr_div(v.get(), v.get(), f, MPFR_RNDN);
            arrondir_x87(v.get(), t);
        }
    }
    // Done last, on zero too, so "-0" gives a negative zero.
    if (d->negatif)
        mpfr_neg(v.get(), v.get(), MPFR_RNDN);
    if (mpfr_inf_p(v.get()))
        return std::nullopt;
    return mpfr_get_ld(v.get(), MPFR_RNDN);
}

std::string rendre_modele(long double valeur, char separateur) {
    // Written as a negation so that a NaN also ends here, with the zeros and the subnormals.
    if (!(std::fabs(valeur) >= LDBL_MIN))
        return "0";
    Reel x;
    mpfr_set_ld(x.get(), std::fabs(valeur), MPFR_RNDN);
    char chiffres[32];
    mpfr_exp_t e = 0;
    mpfr_get_str(chiffres, &e, 10, 18, x.get(), MPFR_RNDN);

    // The cut to 15 digits as integer arithmetic on the 18 digits.
    std::uint64_t d18 = std::strtoull(chiffres, nullptr, 10);
    // Halves go up, judged on the 18 digits and not on the value itself. 999999999999999500
    // becomes 10^15, one digit too long, and the next test brings it back to 15 digits with e one
    // higher.
    std::uint64_t d15 = d18 / 1000 + (d18 % 1000 >= 500 ? 1 : 0);
    if (d15 == 1'000'000'000'000'000) {
        d15 /= 10;
        ++e;
    }
    std::string d = std::to_string(d15);
    d.erase(d.find_last_not_of('0') + 1);
    const long n = static_cast<long>(d.size());

    std::string texte = std::signbit(valeur) ? "-" : "";
    // MPFR puts the point before the first digit: 2.1 is 0.21 * 10^1, so d is "21" and e is 1.
    // Plain notation runs from 0,0001 (e = -3) up to 15 integer digits; 10^15 has e = 16 and comes
    // out as 1E15.
    if (e >= -3 && e <= 15) {
        if (e <= 0)
            texte += "0" + std::string(1, separateur) + std::string(-e, '0') + d;
        else if (n <= e)
            texte += d + std::string(e - n, '0');
        else
            texte += d.substr(0, e) + separateur + d.substr(e);
    } else {
        texte += d.substr(0, 1);
        if (n > 1)
            texte += separateur + d.substr(1);
        texte += "E" + std::to_string(static_cast<long>(e) - 1);
    }
    return texte;
}

std::pair<unsigned long long, long> dix_huit_chiffres_modele(long double valeur) {
    Reel x;
    mpfr_set_ld(x.get(), std::fabs(valeur), MPFR_RNDN);
    char chiffres[32];
    mpfr_exp_t e = 0;
    mpfr_get_str(chiffres, &e, 10, 18, x.get(), MPFR_RNDN);
    return {std::strtoull(chiffres, nullptr, 10), static_cast<long>(e) - 1};
}

std::optional<long double> lire_strtold(std::string_view texte, char separateur) {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    std::string s(texte);
    std::replace(s.begin(), s.end(), separateur, '.');
    const auto premier = s.find_first_not_of(' ');
    if (premier == std::string::npos)
        return std::nullopt;
    s = s.substr(premier, s.find_last_not_of(' ') - premier + 1);
    char* fin = nullptr;
    const long double v = strtold_l(s.c_str(), &fin, c);
    // The whole trimmed text must have been consumed. The form accepted is not decouper's: strtold
    // stops before the E of "5E", which decouper takes, and reads "0x10", which decouper refuses.
    if (fin != s.c_str() + s.size() || std::isinf(v))
        return std::nullopt;
    return v;
}

bool memes_bits(long double a, long double b) {
    // Only the 10 bytes of the format count; the padding is whatever.
    return std::memcmp(&a, &b, 10) == 0;
}

} // namespace trigonex::oracle
