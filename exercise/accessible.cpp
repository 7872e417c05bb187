// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessible.h"

#include "messages.h"

namespace trigonex {

namespace {

using C = Controle;

// The letters of a side's two ends, or nothing while one of them is unknown.
std::string lettres(const std::string& a, const std::string& b) {
    // One letter alone would name no side. The empty result is also the signal on which cote and
    // carre fall back to the side's place on the sketch.
    return a.empty() || b.empty() ? std::string() : a + b;
}

// The side that a side or a square stands on, by its letters.
std::string lettres_du_cote(Partie partie, const Sommets& s) {
    // A square shares the case of the side it stands on. With B at the top, C at the lower left
    // and A on the right, the three cases give BC, BA and CA; the order of the letters is part of
    // the spoken name.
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
    // Reached for Partie::aucune, which has no ends.
    return {};
}

// Where a side lies on the sketch, for the time its letters are unknown.
std::string_view place_du_cote(Partie partie) {
    // Grouped as in lettres_du_cote, so that a part keeps the same side before and after its
    // letters are known.
    switch (partie) {
    case Partie::cote1:
    case Partie::carre1:
        return messages::place_cote_gauche;
    case Partie::cote2:
    case Partie::carre2:
        return messages::place_cote_droite;
    case Partie::cote0:
    case Partie::carre0:
        return messages::place_cote_long;
    case Partie::aucune:
        break;
    }
    return {};
}

// "côté BC" or "côté de gauche".
std::string cote(Partie partie, const Sommets& s) {
    // Kept in a named variable because the view passed on the next line points into it.
    const std::string l = lettres_du_cote(partie, s);
    return messages::cote(l.empty() ? place_du_cote(partie) : std::string_view(l));
}

// "carré construit sur BC" or "carré construit sur le côté de gauche".
std::string carre(Partie partie, const Sommets& s) {
    const std::string l = lettres_du_cote(partie, s);
    // Letters stand bare after "sur", as in "sur BC", while a place needs its article, as in "sur
    // le côté de gauche". In that second case cote finds no letters either and so returns the
    // place.
    return messages::carre_construit_sur(l.empty() ? messages::le(cote(partie, s)) : l);
}

bool est_un_cote(Partie partie) {
    return partie == Partie::cote1 || partie == Partie::cote2 || partie == Partie::cote0;
}

// Shortens the view without copying: the result points into the same characters as the argument
// and lives no longer than they do.
constexpr std::string_view sans_espace_final(std::string_view texte) {
    while (!texte.empty() && texte.back() == ' ')
        texte.remove_suffix(1);
    return texte;
}

} // namespace

// The single table of which prompt names which box; nom_accessible takes the wording from the
// prompt found here.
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
    // Boxes with a prompt are settled first, from the text the prompt is designed with, so the
    // switch below needs only the controls that have none.
    if (const std::optional<Controle> invite = invite_de(c))
        return sans_espace_final(conception_de(*invite).texte);
    switch (c) {
    case C::unite:
        return messages::nom_unite;
    case C::Memo1:
        return messages::nom_consigne;
    case C::Image1:
        return messages::nom_croquis;
    case C::fleche:
        return messages::nom_fleche;
    default:
        return {};
    }
}

std::string designation(Partie partie, const Sommets& sommets) {
    // Must come before the choice below: aucune is not a side, so it would otherwise be worded as
    // a square.
    if (partie == Partie::aucune)
        return {};
    return messages::le(est_un_cote(partie) ? cote(partie, sommets) : carre(partie, sommets));
}

std::string description_etiquette(Controle etiquette, const Sommets& sommets) {
    // Controle and Partie both have a cote1, cote2 and cote0, but they are separate types: the
    // label is translated to the part it measures, and an aire label to the square with the same
    // digit.
    switch (etiquette) {
    case C::sommet0:
        return std::string(messages::sommet_du_haut);
    case C::sommet1:
        return std::string(messages::sommet_bas_gauche);
    case C::sommet2:
        return std::string(messages::sommet_de_droite);
    case C::cote1:
        return messages::longueur_du(cote(Partie::cote1, sommets));
    case C::cote2:
        return messages::longueur_du(cote(Partie::cote2, sommets));
    case C::cote0:
        return messages::longueur_du(cote(Partie::cote0, sommets));
    case C::aire1:
        return messages::aire_du(carre(Partie::carre1, sommets));
    case C::aire2:
        return messages::aire_du(carre(Partie::carre2, sommets));
    case C::aire0:
        return messages::aire_du(carre(Partie::carre0, sommets));
    default:
        return {};
    }
}

std::string lettres_des_sommets(const Sommets& s) {
    // Stricter than lettres, which needs two ends. With only the top and lower left known, that
    // side already has its letters while the sketch as a whole is still described without any.
    if (s.haut.empty() || s.bas_gauche.empty() || s.droite.empty())
        return {};
    return messages::sommets_du_croquis(s.haut, s.bas_gauche, s.droite);
}

std::string description_croquis(const Sommets& s) {
    const std::string lettres = lettres_des_sommets(s);
    return std::string(messages::croquis) +
           (lettres.empty() ? std::string(messages::croquis_sans_lettres) : lettres);
}

std::string description_fleche(Partie montree, const Sommets& sommets) {
    // The arrow keeps a fixed description when it points at nothing, whereas description_reponse
    // returns an empty text in that case.
    if (montree == Partie::aucune)
        return std::string(messages::fleche);
    return messages::fleche_sur(designation(montree, sommets));
}

std::string description_reponse(Partie montree, const Sommets& sommets) {
    // annonce_mesure relies on this empty result to leave the arrow out of its sentence.
    if (montree == Partie::aucune)
        return {};
    return messages::la_fleche_montre(designation(montree, sommets));
}

namespace {

// A text shown on several lines, as one line: its runs of spaces and line
// breaks become one space.
std::string sur_une_ligne(std::string_view texte) {
    std::string ligne;
    // Remembers a blank without writing it; the space is added only when a visible character
    // follows.
    bool blanc = false;
    for (const char c : texte) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            blanc = true;
            continue;
        }
        // The test on ligne drops leading blanks, and a trailing run is never written: " a \n b "
        // becomes "a b".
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
    std::string texte =
        messages::ecrit_sur_le_croquis(description_etiquette(etiquette, sommets), ecrit) + " " +
        std::string(question);
    // The joining space is added only with a description, so the announcement doesn't end in a
    // blank.
    if (const std::string ou = description_reponse(montree, sommets); !ou.empty())
        texte += " " + ou;
    return texte;
}

std::string annonce_somme(Controle etiquette, std::string_view ecrit, std::string_view consigne,
                          const Sommets& sommets) {
    std::string texte =
        messages::ecrit_sur_le_croquis(description_etiquette(etiquette, sommets), ecrit) + " " +
        sur_une_ligne(consigne);
    // Works on the last visible character, since sur_une_ligne has already dropped blanks at the
    // end of the instruction; a full stop already there is not doubled.
    if (!texte.ends_with('.'))
        texte += '.';
    return texte;
}

} // namespace trigonex
