// SPDX-License-Identifier: GPL-3.0-or-later
// The exercise under the teacher's settings, driven as a pupil would: the
// statement shown and kept for the sheet, the copy checked against it, hints
// off, the contrapositive's conclusion, a series and its score.
#include "messages.h"
#include "nombre.h"
#include "pilote.h"
#include "reglages.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace trigonex {
namespace {

using C = Controle;
using D = Demande;

// The settings go in before the start, which shows the introduction first and then any message
// about settings in error. The seed matters only to drawn triangles whose query names none: a
// graine in the query wins over it.
void regler(Pilote& p, std::string_view requete, std::uint32_t graine = 0) {
    p.exercice.regler(lire_reglages(requete), graine);
    p.demarrer();
}

// The exact square, written with a comma as the pupil would type it: "4" gives "16", "2,1" gives
// "4,41". The parsed number is dereferenced unchecked, so the text must be a readable number.
std::string aire(std::string_view longueur) {
    return rendre_nombre(carre(*lire_nombre(longueur, ',')), ',');
}

// The statement's triangle copied right throughout, to the end: the long
// side the longest of the statement, each length as it gives it, and the
// answers the program's own verdict expects.
void jouer_juste(Pilote& p, const Enonce& e) {
    const std::string& nom = e.triangle.nom;
    // longueurs[i] is the side from letter i to letter i + 1, wrapping round, so ABC:3;4;5 means
    // AB, BC, CA and g ends at 2. The strict comparison keeps the first of two equal longest
    // sides.
    std::size_t g = 0;
    for (std::size_t i = 1; i < 3; ++i)
        if (comparer(*lire_nombre(e.triangle.longueurs[i], ','),
                     *lire_nombre(e.triangle.longueurs[g], ',')) > 0)
            g = i;
    // With g = 2 in ABC the ends are C and A and the vertex left over is B; for RST:6;10;8, g = 1
    // gives [ST] and R. The braces matter: std::string with parentheses would take the first
    // character as a repeat count.
    const std::string extremites{nom[g], nom[(g + 1) % 3]};
    const char sommet = nom[(g + 2) % 3];
    // Lengths are looked up from the vertex outwards, matching the program's side 1 and side 2: BC
    // then BA for ABC. BA has to find what the statement calls AB.
    const std::string un = *e.longueur(std::string{sommet, extremites[0]});
    const std::string deux = *e.longueur(std::string{sommet, extremites[1]});
    const std::string long_ = *e.longueur(extremites);
    p.commencer(nom, "[" + extremites + "]", e.triangle.unite);
    // The order is that of the questions: the two short sides, the long one, then their areas in
    // the same order. For 3;4;5 the entries are 4, 3, 5, 16, 9, 25.
    for (const std::string& r : {un, deux, long_, aire(un), aire(deux), aire(long_)})
        p.repondre(r);
    const bool rectangle = aires_egales(un, deux, long_);
    const Bouton b = rectangle ? Bouton::oui : Bouton::non;
    // Button presses and the typed vertex are queued before the last answer, since the questions
    // that use them come up while that answer is being handled. A triangle that is not
    // right-angled gets no vertex question, so nothing is queued for it in saisies.
    p.ecran.reponses = {b, b, b};
    if (rectangle)
        p.ecran.saisies = {std::string(1, sommet)};
    p.repondre(
        rendre_nombre(somme(carre(*lire_nombre(un, ',')), carre(*lire_nombre(deux, ','))), ','));
    // A leftover entry would mean that a question expected here was not asked. ASSERT_TRUE leaves
    // only this helper, not the test that called it.
    ASSERT_TRUE(p.ecran.reponses.empty() && p.ecran.saisies.empty()) << e.texte();
}

const std::string abc = "Le triangle ABC est tel que AB = 3 cm, BC = 4 cm et CA = 5 cm. Est-il "
                        "rectangle ?";

TEST(Enonce, ShownAtTheStartAndHeadsTheSheet) {
    Pilote p;
    regler(p, "t=ABC:3;4;5:cm");
    EXPECT_EQ(p.ecran.enonces, std::vector<std::string>{abc});
    EXPECT_EQ(p.ecran.textes_des_boites(),
              std::vector<std::string>{std::string(messages::introduction)});
    jouer_juste(p, p.exercice.serie().enonces()[0]);
    EXPECT_EQ(p.ecran.feuille.titre, abc);
    EXPECT_EQ(p.ecran.feuille.texte, p.exercice.redaction());
    ASSERT_EQ(p.ecran.bilans.size(), 1u);
    const auto& b = p.ecran.bilans[0];
    EXPECT_EQ(b.enonce, abc);
    EXPECT_EQ(b.graine, std::nullopt);
    EXPECT_TRUE(b.rectangle);
    EXPECT_EQ(b.redaction, p.exercice.redaction());
    // Three set-up entries, three lengths, three areas, the sum, three yes or no answers and the
    // vertex make 14.
    EXPECT_EQ(b.reponses.size(), 14u) << "the unit counts with a statement";
    EXPECT_EQ(b.reponses[2], (Reponse{D::unite, "cm", true, false}));
    EXPECT_EQ(b.note, 100);
    EXPECT_EQ(b.rang, 1u);
    EXPECT_EQ(b.taille_serie, 1u);
    EXPECT_EQ(b.note_serie, 100);
    // A series of one: its end, with no next exercise.
    EXPECT_EQ(p.ecran.boites.back().texte, messages::fin_de_serie(1, 100));
    EXPECT_FALSE(p.ecran.visible(C::Button2));
    EXPECT_TRUE(p.ecran.visible(C::Button5));
    // The handler is called although its button is hidden, to show that it refuses by itself: no
    // second statement appears and the name box is not emptied, as a reset would do.
    p.exercice.Button2Click();
    EXPECT_EQ(p.ecran.enonces.size(), 1u);
    EXPECT_EQ(p.exercice.lire(C::info1), "ABC") << "the finished exercise stays as it is";
}

// ABC with AB = 3, BC = 4, CA = 5 copied right, but for one entry typed
// first at `ou`: with the long side [CA], side 1 is BC and side 2 BA.
struct Faute {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* nom;
    // It must be one of the six questions that jouer_avec passes through saisir; a fault at
    // another one would never be typed.
    Demande ou;
    std::string texte;
    std::string message;
};

// Plays the whole exercise to its end, so that a score exists, and slips the wrong entry in just
// ahead of the right one for the same question.
void jouer_avec(Pilote& p, const Faute& f) {
    const auto saisir = [&](Demande d, const std::function<void(std::string_view)>& entrer,
                            std::string_view juste) {
        if (d == f.ou) {
            // Earlier boxes are dropped so that the comparison proves the wrong entry gave one
            // message and no other.
            p.ecran.boites.clear();
            entrer(f.texte);
            ASSERT_EQ(p.ecran.textes_des_boites(), std::vector<std::string>{f.message});
        }
        entrer(juste);
    };
    const auto repondre = [&](std::string_view t) { p.repondre(t); };
    saisir(
        D::nom, [&](std::string_view t) { p.entrer(C::info1, t); }, "ABC");
    saisir(
        D::cote_long, [&](std::string_view t) { p.entrer(C::info2, t); }, "[CA]");
    // The unit entry includes the click on the start button: a refused unit must leave the set-up
    // open, so that the right one can be chosen and the button clicked again.
    saisir(
        D::unite,
        [&](std::string_view t) {
            p.choisir_unite(t);
            p.exercice.Button1Click();
        },
        "cm");
    saisir(D::longueur_un, repondre, "4");
    saisir(D::longueur_deux, repondre, "3");
    saisir(D::longueur_long, repondre, "5");
    for (auto r : {"16", "9", "25"})
        p.repondre(r);
    p.ecran.reponses = {Bouton::oui, Bouton::oui, Bouton::oui};
    p.ecran.saisies = {"B"};
    p.repondre("25");
}

class Contredit : public ::testing::TestWithParam<Faute> {};

TEST_P(Contredit, RefusedWithItsMessageAndAFirstTryMissed) {
    const Faute& f = GetParam();
    Pilote p;
    regler(p, "t=ABC:3;4;5:cm");
    jouer_avec(p, f);
    ASSERT_EQ(p.ecran.bilans.size(), 1u);
    const auto& b = p.ecran.bilans[0];
    ASSERT_EQ(b.reponses.size(), 14u);
    for (const Reponse& r : b.reponses)
        if (r.demande == f.ou)
            EXPECT_EQ(r, (Reponse{f.ou, f.texte, false, false}));
        else
            EXPECT_TRUE(r.du_premier_coup) << identifiant(r.demande);
    EXPECT_EQ(b.note, 93); // 13 of 14
}

namespace m = messages;
// Against AB = 3, BC = 4, CA = 5, several wrong values would be right elsewhere: [CB] is a real
// side but not the longest, and 3 is a length but not BC's. The entry a hair above 4 calls for
// exact decimals, as a double would round it to 4.
const Faute fautes[] = {
    {"Nom", D::nom, "ABD", m::enonce_nom("ABD")},
    {"NomAutresLettres", D::nom, "XYZ", m::enonce_nom("XYZ")},
    {"CotePasLePlusLong", D::cote_long, "[AB]", m::enonce_cote_long("[AB]")},
    {"CoteMoyen", D::cote_long, "[CB]", m::enonce_cote_long("[CB]")},
    {"Unite", D::unite, "mm", std::string(m::enonce_unite)},
    {"UniteVide", D::unite, "", std::string(m::enonce_unite)},
    {"LongueurUn", D::longueur_un, "3", m::enonce_longueur("BC", "3", "cm")},
    {"LongueurUnPresque", D::longueur_un, "4,0000000000000000000001",
     m::enonce_longueur("BC", "4,0000000000000000000001", "cm")},
    {"LongueurDeux", D::longueur_deux, "5", m::enonce_longueur("BA", "5", "cm")},
    // Longer than both others, yet not the statement's.
    {"LongueurLong", D::longueur_long, "6", m::enonce_longueur("CA", "6", "cm")},
    // Shorter than both: the statement is what the pupil must read again.
    {"LongueurLongTropCourte", D::longueur_long, "2", m::enonce_longueur("CA", "2", "cm")},
};

INSTANTIATE_TEST_SUITE_P(Champs, Contredit, ::testing::ValuesIn(fautes),
                         [](const auto& info) { return std::string(info.param.nom); });

// Entries that are the statement's, written otherwise: accepted at once.
TEST(Enonce, EqualButWrittenOtherwiseIsAccepted) {
    for (const char* nom : {"ABC", "BCA", "CAB", "ACB"}) {
        Pilote p;
        regler(p, "t=ABC:3;4;5:cm");
        p.entrer(C::info1, nom);
        EXPECT_TRUE(p.ecran.visible(C::info2)) << nom;
        p.entrer(C::info2, "[AC]");
        EXPECT_TRUE(p.ecran.visible(C::info4)) << nom;
        EXPECT_EQ(p.ecran.textes_des_boites().size(), 1u) << nom << ": the introduction only";
    }
    // Each is the number 4, 40E-1 being 40 divided by 10, so the values are compared and not the
    // texts.
    for (const char* quatre : {"4,0", "04", "+4", "4E0", "40E-1", "4,", " 4", "4 "}) {
        Pilote p;
        regler(p, "t=ABC:3;4;5:cm");
        p.commencer("ABC", "[CA]", "cm");
        p.ecran.boites.clear();
        p.repondre(quatre);
        EXPECT_TRUE(p.ecran.boites.empty()) << quatre;
        EXPECT_EQ(p.exercice.etape_en_cours(), Etape::longueur_deux) << quatre;
        EXPECT_EQ(p.ecran.texte(C::cote1), std::string(quatre) + " cm");
    }
    // The statement's own writing may be another than the pupil's.
    Pilote p;
    regler(p, "t=ABC:3,0;4;5E0:cm");
    p.commencer("ABC", "[CA]", "cm");
    for (auto r : {"4", "3", "5"})
        p.repondre(r);
    EXPECT_EQ(p.exercice.etape_en_cours(), Etape::aire_un);
}

// Not a number, or not positive: the usual message, before the statement's.
TEST(Enonce, AFormFaultKeepsItsOwnMessage) {
    Pilote p;
    regler(p, "t=ABC:3;4;5:cm");
    p.commencer("ABC", "[CA]", "cm");
    p.ecran.boites.clear();
    // The first uses a point where the separator is a comma, so it is no number; the second is a
    // number but negative. Neither equals the expected 4, yet neither gets the message about the
    // statement.
    p.repondre("4.0");
    p.repondre("-4");
    EXPECT_EQ(p.ecran.textes_des_boites(),
              (std::vector<std::string>{std::string(m::pas_une_valeur),
                                        std::string(m::longueur_positive)}));
}

// After the start, the name or the side edited to contradict the statement
// stops the start button as a malformed one does.
TEST(Enonce, TheStartChecksTheBoxesAgain) {
    Pilote p;
    regler(p, "t=ABC:3;4;5:cm");
    p.entrer(C::info1, "ABC");
    p.entrer(C::info2, "[CA]");
    p.choisir_unite("cm");
    // Written straight into the box, without the Enter key that would check it, so only the start
    // can notice the change.
    p.ecran.ecrire(C::info2, "[AB]");
    p.ecran.boites.clear();
    p.exercice.Button1Click();
    EXPECT_EQ(p.ecran.textes_des_boites(), std::vector<std::string>{m::enonce_cote_long("[AB]")});
    EXPECT_EQ(p.ecran.focus, C::info2);
    p.ecran.ecrire(C::info2, "[CA]");
    p.ecran.ecrire(C::info1, "CBA");
    p.exercice.Button1Click();
    EXPECT_EQ(p.ecran.textes_des_boites(), std::vector<std::string>{std::string(m::consigne)});
    EXPECT_EQ(p.exercice.etape_en_cours(), Etape::longueur_un);
}

TEST(Indices, OffTheHintButtonIsNeverOffered) {
    for (const char* requete : {"indices=non", "t=ABC:3;4;5:cm&indices=non"}) {
        Pilote p;
        regler(p, requete);
        p.commencer("ABC", "[CA]", "cm");
        for (auto r : {"4", "3", "5", "16", "9", "25"}) {
            p.repondre(r);
            EXPECT_FALSE(p.ecran.visible(C::Button4)) << requete << " after " << r;
            p.ecran.boites.clear();
            p.exercice.Button4Click();
            EXPECT_TRUE(p.ecran.boites.empty()) << requete;
        }
        p.ecran.reponses = {Bouton::oui, Bouton::oui, Bouton::oui};
        p.ecran.saisies = {"B"};
        p.repondre("25");
        for (const Reponse& r : p.ecran.bilans.at(0).reponses)
            EXPECT_FALSE(r.aide) << requete;
    }
}

TEST(Indices, OnByDefaultAndWithOui) {
    for (const char* requete : {"", "indices=oui", "t=ABC:3;4;5:cm"}) {
        Pilote p;
        regler(p, requete);
        p.commencer("ABC", "[CA]", "cm");
        for (auto r : {"4", "3", "5"})
            p.repondre(r);
        EXPECT_TRUE(p.ecran.visible(C::Button4)) << requete;
    }
}

// The contrapositive changes the last line of a triangle that is not
// right-angled, and nothing else.
TEST(Conclusion, Contraposee) {
    // The long side is 6 instead of 5 when no right angle is wanted, so its area is 36. The last
    // answer stays 25 in both cases, because it is the sum 9 + 16 of the other two.
    const auto rediger = [](std::string_view requete, bool rectangle) {
        Pilote p;
        regler(p, requete);
        p.commencer("DEF", "[DE]", "cm");
        for (auto r : {"3", "4", rectangle ? "5" : "6", "9", "16", rectangle ? "25" : "36"})
            p.repondre(r);
        const Bouton b = rectangle ? Bouton::oui : Bouton::non;
        p.ecran.reponses = {b, b, b};
        if (rectangle)
            p.ecran.saisies = {"F"};
        p.repondre("25");
        return p.exercice.redaction();
    };
    const std::string absurde = rediger("", false);
    const std::string contraposee = rediger("conclusion=contraposee", false);
    EXPECT_EQ(rediger("conclusion=absurde", false), absurde);
    // Start of the last line. Without a line break rfind gives npos, and npos + 1 wraps to 0, so
    // the whole text would count as the last line.
    const std::size_t fin = absurde.rfind('\n') + 1;
    ASSERT_EQ(contraposee.rfind('\n') + 1, fin);
    EXPECT_EQ(contraposee.substr(0, fin), absurde.substr(0, fin));
    EXPECT_EQ(contraposee.substr(fin),
              "D'après la contraposée du théorème de Pythagore, le triangle DEF n'est pas "
              "rectangle.");
    EXPECT_EQ(absurde.substr(fin), m::redaction_pas_rectangle("DEF", "DE² = FD² + FE²"));
    EXPECT_EQ(rediger("conclusion=contraposee", true), rediger("", true));
}

TEST(Serie, ThreeGivenTrianglesOneAfterTheOtherThenTheMeanScore) {
    Pilote p;
    regler(p, "triangles=donnes&t=ABC:3;4;5:cm&t=KLM:5;12;14:m&t=RST:6;10;8:dm&indices=non");
    const auto& enonces = p.exercice.serie().enonces();
    ASSERT_EQ(enonces.size(), 3u);
    // The first exercise right throughout.
    jouer_juste(p, enonces[0]);
    EXPECT_EQ(p.ecran.boites.back().texte, m::felicitations_serie(2, 3));
    EXPECT_TRUE(p.ecran.visible(C::Button2));
    p.exercice.Button2Click();
    ASSERT_EQ(p.ecran.enonces.size(), 2u);
    EXPECT_EQ(p.ecran.enonces[1], "Le triangle KLM est tel que KL = 5 m, LM = 12 m et MK = 14 m. "
                                  "Est-il rectangle ?");
    EXPECT_EQ(p.ecran.feuille.titre, "") << "the sheet is the new exercise's";
    // The second with its unit wrong first.
    p.entrer(C::info1, "KLM");
    p.entrer(C::info2, "[MK]");
    p.choisir_unite("cm");
    p.exercice.Button1Click();
    EXPECT_EQ(p.ecran.boites.back().texte, m::enonce_unite);
    jouer_juste(p, enonces[1]);
    EXPECT_EQ(p.ecran.boites.back().texte, m::felicitations_serie(3, 3));
    p.exercice.Button2Click();
    jouer_juste(p, enonces[2]);
    // (100 + 92 + 100) / 3 is 97.33, shown as 97.
    EXPECT_EQ(p.ecran.boites.back().texte, m::fin_de_serie(3, 97));
    EXPECT_FALSE(p.ecran.visible(C::Button2));

    ASSERT_EQ(p.ecran.bilans.size(), 3u);
    const int notes[] = {100, 92, 100}; // 12 of 13 answers in the second: no vertex to ask
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& b = p.ecran.bilans[i];
        EXPECT_EQ(b.numero, static_cast<int>(i) + 1);
        EXPECT_EQ(b.note, notes[i]);
        EXPECT_EQ(b.enonce, enonces[i].texte());
        EXPECT_EQ(b.rang, i + 1);
        EXPECT_EQ(b.taille_serie, 3u);
        EXPECT_EQ(b.note_serie, i == 2 ? std::optional<int>(97) : std::nullopt);
        EXPECT_EQ(b.rectangle, i != 1);
    }
    EXPECT_EQ(p.ecran.bilans[1].reponses[2], (Reponse{D::unite, "cm", false, false}));
    EXPECT_EQ(p.exercice.serie().note(), 97);
}

