// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and rendering numbers with the decimal comma, and the arithmetic guard.
#include "nombre_x87.h"
#include "oracle_nombre.h"

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <fpu_control.h>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using trigonex::ErreurCalcul;
using trigonex::oracle::memes_bits;
using trigonex::x87::carre;
using trigonex::x87::lire_nombre;
using trigonex::x87::rendre_nombre;
using trigonex::x87::somme;

namespace {

constexpr char virgule = ',';

// Turns a refused text into an exception, so that a bad literal in a test fails that test at once
// instead of dereferencing an empty optional.
long double lu(std::string_view texte) {
    const std::optional<long double> v = lire_nombre(texte, virgule);
    if (!v)
        throw std::invalid_argument("not a number: " + std::string(texte));
    return *v;
}

std::string rendu(long double v) {
    return rendre_nombre(v, virgule);
}

// Each step moves to the next representable long double towards positive infinity, so a negative
// value would move towards zero. With n equal to zero, v comes back unchanged.
long double ulp_au_dessus(long double v, int n) {
    for (int i = 0; i < n; ++i)
        v = std::nextafter(v, std::numeric_limits<long double>::infinity());
    return v;
}

// --- reading -------------------------------------------------------------

struct CasLecture {
    const char* nom;
    // A view does not own its characters: the rows may use string literals because those live for
    // the whole program, but a temporary std::string here would dangle.
    std::string_view texte;
    std::optional<std::string> rendu;                 // nothing when the text must fail
    std::optional<long double> valeur = std::nullopt; // bit for bit, when worth pinning
    // Kept last so that most rows can leave it out. A row that sets it must first spell out
    // valeur, even as std::nullopt, as "virgule_refusee_avec_point" does.
    char separateur = virgule;
};

// Googletest finds this overload by argument-dependent lookup when it prints a parameter. Without
// it, a failing case would be shown as the raw bytes of the struct.
void PrintTo(const CasLecture& c, std::ostream* os) {
    *os << '"' << c.texte << '"';
}

class Lecture : public testing::TestWithParam<CasLecture> {};

TEST_P(Lecture, LitOuRefuseLeTexteEntier) {
    const CasLecture& c = GetParam();
    const std::optional<long double> v = lire_nombre(c.texte, c.separateur);
    // This has to be an assertion that stops the test: once both sides agree, the single check of
    // v below also guarantees that c.rendu holds a text when it is dereferenced.
    ASSERT_EQ(v.has_value(), c.rendu.has_value());
    if (!v)
        return;
    EXPECT_EQ(rendre_nombre(*v, c.separateur), *c.rendu);
    if (c.valeur) {
        // Compares bits because == treats 0.0 and -0.0 as equal, and the row "zero_negatif"
        // expects the sign to survive the reading.
        EXPECT_TRUE(memes_bits(*v, *c.valeur)) << *v << " instead of " << *c.valeur;
    }
}

// The exponent rows pin a rule applied digit by digit: another digit is taken only while the
// exponent gathered so far is below 500. In "1E500" the last zero is taken because 50 is below
// 500; in "1E5000" the fourth digit is left over after 500, so the whole text is refused. The
// largest exponent that can be written is therefore 4999, and leading zeros cost nothing. "0E5000"
// is refused for the same reason although its value would be zero, whereas "1E4933" is well formed
// and refused for its size.
const CasLecture cas_lecture[] = {
    // Accepted entries of the answer check.
    {"virgule_decimale", "3,5", "3,5", 3.5L},
    {"entier_negatif", "-2", "-2", -2.0L},
    {"zero", "0", "0", 0.0L},
    {"virgule_seule", ",", "0", 0.0L},
    {"exposant_minuscule", "1e2", "100", 100.0L},
    {"plus_grande_puissance_lue", "1E4932", "1E4932"},
    {"exposant_4999_sur_zero", "0E4999", "0", 0.0L},
    {"moins_virgule_cinq", "-,5", "-0,5", -0.5L},
    {"virgule_finale", "5,", "5", 5.0L},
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
    {"espaces_autour", "  -5  ", "-5", -5.0L},
    {"tabulation_initiale", "\t5", std::nullopt},
    {"espace_avant_exposant", "5 E2", std::nullopt},
    {"espace_insecable",
     "\xC2\xA0"
     "5",
     std::nullopt},
    {"chiffre_pleine_chasse", "\xEF\xBC\x95", std::nullopt},
    {"signe_plus", "+5", "5", 5.0L},
    {"signe_seul", "-", std::nullopt},
    {"deux_signes", "+-5", std::nullopt},
    {"signe_et_virgule", "-,", "0"},
    {"deux_virgules", "1,2,3", std::nullopt},
    {"virgule_puis_chiffres", ",25", "0,25", 0.25L},
    // Exponent: letter only after digits or the comma, digits optional, taken below 500 only.
    {"exposant_sans_chiffres", "5E", "5", 5.0L},
    {"exposant_signe_sans_chiffres", "5e-", "5", 5.0L},
    {"exposant_apres_virgule_seule", ",E5", "0", 0.0L},
    {"exposant_seul", "E", std::nullopt},
    {"exposant_signe_plus", "25E+1", "250", 250.0L},
    {"exposant_negatif", "25e-1", "2,5", 2.5L},
    {"exposant_zeros_en_tete", "1E0000000499", "1E499"},
    {"exposant_500_dernier_chiffre", "1E500", "1E500"},
    {"exposant_5000", "1E5000", std::nullopt},
    {"exposant_tres_long", "0E-49990", std::nullopt},
    {"exposant_double_signe", "1E+-2", std::nullopt},
    {"exposant_puis_espaces", "1E2  ", "100", 100.0L},
    // Range: nothing beyond the largest value, denormals and zero below the smallest.
    {"plus_grand_fini", "1,18973149535723E4932", "1,18973149535723E4932"},
    {"juste_au_dela", "1,2E4932", std::nullopt},
    {"negatif_au_dela", "-1E4933", std::nullopt},
    {"denormal", "1E-4940", "0"},
    {"sous_le_plus_petit_denormal", "1E-4951", "0", 0.0L},
    {"chiffres_sans_fin", "0,00000000000000000000000000000000000000000000000000000000000001",
     "1E-62"},
    {"zeros_en_tete", "000000000000000000000000000042", "42", 42.0L},
    {"zero_negatif", "-0", "0", -0.0L},
    // Values the program compares: nearest extended values.
    {"deux_virgule_un", "2,1", "2,1", 2.1L},
    {"un_dixieme", "0,1", "0,1", 0.1L},
    {"dix_neuf_chiffres", "1234567890123456789", "1,23456789012346E18", 1234567890123456789.0L},
    // The separator is the caller's choice.
    {"point_choisi", "3.5", "3.5", 3.5L, '.'},
    {"virgule_refusee_avec_point", "3,5", std::nullopt, std::nullopt, '.'},
};

// The lambda takes each test's name from the row, so nom must be unique within the table and hold
// only ASCII letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Tableau, Lecture, testing::ValuesIn(cas_lecture),
                         [](const testing::TestParamInfo<CasLecture>& i) { return i.param.nom; });

