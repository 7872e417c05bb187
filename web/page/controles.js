// SPDX-License-Identifier: GPL-3.0-or-later
// The window and its controls, built as the program's control table says,
// and what the program does to them.

import { fenetre } from "./donnees.js";
import { signaler } from "./pont.js";
import { saisie_brute } from "./saisie.js";
import { creer_liste, placer_bouton_liste } from "./liste.js";
import { DEPART_CONTROLE } from "./attentes.js";
import { place, poser } from "./place.js";

const SVG = "http://www.w3.org/2000/svg";

const controles = []; // by the program's numbering
const ordre = [];     // in creation order, which is tab order
let image = null;
// The sketch's drawing, once made.
export const croquis = () => image;

// What a tablet's on-screen keyboard offers in a box, by the kind the program
// gives it: the decimal keypad for numbers, capitals for names (never
// corrected: see saisie_brute).
const CLAVIERS = { nombre: ["decimal", "off"], nom: ["text", "characters"] };

export function svg(nom, attributs) {
    const e = document.createElementNS(SVG, nom);
    for (const [a, v] of Object.entries(attributs))
        e.setAttribute(a, v);
    return e;
}

// The sketch: black lines two pixels wide on a transparent ground.
function creer_image(largeur, hauteur) {
    image = svg("svg", {
        width: largeur, height: hauteur, viewBox: `0 0 ${largeur} ${hauteur}`,
        role: "img", "shape-rendering": "crispEdges",
    });
    image.appendChild(svg("g", { fill: "none", stroke: "#000", "stroke-width": 2 }));
    return image;
}

// One square of the sketch: its side a-b, then its outer corners. The side of
// the last one, the long side, is drawn over them in red.
export function carre(points) {
    image.firstChild.appendChild(svg("polygon", {
        points: points.map((p) => p.join(",")).join(" "),
    }));
    const [a, b] = points;
    const rouge = image.querySelector("line") || image.appendChild(svg("line", {
        stroke: "#f00", "stroke-width": 2, "stroke-linecap": "square",
    }));
    rouge.setAttribute("x1", a[0]);
    rouge.setAttribute("y1", a[1]);
    rouge.setAttribute("x2", b[0]);
    rouge.setAttribute("y2", b[1]);
}

// The down arrow, as the desktop draws it from DejaVu Sans (U+2B07 at 27
// pixels) in a label of 23 x 32, whatever fonts the machine has. The label
// keeps its caption, the arrow character.
function creer_fleche(texte) {
    const e = document.createElement("div");
    e.className = "etiquette";
    e.setAttribute("role", "img"); // a drawing, named by the program
    e.dataset.legende = texte;
    const dessin = svg("svg", { width: 23, height: 32, viewBox: "0 0 23 32",
                                "aria-hidden": "true" });
    dessin.appendChild(svg("polygon", {
        fill: "#f00",
        points: "4.61,19.03 8.22,19.03 8.22,5.38 14.41,5.38 14.41,19.03 18.02,19.03 " +
                "11.31,25.73",
    }));
    e.appendChild(dessin);
    return e;
}

// The window's size; the page knows its element from the start (donnees.js).
export function dimensionner(largeur, hauteur) {
    poser(fenetre(), { l: largeur, h: hauteur });
    ajuster();
}

// `code` is the program's event for the control, handed back untouched;
// `entree` says whether Enter in an edit box goes to it.
export function creer(indice, nom, genre, gauche, haut, largeur, hauteur, texte, visible, bulle, code,
               entree, clavier, ajuste) {
    let e;
    switch (genre) {
    case "image":
        e = creer_image(largeur, hauteur);
        break;
    case "fleche":
        e = creer_fleche(texte);
        break;
    case "etiquette":
    case "panneau":
        e = document.createElement("div");
        e.className = genre;
        e.textContent = texte;
        break;
    case "saisie":
        e = saisie_brute(document.createElement("input"));
        e.value = texte;
        if (entree)
            e.addEventListener("keydown", (ev) => {
                if (ev.key !== "Enter" || ev.isComposing)
                    return;
                // Enter types nothing and no button takes it.
                ev.preventDefault();
                signaler(code);
            });
        break;
    case "bouton":
        e = document.createElement("button");
        e.type = "button";
        e.textContent = texte;
        e.addEventListener("click", () => signaler(code));
        break;
    case "liste":
        e = creer_liste(nom, code);
        e.value = texte;
        break;
    case "memo":
        e = document.createElement("textarea");
        e.value = texte;
        e.spellcheck = false;
        e.setAttribute("autocapitalize", "off");
        e.setAttribute("autocorrect", "off");
        break;
    }
    e.id = nom;
    if (clavier in CLAVIERS) {
        e.inputMode = CLAVIERS[clavier][0];
        e.setAttribute("autocapitalize", CLAVIERS[clavier][1]);
    }
    poser(e, { x: gauche, y: haut });
    if (!ajuste) {
        poser(e, { l: largeur, h: hauteur });
    } else {
        e.classList.add("ajustee");
    }
    if (bulle)
        e.title = bulle;
    fenetre().appendChild(e);
    if (genre === "liste") {
        fenetre().append(e.bouton_liste, e.liste);
        placer_bouton_liste(e);
    }
    controles[indice] = e;
    ordre.push(e);
    montrer(indice, visible);
}

