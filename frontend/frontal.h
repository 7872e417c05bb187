// SPDX-License-Identifier: GPL-3.0-or-later
// The front end's shared part: what every front end does over the exercise,
// whatever its toolkit, written once: the handler each event of the pupil
// reaches, the error box for an error that escapes one, the boxes' titles
// and limits, where the controls go (disposition.h), and the accessible
// names and descriptions, made from the exercise's state and kept in step
// with what it writes. A front end (the Qt window, the browser's page) adds
// only its toolkit's primitives.
#pragma once

#include "accessible.h"
#include "ecran.h"
#include "exercice.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace trigonex {

// What the pupil did: each is one event handler of the window.
enum class Evenement : std::uint8_t {
    aucun,
    FormCreate,
    Button1Click,
    Button2Click,
    Button3Click,
    Button4Click,
    Button5Click,
    info4Change,
    case_reponseKeyDown, // a key in the answer box or the sum box
    info1KeyDown,
    info2KeyDown,
};

// The handler that a control's own event reaches: a button's click, the unit
// list's change, a key in a box that has a handler; `aucun` for the others.
Evenement evenement_de(Controle c);

// The event a front end reports by number, `aucun` for a number that names none.
Evenement evenement_numero(int numero);

// The boxes, the same in every front end.
std::string_view titre_question(TypeQuestion type); // its box's, in descriptions_boites.h
// The most characters, as the pupil sees them, that the text query takes.
inline constexpr std::size_t longueur_saisie_max = 255;

// A front end's part that follows the exercises: told of each one's end and
// of each new one. A new feature that acts on them is one more listener.
class Ecouteur {
public:
    virtual ~Ecouteur() = default;
    virtual void exercice_fini(const FinExercice& fin) = 0;
    virtual void exercice_nouveau() = 0;
};

class Frontal : public Ecran {
public:
    Frontal();
    Frontal(const Frontal&) = delete;
    Frontal& operator=(const Frontal&) = delete;

    Exercice& exercice() { return exercice_; }

    // Runs the handler of `evenement`; `touche` is the key of a key-down. An
    // error escaping it abandons the rest of it and is shown in the error
    // box; the window goes on.
    void recevoir(Evenement evenement, int touche = touche_entree);

    // A write of what the accessible texts are made of (the vertex letters,
    // the question asked, the measures, the unit, the arrow) brings those it
    // changed up to date.
    void ecrire(Controle c, std::string_view texte) final;
    void montrer(Controle c, bool visible) final;
    // Places the arrow and the boxes beside it for `partie` (disposition.h).
    void designer(Partie partie) final;
    // Moves `c` to (gauche, haut) of the window.
    void placer(Controle c, int gauche, int haut);
    Bouton question(std::string_view message, TypeQuestion type) final;
    // Told to each listener, in the order they were added.
    void exercice_fini(const FinExercice& fin) final;
    void exercice_nouveau() final;

protected:
    // `ecouteur`, which outlives this window, hears of the exercises from now on.
    void ecouter(Ecouteur& ecouteur) { ecouteurs_.push_back(&ecouteur); }

    // The toolkit's primitives.
    virtual void ecrire_controle(Controle c, std::string_view texte) = 0;
    virtual void montrer_controle(Controle c, bool visible) = 0;
    virtual void placer_controle(Controle c, int gauche, int haut) = 0;
    virtual Bouton poser_question(std::string_view titre, std::string_view message,
                                  TypeQuestion type) = 0;
    // Names and describes a control for a screen reader; an empty name
    // leaves the control named by its own text.
    virtual void decrire(Controle c, std::string_view nom, std::string_view description) = 0;
    // An error that escaped a handler: stop icon, "OK".
    virtual void montrer_erreur(std::string_view message) = 0;

    // Every control's accessible name and description, from the exercise's
    // vertex letters and question, and the part the arrow shows. Once
    // the controls are built, every control; after a write, only those whose
    // name or description it changed.
    void accorder_accessibilite();

private:
    // Whether the arrow is shown: the window's own state.
    bool fleche_visible_;
    // The measures on the sketch and the unit box's text, in words; empty
    // where the words are the text seen.
    std::array<std::string, nombre_controles> mesures_dites_;
    std::string unite_dite_;
    // What each control was last given, so that an unchanged text is not given again.
    struct Decrit {
        bool fait = false;
        std::string nom, description;
    };
    std::array<Decrit, nombre_controles> decrits_;
    std::vector<Ecouteur*> ecouteurs_;
    Exercice exercice_;
};

} // namespace trigonex