// The scaling's constants: "1E<n>" reads as 1 times the one factor 10^n, which the model rounds
// once from its exact value, so every entry of the three tables is checked bit for bit.
TEST(PuissancesDeDix, ChaqueFacteurEstLEtenduLePlusProche) {
    // Any n below 5120 splits into a multiple of 512, a multiple of 32 and a rest below 32, for
    // example 4932 = 4608 + 320 + 4. The three loops list the powers with at most one nonzero
    // part, so a wrong constant cannot be hidden by the rounding of a product.
    std::vector<int> puissances;
    for (int n = 0; n < 32; ++n)
        puissances.push_back(n);
    for (int n = 32; n < 512; n += 32)
        puissances.push_back(n);
    // Stops at 4608 = 9 * 512, because the next multiple, 5120, gives a power of ten beyond the
    // largest long double.
    for (int n = 512; n <= 4608; n += 512)
        puissances.push_back(n);
    for (const int n : puissances) {
        const std::string texte = "1E" + std::to_string(n);
        SCOPED_TRACE(texte);
        const std::optional<long double> v = lire_nombre(texte, virgule);
        const std::optional<long double> modele = trigonex::oracle::lire_modele(texte, virgule);
        // Both optionals are dereferenced next, so an empty one must end the test here.
        ASSERT_TRUE(v && modele);
        EXPECT_TRUE(memes_bits(*v, *modele));
    }
}

