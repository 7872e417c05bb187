// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's settings read from an address's query: what each sound one
// sets, and for each kind of fault the message naming it, then no setting.
#include "messages.h"
#include "reglages.h"

#include <functional>
#include <gtest/gtest.h>

namespace trigonex {
namespace {

using M = ModeTriangles;

// Shortens the expected values in the tables. The lengths are given as text and in the order of
// the sides read round the name: AB, BC, CA for ABC. They stay text because the settings keep the
// teacher's own writing, such as 2,5 or 1E1.
Triangle triangle(std::string nom, std::string a, std::string b, std::string c, std::string u) {
    return {std::move(nom), {std::move(a), std::move(b), std::move(c)}, std::move(u)};
}

// A query and the complete settings it must produce, not just the ones it mentions.
struct Valide {
    const char* requete;
    Reglages attendus;
};

// Starts from the default settings and lets `regler` change some of them. A case thus names only
// what differs, and the comparison checks that everything else kept its default.
Reglages avec(std::function<void(Reglages&)> regler) {
    Reglages r;
    regler(r);
    return r;
}

TEST(Reglages, ChaqueReglageValide) {
    // The leading "?" is optional and the empty pair in "&&" is skipped. Spaces around a length
    // are dropped, so " 6 " is kept as 6. A `t` alone selects the given triangles, and `nombre`
    // alone selects the drawn ones. longueurs=entières does not appear in its expected settings
    // because it is the default. 4294967295 is the largest seed accepted, the top of 32 unsigned
    // bits.
    const Valide cas[] = {
        {"", {}},
        {"?", {}},
        {"?triangles=libres", {}},
        {"triangles=libres&indices=non&conclusion=contraposee", avec([](Reglages& r) {
             r.indices = false;
             r.conclusion = Conclusion::contraposee;
         })},
        {"?triangles=donnes&t=ABC:3;4;5:cm&t=DEF:2,5; 6 ;6,5:m&indices=oui", avec([](Reglages& r) {
             r.triangles = M::donnes;
             r.donnes = {triangle("ABC", "3", "4", "5", "cm"),
                         triangle("DEF", "2,5", "6", "6,5", "m")};
         })},
        // The mode follows from the keys; accents and capitals in the words pass.
        {"t=RST:1E1;24;26:mm&&conclusion=Contraposée", avec([](Reglages& r) {
             r.triangles = M::donnes;
             r.donnes = {triangle("RST", "1E1", "24", "26", "mm")};
             r.conclusion = Conclusion::contraposee;
         })},
        {"triangles=Tirés&nombre=5&longueurs=entières&nature=rectangle", avec([](Reglages& r) {
             r.triangles = M::tires;
             r.nombre = 5;
             r.nature = Nature::rectangle;
         })},
        {"nombre=10&longueurs=decimales&nature=non-rectangle&unite=dm&graine=4294967295",
         avec([](Reglages& r) {
             r.triangles = M::tires;
             r.nombre = 10;
             r.longueurs = Longueurs::decimales;
             r.nature = Nature::non_rectangle;
             r.unite = "dm";
             r.graine = 4294967295u;
         })},
        {"triangles=tires", avec([](Reglages& r) { r.triangles = M::tires; })},
    };
    for (const Valide& c : cas) {
        const LectureReglages l = lire_reglages(c.requete);
        EXPECT_EQ(l.erreur, "") << c.requete;
        // Compares the settings as a whole, so a value set by mistake fails as surely as one that
        // is missing.
        EXPECT_TRUE(l.reglages == c.attendus) << c.requete;
    }
}

TEST(Reglages, TenTrianglesAtMost) {
    std::string dix = "triangles=donnes";
    // The same triangle ten times over is accepted: `t` may be repeated, and duplicates are not
    // rejected.
    for (int i = 0; i < 10; ++i)
        dix += "&t=ABC:3;4;5:cm";
    EXPECT_EQ(lire_reglages(dix).reglages.donnes.size(), 10u);
    // One triangle more turns the whole query into an error; the list is not cut down to its first
    // ten.
    EXPECT_EQ(lire_reglages(dix + "&t=ABC:3;4;5:cm").erreur,
              messages::reglages_errones(messages::reglage_trop_de_triangles(10)));
}

// `detail` is the part of the message that names the fault. The test wraps it with
// reglages_errones before comparing.
struct Faux {
    const char* requete;
    std::string detail;
};

TEST(Reglages, ChaqueFauteNommeeEtAucunReglageSuivi) {
    namespace m = messages;
    // The comparison of sides is exact in decimals: 0,1 + 0,2 equals 0,3 and makes a flat
    // triangle, though binary doubles would give a sum slightly above 0,3. Size is judged by what
    // the exercise must compute: 1E3000 can be read, but its square of 1E6000 cannot be held, and
    // 1E-3000 fails likewise at the small end. Keys of one mode are refused in another, and a key
    // other than `t` may appear once only.
    const Faux cas[] = {
        {"triangles=donnes&t=ABCD:3;4;5:cm&indices=non", m::reglage_nom("ABCD")},
        {"t=AB:3;4;5:cm", m::reglage_nom("AB")},
        {"t=ABA:3;4;5:cm", m::reglage_nom("ABA")},
        {"t=abc:3;4;5:cm", m::reglage_nom("abc")},
        {"t=ÉBC:3;4;5:cm", m::reglage_nom("ÉBC")},
        {"t=ABC:3.5;4;5:cm", m::reglage_pas_un_nombre("3.5", "ABC")},
        {"t=ABC:3;quatre;5:cm", m::reglage_pas_un_nombre("quatre", "ABC")},
        {"t=ABC:3;;5:cm", m::reglage_pas_un_nombre("", "ABC")},
        {"t=ABC:3;0;5:cm", m::reglage_pas_positive("0", "ABC")},
        {"t=ABC:3;-4;5:cm", m::reglage_pas_positive("-4", "ABC")},
        {"t=ABC:3;4:cm", m::reglage_trois_longueurs("ABC")},
        {"t=ABC:3;4;5;6:cm", m::reglage_trois_longueurs("ABC")},
        {"t=ABC:3;4;8:cm", m::reglage_pas_un_triangle("ABC", {"3", "4", "8"})},
        // Flat: the largest equals the sum of the others, exactly.
        {"t=ABC:3;7;4:cm", m::reglage_pas_un_triangle("ABC", {"3", "7", "4"})},
        {"t=ABC:0,1;0,2;0,3:cm", m::reglage_pas_un_triangle("ABC", {"0,1", "0,2", "0,3"})},
        {"t=ABC:1;1;2,0000000000000000000000001:cm",
         m::reglage_pas_un_triangle("ABC", {"1", "1", "2,0000000000000000000000001"})},
        {"t=ABC:1E3000;1E3000;1E3000:cm", m::reglage_trop_grande("ABC")},
        {"t=ABC:1E-3000;1E-3000;1E-3000:cm", m::reglage_trop_petite("1E-3000", "ABC")},
        // Right-angled for 15 significant digits, not exactly.
        {"t=ABC:3;4;5,0000000000000000001:cm", m::reglage_trop_de_chiffres("ABC")},
        {"t=ABC:3;4;5:cn", m::reglage_unite("cn", "ABC")},
        {"t=ABC:3;4;5", m::reglage_triangle_forme("ABC:3;4;5")},
        {"t=ABC:3;4;5:cm:m", m::reglage_triangle_forme("ABC:3;4;5:cm:m")},
        {"triangles=donnes", std::string(m::reglage_sans_triangle)},
        {"triangles=tires&t=ABC:3;4;5:cm", std::string(m::reglage_t_hors_mode)},
        {"triangles=libres&t=ABC:3;4;5:cm", std::string(m::reglage_t_hors_mode)},
        {"t=ABC:3;4;5:cm&nombre=3", std::string(m::reglage_tirage_hors_mode)},
        {"triangles=libres&nature=rectangle", std::string(m::reglage_tirage_hors_mode)},
        {"triangles=dessines", m::reglage_valeur("triangles", "dessines", "libres, donnes, tires")},
        {"triangles=", m::reglage_valeur("triangles", "", "libres, donnes, tires")},
        {"indices=peut-etre", m::reglage_valeur("indices", "peut-etre", "oui, non")},
        {"conclusion=directe", m::reglage_valeur("conclusion", "directe", "absurde, contraposee")},
        {"nature=obtus",
         m::reglage_valeur("nature", "obtus", "rectangle, non-rectangle, indifferente")},
        {"longueurs=1", m::reglage_valeur("longueurs", "1", "entieres, decimales")},
        {"unite=pouce",
         m::reglage_valeur("unite", "pouce", "mm, cm, dm, m, dam, hm, km, in, ft, yd, fm")},
        {"graine=4294967296",
         m::reglage_valeur("graine", "4294967296", "un entier de 0 à 4294967295")},
        {"graine=-1", m::reglage_valeur("graine", "-1", "un entier de 0 à 4294967295")},
        {"nombre=0", m::reglage_nombre("0", 10)},
        {"nombre=11", m::reglage_nombre("11", 10)},
        {"nombre=2,5", m::reglage_nombre("2,5", 10)},
        {"indice=non", m::reglage_inconnu("indice")},
        {"indices=non&indices=oui", m::reglage_deux_fois("indices")},
    };
    for (const Faux& c : cas) {
        const LectureReglages l = lire_reglages(c.requete);
        EXPECT_EQ(l.erreur, messages::reglages_errones(c.detail)) << c.requete;
        // A single fault discards everything. In the first case indices=non is correct, yet the
        // settings come back as the defaults.
        EXPECT_TRUE(l.reglages == Reglages{}) << c.requete;
    }
}

TEST(Reglages, LesPairesDejaDecoupees) {
    // The overload for pairs already split by the caller takes the same keys and values as the
    // text form. Repeating `t` adds a triangle each time, so two are expected.
    const std::vector<std::pair<std::string, std::string>> paires{
        {"triangles", "donnes"}, {"t", "ABC:3;4;5:cm"}, {"t", "KLM:6;8;10:m"}, {"indices", "non"}};
    const LectureReglages l = lire_reglages(paires);
    EXPECT_EQ(l.erreur, "");
    EXPECT_EQ(l.reglages.donnes.size(), 2u);
    EXPECT_FALSE(l.reglages.indices);
    // A value may hold "=": only the first one separates it from its key.
    EXPECT_EQ(lire_reglages("t=ABC:3;4;5:cm=").erreur,
              messages::reglages_errones(messages::reglage_unite("cm=", "ABC")));
}

// The sides are named by going round the letters and closing on the first: AB, BC, CA, or MN, NP,
// PM. The lengths follow in that same order, whichever is the longest, so the wording does not
// give away the long side.
TEST(Reglages, LEnonce) {
    const Enonce e{triangle("ABC", "3", "4", "5", "cm"), std::nullopt};
    EXPECT_EQ(e.texte(),
              "Le triangle ABC est tel que AB = 3 cm, BC = 4 cm et CA = 5 cm. Est-il rectangle ?");
    // The longest length, 6,5, stands second and must be attached to NP. The second member is
    // filled here and empty above, and the sentence shows no trace of it.
    const Enonce d{triangle("MNP", "2,5", "6,5", "6", "m"), 7u};
    EXPECT_EQ(d.texte(),
              "Le triangle MNP est tel que MN = 2,5 m, NP = 6,5 m et PM = 6 m. Est-il rectangle ?");
}

} // namespace
} // namespace trigonex
