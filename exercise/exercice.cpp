// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercice.h"

#include "accessible.h"
#include "messages.h"
#include "nombre.h"
#include "parole.h"
#include "redaction.h"
#include "texte.h"

#include <optional>

namespace trigonex {

namespace {

using C = Controle;
using E = Etape;
using P = Partie;

// One measuring step: what it asks about and what it measures.
struct Mesure {
    Etape etape;
    Controle etiquette;      // the label the accepted entry is written on
    Partie partie;           // the part of the sketch it asks about, the arrow on it
    cote Exercice::*mesuree; // a length: the side it measures, else null
    Etendu Exercice::*aire;  // the area a length gives, or the area expected
    // An area: the length label of its side, which gives way to it.
    std::optional<Controle> remplace;
};

// One row a line.
// clang-format off
constexpr std::array<Mesure, 6> mesures{{
    {E::longueur_un,   C::cote1, P::cote1,  &Exercice::cote_un,   &Exercice::aire_un,   {}},
    {E::longueur_deux, C::cote2, P::cote2,  &Exercice::cote_deux, &Exercice::aire_deux, {}},
    {E::longueur_long, C::cote0, P::cote0,  &Exercice::cote_long, &Exercice::aire_long, {}},
    {E::aire_un,       C::aire1, P::carre1, nullptr, &Exercice::aire_un,   C::cote1},
    {E::aire_deux,     C::aire2, P::carre2, nullptr, &Exercice::aire_deux, C::cote2},
    {E::aire_long,     C::aire0, P::carre0, nullptr, &Exercice::aire_long, C::cote0},
}};
// clang-format on

// The measuring step `etape`, or nothing for the others.
const Mesure* mesure_de(Etape etape) {
    for (const Mesure& m : mesures)
        if (m.etape == etape)
            return &m;
    return nullptr;
}

constexpr std::array<Controle, 3> etiquettes_des_sommets{C::sommet0, C::sommet1, C::sommet2};
constexpr std::array<Controle, 3> etiquettes_des_aires{C::aire1, C::aire2, C::aire0};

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

// A refused entry: nothing of it is kept.
Verdict refus(Resultat resultat) {
    return {resultat, {}, {}};
}

// The answer a measuring step counts as.
std::optional<Demande> demande_de(Etape etape) {
    switch (etape) {
    case E::longueur_un:
        return Demande::longueur_un;
    case E::longueur_deux:
        return Demande::longueur_deux;
    case E::longueur_long:
        return Demande::longueur_long;
    case E::aire_un:
        return Demande::aire_un;
    case E::aire_deux:
        return Demande::aire_deux;
    case E::aire_long:
        return Demande::aire_long;
    case E::somme:
        return Demande::somme;
    default:
        return std::nullopt;
    }
}

const char* en_mots(Bouton bouton) {
    switch (bouton) {
    case Bouton::oui:
        return "oui";
    case Bouton::non:
        return "non";
    case Bouton::annuler:
        break;
    }
    return "";
}

bool est_une_longueur(Etape etape) {
    return etape == E::longueur_un || etape == E::longueur_deux || etape == E::longueur_long;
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

Partie Exercice::partie_demandee() const {
    const Mesure* m = mesure_de(etape_en_cours());
    return m ? m->partie : Partie::aucune;
}

void Exercice::poser(std::string_view question) {
    question_ = question;
    ecran_.ecrire(C::question, question);
}

// --- Start-up and reset ----------------------------------------------------

void Exercice::regler(const LectureReglages& lecture, std::uint32_t graine) {
    reglages_ = lecture.reglages;
    serie_ = Serie(reglages_, graine);
    reglages_errones_ = lecture.erreur;
}

void Exercice::FormCreate() {
    separateur_decimal = ',';
    etiquettes = {C::sommet0, C::sommet1, C::sommet2, C::cote1, C::cote2,
                  C::cote0,   C::aire1,   C::aire2,   C::aire0};
    Button3Click();
    if (!reglages_errones_.empty())
        ecran_.information(reglages_errones_);
    Button2Click();
}

void Exercice::Button3Click() {
    ecran_.information(messages::introduction);
}

void Exercice::Button2Click() {
    if (serie_.terminee())
        return;
    reinitialiser();
    ecran_.montrer(C::etape1, true);
    ecran_.montrer(C::info1, true);
    ecran_.ecrire(C::info1, "");
    if (const Enonce* enonce = serie_.en_cours())
        ecran_.montrer_enonce(enonce->texte());
}

void Exercice::reinitialiser() {
    sommets_ = {};
    for (std::size_t i = 0; i < 3; ++i) {
        ecran_.ecrire(etiquettes_des_sommets[i], "");
        ecran_.montrer(etiquettes_des_aires[i], false);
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
    for (C c : {C::Button2, C::Button5, C::unite, C::Memo1})
        ecran_.montrer(c, false);
    redaction_.clear();
    releve_.effacer();
    ++numero_;
    ecran_.exercice_nouveau();
}

// --- Set-up ----------------------------------------------------------------

void Exercice::info1KeyDown(int touche) {
    if (touche != touche_entree)
        return;
    const std::string nom = lire(C::info1);
    std::optional<std::string> defaut(defaut_du_nom(nom));
    if (const Enonce* enonce = serie_.en_cours(); enonce && !defaut)
        defaut = enonce->contredit_nom(nom);
    if (defaut) {
        releve_.refuser(Demande::nom, nom);
        ecran_.information(*defaut);
        return;
    }
    releve_.accepter(Demande::nom, nom);
    ecran_.montrer(C::etape2, true);
    ecran_.ecrire(C::info2, "");
    ecran_.montrer(C::info2, true);
    ecran_.focaliser(C::info2);
}

void Exercice::info2KeyDown(int touche) {
    if (touche != touche_entree)
        return;
    const std::string cote = lire(C::info2);
    std::optional<std::string> defaut(defaut_du_cote(cote, lire(C::info1)));
    if (const Enonce* enonce = serie_.en_cours(); enonce && !defaut)
        defaut = enonce->contredit_cote_long(cote);
    if (defaut) {
        releve_.refuser(Demande::cote_long, cote);
        ecran_.information(*defaut);
        return;
    }
    releve_.accepter(Demande::cote_long, cote);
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
    const std::string nom = lire(C::info1);
    const std::string cote = lire(C::info2);
    if (auto defaut = defaut_du_nom(nom)) {
        ecran_.information(*defaut);
        ecran_.focaliser(C::info1);
        return;
    }
    std::optional<std::string> defaut(defaut_du_cote(cote, nom));
    if (!defaut && !sommet_hors_du_cote(nom, cote.substr(1, 2)))
        defaut = messages::sommets_distincts;
    const Enonce* enonce = serie_.en_cours();
    if (enonce && !defaut && (defaut = enonce->contredit_nom(nom))) {
        ecran_.information(*defaut);
        ecran_.focaliser(C::info1);
        return;
    }
    if (enonce && !defaut)
        defaut = enonce->contredit_cote_long(cote);
    if (defaut) {
        ecran_.information(*defaut);
        ecran_.focaliser(C::info2);
        return;
    }
    // The unit, chosen from a list, is checked here, against the statement.
    if (enonce) {
        const std::string unite = lire(C::info4);
        if (auto faux = enonce->contredit_unite(unite)) {
            releve_.refuser(Demande::unite, unite);
            ecran_.information(*faux);
            ecran_.focaliser(C::info4);
            return;
        }
        releve_.accepter(Demande::unite, unite);
    }

    preparer_cotes();
    ecran_.information(messages::consigne);
    ecran_.montrer(C::Button1, false);
    ecran_.activer(C::info4, false);
    commencer_mesures();
    valider_reponse();
    // The box that told the instructions has taken the keyboard back to the
    // answer box, which says what is asked; the letters are new.
    ecran_.annoncer(dire(lettres_des_sommets(sommets_)));
}

void Exercice::preparer_cotes() {
    const std::string cote = lire(C::info2);
    cote_long.nom = cote.substr(1, 2);
    if (auto sommet = sommet_hors_du_cote(lire(C::info1), cote_long.nom))
        sommet_oppose = *sommet;
}

void Exercice::commencer_mesures() {
    etape = static_cast<std::uint8_t>(E::mise_en_place);
    sommets_ = {std::string(1, sommet_oppose), cote_long.nom.substr(0, 1),
                cote_long.nom.substr(1, 1)};
    ecran_.ecrire(C::sommet0, sommets_.haut);
    ecran_.ecrire(C::sommet1, sommets_.bas_gauche);
    ecran_.ecrire(C::sommet2, sommets_.droite);
    ecran_.montrer(C::fleche, true);
    ecran_.montrer(C::case_reponse, true);
    ecran_.focaliser(C::case_reponse);
    ecran_.ecrire(C::unite, lire(C::info4));
    ecran_.montrer(C::unite, true);
    ecran_.montrer(C::question, true);
    poser(messages::question_longueur);
}

// --- Measuring -------------------------------------------------------------

void Exercice::case_reponseKeyDown(int touche) {
    if (touche != touche_entree)
        return;
    const Verdict verdict = verifier_reponse();
    if (auto faux = contredit_l_enonce(verdict)) {
        releve_.refuser(*demande_de(etape_en_cours()), lire(C::case_reponse));
        ecran_.information(*faux);
        return;
    }
    if (const auto demande = demande_de(etape_en_cours())) {
        if (verdict.resultat == Resultat::reponse_acceptee)
            releve_.accepter(*demande, verdict.saisie);
        else
            releve_.refuser(*demande,
                            lire(etape_en_cours() == E::somme ? C::resultat : C::case_reponse));
    }
    if (verdict.resultat == Resultat::reponse_acceptee)
        valider_reponse(verdict);
    else
        signaler_erreur(verdict.resultat);
}

std::optional<std::string> Exercice::contredit_l_enonce(const Verdict& verdict) const {
    const Etape en_cours = etape_en_cours();
    const Enonce* enonce = serie_.en_cours();
    // A number, positive: the one the statement gives, even at the long
    // side, which it makes the longest.
    if (!enonce || !est_une_longueur(en_cours) ||
        (verdict.resultat != Resultat::reponse_acceptee &&
         verdict.resultat != Resultat::valeur_fausse))
        return std::nullopt;
    const std::string extremites =
        en_cours == E::longueur_long
            ? cote_long.nom
            : std::string(1, sommet_oppose) +
                  cote_long.nom.substr(en_cours == E::longueur_un ? 0 : 1, 1);
    return enonce->contredit_longueur(extremites, lire(C::case_reponse), lire(C::unite));
}

Verdict Exercice::verifier_reponse() const {
    const Etape en_cours = etape_en_cours();
    if (en_cours < E::longueur_un || en_cours > E::somme)
        return refus(Resultat::pas_un_nombre);
    const std::string entree = lire(en_cours == E::somme ? C::resultat : C::case_reponse);
    const std::optional<Etendu> x = lire_nombre(entree, separateur_decimal);
    if (!x)
        return refus(Resultat::pas_un_nombre);
    const auto accepte_si = [&](bool juste) {
        return juste ? Verdict{Resultat::reponse_acceptee, entree, *x}
                     : refus(Resultat::valeur_fausse);
    };
    try {
        if (est_une_longueur(en_cours) && !(comparer(*x, Etendu{}) > 0))
            return refus(Resultat::longueur_non_positive);
        switch (en_cours) {
        case E::longueur_long:
            // The long side may equal another side, never be shorter.
            return accepte_si(comparer(*x, cote_un.longueur) >= 0 &&
                              comparer(*x, cote_deux.longueur) >= 0);
        case E::somme:
            return accepte_si(entree == rendu(somme(aire_un, aire_deux)));
        default:
            if (const Mesure* m = mesure_de(en_cours); m && !m->mesuree)
                return accepte_si(entree == rendu(this->*m->aire));
            return accepte_si(true); // sides 1 and 2: any positive number
        }
    } catch (const ErreurCalcul&) {
        return refus(Resultat::pas_un_nombre);
    }
}

std::string Exercice::ecrire_sur_le_croquis(Controle etiquette, std::string_view entree) {
    std::string ecrit = joindre({entree, " ", lire(C::unite)});
    ecran_.ecrire(etiquette, ecrit);
    ecran_.montrer(etiquette, true);
    return ecrit;
}

void Exercice::mesurer_le_cote(cote& mesure, Etendu& aire, const Verdict& acceptee) {
    mesure.saisie = acceptee.saisie;
    mesure.longueur = acceptee.valeur;
    // An overflow leaves the step where it is, with the area as it was.
    const Etendu nouvelle_aire = carre(mesure.longueur);
    // Two smaller squares whose sum overflows would make the sum step
    // refuse every answer, with no way on: stop them here, like a square.
    if (&aire == &aire_deux)
        somme(aire_un, nouvelle_aire);
    aire = nouvelle_aire;
}

void Exercice::valider_reponse(const Verdict& acceptee) {
    const Etape passee = etape_en_cours(); // the set-up when the lengths start afresh
    const Mesure* mesure = mesure_de(passee);
    std::string ecrit;
    if (mesure) {
        ecrit = ecrire_sur_le_croquis(mesure->etiquette, acceptee.saisie);
        if (mesure->mesuree)
            mesurer_le_cote(this->*mesure->mesuree, this->*mesure->aire, acceptee);
    }
    ++etape;
    if (mesure && mesure->remplace)
        ecran_.montrer(*mesure->remplace, false);
    ouvrir(passee, ecrit);
}

void Exercice::ouvrir(Etape acceptee, std::string_view ecrit) {
    const Etape nouvelle = etape_en_cours();
    if (nouvelle == E::aire_un) {
        poser(messages::question_aire);
        ecran_.ecrire(C::unite, joindre({lire(C::unite), messages::exposant_carre}));
        if (reglages_.indices)
            ecran_.montrer(C::Button4, true);
    }
    const Mesure* mesure = mesure_de(nouvelle);
    if (!mesure) {
        conclure();
        // The instructions' box is open to editing: it says what it shows.
        if (acceptee == E::aire_long)
            ecran_.annoncer(dire(annonce_somme(C::aire0, ecrit, lire(C::Memo1), sommets_)));
        return;
    }
    ecran_.ecrire(C::case_reponse, "");
    ecran_.designer(mesure->partie);
    // What a sighted pupil sees at once: the entry written on the sketch,
    // the arrow moved on, perhaps a new question.
    if (const Mesure* ecrite = mesure_de(acceptee))
        ecran_.annoncer(
            dire(annonce_mesure(ecrite->etiquette, ecrit, question_, mesure->partie, sommets_)));
}

void Exercice::signaler_erreur(Resultat resultat) {
    const Etape en_cours = etape_en_cours();
    if (en_cours < E::longueur_un || en_cours > E::somme)
        return;
    switch (resultat) {
    case Resultat::reponse_acceptee:
        return;
    case Resultat::pas_un_nombre:
        ecran_.information(en_cours == E::longueur_long ? messages::pas_une_longueur
                                                        : messages::pas_une_valeur);
        return;
    case Resultat::longueur_non_positive:
        ecran_.information(messages::longueur_positive);
        return;
    case Resultat::valeur_fausse:
        break;
    }
    if (en_cours == E::somme) {
        ecran_.information(messages::somme_fausse);
    } else if (!est_une_longueur(en_cours)) {
        ecran_.information(messages::aire_fausse);
    } else if (en_cours == E::longueur_long &&
               ecran_.question(messages::pas_le_plus_long, TypeQuestion::avertissement) ==
                   Bouton::oui) {
        // The lengths start afresh from side 1.
        ecran_.ecrire(C::cote1, "");
        ecran_.ecrire(C::cote2, "");
        etape = static_cast<std::uint8_t>(E::mise_en_place);
        valider_reponse();
    }
}

void Exercice::Button4Click() {
    if (!reglages_.indices)
        return;
    const Etape en_cours = etape_en_cours();
    if (en_cours == E::somme) {
        // The sum first: when it overflows, nothing is shown and the focus stays.
        const std::string total = rendu(somme(aire_un, aire_deux));
        releve_.aider(Demande::somme);
        ecran_.information(messages::addition(rendu(aire_un), rendu(aire_deux), total));
    } else if (const Mesure* m = mesure_de(en_cours); m && !m->mesuree) {
        releve_.aider(*demande_de(en_cours));
        ecran_.information(joindre({messages::reponse_attendue, rendu(this->*m->aire)}));
    }
    ecran_.focaliser(en_cours == E::somme ? C::resultat : C::case_reponse);
}

// --- Conclusion ------------------------------------------------------------

// The pupil reads both areas as the program renders them, so equality is
// judged on those renderings: 2,1; 2,8; 3,5 shows 12,25 on both sides and is
// right-angled, even though the extended sum is one unit in the last place off.
bool Exercice::egalite() const {
    return egalite_des_aires(aire_un, aire_deux, aire_long, separateur_decimal);
}

bool egalite_des_aires(Etendu aire_un, Etendu aire_deux, Etendu aire_long, char separateur) {
    return rendre_nombre(somme(aire_un, aire_deux), separateur) ==
           rendre_nombre(aire_long, separateur);
}

// Asks `question` again until it is answered right; a box closed in another
// way than by the expected button counts as a wrong answer.
void Exercice::demander_jusqu_a(Demande demande, std::string_view question,
                                std::string_view si_egalite, std::string_view sinon) {
    for (;;) {
        const bool attendu = egalite();
        const Bouton reponse = ecran_.question(question, TypeQuestion::confirmation);
        if (reponse == (attendu ? Bouton::oui : Bouton::non)) {
            releve_.accepter(demande, en_mots(reponse));
            return;
        }
        releve_.refuser(demande, en_mots(reponse));
        ecran_.information(attendu ? si_egalite : sinon);
    }
}

void Exercice::demander_le_sommet(const std::string& nom) {
    const std::string invite = messages::question_sommet(nom);
    for (;;) {
        const std::optional<std::string> sommet =
            ecran_.demander(messages::titre_sommet, invite, "");
        if (!sommet) {
            releve_.refuser(Demande::sommet, "");
            ecran_.information(messages::abandon);
        } else if (*sommet == std::string(1, sommet_oppose)) {
            releve_.accepter(Demande::sommet, *sommet);
            return;
        } else {
            releve_.refuser(Demande::sommet, *sommet);
            ecran_.information(messages::hypotenuse);
        }
    }
}

void Exercice::conclure() {
    if (etape_en_cours() == E::somme) {
        for (C c : {C::question, C::case_reponse, C::fleche})
            ecran_.montrer(c, false);
        ecran_.designer(Partie::aucune);
        for (C c : {C::Memo1, C::etape5, C::resultat})
            ecran_.montrer(c, true);
        ecran_.focaliser(C::resultat);
        return;
    }
    if (etape_en_cours() < E::egalite || etape_en_cours() > E::sommet)
        return;
    const std::string nom = lire(C::info1);
    // From the accepted sum to the congratulation, each box follows the last.
    if (etape_en_cours() == E::egalite) {
        demander_jusqu_a(Demande::egalite, messages::question_egalite, messages::mauvaise_reponse,
                         messages::mauvaise_reponse);
        ++etape;
    }
    if (etape_en_cours() == E::reciproque) {
        demander_jusqu_a(Demande::reciproque, messages::question_reciproque,
                         messages::reciproque_si, messages::reciproque_non);
        ++etape;
    }
    if (etape_en_cours() == E::rectangle) {
        demander_jusqu_a(Demande::rectangle, messages::question_rectangle(nom),
                         messages::rectangle_si, messages::rectangle_non);
        ++etape;
    }
    if (egalite())
        demander_le_sommet(nom);
    feliciter();
}

void Exercice::feliciter() {
    // Written before the congratulation, from what the pupil typed and read.
    Copie copie{lire(C::info1),
                lire(C::info2),
                lire(C::info4),
                sommet_oppose,
                cote_long.nom,
                {cote_un.saisie, cote_deux.saisie, cote_long.saisie},
                {rendu(aire_un), rendu(aire_deux), rendu(aire_long)},
                rendu(somme(aire_un, aire_deux)),
                egalite()};
    copie.contraposee = reglages_.conclusion == Conclusion::contraposee;
    redaction_ = rediger(copie, separateur_decimal);
    // The teacher's triangle heads the sheet with its statement.
    const Enonce* enonce = serie_.en_cours();
    const std::string question =
        enonce ? enonce->texte() : messages::question_rectangle(lire(C::info1));
    // Before the congratulation, whose box the pupil may leave the page from.
    Bilan bilan = releve_.bilan(numero_);
    bilan.rectangle = copie.egalite;
    if (enonce) {
        bilan.enonce = question;
        bilan.graine = enonce->graine;
        bilan.rang = serie_.rang();
        bilan.taille_serie = serie_.taille();
        serie_.terminer(bilan.note);
        if (serie_.terminee())
            bilan.note_serie = serie_.note();
    }
    ecran_.exercice_fini({bilan, question, redaction_});
    if (!enonce)
        ecran_.information(messages::felicitations);
    else if (serie_.terminee())
        ecran_.information(messages::fin_de_serie(serie_.taille(), serie_.note()));
    else
        ecran_.information(messages::felicitations_serie(serie_.rang(), serie_.taille()));
    // A series over has no next exercise.
    ecran_.montrer(C::Button2, !serie_.terminee());
    ecran_.montrer(C::Button5, true);
    ecran_.montrer(C::Button4, false);
}

void Exercice::Button5Click() {
    if (!redaction_.empty())
        ecran_.montrer_redaction(messages::titre_redaction, redaction_);
}

} // namespace trigonex