TEST(LectureZeroNegatif, GardeLeSigne) {
    // Looks at the sign bit itself: -0.0 compares equal to 0.0 and renders as "0", so neither ==
    // nor the rendered text could show a lost sign.
    EXPECT_TRUE(std::signbit(lu("-0")));
    EXPECT_TRUE(std::signbit(lu("-,")));
    EXPECT_FALSE(std::signbit(lu("0")));
}

TEST(LectureChiffresSansFin, TropDeChiffresDepasseLeFormat) {
    // The digits are gathered before the scaling: 5000 of them overflow even with E-4999.
    EXPECT_FALSE(lire_nombre(std::string(5000, '9') + "E-4999", virgule));
    // ... unless the power reaches -5120, where the value is zero whatever the digits.
    const std::string texte = std::string(5000, '9') + "," + std::string(5120, '0');
    // Each digit after the comma lowers the power by one, so the 5120 zeros bring it to -5120 with
    // no exponent written.
    ASSERT_TRUE(lire_nombre(texte, virgule));
    EXPECT_EQ(*lire_nombre(texte, virgule), 0.0L);
}

TEST(LecturePuissanceLimite, ZeroDesMoins5120) {
    // 10^320 gathered from the digits, then scaled by 10^-5119 and 10^-5120.
    const std::string chiffres = "1" + std::string(200, '0') + ",";
    // Both texts stand for 10^200 * 10^-4999 = 10^-4799, as zeros after the comma do not change
    // the value. Only the power differs: -120 - 4999 = -5119 is still scaled, while one more zero
    // makes it -5120 and the result zero, even though 10^-4799 itself is representable.
    EXPECT_EQ(rendu(lu(chiffres + std::string(120, '0') + "E-4999")), "1E-4799");
    EXPECT_EQ(lu(chiffres + std::string(121, '0') + "E-4999"), 0.0L);
}

// --- rendering -----------------------------------------------------------

struct CasRendu {
    const char* nom;
    long double valeur;
    std::string rendu;
};

void PrintTo(const CasRendu& c, std::ostream* os) {
    *os << c.nom;
}

class Rendu : public testing::TestWithParam<CasRendu> {};

TEST_P(Rendu, QuinzeChiffresSansGroupes) {
    // The first rendu is the helper function above, called with the comma; the second is the field
    // holding the expected text.
    EXPECT_EQ(rendu(GetParam().valeur), GetParam().rendu);
}

// The L suffix matters: without it, 0.1 would first be rounded to a double and be a different
// value. Plain notation covers leading digits from 10^-4 to 10^14, so 0.0001 stays fixed while
// 0.00001 becomes "1E-5". In the tie rows, 1000000000000004985 is halfway at 18 digits and goes to
// the even ...498, whose sixteenth digit 4 is dropped, giving "1E18"; 1000000000000004995 goes to
// the even ...500, whose sixteenth digit 5 rounds up, giving "1,00000000000001E18".
const CasRendu cas_rendu[] = {
    {"neuf", 9.0L, "9"},
    {"six_vingt_cinq", 6.25L, "6,25"},
    {"dix_moins_quatre", 0.0001L, "0,0001"},
    {"dix_moins_cinq", 0.00001L, "1E-5"},
    {"moins_un_demi", -0.5L, "-0,5"},
    {"dix_puissance_15", 1e15L, "1E15"},
    {"un_et_demi_e20", 1.5e20L, "1,5E20"},
    {"zero", 0.0L, "0"},
    {"zero_negatif", -0.0L, "0"},
    {"plus_petit_denormal", LDBL_TRUE_MIN, "0"},
    {"denormal_negatif", -LDBL_TRUE_MIN, "0"},
    {"juste_sous_le_normal", std::nextafter(LDBL_MIN, 0.0L), "0"},
    {"plus_petit_normal", LDBL_MIN, "3,36210314311209E-4932"},
    {"plus_grand_fini", LDBL_MAX, "1,18973149535723E4932"},
    {"plus_grand_negatif", -LDBL_MAX, "-1,18973149535723E4932"},
    {"quinze_chiffres_fixes", 999999999999999.0L, "999999999999999"},
    {"seize_chiffres_retenue", 9999999999999995.0L, "1E16"},
    {"demi_unite_vers_1E15", 999999999999999.5L, "1E15"},
    {"dix_huit_chiffres", 123456789012345678.0L, "1,23456789012346E17"},
    {"fixe_avec_zeros", 150000000000000.0L, "150000000000000"},
    {"fixe_avec_virgule", 1234.5L, "1234,5"},
    {"millieme", 0.001L, "0,001"},
    {"dernier_fixe_negatif", -0.000123L, "-0,000123"},
    {"scientifique_petit", 1.25e-7L, "1,25E-7"},
    {"scientifique_grand", 1e100L, "1E100"},
    {"un_dixieme", 0.1L, "0,1"},
    // The 18-digit step rounds ties to even; the cut to 15 then looks at the sixteenth digit only.
    {"egalite_dix_huit_vers_le_haut", 1000000000000004995.0L, "1,00000000000001E18"},
    {"egalite_dix_huit_vers_le_bas", 1000000000000004985.0L, "1E18"},
    {"egalite_dix_huit_vers_pair", 1000000000000004975.0L, "1E18"},
    {"quatre_neuf_neuf_quatre", 1000000000000004994.0L, "1E18"},
    {"cinq_suivi_de_zeros", 1000000000000005000.0L, "1,00000000000001E18"},
    {"retenue_sur_dix_huit", 9999999999999999995.0L, "1E19"},
    {"retenue_sur_quinze", 9.99999999999999995L, "10"},
    {"retenue_sous_l_unite", 0.999999999999999999L, "1"},
};

