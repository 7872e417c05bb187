// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and rendering numbers with the decimal comma, and why the extended format matters: the
// tables, with their values written as extended bits, so that every processor runs them (the
// tests that take the x87 unit, glibc or MPFR as their oracle are in test_nombre.cpp).
#include "etendu.h"
#include "etendu_essai.h"
#include "nombre.h"

#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace trigonex {
namespace {

constexpr char virgule = ',';

// Exact: the doubles of the tables are extended values as they stand.
Etendu d(double x) {
    return essai::depuis_double(x);
}

Etendu lu(std::string_view texte) {
    const std::optional<Etendu> v = lire_nombre(texte, virgule);
    if (!v)
        throw std::invalid_argument("not a number: " + std::string(texte));
    return *v;
}

std::string rendu(Etendu v) {
    return rendre_nombre(v, virgule);
}

// n steps up from a positive finite value.
Etendu ulp_au_dessus(Etendu v, int n) {
    for (int i = 0; i < n; ++i) {
        if (++v.significande == 0) { // past the top of the binade
            v.significande = std::uint64_t{1} << 63;
            ++v.signe_exposant;
        } else if (v.significande == std::uint64_t{1} << 63 && exposant_biaise(v) == 0) {
            v.signe_exposant = 1; // out of the subnormals
        }
    }
    return v;
}

// --- reading -------------------------------------------------------------

struct CasLecture {
    const char* nom;
    std::string_view texte;
    std::optional<std::string> rendu;            // nothing when the text must fail
    std::optional<Etendu> valeur = std::nullopt; // bit for bit, when worth pinning
    char separateur = virgule;
};

void PrintTo(const CasLecture& c, std::ostream* os) {
    *os << '"' << c.texte << '"';
}

class Lecture : public testing::TestWithParam<CasLecture> {};

TEST_P(Lecture, LitOuRefuseLeTexteEntier) {
    const CasLecture& c = GetParam();
    const std::optional<Etendu> v = lire_nombre(c.texte, c.separateur);
    ASSERT_EQ(v.has_value(), c.rendu.has_value());
    if (!v)
        return;
    EXPECT_EQ(rendre_nombre(*v, c.separateur), *c.rendu);
    if (c.valeur) {
        EXPECT_EQ(*v, *c.valeur);
    }
}

const CasLecture cas_lecture[] = {
    // Accepted entries of the answer check.
    {"virgule_decimale", "3,5", "3,5", d(3.5)},
    {"entier_negatif", "-2", "-2", d(-2.0)},
    {"zero", "0", "0", d(0.0)},
    {"virgule_seule", ",", "0", d(0.0)},
    {"exposant_minuscule", "1e2", "100", d(100.0)},
    {"plus_grande_puissance_lue", "1E4932", "1E4932"},
    {"exposant_4999_sur_zero", "0E4999", "0", d(0.0)},
    {"moins_virgule_cinq", "-,5", "-0,5", d(-0.5)},
    {"virgule_finale", "5,", "5", d(5.0)},
    // Refused entries.
    {"point", "3.5", std::nullopt},
    {"espace_interieure", "3 5", std::nullopt},
    {"lettres", "abc", std::nullopt},
    {"vide", "", std::nullopt},
    {"que_des_espaces", "   ", std::nullopt},
    {"au_dela_du_format", "1E4933", std::nullopt},
    {"zero_exposant_5000", "0E5000", std::nullopt},
    {"espace_apres_le_signe", "- 5", std::nullopt},
    {"exposant_sans_mantisse", "e5", std::nullopt},
    {"tabulation_finale", "5\t", std::nullopt},
    // Spaces: code 32 only, before the sign and after the number.
    {"espaces_autour", "  -5  ", "-5", d(-5.0)},
    {"tabulation_initiale", "\t5", std::nullopt},
    {"espace_avant_exposant", "5 E2", std::nullopt},
    {"espace_insecable",
     "\xC2\xA0"
     "5",
     std::nullopt},
    {"chiffre_pleine_chasse", "\xEF\xBC\x95", std::nullopt},
    {"signe_plus", "+5", "5", d(5.0)},
    {"signe_seul", "-", std::nullopt},
    {"deux_signes", "+-5", std::nullopt},
    {"signe_et_virgule", "-,", "0"},
    {"deux_virgules", "1,2,3", std::nullopt},
    {"virgule_puis_chiffres", ",25", "0,25", d(0.25)},
    // Exponent: letter only after digits or the comma, digits optional, taken below 500 only.
    {"exposant_sans_chiffres", "5E", "5", d(5.0)},
    {"exposant_signe_sans_chiffres", "5e-", "5", d(5.0)},
    {"exposant_apres_virgule_seule", ",E5", "0", d(0.0)},
    {"exposant_seul", "E", std::nullopt},
    {"exposant_signe_plus", "25E+1", "250", d(250.0)},
    {"exposant_negatif", "25e-1", "2,5", d(2.5)},
    {"exposant_zeros_en_tete", "1E0000000499", "1E499"},
    {"exposant_500_dernier_chiffre", "1E500", "1E500"},
    {"exposant_5000", "1E5000", std::nullopt},
    {"exposant_tres_long", "0E-49990", std::nullopt},
    {"exposant_double_signe", "1E+-2", std::nullopt},
    {"exposant_puis_espaces", "1E2  ", "100", d(100.0)},
    // Range: nothing beyond the largest value, denormals and zero below the smallest.
    {"plus_grand_fini", "1,18973149535723E4932", "1,18973149535723E4932"},
    {"juste_au_dela", "1,2E4932", std::nullopt},
    {"negatif_au_dela", "-1E4933", std::nullopt},
    {"denormal", "1E-4940", "0"},
    {"sous_le_plus_petit_denormal", "1E-4951", "0", d(0.0)},
    {"chiffres_sans_fin", "0,00000000000000000000000000000000000000000000000000000000000001",
     "1E-62"},
    {"zeros_en_tete", "000000000000000000000000000042", "42", d(42.0)},
    {"zero_negatif", "-0", "0", d(-0.0)},
    // Values the program compares: nearest extended values.
    {"deux_virgule_un", "2,1", "2,1", Etendu{0x8666'6666'6666'6666, 0x4000}},
    {"un_dixieme", "0,1", "0,1", Etendu{0xCCCC'CCCC'CCCC'CCCD, 0x3FFB}},
    {"dix_neuf_chiffres", "1234567890123456789", "1,23456789012346E18",
     depuis_naturel(1234567890123456789u)},
    // The separator is the caller's choice.
    {"point_choisi", "3.5", "3.5", d(3.5), '.'},
    {"virgule_refusee_avec_point", "3,5", std::nullopt, std::nullopt, '.'},
};

INSTANTIATE_TEST_SUITE_P(Tableau, Lecture, testing::ValuesIn(cas_lecture),
                         [](const testing::TestParamInfo<CasLecture>& i) { return i.param.nom; });

TEST(LectureZeroNegatif, GardeLeSigne) {
    EXPECT_TRUE(est_negatif(lu("-0")));
    EXPECT_TRUE(est_negatif(lu("-,")));
    EXPECT_FALSE(est_negatif(lu("0")));
}

TEST(LectureChiffresSansFin, TropDeChiffresDepasseLeFormat) {
    // The digits are gathered before the scaling: 5000 of them overflow even with E-4999.
    EXPECT_FALSE(lire_nombre(std::string(5000, '9') + "E-4999", virgule));
    // ... unless the power reaches -5120, where the value is zero whatever the digits.
    const std::string texte = std::string(5000, '9') + "," + std::string(5120, '0');
    ASSERT_TRUE(lire_nombre(texte, virgule));
    EXPECT_EQ(*lire_nombre(texte, virgule), Etendu{});
}

TEST(LecturePuissanceLimite, ZeroDesMoins5120) {
    // 10^320 gathered from the digits, then scaled by 10^-5119 and 10^-5120.
    const std::string chiffres = "1" + std::string(200, '0') + ",";
    EXPECT_EQ(rendu(lu(chiffres + std::string(120, '0') + "E-4999")), "1E-4799");
    EXPECT_EQ(lu(chiffres + std::string(121, '0') + "E-4999"), Etendu{});
}

// --- rendering -----------------------------------------------------------

struct CasRendu {
    const char* nom;
    Etendu valeur;
    std::string rendu;
};

void PrintTo(const CasRendu& c, std::ostream* os) {
    *os << c.nom;
}

class Rendu : public testing::TestWithParam<CasRendu> {};

TEST_P(Rendu, QuinzeChiffresSansGroupes) {
    EXPECT_EQ(rendu(GetParam().valeur), GetParam().rendu);
}

const CasRendu cas_rendu[] = {
    {"neuf", d(9.0), "9"},
    {"six_vingt_cinq", d(6.25), "6,25"},
    {"dix_moins_quatre", Etendu{0xD1B7'1758'E219'652C, 0x3FF1}, "0,0001"},
    {"dix_moins_cinq", Etendu{0xA7C5'AC47'1B47'8423, 0x3FEE}, "1E-5"},
    {"moins_un_demi", d(-0.5), "-0,5"},
    {"dix_puissance_15", d(1e15), "1E15"},
    {"un_et_demi_e20", d(1.5e20), "1,5E20"},
    {"zero", d(0.0), "0"},
    {"zero_negatif", d(-0.0), "0"},
    {"plus_petit_denormal", plus_petit_denormal, "0"},
    {"denormal_negatif", oppose(plus_petit_denormal), "0"},
    {"juste_sous_le_normal", Etendu{0x7FFF'FFFF'FFFF'FFFF, 0x0000}, "0"},
    {"plus_petit_normal", plus_petit_normal, "3,36210314311209E-4932"},
    {"plus_grand_fini", plus_grand_fini, "1,18973149535723E4932"},
    {"plus_grand_negatif", oppose(plus_grand_fini), "-1,18973149535723E4932"},
    {"quinze_chiffres_fixes", d(999999999999999.0), "999999999999999"},
    {"seize_chiffres_retenue", depuis_naturel(9999999999999995u), "1E16"},
    {"demi_unite_vers_1E15", d(999999999999999.5), "1E15"},
    {"dix_huit_chiffres", depuis_naturel(123456789012345678u), "1,23456789012346E17"},
    {"fixe_avec_zeros", d(150000000000000.0), "150000000000000"},
    {"fixe_avec_virgule", d(1234.5), "1234,5"},
    {"millieme", Etendu{0x8312'6E97'8D4F'DF3B, 0x3FF5}, "0,001"},
    {"dernier_fixe_negatif", oppose(Etendu{0x80F9'8FA3'7692'2D95, 0x3FF2}), "-0,000123"},
    {"scientifique_petit", Etendu{0x8637'BD05'AF6C'69B6, 0x3FE8}, "1,25E-7"},
    {"scientifique_grand", Etendu{0x924D'692C'A61B'E758, 0x414B}, "1E100"},
    {"un_dixieme", Etendu{0xCCCC'CCCC'CCCC'CCCD, 0x3FFB}, "0,1"},
    // The 18-digit step rounds ties to even; the cut to 15 then looks at the sixteenth digit only.
    {"egalite_dix_huit_vers_le_haut", depuis_naturel(1000000000000004995u), "1,00000000000001E18"},
    {"egalite_dix_huit_vers_le_bas", depuis_naturel(1000000000000004985u), "1E18"},
    {"egalite_dix_huit_vers_pair", depuis_naturel(1000000000000004975u), "1E18"},
    {"quatre_neuf_neuf_quatre", depuis_naturel(1000000000000004994u), "1E18"},
    {"cinq_suivi_de_zeros", depuis_naturel(1000000000000005000u), "1,00000000000001E18"},
    {"retenue_sur_dix_huit", depuis_naturel(9999999999999999995u), "1E19"},
    {"retenue_sur_quinze", Etendu{0x9FFF'FFFF'FFFF'FFC6, 0x4002}, "10"},
    {"retenue_sous_l_unite", Etendu{0xFFFF'FFFF'FFFF'FFEE, 0x3FFE}, "1"},
};

INSTANTIATE_TEST_SUITE_P(Tableau, Rendu, testing::ValuesIn(cas_rendu),
                         [](const testing::TestParamInfo<CasRendu>& i) { return i.param.nom; });

TEST(RenduSeparateur, EstCeluiDonne) {
    EXPECT_EQ(rendre_nombre(d(6.25), '.'), "6.25");
    EXPECT_EQ(rendre_nombre(oppose(Etendu{0x8637'BD05'AF6C'69B6, 0x3FE8}), '.'), "-1.25E-7");
}

TEST(RenduNonFini, NeSeLitPasCommeUnNombre) {
    for (const Etendu v : {infini, oppose(infini), nan_par_defaut}) {
        const std::string texte = rendu(v);
        EXPECT_FALSE(texte.empty());
        EXPECT_FALSE(lire_nombre(texte, virgule)) << texte;
    }
}

// --- why the extended format matters ------------------------------------

TEST(Etendu, DeuxVirguleUnAuCarre) {
    EXPECT_EQ(rendu(carre(lu("2,1"))), "4,41");
}

TEST(Etendu, SommeDesCarresUnUlpSousLeCarreDeLHypotenuse) {
    const Etendu aires = somme(carre(lu("2,1")), carre(lu("2,8")));
    const Etendu hypotenuse = carre(lu("3,5"));
    EXPECT_EQ(hypotenuse, d(12.25));
    EXPECT_EQ(ulp_au_dessus(aires, 1), hypotenuse);
    // Both render alike, which is why the check compares texts.
    EXPECT_EQ(rendu(aires), "12,25");
}

TEST(Etendu, SommeDesCarresDeuxUlpAuDessusDuCarreDeLHypotenuse) {
    const Etendu aires = somme(carre(lu("0,5")), carre(lu("1,2")));
    const Etendu hypotenuse = carre(lu("1,3"));
    EXPECT_EQ(aires, ulp_au_dessus(hypotenuse, 2));
    EXPECT_EQ(rendu(aires), "1,69");
    EXPECT_EQ(rendu(hypotenuse), "1,69");
}

TEST(Etendu, AiresDuTriangleGeant) {
    const Etendu a = carre(lu("1E2466"));
    const Etendu c = carre(lu("1,05E2466"));
    EXPECT_EQ(rendu(a), "1E4932");
    EXPECT_EQ(rendu(c), "1,1025E4932");
    EXPECT_THROW(somme(a, a), ErreurCalcul);
}

} // namespace
} // namespace trigonex
