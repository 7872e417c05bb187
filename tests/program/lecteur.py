# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader gets from the program: its AT-SPI tree.

The window's controls are found in the order the window creates them (its
layout table), each checked for its role; their names, descriptions, texts
and states are read afresh at every look (no cache), and the modal boxes are
the program's other top-level objects.
"""

from dataclasses import dataclass, field

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

from tests.harness import textes as T  # noqa: E402
from tests.harness.echecs import Echec, attendre, verifier  # noqa: E402

# The window's controls in creation order (the picture and the labels, then
# the boxes in tab order), with the role each one shows a screen reader.
CONTROLES = (
    ("Image1", {"filler", "image", "panel", "canvas"}),
    ("sommet0", {"label"}),
    ("sommet1", {"label"}),
    ("sommet2", {"label"}),
    ("cote1", {"label"}),
    ("cote2", {"label"}),
    ("cote0", {"label"}),
    ("aire1", {"label"}),
    ("aire2", {"label"}),
    ("aire0", {"label"}),
    ("etape1", {"label"}),
    ("etape2", {"label"}),
    ("fleche", {"label", "image"}),
    ("etape4", {"label"}),
    ("etape5", {"label"}),
    ("case_reponse", {"text", "entry"}),
    ("info1", {"text", "entry"}),
    ("info2", {"text", "entry"}),
    ("Button1", {"push button", "button"}),
    ("question", {"label", "panel"}),
    ("Button2", {"push button", "button"}),
    ("Button3", {"push button", "button"}),
    ("info4", {"combo box"}),
    ("Button4", {"push button", "button"}),
    ("unite", {"text", "entry"}),
    ("Memo1", {"text", "entry"}),
    ("resultat", {"text", "entry"}),
    ("Button5", {"push button", "button"}),
)

TITRE_FENETRE = "TRIGONEX"
# What a screen reader is told about each control of the window.
NOMS = T.NOMS_ACCESSIBLES


def etats(objet):
    return {Atspi.StateType(s).value_nick.replace("-", " ")
            for s in objet.get_state_set().get_states()}


def role(objet):
    return objet.get_role_name()


def enfants(objet):
    return [objet.get_child_at_index(i) for i in range(objet.get_child_count())]


def texte_de(objet):
    """An edit box's text, or a label's or button's caption."""
    interface = objet.get_text_iface()
    if interface is not None and role(objet) in ("text", "entry", "password text"):
        return interface.get_text(0, -1)
    return objet.get_name()


def centre(objet):
    r = objet.get_extents(Atspi.CoordType.SCREEN)
    verifier(r.width > 0 and r.height > 0,
             f"{role(objet)} « {objet.get_name()} » n'a pas de place à l'écran")
    return r.x + r.width // 2, r.y + r.height // 2


def montre(objet):
    e = etats(objet)
    return "showing" in e and "visible" in e


@dataclass
class Boite:
    """A modal box as a screen reader reads it."""

    objet: object
    role: str
    titre: str
    texte: str
    boutons: dict = field(default_factory=dict)
    champ: object = None
    focus: str = ""

    def __str__(self):
        return (f"{self.role} « {self.titre} » : « {self.texte} » "
                f"boutons {list(self.boutons)} focus {self.focus!r}")


