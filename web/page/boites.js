// SPDX-License-Identifier: GPL-3.0-or-later
// The modal boxes: the box of the page's own (page.html), filled for each
// kind, modal by the window's being inert behind it; it lets the keyboard out
// before it leaves. The next opens at once, in a fresh element while the last
// is still leaving (doc/orca_page.md). The first, the introduction, opens
// before the program is ready (ouverture.js).

import { DONNEES_PAGE, fenetre } from "./donnees.js";
import { longueur } from "./pont.js";
import { saisie_brute } from "./saisie.js";
import { imprimer } from "./feuille.js";

export const boite = () => document.getElementById("boite");

// How long the page waits, one duration per purpose (ms). Each was measured
// with Orca and a browser on a busy machine (doc/orca_page.md).
// A box answered is unseen at once, and leaves the page this much later: the
// keyboard's leaving it reaches a screen reader before its removal does.
const DEPART_BOITE = 500;
// The window behind a box takes no click from the start, and leaves a screen
// reader's reach this much later: once the keyboard's entry into the box
// has reached it.
const INERTIE_FENETRE = 500;
// A letter typed this recently has not reached a screen reader yet: Firefox
// tells of it late, and Orca, taking it in after a box or the window has the
// keyboard, takes its own back to where it was typed, silently.
const SAISIE_RECENTE = 500;
// A box opened just after a letter waits until this much time has passed
// since the last box was answered, as every box once did.
const REPOS_APRES_REPONSE = 1000;

let derniere_saisie = -Infinity;
document.addEventListener("input", () => { derniere_saisie = performance.now(); }, true);
const vient_de_taper = () => performance.now() - derniere_saisie < SAISIE_RECENTE;

// When the last box was answered.
let derniere_reponse = -Infinity;

// The next box's text in words (parole.h), which a screen reader is given
// rather than the text seen; the page's own first box has none.
let parole_boite = null;
export function dire_boite(texte) {
    parole_boite = texte;
}

// The box as page.html has it, emptied of the introduction it opens with.
const MODELE_BOITE = (() => {
    const m = boite().cloneNode(true);
    m.removeAttribute("open");
    m.className = "boite";
    m.querySelector("#boite_titre").textContent = "";
    m.querySelector("#boite_message").textContent = "";
    m.querySelector("#boite_boutons").replaceChildren();
    m.querySelector("#boite_lignes").replaceChildren();
    return m;
})();

// The page opens with the introduction drawn by its markup: the first box
// shown is that one, taken as it is.
let ouverte_par_la_page = boite().open;

// The box last opened, shown or leaving; the boxes still leaving the page;
// the box whose keyboard goes back to the window once the program waits for
// the pupil again (Page.attendre), unless it opens another box first.
let courante = null;
const partantes = new Set();
let clavier_a_rendre = null;

// The program has taken the last answer and waits for the pupil.
export function programme_au_repos() {
    const b = clavier_a_rendre;
    clavier_a_rendre = null;
    if (b)
        b.rendre_clavier();
}

// Each kind of box as the program describes it: its buttons' captions, and
// the places of the buttons Enter and Escape press, of the one a close counts
// as, of the one that copies the text and of the one that gives a query's
// text (-1: none).
const descriptions = DONNEES_PAGE.boites;

// The access key of a caption: the letter after "&", or undefined.
function cle_de(legende) {
    const i = legende.indexOf("&");
    return i >= 0 && i + 1 < legende.length ? legende[i + 1] : undefined;
}

// A button from its caption, "&" before its access key, which is underlined
// as on the desktop.
function bouton_boite(legende) {
    const b = document.createElement("button");
    b.type = "button";
    const cle = cle_de(legende);
    if (cle !== undefined) {
        const i = legende.indexOf("&");
        const u = document.createElement("u");
        u.textContent = cle;
        b.append(...[legende.slice(0, i), u, legende.slice(i + 2)].filter((x) => x !== ""));
        b.setAttribute("aria-keyshortcuts", cle);
    } else {
        b.textContent = legende;
    }
    return b;
}

