// SPDX-License-Identifier: GPL-3.0-or-later
// What an exercise tells of the pupil's work once it is finished: each
// answer it counts, as first given, whether it was right at the first try,
// and the score. A class's learning platform records it (the page, through
// SCORM); the desktop keeps nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace trigonex {

// The answers an exercise counts, in the order it asks for them. The unit,
// chosen from a list, can be wrong only against a statement: it counts only
// with one.
enum class Demande : std::uint8_t {
    nom,           // the triangle's name
    cote_long,     // its longest side, e.g. "[CA]"
    unite,         // the unit, with a statement
    longueur_un,   // the three lengths
    longueur_deux, //
    longueur_long, //
    aire_un,       // the three squares' areas
    aire_deux,     //
    aire_long,     //
    somme,         // the sum of the two smaller areas
    egalite,       // the three Yes/No questions
    reciproque,    //
    rectangle,     //
    sommet,        // the vertex of the right angle, when there is one
};
inline constexpr std::size_t nombre_demandes = 14;

// A short name of the answer, ASCII without blanks ("aire-1"), by which a
// platform lists it; a literal, so its data ends with a NUL.
std::string_view identifiant(Demande demande);
// The three Yes/No questions, whose answers are "oui", "non", or "" for a
// box closed without either.
bool est_oui_non(Demande demande);

// One answer of the exercise.
struct Reponse {
    Demande demande = Demande::nom;
    // The pupil's first answer there, as typed (or "oui", "non", ""): the one
    // judged at the first try.
    std::string texte;
    // That first answer accepted, and no hint shown before it.
    bool du_premier_coup = false;
    // The hint was shown at this step (areas and sum), before or after.
    bool aide = false;
    friend bool operator==(const Reponse&, const Reponse&) = default;
};

// A finished exercise, as handed on: a view of the answers, valid during the call.
struct Bilan {
    int numero = 0;                    // since the program started, from 1
    std::span<const Reponse> reponses; // in the order asked
    int note = 0;                      // 0 to 100: note_sur_cent(reponses)
    // What else a platform may keep. The statement worked, empty for the
    // pupil's own triangle, and the seed of a drawn one.
    std::string_view enonce;
    std::optional<std::uint32_t> graine;
    bool rectangle = false;       // the program's verdict
    std::size_t rang = 0;         // in a series, 1 to its size; 0 without one
    std::size_t taille_serie = 0; // 0 without a series
    // At the last exercise of a series: the mean of its exercises' scores.
    std::optional<int> note_serie;
};

// The share of `reponses` right at the first try, in hundredths, rounded to
// the nearest (a half upwards); 0 when there are none.
int note_sur_cent(std::span<const Reponse> reponses);

// Keeps, while an exercise runs, each answer's first try and the hints.
class Releve {
public:
    Releve() { effacer(); }
    // A new exercise: nothing answered.
    void effacer();
    // `texte` refused at `demande`: the first try is missed (if it was this one).
    void refuser(Demande demande, std::string_view texte);
    // `texte` accepted at `demande`: right at the first try if it was the
    // first and no hint came before it.
    void accepter(Demande demande, std::string_view texte);
    // The hint shown at `demande`.
    void aider(Demande demande);
    // The answers given, in the order asked (none for what was not asked:
    // the unit without a statement, the vertex of a triangle that has no
    // right angle), and the score; a view of this record.
    Bilan bilan(int numero) const;

private:
    void premiere(Demande demande, std::string_view texte, bool juste);

    std::array<Reponse, nombre_demandes> reponses_{};
    std::array<bool, nombre_demandes> donnees_{}; // answered at least once
    mutable std::array<Reponse, nombre_demandes> donnees_en_ordre_{};
};

} // namespace trigonex
