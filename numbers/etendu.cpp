// SPDX-License-Identifier: GPL-3.0-or-later
// The four operations, the conversions from integers and the comparison.
#include "etendu.h"

#include "etendu_arrondi.h"
#include "etendu_mots.h"

#include <bit>

namespace trigonex {
namespace {

// Asks for the NaN category first, since a finite significand may have this bit clear too.
bool est_signalant(const Deplie& d) {
    return d.categorie == Categorie::nan && (d.significande & bit_silencieux) == 0;
}

// An operation with a NaN or an unsupported encoding among its operands, as the x87 unit does
// it: an unsupported encoding or a signalling NaN is invalid; of two NaNs the quiet one passes
// on, or the one with the larger significand; the NaN that passes on is made quiet.
bool nan_en_jeu(Etendu a, const Deplie& da, Etendu b, const Deplie& db, Calcul& resultat) {
    // Tested before the NaNs, so an unsupported encoding gives the default NaN even beside a quiet
    // NaN. When neither operand is special, `resultat` is left untouched and the caller goes on.
    if (da.categorie == Categorie::invalide || db.categorie == Categorie::invalide) {
        resultat = {nan_par_defaut, Incident::invalide};
        return true;
    }
    const bool nan_a = da.categorie == Categorie::nan;
    const bool nan_b = db.categorie == Categorie::nan;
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
            // On equal significands the smaller sign-and-exponent word wins, that is, the positive
            // NaN.
            if (mb > ma || (mb == ma && b.signe_exposant < a.signe_exposant))
                choisi = b;
            else
                choisi = a;
        }
    }
    choisi.significande |= bit_silencieux;
    // The incident tells of a signalling operand even when the NaN passed on is the quiet one.
    resultat = {choisi, signalant_a || signalant_b ? Incident::invalide : Incident::aucun};
    return true;
}

Calcul ajouter_finis(Deplie a, Deplie b) {
    // The larger magnitude goes first, so that the alignment shift and the difference are never
    // negative. Comparing exponent then significand relies on both leading bits being set, which
    // is why zeros are handled by the caller.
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
        // A sum smaller than one of its terms has wrapped past 64 bits; the lost bit is put back
        // on top after a shift by one. For 1 + 1 the high word wraps to 0, then becomes bit_haut
        // with the exponent one higher: 2.
        if (s.haut < a.significande) {
            s = decaler_droite_colle(s, 1);
            s.haut |= bit_haut;
            ++e;
        }
        return arrondir(a.negatif, e, s.haut, s.bas);
    }
    // A subtraction over 128 bits: a nonzero low word borrows one from the high word.
    Mot128 d{a.significande - y.haut - (y.bas != 0 ? 1 : 0), 0 - y.bas};
    if (d.haut == 0 && d.bas == 0)
        return {Etendu{}, Incident::aucun}; // exact cancellation gives +0 when rounding to nearest
    // Brings the leading bit back to the top: 1.5 - 1 leaves one leading zero, hence 0.5 with the
    // exponent one lower. A shift of more than one place needs exponents at most one apart, where
    // the alignment lost nothing, so the sticky bit is never moved up into the result.
    const int z = d.haut != 0 ? std::countl_zero(d.haut) : 64 + std::countl_zero(d.bas);
    d = decaler_gauche(d, z);
    return arrondir(a.negatif, a.exposant - z, d.haut, d.bas);
}

} // namespace

// --- operations --------------------------------------------------------------------------------

Etendu depuis_naturel(std::uint64_t n) {
    // Zero has no leading bit: z would be 64, and shifting a 64-bit value by 64 is undefined.
    if (n == 0)
        return {};
    // Exact for any n, as the significand holds 64 bits. For 5, z is 61 and the exponent biais +
    // 2: 1.25 x 2^2.
    const int z = std::countl_zero(n);
    return assembler(false, biais + 63 - z, n << z);
}

