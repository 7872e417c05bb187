// SPDX-License-Identifier: GPL-3.0-or-later
// The words a screen reader is given for the mathematics seen.
#include "controles.h"
#include "parole.h"
#include "redaction.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace trigonex {
namespace {

struct Cas {
    // Goes into the test's name, so it must be unique in the table and made of letters, digits and
    // underscores.
    const char* nom;
    // What the screen shows and the words expected for it; an unchanged text stands for one with
    // nothing to translate.
    std::string_view vu, dit;
};

// Each as the program shows it (write-up lines, announcements, box texts).
constexpr Cas cas_dire[] = {
    {"carre_et_egal", "D'une part : CA² = 5² = 25.",
     "D'une part, CA au carré égale 5 au carré égale 25."},
    {"somme_a_peu_pres", "D'autre part : BC² + BA² = 2,1² + 2,8² ≈ 4,41 + 7,84 = 12,25.",
     "D'autre part, BC au carré plus BA au carré égale 2,1 au carré plus 2,8 au carré est à peu "
     "près égal à 4,41 plus 7,84 égale 12,25."},
    {"different", "On constate que CA² ≠ BC² + BA².",
     "On constate que CA au carré n'est pas égal à BC au carré plus BA au carré."},
    {"exposant_entre_parentheses", "CA² = (1E2)² = 10000",
     "CA au carré égale 1E2 au carré égale 10000"},
    {"aire_annoncee", "aire du carré construit sur BC : 9 cm ². Quelle est l'aire de ce carré ?",
     "aire du carré construit sur BC, 9 centimètres carrés. Quelle est l'aire de ce carré ?"},
    {"longueur_annoncee", "longueur du côté BC : 3 cm.", "longueur du côté BC, 3 centimètres."},
    {"singulier_sous_deux", "1,5 m et 1 km ² et 0,25 dm et 2 mm",
     "1,5 mètre et 1 kilomètre carré et 0,25 décimètre et 2 millimètres"},
    {"feminin", "3 fm ²", "3 brasses carrées"},
    {"unites_imperiales", "2 in, 3 ft et 4 yd ²", "2 pouces, 3 pieds et 4 yards carrés"},
    {"unite_libre_laissee", "9 u ². 3 pouces", "9 u au carré. 3 pouces"},
    {"unite_apres_en",
     "Dans le triangle ABC, les longueurs sont en cm et le plus long côté est "
     "[CA].",
     "Dans le triangle ABC, les longueurs sont en centimètres et le plus long côté est CA."},
    {"lettre_qui_n_est_pas_une_unite", "Le sommet m est en haut", "Le sommet m est en haut"},
    {"addition_de_l_indice", "L'addition 9 + 16 donne le résultat 25",
     "L'addition 9 plus 16 donne le résultat 25"},
    {"sans_mathematiques", "Mauvaise réponse. Recommence...", "Mauvaise réponse. Recommence..."},
    {"lignes_gardees", "CA² = 25\nBC² = 9", "CA au carré égale 25\nBC au carré égale 9"},
    {"vide", "", ""},
};

class Dire : public testing::TestWithParam<Cas> {};

TEST_P(Dire, CommeEnClasse) {
    EXPECT_EQ(dire(GetParam().vu), GetParam().dit);
}

INSTANTIATE_TEST_SUITE_P(Textes, Dire, testing::ValuesIn(cas_dire),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(DireUnite, LaCaseUnite) {
    // A unit on its own is named in the plural, unlike one after a number, which follows it: 1,5
    // takes the singular and 2 the plural.
    EXPECT_EQ(dire_unite("cm"), "centimètres");
    EXPECT_EQ(dire_unite("cm \u00B2"), "centimètres carrés");
    EXPECT_EQ(dire_unite("km \u00B2"), "kilomètres carrés");
    EXPECT_EQ(dire_unite("m"), "mètres");
    EXPECT_EQ(dire_unite("fm \u00B2"), "brasses carrées");
    // A unit outside the list is kept as typed; only its square sign becomes words.
    EXPECT_EQ(dire_unite("truc \u00B2"), "truc au carré");
    EXPECT_EQ(dire_unite("truc"), "truc");
    EXPECT_EQ(dire_unite(""), "");
    // Every unit of the list is said in words, never as its symbol.
    for (std::string_view u : unites) {
        EXPECT_NE(dire_unite(u), u);
        // "brasse" is feminine.
        EXPECT_EQ(dire_unite(std::string(u) + " \u00B2"),
                  dire_unite(u) + (u == "fm" ? " carrées" : " carrés"))
            << u;
    }
}

// A symbol that a speech server says or drops by punctuation level.
bool tient_un_symbole(std::string_view dit) {
    // The colon is looked for with the space that French puts before it, so " :" is a fault while
    // a bare colon passes. The comma is not listed, because dire puts one where the write-up has
    // its colon.
    for (std::string_view s : {"\u00B2", "=", "\u2248", "\u2260", "+", "[", "]", "(", ")", " :"})
        if (dit.find(s) != std::string_view::npos)
            return true;
    return false;
}

// Whole write-ups, right-angled, rounded, not right-angled, with an
// exponent typed: every seen line has its spoken line, with no symbol.
TEST(DireRedaction, ChaqueLigneSansSymbole) {
    // The copies cover a right triangle, 9 + 16 = 25, one that is not, 36 against 25, a case with
    // decimals, 4,41 + 7,84 = 12,25, and lengths typed with an exponent, 1E1 being 10, so 100 +
    // 100 = 200 against 225. The last also has a unit outside the list.
    const Copie copies[] = {
        {"ABC", "[CA]", "cm", 'B', "CA", {"3", "4", "5"}, {"9", "16", "25"}, "25", true},
        {"ABC", "[CA]", "cm", 'B', "CA", {"3", "4", "6"}, {"9", "16", "36"}, "25", false},
        {"EFG",
         "[EG]",
         "km",
         'F',
         "EG",
         {"2,1", "2,8", "3,5"},
         {"4,41", "7,84", "12,25"},
         "12,25",
         true},
        {"RST",
         "[RT]",
         "truc",
         'S',
         "RT",
         {"1E1", "1E1", "15"},
         {"100", "100", "225"},
         "200",
         false},
    };
    for (const Copie& c : copies) {
        const std::string vu = rediger(c, ',');
        const std::string dit = dire(vu);
        // Counting line breaks ties each spoken line to the seen line at the same place; a break
        // lost or added would shift the ones after it.
        EXPECT_EQ(std::count(vu.begin(), vu.end(), '\n'), std::count(dit.begin(), dit.end(), '\n'))
            << vu;
        EXPECT_FALSE(tient_un_symbole(dit)) << dit;
    }
}

} // namespace
} // namespace trigonex
