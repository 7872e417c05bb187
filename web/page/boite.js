// SPDX-License-Identifier: GPL-3.0-or-later
// One box, from its opening to its leaving the page: it fills its element,
// takes the keyboard, holds it whatever is pressed beside it, keeps Tab
// inside, answers, gives the keyboard back, and leaves. Modal by the window's
// being inert behind it; it lets the keyboard out before it leaves
// (doc/orca_page.md). The page's boxes in turn are boites.js's.

import { fenetre } from "./donnees.js";
import { DEPART_BOITE, INERTIE_FENETRE } from "./attentes.js";
import { cle_de, parties, remplir } from "./contenu_boite.js";
import { copier, copier_vu, parcourir_lignes } from "./redaction.js";
import { limiter_saisie } from "./saisie.js";
import { tab_en_rond } from "./clavier.js";
import { imprimer } from "./feuille.js";

// The keyboard back where it was before a box.
function remettre_clavier(avant) {
    if (!avant || avant === document.body || !avant.isConnected || avant.hidden ||
        avant.disabled)
        return;
    avant.focus({ preventScroll: true });
    // A click in the box left the document's caret there: put it back in the
    // text box as it was, so that Ctrl+A selects its text.
    if (typeof avant.setSelectionRange === "function" && avant.selectionStart !== null)
        avant.setSelectionRange(avant.selectionStart, avant.selectionEnd,
                                avant.selectionDirection);
}

// The button a key presses in the box (`cles`: the buttons' access keys): an
// access key, alone or with Alt, with Alt only from the query's box or the
// write-up's text; Enter the button that has the keyboard, else the default
// one (from the query's box or the write-up's text whatever the modifiers:
// Firefox makes no click of an Enter on a button in a modal box). -1: none.
function bouton_de_la_touche(ev, boutons, cles, defaut, dans_un_texte) {
    if (!ev.ctrlKey && !ev.metaKey && (ev.altKey || !dans_un_texte)) {
        const touche = (c) => c !== undefined && ev.key.toLowerCase() === c.toLowerCase();
        const code = (c) => c !== undefined && ev.code === "Key" + c.toUpperCase();
        if (cles.some(touche) || (ev.altKey && cles.some(code)))
            return cles.findIndex((c) => touche(c) || code(c));
    }
    if (ev.key === "Enter" && (dans_un_texte || (!ev.altKey && !ev.ctrlKey && !ev.metaKey))) {
        const k = boutons.indexOf(document.activeElement);
        return k >= 0 ? k : defaut;
    }
    return -1;
}

export class Boite {
    #genre;
    #description; // its buttons' captions and places (DONNEES_PAGE.boites)
    #element;
    #parties;
    #suite; // the page's boxes, told of its answer and asked whether it is still the last
    #boutons = [];
    #cles = [];
    #avant = null; // where the keyboard goes back to
    #auditeurs = [];
    #veille = null;
    #inerte = 0;
    #ouverte = false;
    // The keyboard's place as the box opens, its last place in the box,
    // whether the box holds it still, and its taking back when lost.
    #entree = null;
    #dedans = null;
    #tient = false;
    #reprise = 0;

    // A box of the kind `genre`, as `description` describes it, shown in the
    // element `element`; `suite`: the page's boxes (boites.js).
    constructor(genre, description, element, suite) {
        this.#genre = genre;
        this.#description = description;
        this.#element = element;
        this.#parties = parties(element);
        this.#suite = suite;
    }

    get element() {
        return this.#element;
    }

    // Shown and not answered yet.
    get ouverte() {
        return this.#ouverte;
    }