TEST(Serie, DrawnTrianglesComeFromTheSeed) {
    for (const char* requete : {"triangles=tires&nombre=10&longueurs=decimales",
                                "nombre=10&nature=non-rectangle&graine=7"}) {
        Pilote p;
        regler(p, requete, 2026);
        const LectureReglages l = lire_reglages(requete);
        // The second query names graine=7, which wins over the 2026 passed in; the first has none
        // and uses 2026.
        const std::uint32_t graine = l.reglages.graine.value_or(2026);
        // The expected triangles come from the same drawing function, so this checks that the
        // exercise passes on its settings and seed, not that the draw itself is sound.
        const std::vector<Enonce> attendus = tirer_triangles(l.reglages, graine);
        ASSERT_EQ(p.exercice.serie().enonces().size(), 10u);
        for (std::size_t i = 0; i < attendus.size(); ++i) {
            ASSERT_EQ(p.ecran.enonces.size(), i + 1);
            EXPECT_EQ(p.ecran.enonces[i], attendus[i].texte());
            jouer_juste(p, attendus[i]);
            const auto& b = p.ecran.bilans.at(i);
            EXPECT_EQ(b.graine, graine);
            EXPECT_EQ(b.note, 100) << attendus[i].texte();
            // Brings up the next statement, checked at the top of the loop. After the tenth
            // exercise it must add no box, as the closing message is still the last one below.
            p.exercice.Button2Click();
        }
        EXPECT_EQ(p.ecran.bilans.back().note_serie, 100);
        EXPECT_EQ(p.ecran.boites.back().texte, m::fin_de_serie(10, 100));
    }
}

