// SPDX-License-Identifier: GPL-3.0-or-later
// The sum, the chain of questions, the vertex query and the end of an exercise.
#include "messages.h"
#include "nombre.h"
#include "pilote.h"

#include <gtest/gtest.h>

namespace trigonex {
namespace {

using C = Controle;
using G = EcranFactice::GenreBoite;
using Boite = EcranFactice::Boite;

// The fields left empty here take part in the expected value too, so a recorded box has to match
// beyond its text alone.
Boite info(std::string_view t) {
    return {G::information, std::string(t), {}, {}, {}};
}
Boite oui_non(std::string_view t) {
    return {G::question, std::string(t), {}, {}, {}};
}
// The vertex query quotes the name as it is given here, so the caller passes what the name box
// should hold at that moment. The last two fields are the box's title and an empty initial entry.
Boite sommet(std::string_view nom) {
    return {G::demande,
            "En quel sommet le triangle " + std::string(nom) + " est-il rectangle ?",
            {},
            "TRIGONEX",
            ""};
}
// Only fits an exercise started under the name ABC, as mesurer does.
const std::string rectangle_abc = "Le triangle ABC est-il rectangle ?";

// Runs an exercise up to the sum step with the hint's help for the areas.
void mesurer(Pilote& p, std::array<std::string_view, 3> longueurs) {
    // With the long side [CA], the vertex left over is B, which is why the tests that follow queue
    // "B" as the right vertex.
    p.commencer("ABC", "[CA]", "cm");
    for (auto l : longueurs)
        p.repondre(l);
    // The areas come from the exercise itself, rendered with a decimal comma, so that any triangle
    // can be measured without a table of squares: a side of 1,5 is answered with 2,25. The list
    // copies all three before the first is typed, so the lengths must already have been accepted.
    for (Etendu aire : {p.exercice.aire_un, p.exercice.aire_deux, p.exercice.aire_long})
        p.repondre(rendre_nombre(aire, ','));
    // A failure here leaves only this helper; the calling test carries on and will fail in its own
    // checks.
    ASSERT_EQ(p.exercice.etape, 7);
    // Forget the boxes of the measuring, so that a test's expected list starts at the first
    // question.
    p.ecran.boites.clear();
}

// Adds the unrounded areas and renders only the result, as a pupil would type it: 9 and 16 give
// "25".
std::string somme_rendue(const Exercice& e) {
    return rendre_nombre(somme(e.aire_un, e.aire_deux), ',');
}

// The lengths are in the order they are asked, the long side last. The name becomes part of the
// test's name, so it must be unique and hold only letters, digits and underscores.
struct Triangle {
    const char* nom;
    std::array<std::string_view, 3> longueurs;
    bool rectangle;
};
class Conclusion : public ::testing::TestWithParam<Triangle> {};

TEST_P(Conclusion, RightAnswersEndTheExercise) {
    const Triangle& t = GetParam();
    Pilote p;
    p.demarrer();
    mesurer(p, t.longueurs);
    // One reply serves all three questions: the equality, the converse and the right angle stand
    // or fall together.
    const Bouton b = t.rectangle ? Bouton::oui : Bouton::non;
    // Replies are queued before the sum is typed, because that single entry runs the whole chain
    // of questions before it returns.
    p.ecran.reponses = {b, b, b};
    if (t.rectangle)
        p.ecran.saisies = {"B"};
    p.repondre(somme_rendue(p.exercice));

    std::vector<Boite> attendues{oui_non(messages::question_egalite),
                                 oui_non(messages::question_reciproque), oui_non(rectangle_abc)};
    // The vertex is asked only of a right-angled triangle; otherwise the congratulation follows
    // the third question directly.
    if (t.rectangle)
        attendues.push_back(sommet("ABC"));
    attendues.push_back(info(messages::felicitations));
    EXPECT_EQ(p.ecran.boites, attendues);
    EXPECT_EQ(p.exercice.etape, 11);
    EXPECT_TRUE(p.ecran.visible(C::Button2));
    EXPECT_FALSE(p.ecran.visible(C::Button4));
    for (C c : {C::Memo1, C::etape5, C::resultat, C::aire0})
        EXPECT_TRUE(p.ecran.visible(c)) << "the sketch and the sum stay until a new exercise";
}

// The areas the pupil reads decide equality: the last three rows are 3, 4, 5
// scaled, right-angled, though their extended sums are a unit or two off.
const Triangle triangles[] = {
    {"T345", {"3", "4", "5"}, true},
    {"T6810", {"6", "8", "10"}, true},
    {"T15_2_25", {"1,5", "2", "2,5"}, true},
    {"T03_04_05", {"0,3", "0,4", "0,5"}, true},
    {"T21_28_35", {"2,1", "2,8", "3,5"}, true},
    {"T42_56_7", {"4,2", "5,6", "7"}, true},
    {"T05_12_13", {"0,5", "1,2", "1,3"}, true},
    {"T346", {"3", "4", "6"}, false},
    {"T3_4_51", {"3", "4", "5,1"}, false},
};
INSTANTIATE_TEST_SUITE_P(Triangles, Conclusion, ::testing::ValuesIn(triangles),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(Egalite, JudgedOnTheRenderedAreas) {
    Pilote p;
    p.demarrer();
    // On paper 4,41 + 7,84 = 12,25, the square of 3,5, but the extended values miss each other
    // slightly.
    mesurer(p, {"2,1", "2,8", "3,5"});
    const Exercice& e = p.exercice;
    // Checks the premise: if the extended values were equal, the test would no longer show that
    // the rendered ones decide.
    EXPECT_TRUE(comparer(additionner(e.aire_un, e.aire_deux).valeur, e.aire_long) != 0)
        << "the extended values differ";
    EXPECT_EQ(rendre_nombre(e.aire_long, ','), "12,25");
    EXPECT_TRUE(e.egalite());
}

// Inheriting the driver lets each test call its methods directly, and each test gets a new,
// already started exercise.
class Dialogue : public ::testing::Test, protected Pilote {
protected:
    void SetUp() override { demarrer(); }
};

TEST_F(Dialogue, WrongAnswersAreExplainedAndAskedAgain) {
    mesurer(*this, {"3", "4", "5"});
    // A closed box counts as a wrong answer, and the same question returns until it is answered
    // rightly. Seven replies are therefore used up by three questions.
    ecran.reponses = {Bouton::non,     Bouton::annuler, Bouton::oui, // equality
                      Bouton::non,     Bouton::oui,                  // converse
                      Bouton::annuler, Bouton::oui};                 // right-angled
    ecran.saisies = {"B"};
    repondre("25");
    EXPECT_EQ(ecran.boites, (std::vector<Boite>{
                                oui_non(messages::question_egalite),
                                info(messages::mauvaise_reponse),
                                oui_non(messages::question_egalite),
                                info(messages::mauvaise_reponse),
                                oui_non(messages::question_egalite),
                                oui_non(messages::question_reciproque),
                                info(messages::reciproque_si),
                                oui_non(messages::question_reciproque),
                                oui_non(rectangle_abc),
                                info(messages::rectangle_si),
                                oui_non(rectangle_abc),
                                sommet("ABC"),
                                info(messages::felicitations),
                            }));
}

TEST_F(Dialogue, WrongAnswersWithoutEquality) {
    // 9 + 16 = 25 is not 36, so "non" is the right reply to all three questions and no vertex
    // entry is needed.
    mesurer(*this, {"3", "4", "6"});
    ecran.reponses = {Bouton::oui, Bouton::non, Bouton::oui, Bouton::annuler,
                      Bouton::non, Bouton::oui, Bouton::non};
    repondre("25");
    EXPECT_EQ(ecran.boites, (std::vector<Boite>{
                                oui_non(messages::question_egalite),
                                info(messages::mauvaise_reponse),
                                oui_non(messages::question_egalite),
                                oui_non(messages::question_reciproque),
                                info(messages::reciproque_non),
                                oui_non(messages::question_reciproque),
                                info(messages::reciproque_non),
                                oui_non(messages::question_reciproque),
                                oui_non(rectangle_abc),
                                info(messages::rectangle_non),
                                oui_non(rectangle_abc),
                                info(messages::felicitations),
                            }));
    for (const Boite& b : ecran.boites) {
        if (b.genre == G::question) {
            EXPECT_EQ(b.type, TypeQuestion::confirmation);
        }
    }
}

TEST_F(Dialogue, VertexQueryAcceptsOnlyTheVertex) {
    mesurer(*this, {"3", "4", "5"});
    ecran.reponses = {Bouton::oui, Bouton::oui, Bouton::oui};
    // The entry must match exactly: lower case, a space on either side, an empty text or an extra
    // letter brings the hypotenuse explanation. A closed query (nullopt) brings the abandon
    // message instead. Both lead back to the query.
    ecran.saisies = {"b", " B", std::nullopt, "B ", "", "BC", std::nullopt, "B"};
    repondre("25");
    const auto h = info(messages::hypotenuse), a = info(messages::abandon), q = sommet("ABC");
    // Skips the three yes/no questions, leaving the vertex queries and their replies.
    const std::vector<Boite> fin(ecran.boites.begin() + 3, ecran.boites.end());
    EXPECT_EQ(fin, (std::vector<Boite>{q, h, q, h, q, a, q, h, q, h, q, h, q, a, q,
                                       info(messages::felicitations)}));
}

TEST_F(Dialogue, QuestionsQuoteTheNameBoxAsItIsNow) {
    commencer("ABC", "[CA]", "cm");
    // Writes to the box without pressing Enter, so the exercise has not taken the new name.
    ecran.ecrire(C::info1, "XYZ"); // edited after the start, not validated
    for (auto r : {"3", "4", "5", "9", "16", "25"})
        repondre(r);
    ecran.boites.clear();
    ecran.reponses = {Bouton::oui, Bouton::oui, Bouton::oui};
    ecran.saisies = {"B"};
    repondre("25");
    EXPECT_EQ(ecran.boites[2], oui_non("Le triangle XYZ est-il rectangle ?"));
    EXPECT_EQ(ecran.boites[3], sommet("XYZ"));
    // The questions quote XYZ, yet "B" was accepted: the vertices remain those of the validated
    // name.
    EXPECT_EQ(exercice.etape, 11);
}

TEST_F(Dialogue, SumBoxIsInertAfterTheEnd) {
    mesurer(*this, {"3", "4", "6"});
    ecran.reponses = {Bouton::non, Bouton::non, Bouton::non};
    repondre("25");
    ecran.boites.clear();
    const auto controles = ecran.controles;
    for (auto r : {"25", "", "x"})
        repondre(r);
    exercice.Button4Click(); // hidden, but a stray call must be harmless too
    EXPECT_TRUE(ecran.boites.empty());
    EXPECT_EQ(exercice.etape, 11);
}

TEST_F(Dialogue, NewExerciseAfterTheEndIsAFreshSetUp) {
    mesurer(*this, {"3", "4", "5"});
    ecran.reponses = {Bouton::oui, Bouton::oui, Bouton::oui};
    ecran.saisies = {"B"};
    repondre("25");
    exercice.Button2Click();
    // The list is exact, so a control left showing from the finished exercise fails here.
    EXPECT_EQ(ecran.visibles(), (std::vector<C>{C::Image1, C::sommet0, C::sommet1, C::sommet2,
                                                C::etape1, C::info1, C::Button3}));
    for (C c : {C::sommet0, C::sommet1, C::sommet2, C::info1})
        EXPECT_EQ(ecran.texte(c), "");

    // and the second exercise runs like the first, from its own values
    ecran.boites.clear();
    commencer("RST", "[RS]", "mm");
    // [RS] uses up R and S, so T must replace the B of the first exercise.
    EXPECT_EQ(exercice.sommet_oppose, 'T');
    EXPECT_EQ(ecran.texte(C::unite), "mm");
    EXPECT_EQ(ecran.texte(C::question), messages::question_longueur);
    EXPECT_FALSE(ecran.visible(C::Button4));
    repondre("6");
    EXPECT_EQ(ecran.texte(C::cote1), "6 mm");
    EXPECT_TRUE(ecran.visible(C::cote1));
    for (auto r : {"8", "10"})
        repondre(r);
    // Once the third length is accepted the steps ask for areas, and the unit shown becomes its
    // square.
    EXPECT_EQ(ecran.texte(C::unite), "mm \u00B2");
    for (auto r : {"36", "64", "100"})
        repondre(r);
    ecran.reponses = {Bouton::oui, Bouton::oui, Bouton::oui};
    // 36 + 64 = 100, so this triangle is right-angled as well and its vertex is asked; "B" would
    // now be refused.
    ecran.saisies = {"T"};
    repondre("100");
    EXPECT_EQ(ecran.boites.back(), info(messages::felicitations));
}

} // namespace
} // namespace trigonex
