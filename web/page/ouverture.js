// SPDX-License-Identifier: GPL-3.0-or-later
// The box the program opens with, the introduction, shown as soon as the
// page is read, before the program is ready: fixed text, which the pupil
// reads meanwhile. Kept here with its answer, given or to come, until the
// program asks for the same box (montrer_boite).

let ouverture = null;

function ouvrir() {
    const o = DONNEES_PAGE.ouverture;
    ouverture = { genre: o.genre, titre: o.titre, message: o.message,
                  reponse: montrer_boite(o.genre, o.titre, o.message) };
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

// Last of the page's script: all of it is defined.
ouvrir();
if (document.hidden)
    setTimeout(() => une_fois_lue(demarrer), 0);
else
    requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(() => une_fois_lue(demarrer), 0)));