class Lecteur:
    """The program as AT-SPI shows it."""

    def __init__(self, processus, journal=print):
        self.processus = processus
        self.journal = journal
        self._application = None
        self._controles = None
        Atspi.init()

    # -- the program is still there

    def vivant(self):
        code = self.processus.poll()
        if code is not None:
            raise Echec(f"le programme s'est arrêté (code {code})")

    def attendre(self, condition, quoi, delai=10.0, etat=None):
        def avec_evenements():
            # Lets the library take the events it was sent, so nothing piles up.
            contexte = GLib.MainContext.default()
            while contexte.pending():
                contexte.iteration(False)
            return condition()

        return attendre(avec_evenements, quoi, delai=delai, etat=etat or self.decrire,
                        vivant=self.vivant)

    # -- the tree

    def application(self):
        if self._application is None:
            def trouver():
                bureau = Atspi.get_desktop(0)
                pids = self._pids()
                for app in enfants(bureau):
                    if app is not None and app.get_process_id() in pids:
                        return app
                return None

            app = self.attendre(trouver, "le programme sur le bus d'accessibilité", delai=30,
                                etat=lambda: "rien")
            app.set_cache_mask(Atspi.Cache.NONE)
            self._application = app
        return self._application

    def _pids(self):
        """The program's process, or the one a tracer started for it."""
        pids = {self.processus.pid}
        try:
            with open(f"/proc/{self.processus.pid}/task/{self.processus.pid}/children") as f:
                pids.update(int(p) for p in f.read().split())
        except OSError:
            pass
        return pids

    def sommets(self):
        """The program's top-level objects: the window and the boxes."""
        return [o for o in enfants(self.application()) if o is not None]

    def fenetre(self):
        for o in self.sommets():
            if o.get_name() == TITRE_FENETRE and role(o) not in ("dialog", "alert"):
                return o
        raise Echec("pas de fenêtre « TRIGONEX » dans l'arbre")

    def controles(self):
        """Every control of the window by its name in the layout."""
        if self._controles is None:
            def zone(objet, profondeur=0):
                if objet.get_child_count() == len(CONTROLES):
                    return objet
                if profondeur > 6:
                    return None
                for enfant in enfants(objet):
                    trouve = zone(enfant, profondeur + 1)
                    if trouve is not None:
                        return trouve
                return None

            client = zone(self.fenetre())
            verifier(client is not None, "la zone des contrôles de la fenêtre est introuvable")
            controles = {}
            for (nom, roles), objet in zip(CONTROLES, enfants(client)):
                verifier(role(objet) in roles,
                         f"{nom} : rôle {role(objet)!r}, attendu l'un de {sorted(roles)}")
                controles[nom] = objet
            self._controles = controles
        return self._controles

    def __getitem__(self, nom):
        return self.controles()[nom]

    def visibles(self):
        return {nom for nom, o in self.controles().items() if montre(o)}

    def texte(self, nom):
        return texte_de(self[nom])

    def focalise(self):
        """The window's control that has the keyboard, or None."""
        for nom, o in self.controles().items():
            if "focused" in etats(o):
                return nom
            # The unit list types into its edit box (its list's items keep a
            # focused state of their own, even closed).
            if nom == "info4" and any("focused" in etats(e) for e in enfants(o)
                                      if role(e) in ("text", "entry")):
                return nom
        return None

    # -- the modal boxes

    def boite(self):
        """The modal box on screen, or None."""
        for o in self.sommets():
            if role(o) in ("dialog", "alert") and montre(o):
                return self.lire_boite(o)
        return None

    def lire_boite(self, objet):
        textes, boutons, champ, focus = [], {}, None, ""
        for e in _descendance(objet):
            r = role(e)
            if r == "label" and e.get_name():
                textes.append(e.get_name())
            elif r in ("push button", "button"):
                boutons[e.get_name()] = e
            elif r in ("text", "entry"):
                champ = e
            if "focused" in etats(e):
                focus = e.get_name() if r != "text" else "(champ)"
        return Boite(objet, role(objet), objet.get_name(), "\n".join(textes), boutons, champ,
                     focus)

    def attendre_boite(self, texte, titre=None, delai=10.0):
        """Waits for the box showing `texte` (and `titre`) and returns it."""
        def la():
            b = self.boite()
            if b and b.texte == texte and (titre is None or b.titre == titre):
                return b
            return None

        b = self.attendre(la, f"la boîte « {texte} »", delai=delai)
        self.journal(f"  boîte : {b}")
        return b

    # -- the window's state

    def attendre_focus(self, nom, delai=10.0):
        self.attendre(lambda: self.boite() is None and self.focalise() == nom,
                      f"le clavier dans {nom}", delai=delai)

    def attendre_texte(self, nom, texte, delai=10.0):
        self.attendre(lambda: texte_de(self[nom]) == texte, f"{nom} affiche « {texte} »",
                      delai=delai)

    def verifier_visibles(self, attendus, quoi):
        self.attendre(lambda: self.visibles() == set(attendus),
                      f"{quoi} : seuls visibles {sorted(attendus)}")

    def decrire(self):
        """A short account of what is on screen, for failure messages."""
        try:
            b = self.boite()
            if b:
                return str(b)
            parties = []
            for nom in sorted(self.visibles()):
                o = self[nom]
                parties.append(f"{nom}={texte_de(o)!r}")
            return f"fenêtre : {', '.join(parties)} ; focus {self.focalise()}"
        except Exception as erreur:
            return f"(illisible : {erreur!r})"

    def annonce(self, nom):
        """What a screen reader says on reaching a control: its name, role,
        description and, for a box, its text."""
        o = self[nom]
        morceaux = [f"« {o.get_name()} »", role(o)]
        if o.get_description():
            morceaux.append(f"({o.get_description()})")
        if role(o) in ("text", "entry"):
            morceaux.append(f"texte « {texte_de(o)} »")
        return " ".join(morceaux)


def _descendance(objet, profondeur=0):
    if profondeur > 8:
        return
    for e in enfants(objet):
        if e is None:
            continue
        yield e
        yield from _descendance(e, profondeur + 1)
