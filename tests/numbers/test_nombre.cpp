// SPDX-License-Identifier: GPL-3.0-or-later
// Reading, rendering and the arithmetic guard against the x87 unit, glibc and MPFR (x86-64 only;
// the tables that need no oracle are in test_nombre_tableaux.cpp).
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

// Throws on an empty result, so a mistyped literal ends the test with an exception instead of
// feeding it a made-up value.
long double lu(std::string_view texte) {
    const std::optional<long double> v = lire_nombre(texte, virgule);
    if (!v)
        throw std::invalid_argument("not a number: " + std::string(texte));
    return *v;
}

std::string rendu(long double v) {
    return rendre_nombre(v, virgule);
}

// The scaling's constants: "1E<n>" reads as 1 times the one factor 10^n, which the model rounds
// once from its exact value, so every entry of the three tables is checked bit for bit.
TEST(PuissancesDeDix, ChaqueFacteurEstLEtenduLePlusProche) {
    // Together the three lists hold the pieces of larger exponents: 4932, for instance, is 4608 +
    // 320 + 4. The last entry, 4608, stays below the format's limit near 1,19E4932, so each factor
    // is finite.
    std::vector<int> puissances;
    for (int n = 0; n < 32; ++n)
        puissances.push_back(n);
    for (int n = 32; n < 512; n += 32)
        puissances.push_back(n);
    for (int n = 512; n <= 4608; n += 512)
        puissances.push_back(n);
    for (const int n : puissances) {
        const std::string texte = "1E" + std::to_string(n);
        SCOPED_TRACE(texte);
        const std::optional<long double> v = lire_nombre(texte, virgule);
        const std::optional<long double> modele = trigonex::oracle::lire_modele(texte, virgule);
        // Stops before the dereferences below, which need both optionals to hold a value.
        ASSERT_TRUE(v && modele);
        EXPECT_TRUE(memes_bits(*v, *modele));
    }
}

// --- the floating-point environment --------------------------------------

// Puts the test's floating-point environment back however the test ends.
class Environnement : public testing::Test {
protected:
    void SetUp() override { std::fegetenv(&initial_); }
    // Also covers a test left early by a failed ASSERT, which would otherwise pass its rounding
    // mode, precision or unmasked traps on to the next test.
    void TearDown() override { std::fesetenv(&initial_); }

    // The x87 precision field lies in this word and the standard <cfenv> functions do not expose
    // it, hence the glibc macros.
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
        // In order: an inexact value, an overflow, a denormal, a nonzero value under half the
        // smallest denormal (about 3,6E-4951), and text that is no number.
        for (const char* texte : {"0,1", "1E4933", "1E-4945", "1E-4951", "abc"}) {
            SCOPED_TRACE(testing::Message() << texte << " with flags " << avant);
            std::feclearexcept(FE_ALL_EXCEPT);
            std::feraiseexcept(avant);
            (void)lire_nombre(texte, virgule);
            // Equality works both ways: starting from 0 it catches a flag that leaks out, starting
            // from FE_ALL_EXCEPT one that gets cleared.
            EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), avant);
        }
    }
}

TEST_F(LectureEnvironnement, NeDeclenchePasLesExceptionsDeLAppelant) {
    std::feclearexcept(FE_ALL_EXCEPT); // a pending flag would trap as soon as it is unmasked
    // From here an exception escaping from a reading kills the process with SIGFPE instead of
    // failing an assertion.
    feenableexcept(FE_ALL_EXCEPT);
    const std::optional<long double> depasse = lire_nombre("1E4933", virgule);
    const std::optional<long double> denormal = lire_nombre("1E-4945", virgule);
    const std::optional<long double> inexact = lire_nombre("0,1", virgule);
    // Read before the next line masks everything again; the assertions wait until then so that
    // they cannot trap themselves.
    const int pieges = fegetexcept();
    std::fesetenv(FE_DFL_ENV);

    EXPECT_EQ(pieges, FE_ALL_EXCEPT);
    EXPECT_FALSE(depasse);
    ASSERT_TRUE(denormal && inexact);
    EXPECT_TRUE(memes_bits(*denormal, 1e-4945L));
    EXPECT_TRUE(memes_bits(*inexact, 0.1L));
}

