// SPDX-License-Identifier: GPL-3.0-or-later
// The write-up's box: its lines, each seen as written and heard in words,
// gone through with the arrows, and copied as seen.

// The write-up's lines: each seen as written, and heard in words, its name
// (parole.h), which is never copied. Each line takes the keyboard: Chromium
// moves no caret in a read-only text (doc/orca_page.md).
export function lignes_dites(vu, dit) {
    const dites = dit.split("\n");
    return vu.split("\n").map((texte, i) => {
        const ligne = document.createElement("div");
        ligne.className = "ligne";
        // Tab reaches the line last read, and only it (a roving stop).
        ligne.tabIndex = i === 0 ? 0 : -1;
        // A role that may be named (a plain element may not); Orca says no
        // word of its own for it (doc/orca_page.md).
        ligne.setAttribute("role", "group");
        ligne.setAttribute("aria-label", dites[i] ?? texte);
        const vue = document.createElement("span");
        vue.className = "vu";
        vue.setAttribute("aria-hidden", "true");
        vue.textContent = texte;
        ligne.append(vue);
        return ligne;
    });
}

// Up and Down go from line to line, Home and End to the first and the last;
// Ctrl+A selects the write-up alone.
export function parcourir_lignes(ev, region) {
    if ((ev.ctrlKey || ev.metaKey) && !ev.altKey && ev.key.toLowerCase() === "a") {
        ev.preventDefault();
        getSelection().selectAllChildren(region);
        return;
    }
    if (ev.altKey || ev.ctrlKey || ev.metaKey || ev.shiftKey)
        return;
    const lignes = [...region.children];
    const i = lignes.indexOf(document.activeElement);
    const vers = { ArrowDown: i + 1, ArrowUp: i - 1, Home: 0, End: lignes.length - 1 };
    if (!(ev.key in vers))
        return;
    ev.preventDefault();
    const j = vers[ev.key];
    if (j >= 0 && j < lignes.length) {
        lignes.forEach((l, k) => { l.tabIndex = k === j ? 0 : -1; });
        lignes[j].focus();
    }
}

// The selected part of the write-up, as seen.
function texte_vu(region) {
    const s = getSelection();
    if (!s.rangeCount)
        return "";
    const r = s.getRangeAt(0);
    const vus = [];
    for (const ligne of region.children) {
        const vue = ligne.firstElementChild;
        if (!s.containsNode(vue, true))
            continue;
        const t = vue.textContent;
        const noeud = vue.firstChild;
        const debut = noeud && r.startContainer === noeud ? r.startOffset : 0;
        const fin = noeud && r.endContainer === noeud ? r.endOffset : t.length;
        vus.push(t.slice(debut, fin));
    }
    return vus.join("\n");
}

// A copy of the write-up takes its lines as seen.
export function copier_vu(ev, region) {
    const s = getSelection();
    if (s.isCollapsed || !s.containsNode(region, true))
        return;
    ev.preventDefault();
    ev.clipboardData.setData("text/plain", texte_vu(region));
}

// Puts the write-up on the clipboard, as Ctrl+C would after Ctrl+A, and
// leaves the keyboard and the selection as they were.
export function copier(region) {
    const s = getSelection();
    const avant = s.rangeCount ? s.getRangeAt(0) : null;
    s.selectAllChildren(region);
    let fait = false;
    try {
        fait = document.execCommand("copy");
    } catch (e) {
        fait = false;
    }
    if (!fait && navigator.clipboard)
        navigator.clipboard.writeText(texte_vu(region)).catch(() => {});
    s.removeAllRanges();
    if (avant)
        s.addRange(avant);
}
