// SPDX-License-Identifier: GPL-3.0-or-later
// The modal boxes: the box of the page's own (page.html), filled for each
// kind, modal by the window's being inert behind it; it lets the keyboard out
// before it leaves. The next opens at once, in a fresh element while the last
// is still leaving (doc/orca_page.md). The first, the introduction, opens
// before the program is ready.

const boite = () => document.getElementById("boite");

// A letter typed a screen reader's moment ago or less, in the window or in a
// box: Firefox tells a screen reader of it late, and Orca, taking it in after
// a box or the window has the keyboard, takes its own back to where it was
// typed, silently (doc/orca_page.md).
let derniere_saisie = -Infinity;
document.addEventListener("input", () => { derniere_saisie = performance.now(); }, true);
const vient_de_taper = () => performance.now() - derniere_saisie < MOMENT_LECTEUR;

// When the last box was answered: a box opened just after a letter was typed
// waits until it has left the page, and a moment more.
let derniere_reponse = -Infinity;

// The next box's text in words (parole.h), which a screen reader is given
// rather than the text seen; the page's own first box has none.
let parole_boite = null;
function dire_boite(texte) {
    parole_boite = texte;
}

// The box as page.html has it, empty.
const MODELE_BOITE = boite().cloneNode(true);

// The element the next box is shown in: the page's own, or, while the last
// box is still leaving, a fresh one in its place, which a screen reader takes
// for a new box (the same element shown again, it says nothing of it). The
// leaving one's ids change and nothing else: its names are its own texts, not
// references, and its rules are its classes', so that nothing of it changes
// for a screen reader (doc/orca_page.md).
function boite_libre() {
    const d = boite();
    if (!d.open)
        return d;
    // Older ones, which the keyboard has left, leave the page now.
    for (const e of document.querySelectorAll("dialog.partant:not(#boite)"))
        e.remove();
    for (const e of [d, ...d.querySelectorAll("[id]")])
        e.id += "_partie";
    const neuve = MODELE_BOITE.cloneNode(true);
    d.after(neuve);
    return neuve;
}

// Each kind of box as the program describes it: its buttons' captions, and
// the places of the buttons Enter and Escape press, of the one a close counts
// as, of the one that copies the text and of the one that gives a query's
// text (-1: none).
const descriptions = DONNEES_PAGE.boites;

