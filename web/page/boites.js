// SPDX-License-Identifier: GPL-3.0-or-later
// The page's modal boxes, one after the other: each a `Boite` (boite.js) in
// the box of the page's own (page.html). The next opens at once, in a fresh
// element while the last is still leaving (doc/orca_page.md). The first, the
// introduction, opens before the program is ready; its answer, given or to
// come, is kept until the program asks for the same box. The rest of the
// page asks the boxes, and never reads or writes a box's state.

import { DONNEES_PAGE } from "./donnees.js";
import { REPOS_APRES_REPONSE, SAISIE_RECENTE } from "./attentes.js";
import { Boite } from "./boite.js";
import { modele } from "./contenu_boite.js";

export class Boites {
    #element = null; // the box's element of the page: page.html's, or the last made
    #modele = null;  // that element emptied, for the next while the last is leaving
    // The page opens with the introduction drawn by its markup: the first box
    // shown is that one, taken as it is.
    #ouverte_par_la_page = false;
    #courante = null; // the box last opened, shown or leaving
    #partantes = new Set(); // the boxes still leaving the page
    // The box whose keyboard goes back to the window once the program waits
    // for the pupil again, unless it opens another box first.
    #clavier_a_rendre = null;
    #derniere_reponse = -Infinity;
    #derniere_saisie = -Infinity;
    // The introduction's answer, given or to come, until the program asks
    // for its first box.
    #reponse_ouverture = null;

    // Takes the page's box and listens for the letters typed.
    init() {
        this.#element = document.getElementById("boite");
        this.#modele = modele(this.#element);
        this.#ouverte_par_la_page = this.#element.open;
        document.addEventListener("input", () => { this.#derniere_saisie = performance.now(); },
                                  true);
    }

    // A letter typed this recently has not reached a screen reader yet.
    #vient_de_taper() {
        return performance.now() - this.#derniere_saisie < SAISIE_RECENTE;
    }

    // A box is shown and not answered yet.
    ouverte() {
        return this.#courante !== null && this.#courante.ouverte;
    }

    // Shows a box of the kind `genre` ("information", "confirmation",
    // "avertissement", "saisie", "erreur", "redaction") as the program
    // describes it, `dit` its message in words (parole.h), which a screen
    // reader is given rather than the text seen; resolves with what it
    // answers: a query (`valeur` the text it opens with, at most
    // `longueur_max` characters) its text or null, another box its button's
    // place.
    async montrer(genre, titre, message, dit, valeur, longueur_max) {
        // The keyboard goes from the last box straight to this one.
        this.#clavier_a_rendre = null;
        // A box opens at once, unless a letter was just typed and the last box
        // was answered less than a moment ago: then once that moment is over.
        const reste = this.#derniere_reponse + REPOS_APRES_REPONSE - performance.now();
        if (this.#vient_de_taper() && reste > 0)
            await new Promise((pret) => setTimeout(pret, reste));
        const precedente = this.#courante;
        this.#courante = new Boite(genre, DONNEES_PAGE.boites[genre],
                                   this.#element_libre(precedente), this);
        return this.#courante.ouvrir(precedente, titre, message, valeur, longueur_max, dit);
    }

    // Each box the program asks for. Its first is the introduction, open
    // since the page was read: it gets its answer, kept if the pupil gave it
    // before the program was ready.
    async montrer_du_programme(genre, titre, message, dit, valeur, longueur_max) {
        const deja = this.#reponse_ouverture;
        this.#reponse_ouverture = null;
        if (deja !== null) {
            const o = DONNEES_PAGE.ouverture;
            if (o.genre === genre && o.titre === titre && o.message === message)
                return deja;
            await deja;
        }
        return this.montrer(genre, titre, message, dit, valeur, longueur_max);
    }

    // The box the program opens with, shown before it is ready; `deja_ok`:
    // its OK was given to the markup's, before this script was there, and is
    // acted on now, as the default button.
    ouvrir_introduction(deja_ok) {
        const o = DONNEES_PAGE.ouverture;
        this.#reponse_ouverture = this.montrer(o.genre, o.titre, o.message, o.message);
        if (deja_ok)
            this.#courante.presser_defaut();
    }

    // The program has taken the last answer and waits for the pupil: the
    // keyboard goes back from the box last answered.
    au_repos() {
        const b = this.#clavier_a_rendre;
        this.#clavier_a_rendre = null;
        if (b)
            b.rendre_clavier();
    }

    // The element a box is shown in: the page's own, or, while the last box
    // is still leaving, a fresh one in its place, which a screen reader takes
    // for a new box (the same element shown again, it says nothing of it).
    // The leaving one's ids change and nothing else: its names are its own
    // texts, not references, and its rules are its classes', so that nothing
    // of it changes for a screen reader (doc/orca_page.md).
    #element_libre(precedente) {
        const d = this.#element;
        if (!d.open || this.#ouverte_par_la_page) {
            this.#ouverte_par_la_page = false;
            return d;
        }
        // Older ones, which the keyboard has left, leave the page now.
        for (const b of this.#partantes)
            if (b !== precedente)
                b.retirer();
        for (const e of [d, ...d.querySelectorAll("[id]")])
            e.id += "_partie";
        const neuve = this.#modele.cloneNode(true);
        d.after(neuve);
        this.#element = neuve;
        return neuve;
    }

    // What a box tells of itself (boite.js). Answered: it leaves, and the
    // keyboard goes back where it was at once after a letter typed; otherwise
    // once the program has taken the answer and waits for the pupil, and not
    // if the program opened another box meanwhile: the keyboard then goes
    // from one box straight to the next (doc/orca_page.md).
    repondue(b) {
        this.#derniere_reponse = performance.now();
        this.#partantes.add(b);
        if (this.#vient_de_taper())
            b.rendre_clavier();
        else
            this.#clavier_a_rendre = b;
    }

    // Whether `b` is the box last opened.
    derniere(b) {
        return this.#courante === b;
    }

    // `b` has left the page, or is closed.
    partie(b) {
        this.#partantes.delete(b);
    }
}
