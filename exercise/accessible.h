// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told about the window: the names of the controls
// that have no visible text of their own, the descriptions of the sketch, of
// the labels written onto it and of the arrow, derived from the vertex
// letters. Plain UTF-8 texts, composed of the words of messages.h, so that
// every front end says exactly the same.
#pragma once

#include "controles.h"
#include "geometrie.h"

#include <optional>
#include <string>
#include <string_view>

namespace trigonex {

// --- Names -------------------------------------------------------------------

// The prompt that stands before a box and names it ("Le triangle s'appelle"
// before `info1`), or nothing for a control that has none.
std::optional<Controle> invite_de(Controle boite);

// The accessible name of a control whose name is a fixed text rather than
// its visible caption: the boxes named by their prompt (without the name
// prompt's trailing space), "Unité", "Consigne", "Croquis" and "Flèche".
// Empty for the others: a label or a button is named by its text, and the
// answer box by the question asked (the panel's caption).
std::string_view nom_accessible(Controle c);

// --- Descriptions, from the vertex letters -----------------------------------

// The letters written at the sketch's vertices (UTF-8): top, lower left,
// right. Empty before the start of the measuring.
struct Sommets {
    std::string haut, bas_gauche, droite;
    friend bool operator==(const Sommets&, const Sommets&) = default;
};

// "Sommets : B en haut, C en bas à gauche, A à droite." Empty while a letter
// is missing.
std::string lettres_des_sommets(const Sommets& sommets);

// "le côté BC", "le carré construit sur BC"; before the letters are written,
// "le côté de gauche", "le carré construit sur le côté rouge"... Empty for
// `Partie::aucune`.
std::string designation(Partie partie, const Sommets& sommets);

// What one of the nine labels written onto the sketch shows: "sommet du
// haut", "longueur du côté BC", "aire du carré construit sur BC"... Empty for
// another control.
std::string description_etiquette(Controle etiquette, const Sommets& sommets);

// What the sketch shows, with its vertex letters once they are written.
std::string description_croquis(const Sommets& sommets);

// What the arrow shows, when it points at a part of the sketch.
std::string description_fleche(Partie montree, const Sommets& sommets);

// The answer box's description: where the arrow points ("la flèche montre le
// côté BC"), empty while it points at nothing.
std::string description_reponse(Partie montree, const Sommets& sommets);

// --- Announcements ------------------------------------------------------------
// Spoken when an entry is accepted, made of what the exercise has just
// written and asked, in the words of the accessible names and descriptions.

// After an accepted length or area (`ecrit`, as written on `etiquette`):
// what was taken, then what is asked now. "longueur du côté BC : 3 cm.
// Combien mesure ce côté ? la flèche montre le côté BA"
std::string annonce_mesure(Controle etiquette, std::string_view ecrit, std::string_view question,
                           Partie montree, const Sommets& sommets);

// After the last area: what was taken, then the instruction for the sum
// (`consigne`, the text of its box, on one line).
std::string annonce_somme(Controle etiquette, std::string_view ecrit, std::string_view consigne,
                          const Sommets& sommets);

} // namespace trigonex
