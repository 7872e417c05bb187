// SPDX-License-Identifier: GPL-3.0-or-later
// The learning platform as the page finds it and records to it: the bounded
// search for the SCORM 1.2 API up a tree of windows, and what an exercise's
// end writes, its score by the page's rule.

import { test } from "node:test";
import assert from "node:assert/strict";
import { api_dans, consigner, consigner_reponse, init, note_a_ecrire, trouver_api }
    from "../../../web/page/plateforme.js";

// A platform's API that keeps what is written.
function api_essai(valeurs = {}) {
    const api = {
        valeurs: { "cmi.core.lesson_status": "not attempted", "cmi.interactions._count": "0",
                   ...valeurs },
        appels: [],
        LMSInitialize: () => "true",
        LMSGetValue: (cle) => api.valeurs[cle] ?? "",
        LMSSetValue: (cle, valeur) => {
            api.valeurs[cle] = valeur;
            return "true";
        },
        LMSCommit: () => { api.appels.push("LMSCommit"); return "true"; },
        LMSFinish: () => { api.appels.push("LMSFinish"); return "true"; },
    };
    return api;
}

// A window `hauteur` frames below its top one: each a plain object whose
// `parent` is the one above, the top its own parent. `api`: {niveau: API},
// the level counted from the page's window (0); `etrangere`: the level of a
// frame of another origin, which throws when read.
function fenetres(hauteur, api = {}, etrangere = -1) {
    let haut = null;
    for (let niveau = hauteur; niveau >= 0; --niveau) {
        const f = niveau === etrangere
            ? new Proxy({}, { get() { throw new Error("SecurityError"); } })
            : { API: api[niveau] };
        if (niveau !== etrangere)
            f.parent = haut ?? f;
        haut = f;
    }
    return haut;
}

test("the API is looked for in the page's window and at most seven above it", () => {
    const a = api_essai();
    const cas = [
        // hauteur, niveau de l'API, trouvée
        [0, 0, true],
        [3, 1, true],
        [3, 3, true],
        [7, 7, true],
        [8, 7, true],
        [8, 8, false],
        [12, 9, false],
    ];
    for (const [hauteur, niveau, trouvee] of cas)
        assert.equal(api_dans(fenetres(hauteur, { [niveau]: a })), trouvee ? a : null,
                     `API ${niveau} up a tree of ${hauteur}`);
});

test("the search stops at a frame of another origin and takes no API without LMSInitialize", () => {
    const a = api_essai();
    assert.equal(api_dans(fenetres(4, { 4: a }, 2)), null);
    assert.equal(api_dans(fenetres(4, { 1: a }, 2)), a);
    // An object named API that is not one: the search goes on above it.
    assert.equal(api_dans(fenetres(3, { 1: { LMSInitialize: "no" }, 2: a })), a);
    assert.equal(api_dans(fenetres(3, { 1: {} })), null);
});

test("a window opened by the platform looks in its opener's tree after its own", () => {
    const a = api_essai(), b = api_essai();
    const page = fenetres(1);
    page.opener = fenetres(2, { 2: a });
    assert.equal(trouver_api(page), a);
    const avec_la_sienne = fenetres(1, { 1: b });
    avec_la_sienne.opener = fenetres(2, { 2: a });
    assert.equal(trouver_api(avec_la_sienne), b);
    const interdite = fenetres(1);
    Object.defineProperty(interdite, "opener", { get() { throw new Error("SecurityError"); } });
    assert.equal(trouver_api(interdite), null);
});

test("the score rule: above the session's best and not below the platform's", () => {
    const cas = [
        // note, meilleure de la séance, enregistrée, écrite
        [60, -1, NaN, true],
        [0, -1, NaN, true],
        [60, 80, NaN, false],
        [80, 60, NaN, true],
        [60, 60, NaN, false],
        [60, -1, 90, false],
        [90, -1, 90, true],
        [95, 60, 90, true],
    ];
    for (const [note, meilleure, enregistree, ecrite] of cas)
        assert.equal(note_a_ecrire(note, meilleure, enregistree), ecrite,
                     `${note} after ${meilleure}, platform ${enregistree}`);
});

// The page's session with the platform `api`, played in a window of its own.
function seance(api) {
    const ecoutes = {};
    const page = fenetres(1, { 1: api });
    page.addEventListener = (type, f) => { ecoutes[type] = f; };
    init(page);
    return { quitter: () => ecoutes.pagehide() };
}

const apres_envoi = () => new Promise((r) => setTimeout(r, 0));

test("each exercise's end records its answers and, by the rule, its score", async () => {
    const cas = [
        // score on the platform before, the exercises' scores, the score after
        ["", [60, 40, 80], "80"],
        ["90", [60, 95], "95"],
        ["90", [60], "90"],
        ["", [0], "0"],
    ];
    for (const [avant, notes, apres] of cas) {
        const api = api_essai(avant === "" ? {} : { "cmi.core.score.raw": avant });
        seance(api);
        assert.equal(api.valeurs["cmi.core.lesson_status"], "incomplete");
        // The start committed at once.
        assert.deepEqual(api.appels, ["LMSCommit"]);
        for (const [i, note] of notes.entries()) {
            consigner_reponse("nom", false, "ABC", true);
            consigner(i + 1, note);
            await apres_envoi();
        }
        assert.equal(String(api.valeurs["cmi.core.score.raw"] ?? ""), apres,
                     `${notes} over ${avant}`);
        assert.equal(api.valeurs["cmi.core.lesson_status"], "completed");
        assert.equal(api.appels.filter((a) => a === "LMSCommit").length, 1 + notes.length);
    }
});

test("the answers: one interaction each, Yes/No by its letter, a text cut to 255", async () => {
    const api = api_essai({ "cmi.interactions._count": "2" });
    const s = seance(api);
    consigner_reponse("nom", false, "ABC", true);
    consigner_reponse("angle_droit", true, "oui", false);
    consigner_reponse("aire", false, "9".repeat(300), false);
    consigner(3, 50);
    // Sent as the page is left, if the program has not gone on yet.
    s.quitter();
    const v = api.valeurs;
    assert.deepEqual(
        [2, 3, 4].map((n) => ["id", "type", "student_response", "result"]
            .map((c) => v[`cmi.interactions.${n}.${c}`])),
        [["ex3-nom", "fill-in", "ABC", "correct"],
         ["ex3-angle_droit", "choice", "o", "wrong"],
         ["ex3-aire", "fill-in", "9".repeat(255), "wrong"]]);
    assert.deepEqual(api.appels, ["LMSCommit", "LMSCommit", "LMSFinish"]);
    // Nothing more once the session is closed.
    consigner(4, 100);
    await apres_envoi();
    assert.equal(v["cmi.core.score.raw"], "50");
});
