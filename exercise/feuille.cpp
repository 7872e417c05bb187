// SPDX-License-Identifier: GPL-3.0-or-later
#include "feuille.h"

#include "messages.h"

namespace trigonex {

namespace {

bool bissextile(int annee) {
    // 1900 divides by 100 but not by 400, so its February has 28 days; 2000 divides by 400, so it
    // has 29.
    return (annee % 4 == 0 && annee % 100 != 0) || annee % 400 == 0;
}

int jours_du_mois(int mois, int annee) {
    constexpr std::array<int, 12> jours{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return mois == 2 && bissextile(annee) ? 29 : jours[static_cast<std::size_t>(mois - 1)];
}

} // namespace

std::string date_en_lettres(Date date) {
    // The month is tested first because jours_du_mois reads its table at mois - 1; || stops before
    // that call when the month is out of range.
    if (date.mois < 1 || date.mois > 12 || date.jour < 1 ||
        date.jour > jours_du_mois(date.mois, date.annee) || date.annee < 1)
        return {};
    const std::string jour =
        date.jour == 1 ? std::string(messages::premier_du_mois) : std::to_string(date.jour);
    return jour + " " + std::string(messages::mois[static_cast<std::size_t>(date.mois - 1)]) + " " +
           std::to_string(date.annee);
}

Feuille feuille(std::string_view question, std::string_view redaction, Date date) {
    Feuille f{std::string(question), date_en_lettres(date), messages::nom_et_classe, {}};
    while (!redaction.empty()) {
        const std::size_t fin = redaction.find('\n');
        f.lignes.emplace_back(redaction.substr(0, fin));
        // The last line has no '\n' after it. A text that ends in '\n' leaves by the while test
        // instead: "a\n" gives one line, "a\n\nb" three.
        if (fin == std::string_view::npos)
            break;
        redaction.remove_prefix(fin + 1);
    }
    return f;
}

} // namespace trigonex