INSTANTIATE_TEST_SUITE_P(Tableau, Rendu, testing::ValuesIn(cas_rendu),
                         [](const testing::TestParamInfo<CasRendu>& i) { return i.param.nom; });

TEST(RenduSeparateur, EstCeluiDonne) {
    // One value in plain notation and one in scientific notation, since the separator has to reach
    // both forms.
    EXPECT_EQ(rendre_nombre(6.25L, '.'), "6.25");
    EXPECT_EQ(rendre_nombre(-1.25e-7L, '.'), "-1.25E-7");
}

TEST(RenduNonFini, NeSeLitPasCommeUnNombre) {
    const long double inf = std::numeric_limits<long double>::infinity();
    // The exact wording for infinities and NaN is left open. What is pinned is that the text is
    // not empty and that reading it back is refused, so it can never pass for a number.
    for (const long double v : {inf, -inf, std::numeric_limits<long double>::quiet_NaN()}) {
        const std::string texte = rendu(v);
        EXPECT_FALSE(texte.empty());
        EXPECT_FALSE(lire_nombre(texte, virgule)) << texte;
    }
}

// --- why the extended format matters ------------------------------------

TEST(Etendu, DeuxVirguleUnAuCarre) {
    // 2.1 has no exact binary form, so its square is only near 4.41; rounding to fifteen digits
    // hides the difference.
    EXPECT_EQ(rendu(carre(lu("2,1"))), "4,41");
}

TEST(Etendu, SommeDesCarresUnUlpSousLeCarreDeLHypotenuse) {
    // On paper 4.41 + 7.84 is exactly 12.25. Here 2.1 and 2.8 are rounded on reading, and so are
    // their squares, whereas 3.5 and its square are exact, so the two sides miss each other by one
    // step.
    const long double aires = somme(carre(lu("2,1")), carre(lu("2,8")));
    const long double hypotenuse = carre(lu("3,5"));
    EXPECT_EQ(hypotenuse, 12.25L);
    EXPECT_EQ(ulp_au_dessus(aires, 1), hypotenuse);
    // Both render alike, which is why the check compares texts.
    EXPECT_EQ(rendu(aires), "12,25");
}

TEST(Etendu, SommeDesCarresDeuxUlpAuDessusDuCarreDeLHypotenuse) {
    // Here 0.25 + 1.44 should equal 1.69, and the sum lands above the square, so the error can go
    // either way and a comparison with == would reject a right triangle.
    const long double aires = somme(carre(lu("0,5")), carre(lu("1,2")));
    const long double hypotenuse = carre(lu("1,3"));
    EXPECT_EQ(aires, ulp_au_dessus(hypotenuse, 2));
    EXPECT_EQ(rendu(aires), "1,69");
    EXPECT_EQ(rendu(hypotenuse), "1,69");
}

TEST(Etendu, AiresDuTriangleGeant) {
    // The square, 1E4932, is just under the largest value, about 1.19E4932. Each area therefore
    // fits alone, as does 1.05 squared at 1.1025E4932, but adding two of them gives 2E4932 and
    // must throw.
    const long double a = carre(lu("1E2466"));
    const long double c = carre(lu("1,05E2466"));
    EXPECT_EQ(rendu(a), "1E4932");
    EXPECT_EQ(rendu(c), "1,1025E4932");
    EXPECT_THROW(somme(a, a), ErreurCalcul);
}

