// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told, derived without a window: what the arrow
// points at, and the words for the sketch's parts before and after the
// vertex letters are written. The window's own tests read the same texts
// through Qt's accessibility interfaces.
#include "accessible.h"
#include "disposition.h"
#include "pilote.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace trigonex {
namespace {

using C = Controle;

struct PointD {
    double x, y;
};
PointD milieu(PointCroquis a, PointCroquis b) {
    return {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
}

// --- What lies under a point of the sketch, from its drawing alone ----------
// The exercise knows what each step asks about; this model finds it again
// from the pixels, to check that the arrow is drawn where the step says.

double distance_au_segment(double x, double y, PointCroquis a, PointCroquis b) {
    const double abx = b.x - a.x, aby = b.y - a.y;
    const double t =
        std::clamp(((x - a.x) * abx + (y - a.y) * aby) / (abx * abx + aby * aby), 0.0, 1.0);
    return std::hypot(x - (a.x + t * abx), y - (a.y + t * aby));
}

// Odd-even rule: a ray to the right crosses the outline an odd number of times.
bool dans_le_carre(double x, double y, const CarreCroquis& c) {
    const std::array<PointCroquis, 4> coins{c.a, c.b, c.coin_b, c.coin_a};
    bool dedans = false;
    for (std::size_t i = 0, j = coins.size() - 1; i < coins.size(); j = i++) {
        const PointCroquis p = coins[i], q = coins[j];
        if ((p.y > y) != (q.y > y) &&
            x < p.x + static_cast<double>(q.x - p.x) * (y - p.y) / (q.y - p.y))
            dedans = !dedans;
    }
    return dedans;
}

// A side when the point is within a few pixels of one (the arrow's tip stops
// just above the side it shows), else the square that holds it.
Partie partie_du_croquis(double x, double y) {
    constexpr double pres_du_cote = 10;
    // In the order of `carres_du_croquis`: side 1, side 2, the long side.
    constexpr std::array<Partie, 3> cotes{Partie::cote1, Partie::cote2, Partie::cote0};
    constexpr std::array<Partie, 3> carres{Partie::carre1, Partie::carre2, Partie::carre0};
    std::size_t proche = 0;
    double distance = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < carres_du_croquis.size(); ++i)
        if (const double d =
                distance_au_segment(x, y, carres_du_croquis[i].a, carres_du_croquis[i].b);
            d < distance) {
            distance = d;
            proche = i;
        }
    if (distance <= pres_du_cote)
        return cotes[proche];
    for (std::size_t i = 0; i < carres_du_croquis.size(); ++i)
        if (dans_le_carre(x, y, carres_du_croquis[i]))
            return carres[i];
    return Partie::aucune;
}

// What lies under the tip (the bottom middle) of the arrow placed at (gauche, haut) of the window.
Partie sous_la_fleche(int gauche, int haut) {
    const Rect& fleche = rect_de(C::fleche);
    const Rect& croquis = rect_de(C::Image1);
    return partie_du_croquis(gauche - croquis.gauche + fleche.largeur / 2,
                             haut - croquis.haut + fleche.hauteur);
}

TEST(PartieDuCroquis, IsTheSideNearAPointElseTheSquareHoldingIt) {
    const PointCroquis haut = sommet_haut, gauche = sommet_bas_gauche, droite = sommet_droite;
    const PointD cote2 = milieu(haut, droite);
    const std::vector<std::tuple<const char*, PointD, Partie>> cas{
        {"on side 1", milieu(haut, gauche), Partie::cote1},
        {"just off side 2", {cote2.x, cote2.y - 8}, Partie::cote2},
        {"on the long side", milieu(gauche, droite), Partie::cote0},
        {"in square 1", milieu(haut, {1, 193}), Partie::carre1},
        {"in square 2", milieu(haut, {317, 51}), Partie::carre2},
        {"in the long side's square", milieu(gauche, {316, 348}), Partie::carre0},
        {"inside the triangle", {168, 181}, Partie::aucune},
        {"outside everything", {300, 390}, Partie::aucune},
    };
    for (const auto& [nom_cas, point, partie] : cas)
        EXPECT_EQ(partie_du_croquis(point.x, point.y), partie) << nom_cas;
}

// Wherever the exercise places the arrow, it points at the part the step asks
// about, which the window describes.
TEST(PartieDemandee, FollowsTheArrowThroughTheMeasuring) {
    Pilote p;
    p.demarrer();
    p.commencer("ABC", "[CA]", "cm");
    const Partie attendues[] = {Partie::cote1,  Partie::cote2,  Partie::cote0,
                                Partie::carre1, Partie::carre2, Partie::carre0};
    const char* reponses[] = {"3", "4", "5", "9", "16", "25"};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i + 1);
        ASSERT_EQ(p.exercice.etape, i + 1);
        const auto& fleche = p.ecran[C::fleche];
        ASSERT_TRUE(fleche.visible);
        EXPECT_EQ(sous_la_fleche(fleche.gauche, fleche.haut), attendues[i]);
        EXPECT_EQ(p.exercice.partie_demandee(), attendues[i]);
        p.repondre(reponses[i]);
    }
}

