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
    std::string nom; // its two end vertices, e.g. "CA"
    Etendu longueur; // as the pupil entered it
};

// Outcome of checking the entry of the current step.
enum class Resultat { reponse_acceptee, pas_un_nombre, valeur_fausse };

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

    // The state of the exercise, read by tests.
    std::uint8_t etape = 0;
    cote cote_long, cote_un, cote_deux;
    char sommet_oppose = '\0'; // the vertex facing the long side
    Etendu aire_un, aire_deux, aire_long;
    std::array<Controle, 9> etiquettes{};
    char separateur_decimal = '.'; // the comma from FormCreate on

private:
    std::string rendu(Etendu valeur) const;

    Ecran& ecran_;
};

} // namespace trigonex
