// SPDX-License-Identifier: GPL-3.0-or-later
// Checking the entries of steps 1 to 7, moving on, feedback and hints.
#include "etendu_essai.h"
#include "messages.h"
#include "nombre.h"
#include "pilote.h"

#include <gtest/gtest.h>

namespace trigonex {
namespace {

using C = Controle;
using Boites = std::vector<std::string>;

// Each test plays a pupil. Pilote's commencer and repondre feed texts to exercice, and the
// assertions then read exercice's fields and the recorded state of ecran. Inheriting Pilote as
// protected lets the test bodies, which derive from this class, use those members unqualified.
// Tests that loop over independent cases build their own local Pilote instead, so that nothing one
// case leaves behind reaches the next.
class Progression : public ::testing::Test, protected Pilote {
protected:
    // Runs before each test and leaves the exercise at step 0, where no entry is accepted. A test
    // must still call commencer, directly or through jusqu_a, to reach step 1.
    void SetUp() override { demarrer(); }
    // Starts ABC, [CA], cm and answers `reponses` in turn.
    void jusqu_a(std::initializer_list<std::string_view> reponses) {
        // commencer leaves the exercise at step 1 and each accepted answer moves it on by one, so
        // n good answers end at step n + 1. Three lengths, for example, lead to step 4, the first
        // area.
        commencer("ABC", "[CA]", "cm");
        for (auto r : reponses)
            repondre(r);
        // Drops the boxes opened while starting, so that a test can compare the list with just
        // what its own actions open.
        ecran.boites.clear();
    }
};

// After each Enter of the exercise ABC, [CA], cm, 3, 4, 5, 9, 16, 25: the
// nine labels on the sketch, the arrow, the boxes and the panel.
TEST_F(Progression, WholeMeasuringOfThreeFourFive) {
    // One row per accepted entry. The labels follow the order of exercice.etiquettes: three
    // vertices, three sides, three areas. The vertex facing the long side comes first, which is B
    // for [CA]. An empty text means a label that is visible but blank, unlike "-".
    struct Etape {
        std::string_view entree;
        int etape;
        std::array<std::string_view, 9> etiquettes; // "-": hidden
        int fleche_gauche, fleche_haut;             // answer box 28 above, unit box 103 right
        std::string_view question, unite;
    } const etapes[] = {
        {"",
         1,
         {"B", "C", "A", "", "", "", "-", "-", "-"},
         444,
         200,
         messages::question_longueur,
         "cm"},
        {"3",
         2,
         {"B", "C", "A", "3 cm", "", "", "-", "-", "-"},
         532,
         160,
         messages::question_longueur,
         "cm"},
        {"4",
         3,
         {"B", "C", "A", "3 cm", "4 cm", "", "-", "-", "-"},
         516,
         212,
         messages::question_longueur,
         "cm"},
        {"5",
         4,
         {"B", "C", "A", "3 cm", "4 cm", "5 cm", "-", "-", "-"},
         404,
         172,
         messages::question_aire,
         "cm \u00B2"},
        {"9",
         5,
         {"B", "C", "A", "-", "4 cm", "5 cm", "9 cm \u00B2", "-", "-"},
         556,
         108,
         messages::question_aire,
         "cm \u00B2"},
        {"16",
         6,
         {"B", "C", "A", "-", "-", "5 cm", "9 cm \u00B2", "16 cm \u00B2", "-"},
         540,
         292,
         messages::question_aire,
         "cm \u00B2"},
    };
    // Called directly rather than through jusqu_a because the boxes opened here are checked at the
    // end of the test.
    commencer("ABC", "[CA]", "cm");
    // The rows are cumulative: each one continues the exercise the previous row left, so their
    // order matters. The first row has no entry and checks the screen as commencer leaves it.
    for (const Etape& e : etapes) {
        SCOPED_TRACE("after " + std::string(e.entree));
        if (!e.entree.empty())
            repondre(e.entree);
        EXPECT_EQ(exercice.etape, e.etape);
        for (std::size_t i = 0; i < 9; ++i) {
            const C etiquette = exercice.etiquettes[i];
            SCOPED_TRACE(std::string(conception_de(etiquette).nom));
            // A hidden label is only checked for being hidden. Its text is not compared, so a side
            // label may keep its length once its area has replaced it on the sketch.
            EXPECT_EQ(ecran.visible(etiquette), e.etiquettes[i] != "-");
            if (e.etiquettes[i] != "-") {
                EXPECT_EQ(ecran.texte(etiquette), e.etiquettes[i]);
            }
        }
        EXPECT_EQ(std::pair(ecran[C::fleche].gauche, ecran[C::fleche].haut),
                  std::pair(e.fleche_gauche, e.fleche_haut));
        // Both boxes are derived from the arrow. With the arrow at 444, 200 the answer box is at
        // 444, 172 and the unit box at 547, 172.
        EXPECT_EQ(std::pair(ecran[C::case_reponse].gauche, ecran[C::case_reponse].haut),
                  std::pair(e.fleche_gauche, e.fleche_haut - 28));
        EXPECT_EQ(std::pair(ecran[C::unite].gauche, ecran[C::unite].haut),
                  std::pair(e.fleche_gauche + 103, e.fleche_haut - 28));
        // An accepted entry is removed from the box, ready for the next one. A refused entry stays
        // there instead.
        EXPECT_EQ(ecran.texte(C::case_reponse), "");
        EXPECT_EQ(ecran.texte(C::question), e.question);
        EXPECT_EQ(ecran.texte(C::unite), e.unite);
        // The hint button appears at step 4, when the answers start to follow from the lengths.
        // The three lengths before that are the pupil's own choice.
        EXPECT_EQ(ecran.visible(C::Button4), e.etape >= 4);
        for (C c : {C::fleche, C::case_reponse, C::unite, C::question})
            EXPECT_TRUE(ecran.visible(c));
        // resultat is the box of the sum, so it stays hidden until step 7.
        EXPECT_FALSE(ecran.visible(C::resultat));
    }
    // Forgets the focus set by the earlier steps, so that the check on resultat below can only
    // pass if the next answer moves it there.
    ecran.focus.reset();
    // This 25 is the area of the long side, the sixth answer. The sum, also 25, is not entered in
    // this test.
    repondre("25");
    EXPECT_EQ(exercice.etape, 7);
    EXPECT_EQ(ecran.texte(C::aire0), "25 cm \u00B2");
    EXPECT_TRUE(ecran.visible(C::aire0));
    EXPECT_FALSE(ecran.visible(C::cote0));
    for (C c : {C::question, C::case_reponse, C::fleche})
        EXPECT_FALSE(ecran.visible(c));
    for (C c : {C::Memo1, C::etape5, C::resultat, C::unite, C::Button4})
        EXPECT_TRUE(ecran.visible(c));
    // With the arrow hidden, the unit box stops following it and takes a place of its own for the
    // sum step.
    EXPECT_EQ(std::pair(ecran[C::unite].gauche, ecran[C::unite].haut), std::pair(216, 392));
    EXPECT_EQ(ecran.focus, C::resultat);
    // The list was not cleared in this test, so finding just the two opening texts also shows that
    // none of the six right answers opened a box.
    EXPECT_EQ(ecran.textes_des_boites(),
              (Boites{std::string(messages::introduction), std::string(messages::consigne)}));
}

TEST_F(Progression, LabelsShowTheEntryAsTyped) {
    jusqu_a({"3,50", "+4"});
    EXPECT_EQ(ecran.texte(C::cote1), "3,50 cm");
    EXPECT_EQ(ecran.texte(C::cote2), "+4 cm");
    EXPECT_EQ(exercice.cote_un.longueur, essai::depuis_double(3.5));
    EXPECT_EQ(exercice.aire_un, essai::depuis_double(12.25));
}

// One judgement to check. The number of entries in `avant` fixes the step at which `entree` is
// judged: none for step 1, six for the sum at step 7. `nom` becomes part of the test's name, so it
// must be unique and made of letters, digits or underscores.
struct CasVerification {
    const char* nom;
    std::vector<std::string_view> avant; // entries accepted first (ABC, [CA], cm)
    std::string_view entree;
    Resultat attendu;
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second
// ::testing::Test base beside the one Progression already has.
class Verification : public Progression, public ::testing::WithParamInterface<CasVerification> {};

// Calls verifier_reponse directly instead of going through repondre, to show that judging an entry
// neither moves the exercise on nor changes a stored value or a text on the screen.
TEST_P(Verification, JudgesTheEntryForTheStep) {
    const CasVerification& c = GetParam();
    commencer("ABC", "[CA]", "cm");
    for (auto r : c.avant)
        repondre(r);
    // Stops here if one of the preparatory entries was refused, since `entree` would then be
    // judged at the wrong step and the result would mean nothing.
    ASSERT_EQ(exercice.etape, c.avant.size() + 1);
    // The sum is read from resultat and the six earlier answers from case_reponse, so the entry
    // has to be written in the box that belongs to the step.
    ecran.ecrire(exercice.etape == 7 ? C::resultat : C::case_reponse, c.entree);
    // Taken after the entry is written, so the comparison at the end expects that entry to be
    // still in its box.
    const auto controles = ecran.controles;
    const auto etat = std::tuple(exercice.etape, exercice.aire_un, exercice.aire_deux,
                                 exercice.aire_long, exercice.cote_long.longueur);
    const Verdict verdict = exercice.verifier_reponse();
    EXPECT_EQ(verdict.resultat, c.attendu);
    // What is accepted is carried on as typed, not read again.
    if (verdict.resultat == Resultat::reponse_acceptee) {
        EXPECT_EQ(verdict.saisie, c.entree);
    }
    EXPECT_EQ(std::tuple(exercice.etape, exercice.aire_un, exercice.aire_deux, exercice.aire_long,
                         exercice.cote_long.longueur),
              etat);
    for (std::size_t i = 0; i < nombre_controles; ++i)
        EXPECT_EQ(ecran.controles[i].texte, controles[i].texte);
}

using R = Resultat;
// Lengths are judged as numbers: 1E4932 fits the extended range, 1E4933 does not, and an exponent
// of 5000 is refused even for zero, whereas 0E4999 reads as zero. The long side may equal the
// longer of the other two but not be shorter: after 3 and 4, 3,5 is wrong and 4 passes. Areas and
// the sum must be readable numbers first, then match the expected writing character for character,
// so 9 passes while 9,0 and 09 are wrong.
const CasVerification cas_verification[] = {
    {"Decimal", {}, "3,5", R::reponse_acceptee},
    {"Negative", {}, "-2", R::longueur_non_positive},
    {"Zero", {}, "0", R::longueur_non_positive},
    {"NegativeZero", {}, "-0", R::longueur_non_positive},
    {"LoneComma", {}, ",", R::longueur_non_positive},
    {"Tiny", {}, "1E-4950", R::reponse_acceptee},
    {"Exponent", {}, "1e2", R::reponse_acceptee},
    {"Largest", {}, "1E4932", R::reponse_acceptee},
    {"ZeroHugeExponent", {}, "0E4999", R::longueur_non_positive},
    {"NoIntegerPart", {}, ",5", R::reponse_acceptee},
    {"NegativeNoIntegerPart", {}, "-,5", R::longueur_non_positive},
    {"TrailingComma", {}, "5,", R::reponse_acceptee},
    {"FullStop", {}, "3.5", R::pas_un_nombre},
    {"InnerSpace", {}, "3 5", R::pas_un_nombre},
    {"Letters", {}, "abc", R::pas_un_nombre},
    {"Empty", {}, "", R::pas_un_nombre},
    {"Overflow", {}, "1E4933", R::pas_un_nombre},
    {"ExponentTooLong", {}, "0E5000", R::pas_un_nombre},
    {"SpaceAfterSign", {}, "- 5", R::pas_un_nombre},
    {"ExponentAlone", {}, "e5", R::pas_un_nombre},
    {"Tab", {}, "5\t", R::pas_un_nombre},
    {"Side2AnyPositiveNumber", {"3"}, "7", R::reponse_acceptee},
    {"Side2Negative", {"3"}, "-7", R::longueur_non_positive},
    {"Side2Zero", {"3"}, "0", R::longueur_non_positive},
    {"LongSideNegative", {"3", "4"}, "-0,5", R::longueur_non_positive},
    {"LongSideZero", {"3", "4"}, "0", R::longueur_non_positive},
    {"LongSideLonger", {"3", "4"}, "5", R::reponse_acceptee},
    // Shorter than one of the others: a 3-4-5 triangle would end "not right-angled".
    {"LongSideShorterThanSide2", {"3", "5"}, "4", R::valeur_fausse},
    {"LongSideShorterThanSide1", {"5", "3"}, "4", R::valeur_fausse},
    {"LongSideBetween", {"3", "4"}, "3,5", R::valeur_fausse},
    {"LongSideEqualToTheLonger", {"3", "4"}, "4", R::reponse_acceptee},
    {"LongSideEqualToSide1", {"4", "3"}, "4", R::reponse_acceptee},
    {"LongSideEqualToBoth", {"2", "2"}, "2", R::reponse_acceptee},
    {"LongSideEqual", {"3", "4"}, "3", R::valeur_fausse},
    {"LongSideShorter", {"3", "4"}, "2", R::valeur_fausse},
    {"LongSideNotANumber", {"3", "4"}, "5cm", R::pas_un_nombre},
    {"Area", {"3", "4", "5"}, "9", R::reponse_acceptee},
    {"AreaWithZeroDecimal", {"3", "4", "5"}, "9,0", R::valeur_fausse},
    {"AreaLeadingZero", {"3", "4", "5"}, "09", R::valeur_fausse},
    {"AreaLeadingSpace", {"3", "4", "5"}, " 9", R::valeur_fausse},
    {"AreaTrailingSpace", {"3", "4", "5"}, "9 ", R::valeur_fausse},
    {"AreaPlusSign", {"3", "4", "5"}, "+9", R::valeur_fausse},
    {"AreaNotANumber", {"3", "4", "5"}, "neuf", R::pas_un_nombre},
    {"AreaOfDecimal", {"2,1", "4", "5"}, "4,41", R::reponse_acceptee},
    {"AreaOfDecimalTrailingZero", {"2,1", "4", "5"}, "4,410", R::valeur_fausse},
    {"Area2", {"3", "4", "5", "9"}, "16", R::reponse_acceptee},
    {"Area2Wrong", {"3", "4", "5", "9"}, "9", R::valeur_fausse},
    {"AreaLong", {"3", "4", "5", "9", "16"}, "25", R::reponse_acceptee},
    {"Sum", {"3", "4", "5", "9", "16", "25"}, "25", R::reponse_acceptee},
    {"SumWithZeroDecimal", {"3", "4", "5", "9", "16", "25"}, "25,0", R::valeur_fausse},
    {"SumNotANumber", {"3", "4", "5", "9", "16", "25"}, "", R::pas_un_nombre},
};
// Names each test after its case, as in Etapes/Verification.JudgesTheEntryForTheStep/Decimal,
// instead of by its index in the table.
INSTANTIATE_TEST_SUITE_P(Etapes, Verification, ::testing::ValuesIn(cas_verification),
                         [](const auto& info) { return std::string(info.param.nom); });

// Even a well-formed number is answered with pas_un_nombre when the step expects no entry, so a
// caller never gets an acceptance it could not act on.
TEST_F(Progression, NoEntryIsAcceptedOutsideSteps1To7) {
    Pilote p;
    p.demarrer();
    p.ecran.ecrire(C::case_reponse, "3");
    EXPECT_EQ(p.exercice.verifier_reponse().resultat, Resultat::pas_un_nombre); // step 0
    // The step is set by hand, bypassing the normal transitions. A finished exercise rests at step
    // 11, and 200 lies well beyond any step reached here.
    for (std::uint8_t etape : {8, 9, 10, 11, 200}) {
        p.exercice.etape = etape;
        p.ecran.ecrire(C::resultat, "25");
        EXPECT_EQ(p.exercice.verifier_reponse().resultat, Resultat::pas_un_nombre);
    }
}

// Links each outcome to the message the pupil reads. The same outcome can give different texts: an
// unreadable entry is pas_une_valeur at steps 1 and 2 but pas_une_longueur at step 3, and a wrong
// value is aire_fausse for an area but somme_fausse for the sum.
TEST_F(Progression, RefusalMessagesByStepAndOutcome) {
    struct Cas {
        std::vector<std::string_view> avant;
        std::string_view entree, message;
    } const cas[] = {
        {{}, "abc", messages::pas_une_valeur},
        {{"3"}, "3.5", messages::pas_une_valeur},
        {{}, "-3", messages::longueur_positive},
        {{}, "0", messages::longueur_positive},
        {{}, "-0,5", messages::longueur_positive},
        {{"3"}, "-3", messages::longueur_positive},
        {{"3"}, "0", messages::longueur_positive},
        {{"3"}, "-0,5", messages::longueur_positive},
        {{"3", "4"}, "-3", messages::longueur_positive},
        {{"3", "4"}, "0", messages::longueur_positive},
        {{"3", "4"}, "-0,5", messages::longueur_positive},
        {{"3", "4"}, "5 cm", messages::pas_une_longueur},
        {{"3", "4", "5"}, "abc", messages::pas_une_valeur},
        {{"3", "4", "5"}, "10", messages::aire_fausse},
        {{"3", "4", "5", "9"}, "15", messages::aire_fausse},
        {{"3", "4", "5", "9", "16"}, "x", messages::pas_une_valeur},
        {{"3", "4", "5", "9", "16"}, "24", messages::aire_fausse},
        {{"3", "4", "5", "9", "16", "25"}, "24", messages::somme_fausse},
        {{"3", "4", "5", "9", "16", "25"}, "vingt-cinq", messages::pas_une_valeur},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.entree) + " at step " + std::to_string(c.avant.size() + 1));
        Pilote p;
        p.demarrer();
        p.commencer("ABC", "[CA]", "cm");
        for (auto r : c.avant)
            p.repondre(r);
        // Removes the opening boxes, so that the comparison below demands exactly one box, the
        // refusal.
        p.ecran.boites.clear();
        const auto controles = p.ecran.controles;
        p.repondre(c.entree);
        EXPECT_EQ(p.ecran.textes_des_boites(), Boites{std::string(c.message)});
        // A refusal leaves the step where it was, so the pupil answers the same question again.
        EXPECT_EQ(p.exercice.etape, c.avant.size() + 1);
        const C boite = p.exercice.etape == 7 ? C::resultat : C::case_reponse;
        EXPECT_EQ(p.ecran.texte(boite), c.entree) << "the entry stays in its box";
        for (std::size_t i = 0; i < nombre_controles; ++i) {
            // The answer box is skipped because repondre itself wrote the entry there after the
            // texts were recorded. All the other controls must keep theirs.
            if (static_cast<C>(i) != boite) {
                EXPECT_EQ(p.ecran.controles[i].texte, controles[i].texte);
            }
        }
    }
}

// A long side shorter than another side opens a question rather than a plain message. Only oui
// starts the lengths again; non and annuler both leave the pupil at step 3 with the entry still
// there to correct.
TEST_F(Progression, ShortLongSideOffersARestart) {
    for (Bouton b : {Bouton::oui, Bouton::non, Bouton::annuler}) {
        SCOPED_TRACE(static_cast<int>(b));
        Pilote p;
        p.demarrer();
        p.commencer("ABC", "[CA]", "cm");
        p.repondre("3");
        p.repondre("4");
        p.ecran.boites.clear();
        // Queued before the entry, because the question opens and is answered inside the call to
        // repondre.
        p.ecran.reponses = {b};
        // 2 is below 4, the longer of the two lengths already given, which is what triggers the
        // question.
        p.repondre("2");
        ASSERT_EQ(p.ecran.boites.size(), 1u);
        EXPECT_EQ(p.ecran.boites[0].texte, messages::pas_le_plus_long);
        EXPECT_EQ(p.ecran.boites[0].genre, EcranFactice::GenreBoite::question);
        EXPECT_EQ(p.ecran.boites[0].type, TypeQuestion::avertissement);
        if (b == Bouton::oui) {
            EXPECT_EQ(p.exercice.etape, 1);
            EXPECT_EQ(p.ecran.texte(C::cote1), "");
            EXPECT_EQ(p.ecran.texte(C::cote2), "");
            // After a restart the side labels are blank but still shown, as they are when an
            // exercise begins.
            EXPECT_TRUE(p.ecran.visible(C::cote1) && p.ecran.visible(C::cote2));
            EXPECT_EQ(p.ecran[C::fleche].gauche, 444);
            EXPECT_EQ(p.ecran[C::fleche].haut, 200);
            EXPECT_EQ(p.ecran.texte(C::case_reponse), "");
            // and the lengths can be entered again, through to the end
            for (auto r : {"6", "8", "10", "36", "64", "100"})
                p.repondre(r);
            // The sum sets off the whole closing dialogue within one call, so its replies must be
            // ready beforehand: three times oui, as 36 + 64 equals 100, and B, the vertex facing
            // [CA].
            p.ecran.reponses = {Bouton::oui, Bouton::oui, Bouton::oui};
            p.ecran.saisies = {"B"};
            p.repondre("100");
            EXPECT_EQ(p.exercice.etape, 11);
            EXPECT_TRUE(p.ecran.visible(C::Button2));
        } else {
            EXPECT_EQ(p.exercice.etape, 3);
            EXPECT_EQ(p.ecran.texte(C::case_reponse), "2");
            EXPECT_EQ(p.ecran.texte(C::cote1), "3 cm");
            EXPECT_EQ(p.ecran[C::fleche].gauche, 516);
        }
    }
}

// Areas are compared as text, so the hint has to write a value just as the check expects it. The
// lengths are picked to strain that writing: 2,1 has no exact binary form though its square is
// 4,41, and others give squares that are very long, very small or written with an exponent.
TEST_F(Progression, HintGivesWhatTheCheckAccepts) {
    struct Cas {
        std::array<std::string_view, 3> longueurs;
    } const cas[] = {{{"3", "4", "5"}},
                     {{"2,1", "2,8", "3,5"}},
                     {{"0,3", "0,4", "0,5"}},
                     {{"1,05", "123456789", "1E10"}},
                     {{"0,0001", "0,00003", "1"}},
                     {{"1,5", "2,25", "2,5"}},
                     {{"1E-3", "3,7E20", "4E20"}}};
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.longueurs[0]) + "; " + std::string(c.longueurs[1]) + "; " +
                     std::string(c.longueurs[2]));
        Pilote p;
        p.demarrer();
        p.commencer("ABC", "[CA]", "m");
        for (auto l : c.longueurs)
            p.repondre(l);
        // Steps 4 to 7 are the ones with a hint. Entering the hinted value is also what brings the
        // loop to its next step, hence the ASSERT on the step at the top.
        for (int etape = 4; etape <= 7; ++etape) {
            ASSERT_EQ(p.exercice.etape, etape);
            p.ecran.boites.clear();
            // Cleared so that the focus check proves that the hint itself sends the pupil back to
            // the right box.
            p.ecran.focus.reset();
            p.exercice.Button4Click();
            ASSERT_EQ(p.ecran.boites.size(), 1u);
            EXPECT_EQ(p.ecran.focus, etape == 7 ? C::resultat : C::case_reponse);
            const std::string indice = p.ecran.boites[0].texte;
            std::string valeur;
            if (etape < 7) {
                ASSERT_TRUE(indice.starts_with(messages::reponse_attendue));
                valeur = indice.substr(messages::reponse_attendue.size());
            } else {
                const std::string resultat = " donne le résultat ";
                // At the sum the hint states the whole addition, so the value is what follows the
                // phrase: "L'addition 9 + 16 donne le résultat 25" yields "25".
                valeur = indice.substr(indice.find(resultat) + resultat.size());
                // Some of these triangles are right-angled and others are not, so the replies to
                // the closing questions alternate instead of following one outcome.
                p.ecran.reponses = {Bouton::oui, Bouton::non, Bouton::oui,
                                    Bouton::non, Bouton::oui, Bouton::non};
                p.ecran.saisies = {"B"};
            }
            p.ecran.boites.clear();
            p.repondre(valeur);
            // Greater than, not equal to the next step: accepting the sum runs the closing
            // questions in the same call and may pass several steps at once.
            EXPECT_GT(p.exercice.etape, etape) << "the hint's value " << valeur << " was refused";
        }
    }
}

