// SPDX-License-Identifier: GPL-3.0-or-later
#include "etendu.h"

#include <array>
#include <bit>
#include <cstddef>
#include <optional>
#include <utility>

// A 128-bit integer makes the wide products and quotients cheap where the compiler has one; the
// portable code beside it gives the same results anywhere (the tests run both).
#if defined(__SIZEOF_INT128__) && !defined(TRIGONEX_SANS_ENTIER_128)
#define TRIGONEX_ENTIER_128 1
#else
#define TRIGONEX_ENTIER_128 0
#endif

namespace trigonex {
namespace {

constexpr int biais = 16383;
constexpr int exposant_special = 0x7FFF;
constexpr std::uint64_t bit_haut = std::uint64_t{1} << 63;
constexpr std::uint64_t bit_silencieux = std::uint64_t{1} << 62;

#if TRIGONEX_ENTIER_128
__extension__ typedef unsigned __int128 naturel128;
#endif

// --- wide integer steps ----------------------------------------------------------------------

struct Mot128 {
    std::uint64_t haut = 0;
    std::uint64_t bas = 0;
};

Mot128 produit(std::uint64_t a, std::uint64_t b) {
#if TRIGONEX_ENTIER_128
    const naturel128 p = static_cast<naturel128>(a) * b;
    return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
#else
    const std::uint64_t a0 = a & 0xFFFF'FFFF, a1 = a >> 32;
    const std::uint64_t b0 = b & 0xFFFF'FFFF, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t milieu = (p00 >> 32) + (p01 & 0xFFFF'FFFF) + (p10 & 0xFFFF'FFFF);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (milieu >> 32), (milieu << 32) | (p00 & 0xFFFF'FFFF)};
#endif
}

// (n.haut, n.bas) / d for n.haut < d, so that the quotient fits 64 bits.
std::uint64_t quotient(Mot128 n, std::uint64_t d, std::uint64_t& reste) {
#if TRIGONEX_ENTIER_128
    const naturel128 x = (static_cast<naturel128>(n.haut) << 64) | n.bas;
    reste = static_cast<std::uint64_t>(x % d);
    return static_cast<std::uint64_t>(x / d);
#else
    // Two steps of schoolbook division in base 2^32 on a normalised divisor.
    const int s = std::countl_zero(d);
    d <<= s;
    std::uint64_t haut = s == 0 ? n.haut : (n.haut << s) | (n.bas >> (64 - s));
    const std::uint64_t bas = n.bas << s;
    const std::uint64_t d1 = d >> 32, d0 = d & 0xFFFF'FFFF;
    std::uint64_t chiffres[2];
    for (int i = 0; i < 2; ++i) {
        const std::uint64_t suivant = i == 0 ? bas >> 32 : bas & 0xFFFF'FFFF;
        std::uint64_t q = haut / d1;
        std::uint64_t r = haut % d1;
        while (q >> 32 != 0 || q * d0 > ((r << 32) | suivant)) {
            --q;
            r += d1;
            if (r >> 32 != 0)
                break;
        }
        chiffres[i] = q;
        haut = ((haut << 32) | suivant) - q * d; // fits: the true remainder is below d
    }
    reste = haut >> s;
    return (chiffres[0] << 32) | chiffres[1];
#endif
}

// Right shift by n of the 128-bit (haut, bas), every bit shifted out kept as a sticky bit 0.
Mot128 decaler_droite_colle(Mot128 x, int n) {
    if (n == 0)
        return x;
    if (n < 64)
        return {x.haut >> n, (x.haut << (64 - n)) | (x.bas >> n) | ((x.bas << (64 - n)) != 0)};
    if (n == 64)
        return {0, x.haut | (x.bas != 0)};
    if (n < 128)
        return {0, (x.haut >> (n - 64)) | (((x.haut << (128 - n)) | x.bas) != 0)};
    return {0, (x.haut | x.bas) != 0};
}

Mot128 decaler_gauche(Mot128 x, int n) {
    if (n == 0)
        return x;
    if (n < 64)
        return {(x.haut << n) | (x.bas >> (64 - n)), x.bas << n};
    return {x.bas << (n - 64), 0};
}

