// SPDX-License-Identifier: GPL-3.0-or-later
// From an extended value's bits to its 18 significant decimal digits: exactly with 128-bit
// integers where they hold every step, else from 128-bit approximations of the powers of ten
// when those decide the rounding, else with exact big integers.
#include "etendu.h"
#include "etendu_arrondi.h"
#include "etendu_mots.h"
#include "puissances_de_dix.h"

#include <array>
#include <cstdint>
#include <optional>

namespace trigonex {
namespace {

constexpr std::uint64_t dix_puissance_17 = 100'000'000'000'000'000;
constexpr std::uint64_t dix_puissance_18 = 1'000'000'000'000'000'000;

// floor(log10(2^n)) for |n| below 2^15.
constexpr int log10_puissance_de_deux(int n) {
    return static_cast<int>((static_cast<std::int64_t>(n) * 1292913986) >> 32);
}

// Ties to even on the 18th digit; a carry out of the 18 digits gives 10^17 one decade up.
DixHuitChiffres conclure(std::uint64_t entier, int demi, int exposant) {
    if (demi > 0 || (demi == 0 && (entier & 1) != 0))
        ++entier;
    if (entier == dix_puissance_18)
        return {dix_puissance_17, exposant + 1};
    return {entier, exposant};
}

// --- exactly, with 128-bit integers -----------------------------------------------------------

struct Essai {
    std::uint64_t entier; // floor(m x 2^e / 10^p)
    int demi;             // where the fraction left lies against one half: -1, 0, 1
};

int contre_la_moitie(std::uint64_t reste, std::uint64_t diviseur) {
    const std::uint64_t complement = diviseur - reste;
    return reste < complement ? -1 : reste == complement ? 0 : 1;
}

// m x 2^e / 10^p when 128-bit integers hold every step exactly: the values a pupil types.
std::optional<Essai> essai_exact(std::uint64_t m, int e, int p) {
    if (p <= 0) {
        const int n = -e;
        if (-p > 19 || n <= 0 || n >= 128)
            return std::nullopt;
        const Mot128 a = produit(m, puissances_de_dix::entieres[-p]);
        const Mot128 q = n < 64 ? Mot128{a.haut >> n, (a.haut << (64 - n)) | (a.bas >> n)}
                                : Mot128{0, a.haut >> (n - 64)};
        if (q.haut != 0)
            return std::nullopt;
        // The bit of weight one half, then whether anything lies below it.
        const int b = n - 1;
        const bool moitie = b < 64 ? ((a.bas >> b) & 1) != 0 : ((a.haut >> (b - 64)) & 1) != 0;
        const bool dessous =
            b < 64 ? (a.bas & ((std::uint64_t{1} << b) - 1)) != 0
                   : a.bas != 0 || (a.haut & ((std::uint64_t{1} << (b - 64)) - 1)) != 0;
        return Essai{q.bas, !moitie ? -1 : dessous ? 1 : 0};
    }
    if (p > 19)
        return std::nullopt;
    const std::uint64_t diviseur = puissances_de_dix::entieres[p];
    std::uint64_t reste;
    if (e >= 0) {
        if (e > 63)
            return std::nullopt;
        const Mot128 a = decaler_gauche({0, m}, e);
        if (a.haut >= diviseur)
            return std::nullopt;
        const std::uint64_t q = quotient(a, diviseur, reste);
        return Essai{q, contre_la_moitie(reste, diviseur)};
    }
    const int n = -e;
    if (n >= 64 || diviseur > (~std::uint64_t{0} >> n))
        return std::nullopt;
    const std::uint64_t d = diviseur << n;
    return Essai{m / d, contre_la_moitie(m % d, d)};
}

// --- from approximations of the powers of ten ------------------------------------------------

using puissances_de_dix::Puissance128;

// 10^n to within 2^-126, n = 128 j + i.
Puissance128 puissance_approchee(int n) {
    const int j = (n >= 0 ? n : n - 127) / 128;
    const Puissance128& fine = puissances_de_dix::fines[n - 128 * j];
    if (j == 0)
        return fine;
    const Puissance128& grande = puissances_de_dix::grandes[j - puissances_de_dix::premier_grand];
    // The top 128 bits of the 256-bit product, renormalised.
    const Mot128 hh = produit(fine.haut, grande.haut);
    const Mot128 hb = produit(fine.haut, grande.bas);
    const Mot128 bh = produit(fine.bas, grande.haut);
    const Mot128 bb = produit(fine.bas, grande.bas);
    std::uint64_t mot1 = bb.haut;
    std::uint64_t retenue = 0;
    const auto ajouter = [](std::uint64_t& mot, std::uint64_t v) {
        mot += v;
        return mot < v ? std::uint64_t{1} : std::uint64_t{0};
    };
    retenue += ajouter(mot1, hb.bas);
    retenue += ajouter(mot1, bh.bas);
    std::uint64_t mot2 = hh.bas;
    std::uint64_t retenue2 = ajouter(mot2, retenue);
    retenue2 += ajouter(mot2, hb.haut);
    retenue2 += ajouter(mot2, bh.haut);
    std::uint64_t mot3 = hh.haut + retenue2;
    int exposant = fine.exposant + grande.exposant + 128;
    if ((mot3 & bit_haut) == 0) {
        mot3 = (mot3 << 1) | (mot2 >> 63);
        mot2 = (mot2 << 1) | (mot1 >> 63);
        --exposant;
    }
    return {mot3, mot2, exposant};
}

// x = m x 2^e x 10^q in fixed point, 64 bits each side of the point, to within 2 units of the
// last place when x is below 2^60; nothing when it does not fit.
std::optional<Mot128> produit_approche(std::uint64_t m, int e, int q) {
    const Puissance128 p = puissance_approchee(q);
    const Mot128 bas = produit(m, p.bas);
    const Mot128 haut = produit(m, p.haut);
    const std::uint64_t w0 = bas.bas;
    const std::uint64_t w1 = bas.haut + haut.bas;
    const std::uint64_t w2 = haut.haut + (w1 < haut.bas ? 1 : 0);
    // (w2, w1, w0) x 2^(e + exposant) = F x 2^-64
    const int s = -(e + p.exposant + 64);
    if (s < 64 || s >= 128)
        return std::nullopt;
    const Mot128 f =
        decaler_droite_colle({w2, w1}, s - 64); // the sticky bit stays below the margin
    (void)w0;
    return f;
}

// The digits from the approximation when it decides the rounding; nothing when x lies too near
// a half, where only the exact digits can tell.
std::optional<DixHuitChiffres> essai_approche(std::uint64_t m, int e, int k) {
    constexpr std::uint64_t marge = 8;
    for (int i = 0; i < 2; ++i) {
        const std::optional<Mot128> x = produit_approche(m, e, 17 - k);
        if (!x || x->haut >= dix_puissance_18)
            return std::nullopt;
        if (x->haut < dix_puissance_17) {
            --k;
            continue;
        }
        const std::uint64_t ecart = x->bas > bit_haut ? x->bas - bit_haut : bit_haut - x->bas;
        if (ecart <= marge)
            return std::nullopt;
        return conclure(x->haut, x->bas > bit_haut ? 1 : -1, k);
    }
    return std::nullopt;
}

// --- exact big integers, for the digits that the quick paths cannot settle -------------------

// A natural number of up to 530 x 32 bits: enough for 2^16445 times 10^20, the most the digits
// of an extended value ever need.
class Grand {
public:
    explicit Grand(std::uint64_t v) {
        while (v != 0) {
            mots_[taille_++] = static_cast<std::uint32_t>(v);
            v >>= 32;
        }
    }

