# SPDX-License-Identifier: GPL-3.0-or-later
"""One run of the page in a headless Chromium, driven as a pupil would,
with the checks a careful onlooker or a screen reader's user would make at
each step: which controls are shown and where, what the sketch's labels
say, what the accessibility tree calls every control and every box, where
the keyboard is, and that the page asks for nothing over the network.

The same steps as the desktop program's whole-program tests, with the same
expected texts (tests/harness/textes.py); the window is driven with the
mouse or with the keyboard alone."""

import os
import sys
import time

from tests.harness import textes as T
from tests.harness.deroulement import Deroulement
from tests.harness.donnees import PLACE_UNITE_SOMME, UNITES
from tests.harness.echecs import Echec, egal, rapporter, verifier
from tests.page.chromium import ErreurNavigateur
from tests.page.moteurs import MOTEURS, onglet as nouvel_onglet

# The controls of the window (the layout table's names), and the roles the
# accessibility tree may give each kind.
CONTROLES = ("Image1", "sommet0", "sommet1", "sommet2", "cote1", "cote2", "cote0", "aire1",
             "aire2", "aire0", "etape1", "etape2", "fleche", "etape4", "etape5", "case_reponse",
             "info1", "info2", "Button1", "question", "Button2", "Button3", "info4", "Button4",
             "unite", "Memo1", "resultat", "Button5")
CHAMPS = ("case_reponse", "info1", "info2", "unite", "resultat", "Memo1")
BOUTONS = ("Button1", "Button2", "Button3", "Button4", "Button5")
ROLES = {**{n: {"textbox"} for n in CHAMPS}, **{n: {"button"} for n in BOUTONS},
         "info4": {"combobox"}, "Image1": {"image", "img", "graphics-document"}}

ENTREE = "Enter"


