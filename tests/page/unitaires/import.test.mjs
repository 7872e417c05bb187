// SPDX-License-Identifier: GPL-3.0-or-later
// No module of the page's script acts as it is imported: each is imported
// here with no page at all (no document, no window), and none touches one or
// listens; principal.js, the entry, starts them.

import { test } from "node:test";
import assert from "node:assert/strict";
import { readdirSync } from "node:fs";

const DOSSIER = new URL("../../../web/page/", import.meta.url);

test("every module imports without a page", async () => {
    assert.equal(typeof document, "undefined");
    assert.equal(typeof window, "undefined");
    // What the assembler writes in (donnees.js): here, a program that knows
    // every control's name.
    globalThis.DONNEES_ASSEMBLEES = { fenetre: "Form1", controles: { includes: () => true },
                                      boites: {}, ouverture: {} };
    const modules = readdirSync(DOSSIER).filter((f) => f.endsWith(".js") && f !== "principal.js");
    assert.ok(modules.length > 10);
    for (const f of modules) {
        const m = await import(new URL(f, DOSSIER));
        assert.ok(Object.keys(m).length > 0, `${f} exports nothing`);
    }
});
