// SPDX-License-Identifier: GPL-3.0-or-later
// How long the page waits, one duration per purpose (ms). Each is a moment
// for a screen reader to take in one change before the next that depends on
// it, measured with Orca and a browser on a busy machine (doc/orca_page.md
// tells what went wrong without each).

// A box answered is unseen at once, and leaves the page this much later: the
// keyboard's leaving it reaches a screen reader before its removal does.
export const DEPART_BOITE = 500;

// The window behind a box takes no click from the start, and leaves a screen
// reader's reach this much later: once the keyboard's entry into the box
// has reached it.
export const INERTIE_FENETRE = 500;

// A letter typed this recently has not reached a screen reader yet: Firefox
// tells of it late, and Orca, taking it in after a box or the window has the
// keyboard, takes its own back to where it was typed, silently.
export const SAISIE_RECENTE = 500;

// A box opened just after a letter waits until this much time has passed
// since the last box was answered, as every box once did.
export const REPOS_APRES_REPONSE = 1000;

// A control hidden while it has the keyboard is unseen at once, passed by
// Tab, and leaves the page this much later: its removal reached a screen
// reader before the keyboard's move.
export const DEPART_CONTROLE = 500;
