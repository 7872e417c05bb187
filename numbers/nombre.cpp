// SPDX-License-Identifier: GPL-3.0-or-later
#include "nombre.h"

#include "nombre_forme.h"
#include "puissances_de_dix.h"

#include <algorithm>
#include <cstdint>

namespace trigonex {

namespace {

using detail::Forme;

// Exponent digits are taken only while the exponent is below this.
constexpr int plafond_exposant = 500;
// From this power of ten down, the value is zero.
constexpr std::int64_t puissance_nulle = -5120;

// Up to this value, value x 10 + digit still fits below 2^64 and so is exact in extended: the
// digits can be gathered as an integer without changing a single rounding.
constexpr std::uint64_t limite_entiere = (UINT64_MAX - 9) / 10;

bool est_chiffre(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

namespace detail {

std::optional<Forme> analyser(std::string_view texte, char separateur) {
    Forme forme;
    std::size_t i = 0;
    const std::size_t taille = texte.size();
    while (i < taille && texte[i] == ' ')
        ++i;
    if (i < taille && (texte[i] == '+' || texte[i] == '-')) {
        forme.negatif = texte[i] == '-';
        ++i;
    }

    const std::size_t debut = i;
    bool separateur_vu = false;
    bool entier_plein = false;
    std::int64_t apres_separateur = 0;
    forme.suite = std::string_view::npos;
    for (; i < taille; ++i) {
        const char c = texte[i];
        if (est_chiffre(c)) {
            if (!entier_plein && forme.entier <= limite_entiere) {
                forme.entier = forme.entier * 10 + static_cast<unsigned>(c - '0');
            } else if (!entier_plein) {
                entier_plein = true;
                forme.suite = i;
            }
            if (separateur_vu)
                ++apres_separateur;
        } else if (c == separateur && !separateur_vu) {
            separateur_vu = true;
        } else {
            break;
        }
    }
    if (i == debut)
        return std::nullopt;
    forme.fin_chiffres = i;
    if (!entier_plein)
        forme.suite = i;

    std::int64_t exposant = 0;
    if (i < taille && (texte[i] == 'E' || texte[i] == 'e')) {
        ++i;
        bool exposant_negatif = false;
        if (i < taille && (texte[i] == '+' || texte[i] == '-')) {
            exposant_negatif = texte[i] == '-';
            ++i;
        }
        while (i < taille && est_chiffre(texte[i]) && exposant < plafond_exposant) {
            exposant = exposant * 10 + (texte[i] - '0');
            ++i;
        }
        if (exposant_negatif)
            exposant = -exposant;
    }

    while (i < taille && texte[i] == ' ')
        ++i;
    if (i != taille)
        return std::nullopt;

    forme.puissance = exposant - apres_separateur;
    return forme;
}

} // namespace detail

namespace {

// Each step rounded once; reading lets an overflow run on as an infinity and judges at the end.
Etendu fois(Etendu a, Etendu b) {
    return multiplier(a, b).valeur;
}
Etendu par(Etendu a, Etendu b) {
    return diviser(a, b).valeur;
}

// The value: digit by digit, then scaled, then signed.
Etendu evaluer(std::string_view texte, char separateur, const Forme& forme) {
    const Etendu dix = depuis_naturel(10);
    Etendu valeur = depuis_naturel(forme.entier);
    for (std::size_t i = forme.suite; i < forme.fin_chiffres; ++i) {
        const char c = texte[i];
        if (c != separateur)
            valeur = additionner(fois(valeur, dix), depuis_naturel(static_cast<unsigned>(c - '0')))
                         .valeur;
    }

    const std::int64_t n = forme.puissance;
    if (n <= puissance_nulle) {
        valeur = Etendu{};
    } else if (n != 0) {
        // In this order; a factor of 1 changes nothing and is skipped.
        const std::int64_t m = n < 0 ? -n : n;
        const Etendu* const tables[3] = {puissances_de_dix::unites, puissances_de_dix::par_32,
                                         puissances_de_dix::par_512};
        const std::int64_t rangs[3] = {m % 32, (m / 32) % 16, m / 512};
        for (int k = 0; k < 3; ++k) {
            if (rangs[k] == 0)
                continue;
            const Etendu facteur = tables[k][rangs[k]];
            valeur = n > 0 ? fois(valeur, facteur) : par(valeur, facteur);
        }
    }
    return forme.negatif ? oppose(valeur) : valeur;
}

// One decimal digit string of 15 digits at most, with E such that the value is 0.d1d2... x 10^E.
struct Chiffres {
    char d[18];
    int nombre;
    int exposant;
};

Chiffres quinze_chiffres(Etendu grandeur) {
    const DixHuitChiffres d = dix_huit_chiffres(grandeur);
    Chiffres c{};
    std::uint64_t reste = d.chiffres;
    for (int i = 17; i >= 0; --i) {
        c.d[i] = static_cast<char>(reste % 10);
        reste /= 10;
    }
    c.exposant = d.exposant + 1;

    // Cut to 15, rounding up on a sixteenth digit of 5 or more whatever comes after it.
    if (c.d[15] >= 5) {
        int i = 14;
        while (i >= 0 && c.d[i] == 9)
            c.d[i--] = 0;
        if (i < 0) {
            c.d[0] = 1;
            ++c.exposant;
        } else {
            ++c.d[i];
        }
    }
    c.nombre = 15;
    while (c.nombre > 0 && c.d[c.nombre - 1] == 0)
        --c.nombre;
    return c;
}

void ajouter_chiffres(std::string& texte, const Chiffres& c, int debut, int fin) {
    for (int i = debut; i < fin; ++i)
        texte += static_cast<char>('0' + c.d[i]);
}

// What the guard makes of an operation: its own outcome, or an infinity or NaN it was given.
Incident constater(const Calcul& calcul) {
    if (calcul.incident != Incident::aucun)
        return calcul.incident;
    if (est_nan(calcul.valeur))
        return Incident::invalide;
    if (est_infini(calcul.valeur))
        return Incident::depassement;
    return Incident::aucun;
}

void signaler(Incident incident) {
    switch (incident) {
    case Incident::aucun:
        return;
    case Incident::invalide:
    case Incident::division_par_zero:
    case Incident::depassement:
        throw ErreurCalcul(incident);
    }
}

} // namespace

ErreurCalcul::ErreurCalcul(Incident incident)
    : std::runtime_error(incident == Incident::depassement         ? "extended overflow"
                         : incident == Incident::division_par_zero ? "extended division by zero"
                                                                   : "extended invalid operation"),
      incident_(incident) {}

std::optional<Etendu> lire_nombre(std::string_view texte, char separateur) {
    const std::optional<Forme> forme = detail::analyser(texte, separateur);
    if (!forme)
        return std::nullopt;
    const Etendu valeur = evaluer(texte, separateur, *forme);
    if (est_infini(valeur))
        return std::nullopt;
    return valeur;
}

std::string rendre_nombre(Etendu valeur, char separateur) {
    if (est_nan(valeur))
        return "NAN";
    if (est_infini(valeur))
        return est_negatif(valeur) ? "-INF" : "INF";
    const Etendu grandeur = valeur_absolue(valeur);
    if (exposant_biaise(grandeur) == 0) // zero, negative zero and denormals
        return "0";

    const Chiffres c = quinze_chiffres(grandeur);
    const int e = c.exposant;
    std::string texte;
    texte.reserve(24);
    if (est_negatif(valeur))
        texte += '-';
    if (e >= -3 && e <= 15) {
        if (e <= 0) {
            texte += '0';
            texte += separateur;
            texte.append(static_cast<std::size_t>(-e), '0');
            ajouter_chiffres(texte, c, 0, c.nombre);
        } else {
            ajouter_chiffres(texte, c, 0, std::min(e, c.nombre));
            if (c.nombre < e) {
                texte.append(static_cast<std::size_t>(e - c.nombre), '0');
            } else if (c.nombre > e) {
                texte += separateur;
                ajouter_chiffres(texte, c, e, c.nombre);
            }
        }
    } else {
        ajouter_chiffres(texte, c, 0, 1);
        if (c.nombre > 1) {
            texte += separateur;
            ajouter_chiffres(texte, c, 1, c.nombre);
        }
        texte += 'E';
        texte += std::to_string(e - 1);
    }
    return texte;
}

Etendu carre(Etendu x) {
    const Calcul c = multiplier(x, x);
    signaler(constater(c));
    return c.valeur;
}

Etendu somme(Etendu a, Etendu b) {
    const Calcul c = additionner(a, b);
    signaler(constater(c));
    return c.valeur;
}

} // namespace trigonex