TEST_F(LectureEnvironnement, ArrondiAuPlusPresEtEtenduQuelQueSoitLeMode) {
    const char* textes[] = {"0,1", "2,1", "1,7E308", "123456789,123456789", "1E-4940", "-7E-10"};
    // The expected values come from the same reader in the initial mode, so this test shows
    // independence from the mode, not correctness.
    std::optional<long double> attendu[std::size(textes)];
    for (std::size_t i = 0; i < std::size(textes); ++i)
        attendu[i] = lire_nombre(textes[i], virgule);

    for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(mode);
        for (std::size_t i = 0; i < std::size(textes); ++i) {
            SCOPED_TRACE(testing::Message() << textes[i] << " in rounding mode " << mode);
            const std::optional<long double> v = lire_nombre(textes[i], virgule);
            ASSERT_TRUE(v);
            EXPECT_TRUE(memes_bits(*v, *attendu[i]));
        }
    }
    std::fesetround(FE_TONEAREST);
    const fpu_control_t avant = mot_de_controle();
    // Extended precision sets both bits of the field, so they are cleared first; OR-ing in
    // _FPU_DOUBLE alone would change nothing. TearDown undoes the setting.
    fixer_mot_de_controle((avant & ~_FPU_EXTENDED) | _FPU_DOUBLE);
    for (std::size_t i = 0; i < std::size(textes); ++i) {
        SCOPED_TRACE(testing::Message() << textes[i] << " at double precision");
        EXPECT_TRUE(memes_bits(*lire_nombre(textes[i], virgule), *attendu[i]));
    }
    // The reader must hand back the caller's reduced precision, not leave the unit at extended.
    EXPECT_EQ(mot_de_controle(), (avant & ~_FPU_EXTENDED) | _FPU_DOUBLE);
}

using RenduEnvironnement = Environnement;

TEST_F(RenduEnvironnement, ArrondiAuPlusPresQuelQueSoitLeMode) {
    for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(mode);
        // The rendering goes through 18 digits, then 15. Here the tail 4999 becomes 500 at 18
        // digits, and that half carries into the 15th digit. Rounding down at the first step would
        // leave 499 and give 1E18.
        EXPECT_EQ(rendu(1000000000000004999.0L), "1,00000000000001E18") << mode;
        // The tail 4985 becomes 498 or 499 at 18 digits, both under the half, so nothing carries.
        EXPECT_EQ(rendu(1000000000000004985.0L), "1E18") << mode;
        EXPECT_EQ(std::fegetround(), mode);
    }
}

// --- the arithmetic guard ------------------------------------------------

struct CasGarde {
    // Also serves as the GoogleTest case name, so it must be unique and made of letters, digits
    // and underscores.
    const char* nom;
    // A function rather than a stored result, so that the operation runs inside the test, once the
    // flags and masks are set.
    long double (*calcul)();
    trigonex::Incident incident;
};

// GoogleTest finds this by overload lookup and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const CasGarde& c, std::ostream* os) {
    *os << c.nom;
}

constexpr trigonex::Incident depassement = trigonex::Incident::depassement;
constexpr trigonex::Incident invalide = trigonex::Incident::invalide;

// Squaring an infinity or a quiet NaN raises no IEEE flag, yet an error is expected, so flags
// alone cannot decide these rows. LDBL_MAX / 1e15L is small but far above half a unit in the last
// place of LDBL_MAX, so that sum does overflow.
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

class Garde : public Environnement, public testing::WithParamInterface<CasGarde> {};