// A button from its caption, "&" before its access key, which is underlined
// as on the desktop.
function bouton_boite(legende) {
    const b = document.createElement("button");
    b.type = "button";
    const i = legende.indexOf("&");
    if (i >= 0 && i + 1 < legende.length) {
        const cle = legende[i + 1];
        const u = document.createElement("u");
        u.textContent = cle;
        b.append(...[legende.slice(0, i), u, legende.slice(i + 2)].filter((x) => x !== ""));
        b.setAttribute("aria-keyshortcuts", cle);
        b.cle = cle;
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

// The box `d` leaves: unseen at once, and gone from the page a screen
// reader's moment later. The window takes clicks and comes back within a
// screen reader's reach at once. The keyboard goes back where it was at once
// after a letter typed; otherwise once the program has taken the answer, and
// not if the program opened another box meanwhile: the keyboard then goes
// from one box straight to the next (doc/orca_page.md).
function quitter_boite(d, avant) {
    d.classList.add("partant");
    d.removeAttribute("aria-modal");
    fenetre().inert = false;
    fenetre().classList.remove("derriere");
    derniere_reponse = performance.now();
    const revenir = () => {
        if (d.contains(document.activeElement) || document.activeElement === document.body)
            rendre_clavier(avant);
    };
    if (vient_de_taper())
        revenir();
    else
        setTimeout(() => {
            if (boite() === d)
                revenir();
        }, 0);
    setTimeout(() => {
        if (d !== boite()) {
            d.remove();
            return;
        }
        // The close leaves the keyboard where it is: WebKit gives it back to
        // where it was when the box opened.
        const clavier = document.activeElement;
        d.close();
        if (clavier && clavier !== document.activeElement && clavier.isConnected)
            clavier.focus({ preventScroll: true });
        d.classList.remove("partant");
    }, MOMENT_LECTEUR);
}

function rendre_clavier(avant) {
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

// The button a key presses in the box: an access key, alone or with Alt;
// Enter the button that has the keyboard, else the default one (from the
// query's box or the write-up's text whatever the modifiers: Firefox makes no
// click of an Enter on a button in a modal box). -1: none.
function bouton_de_la_touche(ev, boutons, defaut, dans_un_texte) {
    if (!ev.ctrlKey && !ev.metaKey) {
        const touche = (b) => b.cle !== undefined && ev.key.toLowerCase() === b.cle.toLowerCase();
        const code = (b) => b.cle !== undefined && ev.code === "Key" + b.cle.toUpperCase();
        if (boutons.some(touche) || (ev.altKey && boutons.some(code)))
            return boutons.findIndex((b) => touche(b) || code(b));
    }
    if (ev.key === "Enter" && (dans_un_texte || (!ev.altKey && !ev.ctrlKey && !ev.metaKey))) {
        const k = boutons.indexOf(document.activeElement);
        return k >= 0 ? k : defaut;
    }
    return -1;
}

// Shows a box of the kind `genre` ("information", "confirmation",
// "avertissement", "saisie", "erreur", "redaction") as its description says;
// resolves with what it answers (see `reponse`). `valeur` is the text a query
// opens with; a query takes at most `longueur_max` characters.
async function montrer_boite(genre, titre, message, valeur, longueur_max) {
    const dit = parole_boite ?? message;
    parole_boite = null;
    // The program's first box is the one open since the page was read
    // (ouverture.js): it gets its answer, kept if the pupil gave it before
    // the program was ready.
    const deja = reponse_ouverture;
    reponse_ouverture = null;
    if (deja !== null) {
        const o = DONNEES_PAGE.ouverture;
        if (o.genre === genre && o.titre === titre && o.message === message)
            return deja;
        await deja;
    }
    // A box opens at once, unless a letter was just typed and the last box
    // left less than a moment ago: then when that moment is over.
    const reste = derniere_reponse + 2 * MOMENT_LECTEUR - performance.now();
    if (vient_de_taper() && reste > 0)
        await new Promise((pret) => setTimeout(pret, reste));
    const precedente = boite();
    const d = boite_libre();
    const description = descriptions[genre];
    // The introduction, shown as the page loads, before the window.
    const au_chargement = fenetre().hidden;
    const boutons = remplir_boite(genre, titre, message, valeur, description.boutons,
                                  description.defaut, au_chargement, dit);
    const texte = document.getElementById("boite_message");
    const lignes = document.getElementById("boite_texte");
    const champ = document.getElementById("boite_saisie");
    const region = document.getElementById("boite_lignes");
    // Where the keyboard goes back to: from a box still leaving, where it
    // would have gone back to.
    const avant = precedente !== d && precedente.contains(document.activeElement)
        ? precedente.avant : document.activeElement;
    d.avant = avant;

    return new Promise((resoudre) => {
        const auditeurs = [];
        const ecouter = (cible, type, f, options) => {
            cible.addEventListener(type, f, options);
            auditeurs.push([cible, type, f, options]);
        };
        let veille = null, inerte = 0;
        const finir = (k) => {
            for (const [cible, type, f, options] of auditeurs)
                cible.removeEventListener(type, f, options);
            if (veille) {
                veille.onclose = null;
                veille.destroy();
            }
            clearTimeout(inerte);
            const resultat = reponse(genre, k);
            quitter_boite(d, avant);
            resoudre(resultat);
        };
        const presser = (k) => {
            if (k === description.copie)
                copier(region);
            else
                finir(k);
        };
        const echap = () => finir(description.echap);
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
            const k = bouton_de_la_touche(ev, boutons, description.defaut,
                                          ev.target === champ || region.contains(ev.target));
            if (k < 0)
                return;
            ev.preventDefault();
            if (ev.key === "Enter")
                boutons[k].click();
            else
                finir(k);
        });
        // The browser's own close request (a phone's back gesture) counts as
        // Escape, where the browser lets a page hear it.
        if (typeof CloseWatcher === "function") {
            veille = new CloseWatcher();
            veille.onclose = echap;
        }
        if (genre === "redaction") {
            ecouter(region, "keydown", (ev) => parcourir_lignes(ev, region));
            // Before any other: a selection of the whole page copies the lines too.
            ecouter(document, "copy", (ev) => copier_vu(ev, region), true);
        }
        if (genre === "saisie")
            limiter_saisie(champ, valeur, longueur_max, ecouter);
        // What was announced before the box is not announced again when it
        // closes (Chromium reads the live region anew).
        document.getElementById("annonce").replaceChildren();
        d.show();
        d.setAttribute("aria-modal", "true");
        if (genre === "saisie") {
            champ.focus();
            champ.select();
        } else if (genre === "redaction") {
            // Its lines are read one by one as the keyboard goes down, and
            // Ctrl+A, Ctrl+C work at once.
            region.firstElementChild.focus();
            region.scrollTop = 0;
        } else if (au_chargement) {
            // Read from where the keyboard is as the page loads
            // (doc/orca_page.md); Enter still presses the button.
            texte.focus();
        } else {
            boutons[0].focus();
        }
        // The window takes no click from now on, and leaves a screen reader's
        // reach a moment later; Tab stays in the box meanwhile.
        fenetre().classList.add("derriere");
        inerte = setTimeout(() => { fenetre().inert = true; }, MOMENT_LECTEUR);
    });
}

// The write-up's lines: each seen as written, and heard in words, its name
// (parole.h), which is never copied. Each line takes the keyboard: Chromium
// moves no caret in a read-only text (doc/orca_page.md).
function lignes_dites(vu, dit) {
    const dites = dit.split("\n");
    return vu.split("\n").map((texte, i) => {
        const ligne = document.createElement("div");
        ligne.className = "ligne";
        ligne.tabIndex = -1;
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
    if (j >= 0 && j < lignes.length)
        lignes[j].focus();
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
