# SPDX-License-Identifier: GPL-3.0-or-later
"""The page in the two other engines a pupil may have, behind the same
interface as the Chromium tab (onglet.Onglet): `ouvrir`, `avant_chargement`,
`evaluer`, `lire`, `attendre`, `vivant`, `touche`, `taper`, `inserer`,
`cliquer_en`, `cliquer`, `toucher`, `arbre`, `verifier_sans_reseau`.

- Gecko: Debian's firefox-esr, headless, through the WebDriver BiDi agent it
  carries (a WebSocket on a loopback port; no geckodriver).
- WebKit: Debian's WebKitWebDriver (W3C WebDriver over HTTP on a loopback
  port) driving the MiniBrowser of WebKitGTK, on the tests' own X server.

Neither protocol offers an accessibility tree. What they offer instead is
the document: `arbre()` gives the same nodes as Chromium's tree, built from
the elements and their ARIA attributes (role, aria-label, aria-labelledby,
aria-description, aria-describedby, title, hidden, inert and the modal box)
by the rules a browser follows for them. It checks what the page tells a
reader, not what the engine makes of it: Chromium's tree covers the latter
for Blink only. (WebKitGTK's own tree, read through AT-SPI, leaves
aria-description out: the sketch, its labels and the arrow have no
description there, and the answer box has its tooltip instead. This reading
does not see that.)"""

import base64
import contextlib
import ctypes
import json
import os
import pathlib
import queue
import re
import shutil
import signal
import socket
import subprocess
import tempfile
import threading
import time
import urllib.error
import urllib.request

from tests.harness.bureau import Bureau
from tests.harness.echecs import Echec, Transitoire, attendre, verifier
from tests.page import onglet as _chromium
from tests.page.chromium import ErreurNavigateur

MOTEURS = ("chromium", "firefox", "webkit")

_PR_SET_PDEATHSIG = 1
_libc = ctypes.CDLL(None, use_errno=True)


def _mourir_avec_le_parent():
    os.setsid()
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGTERM, 0, 0, 0)


# Keys as WebDriver names them (the same for BiDi and the classic protocol).
TOUCHES = {"Enter": "\uE007", "Tab": "\uE004", "Escape": "\uE00C", "Space": " ",
           "ArrowDown": "\uE015", "ArrowUp": "\uE013", "Backspace": "\uE003"}
MODIFICATEURS = {"shift": "\uE008", "ctrl": "\uE009", "alt": "\uE00A", "meta": "\uE03D"}


def _actions_touches(touches):
    actions = []
    for t in touches:
        *mods, nom = t.split("+") if len(t) > 1 else [t]
        valeur = TOUCHES.get(nom, nom)
        verifier(len(valeur) == 1, f"touche inconnue {nom!r}")
        if "shift" in mods and valeur.isalpha():
            valeur = valeur.upper()
        for m in mods:
            actions.append({"type": "keyDown", "value": MODIFICATEURS[m]})
        actions += [{"type": "keyDown", "value": valeur}, {"type": "keyUp", "value": valeur}]
        for m in reversed(mods):
            actions.append({"type": "keyUp", "value": MODIFICATEURS[m]})
    return [{"type": "key", "id": "clavier", "actions": actions}]


def _actions_pointeur(x, y, genre):
    x, y = int(round(x)), int(round(y))
    return [{"type": "pointer", "id": genre, "parameters": {"pointerType": genre},
             "actions": [{"type": "pointerMove", "x": x, "y": y, "origin": "viewport"},
                         {"type": "pointerDown", "button": 0},
                         {"type": "pointerUp", "button": 0}]}]


# Before the page's own script: its errors, kept for `vivant`.
ERREURS = r"""
window.__erreurs = [];
window.addEventListener('error', (e) => window.__erreurs.push(String(e.message)));
window.addEventListener('unhandledrejection', (e) => window.__erreurs.push(String(e.reason)));
(() => { const ce = console.error;
  console.error = (...a) => { window.__erreurs.push(a.join(' ')); ce.apply(console, a); }; })();
"""

