// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, the reset and the set-up of an exercise: name, long side, unit, start.
#include "messages.h"
#include "pilote.h"

#include <gtest/gtest.h>

namespace trigonex {
namespace {

using C = Controle;
using Boites = std::vector<std::string>;

// Inheriting from Pilote lets the tests drive ecran, exercice and the helper calls by their bare
// names. GoogleTest builds a new fixture for each test, so no state passes from one to the next.
class MiseEnPlace : public ::testing::Test, protected Pilote {
protected:
    void SetUp() override {
        demarrer();
        // Drops the introduction, so that a test's list of boxes holds only what its own actions
        // showed.
        ecran.boites.clear();
    }
};

TEST(Demarrage, ShowsTheIntroductionThenOnlyTheNamePrompt) {
    Pilote p;
    p.demarrer();
    EXPECT_EQ(p.ecran.textes_des_boites(), Boites{std::string(messages::introduction)});
    EXPECT_EQ(p.ecran.visibles(),
              (std::vector<C>{C::Image1, C::sommet0, C::sommet1, C::sommet2, C::cote1, C::cote2,
                              C::cote0, C::etape1, C::info1, C::Button3}));
    EXPECT_EQ(p.ecran.texte(C::info1), "");
    EXPECT_EQ(p.exercice.etape, 0);
    // The null character means that no right-angle vertex has been found yet; a successful start
    // sets it.
    EXPECT_EQ(p.exercice.sommet_oppose, '\0');
    EXPECT_EQ(p.exercice.separateur_decimal, ',');
    EXPECT_FALSE(p.ecran.focus) << "no control is given the focus explicitly";
}

TEST_F(MiseEnPlace, IntroductionCanBeSeenAgainAndChangesNothing) {
    commencer("ABC", "[CA]", "cm");
    repondre("3");
    ecran.boites.clear();
    const auto avant = ecran.controles;
    const auto etape = exercice.etape;
    exercice.Button3Click();
    EXPECT_EQ(ecran.textes_des_boites(), Boites{std::string(messages::introduction)});
    EXPECT_EQ(exercice.etape, etape);
    for (std::size_t i = 0; i < nombre_controles; ++i) {
        EXPECT_EQ(ecran.controles[i].texte, avant[i].texte);
        EXPECT_EQ(ecran.controles[i].visible, avant[i].visible);
    }
}

TEST_F(MiseEnPlace, NameChecksInOrder) {
    // The cases fix the order of the checks: "ab" breaks two rules and gets the length message, so
    // length comes before capitals. The accented capital takes two bytes in UTF-8 yet passes the
    // length check, so characters are counted, not bytes. AAA is accepted at this stage; the long
    // side and the start deal with repeated letters.
    struct Cas {
        std::string_view entree;
        std::string_view message; // empty: accepted
    } const cas[] = {
        {"AB", messages::nom_trois_lettres},
        {"ab", messages::nom_trois_lettres},
        {"ABCD", messages::nom_trois_lettres},
        {"", messages::nom_trois_lettres},
        {"abc", messages::nom_majuscules},
        {"AbC", messages::nom_majuscules},
        {"A C", messages::nom_majuscules},
        {"\u00C9AB", messages::nom_majuscules},
        {"ABC", ""},
        {"AAA", ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.entree));
        EcranFactice& e = ecran;
        // Undoes what an accepted case left on screen, so each case has to show, or leave hidden,
        // the next step by itself.
        e.montrer(C::etape2, false);
        e.montrer(C::info2, false);
        e.focus.reset();
        entrer(C::info1, c.entree);
        if (c.message.empty()) {
            EXPECT_TRUE(e.boites.empty());
            EXPECT_TRUE(e.visible(C::etape2) && e.visible(C::info2));
            EXPECT_EQ(e.focus, C::info2);
        } else {
            EXPECT_EQ(e.textes_des_boites(), Boites{std::string(c.message)});
            EXPECT_FALSE(e.visible(C::etape2) || e.visible(C::info2));
            EXPECT_FALSE(e.focus);
        }
        e.boites.clear();
    }
}

TEST_F(MiseEnPlace, KeysOtherThanEnterDoNothing) {
    // AB would bring up the three-letter message if Enter were pressed, so an empty list shows
    // that the key was ignored.
    ecran.ecrire(C::info1, "AB");
    exercice.info1KeyDown(9);
    exercice.info2KeyDown(27);
    exercice.case_reponseKeyDown('A');
    EXPECT_TRUE(ecran.boites.empty());
}

TEST_F(MiseEnPlace, LongSideChecksInOrder) {
    // The checks run in this order: four characters, brackets, capitals, letters of the triangle's
    // name, two different ends. [AA] passes the first four and fails the last. The accented case
    // again shows that characters are counted.
    struct Cas {
        std::string_view entree;
        std::string_view message;
    } const cas[] = {
        {"AB", messages::cote_quatre_caracteres},
        {"[CA]]", messages::cote_quatre_caracteres},
        {"(AB)", messages::cote_crochets},
        {"[AB)", messages::cote_crochets},
        {"(AB]", messages::cote_crochets},
        {"[ab]", messages::cote_capitales},
        {"[\u00C9A]", messages::cote_capitales},
        {"[AD]", messages::cote_sommets},
        {"[DA]", messages::cote_sommets},
        {"[AA]", messages::cote_meme_sommet},
        {"[CA]", ""},
        {"[AB]", ""},
    };
    entrer(C::info1, "ABC");
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.entree));
        ecran.montrer(C::etape4, false);
        ecran.montrer(C::info4, false);
        // A value to lose: without it, the check that the unit list appears empty would prove
        // nothing.
        ecran.ecrire(C::info4, "km");
        entrer(C::info2, c.entree);
        if (c.message.empty()) {
            EXPECT_TRUE(ecran.boites.empty());
            EXPECT_TRUE(ecran.visible(C::etape4) && ecran.visible(C::info4));
            EXPECT_EQ(ecran.texte(C::info4), "") << "the unit list appears empty";
            EXPECT_EQ(ecran.focus, C::info2) << "the focus stays in the long-side box";
        } else {
            EXPECT_EQ(ecran.textes_des_boites(), Boites{std::string(c.message)});
            EXPECT_FALSE(ecran.visible(C::etape4) || ecran.visible(C::info4));
        }
        ecran.boites.clear();
    }
}

