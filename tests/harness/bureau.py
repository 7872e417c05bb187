# SPDX-License-Identifier: GPL-3.0-or-later
"""A small private desktop for driving the real program from outside.

Each run gets its own X server (Xvfb on a free display), a window manager
(openbox), a private session bus with the accessibility bus on it, and the
program told to speak to that bus. The pupil's side is real input through
XTEST (xdotool); what the program shows is read back through AT-SPI, as a
screen reader reads it. Every wait polls with a deadline, so a run fails
instead of hanging, and everything started here is ended on the way out,
failure or not.
"""

import contextlib
import ctypes
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from tests.harness.echecs import Echec, attendre, verifier

# --- processes ----------------------------------------------------------------

_PR_SET_CHILD_SUBREAPER = 36
_PR_SET_PDEATHSIG = 1
_libc = ctypes.CDLL(None, use_errno=True)


def _devenir_faucheur():
    """Orphans of what we start come back to us, so the clean-up finds them
    (the accessibility bus launcher starts a bus daemon, which starts the
    registry)."""
    _libc.prctl(_PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)


def _mourir_avec_le_parent():
    """In each child: should this script be killed outright, the child is
    told to end (the bus launcher then ends its own bus)."""
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGTERM, 0, 0, 0)


def _descendants(racine):
    """Every living descendant of `racine`, deepest first."""
    parents = {}
    for entree in os.listdir("/proc"):
        if not entree.isdigit():
            continue
        try:
            with open(f"/proc/{entree}/stat", "rb") as f:
                stat = f.read()
        except OSError:
            continue
        # The command name may hold spaces and parentheses: split after it.
        champs = stat[stat.rfind(b")") + 2 :].split()
        parents.setdefault(int(champs[1]), []).append(int(entree))
    ordre = []

    def parcourir(pid):
        for enfant in parents.get(pid, []):
            parcourir(enfant)
            ordre.append(enfant)

    parcourir(racine)
    return ordre


def _finir_descendants(delai=5.0):
    """Ends every process started from here, by its id: a polite TERM, then
    KILL for those still there at the deadline."""
    moi = os.getpid()
    for signe in (signal.SIGTERM, signal.SIGKILL):
        pids = _descendants(moi)
        if not pids:
            return
        for pid in pids:
            with contextlib.suppress(ProcessLookupError):
                os.kill(pid, signe)
        fin = time.monotonic() + delai
        while time.monotonic() < fin:
            _recolter()
            if not _descendants(moi):
                return
            time.sleep(0.02)
    _recolter()


def _recolter():
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            return


# --- the desktop ------------------------------------------------------------


def _programme_systeme(*noms):
    for nom in noms:
        chemin = shutil.which(nom) if "/" not in nom else (nom if os.access(nom, os.X_OK) else None)
        if chemin:
            return chemin
    raise Echec(f"introuvable : {' ou '.join(noms)}")