# The accessibility tree as the document and its ARIA attributes make it:
# each element with an id, each button and each option, with the role, name,
# description and value a browser gives it, whether it is out of a reader's
# reach (hidden, aria-hidden, inert, or behind an open modal box) and
# whether it has the keyboard.
_ARBRE = r"""
(() => {
  const modale = [...document.querySelectorAll('dialog')].find(
    d => d.open && (d.matches(':modal') || d.getAttribute('aria-modal') === 'true'));
  const montre = (e) => {
    for (let x = e; x; x = x.parentElement) {
      if (x.hidden || x.getAttribute('aria-hidden') === 'true' || x.inert) return false;
      const s = getComputedStyle(x);
      if (s.display === 'none') return false;
    }
    return getComputedStyle(e).visibility !== 'hidden';
  };
  const texte = (e) => e.textContent.replace(/\s+/g, ' ').trim();
  const roles = {BUTTON: 'button', TEXTAREA: 'textbox', UL: 'list', LI: 'listitem',
                 DIALOG: 'dialog'};
  const role = (e) => e.getAttribute('role') ||
    (e.tagName === 'INPUT' ? 'textbox' : roles[e.tagName] || 'generic');
  const par_contenu = new Set(['button', 'option']);
  const nom = (e) => {
    const par = e.getAttribute('aria-labelledby');
    if (par) return par.split(/\s+/).map(i => document.getElementById(i))
                       .filter(x => x).map(texte).join(' ');
    if (e.hasAttribute('aria-label')) return e.getAttribute('aria-label');
    if (par_contenu.has(role(e))) return texte(e);
    return e.title || '';
  };
  const description = (e, n) => {
    const par = e.getAttribute('aria-describedby');
    if (par) return par.split(/\s+/).map(i => document.getElementById(i))
                       .filter(x => x).map(texte).join(' ');
    if (e.hasAttribute('aria-description')) return e.getAttribute('aria-description');
    return e.title && e.title !== n ? e.title : '';
  };
  const noeuds = [];
  const cles = new Map();
  const retenus = [...document.body.querySelectorAll('[id], button, [role=option]')];
  retenus.forEach((e, i) => cles.set(e, i + 1));
  for (const e of retenus) {
    const n = nom(e);
    let parent = e.parentElement;
    while (parent && !cles.has(parent)) parent = parent.parentElement;
    noeuds.push({cle: cles.get(e), parent: parent ? cles.get(parent) : 0, id: e.id,
                 role: role(e), nom: n, description: description(e, n),
                 valeur: (e.tagName === 'INPUT' || e.tagName === 'TEXTAREA') ? e.value : '',
                 ignore: !montre(e) || (modale !== undefined && !modale.contains(e)),
                 focalise: document.activeElement === e, desactive: !!e.disabled,
                 texte: montre(e) ? texte(e) : ''});
  }
  return {titre: document.title, noeuds};
})()
"""


class NoeudDom:
    """One element as `_ARBRE` reads it, with a Chromium node's attributes."""

    def __init__(self, brut):
        self.cle = brut["cle"]
        self.role = brut["role"]
        self.nom = brut["nom"]
        self.description = brut["description"]
        self.valeur = brut["valeur"]
        self.ignore = brut["ignore"]
        self.focalise = brut["focalise"]
        self.proprietes = {"disabled": brut["desactive"]}
        self.texte = brut["texte"]
        self.enfants = []
        self.raisons = []

    def __repr__(self):
        d = f" ({self.description})" if self.description else ""
        return f"{self.role} « {self.nom} »{d}{' ignoré' if self.ignore else ''}"


class ArbreDom(_chromium.Arbre):
    """The same questions as onglet.Arbre, answered from the document."""

    def __init__(self, lu):
        racine = NoeudDom({"cle": 0, "role": "RootWebArea", "nom": lu["titre"],
                           "description": "", "valeur": "", "ignore": False,
                           "focalise": False, "desactive": False, "texte": ""})
        self.par_ax = {0: racine}
        self.ids = {}
        for brut in lu["noeuds"]:
            n = NoeudDom(brut)
            self.par_ax[n.cle] = n
            if brut["id"]:
                self.ids[brut["id"]] = n
        for brut in lu["noeuds"]:
            self.par_ax[brut["parent"]].enfants.append(brut["cle"])

    def __getitem__(self, ident):
        return self.ids.get(ident)

    def texte_lu(self, noeud):
        return noeud.texte