TEST_F(Progression, HintTexts) {
    jusqu_a({"3", "4", "5"});
    exercice.Button4Click();
    repondre("9");
    repondre("16");
    repondre("25");
    // Now at step 7, so this hint is the addition. The list compared below holds both hints and
    // nothing else, which also shows that the three right answers in between opened no box.
    exercice.Button4Click();
    EXPECT_EQ(ecran.textes_des_boites(),
              (Boites{"La réponse attendue est 9", "L'addition 9 + 16 donne le résultat 25"}));
}

// At step 3 the long side is still the pupil's to choose, so the click opens no box, keeps the
// step and the texts, and ends with the focus on the answer box.
TEST_F(Progression, HintChangesNothingAndIsSilentOutsideItsSteps) {
    jusqu_a({"3", "4"});
    const auto controles = ecran.controles;
    exercice.Button4Click();
    EXPECT_TRUE(ecran.boites.empty());
    EXPECT_EQ(ecran.focus, C::case_reponse);
    EXPECT_EQ(exercice.etape, 3);
    for (std::size_t i = 0; i < nombre_controles; ++i)
        EXPECT_EQ(ecran.controles[i].texte, controles[i].texte);
}

// A square beyond the extended range goes to the error box; the step stays,
// with the label and the length already updated, and the next entry mends all.
TEST_F(Progression, OverflowingSquareInterruptsTheStep) {
    jusqu_a({"3"});
    // The square would be 1E8000, far above the extended maximum of about 1,19E4932. The exception
    // passes through repondre to the caller, and the step does not advance.
    EXPECT_THROW(repondre("1E4000"), ErreurCalcul);
    EXPECT_EQ(exercice.etape, 2);
    EXPECT_EQ(ecran.texte(C::cote2), "1E4000 cm");
    // The label and the length are written before the square is computed, which is why they
    // already hold the new entry when the exception leaves.
    EXPECT_EQ(exercice.cote_deux.longueur, lire_nombre("1E4000", ','));
    EXPECT_EQ(exercice.aire_deux, essai::depuis_double(0.0)) << "the area keeps its previous value";
    EXPECT_EQ(ecran.texte(C::case_reponse), "1E4000");
    // Nothing needs undoing by hand: accepting 4 at the same step overwrites the label, the length
    // and the area.
    repondre("4");
    EXPECT_EQ(exercice.etape, 3);
    EXPECT_EQ(ecran.texte(C::cote2), "4 cm");
    EXPECT_EQ(exercice.aire_deux, essai::depuis_double(16.0));
}

