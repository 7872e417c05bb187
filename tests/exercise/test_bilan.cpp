// SPDX-License-Identifier: GPL-3.0-or-later
// What a finished exercise hands on for a class's platform: each answer as
// first given, right at the first try or not, the hints, and the score.
#include "bilan.h"
#include "messages.h"
#include "pilote.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace trigonex {

void PrintTo(const Reponse& r, std::ostream* os) {
    *os << identifiant(r.demande) << " « " << r.texte << " » "
        << (r.du_premier_coup ? "juste" : "faux") << (r.aide ? " aidé" : "");
}

namespace {

using C = Controle;
using D = Demande;

Reponse juste(D d, std::string t) {
    return {d, std::move(t), true, false};
}
Reponse faux(D d, std::string t, bool aide = false) {
    return {d, std::move(t), false, aide};
}

// The answers of 3, 4, 5 all right at the first try, in order.
std::vector<Reponse> tout_juste_345() {
    return {juste(D::nom, "ABC"),         juste(D::cote_long, "[CA]"),  juste(D::longueur_un, "3"),
            juste(D::longueur_deux, "4"), juste(D::longueur_long, "5"), juste(D::aire_un, "9"),
            juste(D::aire_deux, "16"),    juste(D::aire_long, "25"),    juste(D::somme, "25"),
            juste(D::egalite, "oui"),     juste(D::reciproque, "oui"),  juste(D::rectangle, "oui"),
            juste(D::sommet, "B")};
}

// The measuring of 3, 4, 5 from the set-up done, right throughout.
void mesurer_345(Pilote& p) {
    for (auto r : {"3", "4", "5", "9", "16", "25"})
        p.repondre(r);
}

struct Cas {
    const char* nom;
    std::function<void(Pilote&)> eleve; // from the program started to the end
    std::vector<Reponse> attendues;
    int note;
};

const Cas cas[] = {
    {"ToutDuPremierCoup",
     [](Pilote& p) {
         p.commencer("ABC", "[CA]", "cm");
         mesurer_345(p);
         p.ecran.reponses = {Bouton::oui, Bouton::oui, Bouton::oui};
         p.ecran.saisies = {"B"};
         p.repondre("25");
     },
     tout_juste_345(), 100},
    // What the browsers' test of the SCORM package plays: one area refused,
    // the hint at the sum. 11 of 13 is 84,6 %.
    {"UneAireRefuseeEtLAideALaSomme",
     [](Pilote& p) {
         p.commencer("ABC", "[CA]", "cm");
         for (auto r : {"3", "4", "5", "10", "9", "16", "25"})
             p.repondre(r);
         p.exercice.Button4Click();
         p.ecran.reponses = {Bouton::oui, Bouton::oui, Bouton::oui};
         p.ecran.saisies = {"B"};
         p.repondre("25");
     },
     [] {
         auto r = tout_juste_345();
         r[5] = faux(D::aire_un, "10");
         r[8] = faux(D::somme, "25", true);
         return r;
     }(),
     85},
    // Refused entries keep the first one; the hint after a refusal changes
    // nothing of it; a hint at the first area before any answer costs it.
    {"RefusEtAidesAuxMesures",
     [](Pilote& p) {
         p.entrer(C::info1, "AB");
         p.entrer(C::info1, "ABC");
         p.entrer(C::info2, "[C]");
         p.commencer("ABC", "[CA]", "cm");
         p.repondre("trois");
         p.repondre("3");
         p.repondre("-4");
         p.repondre("4");
         p.repondre("5");
         p.exercice.Button4Click();
         p.repondre("9");
         p.repondre("15");
         p.exercice.Button4Click();
         p.repondre("16");
         p.repondre("25");
         p.repondre("24");
         p.ecran.reponses = {Bouton::oui, Bouton::oui, Bouton::oui};
         p.ecran.saisies = {"B"};
         p.repondre("25");
     },
     [] {
         auto r = tout_juste_345();
         r[0] = faux(D::nom, "AB");
         r[1] = faux(D::cote_long, "[C]");
         r[2] = faux(D::longueur_un, "trois");
         r[3] = faux(D::longueur_deux, "-4");
         r[5] = faux(D::aire_un, "9", true);
         r[6] = faux(D::aire_deux, "15", true);
         r[8] = faux(D::somme, "24");
         return r;
     }(),
     46},
    // A long side shorter than another, the lengths started afresh: it is
    // the long side that was wrong; the lengths typed again count as before.
    {"PlusLongCoteTropCourt",
     [](Pilote& p) {
         p.commencer("ABC", "[CA]", "cm");
         p.repondre("3");
         p.repondre("4");
         p.ecran.reponses = {Bouton::oui};
         p.repondre("2");
         p.repondre("6");
         p.repondre("8");
         p.repondre("10");
         for (auto r : {"36", "64", "100"})
             p.repondre(r);
         p.ecran.reponses = {Bouton::oui, Bouton::oui, Bouton::oui};
         p.ecran.saisies = {"B"};
         p.repondre("100");
     },
     {juste(D::nom, "ABC"), juste(D::cote_long, "[CA]"), juste(D::longueur_un, "3"),
      juste(D::longueur_deux, "4"), faux(D::longueur_long, "2"), juste(D::aire_un, "36"),
      juste(D::aire_deux, "64"), juste(D::aire_long, "100"), juste(D::somme, "100"),
      juste(D::egalite, "oui"), juste(D::reciproque, "oui"), juste(D::rectangle, "oui"),
      juste(D::sommet, "B")},
     92},
    // A box closed is no answer, and wrong; so is the vertex query left.
    {"QuestionsFermeesEtSommetAbandonne",
     [](Pilote& p) {
         p.commencer("ABC", "[CA]", "cm");
         mesurer_345(p);
         p.ecran.reponses = {Bouton::annuler, Bouton::oui, Bouton::non, Bouton::oui, Bouton::oui};
         p.ecran.saisies = {std::nullopt, "b", "B"};
         p.repondre("25");
     },
     [] {
         auto r = tout_juste_345();
         r[9] = faux(D::egalite, "");
         r[10] = faux(D::reciproque, "non");
         r[12] = faux(D::sommet, "");
         return r;
     }(),
     77},
    // Not right-angled: no vertex to ask for, twelve answers.
    {"PasRectangle",
     [](Pilote& p) {
         p.commencer("DEF", "[DE]", "dm");
         for (auto r : {"3", "4", "6", "9", "16", "36"})
             p.repondre(r);
         p.ecran.reponses = {Bouton::non, Bouton::non, Bouton::oui, Bouton::non};
         p.repondre("25");
     },
     {juste(D::nom, "DEF"), juste(D::cote_long, "[DE]"), juste(D::longueur_un, "3"),
      juste(D::longueur_deux, "4"), juste(D::longueur_long, "6"), juste(D::aire_un, "9"),
      juste(D::aire_deux, "16"), juste(D::aire_long, "36"), juste(D::somme, "25"),
      juste(D::egalite, "non"), juste(D::reciproque, "non"), faux(D::rectangle, "oui")},
     92},
};

void PrintTo(const Cas& c, std::ostream* os) {
    *os << c.nom;
}

class Compte : public ::testing::TestWithParam<Cas> {};

TEST_P(Compte, OneAccountAtTheEndBeforeTheCongratulation) {
    const Cas& c = GetParam();
    Pilote p;
    p.demarrer();
    c.eleve(p);
    ASSERT_EQ(p.ecran.bilans.size(), 1u);
    const auto& b = p.ecran.bilans[0];
    EXPECT_EQ(b.numero, 1);
    EXPECT_EQ(b.reponses, c.attendues);
    EXPECT_EQ(b.note, c.note);
    ASSERT_FALSE(p.ecran.boites.empty());
    EXPECT_EQ(p.ecran.boites.back().texte, messages::felicitations);
}

INSTANTIATE_TEST_SUITE_P(Exercices, Compte, ::testing::ValuesIn(cas),
                         [](const auto& info) { return std::string(info.param.nom); });

// Each exercise is counted afresh and numbered; none before its end.
TEST(Compte, EachExerciseItsOwnAccount) {
    Pilote p;
    p.demarrer();
    p.commencer("ABC", "[CA]", "cm");
    p.repondre("0");
    mesurer_345(p);
    EXPECT_TRUE(p.ecran.bilans.empty()) << "nothing before the end";
    p.ecran.reponses = {Bouton::oui, Bouton::oui, Bouton::oui};
    p.ecran.saisies = {"B"};
    p.repondre("25");
    p.exercice.Button2Click(); // "Nouvelle recherche"
    p.commencer("ABC", "[CA]", "cm");
    mesurer_345(p);
    p.ecran.reponses = {Bouton::oui, Bouton::oui, Bouton::oui};
    p.ecran.saisies = {"B"};
    p.repondre("25");
    ASSERT_EQ(p.ecran.bilans.size(), 2u);
    EXPECT_EQ(p.ecran.bilans[0].numero, 1);
    EXPECT_EQ(p.ecran.bilans[0].note, 92);
    EXPECT_EQ(p.ecran.bilans[1].numero, 2);
    EXPECT_EQ(p.ecran.bilans[1].reponses, tout_juste_345());
    EXPECT_EQ(p.ecran.bilans[1].note, 100);
}

// Rounded to the nearest hundredth, a half upwards.
TEST(Compte, ScoreIsTheShareRightAtTheFirstTry) {
    struct Note {
        int justes, total, attendue;
    } const notes[] = {{0, 13, 0}, {13, 13, 100}, {12, 13, 92}, {11, 13, 85}, {1, 8, 13},
                       {1, 3, 33}, {2, 3, 67},    {0, 0, 0},    {1, 200, 1},  {199, 200, 100}};
    for (const Note& n : notes) {
        std::vector<Reponse> r(static_cast<std::size_t>(n.total));
        for (int i = 0; i < n.justes; ++i)
            r[static_cast<std::size_t>(i)].du_premier_coup = true;
        EXPECT_EQ(note_sur_cent(r), n.attendue) << n.justes << " / " << n.total;
    }
}

} // namespace
} // namespace trigonex
