// SPDX-License-Identifier: GPL-3.0-or-later
// Exact decimals: reading, rendering, products, sums and equality, every expected value written
// out by hand (or by Python's own integers for the long ones), never computed here.
#include "decimal.h"
#include "nombre.h"

#include <gtest/gtest.h>
#include <string>

namespace trigonex {
namespace {

// Checks exact decimal arithmetic from text to text: tables hold operands and expected results as
// strings, lu turns the operands into Decimal values, and the result is rendered again or compared
// with ==. The reading and refusal tables also go through lire_nombre, so both readers are held to
// the same accepted form. When a text does not read, lu records a failure and carries on with a
// default Decimal, so the comparison that follows may fail as well and the first message is the
// one to look at.
Decimal lu(std::string_view texte, char separateur = ',') {
    const std::optional<Decimal> d = Decimal::lire(texte, separateur);
    EXPECT_TRUE(d.has_value()) << "\"" << texte << "\" should read";
    return d.value_or(Decimal{});
}

// --- reading and rendering ----------------------------------------------------------------------

struct CasLecture {
    std::string_view texte;
    char separateur;
    // An owned string, unlike the views around it, because the row for 1E4999 builds its 5000
    // digits at run time.
    std::string rendu;
    bool dans_l_etendu = true; // lire_nombre reads it too
};

// The rendering is the one canonical writing of a value: no exponent, no plus sign, no useless
// zeros, and no sign on zero. An exponent letter with no digits after it counts as exponent zero,
// so "5E-" is 5. The last row reads as a Decimal only, since 10^4999 is above the largest finite
// extended value, about 1.19 * 10^4932.
const CasLecture lectures[] = {
    {"3", ',', "3"},
    {"2,1", ',', "2,1"},
    {"2.1", '.', "2.1"},
    {"  +12,50  ", ',', "12,5"},
    {",5", ',', "0,5"},
    {"5,", ',', "5"},
    {",", ',', "0"},
    {"-0", ',', "0"},
    {"-0,000", ',', "0"},
    {"-2,5", ',', "-2,5"},
    {"000123,4500", ',', "123,45"},
    {"1E2", ',', "100"},
    {"1e+2", ',', "100"},
    {"1E-3", ',', "0,001"},
    {"1225E-2", ',', "12,25"},
    {"12,25E1", ',', "122,5"},
    {"5E", ',', "5"},
    {"5E-", ',', "5"},
    {"1E000000000000000003", ',', "1000"},
    // Beyond 64 bits, and across the nine-digit words.
    {"18446744073709551616", ',', "18446744073709551616"},
    {"123456789012345678901234567890", ',', "123456789012345678901234567890"},
    {"999999999999999999,999999999999999999", ',', "999999999999999999,999999999999999999"},
    {"0,000000000000000000001", ',', "0,000000000000000000001"},
    {"1000000000000000000000000000", ',', "1000000000000000000000000000"},
    {"1,4142135623730951", ',', "1,4142135623730951"},
    {"1E4999", ',', "1" + std::string(4999, '0'), false},
};

class Lecture : public ::testing::TestWithParam<CasLecture> {};

TEST_P(Lecture, ReadsExactlyAndRendersEveryDigit) {
    const CasLecture& c = GetParam();
    EXPECT_EQ(lu(c.texte, c.separateur).ecrire(c.separateur), c.rendu);
    // The same texts as the extended reader, which only refuses what lies beyond its range.
    EXPECT_EQ(lire_nombre(c.texte, c.separateur).has_value(), c.dans_l_etendu);
}
INSTANTIATE_TEST_SUITE_P(Cas, Lecture, ::testing::ValuesIn(lectures));

// The rendering's separator is the caller's, whatever the text was read with.
TEST(DecimalRendu, UsesTheSeparatorItIsGiven) {
    EXPECT_EQ(lu("12,25").ecrire('.'), "12.25");
    EXPECT_EQ(lu("-0,001").ecrire('.'), "-0.001");
}

struct CasRefus {
    std::string_view texte;
    char separateur;
};

// Some rows sit right beside an accepted text: "1E5000" is one past the largest exponent, while
// "1E4999" reads; "E5" has nothing before the letter, while a lone separator reads as zero. Only
// spaces are trimmed, so the tab is refused, and only ASCII digits count. A point is no substitute
// for the comma, nor the reverse.
const CasRefus refus[] = {
    {"", ','},      {"   ", ','}, {"+", ','},     {"-", ','},      {"abc", ','},
    {"1,2,3", ','}, {"1 2", ','}, {"--1", ','},   {"+-1", ','},    {"E5", ','},
    {"1E5x", ','},  {"2.5", ','}, {"2,5", '.'},   {"1E5000", ','}, {"1EE2", ','},
    {"3 cm", ','},  {"٣", ','},   {"1E2,5", ','}, {"0x10", ','},   {"\t3", ','},
};

class Refus : public ::testing::TestWithParam<CasRefus> {};

TEST_P(Refus, RefusesWhatTheExtendedReaderRefuses) {
    const CasRefus& c = GetParam();
    EXPECT_FALSE(Decimal::lire(c.texte, c.separateur).has_value());
    EXPECT_FALSE(lire_nombre(c.texte, c.separateur).has_value());
}
INSTANTIATE_TEST_SUITE_P(Cas, Refus, ::testing::ValuesIn(refus));

// --- arithmetic ---------------------------------------------------------------------------------

struct CasOperation {
    std::string_view a, b, resultat;
};

// Chosen around the nine-digit words: 999999999 squared is the largest product of two single
// words, and 1000000000 is the first integer that needs a second one. 0,5 * 0,2 is 10 hundredths
// and must come out as 0,1, without the trailing zero. A zero product drops the sign of its
// operand.
const CasOperation produits[] = {
    {"2,1", "2,1", "4,41"},
    {"3,5", "3,5", "12,25"},
    {"0,5", "0,2", "0,1"},
    {"25", "4", "100"},
    {"999999999", "999999999", "999999998000000001"},
    {"1000000000", "1000000000", "1000000000000000000"},
    {"123456789012345678901234567890", "123456789012345678901234567890",
     "15241578753238836750495351562536198787501905199875019052100"},
    {"1,4142135623730951", "1,4142135623730951", "2,00000000000000014481069235364401"},
    {"1,000000000000001", "1,000000000000001", "1,000000000000002000000000000001"},
    {"-123456789,987654321", "0,000000001", "-0,123456789987654321"},
    {"-3", "-3", "9"},
    {"-3", "4", "-12"},
    {"0", "-5", "0"},
    {"1E-20", "1E20", "1"},
};

class Produit : public ::testing::TestWithParam<CasOperation> {};

// Both orders are run, so operands of unequal length are tried on either side.
TEST_P(Produit, CarriesEveryDigit) {
    const CasOperation& c = GetParam();
    EXPECT_EQ((lu(c.a) * lu(c.b)).ecrire(','), c.resultat);
    EXPECT_EQ((lu(c.b) * lu(c.a)).ecrire(','), c.resultat);
}
INSTANTIATE_TEST_SUITE_P(Cas, Produit, ::testing::ValuesIn(produits));

// Carries must ripple through full words, as in 999999999999999999 + 1, and borrows must cross
// both words and separator, as in 1000000000 - 0,000000001. Where the signs differ, the larger
// magnitude gives the sign, and equal magnitudes give an unsigned 0.
const CasOperation sommes[] = {
    {"4,41", "7,84", "12,25"},
    {"0,1", "0,2", "0,3"},
    {"999999999", "1", "1000000000"},
    {"999999999999999999", "1", "1000000000000000000"},
    {"0,999999999999999999", "0,000000000000000001", "1"},
    {"1E20", "1E-20", "100000000000000000000,00000000000000000001"},
    {"0", "3,5", "3,5"},
    {"5", "-5", "0"},
    {"-2,5", "1", "-1,5"},
    {"-2,5", "-0,5", "-3"},
    {"1000000000", "-0,000000001", "999999999,999999999"},
    {"1000000000000000000", "-1", "999999999999999999"},
    {"0,000000001", "-1000000000", "-999999999,999999999"},
};

class Somme : public ::testing::TestWithParam<CasOperation> {};

// Swapping the operands puts the larger magnitude first, then second, which matters when opposite
// signs turn the sum into a subtraction.
TEST_P(Somme, CarriesAndBorrowsAcrossTheWords) {
    const CasOperation& c = GetParam();
    EXPECT_EQ((lu(c.a) + lu(c.b)).ecrire(','), c.resultat);
    EXPECT_EQ((lu(c.b) + lu(c.a)).ecrire(','), c.resultat);
}
INSTANTIATE_TEST_SUITE_P(Cas, Somme, ::testing::ValuesIn(sommes));

// Far apart exponents, aligned without loss.
TEST(DecimalSomme, KeepsBothEndsOfAWideSum) {
    // 1E4999 is a 1 and 4999 zeros; 1E-4999 has its 1 in decimal place 4999, hence 4998 zeros
    // after the comma. The sum spans 9999 digits.
    const std::string attendu = "1" + std::string(4999, '0') + "," + std::string(4998, '0') + "1";
    EXPECT_EQ((lu("1E4999") + lu("1E-4999")).ecrire(','), attendu);
}

// --- equality -----------------------------------------------------------------------------------

struct CasEgalite {
    std::string_view a, b;
    bool egaux;
};

// The unequal rows guard against lost precision: 1 + 10^-21 would round to 1 in a 64-bit
// significand, and 1E-4999 must not collapse to zero.
const CasEgalite egalites[] = {
    {"12,25", "1225E-2", true},
    {"1E2", "100", true},
    {"0,5", ",5", true},
    {"5,", "5", true},
    {"2,50", "2,5", true},
    {"0", "-0", true},
    {"000", "0E7", true},
    {"0", ",", true},
    {"1000000000", "1E9", true},
    {"0,000000001", "1E-9", true},
    {"+7", "7", true},
    {"1,000000000000000000001", "1", false},
    {"1E9", "1E10", false},
    {"-1", "1", false},
    {"0,1", "0,01", false},
    {"0", "1E-4999", false},
    {"2", "2,00000000000000014481069235364401", false},
};

class Egalite : public ::testing::TestWithParam<CasEgalite> {};

TEST_P(Egalite, ComparesValuesNotWritings) {
    const CasEgalite& c = GetParam();
    EXPECT_EQ(lu(c.a) == lu(c.b), c.egaux);
    EXPECT_EQ(lu(c.b) == lu(c.a), c.egaux);
}
INSTANTIATE_TEST_SUITE_P(Cas, Egalite, ::testing::ValuesIn(egalites));

// Results reached by different roads are the same value, exactly, where binary is not.
TEST(DecimalEgalite, HoldsAfterArithmetic) {
    // In numbers: 4,41 + 7,84 = 12,25.
    EXPECT_EQ(lu("2,1") * lu("2,1") + lu("2,8") * lu("2,8"), lu("3,5") * lu("3,5"));
    EXPECT_EQ(lu("0,1") + lu("0,2"), lu("0,3"));
    EXPECT_EQ(lu("0,5") * lu("0,2"), lu("1E-1"));
    // A cancelled sum must equal a default-built zero, with no leftover sign or scale to tell them
    // apart.
    EXPECT_EQ(lu("7") + lu("-7"), Decimal{});
    // The product is 2,00000000000000014481069235364401, so a rounding anywhere on the way could
    // make the two sides wrongly equal.
    EXPECT_NE(lu("1") * lu("1") + lu("1") * lu("1"),
              lu("1,4142135623730951") * lu("1,4142135623730951"));
}

} // namespace
} // namespace trigonex
