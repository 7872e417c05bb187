// SPDX-License-Identifier: GPL-3.0-or-later
// What a phone or a touch screen needs besides the page's script: the boxes
// kept above an on-screen keyboard, the hints of the tooltips shown on focus
// and on touch. It only watches the page; the window's controls and boxes are
// the page script's, and it asks the boxes whether one is open.

import { fenetre, noms_controles } from "./donnees.js";
import { id_liste } from "./liste.js";

const C = noms_controles("case_reponse", "resultat", "info1", "info2", "info4", "question",
                         "unite", "Memo1", "etape1", "etape2", "etape4", "etape5");
const LISTE = id_liste(C.info4);
// A small screen, where the window is laid out anew (page.css); set by `init`.
let etroit = null;
// The page's boxes (boites.js); set by `init`.
let boites = null;

// The question each box answers: kept in view with it.
const QUESTIONS = {
    [C.case_reponse]: [C.question, "fleche_texte", C.case_reponse, C.unite],
    [C.resultat]: [C.Memo1, C.etape5, C.resultat, C.unite],
    [C.info1]: [C.etape1, C.info1],
    [C.info2]: [C.etape2, C.info2],
    [C.info4]: [C.etape4, C.info4],
};

// --- The on-screen keyboard --------------------------------------------
// The visible part of the page, for the boxes' place (page.css), and the
// box being answered brought into it with its question.

function en_vue() {
    const v = window.visualViewport;
    const haut = v ? v.offsetTop : 0;
    const hauteur = v ? v.height : window.innerHeight;
    const racine = document.documentElement.style;
    racine.setProperty("--vv-haut", haut + "px");
    racine.setProperty("--vv-bas", Math.max(0, window.innerHeight - haut - hauteur) + "px");
    racine.setProperty("--vv-h", hauteur + "px");
    if (!etroit.matches)
        return;
    const e = document.activeElement;
    const noms = e && QUESTIONS[e.id];
    const liste = document.getElementById(LISTE);
    // An open list is in view already (below), the pupil choosing in it.
    if (!noms || boites.ouverte() || (liste && !liste.hidden))
        return;
    const etendue = (liste) => {
        const rects = liste.map((n) => document.getElementById(n))
                           .filter((x) => x && !x.hidden)
                           .map((x) => x.getBoundingClientRect());
        return [Math.min(...rects.map((r) => r.top)) - haut - marge,
                Math.max(...rects.map((r) => r.bottom)) - haut + marge];
    };
    const boite = e.getBoundingClientRect();
    const marge = 8;
    let [debut, fin] = etendue(noms);
    // The arrow in words only where it fits with the rest (a phone held
    // upright): the question before it.
    if (fin - debut > hauteur)
        [debut, fin] = etendue(noms.filter((n) => n !== "fleche_texte"));
    // The question and its box together where they fit, else the box
    // at the bottom with as much of the question as fits above it.
    let decalage = 0;
    if (fin - debut > hauteur)
        decalage = boite.bottom - haut + marge - hauteur;
    else if (debut < 0)
        decalage = debut;
    else if (fin > hauteur)
        decalage = fin - hauteur;
    if (decalage !== 0)
        window.scrollBy(0, decalage);
}

let prevu = 0;
function plus_tard() {
    cancelAnimationFrame(prevu);
    prevu = requestAnimationFrame(en_vue);
}
function suivre_clavier_a_l_ecran() {
    if (window.visualViewport) {
        window.visualViewport.addEventListener("resize", plus_tard);
        window.visualViewport.addEventListener("scroll", () => {
            const v = window.visualViewport;
            const racine = document.documentElement.style;
            racine.setProperty("--vv-haut", v.offsetTop + "px");
            racine.setProperty("--vv-bas",
                               Math.max(0, window.innerHeight - v.offsetTop - v.height) + "px");
        });
    }
    window.addEventListener("resize", plus_tard);
    document.addEventListener("focusin", plus_tard);
}

// --- Hints ---------------------------------------------------------------
// A control's tooltip, under it while it has the keyboard or a finger;
// Escape puts it away. Screen readers hear it from the title already.

let bulle = null;
let porteur = null;
let appui = false, apres_appui = []; // a pointer pressed; what waits for its release

function cacher() {
    if (bulle)
        bulle.hidden = true;
    if (porteur)
        porteur.classList.remove("avec_bulle");
    porteur = null;
}

function placer() {
    if (!porteur || !bulle)
        return;
    const r = porteur.getBoundingClientRect();
    if (r.width === 0 || porteur.hidden || porteur.closest("[inert]")) {
        cacher();
        return;
    }
    const b = bulle.getBoundingClientRect();
    bulle.style.left = Math.max(8, Math.min(r.left, window.innerWidth - b.width - 8)) + "px";
    // Under its control (where room is made for it on a small screen),
    // but over the answer box in the window's own layout: the sketch's
    // arrow lies under that box.
    const dessus = !etroit.matches && porteur.id === C.case_reponse &&
                   r.top - b.height - 4 >= 0;
    bulle.style.top = (dessus ? r.top - b.height - 4 : r.bottom + 4) + "px";
}