class SeancePage(Deroulement):
    ENTREE = ENTREE
    AUTOUR = ()  # Tab goes round from the last control to the first, as on the desktop
    FERMER = "fermer"  # the page draws its boxes, their close button included

    def __init__(self, onglet, page, mode):
        super().__init__()
        verifier(mode in ("souris", "clavier", "doigt"), f"mode inconnu {mode}")
        self.o = onglet
        self.page = page
        self.mode = mode
        self.boites_vues = 0  # boxes opened so far, each one checked
        self.touches = []

    def journal(self, ligne):
        self.o.journal(ligne)

    # -- reading the page

    def lire(self):
        etat = self.o.lire()
        verifier(etat is not None, "la fenêtre #Form1 n'existe pas")
        return etat

    def decrire(self):
        """A short account of what is on screen, for failure messages."""
        e = self.o.lire()
        if not e:
            return "pas de fenêtre"
        if e["boite"]:
            b = e["boite"]
            return (f"boîte {b['role']} « {b['titre']} » : « {b['message']} » boutons "
                    f"{[x['texte'] for x in b['boutons']]} focus {e['focus']} "
                    f"(ouvertures {e['ouvertures']})")
        montres = {n: c["texte"] for n, c in e["controles"].items() if c["montre"]}
        return f"fenêtre : {montres} ; focus {e['focus']}"

    def attendre(self, condition, quoi, delai=20.0):
        return self.o.attendre(condition, quoi, delai=delai, etat=self.decrire)

    # -- boxes

    def boite(self, texte, titre=T.TITRE_INFORMATION, boutons=("OK",), saisie=False):
        """Waits for the next box, checks it as drawn and as a screen reader
        gets it, and returns what was read of it. `saisie`: the box is a
        query, its text the name of its edit box."""
        attendu = self.boites_vues + 1
        # The page's first box has the keyboard on its text, which is then
        # not its description too, or a screen reader would say it twice.
        decrite = not saisie and attendu != 1

        def la():
            e = self.o.lire()
            if e and e["ouvertures"] >= attendu and e["boite"]:
                return e
            return None

        e = self.attendre(la, f"la boîte « {texte} »")
        egal(e["ouvertures"], attendu, f"boîtes ouvertes en attendant « {texte} »")
        self.boites_vues = attendu
        b = e["boite"]
        self.journal(f"  boîte {b['role']} « {b['titre']} » : « {b['message']} »")
        egal(b["message"], texte, "texte de la boîte")
        egal(b["titre"], titre, f"titre de la boîte « {texte} »")
        egal(b["role"], "dialog", f"rôle de la boîte « {texte} »")
        egal(tuple(x["texte"] for x in b["boutons"]), tuple(boutons),
             f"boutons de la boîte « {texte} »")
        verifier(b["fermer"] is not None, f"la boîte « {texte} » n'a pas de bouton de fermeture")
        # At rest: the window behind leaves a reader's reach a moment after
        # the box opens.
        self.verifier_au_repos(f"boîte « {texte} »")
        verifier(self.lire()["boite"]["modal"], f"la boîte « {texte} » n'est pas modale")
        self.verifier_boite_lue(texte, titre, boutons, decrite)
        return b

    def verifier_boite_lue(self, texte, titre, boutons, decrite):
        """The box in the accessibility tree: a dialog, its title as name and
        its text as description (if `decrite`), its buttons, the keyboard in
        it, and the window behind it out of reach."""
        a = self.o.arbre()
        n = a["boite"]
        verifier(n is not None and not n.ignore, "la boîte manque à l'arbre d'accessibilité")
        egal(n.role, "dialog", "rôle lu de la boîte")
        egal(n.nom, titre, "nom lu de la boîte")
        egal(n.description, T.boite_dite(texte) if decrite else "", "description lue de la boîte")
        lus = [d for d in a.descendants(n) if d.role == "button" and not d.ignore]
        noms = [d.nom for d in lus]
        egal(sorted(noms), sorted([*boutons, T.NOM_FERMER]), "boutons lus de la boîte")
        focus = a.focalise()
        verifier(len(focus) == 1 and any(focus[0] is d for d in a.descendants(n)),
                 f"le clavier n'est pas dans la boîte : {focus}")
        derriere = [c for c in CONTROLES if a.present(c)]
        verifier(not derriere, f"la fenêtre reste accessible sous la boîte : {derriere}")

    def repondre(self, b, bouton, touche):
        """Answers the box with `bouton` ("fermer": the close button of its
        title bar): a click, or `touche` at the keyboard."""
        if self.mode != "clavier" or bouton == "fermer":
            if bouton == "fermer":
                self.pointer(b["fermer"], "le bouton de fermeture")
            else:
                cible = next(x for x in b["boutons"] if x["texte"] == bouton)
                self.pointer(cible["place"], bouton)
        else:
            self.touche(touche)
        vues = self.boites_vues
        self.attendre(lambda: (lambda e: e and (not e["boite"] or e["ouvertures"] > vues))(
            self.o.lire()), f"la boîte se ferme après {bouton}")

    def lire_redaction(self, texte):
        """The write-up's box: a dialog named by its title, its text in a
        read-only box that has the keyboard, "Copier", which copies the whole
        text, "Imprimer" and "OK"."""
        attendu = self.boites_vues + 1
        e = self.attendre(lambda: (lambda e: e if e and e["ouvertures"] >= attendu and e["boite"]
                                   else None)(self.o.lire()), "la boîte de la rédaction")
        egal(e["ouvertures"], attendu, "boîtes ouvertes en attendant la rédaction")
        self.boites_vues = attendu
        b = e["boite"]
        self.journal(f"  boîte {b['role']} « {b['titre']} »")
        egal((b["titre"], b["role"]), (T.TITRE_REDACTION, "dialog"), "la boîte de la rédaction")
        self.verifier_au_repos("la rédaction")
        verifier(self.lire()["boite"]["modal"], "la rédaction n'est pas modale")
        egal(tuple(x["texte"] for x in b["boutons"]), (T.BOUTON_COPIER, T.BOUTON_IMPRIMER, "OK"),
             "boutons de la rédaction")
        # Its lines, each seen as written (the words a screen reader is given
        # beside each are unseen), the first with the keyboard.
        lu = self.o.evaluer("(() => { const r = document.getElementById('boite_lignes');"
                            " const vus = [...r.children].map((l) =>"
                            " l.querySelector('.vu').textContent);"
                            " return [vus.join('\\n'), !r.hidden,"
                            " document.activeElement === r.firstElementChild]; })()")
        egal(lu, [texte, True, True], "texte de la rédaction, lisible, avec le clavier")
        a = self.o.arbre()
        egal((a["boite"].role, a["boite"].nom), ("dialog", T.TITRE_REDACTION),
             "la rédaction lue")
        # What the copy puts on the clipboard: the selection when it is made.
        self.o.evaluer("(() => { window.__copie = null; document.addEventListener('copy',"
                       " (ev) => { window.__copie = ev.clipboardData.getData('text/plain'); },"
                       " {once: true}); return true; })()")
        if self.mode == "clavier":
            # Ctrl+A, Ctrl+C from the lines: the text as seen.
            self.touche("ctrl+a", "ctrl+c")
            self.attendre(lambda: self.o.evaluer("window.__copie") == texte,
                          "la rédaction copiée par Ctrl+A, Ctrl+C")
            self.o.evaluer("(() => { window.__copie = null; getSelection().removeAllRanges();"
                           " document.addEventListener('copy', (ev) => { window.__copie ="
                           " ev.clipboardData.getData('text/plain'); }, {once: true});"
                           " return true; })()")
        if self.mode == "souris":
            cible = next(x for x in b["boutons"] if x["texte"] == T.BOUTON_COPIER)
            self.o.cliquer(cible["place"], T.BOUTON_COPIER)
        else:
            self.touche("Tab")
            self.attendre(lambda: self.focus_boite(self.o.lire()["boite"]) == T.BOUTON_COPIER,
                          "le clavier sur « Copier »")
            self.touche("Space")
        self.attendre(lambda: self.o.evaluer("window.__copie") == texte,
                      "la rédaction copiée")
        self.repondre(b, "OK", "Escape")

    def focus_boite(self, b):
        for x in b["boutons"]:
            if x["focus"]:
                return x["texte"]
        if b["saisie"] and b["saisie"]["focus"]:
            return "(champ)"
        if b["texte_focus"]:
            return "(texte)"
        return None

    def sommet_demande(self, nom, reponse, trop_long=False):
        """The vertex query: `reponse` typed and OK, None for Cancel, or
        "fermer" for the close button. `trop_long`: a long text pasted
        first, of which the box keeps 255 characters."""
        b = self.boite(T.question_sommet(nom), T.TITRE_REQUETE, ("OK", "Cancel"), saisie=True)
        verifier(b["saisie"] is not None, "la boîte du sommet n'a pas de case")
        egal(self.focus_boite(b), "(champ)", "le clavier dans la boîte du sommet")
        egal(b["saisie"]["valeur"], "", "la boîte du sommet s'ouvre vide")
        if trop_long:
            self.journal("  colle 300 « é »")
            self.o.inserer("é" * 300)
            valeur = self.attendre(lambda: (self.o.lire()["boite"] or {}).get("saisie", {}).get(
                "valeur"), "le texte collé dans la boîte du sommet")
            egal((len(valeur), set(valeur)), (255, {"é"}),
                 "ce que la boîte du sommet garde de 300 caractères")
        a = self.o.arbre()
        champ = a["boite_saisie"]
        verifier(champ is not None and champ.role == "textbox" and champ.focalise,
                 f"la case de la boîte du sommet, lue : {champ}")
        egal(champ.nom, T.question_sommet(nom), "nom lu de la case du sommet")
        if reponse is None:
            self.repondre(b, "Cancel", "Escape")
        elif reponse == "fermer":
            self.repondre(b, "fermer", None)
        else:
            self.taper(reponse)
            self.attendre(lambda: (self.o.lire()["boite"] or {}).get("saisie", {}).get("valeur")
                          == reponse, f"« {reponse} » dans la boîte du sommet")
            self.repondre(b, "OK", ENTREE)

    # -- the pupil's hands

    def pointer(self, place, quoi):
        """A click, or a tap in touch mode, in the middle of `place`."""
        e = place["ecran"]
        verifier(e["l"] > 0 and e["h"] > 0, f"{quoi} n'a pas de place à l'écran")
        self.pointer_en(e["x"] + e["l"] / 2, e["y"] + e["h"] / 2, quoi)

    def pointer_en(self, x, y, quoi):
        if self.mode != "doigt":
            self.o.cliquer_en(x, y, quoi)
            return
        # A finger needs a target at least 24 pixels square: around the
        # point tapped, the same control takes the tap.
        manque = self.o.evaluer(CIBLE_DU_DOIGT % (x, y))
        verifier(not manque, f"{quoi} : moins de 24 pixels sous le doigt : {manque}")
        self.o.toucher_en(x, y, quoi)

    def cliquer_sous_la_boite(self, b):
        """Under a box the window takes no click."""
        vues = self.o.lire()["ouvertures"]
        for controle in ("Button3", "info2"):
            self.o.cliquer(self.o.lire()["controles"][controle]["place"],
                           f"{controle} sous la boîte")
        e = self.o.lire()
        egal((e["ouvertures"], e["boite"] and e["boite"]["message"]), (vues, b["message"]),
             "la boîte après des clics sur la fenêtre")

    def cliquer_a_cote(self, focus):
        """A click on a label, the sketch or the background leaves the
        keyboard where it is, as in the desktop window."""
        for controle in ("etape1", "Image1", "sommet0"):
            self.o.cliquer(self.o.lire()["controles"][controle]["place"], controle)
            self.attendre_focus(focus)
        self.o.cliquer_en(2, 2, "le fond de la page")
        self.attendre_focus(focus)

    def touche(self, *touches):
        self.touches.extend(touches)
        self.o.touche(*touches)

    def taper(self, texte):
        self.touches.extend(texte)
        self.o.taper(texte)

    # -- the window

    def attendre_focus(self, nom):
        def la():
            e = self.o.lire()
            return e and not e["boite"] and e["focus"] == nom
        self.attendre(la, f"le clavier dans {nom}")
        a = self.o.arbre()
        focus = a.focalise()
        verifier(len(focus) == 1 and focus[0] is a[nom],
                 f"le lecteur d'écran voit le clavier dans {focus}, pas dans {nom} ({a[nom]})")

    def texte(self, nom):
        return self.lire()["controles"][nom]["texte"]

    def saisir(self, controle, texte):
        """Once `controle` has the keyboard, Ctrl+A over what it holds (until
        the page shows it chosen), `texte`, and Enter once the box shows it."""
        self.attendre_focus(controle)
        ancien = self.texte(controle)
        if ancien:
            self.touche("ctrl+a")
            self.attendre(lambda: self.lire()["controles"][controle]["selection"]
                          == [0, len(ancien)], f"Ctrl+A choisit « {ancien} » dans {controle}")
        self.taper(texte)
        self.attendre(lambda: self.texte(controle) == texte, f"{controle} affiche « {texte} »")
        self.touche(ENTREE)

    def appuyer(self, bouton):
        """A button of the window, once shown: clicked or tapped, or Space
        once it has the keyboard."""
        self.attendre(lambda: self.lire()["controles"][bouton]["montre"], f"{bouton} visible")
        if self.mode != "clavier":
            self.pointer(self.lire()["controles"][bouton]["place"], bouton)
        else:
            self.attendre_focus(bouton)
            self.touche("Space")

    def cliquer_dans(self, controle):
        self.pointer(self.lire()["controles"][controle]["place"], controle)
        self.attendre_focus(controle)

    def jusqu_aux_aires(self, ex):
        """From the name box, by mouse or finger: the set-up of `ex`, its unit
        chosen from the list, the start, and its three lengths accepted."""
        self.mise_en_place(ex)
        self.choisir_unite(ex.unite)
        self.unite_choisie()
        self.commencer()
        for texte in ex.longueurs:
            self.accepter(texte)

    def choisir_unite(self, unite):
        if self.mode != "clavier":
            place = self.lire()["controles"]["info4"]["place"]["ecran"]
            # The list opens from its arrow, at its right end.
            self.pointer_en(place["x"] + place["l"] - 12, place["y"] + place["h"] / 2,
                            "la flèche de la liste")
            liste = self.attendre(
                lambda: (lambda c: c["montre"] and c)(self.lire()["controles"]["info4_liste"]),
                "la liste des unités ouverte")
            egal([x["texte"] for x in liste["options"]], list(UNITES), "les unités de la liste")
            a = self.o.arbre()
            n = a["info4_liste"]
            verifier(n is not None and n.role == "listbox", f"la liste lue : {n}")
            egal([d.nom for d in a.descendants(n) if d.role == "option"], list(UNITES),
                 "les unités lues")
            option = next(x for x in liste["options"] if x["texte"] == unite)
            self.pointer(option["place"], unite)
        else:
            # From an empty list each Down takes the next unit.
            self.touche(*["ArrowDown"] * (UNITES.index(unite) + 1))
        self.attendre(lambda: self.texte("info4") == unite, f"la liste montre {unite}")

    # -- what the window should show

    def verifier_fenetre(self, quoi, focus=None):
        """Checks the shown controls, the sketch's labels, every role, name
        and description that the step fixes, the places and the keyboard."""
        self.journal(f"[{quoi}]")

        def comme_prevu():
            e = self.o.lire()
            if not e or e["boite"] or e["inerte"]:
                return None
            vus = {n for n in CONTROLES if e["controles"][n]["montre"]}
            legendes = all(e["controles"][n]["texte"] == t for n, t in self.legendes.items()
                           if n in self.visibles)
            return e if vus == self.visibles and legendes else None

        self.attendre(comme_prevu, f"{quoi} : seuls visibles {sorted(self.visibles)}, "
                      f"étiquettes {self.legendes}")
        if focus:
            self.attendre_focus(focus)
        e = self.lire()
        egal(e["titre"], "TRIGONEX", "titre de la page")
        egal(e["langue"], "fr", "langue de la page")
        a = self.o.arbre()
        racine = [n for n in a.par_ax.values() if n.role == "RootWebArea"]
        egal([(n.nom, n.ignore) for n in racine], [("TRIGONEX", False)],
             f"{quoi} : la page lue")
        for n in CONTROLES:
            if n not in self.visibles:
                verifier(not a.present(n), f"{quoi} : {n} est caché mais reste lu ({a[n]})")
                continue
            noeud = a[n]
            verifier(noeud is not None and not noeud.ignore, f"{quoi} : {n} n'est pas lu "
                                                             f"({noeud})")
            if n in ROLES:
                verifier(noeud.role in ROLES[n],
                         f"{quoi} : rôle de {n} : {noeud.role}, attendu {sorted(ROLES[n])}")
            if n in T.NOMS_ACCESSIBLES:
                egal(noeud.nom, T.NOMS_ACCESSIBLES[n], f"{quoi} : nom lu de {n}")
            if n in BOUTONS:
                egal(noeud.nom, e["controles"][n]["texte"].strip(), f"{quoi} : nom lu de {n}")
        if "info4" in self.visibles:
            egal(a["info4"].valeur, e["controles"]["info4"]["texte"],
                 f"{quoi} : valeur lue de la liste des unités")
        for n, attendu in self.legendes.items():
            if n in self.visibles:
                lu = a[n].nom or a.texte_lu(a[n])
                egal(lu, T.mesure_dite(attendu), f"{quoi} : l'étiquette {n} lue")
        if "question" in self.visibles:
            question = T.QUESTION_LONGUEUR if self.etape <= 3 else T.QUESTION_AIRE
            egal(e["controles"]["question"]["texte"].strip(), question, f"{quoi} : la question")
            egal(a["case_reponse"].nom, question, f"{quoi} : nom lu de la case réponse")
        self.verifier_descriptions(quoi, lambda nom: a[nom].description)
        if 1 <= self.etape <= 7:
            self.verifier_places(quoi, e)
        self.verifier_au_repos(quoi)
        self.o.verifier_sans_reseau()

    def verifier_au_repos(self, quoi):
        """While the page waits for the pupil, nothing is due to run. A
        browser on a busy machine may hold a frame back for seconds (WebKitGTK
        did, with four tabs at once): the wait ends as soon as the page is idle,
        and only a page that never settles fails it."""
        try:
            self.attendre(lambda: self.o.evaluer("window.__en_attente().length === 0"),
                          f"{quoi} : plus rien en attente", delai=30)
        except Echec:
            raise Echec(f"{quoi} : la page au repos attend encore "
                        f"{self.o.evaluer('window.__en_attente()')}") from None

    def verifier_places(self, quoi, e):
        """The step's places, in CSS pixels within the window; at the sum, the
        unit box beside the sum's."""
        if self.etape == 7:
            u = e["controles"]["unite"]["place"]
            egal((round(u["x"]), round(u["y"])), PLACE_UNITE_SOMME,
                 f"{quoi} : la case de l'unité près de la somme")
            return
        for nom, (x, y) in self.places().items():
            p = e["controles"][nom]["place"]
            egal((round(p["x"]), round(p["y"])), (x, y), f"{quoi} : place de {nom}")

    # -- the procedure, step by step

    def demarrer(self):
        """The introduction first, over an inert window; then the window
        with the name box, which has the keyboard."""
        self.o.avant_chargement(COMPTEUR_DE_BOITES)
        self.o.ouvrir(self.page)
        b = self.boite(T.INTRODUCTION)
        egal(self.focus_boite(b), "(texte)", "le clavier sur le texte de l'introduction")
        self.repondre(b, "OK", ENTREE)
        self.fenetre_ouverte()

    def texte_liste(self):
        return self.texte("info4")

    def liste_utilisable(self):
        c = self.lire()["controles"]["info4"]
        lue = self.o.arbre()["info4"]
        verifier(bool(lue.proprietes.get("disabled")) == c["desactive"],
                 f"la liste des unités est lue {lue.proprietes}, inactive : {c['desactive']}")
        return not c["desactive"]

    def verifier_etape_somme(self):
        egal(self.texte("etape5"), "Tu trouves :", "etape5")

    def fin(self):
        """Nothing was asked of the network, no box is left open unseen, and
        the page reported no error."""
        self.o.verifier_sans_reseau()
        e = self.lire()
        egal(e["ouvertures"], self.boites_vues, "boîtes ouvertes en tout")
        verifier(not self.o.erreurs, f"erreurs dans la page : {self.o.erreurs}")
        self.journal(f"# {self.boites_vues} boîtes, requêtes : "
                     f"{[u[:60] for u, _ in self.o.requetes]}")


