// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard and the mouse over the whole page, as on the desktop.

import { fenetre } from "./donnees.js";
import { ajuster } from "./controles.js";

// Tab goes round inside `dedans`: past the last control it comes back to the
// first, not to the browser's own.
export function tab_en_rond(ev, dedans) {
    if (ev.key !== "Tab" || ev.defaultPrevented || ev.altKey || ev.ctrlKey || ev.metaKey)
        return;
    const arrets = [...dedans.querySelectorAll("input, button, textarea, [tabindex]")].filter(
        (e) => !e.disabled && e.tabIndex >= 0 && e.getClientRects().length > 0);
    if (arrets.length === 0)
        return;
    const i = arrets.indexOf(document.activeElement);
    if (i < 0 || i === (ev.shiftKey ? 0 : arrets.length - 1)) {
        ev.preventDefault();
        arrets[ev.shiftKey ? arrets.length - 1 : 0].focus();
    }
}

// `boites`: the page's boxes (boites.js), each of which keeps Tab inside
// itself while it is open.
export function init(boites) {
    window.addEventListener("resize", ajuster);

    // A click on a label, the sketch or the background leaves the keyboard
    // where it was: only the boxes, the list and the buttons take it.
    document.addEventListener("mousedown", (ev) => {
        if (!ev.target.closest("input:enabled, button:enabled, textarea:enabled, .boite_lignes"))
            ev.preventDefault();
    });

    // Buttons are pressed by the page's hand, Enter at once and Space when it
    // is let go: Firefox makes no click of keys sent to a button by its remote
    // agent, and an engine's own way should not decide whether a pupil can go on.
    let espace_sur = null;
    document.addEventListener("keydown", (ev) => {
        const b = ev.target;
        if (ev.defaultPrevented || ev.isComposing || !(b instanceof HTMLButtonElement) ||
            ev.altKey || ev.ctrlKey || ev.metaKey)
            return;
        if (ev.key === "Enter") {
            ev.preventDefault();
            b.click();
        } else if (ev.key === " ") {
            ev.preventDefault();
            espace_sur = b;
        }
    });
    document.addEventListener("keyup", (ev) => {
        const b = espace_sur;
        if (ev.key !== " " || b === null)
            return;
        espace_sur = null;
        ev.preventDefault();
        if (ev.target === b && !b.disabled)
            b.click();
    });

    // Tab goes round inside the window while no box is open.
    document.addEventListener("keydown", (ev) => {
        if (!boites.ouverte())
            tab_en_rond(ev, fenetre());
    });
}