def _port_libre():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class OngletDistant:
    """What Firefox's and WebKit's tabs share: the checks run in the page,
    the keys and pointers as WebDriver actions."""

    moteur = None

    def __init__(self, largeur=1024, hauteur=768, echelle=1, journal=print, tactile=False):
        self.largeur, self.hauteur, self.echelle = largeur, hauteur, echelle
        self.tactile = tactile
        self.journal = journal
        self.requetes = []
        self.erreurs = []
        self.adresse = None
        self.adresses = {"about:blank"}
        self.dossier = None
        self._avant = []

    # -- reading

    def evaluer(self, expression, delai=20):
        texte = self._evaluer(f"(async () => JSON.stringify(await ({expression})))()", delai)
        return None if texte is None else json.loads(texte)

    def lire(self):
        return self.evaluer(_chromium._LECTURE)

    def arbre(self):
        return ArbreDom(self.evaluer(_ARBRE))

    def attendre(self, condition, quoi, delai=20.0, etat=None):
        return attendre(condition, quoi, delai=delai, pas=0.01, etat=etat, vivant=self.vivant)

    def vivant(self):
        verifier(self._processus_vivant(), "le navigateur s'est arrêté")
        self.erreurs = self.evaluer("window.__erreurs ?? []") or self.erreurs
        verifier(not self.erreurs, f"erreur dans la page : {self.erreurs}")

    def requetes_interdites(self):
        return [(u, t) for u, t in self.requetes
                if u not in self.adresses and not u.startswith(("data:", "blob:"))]

    def verifier_sans_reseau(self):
        self._relever_requetes()
        verifier(not self.requetes_interdites(),
                 f"la page a demandé : {self.requetes_interdites()}")

    # -- the pupil's hands

    def touche(self, *touches):
        self.journal(f"  touche {' '.join(touches)}")
        self._actions(_actions_touches(touches))

    def taper(self, texte):
        self.journal(f"  tape « {texte} »")
        self._actions(_actions_touches([f"shift+{c}" if c.isupper() else c for c in texte]))

    def inserer(self, texte):
        """Text put in at once, as a paste or an input method does: through
        the editor, with its beforeinput and input events (no protocol of
        these engines inserts text otherwise)."""
        self.journal(f"  insère {len(texte)} caractères")
        self.evaluer(f"document.execCommand('insertText', false, {json.dumps(texte)})")

    def cliquer_en(self, x, y, quoi):
        self.journal(f"  clic sur {quoi} en ({x:.0f}, {y:.0f})")
        self._actions(_actions_pointeur(x, y, "mouse"))

    def cliquer(self, place, quoi):
        e = place["ecran"]
        verifier(e["l"] > 0 and e["h"] > 0, f"{quoi} n'a pas de place à l'écran")
        self.cliquer_en(e["x"] + e["l"] / 2, e["y"] + e["h"] / 2, quoi)

    def toucher_en(self, x, y, quoi):
        # A touch pointer: Firefox makes touch events of it; WebKitGTK's
        # driver makes mouse events (pointerdown, mousedown, click: no touch
        # events, and the screen stays a fine pointer). There a tap checks
        # the tablet's layout, targets and keyboards, not touch handling.
        self.journal(f"  tape du doigt sur {quoi} en ({x:.0f}, {y:.0f})")
        self._actions(_actions_pointeur(x, y, "touch"))


