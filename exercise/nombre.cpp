// SPDX-License-Identifier: GPL-3.0-or-later
#include "nombre.h"

#include <algorithm>
#include <cstdint>

namespace trigonex {
namespace {

// Nearest extended values to the powers of ten the scaling uses.
constexpr Etendu puissances_unites[32] = {
    {0x8000'0000'0000'0000, 0x3FFF}, // 1e0
    {0xA000'0000'0000'0000, 0x4002}, // 1e1
    {0xC800'0000'0000'0000, 0x4005}, // 1e2
    {0xFA00'0000'0000'0000, 0x4008}, // 1e3
    {0x9C40'0000'0000'0000, 0x400C}, // 1e4
    {0xC350'0000'0000'0000, 0x400F}, // 1e5
    {0xF424'0000'0000'0000, 0x4012}, // 1e6
    {0x9896'8000'0000'0000, 0x4016}, // 1e7
    {0xBEBC'2000'0000'0000, 0x4019}, // 1e8
    {0xEE6B'2800'0000'0000, 0x401C}, // 1e9
    {0x9502'F900'0000'0000, 0x4020}, // 1e10
    {0xBA43'B740'0000'0000, 0x4023}, // 1e11
    {0xE8D4'A510'0000'0000, 0x4026}, // 1e12
    {0x9184'E72A'0000'0000, 0x402A}, // 1e13
    {0xB5E6'20F4'8000'0000, 0x402D}, // 1e14
    {0xE35F'A931'A000'0000, 0x4030}, // 1e15
    {0x8E1B'C9BF'0400'0000, 0x4034}, // 1e16
    {0xB1A2'BC2E'C500'0000, 0x4037}, // 1e17
    {0xDE0B'6B3A'7640'0000, 0x403A}, // 1e18
    {0x8AC7'2304'89E8'0000, 0x403E}, // 1e19
    {0xAD78'EBC5'AC62'0000, 0x4041}, // 1e20
    {0xD8D7'26B7'177A'8000, 0x4044}, // 1e21
    {0x8786'7832'6EAC'9000, 0x4048}, // 1e22
    {0xA968'163F'0A57'B400, 0x404B}, // 1e23
    {0xD3C2'1BCE'CCED'A100, 0x404E}, // 1e24
    {0x8459'5161'4014'84A0, 0x4052}, // 1e25
    {0xA56F'A5B9'9019'A5C8, 0x4055}, // 1e26
    {0xCECB'8F27'F420'0F3A, 0x4058}, // 1e27
    {0x813F'3978'F894'0984, 0x405C}, // 1e28
    {0xA18F'07D7'36B9'0BE5, 0x405F}, // 1e29
    {0xC9F2'C9CD'0467'4EDF, 0x4062}, // 1e30
    {0xFC6F'7C40'4581'2296, 0x4065}, // 1e31
};
constexpr Etendu puissances_32[16] = {
    {0x8000'0000'0000'0000, 0x3FFF}, // 1e0
    {0x9DC5'ADA8'2B70'B59E, 0x4069}, // 1e32
    {0xC278'1F49'FFCF'A6D5, 0x40D3}, // 1e64
    {0xEFB3'AB16'C59B'14A3, 0x413D}, // 1e96
    {0x93BA'47C9'80E9'8CE0, 0x41A8}, // 1e128
    {0xB616'A12B'7FE6'17AA, 0x4212}, // 1e160
    {0xE070'F78D'3927'556B, 0x427C}, // 1e192
    {0x8A52'96FF'E33C'C930, 0x42E7}, // 1e224
    {0xAA7E'EBFB'9DF9'DE8E, 0x4351}, // 1e256
    {0xD226'FC19'5C6A'2F8C, 0x43BB}, // 1e288
    {0x8184'2F29'F2CC'E376, 0x4426}, // 1e320
    {0x9FA4'2700'DB90'0AD2, 0x4490}, // 1e352
    {0xC4C5'E310'AEF8'AA17, 0x44FA}, // 1e384
    {0xF28A'9C07'E9B0'9C59, 0x4564}, // 1e416
    {0x957A'4AE1'EBF7'F3D4, 0x45CF}, // 1e448
    {0xB83E'D8DC'0795'A262, 0x4639}, // 1e480
};
constexpr Etendu puissances_512[10] = {
    {0x8000'0000'0000'0000, 0x3FFF}, // 1e0
    {0xE319'A0AE'A60E'91C7, 0x46A3}, // 1e512
    {0xC976'7586'8175'0C17, 0x4D48}, // 1e1024
    {0xB2B8'353B'3993'A7E4, 0x53ED}, // 1e1536
    {0x9E8B'3B5D'C53D'5DE5, 0x5A92}, // 1e2048
    {0x8CA5'54C0'20A1'F0A6, 0x6137}, // 1e2560
    {0xF989'5D25'D88B'5A8B, 0x67DB}, // 1e3072
    {0xDD5D'C8A2'BF27'F3F8, 0x6E80}, // 1e3584
    {0xC460'5202'8A20'979B, 0x7525}, // 1e4096
    {0xAE35'1162'6ED5'59F0, 0x7BCA}, // 1e4608
};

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

// What the scan found in a text that has the form of a number; no floating point yet.
struct Forme {
    std::uint64_t entier = 0;     // the leading digits gathered exactly
    std::size_t suite = 0;        // where the digits not yet gathered start (or the end)
    std::size_t fin_chiffres = 0; // end of the digits and separator
    std::int64_t puissance = 0;   // exponent less the number of digits after the separator
    bool negatif = false;
};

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
        const Etendu* const tables[3] = {puissances_unites, puissances_32, puissances_512};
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
        throw ErreurCalcul("Opération non valide lors d'un calcul en virgule flottante.");
    case Incident::division_par_zero:
        throw ErreurCalcul("Division par zéro lors d'un calcul en virgule flottante.");
    case Incident::depassement:
        throw ErreurCalcul("Dépassement de capacité lors d'un calcul en virgule flottante.");
    }
}

} // namespace

std::optional<Etendu> lire_nombre(std::string_view texte, char separateur) {
    const std::optional<Forme> forme = analyser(texte, separateur);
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
