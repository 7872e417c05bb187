// SPDX-License-Identifier: GPL-3.0-or-later
// What the exercise needs from the window: the seam between the procedure
// and the toolkit. The Qt window implements it; tests implement it with a
// recording fake, so the whole procedure runs without a display.
#pragma once

#include "controles.h"
#include "geometrie.h"

#include <optional>
#include <string>
#include <string_view>

namespace trigonex {

// Kind of a Yes/No question: sets its title and icon.
enum class TypeQuestion { confirmation, avertissement };

// What a Yes/No question returns. `annuler` is the box closed by its close
// button or Alt+F4, which is neither Yes nor No.
enum class Bouton { oui, non, annuler };

struct Bilan;

// An exercise just finished, as its listeners are told of it: what the
// pupil's answers tell (a view, valid during the call), the question asked
// and the write-up.
struct FinExercice {
    const Bilan& bilan;
    std::string_view question_posee; // the sheet's heading
    std::string_view redaction;
};

class Ecran {
public:
    virtual ~Ecran() = default;

    // Caption of a label or the panel, text of an edit box or the list; UTF-8.
    virtual std::string texte(Controle c) const = 0;
    virtual void ecrire(Controle c, std::string_view texte) = 0;
    virtual void montrer(Controle c, bool visible) = 0;
    // The step now asks about `partie` of the sketch, or about none of it
    // (`aucune`: the sum): the arrow, the answer box and the unit box go
    // where each front end places them for it.
    virtual void designer(Partie partie) = 0;
    virtual void focaliser(Controle c) = 0;
    virtual void activer(Controle c, bool actif) = 0;

    // Says `texte` to a screen reader without moving the keyboard: what an
    // accepted entry changed, which a sighted pupil sees at once. A front end
    // without a screen reader's channel may leave it unsaid.
    virtual void annoncer(std::string_view texte) { (void)texte; }

    // What happened to the exercise, said once; each front end decides who
    // listens (a class's platform, the printed sheet), and a screen that
    // listens to nothing ignores it.
    // An exercise finished, before its congratulation, whose box the pupil
    // may leave the page from.
    virtual void exercice_fini(const FinExercice& fin) { (void)fin; }
    // A new exercise started: what was said of the last one is old.
    virtual void exercice_nouveau() {}

    // The statement of the teacher's triangle, shown from the start of its
    // exercise to the start of the next one, heard by a screen reader and
    // printed on the sheet. Never called for the pupil's own triangle.
    virtual void montrer_enonce(std::string_view enonce) { (void)enonce; }

    // Modal boxes. Each returns only once the pupil has answered.
    // Every caller, to main, must match -sASYNCIFY_ONLY (web/CMakeLists.txt).
    virtual void information(std::string_view message) = 0;
    virtual Bouton question(std::string_view message, TypeQuestion type) = 0;
    // The text query: the edited text on OK, nothing on Cancel or a close.
    virtual std::optional<std::string> demander(std::string_view titre, std::string_view invite,
                                                std::string_view valeur) = 0;
    // A text to read, select and copy, in lines: the write-up of an exercise.
    virtual void montrer_redaction(std::string_view titre, std::string_view texte) = 0;
};

} // namespace trigonex
