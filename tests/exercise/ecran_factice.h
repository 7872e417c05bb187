// SPDX-License-Identifier: GPL-3.0-or-later
// A headless screen for the exercise: it keeps each control's text, place,
// visibility and state, records every modal box, and answers questions from
// a script (or a callback), so the whole procedure runs without a display.
#pragma once

#include "bilan.h"
#include "ecran.h"

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace trigonex {

class EcranFactice : public Ecran {
public:
    struct EtatControle {
        std::string texte;
        bool visible = false;
        int gauche = 0, haut = 0;
        bool actif = true;
    };

    enum class GenreBoite { information, question, demande };
    struct Boite {
        GenreBoite genre;
        std::string texte; // the message, or the query's prompt
        TypeQuestion type = TypeQuestion::confirmation;
        std::string titre;  // queries only
        std::string valeur; // queries only: the text the box opens with
        friend bool operator==(const Boite&, const Boite&) = default;
    };

    // Thrown when the procedure asks something the test did not script: a
    // test fails there instead of looping in a question forever.
    struct QuestionImprevue : std::logic_error {
        using std::logic_error::logic_error;
    };

    EcranFactice(); // every control as designed

    // Ecran
    std::string texte(Controle c) const override { return (*this)[c].texte; }
    void ecrire(Controle c, std::string_view t) override { (*this)[c].texte = t; }
    void montrer(Controle c, bool v) override { (*this)[c].visible = v; }
    void designer(Partie partie) override;
    void focaliser(Controle c) override { focus = c; }
    void activer(Controle c, bool a) override { (*this)[c].actif = a; }
    void annoncer(std::string_view texte) override { annonces.emplace_back(texte); }
    void information(std::string_view message) override;
    Bouton question(std::string_view message, TypeQuestion type) override;
    std::optional<std::string> demander(std::string_view titre, std::string_view invite,
                                        std::string_view valeur) override;
    void montrer_redaction(std::string_view titre, std::string_view texte) override {
        redactions.push_back({std::string(titre), std::string(texte)});
    }
    void exercice_fini(const FinExercice& fin) override {
        bilans.push_back({fin.bilan.numero,
                          {fin.bilan.reponses.begin(), fin.bilan.reponses.end()},
                          fin.bilan.note,
                          std::string(fin.bilan.enonce),
                          fin.bilan.graine,
                          fin.bilan.rectangle,
                          std::string(fin.redaction),
                          fin.bilan.rang,
                          fin.bilan.taille_serie,
                          fin.bilan.note_serie});
        feuille = {std::string(fin.question_posee), std::string(fin.redaction)};
    }
    void montrer_enonce(std::string_view texte) override { enonces.emplace_back(texte); }
    void exercice_nouveau() override { feuille = {}; }

    EtatControle& operator[](Controle c) { return controles[static_cast<std::size_t>(c)]; }
    const EtatControle& operator[](Controle c) const {
        return controles[static_cast<std::size_t>(c)];
    }
    bool visible(Controle c) const { return (*this)[c].visible; }
    // The visible controls, in declaration order.
    std::vector<Controle> visibles() const;
    // The texts of the boxes shown so far, then forgets them.
    std::vector<std::string> textes_des_boites();

    std::array<EtatControle, nombre_controles> controles;
    std::optional<Controle> focus;
    std::vector<Boite> boites;         // every box shown, in order
    std::vector<std::string> annonces; // every announcement, in order
    std::vector<std::string> enonces;  // every statement shown, in order
    struct Redaction {
        std::string titre, texte;
    };
    std::vector<Redaction> redactions; // every write-up shown, in order
    struct BilanGarde {
        int numero;
        std::vector<Reponse> reponses;
        int note;
        std::string enonce;
        std::optional<std::uint32_t> graine;
        bool rectangle;
        std::string redaction;
        std::size_t rang, taille_serie;
        std::optional<int> note_serie;
    };
    std::vector<BilanGarde> bilans;                 // every finished exercise's account, kept
    Redaction feuille;                              // the printed sheet's question and write-up
    std::deque<Bouton> reponses;                    // scripted answers to Yes/No questions
    std::deque<std::optional<std::string>> saisies; // scripted answers to queries
    // Used when the script is empty; by default an unscripted box is an error.
    std::function<Bouton(const Boite&)> repondre;
    std::function<std::optional<std::string>(const Boite&)> saisir;
};

} // namespace trigonex
