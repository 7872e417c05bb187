// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontal_page.h"

#include "bilan.h"
#include "descriptions_boites.h"
#include "disposition.h"
#include "donnees_page.h"
#include "feuille.h"
#include "geometrie.h"
#include "messages.h"
#include "parole.h"
#include "texte.h"

#include <cstdlib>
#include <emscripten.h>
#include <memory>
#include <utility>

namespace trigonex {

namespace {

using C = Controle;

// --- The page's side, in web/page/ ------------------------------------------------

// clang-format off
EM_JS(void, js_creer, (int indice, const char* nom, const char* genre, int gauche, int haut,
                       int largeur, int hauteur, const char* texte, int visible, const char* bulle,
                       int code, int entree, const char* clavier, int ajuste), {
    Page.creer(indice, UTF8ToString(nom), UTF8ToString(genre), gauche, haut, largeur, hauteur,
               UTF8ToString(texte), !!visible, UTF8ToString(bulle), code, !!entree,
               UTF8ToString(clavier), !!ajuste);
});
// What the page may ask of the program itself: how many characters, as the
// pupil sees them, a text holds. The runtime's names are the program's
// script's own, minified with it, so the page calls them through this.
EM_JS(void, js_relier, (), {
    Page.relier({
        longueur: (texte) => {
            const n = lengthBytesUTF8(texte) + 1;
            const p = _malloc(n);
            stringToUTF8(texte, p, n);
            const resultat = _trigonex_caracteres(p);
            _free(p);
            return resultat;
        },
    });
});
EM_JS(void, js_unite, (const char* unite), { Page.ajouter_unite(UTF8ToString(unite)); });
EM_JS(void, js_carre, (int ax, int ay, int bx, int by, int cbx, int cby, int cax, int cay), {
    Page.carre([[ax, ay], [bx, by], [cbx, cby], [cax, cay]]);
});
EM_JS(void, js_dimensionner, (int largeur, int hauteur), { Page.fenetre(largeur, hauteur); });
EM_JS(char*, js_texte, (int indice), {
    const t = Page.texte(indice);
    const n = lengthBytesUTF8(t) + 1;
    const p = _malloc(n);
    stringToUTF8(t, p, n);
    return p;
});
EM_JS(void, js_ecrire, (int indice, const char* texte), {
    Page.ecrire(indice, UTF8ToString(texte));
});
EM_JS(void, js_montrer, (int indice, int visible), { Page.montrer(indice, !!visible); });
EM_JS(void, js_placer, (int indice, int gauche, int haut), { Page.placer(indice, gauche, haut); });
EM_JS(void, js_focaliser, (int indice), { Page.focaliser(indice); });
EM_JS(void, js_activer, (int indice, int actif), { Page.activer(indice, !!actif); });
EM_JS(void, js_afficher, (), { Page.afficher(); });
EM_JS(void, js_annoncer, (const char* texte), { Page.annoncer(UTF8ToString(texte)); });
// To the class's platform, if the page found one (web/page/plateforme.js):
// plain calls, which never suspend the program.
EM_JS(void, js_consigner_reponse, (const char* identifiant, int oui_non, const char* texte,
                                   int juste), {
    Page.consigner_reponse(UTF8ToString(identifiant), !!oui_non, UTF8ToString(texte), !!juste);
});
EM_JS(void, js_consigner, (int numero, int note), { Page.consigner(numero, note); });
EM_JS(void, js_decrire, (int indice, const char* nom, const char* description), {
    Page.decrire(indice, UTF8ToString(nom), UTF8ToString(description));
});
EM_JS(int, js_aujourd_hui, (), {
    const d = new Date();
    return d.getFullYear() * 10000 + (d.getMonth() + 1) * 100 + d.getDate();
});
EM_JS(void, js_feuille, (const char* titre, const char* date, const char* nom_et_classe,
                         const char* lignes, const char* etiquettes), {
    Page.feuille(UTF8ToString(titre), UTF8ToString(date), UTF8ToString(nom_et_classe),
                 UTF8ToString(lignes), UTF8ToString(etiquettes).split(","));
});
EM_ASYNC_JS(int, js_attendre, (), { return await Page.attendre(); });
// `dit`: the message in words, which a screen reader is given.
EM_ASYNC_JS(int, js_boite, (const char* genre, const char* titre, const char* message,
                            const char* dit), {
    return await Page.montrer_boite(UTF8ToString(genre), UTF8ToString(titre),
                                    UTF8ToString(message), UTF8ToString(dit));
});
EM_ASYNC_JS(char*, js_demander, (const char* titre, const char* invite, const char* valeur,
                                 int longueur_max), {
    const invite_vue = UTF8ToString(invite);
    const reponse = await Page.montrer_boite("saisie", UTF8ToString(titre), invite_vue,
                                             invite_vue, UTF8ToString(valeur), longueur_max);
    if (reponse === null)
        return 0;
    const n = lengthBytesUTF8(reponse) + 1;
    const p = _malloc(n);
    stringToUTF8(reponse, p, n);
    return p;
});
// clang-format on

std::string en_c(std::string_view texte) {
    return std::string(texte);
}

int indice(Controle c) {
    return static_cast<int>(c);
}

// A text the page allocated for us.
std::string reprendre(char* texte) {
    const std::unique_ptr<char, decltype(&std::free)> garde(texte, &std::free);
    return texte ? std::string(texte) : std::string();
}

// What the page builds for a control, by the name its script knows it by.
std::string genre_page(const Conception& d) {
    if (d.controle == C::fleche)
        return "fleche"; // a label drawn as the red arrow
    switch (d.genre) {
    case Genre::image:
        return "image";
    case Genre::etiquette:
        return "etiquette";
    case Genre::champ:
        return "saisie";
    case Genre::bouton:
        return "bouton";
    case Genre::panneau:
        return "panneau";
    case Genre::liste:
        return "liste";
    case Genre::memo:
        return "memo";
    }
    return "etiquette";
}

// What a tablet's on-screen keyboard offers in a box: the decimal keypad for
// the lengths, areas and sum, capitals for the triangle's name and its long
// side.
std::string clavier_page(Controle c) {
    switch (c) {
    case C::case_reponse:
    case C::resultat:
        return "nombre";
    case C::info1:
    case C::info2:
        return "nom";
    default:
        return "";
    }
}

} // namespace

FrontalPage::FrontalPage() {
    js_relier();
    js_dimensionner(largeur_client, hauteur_client);
    for (std::string_view u : unites)
        js_unite(en_c(u).c_str());
    for (const Conception& d : conception) { // creation order is stacking and tab order
        const Rect& r = rect_de(d.controle);
        js_creer(indice(d.controle), en_c(d.nom).c_str(), genre_page(d).c_str(), r.gauche, r.haut,
                 r.largeur, r.hauteur, en_c(d.texte).c_str(), d.visible, en_c(d.bulle).c_str(),
                 static_cast<int>(evenement_de(d.controle)), valide_par_entree(d.controle),
                 clavier_page(d.controle).c_str(), se_dimensionne(d.controle));
    }
    for (const CarreCroquis& c : carres_du_croquis)
        js_carre(c.a.x, c.a.y, c.b.x, c.b.y, c.coin_b.x, c.coin_b.y, c.coin_a.x, c.coin_a.y);
    accorder_accessibilite();
    ecouter(feuille_);
    ecouter(plateforme_);
}

int FrontalPage::boite(Boite genre, std::string_view titre, std::string_view message) {
    const DescriptionBoite& d = description(genre);
    const std::string_view t = d.sorte_titre == Titre::application ? titre_page()
                               : d.sorte_titre == Titre::propre    ? d.titre
                                                                   : titre;
    // Heard in words: the mathematics of its text (parole.h).
    return js_boite(en_c(d.nom).c_str(), en_c(t).c_str(), en_c(message).c_str(),
                    en_c(dire(message)).c_str());
}

void FrontalPage::afficher() {
    js_afficher();
}

Evenement FrontalPage::attendre() {
    return evenement_numero(js_attendre());
}

void FrontalPage::montrer_erreur(std::string_view message) {
    boite(Boite::erreur, "", message);
}

std::string FrontalPage::texte(Controle c) const {
    return reprendre(js_texte(indice(c)));
}

void FrontalPage::ecrire_controle(Controle c, std::string_view texte) {
    js_ecrire(indice(c), en_c(texte).c_str());
}

void FrontalPage::montrer_controle(Controle c, bool visible) {
    js_montrer(indice(c), visible);
}

void FrontalPage::placer_controle(Controle c, int gauche, int haut) {
    js_placer(indice(c), gauche, haut);
}

void FrontalPage::focaliser(Controle c) {
    js_focaliser(indice(c));
}

void FrontalPage::activer(Controle c, bool actif) {
    js_activer(indice(c), actif);
}

// Through a live region of the page, which a screen reader reads out
// without moving the keyboard.
void FrontalPage::annoncer(std::string_view texte) {
    if (!texte.empty())
        js_annoncer(en_c(texte).c_str());
}

void FrontalPage::information(std::string_view message) {
    boite(Boite::information, "", message);
}

Bouton FrontalPage::poser_question(std::string_view titre, std::string_view message,
                                   TypeQuestion type) {
    const Boite genre = boite_de(type);
    const int k = boite(genre, titre, message);
    if (k < 0)
        return Bouton::annuler;
    return description(genre).boutons()[static_cast<std::size_t>(k)].role == Role::oui
               ? Bouton::oui
               : Bouton::non;
}

void FrontalPage::montrer_redaction(std::string_view titre, std::string_view texte) {
    boite(Boite::redaction, titre, texte);
}

// Each answer, then the exercise's number and score, which close the
// account. Plain calls, which never suspend the program.
void RapportPlateforme::exercice_fini(const FinExercice& fin) {
    for (const Reponse& r : fin.bilan.reponses)
        js_consigner_reponse(identifiant(r.demande).data(), est_oui_non(r.demande), r.texte.c_str(),
                             r.du_premier_coup);
    js_consigner(fin.bilan.numero, fin.bilan.note);
}

// The page splits the write-up into its lines, and finds the sketch's
// labels by their names.
void FeuillePage::exercice_fini(const FinExercice& fin) {
    const int jour = js_aujourd_hui();
    std::string etiquettes;
    for (Controle c : etiquettes_du_croquis)
        ((etiquettes += etiquettes.empty() ? "" : ",") += conception_de(c).nom);
    js_feuille(en_c(fin.question_posee).c_str(),
               date_en_lettres({jour % 100, jour / 100 % 100, jour / 10000}).c_str(),
               en_c(messages::nom_et_classe).c_str(), en_c(fin.redaction).c_str(),
               etiquettes.c_str());
    ecrite = true;
}

// An empty sheet: the last exercise's is not printed again.
void FeuillePage::exercice_nouveau() {
    if (std::exchange(ecrite, false))
        js_feuille("", "", "", "", "");
}

std::optional<std::string> FrontalPage::demander(std::string_view titre, std::string_view invite,
                                                 std::string_view valeur) {
    char* reponse = js_demander(en_c(titre).c_str(), en_c(invite).c_str(), en_c(valeur).c_str(),
                                static_cast<int>(longueur_saisie_max));
    if (!reponse)
        return std::nullopt;
    return reprendre(reponse);
}

void FrontalPage::decrire(Controle c, std::string_view nom, std::string_view description) {
    js_decrire(indice(c), en_c(nom).c_str(), en_c(description).c_str());
}

} // namespace trigonex

// How many characters, as the pupil sees them, a text holds: the text
// query's box takes at most so many.
extern "C" EMSCRIPTEN_KEEPALIVE int trigonex_caracteres(const char* texte) {
    return static_cast<int>(trigonex::caracteres(texte).size());
}
