// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercice.h"
#include "texte.h"

#include <gtest/gtest.h>

namespace trigonex {
namespace {

TEST(Caracteres, CountsWhatThePupilSees) {
    struct Cas {
        std::string_view texte;
        std::size_t nombre;
    } const cas[] = {
        {"", 0},
        {"ABC", 3},
        {"\u00C9AB", 3},  // É precomposed
        {"E\u0301AB", 3}, // E + combining acute
        {"[\u00C9A]", 4},
        {"\u4E09\u89D2", 2},     // CJK
        {"\U0001F600A", 2},      // outside the BMP
        {"\xC3(A", 3},           // a broken sequence: one character per stray byte
        {"\xE0\x80\x80", 3},     // overlong form
        {"\xED\xA0\x80", 3},     // surrogate
        {"A\xF4\x90\x80\x80", 5} // beyond U+10FFFF
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.texte));
        EXPECT_EQ(caracteres(c.texte).size(), c.nombre);
    }
}

TEST(Caracteres, KeepsTheBytesOfEachCharacter) {
    const auto c = caracteres("[E\u0301\u00C0]");
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[1], "E\u0301");
    EXPECT_EQ(c[2], "\u00C0");
}

TEST(EnMajuscules, OnlyCapitalsAToZ) {
    EXPECT_TRUE(en_majuscules(""));
    EXPECT_TRUE(en_majuscules("ABZ"));
    for (std::string_view t : {"AbC", "AB ", "A1C", "\u00C9AB", "@", "[", "E\u0301"}) {
        SCOPED_TRACE(std::string(t));
        EXPECT_FALSE(en_majuscules(t));
    }
}

TEST(EstSommet, LooksAtTheFirstThreeCharacters) {
    EXPECT_TRUE(est_sommet("C", "ABC"));
    EXPECT_FALSE(est_sommet("D", "ABCD"));
    EXPECT_FALSE(est_sommet("C", "AB"));
    EXPECT_FALSE(est_sommet("c", "ABC"));
    EXPECT_TRUE(est_sommet("\u00C9", "\u00C9AB")); // a character, not its first byte
    EXPECT_FALSE(est_sommet("\xC3", "\u00C9AB"));
}

} // namespace
} // namespace trigonex
