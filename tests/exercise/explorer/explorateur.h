// SPDX-License-Identifier: GPL-3.0-or-later
// Random exploration of the headless procedure: what a pupil can do at any
// moment, played against the core through the recording screen, with the
// procedure's invariants checked after every action.
//
// Sequences are plain data that do not depend on the state they meet: an
// action names a gesture and a kind of text, and is resolved against the
// window only when it is played (the box that comes next, the right vertex,
// the program's own rendering of the area asked for). So a sequence that a
// shrinker has cut short still plays, and still gets far.
#pragma once

#include "ecran_factice.h"
#include "exercice.h"
#include "reel_modele.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace trigonex::exploration {

// What the pupil does.
enum class Geste : std::uint8_t {
    suite,        // the move the window invites now (see resoudre)
    entree_info1, // types into a box, then Enter
    entree_info2,
    entree_case_reponse,
    entree_resultat,
    frappe_info1, // types into a box without Enter
    frappe_info2,
    frappe_case_reponse,
    frappe_resultat,
    choix_unite, // picks or types a unit in the list
    clic_Button1,
    clic_Button2,
    clic_Button3,
    clic_Button4,
};

// What the pupil types, decided when the action is played.
enum class Sorte : std::uint8_t {
    juste,    // what the box expects now: a sound name or side, a length of a
              // known triangle, the program's rendering of the area or sum
    retouche, // the same, slightly spoilt (a space, a case, a zero, a bracket)
    indice,   // the value the hint gave at this step, if any
    tel_quel, // leaves the box as it is
    litteral, // a text of the grammar
};

struct Texte {
    Sorte sorte = Sorte::litteral;
    std::uint8_t a = 0, b = 0; // choices for juste and retouche
    std::string litteral;      // the literal text, or the sound name for juste
};

// The pupil's answer to the next modal box of an action. Boxes met once the
// plan is used up get the expected answer.
struct Reponse {
    std::uint8_t choix = 0;
    std::string texte; // a free text for the vertex query
};

struct Action {
    Geste geste = Geste::suite;
    Texte texte;
    std::vector<Reponse> plan;
};

// A broken invariant; the message holds the actions played so far.
class Violation : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the grammar knows of a number text it built: whether the reading rules
// take it, and when it is plain enough, the value they give.
struct Attente {
    enum class Lecture : std::uint8_t { nombre, pas_un_nombre, inconnue } lecture;
    std::optional<Reel> valeur; // the extended value nearest the decimal
};
// Judges a text built from sign, digits, separator, exponent and spaces
// without the program's reader: the form from the rules, the range from the
// decimal exponent, the value from the C library when it is exact enough.
Attente attente_lecture(std::string_view texte);

// A text fit for a report: escapes, and texts beyond `limite` characters cut.
std::string montrer(std::string_view texte, std::size_t limite = 60);

// Plays actions against a fresh program and checks the procedure.
class Explorateur {
public:
    Explorateur(); // starts the program: introduction, then the first set-up

    // Plays one action, or nothing when its gesture is not possible now (the
    // control is hidden or disabled). Throws Violation.
    void jouer(const Action& action);

    // Whatever was played before, a pupil who gives the expected answers
    // from now on finishes the exercise: plays them and checks it.
    void terminer();

    // The actions played so far, one a line, with the boxes' answers.
    const std::string& journal() const { return journal_; }
    int etape() const { return exercice_.etape; }
    // How far the exploration got, for the statistics.
    int exercices_finis() const { return exercices_finis_; }
    int etape_maximale() const { return etape_maximale_; }
    // The notable moments met (an overflow, a restart, the vertex query...).
    const std::set<std::string>& evenements() const { return evenements_; }

private:
    enum class Phase { mise_en_place, mesure, somme, fini };
    struct Instantane {
        std::array<EcranFactice::EtatControle, nombre_controles> controles;
        std::optional<Controle> focus;
        int etape;
        Etendu longueurs[3], aires[3];
        char sommet_oppose;
        std::string cote_long;
    };
    // One answered box, as the callbacks gave it.
    struct Reponse_donnee {
        EcranFactice::GenreBoite genre;
        std::string texte;
        int etape;
        std::optional<Bouton> bouton;
        std::optional<std::string> saisie; // queries: nothing on Cancel
        bool attendue;
    };

    Instantane instantane() const;
    Bouton repondre(const EcranFactice::Boite& boite);
    std::optional<std::string> saisir(const EcranFactice::Boite& boite);
    std::string resoudre_texte(const Texte& texte, Controle boite) const;
    std::string attendu(const Texte& texte, Controle boite) const;
    std::optional<Reel> aire_attendue(int etape) const;
    std::optional<Reel> somme_attendue() const;
    bool egalite_vue() const;

    [[noreturn]] void echec(const std::string& message) const;
    void verifier_inchange(const Instantane& avant, const Instantane& apres,
                           std::initializer_list<Controle> sauf, const std::string& quoi) const;
    void verifier_boites(const std::vector<EcranFactice::Boite>& attendues,
                         const std::string& quoi) const;
    void verifier_etat() const;

    // Runs a handler as the window does: an arithmetic error goes to the error
    // box (returns true), any other exception breaks an invariant.
    bool appeler(const std::function<void()>& gestionnaire, const std::string& nom);
    void jouer_info1(const Instantane& avant);
    void jouer_info2(const Instantane& avant);
    void jouer_unite(const Instantane& avant);
    void jouer_Button1(const Instantane& avant);
    void jouer_case_reponse(const Instantane& avant, const std::string& texte);
    void jouer_resultat(const Instantane& avant, const std::string& texte);
    void jouer_Button2(const Instantane& avant);
    void jouer_Button4(const Instantane& avant);
    void verifier_conclusion();

    EcranFactice ecran_;
    Exercice exercice_{ecran_};

    // The model: what the pupil has seen and had accepted.
    Phase phase_ = Phase::mise_en_place;
    bool premier_exercice_ = true;
    int etape_ = 0;
    std::string nom_, unite_;
    std::string cote_; // the two letters of the long side, as started
    char sommet_ = 0;
    std::size_t triangle_ = 0;            // the exercise's lengths, in the explorer's table
    std::array<std::string, 8> acceptes_; // accepted texts by step, 1 to 7
    std::array<Reel, 3> longueurs_{};
    mutable std::map<int, std::pair<int, int>> places_fleche_; // by step, as first seen
    std::map<int, std::string> indices_;                       // the hint's value by step

    // The current action's modal boxes.
    const std::vector<Reponse>* plan_ = nullptr;
    std::size_t suivante_ = 0;
    std::vector<Reponse_donnee> donnees_;
    int fausses_de_suite_ = 0;
    bool conclusion_attendue_ = false; // the sum was accepted: the questions may come

    std::string journal_;
    int exercices_finis_ = 0;
    int etape_maximale_ = 0;
    std::set<std::string> evenements_;
};

} // namespace trigonex::exploration
