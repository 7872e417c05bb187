// SPDX-License-Identifier: GPL-3.0-or-later
// The page's service worker, beside it on the web space: it keeps the page,
// its manifest and its icons so that the page opens with no network after
// one visit. The network comes first: a changed page on the server shows at
// the very next visit, the kept copy when the server cannot answer or has
// not answered within ATTENTE_RESEAU.
// The build writes each file's hash below: a changed page on the server is
// a new worker, which fetches the whole new set before it takes over, then
// drops the old one. Nothing but an installation writes into a cache, so a
// cache always holds one build's files, all checked against its hashes.
const FICHIERS = @FICHIERS@;
// Another copy of the program elsewhere on the same site keeps its own caches.
const PREFIXE = "trigonex " + registration.scope + " ";
const CACHE = PREFIXE + "@VERSION@";
const NOMS = new Set(FICHIERS.map(([chemin]) => chemin));
// How long the network has to answer before the kept copy is shown: a school
// server overloaded at 8 a.m., or a captive network, takes the connection and
// may never answer, and a browser waits for it far longer than a pupil does.
// A server that answers at all on a school's network does so well within it.
const ATTENTE_RESEAU = 3000;

self.addEventListener("install", (ev) => {
    ev.waitUntil((async () => {
        const cache = await caches.open(CACHE);
        // Past the HTTP cache, and checked against the hash the build wrote:
        // a folder half copied onto the server fails the installation, and
        // the last whole version stays in use.
        await Promise.all(FICHIERS.map(async ([chemin, empreinte]) => {
            const r = await fetch(chemin, {cache: "no-store", integrity: empreinte});
            if (!r.ok)
                throw new Error(`${chemin}: ${r.status}`);
            await cache.put(chemin, r);
        }));
        // The page holds all it needs in itself: one already open goes on
        // as it is.
        await self.skipWaiting();
    })());
});

self.addEventListener("activate", (ev) => {
    ev.waitUntil((async () => {
        for (const nom of await caches.keys())
            if (nom.startsWith(PREFIXE) && nom !== CACHE)
                await caches.delete(nom);
        await self.clients.claim();
    })());
});

async function garde(cle, page) {
    try {
        const cache = await caches.open(CACHE);
        return await cache.match(cle, {ignoreSearch: page});
    } catch {
        return undefined; // no cache (storage cleared or refused)
    }
}

self.addEventListener("fetch", (ev) => {
    if (ev.request.method !== "GET" || !ev.request.url.startsWith(registration.scope))
        return;
    const adresse = new URL(ev.request.url);
    const nom = (adresse.origin + adresse.pathname).slice(registration.scope.length);
    // The folder's own address, or index.html, with any query: the page.
    const page = ev.request.mode === "navigate" && (nom === "" || nom === "index.html");
    // Anything else in the folder is none of the worker's business.
    if (!page && !NOMS.has(nom))
        return;
    const cle = page ? "index.html" : nom;
    // The icons and the manifest are those of the page kept with them: a new
    // build comes whole, with its own page, into a cache of its own.
    if (!page) {
        ev.respondWith((async () => (await garde(cle, false)) ?? fetch(ev.request))());
        return;
    }
    // Revalidated with the server, not taken from the HTTP cache unasked. The
    // navigation's own request keeps its handling of redirections.
    const reseau = fetch(new Request(ev.request, {cache: "no-cache"}));
    let tard = false;
    // An answer that comes after the kept copy was shown says the server is
    // there again: it is asked for its worker, which brings a new build whole
    // into a cache of its own (never this one) for the next visit.
    ev.waitUntil(reseau.then((r) => {
        if (tard && (r.ok || r.type === "opaqueredirect"))
            return registration.update();
    }).catch(() => {}));
    ev.respondWith((async () => {
        let minuterie;
        const delai = new Promise((fin) => { minuterie = setTimeout(fin, ATTENTE_RESEAU); });
        try {
            const r = await Promise.race([reseau, delai]);
            if (r === undefined) {
                // No answer yet: the kept copy, if there is one; otherwise
                // the network is all there is.
                const copie = await garde(cle, page);
                if (copie) {
                    tard = true;
                    return copie;
                }
                return await reseau;
            }
            // A file gone from the server, or a server in trouble: the kept
            // copy is better than an error page.
            if (r.ok || r.type === "opaqueredirect")
                return r;
            return (await garde(cle, page)) ?? r;
        } catch (erreur) {
            // No network, or no server.
            const r = await garde(cle, page);
            if (r)
                return r;
            throw erreur;
        } finally {
            clearTimeout(minuterie);
        }
    })());
});