// Before the letters, or with one of them missing, a part is told by where
// it lies; the letters are the pupil's own and kept as typed.
TEST(Designation, ByPlaceUntilEveryLetterOfTheSideIsKnown) {
    const Sommets aucun{}, partiel{"B", "", "A"}, accentues{"É", "Ç", "Ù"};
    const std::vector<std::tuple<Partie, const Sommets*, std::string>> cas{
        {Partie::aucune, &accentues, ""},
        {Partie::cote1, &aucun, "le côté de gauche"},
        {Partie::cote2, &aucun, "le côté en haut à droite"},
        {Partie::cote0, &aucun, "le côté rouge"},
        {Partie::carre2, &aucun, "le carré construit sur le côté en haut à droite"},
        {Partie::cote1, &partiel, "le côté de gauche"},
        {Partie::cote2, &partiel, "le côté BA"},
        {Partie::carre0, &partiel, "le carré construit sur le côté rouge"},
        {Partie::carre1, &accentues, "le carré construit sur ÉÇ"},
    };
    for (const auto& [partie, sommets, attendue] : cas) {
        SCOPED_TRACE(static_cast<int>(partie));
        EXPECT_EQ(designation(partie, *sommets), attendue);
        EXPECT_EQ(description_reponse(partie, *sommets),
                  attendue.empty() ? "" : "la flèche montre " + attendue);
    }
    EXPECT_EQ(description_croquis(partiel), description_croquis(aucun));
    EXPECT_EQ(description_etiquette(C::Button1, accentues), "");
}

// What a screen reader is told after each entry of an exercise: one
// announcement for each accepted entry, in words (the unit said, a comma for
// the colon), none for a refusal (its box speaks).
TEST(Annonces, EachAcceptedEntrySaysWhatWasTakenAndWhatIsAskedNow) {
    Pilote p;
    p.demarrer();
    p.commencer("ABC", "[CA]", "cm");
    EXPECT_EQ(p.ecran.annonces,
              std::vector<std::string>{"Sommets, B en haut, C en bas à gauche, A à droite."});
    const std::string longueur = "Combien mesure ce côté ? la flèche montre le ";
    const std::string aire =
        "Quelle est l'aire de ce carré ? la flèche montre le carré construit sur ";
    const std::vector<std::pair<const char*, std::string>> entrees{
        {"abc", ""},
        {"3", "longueur du côté BC, 3 centimètres. " + longueur + "côté BA"},
        {"4", "longueur du côté BA, 4 centimètres. " + longueur + "côté CA"},
        {"5", "longueur du côté CA, 5 centimètres. " + aire + "BC"},
        {"10", ""},
        {"9", "aire du carré construit sur BC, 9 centimètres carrés. " + aire + "BA"},
        {"16", "aire du carré construit sur BA, 16 centimètres carrés. " + aire + "CA"},
        {"25", "aire du carré construit sur CA, 25 centimètres carrés. Calcule la somme des "
               "aires des deux plus petits carrés (ceux qui ne s'appuient pas sur le côté rouge)."},
        {"24", ""},
    };
    for (const auto& [entree, annonce] : entrees) {
        SCOPED_TRACE(entree);
        p.ecran.annonces.clear();
        p.ecran.boites.clear();
        p.repondre(entree);
        if (annonce.empty()) {
            EXPECT_TRUE(p.ecran.annonces.empty());
            EXPECT_EQ(p.ecran.boites.size(), 1u) << "a refusal is told by its box";
        } else {
            EXPECT_EQ(p.ecran.annonces, std::vector<std::string>{annonce});
            EXPECT_TRUE(p.ecran.boites.empty());
        }
    }
}

// Starting the lengths again after a too short long side: the warning box
// and the answer box, which takes the keyboard back, tell it all.
TEST(Annonces, NoneWhenTheLengthsStartAgain) {
    Pilote p;
    p.demarrer();
    p.commencer("ABC", "[CA]", "cm");
    p.repondre("3");
    p.repondre("4");
    p.ecran.annonces.clear();
    p.ecran.reponses.push_back(Bouton::oui);
    p.repondre("2");
    ASSERT_EQ(p.exercice.etape, 1);
    EXPECT_TRUE(p.ecran.annonces.empty());
}

} // namespace
} // namespace trigonex
