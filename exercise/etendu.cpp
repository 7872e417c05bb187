// SPDX-License-Identifier: GPL-3.0-or-later
#include "etendu.h"

#include <array>
#include <bit>
#include <cstddef>
#include <optional>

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

// Division without a divide instruction (which costs more here than a dozen products): by the
// reciprocal of the normalised divisor, v = floor((2^128 - 1) / d) - 2^64, itself found by
// Newton's iteration from an 8-bit table (Moeller and Granlund, "Improved division by invariant
// integers", 2011).
constexpr std::array<std::uint16_t, 256> inverses_approches = [] {
    std::array<std::uint16_t, 256> t{};
    for (unsigned i = 0; i < 256; ++i)
        t[i] = static_cast<std::uint16_t>(((1u << 19) - 3 * (1u << 8)) / (i + 256));
    return t;
}();

// For 2^63 <= d.
std::uint64_t reciproque(std::uint64_t d) {
    const std::uint64_t d0 = d & 1;
    const std::uint64_t d9 = d >> 55;
    const std::uint64_t d40 = (d >> 24) + 1;
    const std::uint64_t d63 = (d >> 1) + d0;
    const std::uint64_t v0 = inverses_approches[d9 - 256];
    const std::uint64_t v1 = (v0 << 11) - ((v0 * v0 * d40) >> 40) - 1;
    const std::uint64_t v2 = (v1 << 13) + ((v1 * ((std::uint64_t{1} << 60) - v1 * d40)) >> 47);
    const std::uint64_t e = ((v2 >> 1) & (0 - d0)) - v2 * d63;
    const std::uint64_t v3 = (produit(v2, e).haut >> 1) + (v2 << 31);
    Mot128 p = produit(v3, d);
    p.bas += d;
    p.haut += d + (p.bas < d ? 1 : 0);
    return v3 - p.haut;
}

// (n.haut, n.bas) / d for n.haut < d, so that the quotient fits 64 bits.
std::uint64_t quotient(Mot128 n, std::uint64_t d, std::uint64_t& reste) {
    const int s = std::countl_zero(d);
    d <<= s;
    const std::uint64_t u1 = s == 0 ? n.haut : (n.haut << s) | (n.bas >> (64 - s));
    const std::uint64_t u0 = n.bas << s;
    const std::uint64_t v = reciproque(d);
    Mot128 q = produit(v, u1);
    q.bas += u0;
    q.haut += u1 + 1 + (q.bas < u0 ? 1 : 0);
    std::uint64_t r = u0 - q.haut * d;
    if (r > q.bas) {
        --q.haut;
        r += d;
    }
    if (r >= d) {
        ++q.haut;
        r -= d;
    }
    reste = r >> s;
    return q.haut;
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
        return d.genre == Genre::zero ? -100 : d.genre == Genre::infini ? 1 << 20 : d.exposant;
    };
    const auto significande = [](const Deplie& d) {
        return d.genre == Genre::fini ? d.significande : 0;
    };
    const bool na = da.genre != Genre::zero && da.negatif;
    const bool nb = db.genre != Genre::zero && db.negatif;
    if (na != nb)
        return na ? std::partial_ordering::less : std::partial_ordering::greater;
    const int ra = rang(da), rb = rang(db);
    const std::uint64_t sa = significande(da), sb = significande(db);
    if (ra == rb && sa == sb)
        return std::partial_ordering::equivalent;
    const bool plus_petit = (ra < rb || (ra == rb && sa < sb)) != na;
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

// 10^n ~ (haut, bas) x 2^exposant, the 128 bits rounded to nearest: a relative error of 2^-128
// at most. Powers 10^(128 j + i) are made of two of them.
struct Puissance128 {
    std::uint64_t haut;
    std::uint64_t bas;
    int exposant;
};

