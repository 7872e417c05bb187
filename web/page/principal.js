// SPDX-License-Identifier: GPL-3.0-or-later
// The page's script: `Page`, what the program's C++ calls (web/fenetre_page.cpp),
// and the page's start. The bundler makes of these modules one script whose
// exports are `Page`'s.

// What a phone and a touch screen add listens first, as it did as a script of its own.
import "./telephone.js";
import "./clavier.js";
import { attendre as attendre_evenement, relier } from "./pont.js";
import {
    creer, carre, texte, ecrire, montrer, placer, focaliser, activer, afficher, decrire,
    annoncer, ajuster, dimensionner,
} from "./controles.js";
import { ajouter_unite } from "./liste.js";
import { consigner, consigner_reponse } from "./plateforme.js";
import { feuille } from "./feuille.js";
import { dire_boite, programme_au_repos } from "./boites.js";
import { montrer_boite_du_programme, ouvrir } from "./ouverture.js";

// The program waits for the pupil's next event: it has taken the last answer.
function attendre() {
    programme_au_repos();
    return attendre_evenement();
}

export {
    attendre, creer, carre, texte, ecrire, montrer, placer, focaliser, activer, afficher,
    decrire, annoncer, ajuster, ajouter_unite, relier, consigner_reponse, consigner,
    feuille, dire_boite,
};
export { dimensionner as fenetre, montrer_boite_du_programme as montrer_boite };

ouvrir();
