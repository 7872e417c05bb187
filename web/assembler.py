#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the one self-contained page from its parts.

Usage: assembler.py MODELE STYLE PAGE PROGRAMME POLICE COPYRIGHT_POLICE ICONE SORTIE

MODELE is the page with its @...@ places; STYLE, PAGE and PROGRAMME the
styles, the page's script and the compiled program (script with its
WebAssembly inside); POLICE the font, written in as a data URL, and
COPYRIGHT_POLICE the Debian copyright file whose notice and licence go into
the page beside it; ICONE the SVG icon, the page's favicon.
"""
import base64
import os
import re
import sys


def lire(chemin):
    with open(chemin, encoding="utf-8") as f:
        return f.read()


def url_donnees(chemin, type_mime):
    with open(chemin, "rb") as f:
        return f"data:{type_mime};base64,{base64.b64encode(f.read()).decode('ascii')}"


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


def styles_sans_commentaires(texte):
    """The styles without their comments and indentation: what the browser
    needs, in fewer bytes to read before the first box."""
    texte = re.sub(r"/\*.*?\*/", "", texte, flags=re.DOTALL)
    return "\n".join(ligne.strip() for ligne in texte.splitlines() if ligne.strip())


def script_sans_commentaires(texte):
    """The page's script without its comment lines and indentation (it
    holds no string or template running over several lines)."""
    return "\n".join(ligne.strip() for ligne in texte.splitlines()
                     if ligne.strip() and not ligne.strip().startswith("//"))


def script(texte, nom):
    if re.search(r"</script", texte, re.IGNORECASE):
        sys.exit(f"assembler.py: {nom} holds a closing script tag")
    return texte


def principal(modele, style, page, programme, police, copyright_police, icone, sortie):
    telephone = os.path.join(os.path.dirname(page), "telephone.js")
    parties = {
        "@LICENCE_POLICE@": notice_police(copyright_police),
        "@STYLE@": styles_sans_commentaires(lire(style))
                   .replace("@POLICE@", url_donnees(police, "font/otf"))
                   .replace("@ICONE@", url_donnees(icone, "image/svg+xml")),
        "@ICONE@": url_donnees(icone, "image/svg+xml"),
        "@PAGE@": script(script_sans_commentaires(lire(page)), page),
        # The phone's and the touch screen's additions, beside the page's script.
        "@TELEPHONE@": script(script_sans_commentaires(lire(telephone)), telephone),
        "@PROGRAMME@": script(lire(programme), programme),
    }
    texte = re.sub("|".join(map(re.escape, parties)), lambda m: parties[m.group(0)],
                   lire(modele))
    with open(sortie, "w", encoding="utf-8") as f:
        f.write(texte)


if __name__ == "__main__":
    if len(sys.argv) != 9:
        sys.exit(__doc__)
    principal(*sys.argv[1:])
