#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the one self-contained page from its parts.

Usage: assembler.py MODELE STYLE PROGRAMME POLICE PYFTSUBSET COPYRIGHT_POLICE ICONE NODE OUVERTURE
                    ESBUILD SCRIPT BUREAU VERSION SORTIE

MODELE is the page with its @...@ places; STYLE and PROGRAMME the styles and
the compiled program (script with its WebAssembly inside); POLICE the font,
cut down by PYFTSUBSET (fontTools) to the characters the page shows and
written in as a WOFF2 data URL, and COPYRIGHT_POLICE the Debian copyright file
whose notice and licence go into the page beside it; ICONE the SVG icon, the page's
favicon; NODE runs OUVERTURE, which prints what the page's script holds before
the program is ready (the boxes, the introduction, the controls' names);
ESBUILD bundles and minifies the page's script, whose entry module is SCRIPT, and
minifies the styles;
BUREAU is the desktop entry, whose comment describes the page to a search engine;
VERSION the program's (project() in CMakeLists.txt), in a meta element and the footer.
The policy's @POLITIQUE@ is written last, from the hashes of the page's inline
scripts and styles.
"""
import base64
import hashlib
import html
import html.parser
import json
import os
import re
import subprocess
import sys
import tempfile


def lire(chemin):
    with open(chemin, encoding="utf-8") as f:
        return f.read()


def url_donnees(chemin, type_mime):
    with open(chemin, "rb") as f:
        return donnees_url(f.read(), type_mime)


def donnees_url(donnees, type_mime):
    return f"data:{type_mime};base64,{base64.b64encode(donnees).decode('ascii')}"


# What the page's font keeps: printable ASCII, all of Latin-1 (the letters of
# French and its neighbours, « » ° ² × ÷ ...), Œ, œ, Ÿ, the typographic
# punctuation (’ … – — and the narrow non-breaking space) and the signs the
# program writes (≈ ≠ ⬇, which Comic Neue lacks anyway). Anything beyond falls
# back to the next font in the styles' list: the whole font would make the
# page too big.
CARACTERES_POLICE = ",".join(
    ["U+0020-007E", "U+00A0-00FF"]
    + [f"U+{ord(c):04X}" for c in "ŒœŸ’…–—\u202f\u2248\u2260\u2b07"])


def police_reduite(chemin, pyftsubset):
    """The font cut down to CARACTERES_POLICE, as WOFF2: the same bytes for
    the same font (its own timestamp kept). Every name record stays, its
    copyright and licence among them, and the default layout features, kerning
    among them, but fractions, which the page never asks for."""
    with tempfile.TemporaryDirectory() as dossier:
        sortie = os.path.join(dossier, "police.woff2")
        subprocess.run([pyftsubset, chemin, "--unicodes=" + CARACTERES_POLICE,
                        "--flavor=woff2", "--name-IDs=*", "--name-languages=*",
                        "--name-legacy", "--layout-features+=kern,liga", "--layout-features-=frac",
                        # Inlined subroutines compress better.
                        "--desubroutinize", "--output-file=" + sortie], check=True)
        with open(sortie, "rb") as f:
            return f.read()


def notice_police(chemin):
    """The copyright lines and the licence's text of the font, as Debian's
    copyright file gives them (the first paragraph for all its files)."""
    texte = lire(chemin)
    paragraphe = texte.split("\nFiles: *\n", 1)[1].split("\n\n", 1)[0]
    lignes = []
    for ligne in paragraphe.splitlines():
        ligne = ligne.rstrip()
        if ligne.startswith("Copyright:"):
            lignes.append("Comic Neue, Copyright " + ligne[len("Copyright:"):].strip())
        elif ligne.startswith("License:"):
            lignes.append("")
            lignes.append("Licence: " + ligne[len("License:"):].strip())
        elif ligne.strip() == ".":
            lignes.append("")
        elif ligne.startswith(" ") and not ligne.startswith("  "):
            lignes.append(" " * len("Comic Neue, Copyright ") + ligne.strip())
        else:
            lignes.append(ligne[2:] if ligne.startswith("  ") else ligne.strip())
    notice = "\n".join(lignes)
    # It goes into an HTML comment, which it must not end.
    if "-->" in notice or "--!>" in notice or "SIL OPEN FONT LICENSE" not in notice:
        sys.exit("assembler.py: unexpected font copyright file " + chemin)
    return notice


def styles_minifies(esbuild, chemin):
    """The styles without their comments and the blanks no token needs, by the
    bundler: what the browser needs, in fewer bytes to read before the first
    box. The @...@ places in them are left as they are."""
    return subprocess.run([esbuild, chemin, "--minify", "--charset=utf8", "--legal-comments=none",
                           "--log-level=warning"],
                          check=True, capture_output=True).stdout.decode("utf-8").strip()


def minifier(esbuild, chemin, *options, modules=True):
    """The script at `chemin` minified into one script of its own scope:
    the bundler resolves the names its modules import and export, renames
    what no other script sees and drops comments and blanks."""
    return subprocess.run([esbuild, chemin, *(["--bundle"] if modules else []), "--minify",
                           "--format=iife", "--target=es2022", "--charset=utf8",
                           "--legal-comments=none", "--log-level=warning", *options],
                          check=True, capture_output=True).stdout.decode("utf-8").strip()


def script_de_la_page(esbuild, entree, donnees):
    """The page's script, from its entry module: one script whose exports are
    `Page`, what the program calls; `donnees` (JSON) written in where the
    modules read DONNEES_ASSEMBLEES."""
    return '"use strict";' + minifier(esbuild, entree, "--global-name=Page",
                                       "--define:DONNEES_ASSEMBLEES=" + donnees)


def donnees_page(node, ouverture):
    """What the program says the page holds before it is ready."""
    sortie = subprocess.run([node, ouverture], check=True, capture_output=True).stdout
    donnees = json.loads(sortie.decode("utf-8"))
    for cle in ("fenetre", "controles", "boites", "ouverture"):
        if cle not in donnees:
            sys.exit(f"assembler.py: {ouverture} gave no {cle}")
    return donnees


def en_json(donnees):
    """As compact JSON, with no "</" that could end the script."""
    return json.dumps(donnees, ensure_ascii=False, separators=(",", ":")).replace("</", "<\\/")


def bouton_html(legende, defaut):
    """A box's button as the page's script makes it (contenu_boite.js): "&" before
    its access key, which is underlined."""
    i = legende.find("&")
    texte = (html.escape(legende) if i < 0 or i + 1 >= len(legende) else
             html.escape(legende[:i]) + "<u>" + html.escape(legende[i + 1]) + "</u>" +
             html.escape(legende[i + 2:]))
    classe = ' class="defaut"' if defaut else ""
    return f'<button type="button"{classe}>{texte}</button>'


def ouverture_html(donnees):
    """The places of the box the page opens with, filled in: its kind, title,
    text and buttons."""
    o = donnees["ouverture"]
    d = donnees["boites"][o["genre"]]
    return {
        "@OUVERTURE_GENRE@": html.escape(o["genre"]),
        "@OUVERTURE_TITRE@": html.escape(o["titre"]),
        "@OUVERTURE_MESSAGE@": html.escape(o["message"]),
        "@OUVERTURE_BOUTONS@": "".join(bouton_html(b, k == d["defaut"])
                                       for k, b in enumerate(d["boutons"])),
    }


def sans_notes(modele):
    """The page's markup without the notes written for its developers: only
    its licence's line and the font's notice stay."""
    garde = ("SPDX-License-Identifier", "@LICENCE_POLICE@")
    return re.sub(r"<!--.*?-->\n?", lambda m: m.group(0) if any(g in m.group(0) for g in garde)
                  else "", modele, flags=re.DOTALL)


def description_bureau(chemin):
    """The desktop entry's comment, in French: what the program is for."""
    m = re.search(r"^Comment=(.+)$", lire(chemin), re.MULTILINE)
    if not m:
        sys.exit(f"assembler.py: {chemin} has no Comment")
    return m.group(1)


def script(texte, nom):
    if re.search(r"</script", texte, re.IGNORECASE):
        sys.exit(f"assembler.py: {nom} holds a closing script tag")
    return texte


class _Inclus(html.parser.HTMLParser):
    """The text of every <script> and <style> element, as the browser hashes it."""

    def __init__(self):
        super().__init__(convert_charrefs=False)
        self.scripts, self.styles = [], []
        self._dans = None

    def handle_starttag(self, balise, attributs):
        if balise in ("script", "style"):
            self._dans = (self.scripts if balise == "script" else self.styles)
            self._dans.append("")

    def handle_endtag(self, balise):
        if balise in ("script", "style"):
            self._dans = None

    def handle_data(self, donnees):
        if self._dans is not None:
            self._dans[-1] += donnees


def empreintes(textes):
    return " ".join("'sha256-" + base64.b64encode(hashlib.sha256(t.encode("utf-8")).digest())
                    .decode("ascii") + "'" for t in textes)


def avec_politique(texte, servie=False):
    """The page with its Content-Security-Policy naming each of its inline
    scripts and styles by hash: an inline script put in by anyone else is
    refused. `servie`: the copy for a web space, which may also load its
    worker and its manifest from its own folder."""
    inclus = _Inclus()
    inclus.feed(texte)
    inclus.close()
    # Served, the icons the browser shows for the installed page come from
    # the page's folder too.
    images = "data: 'self'" if servie else "data:"
    politique = (f"default-src 'none'; script-src {empreintes(inclus.scripts)} "
                 f"'wasm-unsafe-eval'; style-src {empreintes(inclus.styles)}; "
                 f"font-src data:; img-src {images}; base-uri 'none'; form-action 'none'")
    if servie:
        # Its own site's rules for search engines (robots.txt), which an
        # audit reads from the page, are of its own origin too.
        politique += "; manifest-src 'self'; worker-src 'self'; connect-src 'self'"
    texte, n = re.subn(r'(<meta http-equiv="Content-Security-Policy" content=")[^"]*(">)',
                       lambda m: m.group(1) + politique + m.group(2), texte)
    if n != 1:
        sys.exit("assembler.py: the page has no Content-Security-Policy to fill in")
    return texte


def principal(modele, style, programme, police, pyftsubset, copyright_police, icone, node,
              ouverture, esbuild, entree, bureau, version, sortie):
    woff2 = police_reduite(police, pyftsubset)
    donnees = donnees_page(node, ouverture)
    parties = {
        "@LICENCE_POLICE@": notice_police(copyright_police),
        "@STYLE@": styles_minifies(esbuild, style)
                   .replace("@ICONE@", url_donnees(icone, "image/svg+xml")),
        "@POLICE@": donnees_url(woff2, "font/woff2"),
        "@ICONE@": url_donnees(icone, "image/svg+xml"),
        "@DESCRIPTION@": html.escape(description_bureau(bureau)),
        "@VERSION@": html.escape(version),
        "@PAGE@": script(script_de_la_page(esbuild, entree, en_json(donnees)), entree),
        **ouverture_html(donnees),
        # The program's runtime too: it is in a scope of its own, and gives
        # the page what it may call (web/frontal_page.cpp).
        "@PROGRAMME@": script(minifier(esbuild, programme, modules=False), programme),
    }
    texte = re.sub("|".join(map(re.escape, parties)), lambda m: parties[m.group(0)],
                   sans_notes(lire(modele)))
    texte = avec_politique(texte)
    with open(sortie, "w", encoding="utf-8") as f:
        f.write(texte)


if __name__ == "__main__":
    if len(sys.argv) != 15:
        sys.exit(__doc__)
    principal(*sys.argv[1:])