    // Shows the box; resolves with what it answers (see `#reponse`). The
    // last box, `precedente`, may still be leaving. `valeur` is the text a
    // query opens with, `longueur_max` the most it takes, `dit` the box's
    // text in words.
    ouvrir(precedente, titre, message, valeur, longueur_max, dit) {
        const genre = this.#genre, description = this.#description;
        const d = this.#element;
        const { message: texte, champ, region, fermer } = this.#parties;
        // The introduction, shown as the page loads, before the window.
        const au_chargement = fenetre().hidden;
        this.#boutons = remplir(d, this.#parties, genre, titre, message, valeur,
                                description.boutons, description.defaut, au_chargement, dit);
        this.#cles = description.boutons.map(cle_de);
        const boutons = this.#boutons;
        // Where the keyboard goes back to: from a box still leaving, where it
        // would have gone back to.
        this.#avant = precedente && precedente.element !== d &&
                precedente.element.contains(document.activeElement)
            ? precedente.#avant : document.activeElement;

        return new Promise((resoudre) => {
            const finir = (k) => resoudre(this.#finir(k));
            const presser = (k) => {
                if (k === description.copie)
                    copier(region);
                else if (k === description.impression)
                    imprimer();
                else
                    finir(k);
            };
            const echap = () => finir(description.echap);
            const ecouter = (cible, type, f, capture) => this.#ecouter(cible, type, f, capture);
            boutons.forEach((b, k) => ecouter(b, "click", () => presser(k)));
            ecouter(fermer, "click", () => finir(description.fermeture));
            ecouter(d, "keydown", (ev) => {
                if (ev.isComposing)
                    return;
                if (ev.key === "Escape") {
                    ev.preventDefault();
                    echap();
                    return;
                }
                const k = bouton_de_la_touche(ev, boutons, this.#cles, description.defaut,
                                              ev.target === champ || region.contains(ev.target));
                if (k < 0)
                    return;
                ev.preventDefault();
                if (ev.key === "Enter" || k === description.copie || k === description.impression)
                    boutons[k].click();
                else
                    finir(k);
            });
            // The browser's own close request (a phone's back gesture) counts
            // as Escape, where the browser lets a page hear it.
            if (typeof CloseWatcher === "function") {
                this.#veille = new CloseWatcher();
                this.#veille.onclose = echap;
            }
            if (genre === "redaction") {
                ecouter(region, "keydown", (ev) => parcourir_lignes(ev, region));
                // Before any other: a selection of the whole page copies the lines too.
                ecouter(document, "copy", (ev) => copier_vu(ev, region), true);
            }
            if (genre === "saisie")
                limiter_saisie(champ, valeur, longueur_max, ecouter);
            // Where the keyboard enters the box: the query's text; the
            // write-up's first line, so that its lines are read one by one as
            // the keyboard goes down, and Ctrl+A, Ctrl+C work at once; the
            // introduction's text, read from where the keyboard is as the
            // page loads (doc/orca_page.md), Enter still pressing the button;
            // else the first button.
            this.#entree = genre === "saisie" ? champ
                : genre === "redaction" ? region.firstElementChild
                : au_chargement ? texte : boutons[0];
            this.#tenir_clavier();
            // What was announced before the box is not announced again when
            // it closes (Chromium reads the live region anew).
            document.getElementById("annonce").replaceChildren();
            d.show();
            d.setAttribute("aria-modal", "true");
            this.#ouverte = true;
            this.#entree.focus();
            if (genre === "saisie")
                champ.select();
            else if (genre === "redaction")
                region.scrollTop = 0;
            // The window takes no click from now on, and leaves a screen
            // reader's reach a moment later; Tab stays in the box meanwhile.
            fenetre().classList.add("derriere");
            this.#inerte = setTimeout(() => {
                fenetre().inert = true;
                this.#reprendre_clavier();
            }, INERTIE_FENETRE);
        });
    }

    #ecouter(cible, type, f, capture = false) {
        cible.addEventListener(type, f, capture);
        this.#auditeurs.push([cible, type, f, capture]);
    }

    // The keyboard stays in the box whatever is pressed beside it: a press
    // outside moves no focus, and a focus taken out of it comes straight
    // back. A tap's late mouse events are aimed where the finger came down,
    // at the window while it still took clicks. A keyboard lost to nothing
    // (the page's body) comes back too: a tap Chromium takes at the page's
    // root (just below the screen's edge) takes the focus off the box's
    // button with no press to refuse and no focus elsewhere to notice. Tab
    // goes round inside it.
    #tenir_clavier() {
        const d = this.#element;
        this.#tient = true;
        this.#ecouter(d, "focusin", (ev) => { this.#dedans = ev.target; });
        this.#ecouter(document, "mousedown", (ev) => {
            if (!d.contains(ev.target))
                ev.preventDefault();
        }, true);
        this.#ecouter(document, "focusin", (ev) => {
            if (!d.contains(ev.target))
                this.#reprendre_clavier();
        }, true);
        // Once the focus has settled: a focus going from one element to
        // another passes through none.
        this.#ecouter(d, "focusout", () => {
            clearTimeout(this.#reprise);
            this.#reprise = setTimeout(() => this.#reprendre_clavier(), 0);
        });
        this.#ecouter(document, "keydown", (ev) => tab_en_rond(ev, d));
    }

    // The keyboard back in the box, where it last was there, if it is out
    // of it while the box is shown. A window left for another keeps its
    // focus where it was: nothing to take back then.
    #reprendre_clavier() {
        const d = this.#element;
        if (!this.#tient || d.contains(document.activeElement))
            return;
        const dedans = this.#dedans;
        const ici = dedans && d.contains(dedans) && !dedans.hidden && !dedans.disabled
            ? dedans : this.#entree;
        ici.focus({ preventScroll: true });
    }

    // The default button pressed: an answer given before the box was the
    // page script's (ouverture.js).
    presser_defaut() {
        this.#boutons[this.#description.defaut].click();
    }

    // What the box answers by its button `k` (-1: none): a query its edited
    // text or null, another box the button's place.
    #reponse(k) {
        if (this.#genre === "saisie")
            return k === this.#description.accepte ? this.#parties.champ.value : null;
        return k;
    }

    // The pupil's answer: the box stops listening and leaves; gives what it
    // answers.
    #finir(k) {
        for (const [cible, type, f, capture] of this.#auditeurs)
            cible.removeEventListener(type, f, capture);
        this.#auditeurs = [];
        this.#tient = false;
        clearTimeout(this.#reprise);
        if (this.#veille) {
            this.#veille.onclose = null;
            this.#veille.destroy();
            this.#veille = null;
        }
        clearTimeout(this.#inerte);
        this.#ouverte = false;
        const resultat = this.#reponse(k);
        this.#partir();
        return resultat;
    }

    // Unseen at once, and gone from the page a moment later. The window
    // takes clicks and comes back within a screen reader's reach at once.
    // The keyboard goes back as the page's boxes say (boites.js): at once
    // after a letter typed, else once the program waits for the pupil.
    #partir() {
        const d = this.#element;
        d.classList.add("partant");
        d.removeAttribute("aria-modal");
        fenetre().inert = false;
        fenetre().classList.remove("derriere");
        this.#suite.repondue(this);
        setTimeout(() => {
            if (!this.#suite.derniere(this)) {
                this.retirer();
                return;
            }
            this.#suite.partie(this);
            // The close leaves the keyboard where it is: WebKit gives it back
            // to where it was when the box opened.
            const clavier = document.activeElement;
            d.close();
            if (clavier && clavier !== document.activeElement && clavier.isConnected)
                clavier.focus({ preventScroll: true });
            d.classList.remove("partant");
        }, DEPART_BOITE);
    }

    // Out of the page at once: a box answered whose element another took
    // the place of.
    retirer() {
        this.#suite.partie(this);
        this.#element.remove();
    }

    // The keyboard back where it was before the box, if it is still in the
    // box (or nowhere).
    rendre_clavier() {
        if (this.#element.contains(document.activeElement) ||
            document.activeElement === document.body)
            remettre_clavier(this.#avant);
    }
}
