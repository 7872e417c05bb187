// SPDX-License-Identifier: GPL-3.0-or-later
// The bridge between the program and the page: the pupil's events handed to
// it one at a time, and `Page`, what its C++ calls. The page's script is the
// files of web/page/ joined in one scope by assembler.py (pont, controles,
// liste, boites, clavier, ouverture); nothing in them decides anything of the
// exercise, and the kinds of control and box, their names and their buttons
// come from the program (some of it written in as the page is assembled:
// DONNEES_PAGE). doc/orca_page.md tells why the page waits where it waits.

const Page = {
    attendre, creer, carre, texte, ecrire, montrer, placer, focaliser, activer, afficher,
    decrire, annoncer, montrer_boite, ajuster, fenetre: fenetre_,
    ajouter_unite: (u) => { unites.push(u); }, dire_boite,
};

// The program waits for one event at a time, by the code it gave the
// control; nothing polls.
const file = [];
let reveil = null;

function signaler(code) {
    if (reveil) {
        const r = reveil;
        reveil = null;
        r(code);
    } else {
        file.push(code);
    }
}

function attendre() {
    if (file.length > 0)
        return Promise.resolve(file.shift());
    return new Promise((r) => { reveil = r; });
}

// How long a screen reader is given to take in one change before the next
// that depends on it (ms); Chromium and Orca, busy, took longer than two
// frames (doc/orca_page.md).
const MOMENT_LECTEUR = 500;

// How many characters, as the pupil sees them, a text holds: counted by the
// program itself.
function longueur(texte) {
    const n = lengthBytesUTF8(texte) + 1;
    const p = _malloc(n);
    stringToUTF8(texte, p, n);
    const resultat = _trigonex_caracteres(p);
    _free(p);
    return resultat;
}

