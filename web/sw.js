// SPDX-License-Identifier: GPL-3.0-or-later
// The page's service worker, beside it on the web space: it keeps the page,
// its manifest and its icons so that the page opens with no network after
// one visit. The network comes first: a changed page on the server shows at
// the very next visit, the kept copy only when the server cannot answer.
// The build writes each file's hash below: a changed page on the server is
// a new worker, which fetches the whole new set before it takes over, then
// drops the old one. Nothing but an installation writes into a cache, so a
// cache always holds one build's files, all checked against its hashes.
const FICHIERS = @FICHIERS@;
// Another copy of the program elsewhere on the same site keeps its own caches.
const PREFIXE = "trigonex " + registration.scope + " ";
const CACHE = PREFIXE + "@VERSION@";
const NOMS = new Set(FICHIERS.map(([chemin]) => chemin));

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
    ev.respondWith((async () => {
        try {
            // Revalidated with the server, not taken from the HTTP cache
            // unasked. The navigation's own request keeps its handling of
            // redirections.
            const r = await fetch(new Request(ev.request, {cache: "no-cache"}));
            // A file gone from the server, or a server in trouble: the kept
            // copy is better than an error page.
            if (r.ok || r.type === "opaqueredirect")
                return r;
            return (await garde(page ? "index.html" : nom, page)) ?? r;
        } catch (erreur) {
            // No network, or no server.
            const r = await garde(page ? "index.html" : nom, page);
            if (r)
                return r;
            throw erreur;
        }
    })());
});
