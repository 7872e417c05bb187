# SPDX-License-Identifier: GPL-3.0-or-later
"""The page under test in one tab of a headless Chromium: opened from disk
with the network cut off, driven by real input events (keys and mouse
through the protocol's Input domain, as the browser gets them from the
system), and read back two ways: the document (what is shown, where, what
each box holds) and the accessibility tree, as a screen reader gets it.

Every request the tab makes is recorded; the page may load nothing but
itself (and the data: and blob: addresses it carries inline)."""

import base64
import os
import pathlib

from tests.harness.echecs import Echec, Transitoire, attendre, verifier
from tests.page.chromium import Chromium


# Keys as the browser receives them: DOM key, DOM code, Windows key code.
TOUCHES = {
    "Enter": ("Enter", "Enter", 13, "\r"),
    "Tab": ("Tab", "Tab", 9, ""),
    "Escape": ("Escape", "Escape", 27, ""),
    "Space": (" ", "Space", 32, " "),
    "ArrowDown": ("ArrowDown", "ArrowDown", 40, ""),
    "ArrowUp": ("ArrowUp", "ArrowUp", 38, ""),
    "Backspace": ("Backspace", "Backspace", 8, ""),
}
MODIFICATEURS = {"alt": 1, "ctrl": 2, "meta": 4, "shift": 8}
_CODES_MODIFICATEURS = {"alt": ("Alt", "AltLeft", 18), "ctrl": ("Control", "ControlLeft", 17),
                        "shift": ("Shift", "ShiftLeft", 16), "meta": ("Meta", "MetaLeft", 91)}
_PONCTUATION = {",": ("Comma", 188), "[": ("BracketLeft", 219), "]": ("BracketRight", 221),
                "-": ("Minus", 189), ".": ("Period", 190), " ": ("Space", 32)}


def _touche_caractere(c):
    """(key, code, Windows key code, text) for a character typed on a US
    keyboard layout; None for one that has no key of its own."""
    if c.isascii() and c.isalpha():
        return c, f"Key{c.upper()}", ord(c.upper()), c
    if c.isdigit():
        return c, f"Digit{c}", ord(c), c
    if c in _PONCTUATION:
        code, vk = _PONCTUATION[c]
        return c, code, vk, c
    return None


# One look at the page: the controls, the focus and the box, as plain data.
_LECTURE = r"""
(() => {
  const form = document.getElementById('Form1');
  if (!form) return null;
  const fr = form.getBoundingClientRect();
  const echelle = fr.width / 730;
  const place = (e) => {
    const r = e.getBoundingClientRect();
    return {x: (r.left - fr.left) / echelle, y: (r.top - fr.top) / echelle,
            l: r.width / echelle, h: r.height / echelle,
            ecran: {x: r.left, y: r.top, l: r.width, h: r.height}};
  };
  const montre = (e) => {
    if (e.hidden || e.closest('[hidden]')) return false;
    const s = getComputedStyle(e);
    return s.display !== 'none' && s.visibility !== 'hidden';
  };
  const texte = (e) => ('value' in e && e.tagName !== 'BUTTON') ? e.value : e.textContent;
  const controles = {};
  for (const e of form.querySelectorAll('[id]')) {
    if (e.parentElement !== form && e.parentElement.id !== 'Form1') continue;
    controles[e.id] = {balise: e.tagName.toLowerCase(), montre: montre(e), texte: texte(e),
                       place: place(e), desactive: !!e.disabled,
                       selection: ('selectionStart' in e && e.tagName === 'INPUT')
                                  ? [e.selectionStart, e.selectionEnd] : null};
  }
  const liste = document.getElementById('info4_liste');
  if (liste) {
    controles['info4_liste'] = {balise: liste.tagName.toLowerCase(), montre: montre(liste),
      texte: '', place: place(liste), desactive: false, selection: null,
      options: [...liste.querySelectorAll('[role=option]')].map(o => ({
        texte: o.textContent, montre: montre(o), place: place(o)}))};
  }
  const d = document.getElementById('boite');
  let boite = null;
  // A box answered is unseen at once but leaves the page a moment later; the
  // introduction is drawn by the page's markup before its script takes it as a
  // modal box, with the keyboard.
  if (d && d.open && d.getAttribute('aria-modal') === 'true'
      && !d.classList.contains('partant')) {
    const titre = document.getElementById('boite_titre');
    const message = document.getElementById('boite_message');
    const saisie = document.getElementById('boite_saisie');
    const boutons = [...d.querySelectorAll('button')].filter(b => b.id !== 'boite_fermer'
                      && montre(b)).map(b => ({texte: b.textContent.trim(),
                      x: b.getBoundingClientRect().left, place: place(b),
                      focus: document.activeElement === b}));
    boutons.sort((a, b) => a.x - b.x);
    const fermer = document.getElementById('boite_fermer');
    // Its role: one set over the element's own, or the element's own.
    boite = {role: d.getAttribute('role') || (d.tagName === 'DIALOG' ? 'dialog' : null),
             texte_focus: document.activeElement === message,
             modal: d.matches(':modal') || (d.getAttribute('aria-modal') === 'true'
                                            && document.getElementById('Form1').inert),
             titre: titre ? titre.textContent : null,
             message: message ? message.textContent : null,
             boutons: boutons,
             fermer: fermer && montre(fermer) ? place(fermer) : null,
             saisie: saisie && montre(saisie) ? {valeur: saisie.value, maximum: saisie.maxLength,
               focus: document.activeElement === saisie,
               selection: [saisie.selectionStart, saisie.selectionEnd]} : null,
             place: place(d)};
  }
  const actif = document.activeElement;
  // The window out of a screen reader's reach, under a box or between two.
  return {controles, boite, echelle, ouvertures: window.__ouvertures ?? -1,
          inerte: form.inert,
          focus: actif && actif !== document.body ? (actif.id || actif.tagName) : null,
          titre: document.title, langue: document.documentElement.lang};
})()
"""


