// SPDX-License-Identifier: GPL-3.0-or-later
// The class's learning platform, when it plays the page as a SCORM 1.2
// package: the session opened as the page starts, each finished exercise
// recorded (what the program hands on: its answers and its score, nothing
// else), the session closed as the page is left. With no platform, nothing
// is attempted; a platform that refuses a value or fails is not the pupil's
// business: every call is guarded and nothing of it is shown
// (doc/enseignant.md says what is sent).

const seance_neuve = () => ({ api: null, fermee: false, note: -1, interactions: 0, bilans: [] });
let plateforme = seance_neuve();

// The platform's API in this window or the frames above it, or in the window
// that opened it and its frames, by the usual bounded search; a frame of
// another origin ends a search.
export function api_dans(fenetre) {
    for (let n = 0; fenetre && n <= 7; n++) {
        try {
            const api = fenetre.API;
            if (api && typeof api.LMSInitialize === "function")
                return api;
            if (fenetre.parent === fenetre)
                return null;
            fenetre = fenetre.parent;
        } catch (e) {
            return null;
        }
    }
    return null;
}

export function trouver_api(fenetre) {
    try {
        return api_dans(fenetre) || (fenetre.opener ? api_dans(fenetre.opener) : null);
    } catch (e) {
        return null;
    }
}

// A call of the API as a text, "false" for one that throws.
function appeler(nom, ...valeurs) {
    try {
        return String(plateforme.api[nom](...valeurs));
    } catch (e) {
        return "false";
    }
}

const ecrire_valeur = (cle, valeur) => appeler("LMSSetValue", cle, String(valeur)) === "true";

function ouvrir_seance(fenetre) {
    plateforme.api = trouver_api(fenetre);
    if (!plateforme.api)
        return;
    if (appeler("LMSInitialize", "") !== "true") {
        plateforme.api = null;
        return;
    }
    // A status a past session finished is not taken back.
    const statut = appeler("LMSGetValue", "cmi.core.lesson_status");
    // The start recorded at once: a platform may store only what a commit
    // sends, and its LMSFinish, as the page is left, may never arrive.
    if (!["completed", "passed", "failed"].includes(statut)) {
        ecrire_valeur("cmi.core.lesson_status", "incomplete");
        appeler("LMSCommit", "");
    }
    fenetre.addEventListener("pagehide", fermer_seance);
}

// The program's account of a finished exercise: its answers one by one,
// then its number and score. It is sent once the program has gone on (the
// congratulation shown), or as the page is left.
let reponses_en_cours = [];

export function consigner_reponse(identifiant, oui_non, texte, juste) {
    reponses_en_cours.push({ identifiant, oui_non, texte, juste });
}

export function consigner(numero, note) {
    const reponses = reponses_en_cours;
    reponses_en_cours = [];
    if (!plateforme.api || plateforme.fermee)
        return;
    plateforme.bilans.push({ numero, note, reponses });
    setTimeout(envoyer, 0);
}

// At most 255 characters, as SCORM 1.2 counts them, and no half character.
export function tronquer(texte) {
    let r = "";
    for (const c of texte) {
        if (r.length + c.length > 255)
            break;
        r += c;
    }
    return r;
}

// Whether an exercise's score `note` is written, `meilleure` the best this
// session wrote (-1: none) and `enregistree` what the platform holds (NaN:
// nothing): a later exercise never lowers a score already recorded.
export function note_a_ecrire(note, meilleure, enregistree) {
    return note > meilleure && !(note < enregistree);
}

function envoyer() {
    for (const { numero, note, reponses } of plateforme.bilans.splice(0)) {
        ecrire_valeur("cmi.core.lesson_status", "completed");
        const avant = Number.parseFloat(appeler("LMSGetValue", "cmi.core.score.raw"));
        if (note_a_ecrire(note, plateforme.note, avant)) {
            ecrire_valeur("cmi.core.score.min", 0);
            ecrire_valeur("cmi.core.score.max", 100);
            ecrire_valeur("cmi.core.score.raw", note);
        }
        plateforme.note = Math.max(plateforme.note, note);
        // One interaction an answer, where the platform takes them.
        let n = Number.parseInt(appeler("LMSGetValue", "cmi.interactions._count"), 10);
        if (Number.isInteger(n) && n >= 0) {
            n = Math.max(n, plateforme.interactions);
            for (const r of reponses) {
                const cle = `cmi.interactions.${n}.`;
                if (!ecrire_valeur(cle + "id", `ex${numero}-${r.identifiant}`))
                    break;
                // A Yes/No answer is the choice's letter, "o" or "n".
                ecrire_valeur(cle + "type", r.oui_non ? "choice" : "fill-in");
                ecrire_valeur(cle + "student_response",
                    r.oui_non ? r.texte.slice(0, 1) : tronquer(r.texte));
                ecrire_valeur(cle + "result", r.juste ? "correct" : "wrong");
                plateforme.interactions = ++n;
            }
        }
        appeler("LMSCommit", "");
    }
}

function fermer_seance() {
    if (!plateforme.api || plateforme.fermee)
        return;
    envoyer();
    plateforme.fermee = true;
    appeler("LMSFinish", "");
}

// Opens the session with the platform that plays the page in `fenetre` (the
// page's window), if any.
export function init(fenetre = window) {
    plateforme = seance_neuve();
    reponses_en_cours = [];
    ouvrir_seance(fenetre);
}
