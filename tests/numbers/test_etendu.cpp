// SPDX-License-Identifier: GPL-3.0-or-later
// The extended type on its own, with nothing of the processor's arithmetic: the special cases of
// each operation, the rounding at the edges of the format, and the decimal digits of the quick
// paths against the exact big-integer ones.
#include "etendu.h"
#include "etendu_essai.h"

#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>

namespace trigonex {
namespace {

using essai::depuis_double;

// Checks the software extended type against bit patterns and digits written in tables. Each
// operation row goes through one of four functions, and both the encoding and the reported
// incident must match; integer conversions and comparisons have their own short tests. Decimal
// digits are checked in two stages: fixed rows run through both the quick and the exact routine,
// then the exact one serves as reference for the quick one on pseudo-random values. The constant
// is the explicit integer bit of the significand, set in every normal number.
constexpr std::uint64_t bit_haut = std::uint64_t{1} << 63;

enum class Op { fois, par, plus, moins };

struct CasOperation {
    const char* nom;
    Op op;
    Etendu a, b;
    Etendu resultat;
    // Left out of a row when nothing is to be reported. Rows that merely round or underflow leave
    // it out too, so inexact and tiny results must come back as aucun.
    Incident incident = Incident::aucun;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of the raw
// bytes of the struct.
void PrintTo(const CasOperation& c, std::ostream* os) {
    *os << c.nom;
}

class Operation : public testing::TestWithParam<CasOperation> {};

TEST_P(Operation, DonneLesBitsEtLIssueAttendus) {
    const CasOperation& c = GetParam();
    const Calcul r = c.op == Op::fois   ? multiplier(c.a, c.b)
                     : c.op == Op::par  ? diviser(c.a, c.b)
                     : c.op == Op::plus ? additionner(c.a, c.b)
                                        : soustraire(c.a, c.b);
    // The NaN and signed zero rows need an equality on the encoding. comparer would not do: it
    // finds NaNs unordered and the two zeros equal.
    EXPECT_EQ(r.valeur, c.resultat);
    EXPECT_EQ(r.incident, c.incident);
}

const Etendu un = depuis_double(1.0);
const Etendu deux = depuis_double(2.0);
const Etendu demi = depuis_double(0.5);
const Etendu zero{};
const Etendu moins_zero = oppose(Etendu{});
// Bit 62 marks the NaN as quiet; the low bit is a payload that must survive the operation.
const Etendu nan_silencieux{0xC000'0000'0000'0001, 0x7FFF};
// Bit 62 is clear, so it signals. The low bit keeps the fraction nonzero; without it this would be
// the encoding of infinity.
const Etendu nan_signalant{0x8000'0000'0000'0001, 0x7FFF};
const Etendu deux_virgule_un{0x8666'6666'6666'6666, 0x4000}; // nearest to 2.1

// A value is significand * 2^(exponent - 0x3FFF - 63), which places the rounding rows. {bit_haut,
// 0x7FFE - 64} is exactly half a unit of plus_grand_fini, whose last bit is odd, so the tie goes
// up and overflows; the row after it stays just under half. Below 1 the spacing halves to 2^-64:
// taking away 2^-65 is a tie and returns 1, while 1.5 * 2^-65 goes down to the neighbour. On the
// subnormal grid, half of 3 units is 1.5 and ties to 2. The square of 2.1 ends in B7, one unit
// below the nearest value to 4.41, because the operand was itself rounded down.
const CasOperation cas_operations[] = {
    // What the exercise computes.
    {"deux_virgule_un_au_carre",
     Op::fois,
     deux_virgule_un,
     deux_virgule_un,
     {0x8D1E'B851'EB85'1EB7, 0x4001}},
    {"neuf_plus_seize", Op::plus, depuis_double(9), depuis_double(16), depuis_double(25)},
    {"un_dixieme", Op::par, un, depuis_double(10), {0xCCCC'CCCC'CCCC'CCCD, 0x3FFB}},
    // Overflow, invalid operations and division by zero: the masked result and the outcome.
    {"produit_trop_grand", Op::fois, plus_grand_fini, deux, infini, Incident::depassement},
    {"somme_trop_grande", Op::plus, plus_grand_fini, plus_grand_fini, infini,
     Incident::depassement},
    {"arrondi_jusqu_au_depassement",
     Op::plus,
     plus_grand_fini,
     {bit_haut, 0x7FFE - 64},
     infini,
     Incident::depassement},
    {"juste_sous_le_depassement",
     Op::plus,
     plus_grand_fini,
     {0xFFFF'FFFF'FFFF'FFFF, 0x7FFE - 65},
     plus_grand_fini},
    {"quotient_trop_grand", Op::par, plus_grand_fini, demi, infini, Incident::depassement},
    {"infini_fois_zero", Op::fois, infini, zero, nan_par_defaut, Incident::invalide},
    {"infini_moins_infini", Op::moins, infini, infini, nan_par_defaut, Incident::invalide},
    {"infinis_opposes", Op::plus, infini, oppose(infini), nan_par_defaut, Incident::invalide},
    {"zero_sur_zero", Op::par, zero, moins_zero, nan_par_defaut, Incident::invalide},
    {"infini_sur_infini", Op::par, infini, infini, nan_par_defaut, Incident::invalide},
    {"un_sur_zero", Op::par, un, zero, infini, Incident::division_par_zero},
    {"un_sur_moins_zero", Op::par, un, moins_zero, oppose(infini), Incident::division_par_zero},
    {"infini_sur_zero", Op::par, infini, zero, infini},
    {"infini_fois_deux", Op::fois, infini, oppose(deux), oppose(infini)},
    {"un_sur_infini", Op::par, oppose(un), infini, moins_zero},
    // NaNs pass on made quiet; a signalling one is an invalid operation.
    {"nan_silencieux", Op::plus, un, nan_silencieux, nan_silencieux},
    {"nan_signalant",
     Op::fois,
     nan_signalant,
     un,
     {0xC000'0000'0000'0001, 0x7FFF},
     Incident::invalide},
    {"pseudo_infini", Op::plus, {0, 0x7FFF}, un, nan_par_defaut, Incident::invalide},
    {"non_normalise",
     Op::fois,
     {0x4000'0000'0000'0000, 0x4000},
     un,
     nan_par_defaut,
     Incident::invalide},
    // Zeros and their signs.
    {"moins_zero_plus_zero", Op::plus, moins_zero, zero, zero},
    {"moins_zero_plus_moins_zero", Op::plus, moins_zero, moins_zero, moins_zero},
    {"annulation_exacte", Op::moins, deux_virgule_un, deux_virgule_un, zero},
    {"zero_fois_moins_un", Op::fois, zero, oppose(un), moins_zero},
    // Gradual underflow, rounded once onto the subnormal grid.
    {"moitie_du_plus_petit_denormal", Op::fois, plus_petit_denormal, demi, zero},
    {"trois_quarts_du_plus_petit_denormal", Op::fois, plus_petit_denormal, depuis_double(0.75),
     plus_petit_denormal},
    {"moitie_de_trois_denormaux", Op::fois, {3, 0}, demi, {2, 0}},
    {"plus_petit_normal_divise", Op::par, plus_petit_normal, deux, {bit_haut >> 1, 0}},
    {"denormal_arrondi_au_normal",
     Op::plus,
     {0x7FFF'FFFF'FFFF'FFFF, 0},
     plus_petit_denormal,
     plus_petit_normal},
    {"denormaux_additionnes",
     Op::plus,
     {0x4000'0000'0000'0000, 0},
     {0x4000'0000'0000'0000, 0},
     plus_petit_normal},
    {"normal_moins_denormal",
     Op::moins,
     plus_petit_normal,
     plus_petit_denormal,
     {0x7FFF'FFFF'FFFF'FFFF, 0}},
    // Ties to even.
    {"egalite_vers_pair_en_bas", Op::plus, un, {bit_haut, 0x3FFF - 64}, un},
    {"egalite_vers_pair_en_haut",
     Op::plus,
     {bit_haut | 1, 0x3FFF},
     {bit_haut, 0x3FFF - 64},
     {bit_haut | 2, 0x3FFF}},
    {"juste_au_dessus_de_l_egalite",
     Op::plus,
     un,
     {bit_haut | 1, 0x3FFF - 64},
     {bit_haut | 1, 0x3FFF}},
    {"loin_sous_l_unite", Op::moins, un, {bit_haut, 0x3FFF - 200}, un},
    {"sous_l_unite_a_egalite", Op::moins, un, {bit_haut, 0x3FFF - 65}, un},
    {"sous_l_unite_plus_pres_du_dessous",
     Op::moins,
     un,
     {0xC000'0000'0000'0000, 0x3FFF - 65},
     {~std::uint64_t{0}, 0x3FFE}},
};

// The row's name becomes the end of the test's name, so it must be unique in the table and made of
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Tableau, Operation, testing::ValuesIn(cas_operations),
                         [](const testing::TestParamInfo<CasOperation>& i) { return i.param.nom; });

TEST(Conversion, EntiersExacts) {
    EXPECT_EQ(depuis_naturel(0), zero);
    EXPECT_EQ(depuis_entier(0), zero);
    EXPECT_EQ(depuis_entier(-1), oppose(un));
    // 2^64 - 1 fills all 64 bits, so it is held without rounding and its top bit weighs 2^63.
    EXPECT_EQ(depuis_naturel(~std::uint64_t{0}), (Etendu{~std::uint64_t{0}, 0x3FFF + 63}));
    // The magnitude, 2^63, does not fit in a signed 64-bit integer, so a plain negation before
    // converting would overflow. 0x8000 is the sign bit beside the exponent.
    EXPECT_EQ(depuis_entier(INT64_MIN), (Etendu{bit_haut, 0x8000 | (0x3FFF + 63)}));
    // 2^63 - 1 has only 63 bits: it moves up by one to set the integer bit, and the exponent drops
    // to 62 to make up for it.
    EXPECT_EQ(depuis_entier(INT64_MAX), (Etendu{~std::uint64_t{0} << 1, 0x3FFF + 62}));
    EXPECT_EQ(depuis_naturel(10), depuis_double(10));
}

TEST(Comparaison, ParValeur) {
    // Equal by value although the sign bits differ.
    EXPECT_TRUE(comparer(zero, moins_zero) == 0);
    EXPECT_TRUE(comparer(un, deux) < 0);
    EXPECT_TRUE(comparer(oppose(un), oppose(deux)) > 0);
    EXPECT_TRUE(comparer(oppose(un), plus_petit_denormal) < 0);
    EXPECT_TRUE(comparer(plus_petit_denormal, zero) > 0);
    // The right-hand side is the largest subnormal, the direct neighbour below. Its exponent field
    // is 0 against 1, yet both fields stand for the same power of two.
    EXPECT_TRUE(comparer(plus_petit_normal, Etendu{~bit_haut, 0}) > 0);
    EXPECT_TRUE(comparer(infini, plus_grand_fini) > 0);
    EXPECT_TRUE(comparer(oppose(infini), oppose(plus_grand_fini)) < 0);
    // A NaN is unordered even against itself.
    EXPECT_TRUE(comparer(nan_silencieux, nan_silencieux) == std::partial_ordering::unordered);
    EXPECT_TRUE(comparer(un, nan_par_defaut) == std::partial_ordering::unordered);
}

// --- decimal digits ----------------------------------------------------------------------------

struct CasChiffres {
    const char* nom;
    Etendu valeur;
    // Always 18 digits, trailing zeros kept, with exposant the power of ten of the first one: the
    // value is chiffres * 10^(exposant - 17). For 2.1 that is 210000000000000000 * 10^-17.
    std::uint64_t chiffres;
    int exposant;
};

void PrintTo(const CasChiffres& c, std::ostream* os) {
    *os << c.nom;
}

class Chiffres : public testing::TestWithParam<CasChiffres> {};

TEST_P(Chiffres, DixHuitArrondisAuPlusPres) {
    const CasChiffres& c = GetParam();
    // Holding the exact routine to the hand-written rows as well is what lets the random test
    // below use it as its reference.
    for (const DixHuitChiffres d :
         {dix_huit_chiffres(c.valeur), detail::dix_huit_chiffres_exacts(c.valeur)}) {
        EXPECT_EQ(d.chiffres, c.chiffres);
        EXPECT_EQ(d.exposant, c.exposant);
    }
}

// The tie rows are 19-digit integers ending in 5, so one digit is dropped from exactly half-way:
// ...4995 leaves 499 and goes up to 500, ...4985 leaves 498 and stays. In the carry row 18 nines
// round up to 10^18, so the digits restart at 1 followed by zeros and the exponent becomes 19. Its
// literal needs the u suffix, being too large for a signed 64-bit integer.
const CasChiffres cas_chiffres[] = {
    {"un", un, 100'000'000'000'000'000, 0},
    {"neuf", depuis_double(9), 900'000'000'000'000'000, 0},
    {"deux_virgule_un", deux_virgule_un, 210'000'000'000'000'000, 0},
    {"deux_virgule_un_au_carre", {0x8D1E'B851'EB85'1EB7, 0x4001}, 441'000'000'000'000'000, 0},
    {"egalite_vers_pair_en_haut", depuis_naturel(1'000'000'000'000'004'995),
     100'000'000'000'000'500, 18},
    {"egalite_vers_pair_en_bas", depuis_naturel(1'000'000'000'000'004'985), 100'000'000'000'000'498,
     18},
    {"retenue_jusqu_a_la_decade", depuis_naturel(9'999'999'999'999'999'995u),
     100'000'000'000'000'000, 19},
    {"plus_grand_fini", plus_grand_fini, 118'973'149'535'723'177, 4932},
    {"plus_petit_normal", plus_petit_normal, 336'210'314'311'209'351, -4932},
    {"plus_petit_denormal", plus_petit_denormal, 364'519'953'188'247'460, -4951},
    {"deux_puissance_moins_un", demi, 500'000'000'000'000'000, -1},
    {"un_dixieme", {0xCCCC'CCCC'CCCC'CCCD, 0x3FFB}, 100'000'000'000'000'000, -1},
};

INSTANTIATE_TEST_SUITE_P(Tableau, Chiffres, testing::ValuesIn(cas_chiffres),
                         [](const testing::TestParamInfo<CasChiffres>& i) { return i.param.nom; });

// The quick paths (exact in 128 bits, then approximate with a margin) against the big integers,
// on every exponent of the format and on the powers of ten and their neighbours.
TEST(ChiffresHasard, CheminsRapidesEgalentLeCalculExact) {
    // The seed is fixed and the engine's sequence is set by the standard, so a failure comes back
    // identically on the next run.
    std::mt19937_64 alea(20260417);
    const auto comparer_chemins = [](Etendu x) {
        const DixHuitChiffres rapide = dix_huit_chiffres(x);
        const DixHuitChiffres exact = detail::dix_huit_chiffres_exacts(x);
        if (rapide.chiffres == exact.chiffres && rapide.exposant == exact.exposant)
            return true;
        ADD_FAILURE() << testing::PrintToString(x) << ": " << rapide.chiffres << "E"
                      << rapide.exposant << " instead of " << exact.chiffres << "E"
                      << exact.exposant;
        return false;
    };
    int ecarts = 0;
    // Gives up after about ten mismatches, so that one broken path does not flood the log.
    for (int i = 0; i < 6000 && ecarts < 10; ++i) {
        // From 1 to 0x7FFE, the biased exponents of normal numbers; with the integer bit forced on
        // below, each draw is a valid finite positive value.
        const auto exposant = static_cast<std::uint16_t>(1 + (alea() >> 32) % 0x7FFE);
        ecarts += !comparer_chemins({alea() | bit_haut, exposant});
        // Around one, where the exact paths take over.
        const auto proche =
            static_cast<std::uint16_t>(0x3FFF - 80 + static_cast<int>((alea() >> 32) % 160));
        ecarts += !comparer_chemins({alea() | bit_haut, proche});
    }
    // Powers of ten exact in the format, with their neighbours one and two units away.
    Etendu p = un;
    // 10^27 is the last exact one: apart from its factors of two it is 5^27, about 7.45 * 10^18,
    // which fits in 64 bits, while 5^28 does not.
    for (int n = 0; n <= 27 && ecarts < 10; ++n) {
        for (const std::int64_t voisin : {-2, -1, 0, 1, 2})
            ecarts += !comparer_chemins(
                {p.significande + static_cast<std::uint64_t>(voisin), p.signe_exposant});
        // Exact for each power the loop goes on to use; the final pass computes a rounded 10^28
        // that is never compared.
        p = multiplier(p, depuis_naturel(10)).valeur;
    }
}

} // namespace
} // namespace trigonex