// --- packing ---------------------------------------------------------------------------------

constexpr Etendu assembler(bool negatif, int exposant, std::uint64_t significande) {
    return {significande, static_cast<std::uint16_t>((negatif ? 0x8000 : 0) | exposant)};
}

// The one rounding: the value significande.extra x 2^(exposant - biais - 63), with bit 63 of
// significande set, rounded to nearest even onto the format, subnormals included.
Calcul arrondir(bool negatif, int exposant, std::uint64_t significande, std::uint64_t extra) {
    if (exposant <= 0) {
        const Mot128 x = decaler_droite_colle({significande, extra}, 1 - exposant);
        significande = x.haut;
        extra = x.bas;
        exposant = 0;
    }
    if (extra > bit_haut || (extra == bit_haut && (significande & 1) != 0)) {
        ++significande;
        if (significande == 0) {
            significande = bit_haut;
            ++exposant;
        } else if (exposant == 0 && (significande & bit_haut) != 0) {
            exposant = 1; // a subnormal rounded up to the smallest normal
        }
    }
    if (exposant >= exposant_special)
        return {assembler(negatif, exposant_special, bit_haut), Incident::depassement};
    return {assembler(negatif, exposant, significande), Incident::aucun};
}

// --- operands --------------------------------------------------------------------------------

enum class Genre { zero, fini, infini, nan, invalide };

struct Deplie {
    Genre genre;
    bool negatif;
    int exposant;               // biased, of bit 63 once normalised (below 1 for subnormals)
    std::uint64_t significande; // normalised: bit 63 set for finite nonzero values
};

Deplie deplier(Etendu x) {
    const bool negatif = est_negatif(x);
    const int e = exposant_biaise(x);
    const std::uint64_t m = x.significande;
    if (e == exposant_special) {
        if ((m & bit_haut) == 0)
            return {Genre::invalide, negatif, e, m}; // pseudo-infinity or pseudo-NaN
        return {(m << 1) == 0 ? Genre::infini : Genre::nan, negatif, e, m};
    }
    if (e == 0) {
        if (m == 0)
            return {Genre::zero, negatif, 0, 0};
        const int z = std::countl_zero(m); // a pseudo-denormal (z == 0) weighs as exponent 1
        return {Genre::fini, negatif, 1 - z, m << z};
    }
    if ((m & bit_haut) == 0)
        return {Genre::invalide, negatif, e, m}; // unnormal
    return {Genre::fini, negatif, e, m};
}

bool est_signalant(const Deplie& d) {
    return d.genre == Genre::nan && (d.significande & bit_silencieux) == 0;
}

// An operation with a NaN or an unsupported encoding among its operands, as the x87 unit does
// it: an unsupported encoding or a signalling NaN is invalid; of two NaNs the quiet one passes
// on, or the one with the larger significand; the NaN that passes on is made quiet.
bool nan_en_jeu(Etendu a, const Deplie& da, Etendu b, const Deplie& db, Calcul& resultat) {
    if (da.genre == Genre::invalide || db.genre == Genre::invalide) {
        resultat = {nan_par_defaut, Incident::invalide};
        return true;
    }
    const bool nan_a = da.genre == Genre::nan;
    const bool nan_b = db.genre == Genre::nan;
    if (!nan_a && !nan_b)
        return false;
    const bool signalant_a = est_signalant(da);
    const bool signalant_b = est_signalant(db);
    Etendu choisi = nan_a ? a : b;
    if (nan_a && nan_b) {
        if (signalant_a != signalant_b) {
            choisi = signalant_a ? b : a;
        } else {
            const std::uint64_t ma = a.significande | bit_silencieux;
            const std::uint64_t mb = b.significande | bit_silencieux;
            if (mb > ma || (mb == ma && b.signe_exposant < a.signe_exposant))
                choisi = b;
            else
                choisi = a;
        }
    }
    choisi.significande |= bit_silencieux;
    resultat = {choisi, signalant_a || signalant_b ? Incident::invalide : Incident::aucun};
    return true;
}

