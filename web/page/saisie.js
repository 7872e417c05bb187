// SPDX-License-Identifier: GPL-3.0-or-later
// What every edit box of the page shares, the window's and the boxes'.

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