constexpr Puissance128 puissances_fines[128] = {
    {0x8000'0000'0000'0000, 0x0000'0000'0000'0000, -127}, // 1e0
    {0xA000'0000'0000'0000, 0x0000'0000'0000'0000, -124}, // 1e1
    {0xC800'0000'0000'0000, 0x0000'0000'0000'0000, -121}, // 1e2
    {0xFA00'0000'0000'0000, 0x0000'0000'0000'0000, -118}, // 1e3
    {0x9C40'0000'0000'0000, 0x0000'0000'0000'0000, -114}, // 1e4
    {0xC350'0000'0000'0000, 0x0000'0000'0000'0000, -111}, // 1e5
    {0xF424'0000'0000'0000, 0x0000'0000'0000'0000, -108}, // 1e6
    {0x9896'8000'0000'0000, 0x0000'0000'0000'0000, -104}, // 1e7
    {0xBEBC'2000'0000'0000, 0x0000'0000'0000'0000, -101}, // 1e8
    {0xEE6B'2800'0000'0000, 0x0000'0000'0000'0000, -98},  // 1e9
    {0x9502'F900'0000'0000, 0x0000'0000'0000'0000, -94},  // 1e10
    {0xBA43'B740'0000'0000, 0x0000'0000'0000'0000, -91},  // 1e11
    {0xE8D4'A510'0000'0000, 0x0000'0000'0000'0000, -88},  // 1e12
    {0x9184'E72A'0000'0000, 0x0000'0000'0000'0000, -84},  // 1e13
    {0xB5E6'20F4'8000'0000, 0x0000'0000'0000'0000, -81},  // 1e14
    {0xE35F'A931'A000'0000, 0x0000'0000'0000'0000, -78},  // 1e15
    {0x8E1B'C9BF'0400'0000, 0x0000'0000'0000'0000, -74},  // 1e16
    {0xB1A2'BC2E'C500'0000, 0x0000'0000'0000'0000, -71},  // 1e17
    {0xDE0B'6B3A'7640'0000, 0x0000'0000'0000'0000, -68},  // 1e18
    {0x8AC7'2304'89E8'0000, 0x0000'0000'0000'0000, -64},  // 1e19
    {0xAD78'EBC5'AC62'0000, 0x0000'0000'0000'0000, -61},  // 1e20
    {0xD8D7'26B7'177A'8000, 0x0000'0000'0000'0000, -58},  // 1e21
    {0x8786'7832'6EAC'9000, 0x0000'0000'0000'0000, -54},  // 1e22
    {0xA968'163F'0A57'B400, 0x0000'0000'0000'0000, -51},  // 1e23
    {0xD3C2'1BCE'CCED'A100, 0x0000'0000'0000'0000, -48},  // 1e24
    {0x8459'5161'4014'84A0, 0x0000'0000'0000'0000, -44},  // 1e25
    {0xA56F'A5B9'9019'A5C8, 0x0000'0000'0000'0000, -41},  // 1e26
    {0xCECB'8F27'F420'0F3A, 0x0000'0000'0000'0000, -38},  // 1e27
    {0x813F'3978'F894'0984, 0x4000'0000'0000'0000, -34},  // 1e28
    {0xA18F'07D7'36B9'0BE5, 0x5000'0000'0000'0000, -31},  // 1e29
    {0xC9F2'C9CD'0467'4EDE, 0xA400'0000'0000'0000, -28},  // 1e30
    {0xFC6F'7C40'4581'2296, 0x4D00'0000'0000'0000, -25},  // 1e31
    {0x9DC5'ADA8'2B70'B59D, 0xF020'0000'0000'0000, -21},  // 1e32
    {0xC537'1912'364C'E305, 0x6C28'0000'0000'0000, -18},  // 1e33
    {0xF684'DF56'C3E0'1BC6, 0xC732'0000'0000'0000, -15},  // 1e34
    {0x9A13'0B96'3A6C'115C, 0x3C7F'4000'0000'0000, -11},  // 1e35
    {0xC097'CE7B'C907'15B3, 0x4B9F'1000'0000'0000, -8},   // 1e36
    {0xF0BD'C21A'BB48'DB20, 0x1E86'D400'0000'0000, -5},   // 1e37
    {0x9676'9950'B50D'88F4, 0x1314'4480'0000'0000, -1},   // 1e38
    {0xBC14'3FA4'E250'EB31, 0x17D9'55A0'0000'0000, 2},    // 1e39
    {0xEB19'4F8E'1AE5'25FD, 0x5DCF'AB08'0000'0000, 5},    // 1e40
    {0x92EF'D1B8'D0CF'37BE, 0x5AA1'CAE5'0000'0000, 9},    // 1e41
    {0xB7AB'C627'0503'05AD, 0xF14A'3D9E'4000'0000, 12},   // 1e42
    {0xE596'B7B0'C643'C719, 0x6D9C'CD05'D000'0000, 15},   // 1e43
    {0x8F7E'32CE'7BEA'5C6F, 0xE482'0023'A200'0000, 19},   // 1e44
    {0xB35D'BF82'1AE4'F38B, 0xDDA2'802C'8A80'0000, 22},   // 1e45
    {0xE035'2F62'A19E'306E, 0xD50B'2037'AD20'0000, 25},   // 1e46
    {0x8C21'3D9D'A502'DE45, 0x4526'F422'CC34'0000, 29},   // 1e47
    {0xAF29'8D05'0E43'95D6, 0x9670'B12B'7F41'0000, 32},   // 1e48
    {0xDAF3'F046'51D4'7B4C, 0x3C0C'DD76'5F11'4000, 35},   // 1e49
    {0x88D8'762B'F324'CD0F, 0xA588'0A69'FB6A'C800, 39},   // 1e50
    {0xAB0E'93B6'EFEE'0053, 0x8EEA'0D04'7A45'7A00, 42},   // 1e51
    {0xD5D2'38A4'ABE9'8068, 0x72A4'9045'98D6'D880, 45},   // 1e52
    {0x85A3'6366'EB71'F041, 0x47A6'DA2B'7F86'4750, 49},   // 1e53
    {0xA70C'3C40'A64E'6C51, 0x9990'90B6'5F67'D924, 52},   // 1e54
    {0xD0CF'4B50'CFE2'0765, 0xFFF4'B4E3'F741'CF6D, 55},   // 1e55
    {0x8281'8F12'81ED'449F, 0xBFF8'F10E'7A89'21A4, 59},   // 1e56
    {0xA321'F2D7'2268'95C7, 0xAFF7'2D52'192B'6A0D, 62},   // 1e57
    {0xCBEA'6F8C'EB02'BB39, 0x9BF4'F8A6'9F76'4490, 65},   // 1e58
    {0xFEE5'0B70'25C3'6A08, 0x02F2'36D0'4753'D5B5, 68},   // 1e59
    {0x9F4F'2726'179A'2245, 0x01D7'6242'2C94'6591, 72},   // 1e60
    {0xC722'F0EF'9D80'AAD6, 0x424D'3AD2'B7B9'7EF5, 75},   // 1e61
    {0xF8EB'AD2B'84E0'D58B, 0xD2E0'8987'65A7'DEB2, 78},   // 1e62
    {0x9B93'4C3B'330C'8577, 0x63CC'55F4'9F88'EB2F, 82},   // 1e63
    {0xC278'1F49'FFCF'A6D5, 0x3CBF'6B71'C76B'25FB, 85},   // 1e64
    {0xF316'271C'7FC3'908A, 0x8BEF'464E'3945'EF7A, 88},   // 1e65
    {0x97ED'D871'CFDA'3A56, 0x9775'8BF0'E3CB'B5AC, 92},   // 1e66
    {0xBDE9'4E8E'43D0'C8EC, 0x3D52'EEED'1CBE'A317, 95},   // 1e67
    {0xED63'A231'D4C4'FB27, 0x4CA7'AAA8'63EE'4BDD, 98},   // 1e68
    {0x945E'455F'24FB'1CF8, 0x8FE8'CAA9'3E74'EF6A, 102},  // 1e69
    {0xB975'D6B6'EE39'E436, 0xB3E2'FD53'8E12'2B45, 105},  // 1e70
    {0xE7D3'4C64'A9C8'5D44, 0x60DB'BCA8'7196'B616, 108},  // 1e71
    {0x90E4'0FBE'EA1D'3A4A, 0xBC89'55E9'46FE'31CE, 112},  // 1e72
    {0xB51D'13AE'A4A4'88DD, 0x6BAB'AB63'98BD'BE41, 115},  // 1e73
    {0xE264'589A'4DCD'AB14, 0xC696'963C'7EED'2DD2, 118},  // 1e74
    {0x8D7E'B760'70A0'8AEC, 0xFC1E'1DE5'CF54'3CA3, 122},  // 1e75
    {0xB0DE'6538'8CC8'ADA8, 0x3B25'A55F'4329'4BCC, 125},  // 1e76
    {0xDD15'FE86'AFFA'D912, 0x49EF'0EB7'13F3'9EBF, 128},  // 1e77
    {0x8A2D'BF14'2DFC'C7AB, 0x6E35'6932'6C78'4337, 132},  // 1e78
    {0xACB9'2ED9'397B'F996, 0x49C2'C37F'0796'5405, 135},  // 1e79
    {0xD7E7'7A8F'87DA'F7FB, 0xDC33'745E'C97B'E906, 138},  // 1e80
    {0x86F0'AC99'B4E8'DAFD, 0x69A0'28BB'3DED'71A4, 142},  // 1e81
    {0xA8AC'D7C0'2223'11BC, 0xC408'32EA'0D68'CE0D, 145},  // 1e82
    {0xD2D8'0DB0'2AAB'D62B, 0xF50A'3FA4'90C3'0190, 148},  // 1e83
    {0x83C7'088E'1AAB'65DB, 0x7926'67C6'DA79'E0FA, 152},  // 1e84
    {0xA4B8'CAB1'A156'3F52, 0x5770'01B8'9118'5939, 155},  // 1e85
    {0xCDE6'FD5E'09AB'CF26, 0xED4C'0226'B55E'6F87, 158},  // 1e86
    {0x80B0'5E5A'C60B'6178, 0x544F'8158'315B'05B4, 162},  // 1e87
    {0xA0DC'75F1'778E'39D6, 0x6963'61AE'3DB1'C721, 165},  // 1e88
    {0xC913'936D'D571'C84C, 0x03BC'3A19'CD1E'38EA, 168},  // 1e89
    {0xFB58'7849'4ACE'3A5F, 0x04AB'48A0'4065'C724, 171},  // 1e90
    {0x9D17'4B2D'CEC0'E47B, 0x62EB'0D64'283F'9C76, 175},  // 1e91
    {0xC45D'1DF9'4271'1D9A, 0x3BA5'D0BD'324F'8394, 178},  // 1e92
    {0xF574'6577'930D'6500, 0xCA8F'44EC'7EE3'6479, 181},  // 1e93
    {0x9968'BF6A'BBE8'5F20, 0x7E99'8B13'CF4E'1ECC, 185},  // 1e94
    {0xBFC2'EF45'6AE2'76E8, 0x9E3F'EDD8'C321'A67F, 188},  // 1e95
    {0xEFB3'AB16'C59B'14A2, 0xC5CF'E94E'F3EA'101E, 191},  // 1e96
    {0x95D0'4AEE'3B80'ECE5, 0xBBA1'F1D1'5872'4A13, 195},  // 1e97
    {0xBB44'5DA9'CA61'281F, 0x2A8A'6E45'AE8E'DC98, 198},  // 1e98
    {0xEA15'7514'3CF9'7226, 0xF52D'09D7'1A32'93BE, 201},  // 1e99
    {0x924D'692C'A61B'E758, 0x593C'2626'705F'9C56, 205},  // 1e100
    {0xB6E0'C377'CFA2'E12E, 0x6F8B'2FB0'0C77'836C, 208},  // 1e101
    {0xE498'F455'C38B'997A, 0x0B6D'FB9C'0F95'6447, 211},  // 1e102
    {0x8EDF'98B5'9A37'3FEC, 0x4724'BD41'89BD'5EAC, 215},  // 1e103
    {0xB297'7EE3'00C5'0FE7, 0x58ED'EC91'EC2C'B658, 218},  // 1e104
    {0xDF3D'5E9B'C0F6'53E1, 0x2F29'67B6'6737'E3ED, 221},  // 1e105
    {0x8B86'5B21'5899'F46C, 0xBD79'E0D2'0082'EE74, 225},  // 1e106
    {0xAE67'F1E9'AEC0'7187, 0xECD8'5906'80A3'AA11, 228},  // 1e107
    {0xDA01'EE64'1A70'8DE9, 0xE80E'6F48'20CC'9496, 231},  // 1e108
    {0x8841'34FE'9086'58B2, 0x3109'058D'147F'DCDE, 235},  // 1e109
    {0xAA51'823E'34A7'EEDE, 0xBD4B'46F0'599F'D415, 238},  // 1e110
    {0xD4E5'E2CD'C1D1'EA96, 0x6C9E'18AC'7007'C91A, 241},  // 1e111
    {0x850F'ADC0'9923'329E, 0x03E2'CF6B'C604'DDB0, 245},  // 1e112
    {0xA653'9930'BF6B'FF45, 0x84DB'8346'B786'151D, 248},  // 1e113
    {0xCFE8'7F7C'EF46'FF16, 0xE612'6418'6567'9A64, 251},  // 1e114
    {0x81F1'4FAE'158C'5F6E, 0x4FCB'7E8F'3F60'C07E, 255},  // 1e115
    {0xA26D'A399'9AEF'7749, 0xE3BE'5E33'0F38'F09E, 258},  // 1e116
    {0xCB09'0C80'01AB'551C, 0x5CAD'F5BF'D307'2CC5, 261},  // 1e117
    {0xFDCB'4FA0'0216'2A63, 0x73D9'732F'C7C8'F7F7, 264},  // 1e118
    {0x9E9F'11C4'014D'DA7E, 0x2867'E7FD'DCDD'9AFA, 268},  // 1e119
    {0xC646'D635'01A1'511D, 0xB281'E1FD'5415'01B9, 271},  // 1e120
    {0xF7D8'8BC2'4209'A565, 0x1F22'5A7C'A91A'4227, 274},  // 1e121
    {0x9AE7'5759'6946'075F, 0x3375'788D'E9B0'6958, 278},  // 1e122
    {0xC1A1'2D2F'C397'8937, 0x0052'D6B1'641C'83AE, 281},  // 1e123
    {0xF209'787B'B47D'6B84, 0xC067'8C5D'BD23'A49A, 284},  // 1e124
    {0x9745'EB4D'50CE'6332, 0xF840'B7BA'9636'46E0, 288},  // 1e125
    {0xBD17'6620'A501'FBFF, 0xB650'E5A9'3BC3'D898, 291},  // 1e126
    {0xEC5D'3FA8'CE42'7AFF, 0xA3E5'1F13'8AB4'CEBE, 294},  // 1e127
};
constexpr int premier_grand = -39;
constexpr Puissance128 puissances_grandes[78] = {
    {0xF4B6'ACD4'DF29'55B1, 0xF273'31DA'5577'87EC, -16711}, // 1e-4992
    {0x8D36'F697'1766'349C, 0xAC63'4542'49B7'71C8, -16285}, // 1e-4864
    {0xA2FA'A242'A3BD'093C, 0xC623'64C2'60A8'87E2, -15860}, // 1e-4736
    {0xBC19'05F3'E898'CCA2, 0x41A8'BCD5'77F7'A7D8, -15435}, // 1e-4608
    {0xD916'7AB0'C196'5798, 0xA8ED'FFDC'CFE4'DB4C, -15010}, // 1e-4480
    {0xFA8B'BF51'7F29'408A, 0x31C0'368C'CB2C'5758, -14585}, // 1e-4352
    {0x9094'8EA6'C52E'5802, 0xD696'0685'C12C'D7C2, -14159}, // 1e-4224
    {0xA6DD'04C8'D2CE'9FDE, 0x2DE3'8123'A1C3'CFFC, -13734}, // 1e-4096
    {0xC094'AA3E'DDB2'02E4, 0x1A09'6FC7'3587'88C3, -13309}, // 1e-3968
    {0xDE42'FF8D'37CA'D87F, 0x1463'EF48'8D52'26CC, -12884}, // 1e-3840
    {0x8042'33BF'4B0B'191C, 0x752C'D52F'AFAF'4AF2, -12458}, // 1e-3712
    {0x9406'AF8F'83FD'6265, 0x4B4D'E34E'0EBC'3E06, -12033}, // 1e-3584
    {0xAAD7'1A5A'AB16'DC6C, 0x5086'FDEC'F2F6'41C6, -11608}, // 1e-3456
    {0xC52B'A8A6'AEB1'5D92, 0x9E98'CB98'4F0D'3051, -11183}, // 1e-3328
    {0xE38F'15B5'1B84'40F7, 0x31EA'85E8'08DE'BA7F, -10758}, // 1e-3200
    {0x8350'BF3C'9157'5A87, 0xE79E'236B'F8BF'47A9, -10332}, // 1e-3072
    {0x978D'D69A'F60D'C360, 0xE1E2'0CFD'1289'138D, -9907},  // 1e-2944
    {0xAEE9'7391'1228'ABCA, 0xE318'7C34'500D'9AB4, -9482},  // 1e-2816
    {0xC9DE'A80D'6283'A34C, 0x474B'3CB1'FE1D'6A80, -9057},  // 1e-2688
    {0xE8FB'7DC2'DEC0'A404, 0x598E'EC7D'4175'4C09, -8632},  // 1e-2560
    {0x8671'F145'6827'8BEA, 0x1382'04EA'6259'27F8, -8206},  // 1e-2432
    {0x9B2A'840F'28A1'638F, 0xE393'A9C0'32FB'0C34, -7781},  // 1e-2304
    {0xB314'A477'28F9'CD6C, 0x9063'0161'3039'2DF8, -7356},  // 1e-2176
    {0xCEAE'534F'3436'2DE4, 0x4925'12D4'F2EA'D2CC, -6931},  // 1e-2048
    {0xEE88'FCE8'152A'48DF, 0xBFE3'C33C'5866'8242, -6506},  // 1e-1920
    {0x89A6'3BA4'C497'B50E, 0x6C83'AD12'60FF'20F5, -6080},  // 1e-1792
    {0x9EDD'3B40'CBF4'57E6, 0x52FF'A3F3'ADCD'F125, -5655},  // 1e-1664
    {0xB759'449F'52A7'11B2, 0x68E1'EB75'3401'22D4, -5230},  // 1e-1536
    {0xD39B'595A'D755'EA09, 0x7B5B'520A'A67D'2087, -4805},  // 1e-1408
    {0xF438'5D09'75ED'BABE, 0x1F4B'F665'3CD3'B978, -4380},  // 1e-1280
    {0x8CEE'12DB'E4A0'D94D, 0x1668'CD8F'AD29'4D81, -3954},  // 1e-1152
    {0xA2A6'82A5'DA57'C0BD, 0x87A6'0158'6BD3'F699, -3529},  // 1e-1024
    {0xBBB7'EF38'BB82'7F2D, 0x6D4A'A5B5'0BB5'DC0D, -3104},  // 1e-896
    {0xD8A6'6D4A'505D'E96B, 0x5AE1'B259'4611'7390, -2679},  // 1e-768
    {0xFA0A'6CDB'8871'347C, 0xD04E'E5EF'C60D'3E49, -2254},  // 1e-640
    {0x9049'EE32'DB23'D21C, 0x7132'D332'E3F2'04D5, -1828},  // 1e-512
    {0xA686'E3E8'B11B'0857, 0x88DB'9FFF'D5E6'810F, -1403},  // 1e-384
    {0xC031'4325'637A'1939, 0xFA91'1155'FEFB'5309, -978},   // 1e-256
    {0xDDD0'467C'64BC'E4A0, 0xAC7C'B3F6'D05D'DBDF, -553},   // 1e-128
    {0x8000'0000'0000'0000, 0x0000'0000'0000'0000, -127},   // 1e0
    {0x93BA'47C9'80E9'8CDF, 0xC66F'336C'36B1'0137, 298},    // 1e128
    {0xAA7E'EBFB'9DF9'DE8D, 0xDDBB'901B'98FE'EAB8, 723},    // 1e256
    {0xC4C5'E310'AEF8'AA17, 0x1027'FFF5'6784'F445, 1148},   // 1e384
    {0xE319'A0AE'A60E'91C6, 0xCC65'5C54'BC50'58F9, 1573},   // 1e512
    {0x830C'F791'E54A'9D1C, 0x96E4'AC8A'E2F0'A61D, 1999},   // 1e640
    {0x973F'9CA8'CD00'A68C, 0x6C8D'3FCA'02CA'6DE7, 2424},   // 1e768
    {0xAE8F'2B2C'E3D5'DBE9, 0x870A'8D87'239D'8F35, 2849},   // 1e896
    {0xC976'7586'8175'0C17, 0x650D'3D28'F18B'50CE, 3274},   // 1e1024
    {0xE883'3C18'1C3B'BFE0, 0xDC18'D6CE'6224'38A3, 3699},   // 1e1152
    {0x862C'8C0E'EB85'6ECB, 0x085B'CCD5'C05E'E9FA, 4125},   // 1e1280
    {0x9ADA'6CD4'96EF'0E05, 0x2F1A'208F'DEDF'F747, 4550},   // 1e1408
    {0xB2B8'353B'3993'A7E4, 0x4257'AC3B'4C1D'7794, 4975},   // 1e1536
    {0xCE43'A50A'E4F7'FB8E, 0x7877'8925'20EE'1715, 5400},   // 1e1664
    {0xEE0D'DD84'924A'B88C, 0x2D40'70F3'3B21'AB7C, 5825},   // 1e1792
    {0x895F'2F07'4B86'004C, 0xBC3B'C237'7649'DEF0, 6251},   // 1e1920
    {0x9E8B'3B5D'C53D'5DE4, 0xA74D'28CE'329A'CE52, 6676},   // 1e2048
    {0xB6FA'A16A'C604'D6F6, 0x180F'7FCD'F9F8'8B9D, 7101},   // 1e2176
    {0xD32E'2032'41F4'806F, 0x3F50'C802'040F'4CCC, 7526},   // 1e2304
    {0xF3BA'4E70'89C0'84E0, 0x17F4'9ABD'213C'38B9, 7951},   // 1e2432
    {0x8CA5'54C0'20A1'F0A6, 0x5DFE'D099'2268'0A07, 8377},   // 1e2560
    {0xA252'8E74'EAF1'01FC, 0xF09E'780B'CC82'38D9, 8802},   // 1e2688
    {0xBB57'0A9A'9BD9'77CC, 0x4C80'8753'BB22'FEF8, 9227},   // 1e2816
    {0xD836'99BA'2AE3'7E0C, 0xB1A0'5A0D'64A2'E6E8, 9652},   // 1e2944
    {0xF989'5D25'D88B'5A8A, 0xFDD0'8C4D'A136'55ED, 10077},  // 1e3072
    {0x8FFF'7443'EC2F'51ED, 0x36FF'0AD5'E3A8'35B0, 10503},  // 1e3200
    {0xA630'EF7D'5699'FE45, 0x50E3'6602'3541'0F99, 10928},  // 1e3328
    {0xBFCE'0F5A'B8A6'761D, 0xDA12'76A2'F5DE'BC0C, 11353},  // 1e3456
    {0xDD5D'C8A2'BF27'F3F7, 0x95AA'118E'C1D0'8318, 11778},  // 1e3584
    {0xFF7B'DCD8'F586'AED0, 0xBB22'1505'7A19'9357, 12203},  // 1e3712
    {0x936E'0773'7DC6'4F6D, 0x8C47'4BB6'09F4'0288, 12629},  // 1e3840
    {0xAA26'EB20'95A9'4E81, 0xE028'0DBE'A779'D3BA, 13054},  // 1e3968
    {0xC460'5202'8A20'979A, 0xC94C'153F'804A'4A92, 13479},  // 1e4096
    {0xE2A4'6848'A8D6'F78B, 0x8811'1764'983E'DBA9, 13904},  // 1e4224
    {0x82C9'52E3'7BE1'1CB4, 0x6E6C'12AA'02B9'A1EC, 14330},  // 1e4352
    {0x96F1'8B17'42AA'D751, 0x888C'9AB2'FC5B'3437, 14755},  // 1e4480
    {0xAE35'1162'6ED5'59F0, 0x7EF5'F8C1'B3A0'771C, 15180},  // 1e4608
    {0xC90E'78C7'FCBE'E713, 0xF3BE'171A'27BF'81DB, 15605},  // 1e4736
    {0xE80B'387F'B914'6D6C, 0xA6A9'9EE1'5AFE'DE54, 16030},  // 1e4864
};

// 10^n to within 2^-126, n = 128 j + i.
Puissance128 puissance_approchee(int n) {
    const int j = (n >= 0 ? n : n - 127) / 128;
    const Puissance128& fine = puissances_fines[n - 128 * j];
    if (j == 0)
        return fine;
    const Puissance128& grande = puissances_grandes[j - premier_grand];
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
    if (const std::optional<DixHuitChiffres> approche = essai_approche(d.significande, e, k))
        return *approche;
    return detail::dix_huit_chiffres_exacts(x);
}

} // namespace trigonex