function montrer(e) {
    // Made during a tap (a touch screen gives the focus after the finger
    // is lifted, the click after that), the hint's room would move the
    // window under it, and the tap's click would go elsewhere.
    if (appui || performance.now() - relache_a < MOMENT_TAPE) {
        plus_tard_hors_appui(() => {
            if (e === document.activeElement || e.matches(":hover"))
                montrer(e);
        });
        return;
    }
    const texte = e && fenetre().contains(e) && e.getAttribute("title");
    if (!texte) {
        cacher();
        return;
    }
    if (!bulle) {
        bulle = document.createElement("div");
        bulle.id = "bulle";
        bulle.setAttribute("aria-hidden", "true");
        document.querySelector("main").appendChild(bulle);
    }
    bulle.textContent = texte;
    bulle.hidden = false;
    if (porteur && porteur !== e) {
        const ancien = porteur;
        const liberer = () => { if (ancien !== porteur) ancien.classList.remove("avec_bulle"); };
        plus_tard_hors_appui(liberer);
    }
    porteur = e;
    porteur.classList.add("avec_bulle");
    document.documentElement.style.setProperty("--bulle-h",
                                               bulle.getBoundingClientRect().height + "px");
    placer();
}

// The room made for a hint comes or goes a moment after a press is over:
// the window moving under a finger or a pressed button would give the
// tap's click, made after its release, to another control.
const MOMENT_TAPE = 400;
let relache_a = -Infinity;
const relache = () => {
    appui = false;
    relache_a = performance.now();
    for (const f of apres_appui.splice(0))
        setTimeout(f, MOMENT_TAPE);
};
function plus_tard_hors_appui(f) {
    if (appui)
        apres_appui.push(f);
    else
        setTimeout(() => { if (appui) apres_appui.push(f); else f(); }, MOMENT_TAPE);
}
const si_parti = () => { if (document.activeElement !== porteur) cacher(); };

function suivre_bulles() {
    document.addEventListener("pointerdown", () => { appui = true; }, true);
    document.addEventListener("pointerup", relache, true);
    document.addEventListener("pointercancel", relache, true);
    document.addEventListener("focusin", (ev) => {
        const e = ev.target;
        if (e instanceof Element && fenetre().contains(e) && e.getAttribute("title"))
            montrer(e);
        else
            plus_tard_hors_appui(si_parti);
    });
    document.addEventListener("focusout", () => plus_tard_hors_appui(si_parti));
    document.addEventListener("touchstart", (ev) => {
        const e = ev.target instanceof Element && ev.target.closest("[title]");
        if (e)
            montrer(e);
        else if (document.activeElement !== porteur)
            cacher();
    }, { passive: true });
    document.addEventListener("keydown", (ev) => {
        if (ev.key === "Escape" && porteur)
            cacher();
    });
    window.addEventListener("scroll", placer, { passive: true });
    window.addEventListener("resize", placer);
    // The window laid out anew (a row shown or hidden) moves the control.
    if (typeof ResizeObserver === "function")
        new ResizeObserver(placer).observe(fenetre());
    // A control hidden or a box opened under the hint takes it away.
    // A control moved by the program takes its hint along.
    new MutationObserver((changements) => {
        if (changements.every((c) => c.target === bulle))
            return;
        if (porteur && (porteur.hidden || porteur.disabled || boites.ouverte()))
            cacher();
        else
            placer();
    }).observe(document.body, { subtree: true, attributes: true,
                                attributeFilter: ["hidden", "disabled", "class", "style"] });
}

// --- The unit list -------------------------------------------------------
// On a small screen the list may open below the fold: brought into view.

function suivre_liste() {
    new MutationObserver((changements) => {
        for (const c of changements)
            if (c.target.id === LISTE && !c.target.hidden && etroit.matches)
                c.target.scrollIntoView({ block: "nearest" });
    }).observe(fenetre(), { subtree: true, attributes: true, attributeFilter: ["hidden"] });
}

// --- The arrow, in words --------------------------------------------------
// With the keyboard up on an upright phone the sketch is out of view:
// what its arrow shows is written under the question. A screen reader
// hears it from the answer box's own description, so it is hidden from it.

function fleche_en_mots() {
    const form = fenetre();
    const boite = document.getElementById(C.case_reponse);
    if (!boite)
        return;
    let t = document.getElementById("fleche_texte");
    if (!t) {
        t = document.createElement("div");
        t.id = "fleche_texte";
        t.setAttribute("aria-hidden", "true");
        form.appendChild(t);
    }
    const montre = !boite.hidden && !boite.classList.contains("partant");
    const texte = montre ? boite.getAttribute("aria-description") || "" : "";
    if (t.textContent !== texte)
        t.textContent = texte;
    if (t.hidden !== (texte === ""))
        t.hidden = texte === "";
}

// Starts watching the page; `boites`: the page's boxes (boites.js).
export function init(les_boites) {
    boites = les_boites;
    etroit = window.matchMedia("(max-width: 729.98px), (max-height: 514.98px)");
    suivre_clavier_a_l_ecran();
    suivre_bulles();
    suivre_liste();
    new MutationObserver(fleche_en_mots).observe(fenetre(), {
        subtree: true, childList: true, attributes: true,
        attributeFilter: ["hidden", "class", "aria-description"] });
    en_vue();
}