function cherchable(e) {
    return !e.hidden && !e.classList.contains("partant") && !e.disabled &&
           (e.tagName === "INPUT" || e.tagName === "BUTTON" || e.tagName === "TEXTAREA");
}

// A control that loses the focus by being hidden or disabled hands it to the
// next one in tab order, as the desktop does.
function ceder_focus(e) {
    if (document.activeElement !== e)
        return;
    const i = ordre.indexOf(e);
    for (let k = 1; k <= ordre.length; ++k) {
        const suivant = ordre[(i + k) % ordre.length];
        if (suivant !== e && cherchable(suivant)) {
            suivant.focus();
            return;
        }
    }
}

export function texte(i) {
    const e = controles[i];
    if (e.dataset && e.dataset.legende !== undefined)
        return e.dataset.legende;
    if ("value" in e && e.tagName !== "BUTTON")
        return e.value;
    return e.textContent;
}

export function ecrire(i, t) {
    const e = controles[i];
    if (e.dataset && e.dataset.legende !== undefined)
        e.dataset.legende = t;
    else if ("value" in e && e.tagName !== "BUTTON")
        e.value = t;
    else
        e.textContent = t;
}

// A control hidden while it has the keyboard is unseen at once, passed by Tab,
// and leaves the page DEPART_CONTROLE later (attentes.js).
export function montrer(i, visible) {
    const e = controles[i];
    const avait_le_clavier = !visible && !e.hidden && document.activeElement === e;
    if (!visible)
        ceder_focus(e);
    if (avait_le_clavier) {
        e.classList.add("partant");
        e.tabIndex = -1;
        setTimeout(() => {
            if (e.classList.contains("partant")) {
                e.classList.remove("partant");
                e.removeAttribute("tabindex");
                e.hidden = true;
            }
        }, DEPART_CONTROLE);
    } else {
        e.classList.remove("partant");
        e.removeAttribute("tabindex");
        e.hidden = !visible;
    }
    if (e.liste) {
        e.bouton_liste.hidden = !visible;
        if (!visible)
            e.fermer_liste();
    }
}

export function placer(i, gauche, haut) {
    const e = controles[i];
    poser(e, { x: gauche, y: haut });
    if (e.liste)
        placer_bouton_liste(e);
}

export function focaliser(i) {
    controles[i].focus();
}

export function activer(i, actif) {
    const e = controles[i];
    if (!actif)
        ceder_focus(e);
    e.disabled = !actif;
    if (e.liste) {
        e.bouton_liste.classList.toggle("inactif", !actif);
        if (!actif)
            e.fermer_liste();
    }
}

// The window appears once its creation handler is done (the introduction is
// shown alone, and sooner), and the first box in tab order takes the focus.
export function afficher() {
    fenetre().hidden = false;
    const e = ordre.find(cherchable);
    if (e)
        e.focus();
}

export function decrire(i, nom, description) {
    const e = controles[i];
    if (nom === "")
        e.removeAttribute("aria-label");
    else if (e.getAttribute("aria-label") !== nom)
        e.setAttribute("aria-label", nom);
    if (description === "")
        e.removeAttribute("aria-description");
    else if (e.getAttribute("aria-description") !== description)
        e.setAttribute("aria-description", description);
}

// Says a text to a screen reader without moving the keyboard; a new node each
// time, so the same words said twice are heard twice.
export function annoncer(texte) {
    const annonce = document.getElementById("annonce");
    annonce.replaceChildren(document.createTextNode(texte));
}

// A window larger than the screen is shrunk by a transform (WebKit reports a
// zoomed window at full size to clicks) and centred by hand.
export function ajuster() {
    const f = fenetre();
    if (!f)
        return;
    const echelle = Math.min(1, window.innerWidth / place(f, "l"),
                             window.innerHeight / place(f, "h"));
    const reduite = echelle < 1;
    f.style.position = reduite ? "absolute" : "";
    f.style.left = f.style.top = reduite ? "50%" : "";
    f.style.transform = reduite ? `translate(-50%, -50%) scale(${echelle})` : "";
}
