// SPDX-License-Identifier: GPL-3.0-or-later
// The printed sheet: what the browser prints, from its own menu or from
// "Imprimer" in the write-up box, once the write-up exists. A part of the
// page of its own (#feuille), unseen on the screen and alone on paper
// (page.css, @media print): the texts the program gives, and the sketch
// drawn afresh in black with its labels as the window wrote them. Before
// the write-up, the window itself is printed, without its controls.

import { croquis, svg } from "./controles.js";
import { place } from "./place.js";

// The labels' place on the sketch: the window's coordinates less the
// sketch's own corner.
const COIN_CROQUIS = () => [place(croquis(), "x"), place(croquis(), "y")];

// What the sheet holds, from what the program gives (`feuille`), null when
// there is none. `etiquettes`: the labels written on the sketch, each with
// its text and its place in the window; `coin`: the sketch's corner there.
export function contenu_feuille(titre, date, nom_et_classe, lignes, etiquettes, coin) {
    if (titre === "")
        return null;
    const [x0, y0] = coin;
    return {
        nom_et_classe, date, titre,
        lignes: lignes.split("\n"),
        etiquettes: etiquettes.filter((e) => e.texte !== "")
                              .map((e) => ({ texte: e.texte, gauche: e.gauche - x0,
                                             haut: e.haut - y0 })),
    };
}

// `etiquettes`: the names of the labels written on the sketch.
// An empty title: no sheet any more (a new exercise has started).
export function feuille(titre, date, nom_et_classe, lignes, etiquettes) {
    const f = document.getElementById("feuille");
    document.body.classList.toggle("avec_feuille", titre !== "");
    if (titre === "") {
        f.replaceChildren();
        return;
    }
    const ecrites = etiquettes.map((nom) => {
        const e = document.getElementById(nom);
        return e ? { texte: e.textContent, gauche: place(e, "x"), haut: place(e, "y") }
                 : { texte: "", gauche: 0, haut: 0 };
    });
    const c = contenu_feuille(titre, date, nom_et_classe, lignes, ecrites, COIN_CROQUIS());
    const bloc = (classe, texte) => {
        const e = document.createElement("div");
        e.className = classe;
        e.textContent = texte;
        return e;
    };
    const entete = bloc("feuille_entete", "");
    entete.append(bloc("feuille_nom", c.nom_et_classe), bloc("feuille_date", c.date));
    const question = document.createElement("h2");
    question.className = "feuille_titre";
    question.textContent = c.titre;
    const redaction = bloc("feuille_redaction", "");
    redaction.append(...c.lignes.map((l) => bloc("feuille_ligne", l)));
    f.replaceChildren(entete, question, croquis_imprime(c.etiquettes), redaction);
}

// The sketch as the window draws it, black on white: the long side, red on
// the screen, is the heavier line. The lengths are printed beside the areas:
// on paper they do not overlap.
function croquis_imprime(etiquettes) {
    const cadre = document.createElement("div");
    cadre.className = "feuille_croquis";
    const dessin = svg("svg", {
        viewBox: `0 0 ${croquis().getAttribute("width")} ${croquis().getAttribute("height")}`,
        "aria-hidden": "true",
    });
    const carres = croquis().firstChild.cloneNode(true);
    carres.setAttribute("stroke-width", 1.5);
    dessin.appendChild(carres);
    const long = croquis().querySelector("line");
    if (long) {
        const trait = long.cloneNode(false);
        trait.setAttribute("stroke", "#000");
        trait.setAttribute("stroke-width", 3.5);
        dessin.appendChild(trait);
    }
    cadre.appendChild(dessin);
    for (const { texte, gauche, haut } of etiquettes) {
        const l = document.createElement("div");
        l.className = "feuille_etiquette";
        l.textContent = texte;
        l.style.left = gauche + "px";
        l.style.top = haut + "px";
        cadre.appendChild(l);
    }
    return cadre;
}

// "Imprimer": the browser's print, which prints the sheet.
export function imprimer() {
    window.print();
}
