// SPDX-License-Identifier: GPL-3.0-or-later
// The printed sheet's contents from what the program hands the page at an
// exercise's end: its heading, the question, the write-up line by line, and
// the sketch's labels where the window wrote them, from the sketch's corner.

import { test } from "node:test";
import assert from "node:assert/strict";
import { contenu_feuille } from "../../../web/page/feuille.js";

const REDACTION = "Dans le triangle ABC, le plus grand côté est [CA].\n" +
                  "CA² = 5² = 25\n\nBA² + BC² = 4² + 3² = 16 + 9 = 25\n" +
                  "Donc CA² = BA² + BC² : le triangle ABC est rectangle en B.";

test("the sheet holds the program's texts, and its labels placed on the sketch", () => {
    const etiquettes = [
        { texte: "A", gauche: 150, haut: 60 },
        { texte: "", gauche: 999, haut: 999 }, // a label the window left empty
        { texte: "3 cm", gauche: 200, haut: 140 },
        { texte: "B", gauche: 90, haut: 40 },
    ];
    const c = contenu_feuille("Le triangle ABC est-il rectangle ?", "18/12/2026",
                              "Léa Martin, 4e B", REDACTION, etiquettes, [90, 40]);
    assert.deepEqual(c, {
        nom_et_classe: "Léa Martin, 4e B",
        date: "18/12/2026",
        titre: "Le triangle ABC est-il rectangle ?",
        lignes: ["Dans le triangle ABC, le plus grand côté est [CA].", "CA² = 5² = 25", "",
                 "BA² + BC² = 4² + 3² = 16 + 9 = 25",
                 "Donc CA² = BA² + BC² : le triangle ABC est rectangle en B."],
        etiquettes: [{ texte: "A", gauche: 60, haut: 20 }, { texte: "3 cm", gauche: 110, haut: 100 },
                     { texte: "B", gauche: 0, haut: 0 }],
    });
});

test("an empty title is no sheet: a new exercise has started", () => {
    assert.equal(contenu_feuille("", "", "", "", [], [0, 0]), null);
});