// --- the floating-point environment --------------------------------------

// Puts the test's floating-point environment back however the test ends.
class Environnement : public testing::Test {
protected:
    // Googletest runs SetUp and TearDown around each test, and TearDown also runs after a failed
    // assertion, so tests may change rounding or traps without undoing it on every path.
    void SetUp() override { std::fegetenv(&initial_); }
    void TearDown() override { std::fesetenv(&initial_); }

    // Reads the x87 control word directly because the standard <cfenv> functions offer no way to
    // choose the precision of the x87 unit, which is one of its fields.
    static fpu_control_t mot_de_controle() {
        fpu_control_t mot;
        _FPU_GETCW(mot);
        return mot;
    }
    static void fixer_mot_de_controle(fpu_control_t mot) { _FPU_SETCW(mot); }

private:
    std::fenv_t initial_;
};

using LectureEnvironnement = Environnement;

TEST_F(LectureEnvironnement, RendLesDrapeauxDeLAppelantTelsQuels) {
    for (const int avant : {0, FE_INEXACT, FE_OVERFLOW | FE_UNDERFLOW, FE_ALL_EXCEPT}) {
        // The texts take different paths: an inexact value, an overflow, a denormal, a value too
        // small that becomes zero, and a text refused for its syntax.
        for (const char* texte : {"0,1", "1E4933", "1E-4945", "1E-4951", "abc"}) {
            SCOPED_TRACE(testing::Message() << texte << " with flags " << avant);
            std::feclearexcept(FE_ALL_EXCEPT);
            std::feraiseexcept(avant);
            (void)lire_nombre(texte, virgule);
            // Equality checks both directions: the reading adds no flag of its own and clears none
            // that the caller had raised.
            EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), avant);
        }
    }
}

TEST_F(LectureEnvironnement, NeDeclenchePasLesExceptionsDeLAppelant) {
    std::feclearexcept(FE_ALL_EXCEPT); // a pending flag would trap as soon as it is unmasked
    // From here on, an exception that the reading let through would raise SIGFPE and end the whole
    // test program rather than fail one check.
    feenableexcept(FE_ALL_EXCEPT);
    const std::optional<long double> depasse = lire_nombre("1E4933", virgule);
    const std::optional<long double> denormal = lire_nombre("1E-4945", virgule);
    const std::optional<long double> inexact = lire_nombre("0,1", virgule);
    // Must be read before the next line, which masks every exception again and would make the
    // answer zero.
    const int pieges = fegetexcept();
    // Traps go off before any check runs, because an inexact operation inside the test framework
    // would otherwise kill the process.
    std::fesetenv(FE_DFL_ENV);

    EXPECT_EQ(pieges, FE_ALL_EXCEPT);
    EXPECT_FALSE(depasse);
    ASSERT_TRUE(denormal && inexact);
    EXPECT_TRUE(memes_bits(*denormal, 1e-4945L));
    EXPECT_TRUE(memes_bits(*inexact, 0.1L));
}

TEST_F(LectureEnvironnement, ArrondiAuPlusPresEtEtenduQuelQueSoitLeMode) {
    const char* textes[] = {"0,1", "2,1", "1,7E308", "123456789,123456789", "1E-4940", "-7E-10"};
    // Reference results, read before the rounding mode or the precision is touched; the later
    // readings must match them bit for bit.
    std::optional<long double> attendu[std::size(textes)];
    for (std::size_t i = 0; i < std::size(textes); ++i)
        attendu[i] = lire_nombre(textes[i], virgule);

    // The significand of 0.1 lies between ...CCCC and ...CCCD and the nearest is ...CCCD, so a
    // reading that followed FE_DOWNWARD or FE_TOWARDZERO would end one step lower.
    for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(mode);
        for (std::size_t i = 0; i < std::size(textes); ++i) {
            SCOPED_TRACE(testing::Message() << textes[i] << " in rounding mode " << mode);
            const std::optional<long double> v = lire_nombre(textes[i], virgule);
            ASSERT_TRUE(v);
            EXPECT_TRUE(memes_bits(*v, *attendu[i]));
        }
    }
    // Back to nearest first, so that the reduced precision is the only change under test below.
    std::fesetround(FE_TONEAREST);
    const fpu_control_t avant = mot_de_controle();
    // _FPU_EXTENDED has both bits of the precision field set, so its complement clears the field
    // before _FPU_DOUBLE is written. The unit then rounds significands to 53 bits instead of 64.
    fixer_mot_de_controle((avant & ~_FPU_EXTENDED) | _FPU_DOUBLE);
    for (std::size_t i = 0; i < std::size(textes); ++i) {
        SCOPED_TRACE(testing::Message() << textes[i] << " at double precision");
        EXPECT_TRUE(memes_bits(*lire_nombre(textes[i], virgule), *attendu[i]));
    }
    // The reading may switch precision for its own work but has to hand back the caller's setting.
    EXPECT_EQ(mot_de_controle(), (avant & ~_FPU_EXTENDED) | _FPU_DOUBLE);
}