TEST_F(MiseEnPlace, NameWithThreeEqualLettersAcceptsNoLongSide) {
    // A well-formed side has to fail one way or the other: [AA] has equal ends, [AB] has a letter
    // that is not in the name.
    entrer(C::info1, "AAA");
    entrer(C::info2, "[AA]");
    entrer(C::info2, "[AB]");
    EXPECT_EQ(ecran.textes_des_boites(), (Boites{std::string(messages::cote_meme_sommet),
                                                 std::string(messages::cote_sommets)}));
    EXPECT_FALSE(ecran.visible(C::info4));
}

TEST_F(MiseEnPlace, ChoosingAUnitShowsTheStartButton) {
    entrer(C::info1, "ABC");
    entrer(C::info2, "[CA]");
    EXPECT_FALSE(ecran.visible(C::Button1));
    choisir_unite("cm");
    EXPECT_TRUE(ecran.visible(C::Button1));
}

TEST_F(MiseEnPlace, StartFindsTheVertexAndOpensStepOne) {
    commencer("ABC", "[CA]", "cm");
    EXPECT_EQ(ecran.textes_des_boites(), Boites{std::string(messages::consigne)});
    EXPECT_EQ(exercice.cote_long.nom, "CA");
    EXPECT_EQ(exercice.sommet_oppose, 'B'); // side 1 is BC, side 2 is BA
    // Label 0 takes the vertex, labels 1 and 2 the ends of the long side in the order typed.
    EXPECT_EQ(ecran.texte(C::sommet0), "B");
    EXPECT_EQ(ecran.texte(C::sommet1), "C");
    EXPECT_EQ(ecran.texte(C::sommet2), "A");
    EXPECT_EQ(exercice.etape, 1);
    EXPECT_FALSE(ecran.visible(C::Button1));
    EXPECT_FALSE(ecran[C::info4].actif);
    EXPECT_EQ(ecran.texte(C::unite), "cm");
    EXPECT_EQ(ecran.texte(C::question), messages::question_longueur);
    for (C c : {C::fleche, C::case_reponse, C::unite, C::question})
        EXPECT_TRUE(ecran.visible(c));
    EXPECT_EQ(ecran.focus, C::case_reponse);
}