Calcul ajouter_finis(Deplie a, Deplie b) {
    if (a.exposant < b.exposant || (a.exposant == b.exposant && a.significande < b.significande)) {
        const Deplie t = a;
        a = b;
        b = t;
    }
    // b aligned on a over 128 bits; what falls off is a sticky bit, which leaves the low bit of
    // the sum or difference odd, so it can never pass for an exact tie.
    const Mot128 y = decaler_droite_colle({b.significande, 0}, a.exposant - b.exposant);
    if (a.negatif == b.negatif) {
        Mot128 s{a.significande + y.haut, y.bas};
        int e = a.exposant;
        if (s.haut < a.significande) {
            s = decaler_droite_colle(s, 1);
            s.haut |= bit_haut;
            ++e;
        }
        return arrondir(a.negatif, e, s.haut, s.bas);
    }
    Mot128 d{a.significande - y.haut - (y.bas != 0 ? 1 : 0), 0 - y.bas};
    if (d.haut == 0 && d.bas == 0)
        return {Etendu{}, Incident::aucun}; // exact cancellation gives +0 when rounding to nearest
    const int z = d.haut != 0 ? std::countl_zero(d.haut) : 64 + std::countl_zero(d.bas);
    d = decaler_gauche(d, z);
    return arrondir(a.negatif, a.exposant - z, d.haut, d.bas);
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

} // namespace

// --- operations --------------------------------------------------------------------------------

Etendu depuis_naturel(std::uint64_t n) {
    if (n == 0)
        return {};
    const int z = std::countl_zero(n);
    return assembler(false, biais + 63 - z, n << z);
}

Etendu depuis_entier(std::int64_t n) {
    const std::uint64_t grandeur =
        n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    const Etendu x = depuis_naturel(grandeur);
    return n < 0 ? oppose(x) : x;
}

Calcul multiplier(Etendu a, Etendu b) {
    const Deplie da = deplier(a), db = deplier(b);
    Calcul resultat;
    if (nan_en_jeu(a, da, b, db, resultat))
        return resultat;
    const bool negatif = da.negatif != db.negatif;
    if (da.genre == Genre::infini || db.genre == Genre::infini) {
        if (da.genre == Genre::zero || db.genre == Genre::zero)
            return {nan_par_defaut, Incident::invalide};
        return {assembler(negatif, exposant_special, bit_haut), Incident::aucun};
    }
    if (da.genre == Genre::zero || db.genre == Genre::zero)
        return {assembler(negatif, 0, 0), Incident::aucun};
    Mot128 p = produit(da.significande, db.significande);
    int e = da.exposant + db.exposant - biais + 1;
    if ((p.haut & bit_haut) == 0) {
        p = decaler_gauche(p, 1);
        --e;
    }
    return arrondir(negatif, e, p.haut, p.bas);
}

Calcul diviser(Etendu a, Etendu b) {
    const Deplie da = deplier(a), db = deplier(b);
    Calcul resultat;
    if (nan_en_jeu(a, da, b, db, resultat))
        return resultat;
    const bool negatif = da.negatif != db.negatif;
    if (da.genre == Genre::infini) {
        if (db.genre == Genre::infini)
            return {nan_par_defaut, Incident::invalide};
        return {assembler(negatif, exposant_special, bit_haut), Incident::aucun};
    }
    if (db.genre == Genre::infini)
        return {assembler(negatif, 0, 0), Incident::aucun};
    if (db.genre == Genre::zero) {
        if (da.genre == Genre::zero)
            return {nan_par_defaut, Incident::invalide};
        return {assembler(negatif, exposant_special, bit_haut), Incident::division_par_zero};
    }
    if (da.genre == Genre::zero)
        return {assembler(negatif, 0, 0), Incident::aucun};

    const std::uint64_t sa = da.significande, sb = db.significande;
    // The dividend placed so that the quotient has exactly 64 bits.
    Mot128 n;
    int e;
    if (sa < sb) {
        n = {sa, 0};
        e = da.exposant - db.exposant + biais - 1;
    } else {
        n = {sa >> 1, sa << 63};
        e = da.exposant - db.exposant + biais;
    }
    std::uint64_t reste;
    const std::uint64_t q = quotient(n, sb, reste);
    // Only where the remainder lies against half the divisor matters to the rounding.
    std::uint64_t extra = 0;
    if (reste != 0) {
        const std::uint64_t complement = sb - reste;
        extra = reste > complement    ? 0xC000'0000'0000'0000
                : reste == complement ? bit_haut
                                      : 0x4000'0000'0000'0000;
    }
    return arrondir(negatif, e, q, extra);
}