class Bureau:
    """Xvfb, openbox and the accessibility bus, for one run.

    Use as a context manager; the program itself is started by `lancer`."""

    def __init__(self, journal=print):
        self.journal = journal
        self.dossier = None
        self.env = None
        self.affichage = None
        self._processus = []

    # -- start-up

    def __enter__(self):
        _devenir_faucheur()
        for signe in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            signal.signal(signe, self._interrompu)
        self.dossier = tempfile.mkdtemp(prefix="trigonex-programme-")
        try:
            self._preparer_environnement()
            self._demarrer_bus()
            self._demarrer_x()
            self._demarrer_gestionnaire()
            self._demarrer_accessibilite()
        except BaseException:
            self.__exit__(*sys.exc_info())
            raise
        return self

    def _interrompu(self, signe, _cadre):
        raise SystemExit(128 + signe)

    def _preparer_environnement(self):
        env = dict(os.environ)
        # A desktop session's own folders, private to this run: nothing of
        # the person running the tests is read or changed.
        for nom, sous in (
            ("HOME", "maison"),
            ("XDG_RUNTIME_DIR", "execution"),
            ("XDG_CONFIG_HOME", "maison/.config"),
            ("XDG_CACHE_HOME", "maison/.cache"),
            ("XDG_DATA_HOME", "maison/.local/share"),
        ):
            chemin = os.path.join(self.dossier, sous)
            os.makedirs(chemin, mode=0o700, exist_ok=True)
            env[nom] = chemin
        for nom in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "WAYLAND_DISPLAY",
                    "SESSION_MANAGER", "XAUTHORITY", "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE",
                    "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI"):
            env.pop(nom, None)
        env["LANG"] = env["LC_ALL"] = "C.UTF-8"
        self.env = env

    def _demarrer(self, arguments, nom, **options):
        journal = open(os.path.join(self.dossier, f"{nom}.log"), "wb")
        p = subprocess.Popen(
            arguments,
            env=options.pop("env", self.env),
            stdin=subprocess.DEVNULL,
            stdout=options.pop("stdout", journal),
            stderr=options.pop("stderr", journal),
            preexec_fn=_mourir_avec_le_parent,
            **options,
        )
        journal.close()
        self._processus.append((nom, p))
        return p

    def journal_de(self, nom):
        try:
            with open(os.path.join(self.dossier, f"{nom}.log"), encoding="utf-8",
                      errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    def _lire_ligne(self, arguments, nom):
        """Starts a server that writes one line on the descriptor given on
        its command line (where `{fd}` stands) once it is ready; returns it."""
        lecture, ecriture = os.pipe()
        try:
            p = self._demarrer([a.replace("{fd}", str(ecriture)) for a in arguments], nom,
                               pass_fds=(ecriture,))
            os.close(ecriture)
            ecriture = None
            lu = b""
            fin = time.monotonic() + 20
            while not lu.endswith(b"\n"):
                reste = fin - time.monotonic()
                verifier(reste > 0 and p.poll() is None,
                         f"{nom} ne s'est pas annoncé :\n{self.journal_de(nom)}")
                pret, _, _ = select.select([lecture], [], [], reste)
                if pret:
                    morceau = os.read(lecture, 256)
                    verifier(morceau, f"{nom} s'est arrêté :\n{self.journal_de(nom)}")
                    lu += morceau
        finally:
            os.close(lecture)
            if ecriture is not None:
                os.close(ecriture)
        return lu.decode().strip()

    def _demarrer_bus(self):
        # The session bus, as dbus-run-session starts it; started here rather
        # than through it, so that it ends with this script whatever happens.
        adresse = self._lire_ligne(
            [_programme_systeme("dbus-daemon"), "--session", "--nofork",
             "--print-address={fd}"], "dbus")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = adresse
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = adresse  # for the reader in this script

    def _demarrer_x(self):
        self.affichage = ":" + self._lire_ligne(
            [_programme_systeme("Xvfb"), "-displayfd", "{fd}", "-screen", "0", "1280x1024x24",
             "-nolisten", "tcp", "-noreset"], "xvfb")
        self.env["DISPLAY"] = self.affichage
        os.environ["DISPLAY"] = self.affichage
        self.journal(f"# affichage {self.affichage}")

    def _demarrer_gestionnaire(self):
        openbox = self._demarrer([_programme_systeme("openbox"), "--sm-disable"], "openbox")
        xprop = _programme_systeme("xprop")

        def pret():
            verifier(openbox.poll() is None,
                     f"openbox s'est arrêté :\n{self.journal_de('openbox')}")
            sortie = subprocess.run(
                [xprop, "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                capture_output=True, text=True, timeout=10).stdout
            return "window id" in sortie

        attendre(pret, "openbox gère l'écran", delai=20)

    def _demarrer_accessibilite(self):
        lanceur = _programme_systeme("/usr/libexec/at-spi-bus-launcher",
                                     "/usr/lib/at-spi2-core/at-spi-bus-launcher",
                                     "/usr/lib/at-spi2/at-spi-bus-launcher",
                                     "at-spi-bus-launcher")
        p = self._demarrer([lanceur, "--launch-immediately", "--a11y=1"], "at-spi")
        dbus_send = _programme_systeme("dbus-send")

        def pret():
            verifier(p.poll() is None,
                     f"le bus d'accessibilité s'est arrêté :\n{self.journal_de('at-spi')}")
            sortie = subprocess.run(
                [dbus_send, "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                 "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                 "string:org.a11y.Bus"],
                env=self.env, capture_output=True, text=True, timeout=10).stdout
            return "boolean true" in sortie

        attendre(pret, "le bus d'accessibilité", delai=20)

    # -- the program

    def lancer(self, programme, prefixe=(), nom="trigonex"):
        """Starts the program (after `prefixe`, e.g. a tracer) on this
        desktop, with Qt's accessibility bridge always on."""
        env = dict(self.env)
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        env["QT_QPA_PLATFORM"] = "xcb"
        return self._demarrer([*prefixe, programme], nom, env=env)

    # -- the way out

    def __exit__(self, *_):
        for signe in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            signal.signal(signe, signal.SIG_DFL)
        # The program first, so it does not see its desktop vanish.
        for nom, p in reversed(self._processus):
            if p.poll() is None:
                with contextlib.suppress(ProcessLookupError):
                    p.terminate()
                try:
                    p.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait(timeout=5)
        _finir_descendants()
        if self.dossier:
            shutil.rmtree(self.dossier, ignore_errors=True)
        return False
