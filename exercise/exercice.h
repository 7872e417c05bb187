// SPDX-License-Identifier: GPL-3.0-or-later
// One guided exercise: its state and every routine of the procedure.
//
// The routines talk to the window only through `Ecran`. They keep the names
// of the procedure they implement (French, like the pupil's texts); see
// doc/procedure.md for the flow in prose.
#pragma once

#include "accessible.h"
#include "bilan.h"
#include "controles.h"
#include "ecran.h"
#include "etendu.h"
#include "reglages.h"

#include <array>
#include <cstdint>
#include <optional>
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

// The checked entry of the current step: the outcome, and when it is accepted
// the entry as typed and the number it reads as, so that nothing is read twice.
struct Verdict {
    Resultat resultat = Resultat::pas_un_nombre;
    std::string saisie;
    Etendu valeur{};
};

// True when every character is a capital A to Z (an empty text too).
bool en_majuscules(std::string_view texte);
// True when `lettre` is one of the first three characters of `nom`.
bool est_sommet(std::string_view lettre, std::string_view nom);

// The areas' equality as the exercise judges it (Exercice::egalite).
bool egalite_des_aires(Etendu aire_un, Etendu aire_deux, Etendu aire_long, char separateur);

class Exercice {
public:
    explicit Exercice(Ecran& ecran) : ecran_(ecran) {}

    // The teacher's settings, before FormCreate; without them the exercise is
    // the pupil's own triangle, with hints. `graine` draws the triangles when
    // the settings ask for drawn ones and give no seed. Settings that cannot
    // be followed are told at the start, and none is followed.
    void regler(const LectureReglages& lecture, std::uint32_t graine);
    const Reglages& reglages() const { return reglages_; }
    const Serie& serie() const { return serie_; }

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
    Verdict verifier_reponse() const;
    // Takes the entry `acceptee` (none when the lengths start afresh) and opens the next step.
    void valider_reponse(const Verdict& acceptee = {});
    void signaler_erreur(Resultat resultat);
    void conclure();
    void feliciter();
    bool egalite() const;

    // The step the counter stands at.
    Etape etape_en_cours() const { return static_cast<Etape>(etape); }

    // The part of the sketch the current step asks about, where the arrow
    // stands; `aucune` outside the measuring.
    Partie partie_demandee() const;
    // The letters the exercise has written at the sketch's vertices.
    const Sommets& sommets() const { return sommets_; }
    // The question it has written in the panel.
    const std::string& question() const { return question_; }

    // What a control still open to the pupil's editing holds (the name, the long
    // side, the unit list, the unit field, the instructions, the answer and sum
    // fields): the only texts the exercise reads back from the window.
    std::string lire(Controle champ) const { return ecran_.texte(champ); }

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
    void ouvrir(Etape acceptee, std::string_view ecrit);
    // A length that is not the one the teacher's statement gives: what the
    // pupil is told; nothing without a statement or at another step.
    std::optional<std::string> contredit_l_enonce(const Verdict& verdict) const;
    // Writes the accepted entry on `etiquette`, and returns what it wrote.
    std::string ecrire_sur_le_croquis(Controle etiquette, std::string_view entree);
    void mesurer_le_cote(cote& mesure, Etendu& aire, const Verdict& acceptee);
    void ecrire_les_sommets(Sommets sommets);
    void poser(std::string_view question);
    void demander_jusqu_a(Demande demande, std::string_view question, std::string_view si_egalite,
                          std::string_view sinon);
    void demander_le_sommet(const std::string& nom);

    Reglages reglages_;
    Serie serie_;
    std::string reglages_errones_;

    std::string redaction_;
    // The answers of the exercise under way, and its number since the start.
    Releve releve_;
    int numero_ = 0;
    Sommets sommets_;
    std::string question_{conception_de(Controle::question).texte};

    Ecran& ecran_;
};

} // namespace trigonex
