// SPDX-License-Identifier: GPL-3.0-or-later
// The box the program opens with (DONNEES_PAGE.ouverture), the
// introduction, shown as soon as the page is read, before the program is
// ready: fixed text, which the pupil reads meanwhile. Its answer, given or to
// come, is kept here until the program asks for the same box.

import { DONNEES_PAGE } from "./donnees.js";
import { montrer_boite } from "./boites.js";

let reponse_ouverture = null;

// Each box the program asks for. Its first is the one open since the page
// was read: it gets its answer, kept if the pupil gave it before the program
// was ready.
export async function montrer_boite_du_programme(genre, titre, message, valeur, longueur_max) {
    const deja = reponse_ouverture;
    reponse_ouverture = null;
    if (deja !== null) {
        const o = DONNEES_PAGE.ouverture;
        if (o.genre === genre && o.titre === titre && o.message === message)
            return deja;
        await deja;
    }
    return montrer_boite(genre, titre, message, valeur, longueur_max);
}

// The program is parsed, compiled and started once the frame that shows the
// introduction is drawn, at the next, and the page read to its end (a served
// page may still be coming): it is a script kept in a template until then. A
// page opened behind another tab draws no frame until it is shown: it starts
// it without waiting for one.
function demarrer() {
    const programme = document.getElementById("programme");
    document.body.append(document.importNode(programme.content, true));
    programme.remove();
}

function une_fois_lue(f) {
    if (document.readyState === "loading")
        document.addEventListener("DOMContentLoaded", f, { once: true });
    else
        f();
}

// An OK given to the introduction drawn by the markup, before this script
// was there (page.html keeps it): acted on now, as the default button.
function ok_donne_avant() {
    const avant = window.ok_avant_le_script;
    if (!avant)
        return false;
    avant.fin();
    return avant.donne;
}

// Opens the introduction and starts the program.
export function ouvrir() {
    const o = DONNEES_PAGE.ouverture;
    reponse_ouverture = montrer_boite(o.genre, o.titre, o.message);
    if (ok_donne_avant())
        document.querySelector("#boite_boutons button.defaut").click();
    const demarrer_une_fois_lue = () => une_fois_lue(demarrer);
    if (document.hidden)
        setTimeout(demarrer_une_fois_lue, 0);
    else
        requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(demarrer_une_fois_lue, 0)));
}
