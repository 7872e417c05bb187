// SPDX-License-Identifier: GPL-3.0-or-later
// What a box shows: its parts, found inside its own element (the page's box,
// page.html, or a copy of it), filled for each kind as the program describes
// it.

import { saisie_brute } from "./saisie.js";
import { lignes_dites } from "./redaction.js";

// The parts of the box `d`.
export function parties(d) {
    const partie = (selecteur) => d.querySelector(selecteur);
    return {
        titre: partie(".boite_titre"),
        fermer: partie(".boite_fermer"),
        message: partie(".boite_message"),
        champ: partie("input.boite_saisie"),
        texte: partie("textarea.boite_texte"),
        region: partie(".boite_lignes"),
        boutons: partie(".boite_boutons"),
    };
}

// The element `d` emptied of what it shows, unseen: the model of the boxes
// shown while the last is still leaving.
export function modele(d) {
    const m = d.cloneNode(true);
    m.removeAttribute("open");
    m.className = "boite";
    const p = parties(m);
    p.titre.textContent = "";
    p.message.textContent = "";
    p.boutons.replaceChildren();
    p.region.replaceChildren();
    return m;
}

// The access key of a caption: the letter after "&", or undefined.
export function cle_de(legende) {
    const i = legende.indexOf("&");
    return i >= 0 && i + 1 < legende.length ? legende[i + 1] : undefined;
}

// The captions that are English words, marked as such, so that a screen
// reader says them in English.
const ANGLAIS = new Set(["Yes", "No", "Cancel", "Confirm", "Warning"]);

function marquer_langue(e) {
    if (ANGLAIS.has(e.textContent.trim()))
        e.setAttribute("lang", "en");
    else
        e.removeAttribute("lang");
}

// A button from its caption, "&" before its access key, which is underlined
// as on the desktop.
function bouton_boite(legende) {
    const b = document.createElement("button");
    b.type = "button";
    const cle = cle_de(legende);
    if (cle !== undefined) {
        const i = legende.indexOf("&");
        const u = document.createElement("u");
        u.textContent = cle;
        b.append(...[legende.slice(0, i), u, legende.slice(i + 2)].filter((x) => x !== ""));
        b.setAttribute("aria-keyshortcuts", cle);
    } else {
        b.textContent = legende;
    }
    marquer_langue(b);
    return b;
}

// Fills the box `d` (its parts `p`) for one kind; gives its buttons.
// `au_chargement`: it is the introduction, shown before the window; `dit`:
// its text in words.
export function remplir(d, p, genre, titre, message, valeur, legendes, defaut, au_chargement,
                        dit) {
    const saisie = genre === "saisie";
    const redaction = genre === "redaction";
    // The element's own role, a dialog, and none set over it (doc/orca_page.md).
    d.className = "boite " + genre;
    p.titre.textContent = titre;
    marquer_langue(p.titre);
    d.setAttribute("aria-label", titre);
    p.message.textContent = redaction ? "" : message;
    p.message.hidden = redaction;
    // The query's prompt names its edit box, the write-up's text is its own
    // box, the introduction's text has the keyboard: none is the description.
    if (saisie || redaction || au_chargement)
        d.removeAttribute("aria-description");
    else
        d.setAttribute("aria-description", dit);
    const lignes = p.texte;
    lignes.setAttribute("aria-label", titre);
    lignes.value = redaction ? message : "";
    lignes.rows = redaction ? message.split("\n").length + 1 : 2;
    // The write-up is seen, heard and copied from its lines (doc/orca_page.md);
    // the text box above keeps its text, unseen.
    lignes.hidden = true;
    p.region.hidden = !redaction;
    p.region.setAttribute("aria-label", titre);
    p.region.replaceChildren(...(redaction ? lignes_dites(message, dit) : []));
    const champ = saisie_brute(p.champ);
    if (saisie)
        champ.setAttribute("aria-label", message);
    else
        champ.removeAttribute("aria-label");
    champ.hidden = !saisie;
    champ.value = saisie ? valeur : "";
    const elements = legendes.map(bouton_boite);
    elements[defaut].classList.add("defaut");
    p.boutons.replaceChildren(...elements);
    return elements;
}
