// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's side of the window: it builds the controls the program asks
// for, hands the pupil's events to it one at a time, and shows the modal
// boxes. Nothing here decides anything about the exercise.
"use strict";

var Page = (function () {
    // Kinds of control and of box come by name from the program; the code
    // of each control's event is the program's own, handed back untouched.
    const SVG = "http://www.w3.org/2000/svg";

    const fenetre = () => document.getElementById("Form1");
    const controles = []; // by the program's numbering
    const ordre = [];     // in creation order, which is tab order
    const unites = [];
    let image = null;

    // --- Events -----------------------------------------------------------
    // The program waits for one event at a time; nothing polls.
    const file = [];
    let reveil = null;

    function signaler(code) {
        if (reveil) {
            const r = reveil;
            reveil = null;
            r(code);
        } else {
            file.push(code);
        }
    }

    function attendre() {
        if (file.length > 0)
            return Promise.resolve(file.shift());
        return new Promise((r) => { reveil = r; });
    }

    // An edit box that types exactly what the pupil types: no spelling
    // marks, no suggestions, no capitals added by a tablet's keyboard.
    function saisie_brute(e) {
        e.type = "text";
        e.spellcheck = false;
        e.autocomplete = "off";
        e.setAttribute("autocapitalize", "off");
        e.setAttribute("autocorrect", "off");
        return e;
    }

    // What a tablet's on-screen keyboard offers in each box: the decimal
    // keypad for the lengths, areas and sum, capitals for the triangle's name
    // and its long side (never corrected: see saisie_brute).
    const CLAVIERS = {
        case_reponse: ["decimal", "off"], resultat: ["decimal", "off"],
        info1: ["text", "characters"], info2: ["text", "characters"],
    };

    function svg(nom, attributs) {
        const e = document.createElementNS(SVG, nom);
        for (const [a, v] of Object.entries(attributs))
            e.setAttribute(a, v);
        return e;
    }

    // --- Building the window ---------------------------------------------

    // The sketch: black lines two pixels wide on a transparent ground.
    function creer_image(largeur, hauteur) {
        image = svg("svg", {
            width: largeur, height: hauteur, viewBox: `0 0 ${largeur} ${hauteur}`,
            role: "img", "shape-rendering": "crispEdges",
        });
        image.appendChild(svg("g", { fill: "none", stroke: "#000", "stroke-width": 2 }));
        return image;
    }

    // One square of the sketch: its side a-b, then its outer corners. The
    // side of the last one, the long side, is drawn over them in red.
    function carre(points) {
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

    // The down arrow, as the desktop draws it from DejaVu Sans (U+2B07 at
    // 27 pixels) in a label of 23 x 32: the same outline, whatever fonts the
    // machine has. The label keeps its caption, the arrow character.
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

    function fenetre_(largeur, hauteur) {
        fenetre().style.width = largeur + "px";
        fenetre().style.height = hauteur + "px";
        ajuster();
    }

    function creer(indice, nom, genre, gauche, haut, largeur, hauteur, texte, visible, bulle, code,
                   ajuste) {
        let e;
        switch (genre) {
        case "image":
            e = creer_image(largeur, hauteur);
            break;
        case "fleche":
            e = creer_fleche(texte);
            break;
        case "etiquette":
            e = document.createElement("div");
            e.className = "etiquette";
            e.textContent = texte;
            break;
        case "saisie":
            e = saisie_brute(document.createElement("input"));
            e.value = texte;
            if (code)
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
        case "panneau":
            e = document.createElement("div");
            e.className = "panneau";
            e.textContent = texte;
            break;
        case "liste":
            e = creer_liste(code);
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
        if (nom in CLAVIERS) {
            e.inputMode = CLAVIERS[nom][0];
            e.setAttribute("autocapitalize", CLAVIERS[nom][1]);
        }
        e.style.left = gauche + "px";
        e.style.top = haut + "px";
        if (!ajuste) {
            e.style.width = largeur + "px";
            e.style.height = hauteur + "px";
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

    // --- The unit list ----------------------------------------------------
    // An editable list: its text completes inline from the first item that
    // begins with what was typed, in the item's own spelling; only the
    // pupil's choice or typing counts as a change.

    function creer_liste(code) {
        const e = saisie_brute(document.createElement("input"));
        e.setAttribute("role", "combobox");
        e.setAttribute("aria-autocomplete", "inline");
        e.setAttribute("aria-expanded", "false");
        e.setAttribute("aria-controls", "info4_liste");

        const liste = document.createElement("ul");
        liste.id = "info4_liste";
        liste.setAttribute("role", "listbox");
        liste.hidden = true;
        unites.forEach((u, i) => {
            const o = document.createElement("li");
            o.id = "info4_" + i;
            o.setAttribute("role", "option");
            o.setAttribute("aria-selected", "false");
            o.textContent = u;
            // Keep the focus in the box while an item is chosen with the mouse.
            o.addEventListener("mousedown", (ev) => ev.preventDefault());
            o.addEventListener("click", () => choisir(i));
            liste.appendChild(o);
        });
        const bouton = document.createElement("div");
        bouton.className = "bouton_liste";
        bouton.setAttribute("aria-hidden", "true");
        bouton.addEventListener("mousedown", (ev) => {
            ev.preventDefault();
            if (e.disabled)
                return;
            e.focus();
            liste.hidden ? ouvrir() : fermer();
        });
        e.bouton_liste = bouton;
        e.liste = liste;

        let surligne = -1;
        const options = () => liste.querySelectorAll("li");
        function surligner(i) {
            options().forEach((o, k) => o.setAttribute("aria-selected", String(k === i)));
            surligne = i;
            if (i >= 0) {
                e.setAttribute("aria-activedescendant", "info4_" + i);
                options()[i].scrollIntoView({ block: "nearest" });
            } else {
                e.removeAttribute("aria-activedescendant");
            }
        }
        function ouvrir() {
            liste.style.left = e.style.left;
            liste.style.top = (parseInt(e.style.top, 10) + e.offsetHeight) + "px";
            liste.hidden = false;
            e.setAttribute("aria-expanded", "true");
            surligner(unites.indexOf(e.value));
        }
        function fermer() {
            liste.hidden = true;
            e.setAttribute("aria-expanded", "false");
            surligner(-1);
        }
        function choisir(i) {
            e.value = unites[i];
            fermer();
            e.select();
            signaler(code);
        }
        e.fermer_liste = fermer;

        e.addEventListener("keydown", (ev) => {
            if (ev.isComposing)
                return;
            const ouverte = !liste.hidden;
            const bas = ev.key === "ArrowDown", haut = ev.key === "ArrowUp";
            if ((bas && ev.altKey) || ev.key === "F4") {
                ev.preventDefault();
                ouverte ? fermer() : ouvrir();
            } else if (ouverte && (bas || haut)) {
                ev.preventDefault();
                const n = unites.length;
                surligner(surligne < 0 ? 0 : Math.min(n - 1, Math.max(0, surligne + (bas ? 1 : -1))));
            } else if (ouverte && (ev.key === "Enter" || ev.key === " ")) {
                ev.preventDefault();
                if (surligne >= 0)
                    choisir(surligne);
                else
                    fermer();
            } else if (ouverte && ev.key === "Escape") {
                ev.preventDefault();
                fermer();
            } else if (bas || haut) {
                // Up and down step through the items, each step a choice.
                ev.preventDefault();
                const i = unites.indexOf(e.value);
                const j = i < 0 ? 0 : i + (bas ? 1 : -1);
                if (j >= 0 && j < unites.length && j !== i) {
                    e.value = unites[j];
                    e.select();
                    signaler(code);
                }
            }
        });
        e.addEventListener("blur", fermer);
        e.addEventListener("input", (ev) => {
            const tape = e.value;
            const fin = e.selectionStart === tape.length && e.selectionEnd === tape.length;
            if (ev.inputType === "insertText" && fin && tape !== "") {
                const bas = tape.toLowerCase();
                const element = unites.find((u) => u.toLowerCase().startsWith(bas));
                if (element !== undefined) {
                    e.value = element;
                    e.setSelectionRange(tape.length, element.length);
                }
            }
            signaler(code);
        });
        return e;
    }

    // --- Operations on controls -------------------------------------------

    // How long a screen reader is given to take in one change before the
    // next that depends on it (ms): a control or box leaving the page after
    // the keyboard left it, the window leaving its reach after the keyboard
    // entered a box, a box opening after the last one left. Busy, Chromium
    // and Orca took longer than two frames.
    const MOMENT_LECTEUR = 500;

    function cherchable(e) {
        return !e.hidden && !e.classList.contains("partant") && !e.disabled && (e.tagName === "INPUT" || e.tagName === "BUTTON" ||
                                            e.tagName === "TEXTAREA");
    }

    // A control that loses the focus by being hidden or disabled hands it to
    // the next one in tab order, as the desktop does.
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

    function texte(i) {
        const e = controles[i];
        if (e.dataset && e.dataset.legende !== undefined)
            return e.dataset.legende;
        if ("value" in e && e.tagName !== "BUTTON")
            return e.value;
        return e.textContent;
    }

    function ecrire(i, t) {
        const e = controles[i];
        if (e.dataset && e.dataset.legende !== undefined)
            e.dataset.legende = t;
        else if ("value" in e && e.tagName !== "BUTTON")
            e.value = t;
        else
            e.textContent = t;
    }

    function montrer(i, visible) {
        const e = controles[i];
        const avait_le_clavier = !visible && !e.hidden && document.activeElement === e;
        if (!visible)
            ceder_focus(e);
        if (avait_le_clavier) {
            // Unseen at once, gone from the page at the pupil's next key or
            // half a second later: Orca, told that the control holding its
            // focus left before it is told where the focus went (Chromium
            // tells the focus last, and late when busy), moves there without
            // a word and then keeps quiet.
            // Tab passes it by meanwhile; it leaves no sooner than that,
            // even at a key: Orca keeps quiet on a focus move that comes
            // with the removal of a control ("Nouvelle recherche", then
            // Tab, was not heard).
            e.classList.add("partant");
            e.tabIndex = -1;
            setTimeout(() => {
                if (e.classList.contains("partant")) {
                    e.classList.remove("partant");
                    e.removeAttribute("tabindex");
                    e.hidden = true;
                }
            }, MOMENT_LECTEUR);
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

    // The list's arrow button lies inside the right end of its box.
    function placer_bouton_liste(e) {
        const b = e.bouton_liste;
        b.style.left = (parseInt(e.style.left, 10) + parseInt(e.style.width, 10) - 20) + "px";
        b.style.top = (parseInt(e.style.top, 10) + 1) + "px";
        b.style.height = (parseInt(e.style.height, 10) - 2) + "px";
    }

    function placer(i, gauche, haut) {
        const e = controles[i];
        e.style.left = gauche + "px";
        e.style.top = haut + "px";
        if (e.liste)
            placer_bouton_liste(e);
    }

    function focaliser(i) {
        controles[i].focus();
    }

    function activer(i, actif) {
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

    // The window appears once its creation handler is done (the
    // introduction is shown alone, and sooner: nothing of the window is laid
    // out or drawn before it), and the first box in tab order takes the
    // focus.
    function afficher() {
        fenetre().hidden = false;
        const e = ordre.find(cherchable);
        if (e)
            e.focus();
    }

    function decrire(i, nom, description) {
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

    // Says a text to a screen reader without moving the keyboard. The text
    // arrives as a new node each time, so the same words said twice are
    // heard twice.
    function annoncer(texte) {
        const annonce = document.getElementById("annonce");
        annonce.replaceChildren(document.createTextNode(texte));
    }

    // --- Modal boxes --------------------------------------------------------

    const boite = () => document.getElementById("boite");

    function bouton_boite(texte, cle) {
        const b = document.createElement("button");
        b.type = "button";
        if (cle) {
            // The access key is underlined, as on the desktop.
            const u = document.createElement("u");
            u.textContent = texte[0];
            b.append(u, texte.slice(1));
            b.setAttribute("aria-keyshortcuts", texte[0]);
        } else {
            b.textContent = texte;
        }
        return b;
    }

    // Settled half a second after the last box left the page, when Chromium
    // has told screen readers, even when busy, that it left and where the
    // keyboard went: a box shown sooner is the same object to Orca, with
    // another text, and it says nothing of it.
    let boite_partie = Promise.resolve();

    // Shows a box of the kind `genre` ("information", "confirmation",
    // "avertissement", "saisie", "erreur", "redaction"); resolves with the place
    // of the button pressed (-1 for a question closed otherwise), the edited
    // text of a query (null when cancelled). `valeur` is the text a query opens
    // with, or the caption of the write-up's copy button; a query takes at most
    // `longueur_max` characters.
    async function montrer_boite(genre, titre, message, valeur, longueur_max) {
        await boite_partie;
        const d = boite();
        const question = genre === "confirmation" || genre === "avertissement";
        const saisie = genre === "saisie";
        const redaction = genre === "redaction";
        // The introduction, shown as the page loads, before the window.
        const au_chargement = fenetre().hidden;
        // The element's own role, a dialog, and none set over it: Firefox
        // tells screen readers that a box with a role of the page's own is a
        // window coming and going, and Orca, at each, leaves focus mode where
        // the pupil types.
        d.className = genre;
        document.getElementById("boite_titre").textContent = titre;
        const texte = document.getElementById("boite_message");
        texte.textContent = redaction ? "" : message;
        texte.hidden = redaction;
        // The query's prompt names its edit box; as the box's description
        // too, it was heard twice. The write-up's text is its own box. The
        // introduction's text has the keyboard (below), and is read as such.
        if (saisie || redaction || au_chargement)
            d.removeAttribute("aria-describedby");
        else
            d.setAttribute("aria-describedby", "boite_message");
        const lignes = document.getElementById("boite_texte");
        lignes.hidden = !redaction;
        lignes.value = redaction ? message : "";
        lignes.rows = redaction ? message.split("\n").length + 1 : 2;
        const champ = saisie_brute(document.getElementById("boite_saisie"));
        champ.hidden = !saisie;
        champ.value = saisie ? valeur : "";
        const rangee = document.getElementById("boite_boutons");
        rangee.replaceChildren();
        const textes = question ? ["Yes", "No"] : saisie ? ["OK", "Cancel"]
                     : redaction ? [valeur, "OK"] : ["OK"];
        const boutons = textes.map((t) => bouton_boite(t, question));
        const defaut = redaction ? 1 : 0; // OK or Yes: what Enter presses
        boutons[defaut].classList.add("defaut");
        rangee.append(...boutons);
        const fermer = document.getElementById("boite_fermer");
        const avant = document.activeElement;

        return new Promise((resoudre) => {
            let retenu = saisie ? valeur : "";
            const auditeurs = [];
            const ecouter = (cible, type, f) => {
                cible.addEventListener(type, f);
                auditeurs.push([cible, type, f]);
            };
            let veille = null, inerte = 0;
            const finir = (resultat) => {
                for (const [cible, type, f] of auditeurs)
                    cible.removeEventListener(type, f);
                if (veille) {
                    veille.onclose = null;
                    veille.destroy();
                }
                // Unseen at once, the window behind takes the keyboard back,
                // and the box leaves the page half a second later, once Orca
                // has taken the focus move: Firefox tells of a box's removal
                // before the focus move that comes with it, and Orca, seeing
                // the box that held its focus gone, moves silently to where
                // the keyboard is, then says nothing of it and stays out of
                // focus mode, so that the pupil's digits become its own
                // commands.
                d.classList.add("partant");
                d.removeAttribute("aria-modal");
                clearTimeout(inerte);
                fenetre().inert = false;
                fenetre().classList.remove("derriere");
                boite_partie = new Promise((pret) => setTimeout(() => {
                    // The close leaves the keyboard where it is: WebKit gives
                    // it back to where it was when the box opened.
                    const clavier = document.activeElement;
                    d.close();
                    if (clavier && clavier !== document.activeElement && clavier.isConnected)
                        clavier.focus({ preventScroll: true });
                    d.classList.remove("partant");
                    setTimeout(pret, MOMENT_LECTEUR);
                }, MOMENT_LECTEUR));
                // The keyboard goes back where it was, as the desktop gives it
                // back to the window's focused control.
                if (avant && avant !== document.body && avant.isConnected && !avant.hidden &&
                    !avant.disabled) {
                    avant.focus({ preventScroll: true });
                    // A click in the box left the document's caret there: put it
                    // back in the text box as it was, so that Ctrl+A selects its text.
                    if (typeof avant.setSelectionRange === "function" &&
                        avant.selectionStart !== null)
                        avant.setSelectionRange(avant.selectionStart, avant.selectionEnd,
                                                avant.selectionDirection);
                }
                resoudre(resultat);
            };
            // What Escape answers, and what a close gives.
            const echap = () => finir(question ? 1 : saisie ? null : 0);
            const ferme = () => finir(question ? -1 : saisie ? null : 0);
            boutons.forEach((b, k) => ecouter(b, "click", () => {
                if (saisie)
                    finir(k === 0 ? champ.value : null);
                else if (redaction && k === 0)
                    copier(lignes);
                else
                    finir(k);
            }));
            ecouter(fermer, "click", ferme);
            ecouter(d, "keydown", (ev) => {
                if (ev.isComposing)
                    return;
                if (ev.key === "Escape") {
                    ev.preventDefault();
                    echap();
                } else if (question && !ev.ctrlKey && !ev.metaKey &&
                           (ev.key === "y" || ev.key === "Y" || ev.key === "n" || ev.key === "N" ||
                            (ev.altKey && (ev.code === "KeyY" || ev.code === "KeyN")))) {
                    ev.preventDefault();
                    const oui = ev.key.toLowerCase() === "y" || ev.code === "KeyY";
                    finir(oui ? 0 : 1);
                } else if (ev.key === "Enter" && (ev.target === champ || ev.target === lignes ||
                                                  (!ev.altKey && !ev.ctrlKey && !ev.metaKey))) {
                    // Enter presses the button that has the keyboard, else the
                    // default one (from the query's box or the write-up's
                    // text, whatever the modifiers), by the page's hand:
                    // Firefox makes no click of an Enter on a button in a
                    // modal box.
                    ev.preventDefault();
                    const k = boutons.indexOf(document.activeElement);
                    boutons[k >= 0 ? k : defaut].click();
                }
            });
            // The browser's own close request (a phone's back gesture)
            // counts as Escape, where the browser lets a page hear it.
            if (typeof CloseWatcher === "function") {
                veille = new CloseWatcher();
                veille.onclose = echap;
            }
            if (saisie) {
                // Where the text stood before each edit, so that an insertion
                // that makes it too long keeps only what fits.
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
                        champ.setSelectionRange(debut.length + garde.length,
                                                debut.length + garde.length);
                    }
                    retenu = champ.value;
                });
            }
            // What was announced before the box is not announced again when
            // it closes: Chromium reads the live region anew once the page
            // behind the box is no longer inert.
            document.getElementById("annonce").replaceChildren();
            // Shown as a box of the page's own, modal by the window's being
            // inert behind it, rather than by the browser: a box the browser
            // holds modal cannot let the keyboard out before it leaves (see
            // `finir`).
            d.show();
            d.setAttribute("aria-modal", "true");
            if (saisie) {
                champ.focus();
                champ.select();
            } else if (redaction) {
                // The text has the keyboard: its lines are read one by one as
                // the caret moves, and Ctrl+A, Ctrl+C work at once.
                lignes.focus();
                lignes.setSelectionRange(0, 0);
                lignes.scrollTop = 0;
            } else if (au_chargement) {
                // The introduction opens as the page loads, before a screen
                // reader follows the keyboard: it then reads the page
                // from where the keyboard is, so the keyboard starts on the
                // text (on the button, only the button was read). Enter
                // still presses the button.
                texte.focus();
            } else {
                boutons[0].focus();
            }
            // The window behind takes no click from now on, and leaves a
            // screen reader's reach half a second later: Firefox tells of its
            // leaving before the focus move into the box, and Orca, seeing
            // the control it had its focus on gone, keeps quiet as the
            // keyboard enters the box (the vertex query's prompt was not
            // heard). Tab stays in the box meanwhile.
            fenetre().classList.add("derriere");
            inerte = setTimeout(() => { fenetre().inert = true; }, MOMENT_LECTEUR);
        });
    }

    // Puts the write-up on the clipboard, as Ctrl+C would after Ctrl+A, and
    // leaves the caret where it was.
    function copier(lignes) {
        const debut = lignes.selectionStart, fin = lignes.selectionEnd;
        lignes.focus();
        lignes.select();
        let fait = false;
        try {
            fait = document.execCommand("copy");
        } catch (e) {
            fait = false;
        }
        if (!fait && navigator.clipboard)
            navigator.clipboard.writeText(lignes.value).catch(() => {});
        lignes.setSelectionRange(debut, fin);
    }

    // The longest start of `insere` (code points) that keeps debut + it +
    // fin within `limite` characters as the pupil sees them, counted by the
    // program itself.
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

    function longueur(texte) {
        const n = lengthBytesUTF8(texte) + 1;
        const p = _malloc(n);
        stringToUTF8(texte, p, n);
        const resultat = _trigonex_caracteres(p);
        _free(p);
        return resultat;
    }

    // --- Fitting the window to the screen --------------------------------

    function ajuster() {
        const f = fenetre();
        const echelle = Math.min(1, window.innerWidth / parseInt(f.style.width, 10),
                                 window.innerHeight / parseInt(f.style.height, 10));
        // A transform rather than CSS zoom: WebKit lays a zoomed window out
        // smaller but reports it, to the page and to clicks, at full size.
        // Shrunk, it is centred on the screen by hand: the grid would put a
        // window larger than the screen at its top left corner.
        const reduite = echelle < 1;
        f.style.position = reduite ? "absolute" : "";
        f.style.left = f.style.top = reduite ? "50%" : "";
        f.style.transform = reduite ? `translate(-50%, -50%) scale(${echelle})` : "";
    }

    return {
        attendre, creer, carre, texte, ecrire, montrer, placer, focaliser, activer, afficher,
        decrire, annoncer, montrer_boite, ajuster, fenetre: fenetre_,
        ajouter_unite: (u) => { unites.push(u); },
    };
})();

window.addEventListener("resize", Page.ajuster);
// A click on a label, the sketch or the background leaves the keyboard where
// it was, as on the desktop: only the boxes, the list and the buttons take it.
document.addEventListener("mousedown", (ev) => {
    if (!ev.target.closest("input:enabled, button:enabled, textarea:enabled"))
        ev.preventDefault();
});
// Buttons are pressed by the page's hand, Enter at once and Space when it is
// let go, as the browsers do natively: Firefox makes no click of keys sent to
// a button by its remote agent, and an engine's own way should not decide
// whether a pupil can go on.
let espace_sur = null;
document.addEventListener("keydown", (ev) => {
    const b = ev.target;
    if (ev.defaultPrevented || ev.isComposing || !(b instanceof HTMLButtonElement) ||
        ev.altKey || ev.ctrlKey || ev.metaKey)
        return;
    if (ev.key === "Enter") {
        ev.preventDefault();
        b.click();
    } else if (ev.key === " ") {
        ev.preventDefault();
        espace_sur = b;
    }
});
document.addEventListener("keyup", (ev) => {
    const b = espace_sur;
    if (ev.key !== " " || b === null)
        return;
    espace_sur = null;
    ev.preventDefault();
    if (ev.target === b && !b.disabled)
        b.click();
});
// Tab goes round inside the window, or inside the box while one is open, as
// on the desktop: past the last control it comes back to the first, not to
// the browser's own controls.
document.addEventListener("keydown", (ev) => {
    if (ev.key !== "Tab" || ev.defaultPrevented || ev.altKey || ev.ctrlKey || ev.metaKey)
        return;
    const d = document.getElementById("boite");
    const dedans = d.open && !d.classList.contains("partant") ? d : document.getElementById("Form1");
    const arrets = [...dedans.querySelectorAll("input, button, textarea")].filter(
        (e) => !e.disabled && e.tabIndex >= 0 && e.getClientRects().length > 0);
    if (arrets.length === 0)
        return;
    const i = arrets.indexOf(document.activeElement);
    if (i < 0 || i === (ev.shiftKey ? 0 : arrets.length - 1)) {
        ev.preventDefault();
        arrets[ev.shiftKey ? arrets.length - 1 : 0].focus();
    }
});
