// SPDX-License-Identifier: GPL-3.0-or-later
#include "bilan.h"

namespace trigonex {

namespace {

// In the order of `Demande`.
constexpr std::array<std::string_view, nombre_demandes> identifiants{
    "nom",       "cote-long", "longueur-1", "longueur-2", "longueur-long", "aire-1", "aire-2",
    "aire-long", "somme",     "egalite",    "reciproque", "rectangle",     "sommet"};

} // namespace

std::string_view identifiant(Demande demande) {
    return identifiants[static_cast<std::size_t>(demande)];
}

bool est_oui_non(Demande demande) {
    return demande == Demande::egalite || demande == Demande::reciproque ||
           demande == Demande::rectangle;
}

int note_sur_cent(std::span<const Reponse> reponses) {
    if (reponses.empty())
        return 0;
    long justes = 0;
    for (const Reponse& r : reponses)
        justes += r.du_premier_coup ? 1 : 0;
    const long n = static_cast<long>(reponses.size());
    // round(100 * justes / n), a half upwards, in integers.
    return static_cast<int>((200 * justes + n) / (2 * n));
}

void Releve::effacer() {
    etats_ = {};
}

void Releve::premiere(Demande demande, std::string_view texte, bool juste) {
    Etat& e = etat(demande);
    if (e.repondue)
        return;
    e.repondue = true;
    e.reponse.demande = demande;
    e.reponse.texte = texte;
    e.reponse.du_premier_coup = juste && !e.reponse.aide;
}

void Releve::refuser(Demande demande, std::string_view texte) {
    premiere(demande, texte, false);
}

void Releve::accepter(Demande demande, std::string_view texte) {
    premiere(demande, texte, true);
}

void Releve::aider(Demande demande) {
    etat(demande).reponse.aide = true;
}

Bilan Releve::bilan(int numero) const {
    Bilan b;
    b.numero = numero;
    for (const Etat& e : etats_)
        if (e.repondue)
            b.reponses.push_back(e.reponse);
    b.note = note_sur_cent(b.reponses);
    return b;
}

} // namespace trigonex
