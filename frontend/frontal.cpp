// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontal.h"

#include "descriptions_boites.h"
#include "disposition.h"
#include "messages.h"
#include "nombre.h"
#include "parole.h"

#include <exception>
#include <optional>
#include <utility>

namespace trigonex {

namespace {

using C = Controle;

// The labels on the sketch that show a measure with its unit ("9 cm ²").
bool montre_une_mesure(Controle c) {
    // These six labels have their text put into words by ecrire, kept in mesures_dites_, and used
    // by accorder_accessibilite as their name.
    return c == C::cote1 || c == C::cote2 || c == C::cote0 || c == C::aire1 || c == C::aire2 ||
           c == C::aire0;
}

// What the accessible names and descriptions are made from: the vertex
// letters, the question asked, where the arrow stands, and the texts that
// hold a measure or a unit, said in words.
bool fait_l_accessibilite(Controle c) {
    // A control belongs here when writing, showing or moving it can change a name or description;
    // left out, a screen reader would keep the old words until some other control caused a
    // refresh.
    return c == C::sommet0 || c == C::sommet1 || c == C::sommet2 || c == C::question ||
           c == C::fleche || montre_une_mesure(c) || c == C::unite;
}

} // namespace

Evenement evenement_de(Controle c) {
    // The answer box and the sum box share one handler. valide_par_entree also reads this table:
    // an edit box given an event here takes Enter for itself.
    switch (c) {
    case C::Button1:
        return Evenement::Button1Click;
    case C::Button2:
        return Evenement::Button2Click;
    case C::Button3:
        return Evenement::Button3Click;
    case C::Button4:
        return Evenement::Button4Click;
    case C::Button5:
        return Evenement::Button5Click;
    case C::info4:
        return Evenement::info4Change;
    case C::case_reponse:
    case C::resultat:
        return Evenement::case_reponseKeyDown;
    case C::info1:
        return Evenement::info1KeyDown;
    case C::info2:
        return Evenement::info2KeyDown;
    default:
        return Evenement::aucun;
    }
}

Evenement evenement_numero(int numero) {
    // The range is checked before the cast, so 0, -3 or 11 gives `aucun`. info2KeyDown has to stay
    // the last enumerator, or a later one would be refused here.
    if (numero <= static_cast<int>(Evenement::aucun) ||
        numero > static_cast<int>(Evenement::info2KeyDown))
        return Evenement::aucun;
    return static_cast<Evenement>(numero);
}

std::string_view titre_question(TypeQuestion type) {
    return description(boite_de(type)).titre;
}

// The exercise is the last field built, so the fields its callbacks use already exist when it
// receives this reference. The toolkit's part does not exist yet, so nothing is described here.
Frontal::Frontal() : fleche_visible_(conception_de(C::fleche).visible), exercice_(*this) {}

void Frontal::recevoir(Evenement evenement, int touche) {
    // Nothing is rolled back on an error: what the handler wrote before it stays on the screen. An
    // exception of neither kind caught below leaves this function.
    try {
        Exercice& e = exercice_;
        switch (evenement) {
        case Evenement::aucun:
            break;
        case Evenement::FormCreate:
            e.FormCreate();
            break;
        case Evenement::Button1Click:
            e.Button1Click();
            break;
        case Evenement::Button2Click:
            e.Button2Click();
            break;
        case Evenement::Button3Click:
            e.Button3Click();
            break;
        case Evenement::Button4Click:
            e.Button4Click();
            break;
        case Evenement::Button5Click:
            e.Button5Click();
            break;
        case Evenement::info4Change:
            e.info4Change();
            break;
        case Evenement::case_reponseKeyDown:
            e.case_reponseKeyDown(touche);
            break;
        case Evenement::info1KeyDown:
            e.info1KeyDown(touche);
            break;
        case Evenement::info2KeyDown:
            e.info2KeyDown(touche);
            break;
        }
    } catch (const ErreurCalcul& erreur) {
        montrer_erreur(messages::calcul(erreur.incident()));
    } catch (const std::exception& erreur) {
        montrer_erreur(erreur.what());
    }
}

void Frontal::ecrire(Controle c, std::string_view texte) {
    // The words are stored before the refresh at the end, which reads them; the other way round it
    // would announce the previous measure or unit.
    ecrire_controle(c, texte);
    // The letters and the question are read from the exercise, which holds
    // them before it writes them.
    switch (c) {
    case C::unite:
        unite_dite_ = dire_unite(texte);
        // Words equal to the text are dropped, so that the description does not repeat what the
        // box already says.
        if (unite_dite_ == texte)
            unite_dite_.clear();
        break;
    default:
        if (montre_une_mesure(c)) {
            std::string& dit = mesures_dites_[static_cast<std::size_t>(c)];
            dit = dire(texte);
            if (dit == texte)
                dit.clear(); // named by its own text
        }
        break;
    }
    if (fait_l_accessibilite(c))
        accorder_accessibilite();
}

// The arrow's state is noted before the refresh, since a hidden arrow counts as showing no part.
void Frontal::montrer(Controle c, bool visible) {
    montrer_controle(c, visible);
    if (c == C::fleche)
        fleche_visible_ = visible;
    if (fait_l_accessibilite(c))
        accorder_accessibilite();
}

// For Partie::cote1 the arrow goes to (444, 200), the answer box to (444, 172) and the unit box to
// (547, 172); for `aucune` only the unit box moves. The moves go through placer_controle rather
// than placer, so that one refresh follows them all.
void Frontal::designer(Partie partie) {
    bool accorder = false;
    for (Controle c : controles_qui_suivent)
        if (const std::optional<Point> p = place_pour(partie, c)) {
            placer_controle(c, p->gauche, p->haut);
            accorder = accorder || fait_l_accessibilite(c);
        }
    if (accorder)
        accorder_accessibilite();
}

void Frontal::placer(Controle c, int gauche, int haut) {
    placer_controle(c, gauche, haut);
    if (fait_l_accessibilite(c))
        accorder_accessibilite();
}

Bouton Frontal::question(std::string_view message, TypeQuestion type) {
    return poser_question(titre_question(type), message, type);
}

// A listener must not add another from inside this call: push_back may reallocate the vector being
// walked.
void Frontal::exercice_fini(const FinExercice& fin) {
    for (Ecouteur* e : ecouteurs_)
        e->exercice_fini(fin);
}

void Frontal::exercice_nouveau() {
    for (Ecouteur* e : ecouteurs_)
        e->exercice_nouveau();
}

void Frontal::accorder_accessibilite() {
    // The arrow, while shown, shows the part the step asks about.
    const Partie montree = fleche_visible_ ? exercice_.partie_demandee() : Partie::aucune;
    const Sommets& sommets = exercice_.sommets();
    for (const Conception& d : conception) {
        const Controle c = d.controle;
        std::string nom(nom_accessible(c)), description;
        switch (c) {
        case C::Image1:
            description = description_croquis(sommets);
            break;
        case C::fleche:
            description = description_fleche(montree, sommets);
            break;
        case C::unite:
            // Its text is the pupil's to edit; what it holds, in words.
            description = unite_dite_;
            break;
        case C::case_reponse:
            // Named after the question asked; described by where the arrow points.
            nom = exercice_.question();
            description = description_reponse(montree, sommets);
            break;
        default:
            // A measure label takes its words as name, even when they are empty: the empty name
            // leaves it named by its own text.
            description = description_etiquette(c, sommets);
            if (montre_une_mesure(c))
                nom = mesures_dites_[static_cast<std::size_t>(c)];
            break;
        }
        // `fait` makes the first pass give each control its texts even when both are empty; later
        // passes skip those that are unchanged.
        Decrit& deja = decrits_[static_cast<std::size_t>(c)];
        if (deja.fait && deja.nom == nom && deja.description == description)
            continue;
        // The record is filled before the call, and the views passed point into it, since `nom`
        // and `description` have been moved from.
        deja = {true, std::move(nom), std::move(description)};
        decrire(c, deja.nom, deja.description);
    }
}

} // namespace trigonex
