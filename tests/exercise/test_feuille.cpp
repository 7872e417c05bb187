// SPDX-License-Identifier: GPL-3.0-or-later
// The printed sheet's texts: the date in French and the write-up line for line.
#include "feuille.h"

#include <gtest/gtest.h>

namespace trigonex {
namespace {

struct CasDate {
    const char* nom;
    Date date;
    // Empty when the date does not exist and no text is to be written.
    std::string_view attendu;
};

class DateEnLettres : public ::testing::TestWithParam<CasDate> {};

TEST_P(DateEnLettres, WritesTheDayAsAFrenchPupilDoes) {
    EXPECT_EQ(date_en_lettres(GetParam().date), GetParam().attendu);
}

// Dates are day, month, year. Only the first of the month takes an ordinal. 29 February separates
// the leap-year rules: 2028 divides by 4 and counts, 2100 divides by 100 but not by 400 and does
// not, 2000 divides by 400 and does.
const CasDate cas_dates[] = {
    {"Decembre", {17, 12, 2026}, "17 décembre 2026"},
    {"PremierDuMois", {1, 1, 2027}, "1er janvier 2027"},
    {"DeuxNotDeuxieme", {2, 5, 2027}, "2 mai 2027"},
    {"AoutAccent", {15, 8, 2026}, "15 août 2026"},
    {"FevrierAccent", {28, 2, 2026}, "28 février 2026"},
    {"LeapDay", {29, 2, 2028}, "29 février 2028"},
    {"LeapDayOfACommonYear", {29, 2, 2026}, ""},
    {"LeapDayOfACentury", {29, 2, 2100}, ""},
    {"LeapDayOf2000", {29, 2, 2000}, "29 février 2000"},
    {"ThirtyFirstOfJune", {31, 6, 2026}, ""},
    {"MonthZero", {1, 0, 2026}, ""},
    {"MonthThirteen", {1, 13, 2026}, ""},
    {"DayZero", {0, 3, 2026}, ""},
};

INSTANTIATE_TEST_SUITE_P(Cas, DateEnLettres, ::testing::ValuesIn(cas_dates),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(Feuille, HeadingDateNameLineAndTheWriteUpLineForLine) {
    // The write-up is cut at each line break and the empty line between two breaks is kept, so
    // four lines come out of this text.
    const Feuille f =
        feuille("Le triangle ABC est-il rectangle ?",
                "Dans le triangle ABC,\nD'une part : CA² = 5² = 25\n\nfin", {17, 12, 2026});
    EXPECT_EQ(f.titre, "Le triangle ABC est-il rectangle ?");
    EXPECT_EQ(f.date, "17 décembre 2026");
    EXPECT_EQ(f.nom_et_classe, "Nom : ........  Classe : ........");
    EXPECT_EQ(f.lignes, (std::vector<std::string>{"Dans le triangle ABC,",
                                                  "D'une part : CA² = 5² = 25", "", "fin"}));
    // An empty write-up gives no line at all, not one empty line.
    EXPECT_TRUE(feuille("", "", {1, 1, 2026}).lignes.empty());
}

} // namespace
} // namespace trigonex
