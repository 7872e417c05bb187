// SPDX-License-Identifier: GPL-3.0-or-later
#include "ecran_page.h"

#include "accessible.h"
#include "texte.h"

#include <cstdlib>
#include <emscripten.h>
#include <memory>

namespace trigonex {

namespace {

using C = Controle;

// --- The page's side, in web/page.js -----------------------------------------

// clang-format off
EM_JS(void, js_creer, (int indice, const char* nom, int genre, int gauche, int haut, int largeur,
                       int hauteur, const char* texte, int visible, const char* bulle, int code,
                       int ajuste), {
    Page.creer(indice, UTF8ToString(nom), genre, gauche, haut, largeur, hauteur,
               UTF8ToString(texte), !!visible, UTF8ToString(bulle), code, !!ajuste);
});
// Pointers reach these bodies as addresses in the module's memory, so UTF8ToString must copy the
// text out as a JavaScript string.
EM_JS(void, js_unite, (const char* unite), { Page.ajouter_unite(UTF8ToString(unite)); });
// The corners go round the square: a, b, the corner beyond b, then the corner beyond a. Swapping
// the last two would make the outline cross itself.
EM_JS(void, js_carre, (int ax, int ay, int bx, int by, int cbx, int cby, int cax, int cay), {
    Page.carre([[ax, ay], [bx, by], [cbx, cby], [cax, cay]]);
});
EM_JS(void, js_fenetre, (int largeur, int hauteur), { Page.fenetre(largeur, hauteur); });
// lengthBytesUTF8 leaves out the closing NUL, hence the + 1: "é" takes 2 bytes and asks for 3. The
// block belongs to the caller, who hands it to reprendre to be freed.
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
// A C++ bool arrives as the number 0 or 1; !! turns it back into a JavaScript boolean.
EM_JS(void, js_montrer, (int indice, int visible), { Page.montrer(indice, !!visible); });
EM_JS(void, js_placer, (int indice, int gauche, int haut), { Page.placer(indice, gauche, haut); });
EM_JS(void, js_focaliser, (int indice), { Page.focaliser(indice); });
EM_JS(void, js_activer, (int indice, int actif), { Page.activer(indice, !!actif); });
EM_JS(void, js_afficher, (), { Page.afficher(); });
EM_JS(void, js_annoncer, (const char* texte), { Page.annoncer(UTF8ToString(texte)); });
EM_JS(void, js_decrire, (int indice, const char* nom, const char* description), {
    Page.decrire(indice, UTF8ToString(nom), UTF8ToString(description));
});
// The C++ call stack stays suspended until the promise settles, so the caller reads as plain
// blocking code while the browser goes on handling events.
EM_ASYNC_JS(int, js_attendre, (), { return await Page.attendre(); });
// The empty fourth argument stands where js_demander passes the value the entry field starts with.
EM_ASYNC_JS(int, js_boite, (int genre, const char* titre, const char* message), {
    return await Page.montrer_boite(genre, UTF8ToString(titre), UTF8ToString(message), "");
});
// A null answer becomes a null pointer, while an empty answer still gets a block of one byte, its
// NUL. The caller can thus tell the two apart.
EM_ASYNC_JS(char*, js_demander, (const char* titre, const char* invite, const char* valeur), {
    const reponse = await Page.montrer_boite(Page.SAISIE_TEXTE, UTF8ToString(titre),
                                             UTF8ToString(invite), UTF8ToString(valeur));
    if (reponse === null)
        return 0;
    const n = lengthBytesUTF8(reponse) + 1;
    const p = _malloc(n);
    stringToUTF8(reponse, p, n);
    return p;
});
// clang-format on

// The window's client area, as on the desktop: the layout with a margin.
constexpr int largeur_client = 730;
constexpr int hauteur_client = 515;

// Kinds of box, as web/page.js numbers them.
enum GenreBoite { information_, confirmation_, avertissement_, saisie_, erreur_ };

// The title of the information and error boxes: the program's name as the
// desktop derives it from its file, here trigonex.html.
constexpr const char* titre_application = "Trigonex";

int indice(Controle c) {
    return static_cast<int>(c);
}

// A string_view need not end in NUL, but the page's functions read up to one. The temporary lives
// to the end of the full expression, so its c_str() holds for the whole call, even one that
// suspends.
std::string en_c(std::string_view texte) {
    return std::string(texte);
}

// A text the page allocated for us.
std::string reprendre(char* texte) {
    // Frees the block even if building the string throws; a null pointer is left alone.
    const std::unique_ptr<char, decltype(&std::free)> garde(texte, &std::free);
    return texte ? std::string(texte) : std::string();
}

// The prompts and the arrow fit themselves to their text; the labels on the
// sketch keep their size and cut what does not fit.
bool se_dimensionne(Controle c) {
    return c == C::fleche || c == C::etape1 || c == C::etape2 || c == C::etape4 || c == C::etape5;
}

// What the accessible names and descriptions are made from: the vertex
// letters, the question asked, and where the arrow stands.
bool fait_l_accessibilite(Controle c) {
    // Must list each control whose text, place or visibility accorder_accessibilite reads; one
    // left out would leave stale descriptions after a change.
    return c == C::sommet0 || c == C::sommet1 || c == C::sommet2 || c == C::question ||
           c == C::fleche;
}

// The code each control is created with. case_reponse and resultat share one event, and controls
// without a handler get aucun.
Evenement evenement_de(Controle c) {
    switch (c) {
    case C::Button1:
        return Evenement::Button1Click;
    case C::Button2:
        return Evenement::Button2Click;
    case C::Button3:
        return Evenement::Button3Click;
    case C::Button4:
        return Evenement::Button4Click;
    case C::info4:
        return Evenement::info4Change;
    case C::case_reponse:
    case C::resultat:
        return Evenement::case_reponseKeyDown;
    case C::info1:
        return Evenement::info1KeyDown;
    case C::info2:
        return Evenement::info2KeyDown;
    default:
        return Evenement::aucun;
    }
}

} // namespace

// Controls must exist before the last step, which reads the vertex letters and the question back
// from the page. The arrow's place and visibility are copied from its design first, since the
// descriptions depend on them too.
EcranPage::EcranPage() {
    js_fenetre(largeur_client, hauteur_client);
    for (std::string_view u : unites)
        js_unite(en_c(u).c_str());
    for (const Conception& d : conception) // creation order is stacking and tab order
        js_creer(indice(d.controle), en_c(d.nom).c_str(), static_cast<int>(d.genre), d.rect.gauche,
                 d.rect.haut, d.rect.largeur, d.rect.hauteur, en_c(d.texte).c_str(), d.visible,
                 en_c(d.bulle).c_str(), static_cast<int>(evenement_de(d.controle)),
                 se_dimensionne(d.controle));
    for (const CarreCroquis& c : carres_du_croquis)
        js_carre(c.a.x, c.a.y, c.b.x, c.b.y, c.coin_b.x, c.coin_b.y, c.coin_a.x, c.coin_a.y);
    const Rect& fleche = conception_de(C::fleche).rect;
    position_fleche_gauche_ = fleche.gauche;
    position_fleche_haut_ = fleche.haut;
    fleche_visible_ = conception_de(C::fleche).visible;
    accorder_accessibilite();
}

void EcranPage::afficher() {
    js_afficher();
}

// The number is cast as it comes, so the page must answer with values of Evenement.
Evenement EcranPage::attendre() {
    return static_cast<Evenement>(js_attendre());
}

void EcranPage::boite_erreur(std::string_view message) {
    js_boite(erreur_, titre_application, en_c(message).c_str());
}

std::string EcranPage::texte(Controle c) const {
    return reprendre(js_texte(indice(c)));
}

// The page is written first because accorder_accessibilite reads the texts back from it; the other
// order would describe the old text.
void EcranPage::ecrire(Controle c, std::string_view texte) {
    js_ecrire(indice(c), en_c(texte).c_str());
    if (fait_l_accessibilite(c))
        accorder_accessibilite();
}

// The arrow's visibility is also kept here, so that a hidden arrow is described as pointing at
// nothing.
void EcranPage::montrer(Controle c, bool visible) {
    js_montrer(indice(c), visible);
    if (c == C::fleche)
        fleche_visible_ = visible;
    if (fait_l_accessibilite(c))
        accorder_accessibilite();
}

void EcranPage::placer(Controle c, int gauche, int haut) {
    js_placer(indice(c), gauche, haut);
    // Recorded before the descriptions are remade, since partie_montree works out the part shown
    // from these two numbers.
    if (c == C::fleche) {
        position_fleche_gauche_ = gauche;
        position_fleche_haut_ = haut;
    }
    if (fait_l_accessibilite(c))
        accorder_accessibilite();
}

void EcranPage::focaliser(Controle c) {
    js_focaliser(indice(c));
}

void EcranPage::activer(Controle c, bool actif) {
    js_activer(indice(c), actif);
}

// Through a live region of the page, which a screen reader reads out
// without moving the keyboard.
void EcranPage::annoncer(std::string_view texte) {
    if (!texte.empty())
        js_annoncer(en_c(texte).c_str());
}

void EcranPage::information(std::string_view message) {
    js_boite(information_, titre_application, en_c(message).c_str());
}

Bouton EcranPage::question(std::string_view message, TypeQuestion type) {
    const bool confirmation = type == TypeQuestion::confirmation;
    const int reponse = js_boite(confirmation ? confirmation_ : avertissement_,
                                 confirmation ? "Confirm" : "Warning", en_c(message).c_str());
    // Place 0 is yes and 1 is no; any other number, such as 2 or -1, counts as cancel.
    return reponse == 0 ? Bouton::oui : reponse == 1 ? Bouton::non : Bouton::annuler;
}

std::optional<std::string> EcranPage::demander(std::string_view titre, std::string_view invite,
                                               std::string_view valeur) {
    char* reponse = js_demander(en_c(titre).c_str(), en_c(invite).c_str(), en_c(valeur).c_str());
    // Null means no answer was given; an empty text goes on and is returned as a real, empty
    // answer.
    if (!reponse)
        return std::nullopt;
    return reprendre(reponse);
}

// Remakes every description from the current state rather than only those touched. It only reads
// texts and calls js_decrire, never ecrire, montrer or placer, which would call it again.
void EcranPage::accorder_accessibilite() {
    const Sommets sommets{texte(C::sommet0), texte(C::sommet1), texte(C::sommet2)};
    for (const Conception& d : conception) {
        const Controle c = d.controle;
        std::string description = description_etiquette(c, sommets);
        if (c == C::Image1)
            description = description_croquis(sommets);
        js_decrire(indice(c), en_c(nom_accessible(c)).c_str(), description.c_str());
    }
    const Partie montree = fleche_visible_
                               ? partie_montree(position_fleche_gauche_, position_fleche_haut_)
                               : Partie::aucune;
    // Comes after the loop, which has already given the arrow and the answer box their general
    // descriptions: the later call is the one meant to stand.
    js_decrire(indice(C::fleche), en_c(nom_accessible(C::fleche)).c_str(),
               description_fleche(montree, sommets).c_str());
    // The answer box is named after the question asked.
    js_decrire(indice(C::case_reponse), texte(C::question).c_str(),
               description_reponse(montree, sommets).c_str());
}

} // namespace trigonex

// How many characters, as the pupil sees them, a text holds: the text
// query's box takes at most so many.
extern "C" EMSCRIPTEN_KEEPALIVE int trigonex_caracteres(const char* texte) {
    // Counts the elements caracteres splits the text into, not its bytes, so an accented letter is
    // not counted once per byte.
    return static_cast<int>(trigonex::caracteres(texte).size());
}