using RenduEnvironnement = Environnement;

TEST_F(RenduEnvironnement, ArrondiAuPlusPresQuelQueSoitLeMode) {
    for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(mode);
        // At 18 digits ...4999 rounds to ...500, and the 5 in sixteenth place then rounds up.
        // Rounding down or towards zero would keep ...499 and give "1E18" instead.
        EXPECT_EQ(rendu(1000000000000004999.0L), "1,00000000000001E18") << mode;
        EXPECT_EQ(rendu(1000000000000004985.0L), "1E18") << mode;
        EXPECT_EQ(std::fegetround(), mode);
    }
}

// --- the arithmetic guard ------------------------------------------------

struct CasGarde {
    const char* nom;
    // A plain function pointer, which lambdas without captures convert to. The operation thus runs
    // only when the test calls it, after the flags and traps are set up.
    long double (*calcul)();
    const char* message;
};

void PrintTo(const CasGarde& c, std::ostream* os) {
    *os << c.nom;
}

// The tests compare these texts exactly, so a change of wording in the guard must be repeated
// here.
constexpr const char* depassement =
    "Dépassement de capacité lors d'un calcul en virgule flottante.";
constexpr const char* invalide = "Opération non valide lors d'un calcul en virgule flottante.";

// The guard has to judge the result and not only the processor's flags: squaring an infinity or a
// quiet NaN raises no flag, yet the first must report an overflow and the second an invalid
// operation. 1e2467 is the simple overflow, since its square is 1E4934.
const CasGarde cas_garde[] = {
    {"carre_trop_grand", [] { return carre(1e2467L); }, depassement},
    {"carre_negatif_trop_grand", [] { return carre(-LDBL_MAX); }, depassement},
    {"somme_trop_grande", [] { return somme(LDBL_MAX, LDBL_MAX / 1e15L); }, depassement},
    {"somme_trop_negative", [] { return somme(-LDBL_MAX, -LDBL_MAX); }, depassement},
    {"carre_infini", [] { return carre(std::numeric_limits<long double>::infinity()); },
     depassement},
    {"infinis_opposes",
     [] {
         const long double inf = std::numeric_limits<long double>::infinity();
         return somme(inf, -inf);
     },
     invalide},
    {"carre_nan", [] { return carre(std::numeric_limits<long double>::quiet_NaN()); }, invalide},
    {"somme_signalante",
     [] { return somme(1.0L, std::numeric_limits<long double>::signaling_NaN()); }, invalide},
};

// Takes WithParamInterface rather than TestWithParam, because Environnement already derives from
// testing::Test and a second copy of that base would be ambiguous.
class Garde : public Environnement, public testing::WithParamInterface<CasGarde> {};

TEST_P(Garde, LeveUneErreurEtRendLesDrapeaux) {
    for (const int avant : {0, FE_INEXACT | FE_UNDERFLOW}) {
        std::feclearexcept(FE_ALL_EXCEPT);
        std::feraiseexcept(avant);
        try {
            const long double r = GetParam().calcul();
            // Reached only when nothing was thrown; without it, a guard that missed the error
            // would pass unnoticed.
            ADD_FAILURE() << "no error, result " << r;
        } catch (const ErreurCalcul& e) {
            EXPECT_STREQ(e.what(), GetParam().message);
        }
        // Placed after the handler so that it sees the flags as they stand once the exception has
        // left the guard, which must restore them on the throwing path too.
        EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), avant);
    }
}