class OngletFirefox(OngletDistant):
    moteur = "firefox"

    def __enter__(self):
        self.dossier = tempfile.mkdtemp(prefix="trigonex-firefox-")
        profil = os.path.join(self.dossier, "profil")
        os.makedirs(profil)
        with open(os.path.join(profil, "user.js"), "w", encoding="utf-8") as f:
            # Quiet and offline: no updates, no telemetry, no first-run pages.
            for cle, valeur in (("app.update.enabled", False),
                                ("browser.shell.checkDefaultBrowser", False),
                                ("datareporting.policy.dataSubmissionEnabled", False),
                                ("toolkit.telemetry.enabled", False),
                                ("network.dns.disableIPv6", True),
                                ("browser.aboutwelcome.enabled", False),
                                ("layout.css.devPixelsPerPx", str(float(self.echelle)))):
                f.write(f"user_pref({json.dumps(cle)}, {json.dumps(valeur)});\n")
        env = dict(os.environ)
        env.pop("DISPLAY", None)
        env.pop("WAYLAND_DISPLAY", None)
        env["HOME"] = self.dossier
        env["MOZ_HEADLESS"] = "1"
        self._log = open(os.path.join(self.dossier, "firefox.log"), "wb+")
        self.processus = subprocess.Popen(
            [shutil.which("firefox-esr") or "firefox-esr", "--headless", "--no-remote",
             "--profile", profil, "--remote-debugging-port=0",
             "--width", str(self.largeur), "--height", str(self.hauteur)],
            stdin=subprocess.DEVNULL, stdout=self._log, stderr=self._log, env=env,
            preexec_fn=_mourir_avec_le_parent)
        try:
            self._connecter()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def _journal_firefox(self):
        with open(os.path.join(self.dossier, "firefox.log"), "rb") as f:
            return f.read().decode("utf-8", "replace")

    def _connecter(self):
        import websocket  # Debian's python3-websocket

        def adresse():
            verifier(self.processus.poll() is None,
                     f"firefox s'est arrêté :\n{self._journal_firefox()[-3000:]}")
            m = re.search(r"WebDriver BiDi listening on (ws://\S+)", self._journal_firefox())
            return m and m.group(1)

        url = attendre(adresse, "l'agent BiDi de firefox", delai=60)
        # No Origin header: the agent refuses one it was not told to allow.
        self.ws = websocket.create_connection(url.rstrip("/") + "/session", timeout=None,
                                              suppress_origin=True)
        self._suivant = 0
        self._reponses = {}
        self._verrou = threading.Condition()
        self._evenements = queue.Queue()
        self._fin = None
        threading.Thread(target=self._lire, daemon=True).start()
        # A fresh profile's first start is slow on a busy machine.
        self.envoyer("session.new", delai=120, capabilities={})
        self.contexte = self.envoyer("browsingContext.getTree")["contexts"][0]["context"]
        self.envoyer("session.subscribe", events=["network.beforeRequestSent", "log.entryAdded"])
        self.envoyer("browsingContext.setViewport", context=self.contexte,
                     viewport={"width": self.largeur, "height": self.hauteur},
                     devicePixelRatio=self.echelle)

    def _lire(self):
        try:
            while True:
                m = json.loads(self.ws.recv())
                if "id" in m:
                    with self._verrou:
                        self._reponses[m["id"]] = m
                        self._verrou.notify_all()
                elif m.get("method") == "network.beforeRequestSent":
                    r = m["params"]["request"]
                    self.requetes.append((r["url"], r.get("destination")))
                elif m.get("method") == "log.entryAdded":
                    p = m["params"]
                    if p.get("level") == "error":
                        self.erreurs.append(p.get("text"))
        except Exception as erreur:
            with self._verrou:
                self._fin = erreur
                self._verrou.notify_all()

    def envoyer(self, methode, delai=20, **parametres):
        with self._verrou:
            self._suivant += 1
            numero = self._suivant
        self.ws.send(json.dumps({"id": numero, "method": methode, "params": parametres}))
        fin = time.monotonic() + delai
        with self._verrou:
            while numero not in self._reponses:
                reste = fin - time.monotonic()
                if self._fin is not None:
                    raise ErreurNavigateur(f"{methode} : firefox ne répond plus ({self._fin})")
                if reste <= 0:
                    raise ErreurNavigateur(f"{methode} : pas de réponse en {delai} s")
                self._verrou.wait(reste)
            r = self._reponses.pop(numero)
        if r.get("type") == "error" or "error" in r:
            raise ErreurNavigateur(f"{methode} {str(parametres)[:200]} : {r.get('error')} "
                                   f"{r.get('message')}")
        return r.get("result", {})

    def __exit__(self, *_):
        with contextlib.suppress(Exception):
            self.envoyer("browser.close", delai=5)
        with contextlib.suppress(Exception):
            self.ws.close()
        if getattr(self, "processus", None):
            try:
                self.processus.wait(timeout=10)
            except subprocess.TimeoutExpired:
                pass
            with contextlib.suppress(ProcessLookupError):
                os.killpg(self.processus.pid, signal.SIGKILL)
            self.processus.wait(timeout=10)
        with contextlib.suppress(Exception):
            self._log.close()
        shutil.rmtree(self.dossier, ignore_errors=True)
        return False

    def _processus_vivant(self):
        return self.processus.poll() is None and self._fin is None

    def _relever_requetes(self):
        pass  # filed as they come

    def _evaluer(self, expression, delai):
        r = self.envoyer("script.evaluate", delai=delai, expression=expression,
                         target={"context": self.contexte}, awaitPromise=True)
        if r.get("type") == "exception":
            raise Transitoire(f"évaluation : {r['exceptionDetails'].get('text')}")
        v = r["result"]
        return v.get("value") if v.get("type") == "string" else None

    def _actions(self, actions):
        self.envoyer("input.performActions", context=self.contexte, actions=actions)

    def avant_chargement(self, source):
        self.envoyer("script.addPreloadScript",
                     functionDeclaration=f"() => {{ {ERREURS}\n{source} }}")
        self._avant.append(source)

    def ouvrir(self, chemin):
        if not self._avant:
            self.avant_chargement("")
        self.adresse = pathlib.Path(os.path.abspath(chemin)).as_uri()
        self.adresses.add(self.adresse)
        self.journal(f"# firefox ouvre {self.adresse} ({self.largeur} x {self.hauteur}, "
                     f"densité {self.echelle})")
        self.envoyer("browsingContext.navigate", delai=30, context=self.contexte,
                     url=self.adresse, wait="complete")

    def ouvrir_vide(self):
        self.envoyer("browsingContext.navigate", context=self.contexte, url="about:blank",
                     wait="complete")

    def capture(self, chemin):
        donnees = self.envoyer("browsingContext.captureScreenshot", context=self.contexte)["data"]
        with open(chemin, "wb") as f:
            f.write(base64.b64decode(donnees))


