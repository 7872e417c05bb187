# SPDX-License-Identifier: GPL-3.0-or-later
"""What the accessibility tests measure on the page as drawn: the smallest
text, the smallest target and the narrowest gap between two targets, what
is cut or off the screen; the contrast of texts, borders, focus rings and
the sketch's lines on the rendered pixels; and axe-core's findings."""

import os
import struct
import zlib

# seance_page first: it finds the desktop tests' helpers.
from tests.page.seance_page import SeancePage
from tests.harness import parcours
from tests.harness import textes as T
from tests.harness.echecs import verifier

ICI = os.path.dirname(os.path.abspath(__file__))
AXE = os.path.join(ICI, "axe", "node_modules", "axe-core", "axe.min.js")
ETIQUETTES_AXE = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa", "best-practice"]

# What is shown, for the scripts below: the open box alone while there is
# one (the window behind takes nothing then), else the window and a hint
# under it. Defines boite, racine, vu(e), nom(e) and elements.
MONTRE = r"""
  const d = document.getElementById('boite');
  const boite = d.open && !d.classList.contains('partant');
  const racine = boite ? d : document.getElementById('Form1');
  const vu = (e) => {
    if (e.closest('[hidden], .partant')) return false;
    const s = getComputedStyle(e);
    return s.display !== 'none' && s.visibility !== 'hidden' && e.getClientRects().length > 0;
  };
  const nom = (e) => e.id || e.className || e.tagName;
  const elements = [...racine.querySelectorAll('*')];
  const bulle = document.getElementById('bulle');
  if (bulle && !boite) elements.push(bulle);
"""

# The text, targets, spacing and clipping of what is shown. Sizes are
# rendered CSS pixels (a zoomed sketch's labels included).
TAILLES = r"""
(() => {""" + MONTRE + r"""
  const zoom = (e) => e.currentCSSZoom ?? 1;
  const texte = (e) => (e.tagName === 'INPUT' || e.tagName === 'TEXTAREA') ? e.value
                       : [...e.childNodes].filter(n => n.nodeType === 3)
                           .map(n => n.textContent).join('').trim();
  const mesures = {texte: [Infinity, null], cible: [Infinity, null], ecart: [Infinity, null],
                   coupes: [], dehors: [], large: document.documentElement.scrollWidth - innerWidth};
  for (const e of elements) {
    if (!vu(e) || e.closest('svg') || e.classList.contains('invisible')) continue;
    const t = texte(e);
    const r = e.getBoundingClientRect();
    if (r.left < -0.5 || r.right > innerWidth + 0.5)
      mesures.dehors.push([nom(e), Math.round(r.left), Math.round(r.right)]);
    if (!t) continue;
    const taille = parseFloat(getComputedStyle(e).fontSize) * zoom(e);
    if (taille < mesures.texte[0]) mesures.texte = [taille, nom(e)];
    const s = getComputedStyle(e);
    const cache = (v) => v === 'hidden' || v === 'clip';
    // Text that a box cuts: wider or taller than it, with no way to scroll.
    if (e.tagName !== 'INPUT' && ((cache(s.overflowX) && e.scrollWidth > e.clientWidth + 1) ||
                                  (cache(s.overflowY) && e.scrollHeight > e.clientHeight + 1)))
      mesures.coupes.push([nom(e), e.scrollWidth, e.clientWidth, e.scrollHeight, e.clientHeight]);
  }
  const cibles = [...racine.querySelectorAll('button, input, textarea, .bouton_liste, li')]
                   .filter(e => vu(e));
  const rects = cibles.map(e => e.getBoundingClientRect());
  cibles.forEach((e, i) => {
    const c = Math.min(rects[i].width, rects[i].height);
    if (c < mesures.cible[0]) mesures.cible = [c, nom(e)];
  });
  // The list's arrow is part of its box, and the list's items touch by design.
  const ensemble = (a, b) => (a.classList.contains('bouton_liste') && b.id === 'info4') ||
                             (a.tagName === 'LI' && b.tagName === 'LI');
  for (let i = 0; i < cibles.length; ++i)
    for (let j = i + 1; j < cibles.length; ++j) {
      if (ensemble(cibles[i], cibles[j]) || ensemble(cibles[j], cibles[i])) continue;
      const a = rects[i], b = rects[j];
      const dx = Math.max(0, b.left - a.right, a.left - b.right);
      const dy = Math.max(0, b.top - a.bottom, a.top - b.bottom);
      const ecart = Math.max(dx, dy);
      if (ecart < mesures.ecart[0]) mesures.ecart = [ecart, nom(cibles[i]) + '/' + nom(cibles[j])];
    }
  return mesures;
})()
"""


