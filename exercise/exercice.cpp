// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercice.h"

#include "accessible.h"
#include "messages.h"
#include "nombre.h"
#include "texte.h"

#include <optional>

namespace trigonex {

namespace {

using C = Controle;

// Where the arrow points at each measuring step (index: the new step, 1 to 6).
constexpr std::array<std::uint16_t, 7> haut_fleche{0, 200, 160, 212, 172, 108, 292};
constexpr std::array<std::uint16_t, 7> gauche_fleche{0, 444, 532, 516, 404, 556, 540};
// The answer box sits this far above the arrow, the unit box this far right of it.
constexpr int case_au_dessus_fleche = 28;
constexpr int unite_a_droite_case = 103;

std::string joindre(std::initializer_list<std::string_view> morceaux) {
    std::string texte;
    for (std::string_view m : morceaux)
        texte += m;
    return texte;
}

// The first failing check of a triangle's name, if any.
std::optional<std::string_view> defaut_du_nom(std::string_view nom) {
    if (caracteres(nom).size() != 3)
        return messages::nom_trois_lettres;
    if (!en_majuscules(nom))
        return messages::nom_majuscules;
    return std::nullopt;
}

// The first failing check of a long side such as "[CA]" for the triangle `nom`.
std::optional<std::string_view> defaut_du_cote(std::string_view cote, std::string_view nom) {
    const auto c = caracteres(cote);
    if (c.size() != 4)
        return messages::cote_quatre_caracteres;
    if (c[0] != "[" || c[3] != "]")
        return messages::cote_crochets;
    if (!en_majuscules(c[1]) || !en_majuscules(c[2]))
        return messages::cote_capitales;
    if (!est_sommet(c[1], nom) || !est_sommet(c[2], nom))
        return messages::cote_sommets;
    if (c[1] == c[2])
        return messages::cote_meme_sommet;
    return std::nullopt;
}

// The vertex of `nom` that is not an end of the side `extremites` (the last
// one when several are), if there is one.
std::optional<char> sommet_hors_du_cote(std::string_view nom, std::string_view extremites) {
    std::optional<char> sommet;
    for (char lettre : nom.substr(0, 3))
        if (lettre != extremites[0] && lettre != extremites[1])
            sommet = lettre;
    return sommet;
}

} // namespace

bool en_majuscules(std::string_view texte) {
    for (char c : texte)
        if (c < 'A' || c > 'Z')
            return false;
    return true;
}

bool est_sommet(std::string_view lettre, std::string_view nom) {
    const auto sommets = caracteres(nom);
    for (std::size_t i = 0; i < 3 && i < sommets.size(); ++i)
        if (sommets[i] == lettre)
            return true;
    return false;
}

std::string Exercice::rendu(Etendu valeur) const {
    return rendre_nombre(valeur, separateur_decimal);
}

// --- Start-up and reset ----------------------------------------------------

void Exercice::FormCreate() {
    separateur_decimal = ',';
    etiquettes = {C::sommet0, C::sommet1, C::sommet2, C::cote1, C::cote2,
                  C::cote0,   C::aire1,   C::aire2,   C::aire0};
    Button3Click();
    Button2Click();
}

void Exercice::Button3Click() {
    ecran_.information(messages::introduction);
}

void Exercice::Button2Click() {
    reinitialiser();
    ecran_.montrer(C::etape1, true);
    ecran_.montrer(C::info1, true);
    ecran_.ecrire(C::info1, "");
}

void Exercice::reinitialiser() {
    for (int i = 0; i < 3; ++i) {
        ecran_.ecrire(etiquettes[i], "");
        ecran_.montrer(etiquettes[i + 6], false);
    }
    ecran_.montrer(C::etape2, false);
    ecran_.montrer(C::info2, false);
    ecran_.ecrire(C::info2, "");
    ecran_.montrer(C::etape4, false);
    ecran_.montrer(C::info4, false);
    ecran_.activer(C::info4, true);
    ecran_.montrer(C::etape5, false);
    ecran_.montrer(C::resultat, false);
    ecran_.ecrire(C::resultat, "");
    for (C c : {C::Button2, C::unite, C::Memo1})
        ecran_.montrer(c, false);
}

// --- Set-up ----------------------------------------------------------------

void Exercice::info1KeyDown(int touche) {
    if (touche != touche_entree)
        return;
    if (auto defaut = defaut_du_nom(ecran_.texte(C::info1))) {
        ecran_.information(*defaut);
        return;
    }
    ecran_.montrer(C::etape2, true);
    ecran_.ecrire(C::info2, "");
    ecran_.montrer(C::info2, true);
    ecran_.focaliser(C::info2);
}

void Exercice::info2KeyDown(int touche) {
    if (touche != touche_entree)
        return;
    if (auto defaut = defaut_du_cote(ecran_.texte(C::info2), ecran_.texte(C::info1))) {
        ecran_.information(*defaut);
        return;
    }
    ecran_.montrer(C::etape4, true);
    ecran_.ecrire(C::info4, "");
    ecran_.montrer(C::info4, true);
}

void Exercice::info4Change() {
    ecran_.montrer(C::Button1, true);
}

void Exercice::Button1Click() {
    // The boxes may have been edited since they were validated: check them
    // again, and make sure a vertex is left over for the right angle, so that
    // the last question of the exercise can always be answered.
    const std::string nom = ecran_.texte(C::info1);
    const std::string cote = ecran_.texte(C::info2);
    if (auto defaut = defaut_du_nom(nom)) {
        ecran_.information(*defaut);
        ecran_.focaliser(C::info1);
        return;
    }
    std::optional<std::string_view> defaut = defaut_du_cote(cote, nom);
    if (!defaut && !sommet_hors_du_cote(nom, cote.substr(1, 2)))
        defaut = messages::sommets_distincts;
    if (defaut) {
        ecran_.information(*defaut);
        ecran_.focaliser(C::info2);
        return;
    }

    preparer_cotes();
    ecran_.information(messages::consigne);
    ecran_.montrer(C::Button1, false);
    ecran_.activer(C::info4, false);
    commencer_mesures();
    valider_reponse();
    // The box that told the instructions has taken the keyboard back to the
    // answer box, which says what is asked; the letters are new.
    ecran_.annoncer(lettres_des_sommets(sommets_ecrits(ecran_)));
}

void Exercice::preparer_cotes() {
    const std::string cote = ecran_.texte(C::info2);
    cote_long.nom = cote.substr(1, 2);
    if (auto sommet = sommet_hors_du_cote(ecran_.texte(C::info1), cote_long.nom))
        sommet_oppose = *sommet;
}

void Exercice::commencer_mesures() {
    etape = 0;
    ecran_.ecrire(C::sommet0, std::string(1, sommet_oppose));
    ecran_.ecrire(C::sommet1, cote_long.nom.substr(0, 1));
    ecran_.ecrire(C::sommet2, cote_long.nom.substr(1, 1));
    ecran_.montrer(C::fleche, true);
    ecran_.montrer(C::case_reponse, true);
    ecran_.focaliser(C::case_reponse);
    ecran_.ecrire(C::unite, ecran_.texte(C::info4));
    ecran_.montrer(C::unite, true);
    ecran_.montrer(C::question, true);
    ecran_.ecrire(C::question, messages::question_longueur);
}

// --- Measuring -------------------------------------------------------------

void Exercice::case_reponseKeyDown(int touche) {
    if (touche != touche_entree)
        return;
    const Resultat resultat = verifier_reponse();
    if (resultat == Resultat::reponse_acceptee)
        valider_reponse();
    else
        signaler_erreur(resultat);
}

Resultat Exercice::verifier_reponse() const {
    if (etape < 1 || etape > 7)
        return Resultat::pas_un_nombre;
    const std::string entree = ecran_.texte(etape == 7 ? C::resultat : C::case_reponse);
    const std::optional<Etendu> x = lire_nombre(entree, separateur_decimal);
    if (!x)
        return Resultat::pas_un_nombre;
    const auto accepte_si = [](bool juste) {
        return juste ? Resultat::reponse_acceptee : Resultat::valeur_fausse;
    };
    try {
        switch (etape) {
        case 1:
        case 2:
            return Resultat::reponse_acceptee;
        case 3:
            return accepte_si(comparer(*x, cote_deux.longueur) > 0 ||
                              comparer(*x, cote_un.longueur) > 0);
        case 4:
            return accepte_si(entree == rendu(aire_un));
        case 5:
            return accepte_si(entree == rendu(aire_deux));
        case 6:
            return accepte_si(entree == rendu(aire_long));
        default:
            return accepte_si(entree == rendu(somme(aire_un, aire_deux)));
        }
    } catch (const ErreurCalcul&) {
        return Resultat::pas_un_nombre;
    }
}

void Exercice::valider_reponse() {
    const int acceptee = etape; // 0 when the lengths start afresh
    if (etape >= 1 && etape <= 6) {
        const Controle etiquette = etiquettes[etape + 2];
        ecran_.ecrire(etiquette,
                      joindre({ecran_.texte(C::case_reponse), " ", ecran_.texte(C::unite)}));
        ecran_.montrer(etiquette, true);
    }
    if (etape >= 1 && etape <= 3) {
        cote& mesure = etape == 1 ? cote_un : etape == 2 ? cote_deux : cote_long;
        Etendu& aire = etape == 1 ? aire_un : etape == 2 ? aire_deux : aire_long;
        mesure.longueur = lire_nombre(ecran_.texte(C::case_reponse), separateur_decimal).value();
        // An overflow leaves the step where it is, with the area as it was.
        const Etendu nouvelle_aire = carre(mesure.longueur);
        // Two smaller squares whose sum overflows would make the sum step
        // refuse every answer, with no way on: stop them here, like a square.
        if (etape == 2)
            somme(aire_un, nouvelle_aire);
        aire = nouvelle_aire;
    }
    ++etape;
    if (etape >= 5 && etape <= 7)
        ecran_.montrer(etiquettes[etape - 2], false);
    if (etape == 4) {
        ecran_.ecrire(C::question, messages::question_aire);
        ecran_.ecrire(C::unite, joindre({ecran_.texte(C::unite), messages::exposant_carre}));
        ecran_.montrer(C::Button4, true);
    }
    if (etape >= 7) {
        conclure();
        if (acceptee == 6)
            ecran_.annoncer(annonce_somme(etiquettes[8], ecran_.texte(etiquettes[8]),
                                          ecran_.texte(C::Memo1), sommets_ecrits(ecran_)));
        return;
    }
    const int gauche = gauche_fleche[etape], haut = haut_fleche[etape];
    ecran_.placer(C::fleche, gauche, haut);
    ecran_.ecrire(C::case_reponse, "");
    ecran_.placer(C::case_reponse, gauche, haut - case_au_dessus_fleche);
    ecran_.placer(C::unite, gauche + unite_a_droite_case, haut - case_au_dessus_fleche);
    // What a sighted pupil sees at once: the entry written on the sketch,
    // the arrow moved on, perhaps a new question.
    if (acceptee >= 1) {
        const Controle ecrite = etiquettes[acceptee + 2];
        ecran_.annoncer(annonce_mesure(ecrite, ecran_.texte(ecrite), ecran_.texte(C::question),
                                       partie_montree(gauche, haut), sommets_ecrits(ecran_)));
    }
}

void Exercice::signaler_erreur(Resultat resultat) {
    const bool faux = resultat == Resultat::valeur_fausse;
    switch (etape) {
    case 1:
    case 2:
        if (!faux)
            ecran_.information(messages::pas_une_valeur);
        break;
    case 3:
        if (!faux) {
            ecran_.information(messages::pas_une_longueur);
        } else if (ecran_.question(messages::pas_le_plus_long, TypeQuestion::avertissement) ==
                   Bouton::oui) {
            ecran_.ecrire(C::cote1, "");
            ecran_.ecrire(C::cote2, "");
            etape = 0;
            valider_reponse();
        }
        break;
    case 4:
    case 5:
    case 6:
        ecran_.information(faux ? messages::aire_fausse : messages::pas_une_valeur);
        break;
    case 7:
        ecran_.information(faux ? messages::somme_fausse : messages::pas_une_valeur);
        break;
    default:
        break;
    }
}

void Exercice::Button4Click() {
    switch (etape) {
    case 4:
        ecran_.information(joindre({messages::reponse_attendue, rendu(aire_un)}));
        break;
    case 5:
        ecran_.information(joindre({messages::reponse_attendue, rendu(aire_deux)}));
        break;
    case 6:
        ecran_.information(joindre({messages::reponse_attendue, rendu(aire_long)}));
        break;
    case 7:
        // The sum first: when it overflows, nothing is shown and the focus stays.
        {
            const std::string total = rendu(somme(aire_un, aire_deux));
            ecran_.information(joindre({"L'addition ", rendu(aire_un), " + ", rendu(aire_deux),
                                        " donne le résultat ", total}));
        }
        break;
    default:
        break;
    }
    ecran_.focaliser(etape == 7 ? C::resultat : C::case_reponse);
}

// --- Conclusion ------------------------------------------------------------

// The pupil reads both areas as the program renders them, so equality is
// judged on those renderings: 2,1; 2,8; 3,5 shows 12,25 on both sides and is
// right-angled, even though the extended sum is one unit in the last place off.
bool Exercice::egalite() const {
    return rendu(somme(aire_un, aire_deux)) == rendu(aire_long);
}

void Exercice::conclure() {
    if (etape == 7) {
        for (C c : {C::question, C::case_reponse, C::fleche})
            ecran_.montrer(c, false);
        ecran_.placer(C::unite, 216, 392);
        for (C c : {C::Memo1, C::etape5, C::resultat})
            ecran_.montrer(c, true);
        ecran_.focaliser(C::resultat);
        return;
    }
    const std::string nom = ecran_.texte(C::info1);
    // Each question is asked again until answered right; a box closed in
    // another way than by the expected button counts as a wrong answer.
    const auto demander_jusqu_a = [&](std::string_view question, std::string_view si_egalite,
                                      std::string_view sinon) {
        for (;;) {
            const bool attendu = egalite();
            const Bouton reponse = ecran_.question(question, TypeQuestion::confirmation);
            if (reponse == (attendu ? Bouton::oui : Bouton::non))
                return;
            ecran_.information(attendu ? si_egalite : sinon);
        }
    };
    const std::string question_rectangle = joindre({"Le triangle ", nom, " est-il rectangle ?"});
    while (etape >= 8 && etape <= 10) {
        switch (etape) {
        case 8:
            demander_jusqu_a(messages::question_egalite, messages::mauvaise_reponse,
                             messages::mauvaise_reponse);
            break;
        case 9:
            demander_jusqu_a(messages::question_reciproque, messages::reciproque_si,
                             messages::reciproque_non);
            break;
        default:
            demander_jusqu_a(question_rectangle, messages::rectangle_si, messages::rectangle_non);
            break;
        }
        ++etape;
    }
    if (etape != 11)
        return;
    if (!egalite()) {
        feliciter();
        return;
    }
    const std::string invite = joindre({"En quel sommet le triangle ", nom, " est-il rectangle ?"});
    for (;;) {
        const std::optional<std::string> sommet =
            ecran_.demander(messages::titre_sommet, invite, "");
        if (!sommet) {
            ecran_.information(messages::abandon);
        } else if (*sommet == std::string(1, sommet_oppose)) {
            feliciter();
            return;
        } else {
            ecran_.information(messages::hypotenuse);
        }
    }
}

void Exercice::feliciter() {
    ecran_.information(messages::felicitations);
    ecran_.montrer(C::Button2, true);
    ecran_.montrer(C::Button4, false);
}

} // namespace trigonex
