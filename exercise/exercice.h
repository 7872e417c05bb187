// SPDX-License-Identifier: GPL-3.0-or-later
// One guided exercise: its state and every routine of the procedure.
//
// The routines talk to the window only through `Ecran`. They keep the names
// of the procedure they implement (French, like the pupil's texts); see
// doc/procedure.md for the flow in prose.
#pragma once

#include "controles.h"
#include "ecran.h"
#include "etendu.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace trigonex {

// Key code of Enter, as the key-down handlers receive it.
inline constexpr int touche_entree = 13;

// One side of the triangle.
struct cote {
    std::string nom;    // its two end vertices, e.g. "CA"
    Etendu longueur;    // as the pupil entered it
    std::string saisie; // the length as the pupil typed it
};

// The steps of one exercise, as the counter `etape` numbers them.
enum class Etape : std::uint8_t {
    mise_en_place, // name, long side, unit; for a moment at each (re)start of the lengths
    longueur_un,   // side 1, joining the right-angle vertex to the first end of the long side
    longueur_deux, // side 2, joining it to the second end
    longueur_long, // the long side, in red
    aire_un,       // the square on side 1
    aire_deux,     // the square on side 2
    aire_long,     // the square on the long side
    somme,         // the sum of the two smaller areas, in the sum box
    egalite,       // Yes/No: is there equality?
    reciproque,    // Yes/No: may the converse of the theorem be applied?
    rectangle,     // Yes/No: is the triangle right-angled?
    sommet,        // the vertex of the right angle; then the exercise is finished
};

// Outcome of checking the entry of the current step.
enum class Resultat {
    reponse_acceptee,
    pas_un_nombre,
    valeur_fausse,
    longueur_non_positive, // a length of zero or less
};

// True when every character is a capital A to Z (an empty text too).
bool en_majuscules(std::string_view texte);
// True when `lettre` is one of the first three characters of `nom`.
bool est_sommet(std::string_view lettre, std::string_view nom);

class Exercice {
public:
    explicit Exercice(Ecran& ecran) : ecran_(ecran) {}

    // Event handlers, called by the window.
    void FormCreate();
    void Button2Click();
    void Button3Click();
    void info1KeyDown(int touche);
    void info2KeyDown(int touche);
    void info4Change();
    void Button1Click();
    void case_reponseKeyDown(int touche);
    void Button4Click();
    void Button5Click();

    // The procedure.
    void reinitialiser();
    void preparer_cotes();
    void commencer_mesures();
    Resultat verifier_reponse() const;
    void valider_reponse();
    void signaler_erreur(Resultat resultat);
    void conclure();
    void feliciter();
    bool egalite() const;

    // The step the counter stands at.
    Etape etape_en_cours() const { return static_cast<Etape>(etape); }

    // The write-up of the finished exercise, empty before the congratulation.
    const std::string& redaction() const { return redaction_; }

    // The state of the exercise, read by tests.
    std::uint8_t etape = 0; // an `Etape`, counted up as each step is passed
    cote cote_long, cote_un, cote_deux;
    char sommet_oppose = '\0'; // the vertex facing the long side
    Etendu aire_un, aire_deux, aire_long;
    std::array<Controle, 9> etiquettes{};
    char separateur_decimal = '.'; // the comma from FormCreate on

private:
    std::string rendu(Etendu valeur) const;
    // Opens the step the counter has just reached; `acceptee` was accepted.
    void ouvrir(Etape acceptee);
    void ecrire_sur_le_croquis(Controle etiquette);
    void mesurer_le_cote(cote& mesure, Etendu& aire);
    void demander_jusqu_a(std::string_view question, std::string_view si_egalite,
                          std::string_view sinon);
    void demander_le_sommet(const std::string& nom);

    std::string redaction_;

    Ecran& ecran_;
};

} // namespace trigonex
