// SPDX-License-Identifier: GPL-3.0-or-later
// The bridge between the program and the page: the pupil's events handed to
// it one at a time, and what the page asks of the program's own code. Nothing
// of the page's script decides anything of the exercise: the kinds of control
// and box, their names and their buttons come from the program (some of it
// written in as the page is assembled: donnees.js). doc/orca_page.md tells
// why the page waits where it waits.

// The program waits for one event at a time, by the code it gave the
// control; nothing polls.
const file = [];
let reveil = null;

export function signaler(code) {
    if (reveil) {
        const r = reveil;
        reveil = null;
        r(code);
    } else {
        file.push(code);
    }
}

export function attendre() {
    if (file.length > 0)
        return Promise.resolve(file.shift());
    return new Promise((r) => { reveil = r; });
}

// What the program lends the page as it starts (web/frontal_page.cpp): its
// own functions, which the page may call.
let programme = null;
export function relier(p) {
    programme = p;
}

// How many characters, as the pupil sees them, a text holds: counted by the
// program itself.
export const longueur = (texte) => programme.longueur(texte);
