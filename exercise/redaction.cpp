// SPDX-License-Identifier: GPL-3.0-or-later
#include "redaction.h"

#include "messages.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace trigonex {

namespace {

// A decimal as written, exactly: chiffres × 10^exposant, the digits in base
// 10^9, least significant first. Only what the write-up needs: the pupil's
// lengths and the program's renderings are never negative here.
struct Decimal {
    std::vector<std::uint32_t> chiffres;
    long exposant = 0;
};

constexpr std::uint32_t base = 1'000'000'000;

void rogner(std::vector<std::uint32_t>& n) {
    while (!n.empty() && n.back() == 0)
        n.pop_back();
}

// n × m + retenue, for a small m.
void multiplier_petit(std::vector<std::uint32_t>& n, std::uint32_t m, std::uint32_t retenue = 0) {
    std::uint64_t r = retenue;
    for (std::uint32_t& c : n) {
        r += std::uint64_t{c} * m;
        c = static_cast<std::uint32_t>(r % base);
        r /= base;
    }
    if (r)
        n.push_back(static_cast<std::uint32_t>(r));
}

// n × 10^k.
std::vector<std::uint32_t> decaler(std::vector<std::uint32_t> n, long k) {
    if (n.empty())
        return n;
    n.insert(n.begin(), static_cast<std::size_t>(k / 9), 0);
    std::uint32_t p = 1;
    for (long i = 0; i < k % 9; ++i)
        p *= 10;
    multiplier_petit(n, p);
    return n;
}

// A text that reads as a number (spaces, sign, digits, separator, exponent).
Decimal lire(std::string_view texte, char separateur) {
    Decimal d;
    long apres_separateur = 0, exposant = 0;
    bool dans_fraction = false, dans_exposant = false, exposant_negatif = false;
    for (char c : texte) {
        if (c >= '0' && c <= '9') {
            if (dans_exposant) {
                exposant = std::min(exposant * 10 + (c - '0'), 100'000L);
            } else {
                multiplier_petit(d.chiffres, 10, static_cast<std::uint32_t>(c - '0'));
                apres_separateur += dans_fraction;
            }
        } else if (c == separateur) {
            dans_fraction = true;
        } else if (c == 'E' || c == 'e') {
            dans_exposant = true;
        } else if (c == '-' && dans_exposant) {
            exposant_negatif = true;
        }
    }
    rogner(d.chiffres);
    d.exposant = (exposant_negatif ? -exposant : exposant) - apres_separateur;
    return d;
}

Decimal produit(const Decimal& a, const Decimal& b) {
    Decimal p;
    p.exposant = a.exposant + b.exposant;
    p.chiffres.assign(a.chiffres.size() + b.chiffres.size() + 1, 0);
    for (std::size_t i = 0; i < a.chiffres.size(); ++i) {
        std::uint64_t retenue = 0;
        for (std::size_t j = 0; j < b.chiffres.size() || retenue; ++j) {
            std::uint64_t t = p.chiffres[i + j] + retenue;
            if (j < b.chiffres.size())
                t += std::uint64_t{a.chiffres[i]} * b.chiffres[j];
            p.chiffres[i + j] = static_cast<std::uint32_t>(t % base);
            retenue = t / base;
        }
    }
    rogner(p.chiffres);
    return p;
}

// Both written with the smaller exponent.
std::pair<std::vector<std::uint32_t>, std::vector<std::uint32_t>> aligner(const Decimal& a,
                                                                          const Decimal& b) {
    const long e = std::min(a.exposant, b.exposant);
    return {decaler(a.chiffres, a.exposant - e), decaler(b.chiffres, b.exposant - e)};
}

Decimal plus(const Decimal& a, const Decimal& b) {
    auto [x, y] = aligner(a, b);
    if (x.size() < y.size())
        std::swap(x, y);
    std::uint32_t retenue = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        std::uint64_t t = std::uint64_t{x[i]} + retenue + (i < y.size() ? y[i] : 0);
        x[i] = static_cast<std::uint32_t>(t % base);
        retenue = static_cast<std::uint32_t>(t / base);
    }
    if (retenue)
        x.push_back(retenue);
    return {x, std::min(a.exposant, b.exposant)};
}

bool egaux(const Decimal& a, const Decimal& b) {
    if (a.chiffres.empty() || b.chiffres.empty())
        return a.chiffres.empty() && b.chiffres.empty();
    auto [x, y] = aligner(a, b);
    return x == y;
}

// A length as the pupil typed it, ready to be squared: "2,1" stays, "1E2"
// is bracketed so that the square applies to the whole of it.
std::string longueur_ecrite(std::string_view saisie, char separateur) {
    while (!saisie.empty() && saisie.front() == ' ')
        saisie.remove_prefix(1);
    while (!saisie.empty() && saisie.back() == ' ')
        saisie.remove_suffix(1);
    if (!saisie.empty() && saisie.front() == '+')
        saisie.remove_prefix(1);
    std::string texte(saisie);
    if (!texte.empty() && texte.front() == separateur)
        texte.insert(texte.begin(), '0');
    if (!texte.empty() && texte.back() == separateur)
        texte.pop_back();
    if (texte.find_first_of("Ee") != std::string::npos)
        texte = "(" + texte + ")";
    return texte + std::string(messages::carre_de);
}

std::string_view relation(bool exacte) {
    return exacte ? messages::egal : messages::environ;
}

} // namespace

