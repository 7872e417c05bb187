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

// `etiquettes`: the names of the labels written on the sketch.
// An empty title: no sheet any more (a new exercise has started).
export function feuille(titre, date, nom_et_classe, lignes, etiquettes) {
    const f = document.getElementById("feuille");
    document.body.classList.toggle("avec_feuille", titre !== "");
    if (titre === "") {
        f.replaceChildren();
        return;
    }
    const bloc = (classe, texte) => {
        const e = document.createElement("div");
        e.className = classe;
        e.textContent = texte;
        return e;
    };
    const entete = bloc("feuille_entete", "");
    entete.append(bloc("feuille_nom", nom_et_classe), bloc("feuille_date", date));
    const question = document.createElement("h2");
    question.className = "feuille_titre";
    question.textContent = titre;
    const redaction = bloc("feuille_redaction", "");
    redaction.append(...lignes.split("\n").map((l) => bloc("feuille_ligne", l)));
    f.replaceChildren(entete, question, croquis_imprime(etiquettes), redaction);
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
    const [x0, y0] = COIN_CROQUIS();
    for (const nom of etiquettes) {
        const e = document.getElementById(nom);
        const t = e ? e.textContent : "";
        if (t === "")
            continue;
        const l = document.createElement("div");
        l.className = "feuille_etiquette";
        l.textContent = t;
        l.style.left = place(e, "x") - x0 + "px";
        l.style.top = place(e, "y") - y0 + "px";
        cadre.appendChild(l);
    }
    return cadre;
}

// "Imprimer": the browser's print, which prints the sheet.
export function imprimer() {
    window.print();
}