def chemin_minibrowser():
    sortie = subprocess.run(["dpkg", "-L", "libwebkit2gtk-4.1-0"], capture_output=True,
                            text=True).stdout
    for ligne in sortie.splitlines():
        if ligne.endswith("/MiniBrowser"):
            return ligne
    raise ErreurNavigateur("MiniBrowser introuvable (paquet libwebkit2gtk-4.1-0)")


# One X server for all the WebKit tabs of a run, open at once or in turn:
# ending a desktop ends every process this script started, the other tabs'
# browsers with them.
_bureau = {"bureau": None, "tabs": 0}


def _prendre_bureau():
    if _bureau["bureau"] is None:
        _bureau["bureau"] = Bureau(journal=lambda _l: None).__enter__()
    _bureau["tabs"] += 1
    return _bureau["bureau"]


def _rendre_bureau():
    _bureau["tabs"] -= 1
    if _bureau["tabs"] == 0:
        b, _bureau["bureau"] = _bureau["bureau"], None
        b.__exit__(None, None, None)


class OngletWebKit(OngletDistant):
    """WebKitGTK's MiniBrowser through WebKitWebDriver, on a private X server
    (the desktop tests' own, bureau.Bureau)."""

    moteur = "webkit"

    def __enter__(self):
        self.dossier = tempfile.mkdtemp(prefix="trigonex-webkit-")
        self.bureau = _prendre_bureau()
        try:
            env = dict(self.bureau.env)
            env["WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS"] = "1"
            if self.echelle != 1:
                env["GDK_SCALE"] = str(self.echelle)
            self.port = _port_libre()
            self._log = open(os.path.join(self.dossier, "webkit.log"), "wb+")
            self.processus = subprocess.Popen(
                [shutil.which("WebKitWebDriver") or "WebKitWebDriver", f"--port={self.port}"],
                stdin=subprocess.DEVNULL, stdout=self._log, stderr=self._log, env=env,
                preexec_fn=_mourir_avec_le_parent)
            attendre(self._pret, "WebKitWebDriver", delai=30)
            options = {"binary": chemin_minibrowser(), "args": ["--automation"]}
            r = self.envoyer("POST", "/session", {"capabilities": {"alwaysMatch": {
                "browserName": "MiniBrowser", "webkitgtk:browserOptions": options}}}, delai=60)
            self.session = r["sessionId"]
            # No time limit on scripts: the driver would keep it as a timer of
            # the page's own, which the checks of an idle page would see.
            self.envoyer("POST", "/timeouts", {"script": None})
            self._taille_de_vue()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def _pret(self):
        verifier(self.processus.poll() is None, "WebKitWebDriver s'est arrêté")
        try:
            urllib.request.urlopen(f"http://127.0.0.1:{self.port}/status", timeout=2).read()
            return True
        except (urllib.error.URLError, ConnectionError, OSError):
            return False

    def envoyer(self, methode, chemin, corps=None, delai=20):
        if chemin != "/session" and not chemin.startswith("/session/"):
            chemin = f"/session/{self.session}{chemin}"
        donnees = None if corps is None else json.dumps(corps).encode()
        requete = urllib.request.Request(f"http://127.0.0.1:{self.port}{chemin}", data=donnees,
                                         method=methode,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(requete, timeout=delai) as r:
                return json.loads(r.read())["value"]
        except urllib.error.HTTPError as erreur:
            raise ErreurNavigateur(f"{methode} {chemin} : {erreur.read()[:500]!r}") from None
        except (urllib.error.URLError, OSError) as erreur:
            raise ErreurNavigateur(f"{methode} {chemin} : {erreur}") from None

    def _taille_de_vue(self):
        """The window sized so that its viewport is the one asked for."""
        self.envoyer("POST", "/window/rect", {"width": self.largeur, "height": self.hauteur})
        for _ in range(3):
            vue = self._evaluer("JSON.stringify([innerWidth, innerHeight])", 10)
            l, h = json.loads(vue)
            if (l, h) == (self.largeur, self.hauteur):
                return
            rect = self.envoyer("GET", "/window/rect")
            self.envoyer("POST", "/window/rect", {"width": rect["width"] + self.largeur - l,
                                                  "height": rect["height"] + self.hauteur - h})
            time.sleep(0.2)  # the window manager's answer has no event to wait on here

    def __exit__(self, *_):
        with contextlib.suppress(Exception):
            if getattr(self, "session", None):
                self.envoyer("DELETE", f"/session/{self.session}", delai=10)
        if getattr(self, "processus", None):
            self.processus.terminate()
            try:
                self.processus.wait(timeout=10)
            except subprocess.TimeoutExpired:
                with contextlib.suppress(ProcessLookupError):
                    os.killpg(self.processus.pid, signal.SIGKILL)
                self.processus.wait(timeout=10)
        with contextlib.suppress(Exception):
            self._log.close()
        _rendre_bureau()
        shutil.rmtree(self.dossier, ignore_errors=True)
        return False

    def _processus_vivant(self):
        return self.processus.poll() is None

    def _relever_requetes(self):
        # WebDriver shows no requests: the page's own record of what it
        # loaded (Resource Timing), which lists every fetch the page made.
        for url in self.evaluer("performance.getEntriesByType('resource').map(e => e.name)") or []:
            if (url, None) not in self.requetes:
                self.requetes.append((url, None))

    def _evaluer(self, expression, delai):
        try:
            return self.envoyer("POST", "/execute/sync",
                                {"script": f"return {expression};", "args": []}, delai=delai)
        except ErreurNavigateur as erreur:
            raise Transitoire(f"évaluation : {erreur}") from None

    def _actions(self, actions):
        self.envoyer("POST", "/actions", {"actions": actions})
        self.envoyer("DELETE", "/actions")

    def avant_chargement(self, source):
        self._avant.append(source)

    def ouvrir(self, chemin):
        """The classic protocol runs nothing before the page's own script: the
        scripts asked for are written at the head of a copy of the page (in a
        folder of its own), the page otherwise unchanged."""
        with open(chemin, encoding="utf-8") as f:
            source = f.read()
        ajout = "<script>" + ERREURS + "\n".join(self._avant) + "</script>"
        copie = os.path.join(self.dossier, os.path.basename(chemin))
        with open(copie, "w", encoding="utf-8") as f:
            f.write(source.replace("<head>", "<head>" + ajout, 1))
        self.adresse = pathlib.Path(copie).as_uri()
        self.adresses.add(self.adresse)
        self.journal(f"# webkit ouvre {chemin} ({self.largeur} x {self.hauteur}, "
                     f"densité {self.echelle})")
        self.envoyer("POST", "/url", {"url": self.adresse}, delai=30)

    def ouvrir_vide(self):
        self.envoyer("POST", "/url", {"url": "about:blank"})

    def capture(self, chemin):
        with open(chemin, "wb") as f:
            f.write(base64.b64decode(self.envoyer("GET", "/screenshot")))


def onglet(moteur, largeur=1024, hauteur=768, echelle=1, journal=print, tactile=False):
    """A tab of `moteur`, to be entered with `with`."""
    if moteur == "chromium":
        return _chromium.Onglet(largeur, hauteur, echelle, journal=journal, tactile=tactile)
    if moteur == "firefox":
        return OngletFirefox(largeur, hauteur, echelle, journal=journal, tactile=tactile)
    if moteur == "webkit":
        return OngletWebKit(largeur, hauteur, echelle, journal=journal, tactile=tactile)
    raise Echec(f"moteur inconnu {moteur!r} (parmi {', '.join(MOTEURS)})")