Etendu depuis_entier(std::int64_t n) {
    // Negated as unsigned, because the lowest int64_t has no positive counterpart: its magnitude,
    // 2^63, fits only the unsigned type.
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
    // Special operands leave in order: NaN, infinity, then zero. Infinity times zero is invalid,
    // and a zero product keeps its sign.
    if (da.categorie == Categorie::infini || db.categorie == Categorie::infini) {
        if (da.categorie == Categorie::zero || db.categorie == Categorie::zero)
            return {nan_par_defaut, Incident::invalide};
        return {assembler(negatif, exposant_special, bit_haut), Incident::aucun};
    }
    if (da.categorie == Categorie::zero || db.categorie == Categorie::zero)
        return {assembler(negatif, 0, 0), Incident::aucun};
    Mot128 p = produit(da.significande, db.significande);
    // Both exponents carry the bias, so one is taken off. Two significands with their top bit set
    // give a product of 127 or 128 bits; the + 1 is for 128, and the shift below undoes it for
    // 127. 1.5 x 1.5 fills 128 bits and keeps it: 1.125 x 2.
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
    // An infinite dividend is settled before the divisor is tested for zero, so infinity over zero
    // is infinity with no incident.
    if (da.categorie == Categorie::infini) {
        if (db.categorie == Categorie::infini)
            return {nan_par_defaut, Incident::invalide};
        return {assembler(negatif, exposant_special, bit_haut), Incident::aucun};
    }
    if (db.categorie == Categorie::infini)
        return {assembler(negatif, 0, 0), Incident::aucun};
    // Zero over zero is invalid; a finite dividend gives an infinity signed by both operands, so 1
    // / -0 is negative infinity.
    if (db.categorie == Categorie::zero) {
        if (da.categorie == Categorie::zero)
            return {nan_par_defaut, Incident::invalide};
        return {assembler(negatif, exposant_special, bit_haut), Incident::division_par_zero};
    }
    if (da.categorie == Categorie::zero)
        return {assembler(negatif, 0, 0), Incident::aucun};

    const std::uint64_t sa = da.significande, sb = db.significande;
    // The dividend placed so that the quotient has exactly 64 bits.
    Mot128 n;
    int e;
    // The high word must be below the divisor for the quotient to fit 64 bits. 1 / 3 has sa < sb:
    // exponent biais - 2 and a significand worth 4/3. 3 / 2 has sa > sb: the dividend is halved,
    // its low bit kept in the low word, and the exponent is biais.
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
        // Compared with what is missing to reach the divisor, because doubling the remainder could
        // overflow. bit_haut stands for exactly half, the two other values for more and less.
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
    if (da.categorie == Categorie::infini || db.categorie == Categorie::infini) {
        // Opposite infinities have no sum; otherwise the infinite operand gives its sign.
        if (da.categorie == Categorie::infini && db.categorie == Categorie::infini &&
            da.negatif != db.negatif)
            return {nan_par_defaut, Incident::invalide};
        const bool negatif = da.categorie == Categorie::infini ? da.negatif : db.negatif;
        return {assembler(negatif, exposant_special, bit_haut), Incident::aucun};
    }
    // Two zeros make -0 only if both are negative.
    if (da.categorie == Categorie::zero && db.categorie == Categorie::zero)
        return {assembler(da.negatif && db.negatif, 0, 0), Incident::aucun};
    // The other operand still goes through arrondir, like any finite sum, rather than being
    // returned as it came.
    if (da.categorie == Categorie::zero)
        return arrondir(db.negatif, db.exposant, db.significande, 0);
    if (db.categorie == Categorie::zero)
        return arrondir(da.negatif, da.exposant, da.significande, 0);
    return ajouter_finis(da, db);
}

Calcul soustraire(Etendu a, Etendu b) {
    // Not through the change of sign: a NaN subtrahend must pass on with its own sign.
    if (est_nan(b) || (exposant_biaise(b) != 0 && (b.significande & bit_haut) == 0))
        return additionner(a, b);
    // x - x comes out as +0, and so does +0 - +0, which becomes +0 + -0.
    return additionner(a, oppose(b));
}

std::partial_ordering comparer(Etendu a, Etendu b) {
    const Deplie da = deplier(a), db = deplier(b);
    if (da.categorie == Categorie::nan || db.categorie == Categorie::nan ||
        da.categorie == Categorie::invalide || db.categorie == Categorie::invalide)
        return std::partial_ordering::unordered;
    // Before the signs are looked at, so that -0 equals +0.
    if (da.categorie == Categorie::zero && db.categorie == Categorie::zero)
        return std::partial_ordering::equivalent;
    // Magnitudes in order: zero, finite by exponent then significand, infinity.
    const auto rang = [](const Deplie& d) {
        // Zero's rank has to stay below the lowest exponent deplier gives a finite number, and
        // infinity's above the highest.
        return d.categorie == Categorie::zero     ? -100
               : d.categorie == Categorie::infini ? 1 << 20
                                                  : d.exposant;
    };
    const auto significande = [](const Deplie& d) {
        // Only finite numbers are told apart by significand; with 0 for the others, two infinities
        // of one sign compare equal.
        return d.categorie == Categorie::fini ? d.significande : 0;
    };
    // A zero never counts as negative here, so -0 is greater than -1 and less than any positive
    // number.
    const bool na = da.categorie != Categorie::zero && da.negatif;
    const bool nb = db.categorie != Categorie::zero && db.negatif;
    if (na != nb)
        return na ? std::partial_ordering::less : std::partial_ordering::greater;
    const int ra = rang(da), rb = rang(db);
    const std::uint64_t sa = significande(da), sb = significande(db);
    if (ra == rb && sa == sb)
        return std::partial_ordering::equivalent;
    // Between negatives the order of magnitudes is reversed: -3 against -2 is not smaller in
    // magnitude, so it is less. Equality has to be settled first, or two equal negatives would
    // come out as less.
    const bool plus_petit = (ra < rb || (ra == rb && sa < sb)) != na;
    return plus_petit ? std::partial_ordering::less : std::partial_ordering::greater;
}

} // namespace trigonex