def verifier_tailles(m, quoi, texte=16, cible=44, ecart=8):
    """Checks a TAILLES reading; returns it."""
    verifier(m["texte"][1] is None or m["texte"][0] >= texte - 0.01,
             f"{quoi} : texte de {m['texte'][0]:.1f} px ({m['texte'][1]})")
    verifier(m["cible"][1] is None or m["cible"][0] >= cible - 0.01,
             f"{quoi} : cible de {m['cible'][0]:.1f} px ({m['cible'][1]})")
    verifier(m["ecart"][1] is None or m["ecart"][0] >= ecart - 0.01,
             f"{quoi} : cibles à {m['ecart'][0]:.1f} px ({m['ecart'][1]})")
    verifier(not m["coupes"], f"{quoi} : texte coupé {m['coupes']}")
    verifier(not m["dehors"], f"{quoi} : hors de l'écran {m['dehors']}")
    verifier(m["large"] <= 0, f"{quoi} : défilement de côté de {m['large']} px")
    return m


# --- axe-core -----------------------------------------------------------------

# TAILLES read with the text spacing of WCAG 1.4.12, then the page as it was.
# The rules go in through the style sheet's own interface: the page's policy
# refuses any <style> but its own.
ESPACEMENT = r"""
(() => {
  const f = document.styleSheets[0];
  const n = f.cssRules.length;
  f.insertRule('* { line-height: 1.5 !important; letter-spacing: 0.12em !important;' +
               ' word-spacing: 0.16em !important; }', n);
  f.insertRule('p { margin-bottom: 2em !important; }', n + 1);
  try { return (%s); } finally { f.deleteRule(n + 1); f.deleteRule(n); }
})()
"""

def verifier_espacement(o, quoi):
    """Text spaced out as WCAG 1.4.12 asks: nothing cut, nothing off the
    screen, no scrolling sideways."""
    espace = o.evaluer(ESPACEMENT % TAILLES)
    verifier(not espace["coupes"] and not espace["dehors"] and espace["large"] <= 0,
             f"{quoi} : texte espacé : {espace}")


def preparer_axe(o):
    """axe-core's script, to run in the page before its own (installed by
    scripts/prepare.sh from tests/page/axe/package-lock.json): so that the
    page's policy, which lets no string be evaluated, lets it in."""
    verifier(os.path.isfile(AXE), f"{AXE} manque : scripts/prepare.sh l'installe "
                                  f"(npm ci dans tests/page/axe)")
    with open(AXE, encoding="utf-8") as f:
        o.avant_chargement(f.read())


def _json(texte):
    import json
    return json.dumps(texte)


def axe(o):
    """axe-core's violations on the page as it is now, at every impact:
    [(rule, impact, [targets])]."""
    verifier(o.evaluer("typeof window.axe === 'object'"), "axe-core manque à la page")
    resultat = o.evaluer(
        "axe.run(document, {runOnly: {type: 'tag', values: %s}, resultTypes: ['violations']})"
        ".then(r => r.violations.map(v => [v.id, v.impact, v.nodes.map(n => n.target.join(' '))"
        ".slice(0, 5)]))" % _json(ETIQUETTES_AXE), delai=60)
    return [tuple(v) for v in resultat]


# --- Pixels -------------------------------------------------------------------

