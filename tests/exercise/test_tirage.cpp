// SPDX-License-Identifier: GPL-3.0-or-later
// Triangles drawn for each pupil, over thousands of seeds: right-angled ones
// are exactly so, near misses are not and are one unit of the last digit
// away from a right one, lengths in range, names of three distinct letters,
// and a seed always gives the same series, on every processor.
#include "decimal.h"
#include "reglages.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace trigonex {
namespace {

constexpr std::uint32_t graines = 2000; // series of ten each

Reglages tirage(Longueurs longueurs, Nature nature, int nombre = 10) {
    Reglages r;
    r.triangles = ModeTriangles::tires;
    r.nombre = nombre;
    r.longueurs = longueurs;
    r.nature = nature;
    return r;
}

// A length in units of its last digit, checking how it is written: plain
// digits, or digits, a comma and one tenths digit other than 0.
int en_unites(const std::string& l, Longueurs longueurs) {
    const std::size_t virgule = l.find(',');
    std::string chiffres = l;
    if (longueurs == Longueurs::decimales) {
        EXPECT_EQ(virgule, l.size() - 2) << l;
        EXPECT_NE(l.back(), '0') << l;
        chiffres.erase(virgule, 1);
    } else {
        EXPECT_EQ(virgule, std::string::npos) << l;
    }
    EXPECT_FALSE(chiffres.empty() || chiffres[0] == '0') << l;
    for (char c : chiffres)
        EXPECT_TRUE(c >= '0' && c <= '9') << l;
    return std::stoi(chiffres);
}

// Exactly, with no rounding at all: an independent model of the verdict.
bool pythagore_exact(std::array<int, 3> l) {
    std::sort(l.begin(), l.end());
    const auto d = [](int x) { return *Decimal::lire(std::to_string(x), ','); };
    return d(l[0]) * d(l[0]) + d(l[1]) * d(l[1]) == d(l[2]) * d(l[2]);
}

struct Mode {
    Longueurs longueurs;
    Nature nature;
};

class Tirage : public ::testing::TestWithParam<Mode> {};

TEST_P(Tirage, EveryTriangleOfThousandsOfSeries) {
    const Mode mode = GetParam();
    const bool entieres = mode.longueurs == Longueurs::entieres;
    const int min = entieres ? entier_min : dixiemes_min;
    const int max = entieres ? entier_max : dixiemes_max;
    const Reglages r = tirage(mode.longueurs, mode.nature);
    std::set<std::string> noms;
    std::set<std::array<int, 3>> triangles;
    std::array<int, 3> places_du_long{};
    for (std::uint32_t graine = 0; graine < graines; ++graine) {
        const std::vector<Enonce> serie = tirer_triangles(r, graine);
        ASSERT_EQ(serie.size(), 10u);
        std::set<std::string> noms_de_la_serie;
        for (const Enonce& e : serie) {
            const Triangle& t = e.triangle;
            SCOPED_TRACE(e.texte());
            EXPECT_EQ(e.graine, graine);
            EXPECT_EQ(t.unite, "cm");
            // Three distinct capitals, in the alphabet's order, as statements name them.
            ASSERT_EQ(t.nom.size(), 3u);
            for (char c : t.nom)
                EXPECT_TRUE(c >= 'A' && c <= 'Z');
            EXPECT_TRUE(t.nom[0] < t.nom[1] && t.nom[1] < t.nom[2]);
            noms.insert(t.nom);
            noms_de_la_serie.insert(t.nom);

            std::array<int, 3> l{};
            for (std::size_t i = 0; i < 3; ++i) {
                l[i] = en_unites(t.longueurs[i], mode.longueurs);
                EXPECT_GE(l[i], min);
                EXPECT_LE(l[i], max);
            }
            const auto grand =
                static_cast<std::size_t>(std::max_element(l.begin(), l.end()) - l.begin());
            ++places_du_long[grand];
            EXPECT_TRUE(l[(grand + 1) % 3] < l[grand] && l[(grand + 2) % 3] < l[grand])
                << "one longest side";
            const bool rectangle = pythagore_exact(l);
            // The exercise's own verdict, on the lengths as the pupil copies them.
            EXPECT_EQ(aires_egales(t.longueurs[(grand + 1) % 3], t.longueurs[(grand + 2) % 3],
                                   t.longueurs[grand]),
                      rectangle);
            if (mode.nature == Nature::rectangle) {
                EXPECT_TRUE(rectangle);
            }
            if (mode.nature == Nature::non_rectangle) {
                EXPECT_FALSE(rectangle);
                // One side moved back by one unit of its last digit makes it right.
                int voisins = 0;
                for (std::size_t i = 0; i < 3; ++i)
                    for (int pas : {-1, 1}) {
                        std::array<int, 3> v = l;
                        v[i] += pas;
                        voisins += pythagore_exact(v) ? 1 : 0;
                    }
                EXPECT_GE(voisins, 1);
            }
            std::array<int, 3> trie = l;
            std::sort(trie.begin(), trie.end());
            triangles.insert(trie);
        }
        EXPECT_EQ(noms_de_la_serie.size(), 10u) << "graine " << graine;
    }
    // Varied: every name and place of the long side, many triangles.
    EXPECT_EQ(noms.size(), 23u);
    for (int n : places_du_long)
        EXPECT_GT(n, static_cast<int>(graines) * 10 / 4);
    // There are 52 right triangles with whole sides up to 100: all come.
    if (entieres && mode.nature == Nature::rectangle)
        EXPECT_EQ(triangles.size(), 52u);
    else
        EXPECT_GT(triangles.size(), 50u);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, Tirage,
    ::testing::Values(Mode{Longueurs::entieres, Nature::rectangle},
                      Mode{Longueurs::entieres, Nature::non_rectangle},
                      Mode{Longueurs::decimales, Nature::rectangle},
                      Mode{Longueurs::decimales, Nature::non_rectangle}),
    [](const auto& info) {
        return std::string(info.param.longueurs == Longueurs::entieres ? "Entieres" : "Decimales") +
               (info.param.nature == Nature::rectangle ? "Rectangles" : "NonRectangles");
    });

TEST(TirageIndifferent, BothKindsAboutEqually) {
    for (Longueurs longueurs : {Longueurs::entieres, Longueurs::decimales}) {
        int rectangles = 0, total = 0;
        for (std::uint32_t graine = 0; graine < graines; ++graine)
            for (const Enonce& e :
                 tirer_triangles(tirage(longueurs, Nature::indifferente), graine)) {
                const auto& l = e.triangle.longueurs;
                std::array<std::string, 3> trie = l;
                std::sort(trie.begin(), trie.end(), [](const std::string& a, const std::string& b) {
                    return a.size() != b.size() ? a.size() < b.size() : a < b;
                });
                rectangles += aires_egales(trie[0], trie[1], trie[2]) ? 1 : 0;
                ++total;
            }
        EXPECT_GT(rectangles, total * 45 / 100);
        EXPECT_LT(rectangles, total * 55 / 100);
    }
}

TEST(TirageGraine, SameSeedSameSeriesOtherSeedsOtherSeries) {
    std::set<std::string> premiers;
    for (std::uint32_t graine = 0; graine < graines; ++graine) {
        const Reglages r = tirage(Longueurs::entieres, Nature::indifferente);
        const std::vector<Enonce> a = tirer_triangles(r, graine);
        const std::vector<Enonce> b = tirer_triangles(r, graine);
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i)
            EXPECT_EQ(a[i].texte(), b[i].texte());
        // A shorter series is the longer one's beginning.
        const std::vector<Enonce> trois =
            tirer_triangles(tirage(Longueurs::entieres, Nature::indifferente, 3), graine);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(trois[i].texte(), a[i].texte());
        premiers.insert(a[0].texte());
    }
    EXPECT_GT(premiers.size(), graines / 2);
}