std::string rediger(const Copie& c, char separateur) {
    using std::string;
    const auto carre = [](std::string_view nom) {
        return string(nom) + string(messages::carre_de);
    };
    const string sommet(1, c.sommet_oppose);
    const string cote1 = sommet + c.extremites.substr(0, 1);
    const string cote2 = sommet + c.extremites.substr(1, 1);

    std::array<Decimal, 3> carres_exacts, aires;
    for (std::size_t i = 0; i < 3; ++i) {
        const Decimal longueur = lire(c.longueurs[i], separateur);
        carres_exacts[i] = produit(longueur, longueur);
        aires[i] = lire(c.aires[i], separateur);
    }
    const auto aire_exacte = [&](std::size_t i) { return egaux(carres_exacts[i], aires[i]); };
    const bool somme_exacte = egaux(plus(aires[0], aires[1]), lire(c.somme, separateur));
    const bool egalite_exacte = egaux(plus(carres_exacts[0], carres_exacts[1]), carres_exacts[2]);

    const string grand = carre(c.extremites);
    const string petits = carre(cote1) + " + " + carre(cote2);
    string texte = messages::redaction_donnees(c.nom, c.unite, c.cote_long) + "\n";
    texte += string(messages::d_une_part) + grand + string(messages::egal) +
             longueur_ecrite(c.longueurs[2], separateur) + string(relation(aire_exacte(2))) +
             c.aires[2] + ".\n";
    texte += string(messages::d_autre_part) + petits + string(messages::egal) +
             longueur_ecrite(c.longueurs[0], separateur) + " + " +
             longueur_ecrite(c.longueurs[1], separateur) +
             string(relation(aire_exacte(0) && aire_exacte(1))) + c.aires[0] + " + " + c.aires[1] +
             string(relation(somme_exacte)) + c.somme + ".\n";
    // The verdict is the program's; the sign says how exactly it holds.
    const std::string_view signe = !c.egalite       ? messages::different
                                   : egalite_exacte ? messages::egal
                                                    : messages::environ;
    texte += string(messages::on_constate) + grand + string(signe) + petits + ".\n";
    if (!c.egalite)
        texte += messages::redaction_pas_rectangle(c.nom, grand + " = " + petits);
    else if (egalite_exacte)
        texte += messages::redaction_rectangle(c.nom, sommet);
    else
        texte += messages::redaction_rectangle_arrondi(c.nom, sommet);
    return texte;
}

} // namespace trigonex
