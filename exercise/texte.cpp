// SPDX-License-Identifier: GPL-3.0-or-later
#include "texte.h"

#include <cstddef>

namespace trigonex {

namespace {

// Decodes the code point at `texte[i]`; returns its length in bytes, or 0
// when the bytes there are not valid UTF-8.
std::size_t decoder(std::string_view texte, std::size_t i, char32_t& point) {
    const auto octet = [&](std::size_t k) { return static_cast<unsigned char>(texte[i + k]); };
    const unsigned char tete = octet(0);
    std::size_t longueur = 0;
    unsigned char min2 = 0x80, max2 = 0xBF; // bounds of the second byte
    if (tete < 0x80) {
        point = tete;
        return 1;
    } else if (tete >= 0xC2 && tete <= 0xDF) {
        longueur = 2;
        point = tete & 0x1F;
    } else if (tete >= 0xE0 && tete <= 0xEF) {
        longueur = 3;
        point = tete & 0x0F;
        if (tete == 0xE0)
            min2 = 0xA0; // no overlong forms
        if (tete == 0xED)
            max2 = 0x9F; // no surrogates
    } else if (tete >= 0xF0 && tete <= 0xF4) {
        longueur = 4;
        point = tete & 0x07;
        if (tete == 0xF0)
            min2 = 0x90;
        if (tete == 0xF4)
            max2 = 0x8F;
    } else {
        return 0;
    }
    if (i + longueur > texte.size())
        return 0;
    for (std::size_t k = 1; k < longueur; ++k) {
        const unsigned char suite = octet(k);
        const unsigned char min = k == 1 ? min2 : 0x80, max = k == 1 ? max2 : 0xBF;
        if (suite < min || suite > max)
            return 0;
        point = (point << 6) | (suite & 0x3F);
    }
    return longueur;
}

// Marks drawn onto the character before them: combining diacritics,
// variation selectors and the zero-width joiner.
bool se_combine(char32_t p) {
    return (p >= 0x0300 && p <= 0x036F) || (p >= 0x1AB0 && p <= 0x1AFF) ||
           (p >= 0x1DC0 && p <= 0x1DFF) || (p >= 0x20D0 && p <= 0x20FF) ||
           (p >= 0xFE00 && p <= 0xFE0F) || (p >= 0xFE20 && p <= 0xFE2F) || p == 0x200D;
}

} // namespace

std::vector<std::string_view> caracteres(std::string_view texte) {
    std::vector<std::string_view> resultat;
    std::size_t i = 0;
    while (i < texte.size()) {
        const std::size_t debut = i;
        char32_t point = 0;
        const std::size_t n = decoder(texte, i, point);
        i += n == 0 ? 1 : n;
        if (n != 0) {
            std::size_t m;
            while (i < texte.size() && (m = decoder(texte, i, point)) != 0 && se_combine(point))
                i += m;
        }
        resultat.push_back(texte.substr(debut, i - debut));
    }
    return resultat;
}

} // namespace trigonex