TEST_F(MiseEnPlace, SetUpBoxesStayLiveDuringMeasuring) {
    commencer("ABC", "[CA]", "cm");
    repondre("3");
    ecran.boites.clear();

    entrer(C::info1, "AB");
    EXPECT_EQ(ecran.textes_des_boites(), Boites{std::string(messages::nom_trois_lettres)});

    ecran.ecrire(C::info2, "[CA]");
    entrer(C::info1, "XYZ");
    EXPECT_EQ(ecran.texte(C::info2), "") << "a sound name empties the long-side box again";
    EXPECT_EQ(ecran.focus, C::info2);

    entrer(C::info2, "[XY]");
    EXPECT_EQ(ecran.texte(C::info4), "") << "a sound long side empties the disabled list";
    EXPECT_FALSE(ecran[C::info4].actif);

    // The running exercise keeps the side and vertex it read at the start; what the boxes say now
    // no longer counts.
    EXPECT_EQ(exercice.cote_long.nom, "CA");
    EXPECT_EQ(exercice.sommet_oppose, 'B');
    EXPECT_EQ(ecran.texte(C::sommet0), "B");
    EXPECT_EQ(ecran.texte(C::unite), "cm");
    EXPECT_FALSE(ecran.visible(C::Button1));
    // The one length answered before the edits had already led to step 2; the edits do not move
    // it.
    EXPECT_EQ(exercice.etape, 2);
}

// A name with a repeated letter can leave no vertex outside the long side:
// the start is refused rather than leading to a question no answer ends.
TEST_F(MiseEnPlace, StartRefusedWhenNoVertexIsLeftForTheRightAngle) {
    // Each name is made of A and B only, so [AB] passes its own check, both letters being in the
    // name and different, yet uses up every letter. Only the start can see that no third vertex
    // remains.
    for (std::string_view nom : {"ABA", "AAB", "BAA"}) {
        SCOPED_TRACE(std::string(nom));
        entrer(C::info1, nom);
        entrer(C::info2, "[AB]");
        choisir_unite("cm");
        ecran.boites.clear();
        exercice.Button1Click();
        EXPECT_EQ(ecran.textes_des_boites(), Boites{std::string(messages::sommets_distincts)});
        EXPECT_TRUE(ecran.visible(C::Button1)) << "still in set-up";
        EXPECT_TRUE(ecran[C::info4].actif);
        EXPECT_FALSE(ecran.visible(C::case_reponse));
        EXPECT_EQ(exercice.sommet_oppose, '\0');
        EXPECT_EQ(ecran.focus, C::info2);
    }
    // The refusal is not final: with ABD the same exercise starts, and D is the letter left over.
    entrer(C::info1, "ABD");
    entrer(C::info2, "[AB]");
    exercice.Button1Click();
    EXPECT_EQ(exercice.sommet_oppose, 'D');
    EXPECT_EQ(exercice.etape, 1);
}