# Installed before the page's own script. Counts the openings of the box
# (each time its `open` attribute appears), so that two boxes in a row with
# the same text are told apart and none passes unseen; and keeps the
# timers, intervals and animation frames the page has asked for and that
# are still to come, for an idle page has none.
COMPTEUR_DE_BOITES = r"""
(() => {
  const attente = new Set();
  const st = window.setTimeout, ct = window.clearTimeout, si = window.setInterval,
        ci = window.clearInterval, raf = window.requestAnimationFrame,
        caf = window.cancelAnimationFrame;
  window.setTimeout = function (f, ...reste) {
    const id = st.call(window, function (...a) {
      attente.delete('setTimeout ' + id);
      return typeof f === 'function' ? f.apply(this, a) : undefined;
    }, ...reste);
    attente.add('setTimeout ' + id);
    return id;
  };
  window.clearTimeout = (id) => { attente.delete('setTimeout ' + id);
                                  attente.delete('setInterval ' + id); ct.call(window, id); };
  window.setInterval = function (...a) {
    const id = si.apply(window, a); attente.add('setInterval ' + id); return id; };
  window.clearInterval = (id) => { attente.delete('setInterval ' + id);
                                   attente.delete('setTimeout ' + id); ci.call(window, id); };
  window.requestAnimationFrame = (f) => {
    const id = raf.call(window, (t) => { attente.delete('requestAnimationFrame ' + id); f(t); });
    attente.add('requestAnimationFrame ' + id);
    return id;
  };
  window.cancelAnimationFrame = (id) => { attente.delete('requestAnimationFrame ' + id);
                                          caf.call(window, id); };
  window.__en_attente = () => [...attente];
})();
// A box opens when its dialog is given `open`, or is put in the page open:
// the first, the introduction, comes open in the page's markup. (A fresh
// dialog put in the page and opened at once is seen open in both records.)
window.__ouvertures = 0;
new MutationObserver((changements) => {
  const ouvertes = changements.filter(
    (c) => c.type === 'attributes' && c.target.id === 'boite' && c.oldValue === null
           && c.target.hasAttribute('open')).map((c) => c.target);
  const mises = changements.filter((c) => c.type === 'childList').flatMap(
    (c) => [...c.addedNodes].filter((n) => n.id === 'boite' && n.localName === 'dialog'
                                           && n.hasAttribute('open') && !ouvertes.includes(n)));
  window.__ouvertures += ouvertes.length + mises.length;
}).observe(document, {subtree: true, childList: true, attributes: true,
                      attributeFilter: ['open'], attributeOldValue: true});
"""