// Two squares whose sum lies beyond the extended range would leave the sum
// step with no acceptable answer: the second length is stopped like an
// overflowing square, and a smaller one lets the exercise go on.
TEST_F(Progression, SecondLengthWhoseAreasSumOverflowsInterruptsTheStep) {
    jusqu_a({"1E2466"});
    // Each square is 1E4932, which fits by itself, but their sum of 2E4932 does not. The error
    // must therefore come here and not five answers later at the sum.
    EXPECT_THROW(repondre("1E2466"), ErreurCalcul);
    EXPECT_EQ(exercice.etape, 2);
    EXPECT_EQ(exercice.aire_deux, essai::depuis_double(0.0)) << "the area keeps its previous value";
    // The square is now 1E4930 and the sum 1,01E4932, just inside the range.
    repondre("1E2465");
    EXPECT_EQ(exercice.etape, 3);
    // In order: the long side, the two areas, then the area of the long side. 1,05E2466 is longer
    // than 1E2466, and its square still fits.
    for (auto r : {"1,05E2466", "1E4932", "1E4930", "1,1025E4932"})
        repondre(r);
    EXPECT_EQ(exercice.etape, 7);
    // Builds the answer with the functions that add and write numbers, since the check compares
    // the sum by its writing.
    ecran.ecrire(C::resultat, rendre_nombre(somme(exercice.aire_un, exercice.aire_deux), ','));
    EXPECT_EQ(exercice.verifier_reponse().resultat, Resultat::reponse_acceptee);
}

