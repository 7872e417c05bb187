#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes numbers/puissances_de_dix.h: every power of ten the arithmetic uses, from exact integers.

Usage: puissances_de_dix.py HEADER
       puissances_de_dix.py --verifier COMMITTED COPY

The first form writes the header. The second writes it to COPY and checks that COMMITTED holds the
same bytes (a test runs it, so the tables cannot drift from what this script computes).
"""
import sys

BIAIS = 16383


def arrondi(numerateur, denominateur):
    """numerateur / denominateur to the nearest integer, ties to even."""
    q, r = divmod(numerateur, denominateur)
    if 2 * r > denominateur or (2 * r == denominateur and q % 2 == 1):
        q += 1
    return q


def significande(n, bits):
    """10^n = m x 2^e with 2^(bits - 1) <= m < 2^bits, m rounded to nearest even: (m, e)."""
    num, den = (10**n, 1) if n >= 0 else (1, 10**-n)
    # The weight of the leading bit: 2^p <= 10^n < 2^(p + 1).
    p = num.bit_length() - den.bit_length()
    if (num << max(0, -p)) < (den << max(0, p)):
        p -= 1
    e = p - (bits - 1)
    m = arrondi(num << max(0, -e), den << max(0, e))
    if m == 1 << bits:  # rounded up to the next power of two
        m >>= 1
        e += 1
    return m, e


def chiffre_hex(v, mots):
    """v in hexadecimal, 16 digits a word, groups of four separated by quotes."""
    texte = f"{v:0{16 * mots}X}"
    return ["0x" + "'".join(texte[i + j:i + j + 4] for j in range(0, 16, 4))
            for i in range(0, 16 * mots, 16)]


def aligner(lignes):
    """Each (code, comment) with the comments in one column, as clang-format lays them out."""
    largeur = max(len(code) for code, _ in lignes)
    return [f"{code.ljust(largeur)} // {commentaire}" for code, commentaire in lignes]


def puissance128(n):
    m, e = significande(n, 128)
    haut, bas = chiffre_hex(m, 2)
    return (f"    {{{haut}, {bas}, {e}}},", f"1e{n}")


def etendu(n):
    m, e = significande(n, 64)
    return (f"    {{{chiffre_hex(m, 1)[0]}, 0x{BIAIS + e + 63:04X}}},", f"1e{n}")


PREMIER_GRAND = -39
DERNIER_GRAND = 38


def entete():
    lignes = [
        "// SPDX-License-Identifier: GPL-3.0-or-later",
        "// Written by numbers/puissances_de_dix.py from exact integers: change the script, not this",
        "// file. The powers of ten of the reading (its scaling factors) and of the rendering (its",
        "// digits).",
        "#pragma once",
        "",
        '#include "etendu.h"',
        "",
        "#include <cstdint>",
        "",
        "namespace trigonex::puissances_de_dix {",
        "",
        "// 10^n exactly, n from 0 to 19.",
        "inline constexpr std::uint64_t entieres[20] = {",
    ]
    lignes += [f"    {10**n:_d}".replace("_", "'") + ("u," if n == 19 else ",")
               for n in range(20)]
    lignes += [
        "};",
        "",
        "// 10^n ~ (haut, bas) x 2^exposant, the 128 bits rounded to nearest: a relative error of "
        "2^-128",
        "// at most. Powers 10^(128 j + i) are made of a fine one (i) and a large one (j).",
        "struct Puissance128 {",
        "    std::uint64_t haut;",
        "    std::uint64_t bas;",
        "    int exposant;",
        "};",
        "",
        "inline constexpr Puissance128 fines[128] = {",
    ]
    lignes += aligner([puissance128(n) for n in range(128)])
    lignes += [
        "};",
        f"inline constexpr int premier_grand = {PREMIER_GRAND};",
        f"inline constexpr Puissance128 grandes[{DERNIER_GRAND - PREMIER_GRAND + 1}] = {{",
    ]
    lignes += aligner([puissance128(128 * j) for j in range(PREMIER_GRAND, DERNIER_GRAND + 1)])
    lignes += ["};", "", "// The nearest extended values to the factors of the reading's scaling."]
    for nom, pas, nombre in (("unites", 1, 32), ("par_32", 32, 16), ("par_512", 512, 10)):
        lignes.append(f"inline constexpr Etendu {nom}[{nombre}] = {{")
        lignes += aligner([etendu(pas * k) for k in range(nombre)])
        lignes.append("};")
    lignes += ["", "} // namespace trigonex::puissances_de_dix", ""]
    return "\n".join(lignes)


def main():
    arguments = sys.argv[1:]
    if len(arguments) == 1:
        with open(arguments[0], "w", encoding="utf-8", newline="\n") as f:
            f.write(entete())
        return
    if len(arguments) != 3 or arguments[0] != "--verifier":
        sys.exit(__doc__)
    _, engage, copie = arguments
    with open(copie, "w", encoding="utf-8", newline="\n") as f:
        f.write(entete())
    with open(engage, "rb") as a, open(copie, "rb") as b:
        ancien, nouveau = a.read().split(b"\n"), b.read().split(b"\n")
    if ancien == nouveau:
        return
    numero = next((i for i, (x, y) in enumerate(zip(ancien, nouveau)) if x != y),
                  min(len(ancien), len(nouveau)))
    print(f"{engage} is not what numbers/puissances_de_dix.py writes (line {numero + 1}):")
    def ligne(lignes):
        return lignes[numero].decode("utf-8", "replace") if numero < len(lignes) else ""
    print(f"  committed: {ligne(ancien)}")
    print(f"  written:   {ligne(nouveau)}")
    print(f"Regenerate it with: python3 numbers/puissances_de_dix.py {engage}")
    sys.exit(1)


if __name__ == "__main__":
    main()