// SplitMix64's published outputs for the state 1234567, upper halves.
TEST(TirageGraine, TheGeneratorIsSplitMix64) {
    Alea alea(1234567);
    for (std::uint64_t sortie : {6457827717110365317u, 3203168211198807973u, 9817491932198370423u,
                                 4593380528125082431u, 16408922859458223821u})
        EXPECT_EQ(alea.suivant(), static_cast<std::uint32_t>(sortie >> 32));
}

// Recorded once on x86-64: the same texts on every processor the core runs on.
TEST(TirageGraine, TheSameSeriesOnEveryProcessor) {
    const std::vector<std::string> attendus = {
        "Le triangle UVW est tel que UV = 5,2 m, VW = 6,5 m et WU = 3,8 m. Est-il rectangle ?",
        "Le triangle WXY est tel que WX = 15,4 m, XY = 12,4 m et YW = 9,3 m. Est-il rectangle ?",
        "Le triangle DEF est tel que DE = 14,5 m, EF = 8,7 m et FD = 11,6 m. Est-il rectangle ?",
        "Le triangle RST est tel que RS = 25,7 m, ST = 25,5 m et TR = 3,2 m. Est-il rectangle ?",
    };
    Reglages r = tirage(Longueurs::decimales, Nature::indifferente, 4);
    r.unite = "m";
    std::vector<std::string> textes;
    for (const Enonce& e : tirer_triangles(r, 20261218))
        textes.push_back(e.texte());
    EXPECT_EQ(textes, attendus);
}

} // namespace
} // namespace trigonex
