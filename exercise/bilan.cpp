// SPDX-License-Identifier: GPL-3.0-or-later
#include "bilan.h"

namespace trigonex {

namespace {

// In the order of `Demande`.
constexpr std::array<std::string_view, nombre_demandes> identifiants{
    "nom",    "cote-long", "unite", "longueur-1", "longueur-2", "longueur-long", "aire-1",
    "aire-2", "aire-long", "somme", "egalite",    "reciproque", "rectangle",     "sommet"};

} // namespace

// The value of demande is the index, so a change to the enumeration has to be matched in
// identifiants.
std::string_view identifiant(Demande demande) {
    return identifiants[static_cast<std::size_t>(demande)];
}

bool est_oui_non(Demande demande) {
    return demande == Demande::egalite || demande == Demande::reciproque ||
           demande == Demande::rectangle;
}

int note_sur_cent(std::span<const Reponse> reponses) {
    // Without this, the division below would be by zero.
    if (reponses.empty())
        return 0;
    long justes = 0;
    for (const Reponse& r : reponses)
        justes += r.du_premier_coup ? 1 : 0;
    // 2 right of 3 gives (400 + 3) / 6 = 67; 1 of 8, exactly 12.5, gives 208 / 16 = 13.
    const long n = static_cast<long>(reponses.size());
    // round(100 * justes / n), a half upwards, in integers.
    return static_cast<int>((200 * justes + n) / (2 * n));
}

void Releve::effacer() {
    for (std::size_t i = 0; i < nombre_demandes; ++i) {
        donnees_[i] = false;
        // Restores each entry's demande to its own index, which bilan copies out unchanged.
        reponses_[i] = {static_cast<Demande>(i), {}, false, false};
    }
}

void Releve::premiere(Demande demande, std::string_view texte, bool juste) {
    const auto i = static_cast<std::size_t>(demande);
    // Later answers at the same step change neither the text nor the verdict.
    if (donnees_[i])
        return;
    donnees_[i] = true;
    reponses_[i].texte = texte;
    // The hint is looked at now: one shown after the first answer sets aide but leaves this result
    // alone.
    reponses_[i].du_premier_coup = juste && !reponses_[i].aide;
}

void Releve::refuser(Demande demande, std::string_view texte) {
    premiere(demande, texte, false);
}

void Releve::accepter(Demande demande, std::string_view texte) {
    premiere(demande, texte, true);
}

void Releve::aider(Demande demande) {
    reponses_[static_cast<std::size_t>(demande)].aide = true;
}

Bilan Releve::bilan(int numero) const {
    std::size_t n = 0;
    // Packs the given answers together; index order is the order of asking.
    for (std::size_t i = 0; i < nombre_demandes; ++i)
        if (donnees_[i])
            donnees_en_ordre_[n++] = reponses_[i];
    Bilan bilan;
    bilan.numero = numero;
    // The view points into this object, and the next call to bilan rewrites what it shows.
    bilan.reponses = {donnees_en_ordre_.data(), n};
    bilan.note = note_sur_cent(bilan.reponses);
    return bilan;
}

} // namespace trigonex