    void multiplier(std::uint32_t facteur) {
        std::uint64_t retenue = 0;
        for (int i = 0; i < taille_; ++i) {
            const std::uint64_t p = static_cast<std::uint64_t>(mots_[i]) * facteur + retenue;
            mots_[i] = static_cast<std::uint32_t>(p);
            retenue = p >> 32;
        }
        if (retenue != 0)
            mots_[taille_++] = static_cast<std::uint32_t>(retenue);
    }

    void multiplier_puissance_dix(int n) {
        for (; n >= 9; n -= 9)
            multiplier(1'000'000'000);
        std::uint32_t f = 1;
        for (; n > 0; --n)
            f *= 10;
        multiplier(f);
    }

    void decaler(int n) {
        if (taille_ == 0)
            return;
        const int mots = n / 32;
        const int bits = n % 32;
        mots_[taille_] = 0;
        if (bits != 0) {
            for (int i = taille_; i > 0; --i)
                mots_[i] = (mots_[i] << bits) | (mots_[i - 1] >> (32 - bits));
            mots_[0] <<= bits;
            if (mots_[taille_] != 0)
                ++taille_;
        }
        if (mots != 0) {
            for (int i = taille_ - 1; i >= 0; --i)
                mots_[i + mots] = mots_[i];
            for (int i = 0; i < mots; ++i)
                mots_[i] = 0;
            taille_ += mots;
        }
    }

    int comparer(const Grand& autre) const {
        if (taille_ != autre.taille_)
            return taille_ < autre.taille_ ? -1 : 1;
        for (int i = taille_ - 1; i >= 0; --i)
            if (mots_[i] != autre.mots_[i])
                return mots_[i] < autre.mots_[i] ? -1 : 1;
        return 0;
    }

    // For this >= autre.
    void soustraire(const Grand& autre) {
        std::uint64_t emprunt = 0;
        for (int i = 0; i < taille_; ++i) {
            const std::uint64_t b = (i < autre.taille_ ? autre.mots_[i] : 0) + emprunt;
            emprunt = mots_[i] < b ? 1 : 0;
            mots_[i] = static_cast<std::uint32_t>(mots_[i] - b);
        }
        while (taille_ > 0 && mots_[taille_ - 1] == 0)
            --taille_;
    }

private:
    std::array<std::uint32_t, 531> mots_{};
    int taille_ = 0;
};

} // namespace

namespace detail {

DixHuitChiffres dix_huit_chiffres_exacts(Etendu x) {
    const Deplie d = deplier(x);
    const int e2 = d.exposant - biais; // the value lies in [2^e2, 2^(e2 + 1))
    const int e = e2 - 63;             // the weight of the significand's last bit
    int k = log10_puissance_de_deux(e2 + 1);

    // x / 10^(k - 17) = r / s exactly, in [10^16, 10^18).
    Grand r(d.significande);
    Grand s(1);
    if (e >= 0)
        r.decaler(e);
    else
        s.decaler(-e);
    const int p = k - 17;
    if (p >= 0)
        s.multiplier_puissance_dix(p);
    else
        r.multiplier_puissance_dix(-p);
    Grand t = s;
    t.multiplier_puissance_dix(17);
    if (r.comparer(t) < 0) {
        r.multiplier(10);
        --k;
    }
    // One digit at a time, r / t in [1, 10) before each.
    std::uint64_t entier = 0;
    for (int i = 0; i < 18; ++i) {
        unsigned chiffre = 0;
        while (r.comparer(t) >= 0) {
            r.soustraire(t);
            ++chiffre;
        }
        entier = entier * 10 + chiffre;
        if (i < 17)
            r.multiplier(10);
    }
    r.decaler(1);
    return conclure(entier, r.comparer(t), k);
}

} // namespace detail

DixHuitChiffres dix_huit_chiffres(Etendu x) {
    const Deplie d = deplier(x);
    const int e2 = d.exposant - biais;
    const int e = e2 - 63;
    int k = log10_puissance_de_deux(e2 + 1);
    for (int i = 0; i < 2; ++i) {
        const std::optional<Essai> essai = essai_exact(d.significande, e, k - 17);
        if (!essai)
            break;
        if (essai->entier < dix_puissance_17) {
            --k;
            continue;
        }
        return conclure(essai->entier, essai->demi, k);
    }
    if (const std::optional<DixHuitChiffres> approche = essai_approche(d.significande, e, k))
        return *approche;
    return detail::dix_huit_chiffres_exacts(x);
}

} // namespace trigonex