// Should the two areas still add up beyond the range at the sum step, the
// check refuses every entry and the hint shows the error box, nothing else.
TEST_F(Progression, OverflowingSumIsRefusedAndTheHintShowsNothing) {
    jusqu_a({"3", "4", "5", "9", "16", "25"});
    // The areas are forced by hand because the second length would have stopped a pair like this.
    // The step is 7 already, so just the sum is affected.
    exercice.aire_un = exercice.aire_deux = *lire_nombre("1E4932", ',');
    // 2E4932 cannot be read at all, x is no number, and 0 is a perfectly readable one. All three
    // get the same verdict because there is no sum to compare them with.
    for (auto entree : {"2E4932", "x", "0"}) {
        ecran.ecrire(C::resultat, entree);
        EXPECT_EQ(exercice.verifier_reponse().resultat, Resultat::pas_un_nombre) << entree;
    }
    // Put on the hint button so that the check below can tell that the exception left before the
    // focus was moved.
    ecran.focus = C::Button4;
    EXPECT_THROW(exercice.Button4Click(), ErreurCalcul);
    EXPECT_TRUE(ecran.boites.empty());
    EXPECT_EQ(ecran.focus, C::Button4);
    // Unlike the hint, an entry does not throw here: the failed sum becomes an ordinary refusal
    // with its message.
    repondre("1");
    EXPECT_EQ(ecran.textes_des_boites(), Boites{std::string(messages::pas_une_valeur)});
}

} // namespace
} // namespace trigonex