// The start reads the boxes as they are at the click, so it checks them again.
TEST_F(MiseEnPlace, StartChecksBoxesEditedAfterValidation) {
    // Each round begins from a sound ABC and [CA], then puts this pair in the boxes. In the last
    // case the side is untouched and the name has changed: C is not in ABD, so the side is refused
    // and gets the focus.
    struct Cas {
        std::string_view nom, cote, message;
        C focus;
    } const cas[] = {
        {"AB", "[CA]", messages::nom_trois_lettres, C::info1},
        {"abc", "[CA]", messages::nom_majuscules, C::info1},
        {"ABC", "", messages::cote_quatre_caracteres, C::info2},
        {"ABC", "[C", messages::cote_quatre_caracteres, C::info2},
        {"ABC", "[CD]", messages::cote_sommets, C::info2},
        {"ABD", "[CA]", messages::cote_sommets, C::info2},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.nom) + " " + std::string(c.cote));
        entrer(C::info1, "ABC");
        entrer(C::info2, "[CA]");
        choisir_unite("cm");
        // Set without the Enter key, so no check runs before the click.
        ecran.ecrire(C::info1, c.nom);
        ecran.ecrire(C::info2, c.cote);
        ecran.boites.clear();
        exercice.Button1Click();
        EXPECT_EQ(ecran.textes_des_boites(), Boites{std::string(c.message)});
        EXPECT_EQ(ecran.focus, c.focus);
        EXPECT_TRUE(ecran.visible(C::Button1));
        EXPECT_FALSE(ecran.visible(C::fleche));
    }
}

TEST_F(MiseEnPlace, RepeatedEnterInTheNameBoxEmptiesTheLongSideBeforeTheStart) {
    entrer(C::info1, "ABC");
    entrer(C::info2, "[CA]");
    choisir_unite("cm");
    entrer(C::info1, "ABC"); // empties info2 again
    ecran.boites.clear();
    exercice.Button1Click();
    EXPECT_EQ(ecran.textes_des_boites(), Boites{std::string(messages::cote_quatre_caracteres)});
    // The earlier [CA] has left nothing behind in the exercise: the start relies on the box alone.
    EXPECT_EQ(exercice.cote_long.nom, "");
}

TEST(Reinitialisation, ChangesExactlyWhatANewExerciseNeeds) {
    Pilote p;
    p.demarrer();
    p.commencer("ABC", "[CA]", "cm");
    // Four answers, so that an area is stored as well and the state compared later is not the
    // initial one.
    for (auto r : {"3", "4", "5", "9"})
        p.repondre(r);
    EcranFactice& e = p.ecran;
    // Every control visible and filled, to see what the reset touches.
    for (std::size_t i = 0; i < nombre_controles; ++i) {
        e.controles[i].visible = true;
        e.controles[i].texte = "x";
        // Disabled everywhere, so that the one control the reset enables stands out.
        e.controles[i].actif = false;
    }
    const auto avant = e.controles;
    // std::tuple copies the values here, so the later comparison is with the state before the
    // click.
    const auto etat = std::tuple(p.exercice.etape, p.exercice.aire_un, p.exercice.sommet_oppose);
    p.exercice.Button2Click();

    // The lists are complete: the loop demands that a control missing from them keep its
    // visibility and text, so a change to the reset must be matched here.
    const std::vector<C> caches{C::aire1,   C::aire2, C::aire0,  C::etape2,   C::info2,
                                C::etape4,  C::info4, C::etape5, C::resultat, C::Button2,
                                C::Button5, C::unite, C::Memo1};
    const std::vector<C> vides{C::sommet0, C::sommet1, C::sommet2, C::info2, C::resultat, C::info1};
    for (std::size_t i = 0; i < nombre_controles; ++i) {
        const C c = static_cast<C>(i);
        SCOPED_TRACE(std::string(conception_de(c).nom));
        const bool cache = std::find(caches.begin(), caches.end(), c) != caches.end();
        const bool vide = std::find(vides.begin(), vides.end(), c) != vides.end();
        EXPECT_EQ(e[c].visible, !cache);
        EXPECT_EQ(e[c].texte, vide ? "" : avant[i].texte);
        EXPECT_EQ(e[c].actif, c == C::info4 ? true : avant[i].actif);
    }
    // The reset leaves these three fields with the old exercise's values, so they say nothing
    // about the new one yet.
    EXPECT_EQ(std::tuple(p.exercice.etape, p.exercice.aire_un, p.exercice.sommet_oppose), etat);
    // Passes when nothing has the focus as well as when another control has it.
    EXPECT_FALSE(e.focus != std::nullopt && *e.focus == C::info1) << "the name box is not focused";
}

} // namespace
} // namespace trigonex