// Fills the box for one kind; gives its buttons.
function remplir_boite(genre, titre, message, valeur, boutons, defaut, au_chargement, dit) {
    const d = boite();
    const saisie = genre === "saisie";
    const redaction = genre === "redaction";
    // The element's own role, a dialog, and none set over it (doc/orca_page.md).
    d.className = "boite " + genre;
    document.getElementById("boite_titre").textContent = titre;
    d.setAttribute("aria-label", titre);
    const texte = document.getElementById("boite_message");
    texte.textContent = redaction ? "" : message;
    texte.hidden = redaction;
    // The query's prompt names its edit box, the write-up's text is its own
    // box, the introduction's text has the keyboard: none is the description.
    if (saisie || redaction || au_chargement)
        d.removeAttribute("aria-description");
    else
        d.setAttribute("aria-description", dit);
    const lignes = document.getElementById("boite_texte");
    lignes.setAttribute("aria-label", titre);
    lignes.value = redaction ? message : "";
    lignes.rows = redaction ? message.split("\n").length + 1 : 2;
    // The write-up is seen, heard and copied from its lines (doc/orca_page.md);
    // the text box above keeps its text, unseen.
    lignes.hidden = true;
    const region = document.getElementById("boite_lignes");
    region.hidden = !redaction;
    region.setAttribute("aria-label", titre);
    region.replaceChildren(...(redaction ? lignes_dites(message, dit) : []));
    const champ = saisie_brute(document.getElementById("boite_saisie"));
    if (saisie)
        champ.setAttribute("aria-label", message);
    else
        champ.removeAttribute("aria-label");
    champ.hidden = !saisie;
    champ.value = saisie ? valeur : "";
    const elements = boutons.map(bouton_boite);
    elements[defaut].classList.add("defaut");
    document.getElementById("boite_boutons").replaceChildren(...elements);
    return elements;
}

// What the box answers by its button `k` (-1: none): a query its edited text
// or null, another box the button's place.
function reponse(genre, k) {
    if (genre === "saisie")
        return k === descriptions[genre].accepte ? document.getElementById("boite_saisie").value
                                                 : null;
    return k;
}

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

