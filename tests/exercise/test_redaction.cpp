// SPDX-License-Identifier: GPL-3.0-or-later
// The write-up of a finished exercise, from the pupil's own texts and numbers.
#include "messages.h"
#include "pilote.h"

#include <gtest/gtest.h>

namespace trigonex {
namespace {

using C = Controle;

// Does a whole exercise as a pupil who follows every hint and answers every
// question right, then opens the write-up.
struct Copiste : Pilote {
    // Plays the exercise from start to end in one call and returns the text of the write-up, or an
    // empty text if none was opened. `longueurs` holds the lengths in the order they are asked,
    // the long side last. The areas and the sum are not passed in: they are taken from the hints.
    std::string rediger(std::string_view nom, std::string_view cote, std::string_view unite,
                        std::array<std::string_view, 3> longueurs) {
        demarrer();
        commencer(nom, cote, unite);
        for (auto l : longueurs)
            repondre(l);
        // Called when a question opens, not now, so egalite is evaluated on the areas the pupil
        // has entered by then. A fixed queue of replies would need to know the outcome in advance.
        ecran.repondre = [this](const EcranFactice::Boite&) {
            return exercice.egalite() ? Bouton::oui : Bouton::non;
        };
        // The vertex asked for is the one facing the long side, given as a text of one letter.
        ecran.saisir = [this](const EcranFactice::Boite&) {
            return std::optional<std::string>(std::string(1, exercice.sommet_oppose));
        };
        // Runs through the three areas and the sum. The lower bound keeps the loop from starting
        // if a length was refused, since there is no hint to read before step 4.
        while (exercice.etape >= 4 && exercice.etape <= 7) {
            // Makes the first box in the list the hint opened by the next click.
            ecran.boites.clear();
            exercice.Button4Click();
            const std::string indice = ecran.boites.at(0).texte;
            // The value follows a different phrase at the sum, where the hint spells out the
            // addition. Cutting after "donne le résultat" leaves 25 from "L'addition 9 + 16 donne
            // le résultat 25".
            const std::string_view fin =
                exercice.etape == 7 ? " donne le résultat " : messages::reponse_attendue;
            repondre(indice.substr(indice.find(fin) + fin.size()));
        }
        EXPECT_TRUE(ecran.visible(C::Button5));
        EXPECT_TRUE(ecran.redactions.empty()) << "the write-up waits for the pupil's click";
        exercice.Button5Click();
        EXPECT_EQ(ecran.redactions.size(), 1u);
        // EXPECT_EQ lets the function go on after a failure, so this keeps the lines below from
        // indexing an empty list. ASSERT_EQ cannot be used in a function that returns a value.
        if (ecran.redactions.empty())
            return "";
        EXPECT_EQ(ecran.redactions[0].titre, "Rédaction");
        return ecran.redactions[0].texte;
    }
};

// `cote` names the longest side, and its length is the third of `longueurs`. `attendu` is the
// complete text, line breaks included.
struct CasRedaction {
    const char* nom;
    std::string_view triangle, cote, unite;
    std::array<std::string_view, 3> longueurs;
    std::string_view attendu;
};

class Redaction : public ::testing::TestWithParam<CasRedaction> {};

// Compares the whole text at once, so a changed space, sign or line break fails too. Each case has
// its own Copiste and so begins with a new exercise.
TEST_P(Redaction, WritesTheReasoningWithThePupilsNumbers) {
    const CasRedaction& c = GetParam();
    Copiste p;
    EXPECT_EQ(p.rediger(c.triangle, c.cote, c.unite, c.longueurs), c.attendu);
}

// The side named first decides the rest: [AB] puts CA² + CB² on the other line and the right angle
// in C. Numbers are rewritten from their values, so +3, ",5" and "5," become 3, 0,5 and 5. A
// number with an exponent is bracketed before being squared, as in (1E2)². An empty unit drops the
// words about units altogether. For 3, 4, 6 the areas give 36 against 25, hence ≠ and the
// conclusion that the triangle is not right-angled.
const CasRedaction cas_redaction[] = {
    {"RightAngled",
     "ABC",
     "[CA]",
     "cm",
     {"3", "4", "5"},
     "Dans le triangle ABC, les longueurs sont en cm et le plus long côté est [CA].\n"
     "D'une part : CA² = 5² = 25.\n"
     "D'autre part : BC² + BA² = 3² + 4² = 9 + 16 = 25.\n"
     "On constate que CA² = BC² + BA².\n"
     "D'après la réciproque du théorème de Pythagore, le triangle ABC est rectangle en B."},
    {"NotRightAngled",
     "ABC",
     "[CA]",
     "cm",
     {"3", "4", "6"},
     "Dans le triangle ABC, les longueurs sont en cm et le plus long côté est [CA].\n"
     "D'une part : CA² = 6² = 36.\n"
     "D'autre part : BC² + BA² = 3² + 4² = 9 + 16 = 25.\n"
     "On constate que CA² ≠ BC² + BA².\n"
     "Si le triangle ABC était rectangle, on aurait CA² = BC² + BA² d'après le théorème de "
     "Pythagore. Donc le triangle ABC n'est pas rectangle."},
    // Exactly right-angled in decimals, though not in binary.
    {"Decimals",
     "ABC",
     "[CA]",
     "cm",
     {"2,1", "2,8", "3,5"},
     "Dans le triangle ABC, les longueurs sont en cm et le plus long côté est [CA].\n"
     "D'une part : CA² = 3,5² = 12,25.\n"
     "D'autre part : BC² + BA² = 2,1² + 2,8² = 4,41 + 7,84 = 12,25.\n"
     "On constate que CA² = BC² + BA².\n"
     "D'après la réciproque du théorème de Pythagore, le triangle ABC est rectangle en B."},
    {"SmallDecimals",
     "ABC",
     "[AB]",
     "m",
     {"0,5", "1,2", "1,3"},
     "Dans le triangle ABC, les longueurs sont en m et le plus long côté est [AB].\n"
     "D'une part : AB² = 1,3² = 1,69.\n"
     "D'autre part : CA² + CB² = 0,5² + 1,2² = 0,25 + 1,44 = 1,69.\n"
     "On constate que AB² = CA² + CB².\n"
     "D'après la réciproque du théorème de Pythagore, le triangle ABC est rectangle en C."},
    {"FreeUnitOtherLetters",
     "XYZ",
     "[ZX]",
     "pouces",
     {"6", "8", "10"},
     "Dans le triangle XYZ, les longueurs sont en pouces et le plus long côté est [ZX].\n"
     "D'une part : ZX² = 10² = 100.\n"
     "D'autre part : YZ² + YX² = 6² + 8² = 36 + 64 = 100.\n"
     "On constate que ZX² = YZ² + YX².\n"
     "D'après la réciproque du théorème de Pythagore, le triangle XYZ est rectangle en Y."},
    {"Exponent",
     "ABC",
     "[CA]",
     "µm",
     {"60", "80", "1E2"},
     "Dans le triangle ABC, les longueurs sont en µm et le plus long côté est [CA].\n"
     "D'une part : CA² = (1E2)² = 10000.\n"
     "D'autre part : BC² + BA² = 60² + 80² = 3600 + 6400 = 10000.\n"
     "On constate que CA² = BC² + BA².\n"
     "D'après la réciproque du théorème de Pythagore, le triangle ABC est rectangle en B."},
    // An area shown rounded to 15 digits is not equal to the square: "≈".
    {"RoundedArea",
     "ABC",
     "[CA]",
     "cm",
     {"1,000000000000001", "1", "2"},
     "Dans le triangle ABC, les longueurs sont en cm et le plus long côté est [CA].\n"
     "D'une part : CA² = 2² = 4.\n"
     "D'autre part : BC² + BA² = 1,000000000000001² + 1² ≈ 1 + 1 = 2.\n"
     "On constate que CA² ≠ BC² + BA².\n"
     "Si le triangle ABC était rectangle, on aurait CA² = BC² + BA² d'après le théorème de "
     "Pythagore. Donc le triangle ABC n'est pas rectangle."},
    // Equal as the pupil reads the areas, not exactly: the sign says so.
    {"RoundedEquality",
     "ABC",
     "[CA]",
     "cm",
     {"1", "1", "1,4142135623730951"},
     "Dans le triangle ABC, les longueurs sont en cm et le plus long côté est [CA].\n"
     "D'une part : CA² = 1,4142135623730951² ≈ 2.\n"
     "D'autre part : BC² + BA² = 1² + 1² = 1 + 1 = 2.\n"
     "On constate que CA² ≈ BC² + BA².\n"
     "Aux arrondis près, d'après la réciproque du théorème de Pythagore, le triangle ABC est "
     "rectangle en B."},
    {"NoUnitAndTypedForms",
     "ABC",
     "[CA]",
     "",
     {"+3", ",5", "5,"},
     "Dans le triangle ABC, le plus long côté est [CA].\n"
     "D'une part : CA² = 5² = 25.\n"
     "D'autre part : BC² + BA² = 3² + 0,5² = 9 + 0,25 = 9,25.\n"
     "On constate que CA² ≠ BC² + BA².\n"
     "Si le triangle ABC était rectangle, on aurait CA² = BC² + BA² d'après le théorème de "
     "Pythagore. Donc le triangle ABC n'est pas rectangle."},
};
// Each test carries the name of its case, so a failure points to the wording concerned.
INSTANTIATE_TEST_SUITE_P(Cas, Redaction, ::testing::ValuesIn(cas_redaction),
                         [](const auto& info) { return std::string(info.param.nom); });

// Follows the write-up button and the printable sheet through one exercise: absent while
// answering, present after the congratulation, gone once the next exercise begins. Copiste serves
// here as a plain Pilote, with the entries given one by one.
TEST(RedactionBouton, OnlyAfterTheCongratulationAndUntilTheNextExercise) {
    Copiste p;
    p.demarrer();
    EXPECT_FALSE(p.ecran.visible(C::Button5));
    p.commencer("ABC", "[CA]", "cm");
    for (auto r : {"3", "4", "5", "9", "16", "25"}) {
        p.repondre(r);
        EXPECT_FALSE(p.ecran.visible(C::Button5));
        // Clicks although the button is hidden, to show that the handler itself refuses and does
        // not rely on the button being out of reach.
        p.exercice.Button5Click();
        EXPECT_TRUE(p.ecran.redactions.empty()) << "no write-up before the end";
    }
    EXPECT_EQ(p.ecran.feuille.texte, "") << "no sheet before the end";
    // The sum entered below leads through three questions and the vertex in a single call, so the
    // replies have to be waiting.
    p.ecran.reponses = {Bouton::oui, Bouton::oui, Bouton::oui};
    p.ecran.saisies = {"B"};
    p.repondre("25");
    EXPECT_TRUE(p.ecran.visible(C::Button5));
    EXPECT_EQ(p.ecran.textes_des_boites().back(), messages::felicitations);
    // The sheet is there before the write-up is opened: the page prints it
    // from the browser's menu.
    EXPECT_EQ(p.ecran.feuille.titre, "Le triangle ABC est-il rectangle ?");
    // The sheet and redaction give the same text, so what is printed cannot differ from what the
    // button opens.
    EXPECT_EQ(p.ecran.feuille.texte, p.exercice.redaction());
    p.exercice.Button5Click();
    p.exercice.Button5Click();
    EXPECT_EQ(p.ecran.redactions.size(), 2u) << "shown again at each click";
    EXPECT_EQ(p.ecran.redactions.back().texte, p.ecran.feuille.texte);
    // The congratulation read above is no longer in the list at this point, so a box found here
    // would come from the two clicks.
    EXPECT_TRUE(p.ecran.boites.empty()) << "no other box";

    // Begins the next exercise, which must erase both the stored write-up and the sheet. Otherwise
    // the finished triangle could still be printed during the new one.
    p.exercice.Button2Click();
    EXPECT_FALSE(p.ecran.visible(C::Button5));
    EXPECT_TRUE(p.exercice.redaction().empty());
    EXPECT_EQ(p.ecran.feuille.titre, "") << "the last exercise's sheet is not printed again";
    EXPECT_EQ(p.ecran.feuille.texte, "");
}

} // namespace
} // namespace trigonex