class Image:
    """An 8-bit RGB or RGBA PNG's pixels, `image[x, y]` an RGB triple. Rows
    are unfiltered when first read if the encoder filtered none (as
    Chromium's does when asked to be quick), else all at once."""

    def __init__(self, donnees):
        verifier(donnees[:8] == b"\x89PNG\r\n\x1a\n", "pas une image PNG")
        i, idat = 8, []
        while i < len(donnees):
            n, genre = struct.unpack(">I4s", donnees[i:i + 8])
            corps = donnees[i + 8:i + 8 + n]
            if genre == b"IHDR":
                self.largeur, self.hauteur, profondeur, type_ = struct.unpack(">IIBB", corps[:10])
                verifier(profondeur == 8 and type_ in (2, 6), f"PNG {profondeur} bits, type {type_}")
            elif genre == b"IDAT":
                idat.append(corps)
            i += 12 + n
        self.brut = zlib.decompress(b"".join(idat))
        self.p = 4 if type_ == 6 else 3
        self.pas = self.largeur * self.p
        self.lignes = {}
        if any(self.brut[y * (self.pas + 1)] for y in range(self.hauteur)):
            self._tout_defiltrer()

    def ligne(self, y):
        if y not in self.lignes:
            debut = y * (self.pas + 1) + 1
            self.lignes[y] = self.brut[debut:debut + self.pas]
        return self.lignes[y]

    def __getitem__(self, xy):
        x, y = xy
        x = min(max(int(x), 0), self.largeur - 1)
        y = min(max(int(y), 0), self.hauteur - 1)
        ligne = self.ligne(y)
        return tuple(ligne[x * self.p:x * self.p + 3])

    def _tout_defiltrer(self):
        p, pas = self.p, self.pas
        avant = bytearray(pas)
        for y in range(self.hauteur):
            f = self.brut[y * (pas + 1)]
            ligne = bytearray(self.brut[y * (pas + 1) + 1:(y + 1) * (pas + 1)])
            if f == 1:
                for x in range(p, pas):
                    ligne[x] = (ligne[x] + ligne[x - p]) & 255
            elif f == 2:
                ligne = bytearray((a + b) & 255 for a, b in zip(ligne, avant))
            elif f == 3:
                for x in range(pas):
                    ligne[x] = (ligne[x] + ((ligne[x - p] if x >= p else 0) + avant[x]) // 2) & 255
            elif f == 4:
                for x in range(pas):
                    a = ligne[x - p] if x >= p else 0
                    b, c = avant[x], avant[x - p] if x >= p else 0
                    pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                    ligne[x] = (ligne[x] + (a if pa <= pb and pa <= pc
                                            else b if pb <= pc else c)) & 255
            self.lignes[y] = bytes(ligne)
            avant = ligne

    def rangees(self, x0, y0, x1, y1):
        """The pixels of a rectangle, row by row."""
        return [[self[x, y] for x in range(int(x0), int(x1))] for y in range(int(y0), int(y1))]


def luminance(rgb):
    def canal(v):
        v /= 255
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (canal(v) for v in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def rapport(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def contraste_texte(lignes, clair):
    """The contrast of a text over its ground in a crop of its content box:
    the text's colour is its most extreme pixel (a glyph's core); the ground
    of each row its opposite extreme (antialiasing only blends the two), taken
    in the row where it comes closest to the text (a gradient's worst end).
    `clair`: the text is lighter than its ground."""
    fonds = []
    extreme = None
    for ligne in lignes:
        tri = sorted(ligne, key=luminance)
        fonds.append(tri[0] if clair else tri[-1])
        bout = tri[-1] if clair else tri[0]
        if extreme is None or (luminance(bout) > luminance(extreme)) == clair:
            extreme = bout
    pire = min(fonds, key=lambda f: rapport(f, extreme))
    return rapport(pire, extreme), extreme, pire


class SeanceRegardee(SeancePage):
    """A run of the exercise that calls `regard(quoi)` at each stage: each
    state of the window the run checks, each box as it opens (the write-up
    included). Where the narrow layout applies, the places are checked
    against it rather than against the window's table."""

    def __init__(self, onglet, page, mode, regard):
        super().__init__(onglet, page, mode)
        self.regard = regard

    def etroite(self):
        return self.o.evaluer("matchMedia('(max-width: 729.98px), (max-height: 514.98px)')"
                              ".matches")

    def verifier_fenetre(self, quoi, focus=None):
        super().verifier_fenetre(quoi, focus)
        self.regard(quoi)

    def boite(self, texte, *args, **options):
        b = super().boite(texte, *args, **options)
        self.regard(f"boîte « {texte[:40]} »")
        return b

    def lire_redaction(self, texte):
        attendu = self.boites_vues + 1
        self.attendre(lambda: (lambda e: e and e["ouvertures"] >= attendu and e["boite"])(
            self.o.lire()), "la boîte de la rédaction")
        self.regard("la rédaction")
        super().lire_redaction(texte)

    def verifier_places(self, quoi, e):
        if not self.etroite():
            super().verifier_places(quoi, e)
            return
        # Laid out afresh: the box under its question, the unit beside it.
        c = e["controles"]
        boite = "resultat" if self.etape == 7 else "case_reponse"
        question = "etape5" if self.etape == 7 else "question"
        q, b, u = (c[n]["place"]["ecran"] for n in (question, boite, "unite"))
        verifier(q["y"] + q["h"] <= b["y"] + 0.5, f"{quoi} : {boite} n'est pas sous {question}")
        verifier(abs(u["y"] - b["y"]) <= 0.5 and u["x"] >= b["x"] + b["l"],
                 f"{quoi} : l'unité n'est pas à côté de {boite} : {u} {b}")

    # The pupil scrolls a control into sight before tapping it.
    def defiler_jusqu_a(self, nom):
        self.o.evaluer(f"(() => {{ document.getElementById({nom!r})"
                       f".scrollIntoView({{block: 'nearest'}}); return true; }})()")

    def appuyer(self, bouton):
        self.defiler_jusqu_a(bouton)
        dessus = self.o.evaluer(
            f"(() => {{ const r = document.getElementById({bouton!r}).getBoundingClientRect();"
            f" const e = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);"
            f" return [e && (e.id || e.tagName), r.top, r.bottom, innerHeight, scrollY]; }})()")
        verifier(dessus[0] == bouton, f"{bouton} sous un autre élément : {dessus}")
        super().appuyer(bouton)

    def cliquer_dans(self, controle):
        self.defiler_jusqu_a(controle)
        super().cliquer_dans(controle)


# The exercise the accessibility tests look at, every kind of stage once:
# ABC, long side [CA], cm, sides 3, 4 and 5; a refused name, both hints, a
# closed question, the vertex, the write-up and a new search.
EX = parcours.RECTANGLE
REDACTION = parcours.redaction(EX)


def exercice_regarde(s, dans_le_nom=None):
    """Plays EX through `s` (a SeanceRegardee, which looks at each stage);
    `dans_le_nom()` runs once the name box has been clicked or tapped."""
    preparer_axe(s.o)
    s.demarrer()
    s.cliquer_dans("info1")
    if dans_le_nom:
        dans_le_nom()
    s.refuser("info1", "AB", T.NOM_TROIS_LETTRES)
    s.jusqu_aux_aires(EX)
    s.indice(T.REPONSE_ATTENDUE + EX.aires[0])
    for texte in EX.aires:
        s.accepter(texte)
    s.indice(T.indice_somme(EX.aires[0], EX.aires[1], EX.somme))
    s.somme(EX.somme)
    s.question(T.QUESTION_EGALITE, "fermer")
    s.information(T.MAUVAISE_REPONSE)
    for question in (T.QUESTION_EGALITE, T.QUESTION_RECIPROQUE, T.question_rectangle(EX.nom)):
        s.question(question, "Yes")
    s.sommet_demande(EX.nom, EX.sommet)
    s.felicitations()
    s.redaction(REDACTION)
    s.nouvelle_recherche()
    s.fin()
