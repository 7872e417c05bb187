// SPDX-License-Identifier: GPL-3.0-or-later
// The page's texts cut to a length: what a SCORM platform takes (255 UTF-16
// units, no half character), and the query's box, which keeps at most so many
// characters as the pupil sees them, as the program counts them.

import { test } from "node:test";
import assert from "node:assert/strict";
import { tronquer as tronquer_scorm } from "../../../web/page/plateforme.js";
import { limiter_saisie, tronquer } from "../../../web/page/saisie.js";
import { relier } from "../../../web/page/pont.js";

// The program counts characters as seen; a grapheme count stands in for it.
// The page's code asks the program (pont.js), which this test plays.
const graphemes = new Intl.Segmenter("fr", { granularity: "grapheme" });
relier({ longueur: (t) => [...graphemes.segment(t)].length });

const PILE = "😀"; // two UTF-16 units

test("a platform's text: at most 255 units, never half a character", () => {
    const cas = [
        ["", ""],
        ["ABC", "ABC"],
        ["a".repeat(255), "a".repeat(255)],
        ["a".repeat(256), "a".repeat(255)],
        ["é".repeat(300), "é".repeat(255)],
        // The last character would be cut in half: it is left out whole.
        ["a".repeat(254) + PILE, "a".repeat(254)],
        ["a".repeat(253) + PILE + "b", "a".repeat(253) + PILE],
        [PILE.repeat(200), PILE.repeat(127)],
    ];
    for (const [texte, attendu] of cas) {
        const r = tronquer_scorm(texte);
        assert.equal(r, attendu, `${texte.length} units`);
        assert.ok(r.length <= 255);
    }
});

test("an insertion keeps the longest start that fits, whole characters", () => {
    const cas = [
        // debut, insere, fin, limite, gardé
        ["ab", "cdef", "", 4, "cd"],
        ["a", "xyz", "z", 3, "x"],
        ["", "abc", "", 0, ""],
        ["", "abc", "", 5, "abc"],
        // A letter and its accent are one character: both kept, or neither.
        ["ab", "cde\u0301f", "", 5, "cde\u0301"],
        ["ab", "cde\u0301f", "", 4, "cd"],
        ["", PILE + PILE + "a", "", 2, PILE + PILE],
    ];
    for (const [debut, insere, fin, limite, garde] of cas)
        assert.equal(tronquer(debut, [...insere], fin, limite), garde,
                     `${debut}|${insere}|${fin} in ${limite}`);
});

// The query's box as limiter_saisie sees it: a text with a selection, and the
// browser's events before and after an insertion.
function champ_essai(valeur, longueur_max) {
    const ecoutes = {};
    const champ = {
        value: valeur, selectionStart: valeur.length, selectionEnd: valeur.length,
        setSelectionRange(debut, fin) {
            this.selectionStart = debut;
            this.selectionEnd = fin;
        },
    };
    limiter_saisie(champ, valeur, longueur_max, (cible, type, f) => {
        assert.equal(cible, champ);
        ecoutes[type] = f;
    });
    // Types or pastes `texte` over the selection [debut, fin).
    champ.inserer = (texte, debut = champ.value.length, fin = debut) => {
        champ.setSelectionRange(debut, fin);
        ecoutes.beforeinput();
        champ.value = champ.value.slice(0, debut) + texte + champ.value.slice(fin);
        champ.setSelectionRange(debut + texte.length, debut + texte.length);
        ecoutes.input();
    };
    return champ;
}

test("the query's box keeps at most 255 characters, whatever is pasted where", () => {
    const champ = champ_essai("a".repeat(250), 255);
    champ.inserer("0123456789");
    assert.equal(champ.value, "a".repeat(250) + "01234");
    assert.equal(champ.selectionStart, 255);
    // Full: a letter typed in the middle is refused, the caret stays after it.
    champ.inserer("X", 10);
    assert.equal(champ.value, "a".repeat(250) + "01234");
    assert.equal(champ.selectionStart, 10);
    // A selection replaced by a longer paste keeps what fits in its place.
    champ.inserer("BCDEFG", 0, 3);
    assert.equal(champ.value, "BCD" + "a".repeat(247) + "01234");
    assert.equal(champ.selectionStart, 3);
    // Accented letters typed as two code points count as one each.
    const accents = champ_essai("", 255);
    accents.inserer("e\u0301".repeat(300));
    assert.equal(accents.value, "e\u0301".repeat(255));
});
