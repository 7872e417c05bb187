// SPDX-License-Identifier: GPL-3.0-or-later
// What every edit box of the page shares, the window's and the boxes'.

import { longueur } from "./pont.js";

// An edit box that types exactly what the pupil types: no spelling marks, no
// suggestions, no capitals added by a tablet's keyboard.
export function saisie_brute(e) {
    e.type = "text";
    e.spellcheck = false;
    e.autocomplete = "off";
    e.setAttribute("autocapitalize", "off");
    e.setAttribute("autocorrect", "off");
    return e;
}

// The longest start of `insere` (code points) that keeps debut + it + fin
// within `limite` characters as the pupil sees them (counted by the program).
export function tronquer(debut, insere, fin, limite) {
    let bas = 0, haut = insere.length;
    while (bas < haut) {
        const milieu = Math.ceil((bas + haut) / 2);
        if (longueur(debut + insere.slice(0, milieu).join("") + fin) <= limite)
            bas = milieu;
        else
            haut = milieu - 1;
    }
    return insere.slice(0, bas).join("");
}

// Keeps the text of `champ`, which opens with `valeur`, within `longueur_max`
// characters as the pupil sees them: an insertion that makes it too long
// keeps only what fits. `ecouter(cible, type, f)` listens for as long as the
// box does.
export function limiter_saisie(champ, valeur, longueur_max, ecouter) {
    let retenu = valeur;
    let avant_debut = 0, avant_fin = 0;
    ecouter(champ, "beforeinput", () => {
        avant_debut = champ.selectionStart;
        avant_fin = champ.selectionEnd;
    });
    ecouter(champ, "input", () => {
        if (longueur(champ.value) > longueur_max) {
            const debut = retenu.slice(0, avant_debut);
            const fin = retenu.slice(avant_fin);
            const insere = Array.from(champ.value.slice(debut.length,
                                                        champ.value.length - fin.length));
            const garde = tronquer(debut, insere, fin, longueur_max);
            champ.value = debut + garde + fin;
            champ.setSelectionRange(debut.length + garde.length, debut.length + garde.length);
        }
        retenu = champ.value;
    });
}
