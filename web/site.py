#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the folder to copy onto a school's web space, from the one
self-contained page: index.html (the page, which over http(s) names its
manifest and starts its worker), trigonex.webmanifest, the icons at the
sizes tablets and phones ask for, and sw.js, the worker that keeps them all
for offline use, versioned by their hashes. Every address is relative: the
folder works from any sub-folder of a site.

Usage: site.py PAGE INSTALLATION TRAVAILLEUR ICONE STYLE BUREAU RSVG ESBUILD DOSSIER

PAGE is trigonex.html as assembled; INSTALLATION the script added to it;
TRAVAILLEUR the worker with its @...@ places; ICONE the program's SVG icon;
STYLE the page's styles, whose colours the manifest takes; BUREAU the
desktop entry, whose comment describes the program; RSVG rsvg-convert; ESBUILD
minifies the scripts."""
import base64
import hashlib
import json
import os
import re
import subprocess
import sys

sys.dont_write_bytecode = True

from assembler import avec_politique, lire, minifier, script

# (file, side in pixels, maskable): the launchers' usual sizes, one the
# launcher may cut to its own shape, and the one iPads take from
# apple-touch-icon (which shows transparency as black, so it has a ground).
ICONES = (("icone-192.png", 192, False), ("icone-512.png", 512, False),
          ("icone-masquable-512.png", 512, True), ("icone-180.png", 180, True))


def trouver(texte, motif, quoi):
    m = re.search(motif, texte, re.MULTILINE)
    if not m:
        sys.exit(f"site.py: {quoi} not found")
    return m.group(1)


def sur_fond(svg, fond):
    """The icon on a square of `fond`, within the middle 72 %: inside the
    circle of 80 % that any launcher's mask keeps."""
    m = re.search(r"<svg\b[^>]*\bviewBox=\"([^\"]+)\"[^>]*>(.*)</svg>", svg, re.DOTALL)
    if not m:
        sys.exit("site.py: the icon has no viewBox")
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">'
            f'<rect width="100" height="100" fill="{fond}"/>'
            f'<svg x="14" y="14" width="72" height="72" viewBox="{m.group(1)}">{m.group(2)}</svg>'
            "</svg>")


def empreinte(donnees):
    return "sha256-" + base64.b64encode(hashlib.sha256(donnees).digest()).decode("ascii")


def ecrire(dossier, nom, donnees):
    with open(os.path.join(dossier, nom), "wb") as f:
        f.write(donnees)
    return donnees


def principal(page, installation, travailleur, icone, style, bureau, rsvg, esbuild, dossier):
    os.makedirs(dossier, exist_ok=True)
    styles = lire(style)
    fond = trouver(styles, r"--fond:\s*(#[0-9a-fA-F]{6})", "the styles' --fond")
    # The title bar's colour of the page's boxes, for the app window's own.
    theme = trouver(styles, r"--titre:\s*linear-gradient\(#[0-9a-fA-F]{6},\s*(#[0-9a-fA-F]{6})\)",
                    "the title bar's colour in the styles")
    description = trouver(lire(bureau), r"^Comment=(.*)$", "the desktop entry's Comment")

    texte = lire(page)
    ajout = script(minifier(esbuild, installation), installation)
    texte = texte.replace("</head>", f'<meta name="theme-color" content="{theme}">\n</head>', 1)
    texte = texte.replace("</body>", f"<script>\n{ajout}\n</script>\n</body>", 1)
    contenus = {"index.html": avec_politique(texte, servie=True).encode("utf-8")}

    svg = lire(icone)
    for nom, cote, masquable in ICONES:
        source = sur_fond(svg, fond) if masquable else svg
        contenus[nom] = subprocess.run([rsvg, "-w", str(cote), "-h", str(cote), "-f", "png"],
                                       input=source.encode("utf-8"), capture_output=True,
                                       check=True).stdout

    manifeste = {
        "name": "TRIGONEX",
        "short_name": "TRIGONEX",
        "description": description,
        "lang": "fr",
        "dir": "ltr",
        "id": "./",
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "background_color": fond,
        "theme_color": theme,
        "icons": [{"src": nom, "sizes": f"{cote}x{cote}", "type": "image/png",
                   "purpose": "maskable" if masquable else "any"}
                  for nom, cote, masquable in ICONES if nom != "icone-180.png"],
    }
    contenus["trigonex.webmanifest"] = (json.dumps(manifeste, ensure_ascii=False, indent=2)
                                        + "\n").encode("utf-8")

    fichiers = [[nom, empreinte(d)] for nom, d in sorted(contenus.items())]
    version = hashlib.sha256(json.dumps(fichiers).encode("ascii")).hexdigest()[:16]
    sw = (lire(travailleur).replace("@FICHIERS@", json.dumps(fichiers))
          .replace("@VERSION@", version))
    if "@" in re.sub(r"//.*", "", sw):
        sys.exit("site.py: a place left unfilled in the worker")
    contenus["sw.js"] = sw.encode("utf-8")
    for nom, d in contenus.items():
        ecrire(dossier, nom, d)


if __name__ == "__main__":
    if len(sys.argv) != 10:
        sys.exit(__doc__)
    principal(*sys.argv[1:])
