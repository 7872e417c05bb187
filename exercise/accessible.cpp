// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessible.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace trigonex {

namespace {

using C = Controle;

// How far from a side a point still counts as on it: the arrow's tip stops
// just above the side it shows.
constexpr double pres_du_cote = 10;

double distance_au_segment(double x, double y, PointCroquis a, PointCroquis b) {
    const double abx = b.x - a.x, aby = b.y - a.y;
    const double t =
        std::clamp(((x - a.x) * abx + (y - a.y) * aby) / (abx * abx + aby * aby), 0.0, 1.0);
    return std::hypot(x - (a.x + t * abx), y - (a.y + t * aby));
}

// Odd-even rule: a ray to the right crosses the outline an odd number of times.
bool dans_le_carre(double x, double y, const CarreCroquis& c) {
    const std::array<PointCroquis, 4> coins{c.a, c.b, c.coin_b, c.coin_a};
    bool dedans = false;
    for (std::size_t i = 0, j = coins.size() - 1; i < coins.size(); j = i++) {
        const PointCroquis p = coins[i], q = coins[j];
        if ((p.y > y) != (q.y > y) &&
            x < p.x + static_cast<double>(q.x - p.x) * (y - p.y) / (q.y - p.y))
            dedans = !dedans;
    }
    return dedans;
}

// The letters of a side's two ends, or nothing while one of them is unknown.
std::string lettres(const std::string& a, const std::string& b) {
    return a.empty() || b.empty() ? std::string() : a + b;
}

// The side that a side or a square stands on, by its letters.
std::string lettres_du_cote(Partie partie, const Sommets& s) {
    switch (partie) {
    case Partie::cote1:
    case Partie::carre1:
        return lettres(s.haut, s.bas_gauche);
    case Partie::cote2:
    case Partie::carre2:
        return lettres(s.haut, s.droite);
    case Partie::cote0:
    case Partie::carre0:
        return lettres(s.bas_gauche, s.droite);
    case Partie::aucune:
        break;
    }
    return {};
}

// Where a side lies on the sketch, for the time its letters are unknown.
std::string_view place_du_cote(Partie partie) {
    switch (partie) {
    case Partie::cote1:
    case Partie::carre1:
        return "de gauche";
    case Partie::cote2:
    case Partie::carre2:
        return "en haut à droite";
    case Partie::cote0:
    case Partie::carre0:
        return "rouge";
    case Partie::aucune:
        break;
    }
    return {};
}

// "côté BC" or "côté de gauche".
std::string cote(Partie partie, const Sommets& s) {
    const std::string l = lettres_du_cote(partie, s);
    return "côté " + (l.empty() ? std::string(place_du_cote(partie)) : l);
}

// What a square is built on: "BC" or "le côté de gauche".
std::string base_du_carre(Partie partie, const Sommets& s) {
    std::string l = lettres_du_cote(partie, s);
    return l.empty() ? "le " + cote(partie, s) : l;
}

bool est_un_cote(Partie partie) {
    return partie == Partie::cote1 || partie == Partie::cote2 || partie == Partie::cote0;
}

constexpr std::string_view sans_espace_final(std::string_view texte) {
    while (!texte.empty() && texte.back() == ' ')
        texte.remove_suffix(1);
    return texte;
}

} // namespace

Partie partie_du_croquis(double x, double y) {
    // In the order of `carres_du_croquis`: side 1, side 2, the long side.
    constexpr std::array<Partie, 3> cotes{Partie::cote1, Partie::cote2, Partie::cote0};
    constexpr std::array<Partie, 3> carres{Partie::carre1, Partie::carre2, Partie::carre0};
    std::size_t proche = 0;
    double distance = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < carres_du_croquis.size(); ++i)
        if (const double d =
                distance_au_segment(x, y, carres_du_croquis[i].a, carres_du_croquis[i].b);
            d < distance) {
            distance = d;
            proche = i;
        }
    if (distance <= pres_du_cote)
        return cotes[proche];
    for (std::size_t i = 0; i < carres_du_croquis.size(); ++i)
        if (dans_le_carre(x, y, carres_du_croquis[i]))
            return carres[i];
    return Partie::aucune;
}

Partie partie_montree(int gauche, int haut) {
    const Rect& fleche = conception_de(C::fleche).rect;
    const Rect& croquis = conception_de(C::Image1).rect;
    return partie_du_croquis(gauche - croquis.gauche + fleche.largeur / 2,
                             haut - croquis.haut + fleche.hauteur);
}