class Onglet:
    """One tab of a browser started for it. `tactile`: a tablet's screen,
    touch events and all, as Chromium's device emulation makes it."""

    moteur = "chromium"

    def __init__(self, largeur=1024, hauteur=768, echelle=1, journal=print, tactile=False):
        self.largeur, self.hauteur, self.echelle = largeur, hauteur, echelle
        self.tactile = tactile
        self.journal = journal
        self.navigateur = None
        self.session = None
        self.requetes = []  # every request the tab made: (url, type)
        self.erreurs = []  # exceptions the page's script let escape, and console errors
        self.adresse = None
        self.adresses = {"about:blank"}  # what was opened on purpose

    def __enter__(self):
        self.navigateur = Chromium(self.largeur, self.hauteur).__enter__()
        try:
            self.session = self.navigateur.onglet()
            self.navigateur.ecouter(self._evenement)
            for domaine in ("Page", "Network", "Runtime", "DOM", "Accessibility"):
                self.appel(f"{domaine}.enable")
            # The network cut off, as on a computer with none.
            self.appel("Network.emulateNetworkConditions", offline=True, latency=0,
                       downloadThroughput=-1, uploadThroughput=-1)
            self.appel("Emulation.setDeviceMetricsOverride", width=self.largeur,
                       height=self.hauteur, deviceScaleFactor=self.echelle,
                       mobile=self.tactile)
            if self.tactile:
                self.appel("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        except BaseException:
            self.navigateur.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        if self.navigateur:
            self.navigateur.__exit__(*exc)
        return False

    def _evenement(self, message):
        if message.get("sessionId") != self.session:
            return
        methode, p = message.get("method"), message.get("params", {})
        if methode == "Network.requestWillBeSent":
            self.requetes.append((p["request"]["url"], p.get("type")))
        elif methode == "Runtime.exceptionThrown":
            self.erreurs.append(p["exceptionDetails"].get("exception", {}).get(
                "description") or p["exceptionDetails"].get("text"))
        elif methode == "Runtime.consoleAPICalled" and p.get("type") in ("error", "assert"):
            self.erreurs.append(" ".join(str(a.get("value", a.get("description", "")))
                                         for a in p.get("args", [])))

    def appel(self, methode, delai=20, **parametres):
        return self.navigateur.envoyer(methode, session=self.session, delai=delai, **parametres)

    # -- the page

    def ouvrir(self, chemin):
        """Opens the file at `chemin` by its file:// address."""
        self.adresse = pathlib.Path(os.path.abspath(chemin)).as_uri()
        self.adresses.add(self.adresse)
        self.journal(f"# ouvre {self.adresse} ({self.largeur} x {self.hauteur}, "
                     f"densité {self.echelle})")
        r = self.appel("Page.navigate", url=self.adresse)
        verifier("errorText" not in r, f"la page ne s'ouvre pas : {r.get('errorText')}")

    def ouvrir_vide(self):
        self.appel("Page.navigate", url="about:blank")

    def avant_chargement(self, source):
        """`source` runs in every document before the page's own script."""
        self.appel("Page.addScriptToEvaluateOnNewDocument", source=source)

    def requetes_interdites(self):
        """Requests other than the page itself and what it carries inline."""
        return [(u, t) for u, t in self.requetes
                if u not in self.adresses and not u.startswith(("data:", "blob:"))]

    def verifier_sans_reseau(self):
        verifier(not self.requetes_interdites(),
                 f"la page a demandé : {self.requetes_interdites()}")

    def evaluer(self, expression, delai=20):
        r = self.appel("Runtime.evaluate", delai=delai, expression=expression,
                       returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in r:
            raise Transitoire(f"évaluation : {r['exceptionDetails']}")
        return r["result"].get("value")

    def lire(self):
        """The page's controls, focus and box (see _LECTURE), or None before
        the window exists."""
        return self.evaluer(_LECTURE)

    def attendre(self, condition, quoi, delai=20.0, etat=None):
        """Polls `condition` until it gives something true; fails at the
        deadline, saying what was awaited and what was there instead."""
        return attendre(condition, quoi, delai=delai, pas=0.01, etat=etat, vivant=self.vivant)

    def vivant(self):
        verifier(self.navigateur.processus.poll() is None, "le navigateur s'est arrêté")
        verifier(not self.erreurs, f"erreur dans la page : {self.erreurs}")

    # -- the accessibility tree

    def identifiants(self):
        """The document's elements that carry an id: id -> backend node."""
        racine = self.appel("DOM.getDocument", depth=-1)["root"]
        ids = {}
        pile = [racine]
        while pile:
            n = pile.pop()
            attributs = n.get("attributes", [])
            for i in range(0, len(attributs), 2):
                if attributs[i] == "id":
                    ids[attributs[i + 1]] = n["backendNodeId"]
            pile.extend(n.get("children", []))
        return ids

    def arbre(self):
        """The whole accessibility tree: backend node -> node, and the nodes
        by their AX id."""
        noeuds = self.appel("Accessibility.getFullAXTree")["nodes"]
        return Arbre(noeuds, self.identifiants())

    # -- the pupil's hands

    def _touche(self, type_, key, code, vk, texte="", modificateurs=0):
        p = {"type": type_, "key": key, "code": code, "windowsVirtualKeyCode": vk,
             "nativeVirtualKeyCode": vk, "modifiers": modificateurs}
        if type_ == "keyDown" and modificateurs == MODIFICATEURS["ctrl"] and code == "KeyA":
            # The system's key bindings, which a headless browser does not
            # consult, make Ctrl+A select all.
            p["commands"] = ["selectAll"]
        if type_ == "keyDown" and modificateurs == MODIFICATEURS["ctrl"] and code == "KeyC":
            p["commands"] = ["copy"]
        if texte and type_ == "keyDown" and not modificateurs & (MODIFICATEURS["ctrl"]
                                                                 | MODIFICATEURS["alt"]):
            p["text"] = p["unmodifiedText"] = texte
        self.appel("Input.dispatchKeyEvent", **p)

    def touche(self, *touches):
        """Presses keys in turn: "Enter", "Tab", "shift+Tab", "ctrl+a", "y"..."""
        self.journal(f"  touche {' '.join(touches)}")
        for t in touches:
            *mods, nom = t.split("+") if len(t) > 1 else [t]
            masque = 0
            for m in mods:
                masque |= MODIFICATEURS[m]
                key, code, vk = _CODES_MODIFICATEURS[m]
                self._touche("rawKeyDown", key, code, vk, modificateurs=masque)
            if nom in TOUCHES:
                key, code, vk, texte = TOUCHES[nom]
            else:
                trouve = _touche_caractere(nom)
                verifier(trouve is not None, f"touche inconnue {nom!r}")
                key, code, vk, texte = trouve
                if masque & MODIFICATEURS["shift"] and key.isalpha():
                    key = texte = key.upper()
            self._touche("keyDown", key, code, vk, texte, masque)
            self._touche("keyUp", key, code, vk, modificateurs=masque)
            for m in reversed(mods):
                masque &= ~MODIFICATEURS[m]
                key, code, vk = _CODES_MODIFICATEURS[m]
                self._touche("keyUp", key, code, vk, modificateurs=masque)

    def taper(self, texte):
        """Types `texte` key by key (capitals with Shift held), as a keyboard
        does; a character without a key of its own is inserted as an input
        method would."""
        self.journal(f"  tape « {texte} »")
        for c in texte:
            trouve = _touche_caractere(c)
            if trouve is None:
                self.appel("Input.insertText", text=c)
                continue
            key, code, vk, t = trouve
            masque = MODIFICATEURS["shift"] if c.isupper() else 0
            if masque:
                self._touche("rawKeyDown", "Shift", "ShiftLeft", 16, modificateurs=masque)
            self._touche("keyDown", key, code, vk, t, masque)
            self._touche("keyUp", key, code, vk, modificateurs=masque)
            if masque:
                self._touche("keyUp", "Shift", "ShiftLeft", 16)

    def cliquer_en(self, x, y, quoi):
        """A left click at (x, y), CSS pixels of the viewport."""
        self.journal(f"  clic sur {quoi} en ({x:.0f}, {y:.0f})")
        self.appel("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        for t in ("mousePressed", "mouseReleased"):
            self.appel("Input.dispatchMouseEvent", type=t, x=x, y=y, button="left",
                       buttons=1 if t == "mousePressed" else 0, clickCount=1)

    def inserer(self, texte):
        """Text put in at once, as a paste or an input method does."""
        self.journal(f"  insère {len(texte)} caractères")
        self.appel("Input.insertText", text=texte)

    def toucher_en(self, x, y, quoi):
        """A tap of a finger at (x, y): touch events, then the click the
        browser makes of the gesture."""
        self.journal(f"  tape du doigt sur {quoi} en ({x:.0f}, {y:.0f})")
        point = [{"x": x, "y": y, "radiusX": 4, "radiusY": 4, "force": 1, "id": 0}]
        self.appel("Input.dispatchTouchEvent", type="touchStart", touchPoints=point)
        self.appel("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def cliquer(self, place, quoi):
        """A click in the middle of a place read by `lire` (its `ecran`)."""
        e = place["ecran"]
        verifier(e["l"] > 0 and e["h"] > 0, f"{quoi} n'a pas de place à l'écran")
        self.cliquer_en(e["x"] + e["l"] / 2, e["y"] + e["h"] / 2, quoi)

    # -- pictures

    def capture(self, chemin):
        """The viewport as a PNG at the tab's device pixel ratio."""
        donnees = self.appel("Page.captureScreenshot", format="png",
                             captureBeyondViewport=False)["data"]
        with open(chemin, "wb") as f:
            f.write(base64.b64decode(donnees))


def _valeur(champ):
    return (champ or {}).get("value", "")


class NoeudAX:
    """One node of the accessibility tree, as a screen reader reads it."""

    def __init__(self, brut):
        self.brut = brut
        self.ignore = brut.get("ignored", False)
        self.role = _valeur(brut.get("role"))
        self.nom = _valeur(brut.get("name"))
        self.description = _valeur(brut.get("description"))
        self.valeur = _valeur(brut.get("value"))
        self.proprietes = {p["name"]: _valeur(p.get("value")) for p in brut.get("properties", [])}
        self.raisons = [r["name"] for r in brut.get("ignoredReasons", [])]
        self.enfants = brut.get("childIds", [])

    @property
    def focalise(self):
        return bool(self.proprietes.get("focused"))

    def __repr__(self):
        d = f" ({self.description})" if self.description else ""
        i = f" ignoré {self.raisons}" if self.ignore else ""
        return f"{self.role} « {self.nom} »{d}{i}"


class Arbre:
    def __init__(self, noeuds, ids):
        self.par_ax = {n["nodeId"]: NoeudAX(n) for n in noeuds}
        self.par_dom = {n["backendDOMNodeId"]: self.par_ax[n["nodeId"]] for n in noeuds
                        if "backendDOMNodeId" in n}
        self.ids = ids

    def __getitem__(self, ident):
        """The node of the element with id `ident`, or None when it has none."""
        b = self.ids.get(ident)
        return self.par_dom.get(b) if b is not None else None

    def present(self, ident):
        n = self[ident]
        return n is not None and not n.ignore

    def descendants(self, noeud):
        pile = list(reversed(noeud.enfants))
        while pile:
            n = self.par_ax.get(pile.pop())
            if n is None:
                continue
            yield n
            pile.extend(reversed(n.enfants))

    def texte_lu(self, noeud):
        """What a reader reads out of a node that takes its text from its
        content: its static texts, joined."""
        return "".join(n.nom for n in self.descendants(noeud)
                       if n.role in ("StaticText", "text") and not n.ignore)

    def focalise(self):
        """The focused nodes below the document (which has the focus too)."""
        return [n for n in self.par_ax.values()
                if n.focalise and not n.ignore and n.role != "RootWebArea"]
