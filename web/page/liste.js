// SPDX-License-Identifier: GPL-3.0-or-later
// The unit list: an editable list whose text completes inline from the first
// item that begins with what was typed, in the item's own spelling; only the
// pupil's choice or typing counts as a change.

import { place, poser } from "./place.js";
import { signaler } from "./pont.js";
import { saisie_brute } from "./saisie.js";

// The items, in the program's order, given before the window is built.
const unites = [];
export const ajouter_unite = (u) => { unites.push(u); };

// The id of the list of the box `nom`.
export const id_liste = (nom) => nom + "_liste";

// `nom` is the box's own; its items are named after it.
export function creer_liste(nom, code) {
    const e = saisie_brute(document.createElement("input"));
    e.setAttribute("role", "combobox");
    e.setAttribute("aria-autocomplete", "inline");
    e.setAttribute("aria-expanded", "false");
    e.setAttribute("aria-controls", id_liste(nom));

    const liste = document.createElement("ul");
    liste.id = id_liste(nom);
    liste.setAttribute("role", "listbox");
    liste.hidden = true;
    unites.forEach((u, i) => {
        const o = document.createElement("li");
        o.id = nom + "_" + i;
        o.setAttribute("role", "option");
        o.setAttribute("aria-selected", "false");
        o.textContent = u;
        // Keep the focus in the box while an item is chosen with the mouse.
        o.addEventListener("mousedown", (ev) => ev.preventDefault());
        o.addEventListener("click", () => choisir(i));
        liste.appendChild(o);
    });
    const bouton = document.createElement("div");
    bouton.className = "bouton_liste";
    bouton.setAttribute("aria-hidden", "true");
    bouton.addEventListener("mousedown", (ev) => {
        ev.preventDefault();
        if (e.disabled)
            return;
        e.focus();
        liste.hidden ? ouvrir() : fermer();
    });
    e.bouton_liste = bouton;
    e.liste = liste;

    let surligne = -1;
    const options = () => liste.querySelectorAll("li");
    function surligner(i) {
        options().forEach((o, k) => o.setAttribute("aria-selected", String(k === i)));
        surligne = i;
        if (i >= 0) {
            e.setAttribute("aria-activedescendant", nom + "_" + i);
            options()[i].scrollIntoView({ block: "nearest" });
        } else {
            e.removeAttribute("aria-activedescendant");
        }
    }
    function ouvrir() {
        poser(liste, { x: place(e, "x"), y: place(e, "y") + e.offsetHeight });
        liste.hidden = false;
        e.setAttribute("aria-expanded", "true");
        surligner(unites.indexOf(e.value));
    }
    function fermer() {
        liste.hidden = true;
        e.setAttribute("aria-expanded", "false");
        surligner(-1);
    }
    function choisir(i) {
        e.value = unites[i];
        fermer();
        e.select();
        signaler(code);
    }
    e.fermer_liste = fermer;

    e.addEventListener("keydown", (ev) => {
        if (ev.isComposing)
            return;
        const ouverte = !liste.hidden;
        const bas = ev.key === "ArrowDown", haut = ev.key === "ArrowUp";
        if ((bas && ev.altKey) || ev.key === "F4") {
            ev.preventDefault();
            ouverte ? fermer() : ouvrir();
        } else if (ouverte && (bas || haut)) {
            ev.preventDefault();
            const n = unites.length;
            surligner(surligne < 0 ? 0 : Math.min(n - 1, Math.max(0, surligne + (bas ? 1 : -1))));
        } else if (ouverte && (ev.key === "Enter" || ev.key === " ")) {
            ev.preventDefault();
            if (surligne >= 0)
                choisir(surligne);
            else
                fermer();
        } else if (ouverte && ev.key === "Escape") {
            ev.preventDefault();
            fermer();
        } else if (bas || haut) {
            // Up and down step through the items, each step a choice.
            ev.preventDefault();
            const i = unites.indexOf(e.value);
            const j = i < 0 ? 0 : i + (bas ? 1 : -1);
            if (j >= 0 && j < unites.length && j !== i) {
                e.value = unites[j];
                e.select();
                signaler(code);
            }
        }
    });
    e.addEventListener("blur", fermer);
    e.addEventListener("input", (ev) => {
        const tape = e.value;
        const fin = e.selectionStart === tape.length && e.selectionEnd === tape.length;
        if (ev.inputType === "insertText" && fin && tape !== "") {
            const bas = tape.toLowerCase();
            const element = unites.find((u) => u.toLowerCase().startsWith(bas));
            if (element !== undefined) {
                e.value = element;
                e.setSelectionRange(tape.length, element.length);
            }
        }
        signaler(code);
    });
    return e;
}

// The list's arrow button lies inside the right end of its box.
export function placer_bouton_liste(e) {
    const b = e.bouton_liste;
    poser(b, { x: place(e, "x") + place(e, "l") - 20, y: place(e, "y") + 1, h: place(e, "h") - 2 });
}
