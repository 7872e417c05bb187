# SPDX-License-Identifier: GPL-3.0-or-later
"""A headless Chromium of its own, spoken to through the DevTools protocol.

The browser is Debian's, started here with a fresh profile and ended here;
the protocol goes over the two pipes Chromium offers for it
(--remote-debugging-pipe: requests on its descriptor 3, answers and events
on its descriptor 4, each message JSON ended by a NUL), so no port is opened
and no other program can reach it. One reader thread files the answers and
events; every wait has a deadline.
"""

import contextlib
import ctypes
import fcntl
import json
import os
import queue
import shutil
import signal
import subprocess
import tempfile
import threading
import time


_PR_SET_PDEATHSIG = 1
_libc = ctypes.CDLL(None, use_errno=True)


class ErreurNavigateur(AssertionError):
    """The browser failed, stopped or did not answer in time."""


# Flags for a quiet, reproducible headless run that talks to nothing.
DRAPEAUX = (
    "--headless=new",
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--no-default-browser-check",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--disable-extensions",
    "--disable-default-apps",
    "--disable-breakpad",
    "--disable-features=Translate,MediaRouter,OptimizationHints",
    "--mute-audio",
    "--disable-dev-shm-usage",  # a container's /dev/shm is often too small
    "--hide-scrollbars",
    "--font-render-hinting=none",
    "--remote-debugging-pipe",
)


def chemin_chromium():
    for nom in ("chromium", "/usr/bin/chromium"):
        chemin = shutil.which(nom)
        if chemin:
            return chemin
    raise ErreurNavigateur("chromium est introuvable (paquet Debian « chromium »)")


def _tuyau_haut(fd):
    """A copy of `fd` numbered above the standard ones and 3, 4."""
    copie = fcntl.fcntl(fd, fcntl.F_DUPFD, 10)
    return copie