TEST(ReglagesErrones, TheMessageThenThePupilsOwnExercise) {
    Pilote p;
    // 3 + 4 is less than 8, so no such triangle exists. One bad setting discards the whole query:
    // the exercise becomes free and indices=non is dropped too.
    regler(p, "triangles=donnes&t=ABC:3;4;8:cm&indices=non");
    EXPECT_EQ(p.ecran.textes_des_boites(),
              (std::vector<std::string>{
                  std::string(m::introduction),
                  m::reglages_errones(m::reglage_pas_un_triangle("ABC", {"3", "4", "8"}))}));
    EXPECT_TRUE(p.ecran.enonces.empty());
    EXPECT_TRUE(p.exercice.serie().libre());
    p.commencer("XYZ", "[XY]", "km");
    for (auto r : {"3", "4", "5"})
        p.repondre(r);
    EXPECT_TRUE(p.ecran.visible(C::Button4)) << "the hints as without settings";
}

TEST(SansReglages, NothingOfTheSettingsShows) {
    Pilote p;
    p.demarrer();
    p.commencer("ABC", "[CA]", "cm");
    for (auto r : {"3", "4", "5", "9", "16", "25"})
        p.repondre(r);
    p.ecran.reponses = {Bouton::oui, Bouton::oui, Bouton::oui};
    p.ecran.saisies = {"B"};
    p.repondre("25");
    EXPECT_TRUE(p.ecran.enonces.empty());
    const auto& b = p.ecran.bilans.at(0);
    // One less than with a statement: the unit has nothing to be checked against and is not
    // counted.
    EXPECT_EQ(b.reponses.size(), 13u);
    EXPECT_EQ(b.enonce, "");
    EXPECT_EQ(b.rang, 0u);
    EXPECT_EQ(b.note_serie, std::nullopt);
    EXPECT_EQ(p.ecran.boites.back().texte, m::felicitations);
    EXPECT_EQ(p.ecran.feuille.titre, m::question_rectangle("ABC"));
}

} // namespace
} // namespace trigonex
