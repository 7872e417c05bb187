// SPDX-License-Identifier: GPL-3.0-or-later
// The page's start: the box the program opens with (DONNEES_PAGE.ouverture),
// the introduction, shown as soon as the page is read, before the program is
// ready: fixed text, which the pupil reads meanwhile; then the program.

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
// was there (page.html keeps it); the markup stops listening for one.
function ok_donne_avant() {
    const avant = window.ok_avant_le_script;
    if (!avant)
        return false;
    avant.fin();
    return avant.donne;
}

// Opens the introduction (`boites`: the page's boxes) and starts the program.
export function init(boites) {
    boites.ouvrir_introduction(ok_donne_avant());
    const demarrer_une_fois_lue = () => une_fois_lue(demarrer);
    if (document.hidden)
        setTimeout(demarrer_une_fois_lue, 0);
    else
        requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(demarrer_une_fois_lue, 0)));
}