TEST_P(Garde, LeveUneErreurEtRendLesDrapeaux) {
    for (const int avant : {0, FE_INEXACT | FE_UNDERFLOW}) {
        std::feclearexcept(FE_ALL_EXCEPT);
        std::feraiseexcept(avant);
        try {
            const long double r = GetParam().calcul();
            ADD_FAILURE() << "no error, result " << r;
        } catch (const ErreurCalcul& e) {
            EXPECT_EQ(e.incident(), GetParam().incident);
        }
        // Checked after the catch, so the flags must be restored on the throwing path too.
        EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), avant);
    }
}

TEST_P(Garde, LeveUneErreurMemeAvecLesExceptionsDemasquees) {
    std::feclearexcept(FE_ALL_EXCEPT);
    feenableexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO);
    // Starts at a value no row expects, so a calculation that does not throw fails the comparison
    // below.
    trigonex::Incident incident = trigonex::Incident::aucun;
    try {
        (void)GetParam().calcul();
    } catch (const ErreurCalcul& e) {
        incident = e.incident();
    }
    // The throw must leave the caller's traps unmasked as they were.
    const int pieges = fegetexcept();
    std::fesetenv(FE_DFL_ENV);
    EXPECT_EQ(incident, GetParam().incident);
    EXPECT_EQ(pieges, FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO);
}

INSTANTIATE_TEST_SUITE_P(Tableau, Garde, testing::ValuesIn(cas_garde),
                         [](const testing::TestParamInfo<CasGarde>& i) { return i.param.nom; });

using GardeSansErreur = Environnement;

TEST_F(GardeSansErreur, IgnoreLesDrapeauxLevesAvant) {
    // A flag the caller left raised is not an error of this operation.
    std::feclearexcept(FE_ALL_EXCEPT);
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
    const long double petit = 1e-2470L;
    // Computed before the flags are cleared, so its own underflow is not blamed on the guard. The
    // product is about 1E-4940, inside the denormal range.
    const long double denormal = petit * petit; // rounded once, in the test's own code
    std::feclearexcept(FE_ALL_EXCEPT);
    long double nul = 1.0L;
    long double d = 0.0L;
    // The exact square, 1E-6000, is far below the smallest denormal. Starting nul at 1 makes a
    // missing assignment visible.
    EXPECT_NO_THROW(nul = carre(1e-3000L));
    EXPECT_NO_THROW(d = carre(petit));
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
    EXPECT_EQ(nul, 0.0L);
    EXPECT_TRUE(memes_bits(d, denormal));
}

TEST_F(GardeSansErreur, ArrondiAuPlusPresEtEtenduQuelQueSoitLeMode) {
    const long double x = lu("2,1");
    const long double attendu_carre = x * x;
    // Near 2,1 neighbouring values are 2^-62 apart, about 2,17E-19. Adding 1E-19 is less than half
    // a step, so rounding to nearest returns x, while rounding upward would give the next value.
    const long double attendu_somme = x + 1e-19L;
    std::fesetround(FE_UPWARD);
    EXPECT_EQ(carre(x), attendu_carre);
    EXPECT_EQ(somme(x, 1e-19L), attendu_somme);
    std::fesetround(FE_TONEAREST);
    const fpu_control_t avant = mot_de_controle();
    fixer_mot_de_controle((avant & ~_FPU_EXTENDED) | _FPU_DOUBLE);
    const long double c = carre(x);
    const long double s = somme(x, 1e-19L);
    // Both results are held until the control word is back, so the assertions run at the initial
    // precision.
    fixer_mot_de_controle(avant);
    EXPECT_EQ(c, attendu_carre);
    EXPECT_EQ(s, attendu_somme);
}

// GCC and Clang define __OPTIMIZE__ only when optimising, so an unoptimised build still compiles
// but reports a failure here.
TEST(GardeCompilation, LeTestEstOptimise) {
#ifndef __OPTIMIZE__
    FAIL() << "the guard must be tested in optimised code";
#endif
}

} // namespace