std::optional<Controle> invite_de(Controle boite) {
    switch (boite) {
    case C::info1:
        return C::etape1;
    case C::info2:
        return C::etape2;
    case C::info4:
        return C::etape4;
    case C::resultat:
        return C::etape5;
    default:
        return std::nullopt;
    }
}

std::string_view nom_accessible(Controle c) {
    if (const std::optional<Controle> invite = invite_de(c))
        return sans_espace_final(conception_de(*invite).texte);
    switch (c) {
    case C::unite:
        return "Unité";
    case C::Memo1:
        return "Consigne";
    case C::Image1:
        return "Croquis";
    case C::fleche:
        return "Flèche"; // its glyph means nothing spoken
    default:
        return {};
    }
}

std::string designation(Partie partie, const Sommets& sommets) {
    if (partie == Partie::aucune)
        return {};
    if (est_un_cote(partie))
        return "le " + cote(partie, sommets);
    return "le carré construit sur " + base_du_carre(partie, sommets);
}

std::string description_etiquette(Controle etiquette, const Sommets& sommets) {
    const auto longueur = [&](Partie p) { return "longueur du " + cote(p, sommets); };
    const auto aire = [&](Partie p) {
        return "aire du carré construit sur " + base_du_carre(p, sommets);
    };
    switch (etiquette) {
    case C::sommet0:
        return "sommet du haut";
    case C::sommet1:
        return "sommet en bas à gauche";
    case C::sommet2:
        return "sommet de droite";
    case C::cote1:
        return longueur(Partie::cote1);
    case C::cote2:
        return longueur(Partie::cote2);
    case C::cote0:
        return longueur(Partie::cote0);
    case C::aire1:
        return aire(Partie::carre1);
    case C::aire2:
        return aire(Partie::carre2);
    case C::aire0:
        return aire(Partie::carre0);
    default:
        return {};
    }
}

Sommets sommets_ecrits(const Ecran& ecran) {
    return {ecran.texte(C::sommet0), ecran.texte(C::sommet1), ecran.texte(C::sommet2)};
}

std::string lettres_des_sommets(const Sommets& s) {
    if (s.haut.empty() || s.bas_gauche.empty() || s.droite.empty())
        return {};
    return "Sommets : " + s.haut + " en haut, " + s.bas_gauche + " en bas à gauche, " + s.droite +
           " à droite.";
}

std::string description_croquis(const Sommets& s) {
    const std::string texte = "Un triangle avec un carré construit vers l'extérieur sur chacun "
                              "de ses côtés ; le plus long côté est en rouge. ";
    const std::string lettres = lettres_des_sommets(s);
    return texte +
           (lettres.empty() ? "Un sommet en haut, un en bas à gauche et un à droite." : lettres);
}

std::string description_fleche(Partie montree, const Sommets& sommets) {
    std::string texte = "montre l'élément demandé";
    if (montree == Partie::aucune)
        return texte;
    return texte + " : " + designation(montree, sommets);
}

std::string description_reponse(Partie montree, const Sommets& sommets) {
    if (montree == Partie::aucune)
        return {};
    return "la flèche montre " + designation(montree, sommets);
}

namespace {

// "longueur du côté BC : 3 cm."
std::string ce_qui_est_ecrit(Controle etiquette, std::string_view ecrit, const Sommets& sommets) {
    return description_etiquette(etiquette, sommets) + " : " + std::string(ecrit) + ".";
}

// A text shown on several lines, as one line: its runs of spaces and line
// breaks become one space.
std::string sur_une_ligne(std::string_view texte) {
    std::string ligne;
    bool blanc = false;
    for (const char c : texte) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            blanc = true;
            continue;
        }
        if (blanc && !ligne.empty())
            ligne += ' ';
        blanc = false;
        ligne += c;
    }
    return ligne;
}

} // namespace

std::string annonce_mesure(Controle etiquette, std::string_view ecrit, std::string_view question,
                           Partie montree, const Sommets& sommets) {
    std::string texte = ce_qui_est_ecrit(etiquette, ecrit, sommets) + " " + std::string(question);
    if (const std::string ou = description_reponse(montree, sommets); !ou.empty())
        texte += " " + ou;
    return texte;
}

std::string annonce_somme(Controle etiquette, std::string_view ecrit, std::string_view consigne,
                          const Sommets& sommets) {
    std::string texte = ce_qui_est_ecrit(etiquette, ecrit, sommets) + " " + sur_une_ligne(consigne);
    if (!texte.ends_with('.'))
        texte += '.';
    return texte;
}

} // namespace trigonex