def _arguments():
    """TRIGONEX.HTML [--moteur chromium|firefox|webkit]"""
    args = sys.argv[1:]
    moteur = "chromium"
    if "--moteur" in args:
        i = args.index("--moteur")
        verifier(i + 1 < len(args), "--moteur sans nom")
        moteur = args[i + 1]
        del args[i:i + 2]
    verifier(moteur in MOTEURS, f"moteur inconnu {moteur} (parmi {', '.join(MOTEURS)})")
    return args, moteur


def moteur_des_arguments():
    return _arguments()[1]


# What takes a tap at (x, y), and the corners of the 24-pixel square around
# it (a pixel inside, for the engines round hit tests to whole pixels) where
# something else would.
CIBLE_DU_DOIGT = r"""
(() => {
  const cible = (x, y) => {
    const e = document.elementFromPoint(x, y);
    return e && e.closest('button, input, textarea, li, .bouton_liste');
  };
  const x = %f, y = %f, c = cible(x, y);
  if (!c) return ['rien en ' + x + ', ' + y];
  const manque = [];
  for (const [dx, dy] of [[-11, -11], [11, -11], [-11, 11], [11, 11]])
    if (cible(x + dx, y + dy) !== c) manque.push([dx, dy, String(cible(x + dx, y + dy)?.id),
                                          String(document.elementFromPoint(x + dx, y + dy)?.id)]);
  const r = c.getBoundingClientRect();
  return manque.length ? [c.id || c.className || c.tagName, [r.x, r.y, r.width, r.height],
                          ...manque] : [];
})()
"""


def page_des_arguments():
    args, _ = _arguments()
    verifier(len(args) >= 1, f"usage : {os.path.basename(sys.argv[0])} TRIGONEX.HTML "
                             f"[--moteur {'|'.join(MOTEURS)}]")
    page = os.path.abspath(args[0])
    verifier(os.path.isfile(page), f"{page} n'existe pas (./scripts/web.sh le construit)")
    return page


def executer(principal, largeur=1024, hauteur=768, echelle=1, tactile=False):
    """Runs `principal(onglet)` in a fresh browser of the engine named on
    the command line; prints the failure."""
    debut = time.monotonic()

    def journal(ligne):
        print(f"{time.monotonic() - debut:6.2f} {ligne}", flush=True)

    try:
        with nouvel_onglet(moteur_des_arguments(), largeur, hauteur, echelle, journal=journal,
                           tactile=tactile) as onglet:
            principal(onglet)
    except (Echec, ErreurNavigateur) as echec:
        return rapporter(echec, 4)
    return 0
