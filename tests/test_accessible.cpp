// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told, derived without a window: what the arrow
// points at, and the words for the sketch's parts before and after the
// vertex letters are written. The window's own tests read the same texts
// through Qt's accessibility interfaces.
#include "accessible.h"
#include "pilote.h"

#include <gtest/gtest.h>

namespace trigonex {
namespace {

using C = Controle;

struct PointD {
    double x, y;
};
PointD milieu(PointCroquis a, PointCroquis b) {
    return {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0};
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

// Wherever the exercise places the arrow, it points at the part asked for.
TEST(PartieMontree, FollowsTheArrowThroughTheMeasuring) {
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
        EXPECT_EQ(partie_montree(fleche.gauche, fleche.haut), attendues[i]);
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

} // namespace
} // namespace trigonex
