// SPDX-License-Identifier: GPL-3.0-or-later
// What a teacher sets for the pupils: the triangles (the pupil's own, the
// class's, or drawn for each pupil from a seed), whether hints are offered,
// and how the write-up concludes when the triangle is not right-angled.
//
// The settings travel as text a person can read and edit: the key/value
// pairs of a page address's query, already percent-decoded, for example
//   triangles=donnes&t=ABC:3;4;5:cm&t=DEF:2,5;6;6,5:m&indices=non&conclusion=contraposee
//   triangles=tires&nombre=5&longueurs=entieres&nature=rectangle
// Keys, each once except `t`:
//   triangles   libres (the pupil's own, as without settings), donnes, tires;
//               left out, the mode follows from the other keys
//   t           a given triangle, name:AB;BC;CA:unit, 1 to 10 of them in order;
//               lengths with the decimal comma, unit one of the unit list's
//   nombre      how many triangles are drawn, 1 to 10 (1 when left out)
//   longueurs   entieres or decimales (one decimal place); entieres when left out
//   nature      rectangle, non-rectangle or indifferente (when left out)
//   unite       the drawn triangles' unit (cm when left out)
//   graine      the drawn triangles' seed, 0 to 4294967295: the same for every
//               pupil; left out, each pupil gets the seed the page draws
//   indices     oui (as without settings) or non
//   conclusion  absurde (as without settings: "Si le triangle ... était
//               rectangle, ...") or contraposee
// Values are read without regard to case or to the accents of the words.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace trigonex {

enum class ModeTriangles : std::uint8_t { libres, donnes, tires };
enum class Longueurs : std::uint8_t { entieres, decimales };
enum class Nature : std::uint8_t { rectangle, non_rectangle, indifferente };
enum class Conclusion : std::uint8_t { absurde, contraposee };

inline constexpr std::size_t triangles_au_plus = 10;

// A triangle as a statement gives it: sides AB, BC and CA of the name ABC.
struct Triangle {
    std::string nom;                      // three distinct capitals, "ABC"
    std::array<std::string, 3> longueurs; // as written, decimal comma: AB, BC, CA
    std::string unite;                    // one of the unit list's, "cm"
    friend bool operator==(const Triangle&, const Triangle&) = default;
};

struct Reglages {
    ModeTriangles triangles = ModeTriangles::libres;
    std::vector<Triangle> donnes; // given triangles, in order
    int nombre = 1;               // drawn triangles
    Longueurs longueurs = Longueurs::entieres;
    Nature nature = Nature::indifferente;
    std::string unite = "cm";
    std::optional<std::uint32_t> graine; // the teacher's seed for drawn triangles
    bool indices = true;
    Conclusion conclusion = Conclusion::absurde;
    friend bool operator==(const Reglages&, const Reglages&) = default;
};

// The settings read, or the defaults (the pupil's own triangle, as without
// settings) and what is wrong, in French, for the pupil to read.
struct LectureReglages {
    Reglages reglages;
    std::string erreur; // empty when the settings are sound
};

// From decoded key/value pairs, in the order given.
LectureReglages lire_reglages(std::span<const std::pair<std::string, std::string>> paires);
// From a decoded query, "triangles=tires&nombre=3" (an opening "?" is allowed;
// empty parts between "&" are skipped). A part without "=" is a key with an
// empty value.
LectureReglages lire_reglages(std::string_view requete);

// A triangle worked in the exercise, with what the pupil must copy from it.
struct Enonce {
    Triangle triangle;
    std::optional<std::uint32_t> graine; // a drawn triangle's seed (its series')

    // "Le triangle ABC est tel que AB = 3 cm, BC = 4 cm et CA = 5 cm. Est-il rectangle ?"
    std::string texte() const;
    // The length the statement gives for the side joining the letters of
    // `extremites` (either order), nothing when it names no side.
    std::optional<std::string> longueur(std::string_view extremites) const;
    // Each check: nothing when the pupil's entry agrees with the statement,
    // else the French explanation. The name may be written from any vertex,
    // the long side with its ends either way round; a length agrees when it is
    // the same value, however written (3 and 3,0).
    std::optional<std::string> contredit_nom(std::string_view nom) const;
    std::optional<std::string> contredit_cote_long(std::string_view cote) const; // "[CA]"
    std::optional<std::string> contredit_unite(std::string_view unite) const;
    std::optional<std::string> contredit_longueur(std::string_view extremites,
                                                  std::string_view saisie,
                                                  std::string_view unite) const;
};

// A small integer generator, the same sequence on every processor.
class Alea {
public:
    explicit Alea(std::uint64_t graine) : etat_(graine) {}
    std::uint32_t suivant();
    // Uniform enough in 0 to n - 1, n > 0.
    std::uint32_t jusqu_a(std::uint32_t n);

private:
    std::uint64_t etat_;
};

// Where drawn lengths lie: whole ones from 3 to 100, one-decimal ones from
// 1,1 to 29,9 with a tenths digit that is never 0.
inline constexpr int entier_min = 3, entier_max = 100;
inline constexpr int dixiemes_min = 11, dixiemes_max = 299;

// The `nombre` triangles drawn from `graine` under `reglages`: right-angled
// ones are multiples of Pythagorean triples, the others a right one with one
// side moved by one unit of its last digit; each verdict checked with the
// exercise's own arithmetic.
std::vector<Enonce> tirer_triangles(const Reglages& reglages, std::uint32_t graine);

// The exercises' triangles, one after the other; none in the free mode.
class Serie {
public:
    Serie() = default;
    // `graine` serves drawn triangles when the teacher gave none.
    Serie(const Reglages& reglages, std::uint32_t graine);

    bool libre() const { return enonces_.empty(); }
    std::size_t taille() const { return enonces_.size(); }
    // The triangle of the exercise under way, nullptr in the free mode or
    // once the series is over.
    const Enonce* en_cours() const;
    // 1 to taille(): the place of the exercise under way.
    std::size_t rang() const { return notes_.size() + 1; }
    // The exercise under way is finished with `note`; the next one comes.
    void terminer(int note);
    bool terminee() const { return !libre() && notes_.size() >= enonces_.size(); }
    // The mean of the scores of the exercises finished, rounded to the
    // nearest (a half upwards); 0 before any.
    int note() const;
    const std::vector<Enonce>& enonces() const { return enonces_; }

private:
    std::vector<Enonce> enonces_;
    std::vector<int> notes_;
};

// True when the square on the long side equals the sum of the two others as
// the exercise judges it: the renderings of the extended values (exercice.cpp).
bool aires_egales(std::string_view un, std::string_view deux, std::string_view long_);

} // namespace trigonex
