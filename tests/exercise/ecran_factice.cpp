// SPDX-License-Identifier: GPL-3.0-or-later
#include "ecran_factice.h"

#include "disposition.h"

namespace trigonex {

// Text, visibility and place come from the design table. A control the table does not name keeps
// the defaults of EtatControle: empty text, hidden, at 0, 0 and enabled.
EcranFactice::EcranFactice() {
    for (const Conception& d : conception) {
        EtatControle& e = (*this)[d.controle];
        e.texte = d.texte;
        e.visible = d.visible;
        e.gauche = rect_de(d.controle).gauche;
        e.haut = rect_de(d.controle).haut;
    }
}

// Where the front ends place them (disposition.h).
void EcranFactice::designer(Partie partie) {
    // A control for which `place_pour` gives nothing stays where it was, so places left by an
    // earlier call persist.
    for (Controle c : controles_qui_suivent)
        if (const std::optional<Point> p = place_pour(partie, c)) {
            (*this)[c].gauche = p->gauche;
            (*this)[c].haut = p->haut;
        }
}

void EcranFactice::information(std::string_view message) {
    boites.push_back({GenreBoite::information, std::string(message), {}, {}, {}});
}

Bouton EcranFactice::question(std::string_view message, TypeQuestion type) {
    // Recorded before an answer is sought, so that a callback finds this box at the back of
    // `boites` and the box stays on record even when the function throws. The script goes first,
    // then the callback, then the exception.
    boites.push_back({GenreBoite::question, std::string(message), type, {}, {}});
    if (!reponses.empty()) {
        const Bouton b = reponses.front();
        reponses.pop_front();
        return b;
    }
    if (repondre)
        return repondre(boites.back());
    throw QuestionImprevue("question sans réponse prévue : " + std::string(message));
}

std::optional<std::string> EcranFactice::demander(std::string_view titre, std::string_view invite,
                                                  std::string_view valeur) {
    boites.push_back(
        {GenreBoite::demande, std::string(invite), {}, std::string(titre), std::string(valeur)});
    if (!saisies.empty()) {
        // Copied before `pop_front`, which destroys the element. An empty optional here is a
        // scripted Cancel, not the lack of an answer.
        auto s = saisies.front();
        saisies.pop_front();
        return s;
    }
    if (saisir)
        return saisir(boites.back());
    throw QuestionImprevue("saisie sans réponse prévue : " + std::string(invite));
}

std::vector<Controle> EcranFactice::visibles() const {
    std::vector<Controle> v;
    for (std::size_t i = 0; i < nombre_controles; ++i)
        if (controles[i].visible)
            v.push_back(static_cast<Controle>(i));
    return v;
}

std::vector<std::string> EcranFactice::textes_des_boites() {
    std::vector<std::string> t;
    for (const Boite& b : boites)
        t.push_back(b.texte);
    boites.clear();
    return t;
}

} // namespace trigonex