// Keeps the query's text within `longueur_max` characters as the pupil sees
// them: an insertion that makes it too long keeps only what fits.
function limiter_saisie(champ, valeur, longueur_max, ecouter) {
    let retenu = valeur;
    let avant_debut = 0, avant_fin = 0;
    ecouter(champ, "beforeinput", () => {
        avant_debut = champ.selectionStart;
        avant_fin = champ.selectionEnd;
    });
    ecouter(champ, "input", () => {
        if (longueur(champ.value) > longueur_max) {
            const debut = retenu.slice(0, avant_debut);
            const fin = retenu.slice(avant_fin);
            const insere = Array.from(champ.value.slice(debut.length,
                                                        champ.value.length - fin.length));
            const garde = tronquer(debut, insere, fin, longueur_max);
            champ.value = debut + garde + fin;
            champ.setSelectionRange(debut.length + garde.length, debut.length + garde.length);
        }
        retenu = champ.value;
    });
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

// One box, from its opening to its leaving the page: it takes the keyboard,
// holds it whatever is pressed beside it, gives it back, and leaves.
class Boite {
    #genre;
    #description;
    #element = null;
    #boutons = [];
    #cles = [];
    #avant = null; // where the keyboard goes back to
    #auditeurs = [];
    #veille = null;
    #inerte = 0;
    // The keyboard's place as the box opens, its last place in the box,
    // whether the box holds it still, and its taking back when lost.
    #entree = null;
    #dedans = null;
    #tient = false;
    #reprise = 0;

    constructor(genre) {
        this.#genre = genre;
        this.#description = descriptions[genre];
    }

    get element() {
        return this.#element;
    }

    // Shows the box; resolves with what it answers (see `reponse`). The
    // last box, `precedente`, may still be leaving.
    ouvrir(precedente, titre, message, valeur, longueur_max, dit) {
        const genre = this.#genre, description = this.#description;
        this.#element = this.#element_libre(precedente);
        const d = this.#element;
        // The introduction, shown as the page loads, before the window.
        const au_chargement = fenetre().hidden;
        this.#boutons = remplir_boite(genre, titre, message, valeur, description.boutons,
                                      description.defaut, au_chargement, dit);
        this.#cles = description.boutons.map(cle_de);
        const boutons = this.#boutons;
        const texte = document.getElementById("boite_message");
        const champ = document.getElementById("boite_saisie");
        const region = document.getElementById("boite_lignes");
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
            ecouter(document.getElementById("boite_fermer"), "click",
                    () => finir(description.fermeture));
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

    // The element the box is shown in: the page's own, or, while the last
    // box is still leaving, a fresh one in its place, which a screen reader
    // takes for a new box (the same element shown again, it says nothing of
    // it). The leaving one's ids change and nothing else: its names are its
    // own texts, not references, and its rules are its classes', so that
    // nothing of it changes for a screen reader (doc/orca_page.md).
    #element_libre(precedente) {
        const d = boite();
        if (!d.open || ouverte_par_la_page) {
            ouverte_par_la_page = false;
            return d;
        }
        // Older ones, which the keyboard has left, leave the page now.
        for (const b of partantes)
            if (b !== precedente)
                b.#retirer();
        for (const e of [d, ...d.querySelectorAll("[id]")])
            e.id += "_partie";
        const neuve = MODELE_BOITE.cloneNode(true);
        d.after(neuve);
        return neuve;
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
    // button with no press to refuse and no focus elsewhere to notice.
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
        const resultat = reponse(this.#genre, k);
        this.#partir();
        return resultat;
    }

    // Unseen at once, and gone from the page a moment later. The window
    // takes clicks and comes back within a screen reader's reach at once.
    // The keyboard goes back where it was at once after a letter typed;
    // otherwise once the program has taken the answer and waits for the
    // pupil, and not if the program opened another box meanwhile: the
    // keyboard then goes from one box straight to the next
    // (doc/orca_page.md).
    #partir() {
        const d = this.#element;
        d.classList.add("partant");
        d.removeAttribute("aria-modal");
        fenetre().inert = false;
        fenetre().classList.remove("derriere");
        derniere_reponse = performance.now();
        partantes.add(this);
        if (vient_de_taper())
            this.rendre_clavier();
        else
            clavier_a_rendre = this;
        setTimeout(() => {
            if (courante !== this) {
                this.#retirer();
                return;
            }
            partantes.delete(this);
            // The close leaves the keyboard where it is: WebKit gives it back
            // to where it was when the box opened.
            const clavier = document.activeElement;
            d.close();
            if (clavier && clavier !== document.activeElement && clavier.isConnected)
                clavier.focus({ preventScroll: true });
            d.classList.remove("partant");
        }, DEPART_BOITE);
    }

    #retirer() {
        partantes.delete(this);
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

// Shows a box of the kind `genre` ("information", "confirmation",
// "avertissement", "saisie", "erreur", "redaction") as its description says;
// resolves with what it answers (see `reponse`). `valeur` is the text a query
// opens with; a query takes at most `longueur_max` characters.
export async function montrer_boite(genre, titre, message, valeur, longueur_max) {
    const dit = parole_boite ?? message;
    parole_boite = null;
    // The keyboard goes from the last box straight to this one.
    clavier_a_rendre = null;
    // A box opens at once, unless a letter was just typed and the last box
    // was answered less than a moment ago: then once that moment is over.
    const reste = derniere_reponse + REPOS_APRES_REPONSE - performance.now();
    if (vient_de_taper() && reste > 0)
        await new Promise((pret) => setTimeout(pret, reste));
    const precedente = courante;
    courante = new Boite(genre);
    return courante.ouvrir(precedente, titre, message, valeur, longueur_max, dit);
}

// The write-up's lines: each seen as written, and heard in words, its name
// (parole.h), which is never copied. Each line takes the keyboard: Chromium
// moves no caret in a read-only text (doc/orca_page.md).
function lignes_dites(vu, dit) {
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
function parcourir_lignes(ev, region) {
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
function copier_vu(ev, region) {
    const s = getSelection();
    if (s.isCollapsed || !s.containsNode(region, true))
        return;
    ev.preventDefault();
    ev.clipboardData.setData("text/plain", texte_vu(region));
}

// Puts the write-up on the clipboard, as Ctrl+C would after Ctrl+A, and
// leaves the keyboard and the selection as they were.
function copier(region) {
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

// The longest start of `insere` (code points) that keeps debut + it + fin
// within `limite` characters as the pupil sees them.
function tronquer(debut, insere, fin, limite) {
    let bas = 0, haut = insere.length;
    while (bas < haut) {
        const milieu = Math.ceil((bas + haut) / 2);
        if (longueur(debut + insere.slice(0, milieu).join("") + fin) <= limite)
            bas = milieu;
        else
            haut = milieu - 1;
    }
    return insere.slice(0, bas).join("");
}