Calcul additionner(Etendu a, Etendu b) {
    const Deplie da = deplier(a), db = deplier(b);
    Calcul resultat;
    if (nan_en_jeu(a, da, b, db, resultat))
        return resultat;
    if (da.genre == Genre::infini || db.genre == Genre::infini) {
        if (da.genre == Genre::infini && db.genre == Genre::infini && da.negatif != db.negatif)
            return {nan_par_defaut, Incident::invalide};
        const bool negatif = da.genre == Genre::infini ? da.negatif : db.negatif;
        return {assembler(negatif, exposant_special, bit_haut), Incident::aucun};
    }
    if (da.genre == Genre::zero && db.genre == Genre::zero)
        return {assembler(da.negatif && db.negatif, 0, 0), Incident::aucun};
    if (da.genre == Genre::zero)
        return arrondir(db.negatif, db.exposant, db.significande, 0);
    if (db.genre == Genre::zero)
        return arrondir(da.negatif, da.exposant, da.significande, 0);
    return ajouter_finis(da, db);
}

Calcul soustraire(Etendu a, Etendu b) {
    // Not through the change of sign: a NaN subtrahend must pass on with its own sign.
    if (est_nan(b) || (exposant_biaise(b) != 0 && (b.significande & bit_haut) == 0))
        return additionner(a, b);
    return additionner(a, oppose(b));
}

std::partial_ordering comparer(Etendu a, Etendu b) {
    const Deplie da = deplier(a), db = deplier(b);
    if (da.genre == Genre::nan || db.genre == Genre::nan || da.genre == Genre::invalide ||
        db.genre == Genre::invalide)
        return std::partial_ordering::unordered;
    if (da.genre == Genre::zero && db.genre == Genre::zero)
        return std::partial_ordering::equivalent;
    // Magnitudes in order: zero, finite by exponent then significand, infinity.
    const auto rang = [](const Deplie& d) {
        return d.genre == Genre::zero ? std::pair<int, std::uint64_t>{-100, 0}
               : d.genre == Genre::infini
                   ? std::pair<int, std::uint64_t>{1 << 20, 0}
                   : std::pair<int, std::uint64_t>{d.exposant, d.significande};
    };
    const bool na = da.genre != Genre::zero && da.negatif;
    const bool nb = db.genre != Genre::zero && db.negatif;
    if (na != nb)
        return na ? std::partial_ordering::less : std::partial_ordering::greater;
    const std::strong_ordering grandeurs = rang(da) <=> rang(db);
    if (grandeurs == 0)
        return std::partial_ordering::equivalent;
    const bool plus_petit = (grandeurs < 0) != na;
    return plus_petit ? std::partial_ordering::less : std::partial_ordering::greater;
}

// --- decimal digits ----------------------------------------------------------------------------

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

namespace {

constexpr std::uint64_t puissances_de_dix[20] = {
    1,
    10,
    100,
    1'000,
    10'000,
    100'000,
    1'000'000,
    10'000'000,
    100'000'000,
    1'000'000'000,
    10'000'000'000,
    100'000'000'000,
    1'000'000'000'000,
    10'000'000'000'000,
    100'000'000'000'000,
    1'000'000'000'000'000,
    10'000'000'000'000'000,
    100'000'000'000'000'000,
    1'000'000'000'000'000'000,
    10'000'000'000'000'000'000u,
};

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
        const Mot128 a = produit(m, puissances_de_dix[-p]);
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
    const std::uint64_t diviseur = puissances_de_dix[p];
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

} // namespace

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
    return detail::dix_huit_chiffres_exacts(x);
}

} // namespace trigonex
