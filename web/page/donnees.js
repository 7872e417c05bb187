// SPDX-License-Identifier: GPL-3.0-or-later
// What the program says the page holds before it is ready: the window's
// element, the controls' names, each kind of box and the introduction. The
// bundler writes it in as the page is assembled (web/assembler.py), from what
// the program prints (web/ouverture.cpp).

/* global DONNEES_ASSEMBLEES */
// None outside the assembled page (a unit test under node gives its own).
export const DONNEES_PAGE = typeof DONNEES_ASSEMBLEES === "undefined" ? null
                                                                      : DONNEES_ASSEMBLEES;

// The window's element.
export const fenetre = () => document.getElementById(DONNEES_PAGE.fenetre);

// The names of the controls the page's script speaks of, each checked against
// the program's table as the script starts: a control renamed in the program
// stops the page at once, not in a pupil's hands.
export function noms_controles(...noms) {
    for (const nom of noms)
        if (!DONNEES_PAGE.controles.includes(nom))
            throw new Error(`The program has no control "${nom}"`);
    return Object.freeze(Object.fromEntries(noms.map((n) => [n, n])));
}
