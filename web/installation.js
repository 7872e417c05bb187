// SPDX-License-Identifier: GPL-3.0-or-later
// Only in the copy for a web space (build-web/site/index.html). Served over
// http(s), the page names its manifest, which makes it installable, and
// starts the worker that keeps it for offline use. Opened from disk, none
// of this: a browser would only report the files it may not read there.
if (location.protocol === "https:" || location.protocol === "http:") {
    for (const [rel, href] of [["manifest", "trigonex.webmanifest"],
                               ["apple-touch-icon", "icone-180.png"]]) {
        const lien = document.createElement("link");
        lien.rel = rel;
        lien.href = href;
        document.head.append(lien);
    }
    // After the load: the first box does not share the start with the
    // worker. Where the browser refuses it (a private window, a plain http
    // address), the page runs as before, without a word.
    if ("serviceWorker" in navigator)
        addEventListener("load", () => navigator.serviceWorker.register("sw.js").catch(() => {}));
}
