// SPDX-License-Identifier: GPL-3.0-or-later
// The page's script: `Page`, what the program's C++ calls (web/frontal_page.cpp),
// and the page's start. The bundler makes of these modules one script whose
// exports are `Page`'s. No module acts as it is imported: each is started
// here, in the order `demarrer_la_page` gives.

import * as telephone from "./telephone.js";
import * as clavier from "./clavier.js";
import * as plateforme from "./plateforme.js";
import * as ouverture from "./ouverture.js";
import { attendre as attendre_evenement, relier } from "./pont.js";
import {
    creer, carre, texte, ecrire, montrer, placer, focaliser, activer, afficher, decrire,
    annoncer, ajuster, dimensionner,
} from "./controles.js";
import { ajouter_unite } from "./liste.js";
import { consigner, consigner_reponse } from "./plateforme.js";
import { feuille } from "./feuille.js";
import { Boites } from "./boites.js";

const boites = new Boites();

// The program waits for the pupil's next event: it has taken the last answer.
function attendre() {
    boites.au_repos();
    return attendre_evenement();
}

const montrer_boite = (genre, titre, message, dit, valeur, longueur_max) =>
    boites.montrer_du_programme(genre, titre, message, dit, valeur, longueur_max);

export {
    attendre, creer, carre, texte, ecrire, montrer, placer, focaliser, activer, afficher,
    decrire, annoncer, ajuster, ajouter_unite, relier, consigner_reponse, consigner,
    feuille, montrer_boite,
};
export { dimensionner as fenetre };

// What a phone and a touch screen add watches the page first; the boxes take
// theirs before the keyboard's own listeners, which ask them whether one is
// open; the platform's session opens before the introduction, which starts
// the program.
function demarrer_la_page() {
    telephone.init(boites);
    boites.init();
    clavier.init(boites);
    plateforme.init();
    ouverture.init(boites);
}

demarrer_la_page();