TEST_P(Garde, LeveUneErreurMemeAvecLesExceptionsDemasquees) {
    std::feclearexcept(FE_ALL_EXCEPT);
    // Inexact and underflow stay masked, as ordinary rounding such as LDBL_MAX / 1e15L in the
    // table would trap. With overflow and invalid unmasked, the guard must mask them itself, or
    // SIGFPE would come before any C++ exception.
    feenableexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO);
    std::string message;
    try {
        (void)GetParam().calcul();
    } catch (const ErreurCalcul& e) {
        // Copied out so that the comparison can wait until the traps are off. If nothing is
        // thrown, the string stays empty and the comparison below fails.
        message = e.what();
    }
    const int pieges = fegetexcept();
    std::fesetenv(FE_DFL_ENV);
    EXPECT_EQ(message, GetParam().message);
    EXPECT_EQ(pieges, FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO);
}

INSTANTIATE_TEST_SUITE_P(Tableau, Garde, testing::ValuesIn(cas_garde),
                         [](const testing::TestParamInfo<CasGarde>& i) { return i.param.nom; });

using GardeSansErreur = Environnement;

TEST_F(GardeSansErreur, IgnoreLesDrapeauxLevesAvant) {
    // A flag the caller left raised is not an error of this operation.
    std::feclearexcept(FE_ALL_EXCEPT);
    // Raises the very flags that signal an error, so a guard that tested them without first
    // setting the old ones aside would throw on 3 squared.
    std::feraiseexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO);
    long double c = 0.0L;
    long double s = 0.0L;
    EXPECT_NO_THROW(c = carre(3.0L));
    EXPECT_NO_THROW(s = somme(9.0L, 16.0L));
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO);
    EXPECT_EQ(c, 9.0L);
    EXPECT_EQ(s, 25.0L);
}

TEST_F(GardeSansErreur, SousDepassementDonneZeroSansDrapeau) {
    // The square is 1E-4940, below the smallest normal value of about 3.36E-4932, so it is a
    // denormal with fewer significant bits. A second rounding could change its last bit.
    const long double petit = 1e-2470L;
    const long double denormal = petit * petit; // rounded once, in the test's own code
    // Has to come after the product above, which may raise underflow and inexact itself and would
    // spoil the check for zero flags.
    std::feclearexcept(FE_ALL_EXCEPT);
    // Starts at a value the test does not expect, so a result that was never assigned cannot pass
    // as the zero of 1E-6000.
    long double nul = 1.0L;
    long double d = 0.0L;
    EXPECT_NO_THROW(nul = carre(1e-3000L));
    EXPECT_NO_THROW(d = carre(petit));
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
    EXPECT_EQ(nul, 0.0L);
    EXPECT_TRUE(memes_bits(d, denormal));
}

TEST_F(GardeSansErreur, ArrondiAuPlusPresEtEtenduQuelQueSoitLeMode) {
    const long double x = lu("2,1");
    const long double attendu_carre = x * x;
    // Near 2.1 the step between long doubles is 2^-62, about 2.17E-19. Adding 1E-19 is less than
    // half a step, so rounding to nearest gives x back, while FE_UPWARD would give the next value;
    // the pair shows which mode the sum used.
    const long double attendu_somme = x + 1e-19L;
    std::fesetround(FE_UPWARD);
    EXPECT_EQ(carre(x), attendu_carre);
    EXPECT_EQ(somme(x, 1e-19L), attendu_somme);
    std::fesetround(FE_TONEAREST);
    const fpu_control_t avant = mot_de_controle();
    fixer_mot_de_controle((avant & ~_FPU_EXTENDED) | _FPU_DOUBLE);
    // Both results are taken under double precision and compared only after the control word is
    // restored, so the checks themselves run in the normal setting.
    const long double c = carre(x);
    const long double s = somme(x, 1e-19L);
    fixer_mot_de_controle(avant);
    EXPECT_EQ(c, attendu_carre);
    EXPECT_EQ(s, attendu_somme);
}

TEST(GardeCompilation, LeTestEstOptimise) {
#ifndef __OPTIMIZE__
    // An optimiser may move floating-point operations across the calls that read or clear flags. A
    // build without optimisation could pass the tests above and prove nothing about that, so it is
    // made to fail.
    FAIL() << "the guard must be tested in optimised code";
#endif
}

} // namespace
