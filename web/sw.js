// SPDX-License-Identifier: GPL-3.0-or-later
// The page's service worker, beside it on the web space: it keeps the page,
// its manifest and its icons, and serves them from its cache first, so that
// the page opens with no network after one visit. The build writes each
// file's hash below: a changed page on the server is a new worker, which
// fetches the whole new set before it takes over, then drops the old one.
const FICHIERS = @FICHIERS@;
// Another copy of the program elsewhere on the same site keeps its own caches.
const PREFIXE = "trigonex " + registration.scope + " ";
const CACHE = PREFIXE + "@VERSION@";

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
        // as it is, the next visit gets the new one.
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

self.addEventListener("fetch", (ev) => {
    if (ev.request.method !== "GET")
        return;
    const adresse = new URL(ev.request.url);
    // The folder's own address, or index.html, with any query: the page.
    const page = ev.request.mode === "navigate" &&
                 (adresse.origin + adresse.pathname === registration.scope ||
                  adresse.origin + adresse.pathname === registration.scope + "index.html");
    ev.respondWith((async () => {
        try {
            const cache = await caches.open(CACHE);
            const r = await cache.match(page ? "index.html" : ev.request, {ignoreSearch: page});
            if (r)
                return r;
        } catch {
            // No cache (storage cleared or refused): the network, as without a worker.
        }
        return fetch(ev.request);
    })());
});