class Chromium:
    """One browser process; `session(...)` gives a page to drive.

    Use as a context manager: the process and its profile go on the way out,
    failure or not."""

    def __init__(self, largeur=1024, hauteur=768, journal=None):
        self.largeur, self.hauteur = largeur, hauteur
        self.journal = journal or (lambda _ligne: None)
        self.processus = None
        self.profil = None
        self._ecriture = None
        self._lecture = None
        self._suivant = 0
        self._verrou = threading.Lock()
        self._reponses = {}
        self._reponse_arrivee = threading.Condition(self._verrou)
        self._evenements = queue.Queue()
        self._ecouteurs = []
        self._fin = None  # why the reader stopped

    # -- start and stop

    def __enter__(self):
        self.profil = tempfile.mkdtemp(prefix="trigonex-chromium-")
        vers_chromium, ecriture = os.pipe()
        lecture, de_chromium = os.pipe()
        a, b = _tuyau_haut(vers_chromium), _tuyau_haut(de_chromium)
        for fd in (vers_chromium, de_chromium):
            os.close(fd)

        def dans_l_enfant():
            os.dup2(a, 3)
            os.dup2(b, 4)
            os.setsid()  # its own group: ended as one below
            # Should this script be killed outright (a test's timeout), the
            # browser is told to end too.
            _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGTERM, 0, 0, 0)

        arguments = [chemin_chromium(), *DRAPEAUX, f"--user-data-dir={self.profil}",
                     f"--window-size={self.largeur},{self.hauteur}"]
        if os.geteuid() == 0:
            arguments.append("--no-sandbox")  # the sandbox refuses to run as root
        arguments.append("about:blank")
        env = dict(os.environ)
        env.pop("DISPLAY", None)
        env.pop("WAYLAND_DISPLAY", None)
        env["HOME"] = self.profil  # nothing of the user's is read or written
        with open(os.path.join(self.profil, "chromium.log"), "wb") as journal:
            self.processus = subprocess.Popen(arguments, stdin=subprocess.DEVNULL, stdout=journal,
                                              stderr=journal, close_fds=False,
                                              preexec_fn=dans_l_enfant, env=env)
        os.close(a)
        os.close(b)
        self._ecriture, self._lecture = ecriture, lecture
        threading.Thread(target=self._lire, daemon=True).start()
        try:
            self.envoyer("Browser.getVersion", delai=30)
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *_):
        if self.processus and self.processus.poll() is None:
            with contextlib.suppress(Exception):
                self.envoyer("Browser.close", delai=5)
            try:
                self.processus.wait(timeout=10)
            except subprocess.TimeoutExpired:
                pass
        if self.processus and self.processus.poll() is None:
            # Only the group this object started.
            with contextlib.suppress(ProcessLookupError):
                os.killpg(self.processus.pid, signal.SIGKILL)
            self.processus.wait(timeout=10)
        elif self.processus:
            with contextlib.suppress(ProcessLookupError):
                os.killpg(self.processus.pid, signal.SIGKILL)
        for fd in (self._ecriture, self._lecture):
            if fd is not None:
                with contextlib.suppress(OSError):
                    os.close(fd)
        self._ecriture = self._lecture = None
        if self.profil:
            shutil.rmtree(self.profil, ignore_errors=True)
        return False

    def journal_chromium(self):
        try:
            with open(os.path.join(self.profil, "chromium.log"), encoding="utf-8",
                      errors="replace") as f:
                return f.read()[-4000:]
        except OSError:
            return ""

    # -- the protocol

    def _lire(self):
        tampon = b""
        try:
            while True:
                morceau = os.read(self._lecture, 1 << 16)
                if not morceau:
                    raise EOFError("le navigateur a fermé son tuyau")
                tampon += morceau
                while b"\0" in tampon:
                    message, tampon = tampon.split(b"\0", 1)
                    self._recevoir(json.loads(message))
        except Exception as erreur:  # the process ended, or the pipe was closed
            with self._verrou:
                self._fin = erreur
                self._reponse_arrivee.notify_all()

    def _recevoir(self, message):
        if "id" in message:
            with self._verrou:
                self._reponses[message["id"]] = message
                self._reponse_arrivee.notify_all()
        else:
            for ecouteur in list(self._ecouteurs):
                ecouteur(message)
            self._evenements.put(message)

    def ecouter(self, fonction):
        """Calls `fonction(message)` for every event, on the reader thread."""
        self._ecouteurs.append(fonction)

    def envoyer(self, methode, session=None, delai=20, **parametres):
        with self._verrou:
            self._suivant += 1
            numero = self._suivant
        message = {"id": numero, "method": methode, "params": parametres}
        if session:
            message["sessionId"] = session
        donnees = json.dumps(message).encode() + b"\0"
        try:
            while donnees:
                donnees = donnees[os.write(self._ecriture, donnees):]
        except OSError as erreur:
            raise ErreurNavigateur(f"{methode} : le navigateur ne reçoit plus ({erreur})\n"
                                   f"{self.journal_chromium()}") from None
        fin = time.monotonic() + delai
        with self._verrou:
            while numero not in self._reponses:
                reste = fin - time.monotonic()
                if self._fin is not None:
                    raise ErreurNavigateur(f"{methode} : le navigateur s'est arrêté "
                                           f"({self._fin})\n{self.journal_chromium()}")
                if reste <= 0:
                    raise ErreurNavigateur(f"{methode} : pas de réponse en {delai} s")
                self._reponse_arrivee.wait(reste)
            reponse = self._reponses.pop(numero)
        if "error" in reponse:
            raise ErreurNavigateur(f"{methode} {parametres} : {reponse['error']}")
        return reponse.get("result", {})

    # -- pages

    def onglet(self):
        """The first page target, attached in flat mode; returns its session."""
        cibles = self.envoyer("Target.getTargets")["targetInfos"]
        page = next((c for c in cibles if c["type"] == "page"), None)
        if page is None:
            page = {"targetId": self.envoyer("Target.createTarget", url="about:blank")["targetId"]}
        return self.envoyer("Target.attachToTarget", targetId=page["targetId"],
                            flatten=True)["sessionId"]
