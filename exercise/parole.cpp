// SPDX-License-Identifier: GPL-3.0-or-later
#include "parole.h"

#include "controles.h"
#include "messages.h"

#include <optional>
#include <vector>

namespace trigonex {

namespace {

namespace m = messages;

// Every unit of the list has its words.
constexpr bool toutes_les_unites_dites() {
    for (std::string_view u : unites) {
        bool dite = false;
        // A match needs the same text byte for byte; the gender and the words themselves are not
        // looked at here.
        for (const m::UniteDite& d : m::unites_dites)
            dite = dite || d.symbole == u;
        if (!dite)
            return false;
    }
    return true;
}
// Adding a unit to unites without its words in unites_dites stops the build; the reverse, words
// for a unit absent from unites, passes.
static_assert(toutes_les_unites_dites());

// A string, not a char: the sign takes two bytes in UTF-8, so the code below tests for it with
// ends_with and cuts it off by carre_.size().
constexpr std::string_view carre_ = "\u00B2";

// Gives a pointer into the table itself, or null for a unit typed freely. Callers must test it.
const m::UniteDite* unite_dite(std::string_view symbole) {
    for (const m::UniteDite& d : m::unites_dites)
        if (d.symbole == symbole)
            return &d;
    return nullptr;
}

std::string en_mots(const m::UniteDite& u, bool pluriel, bool carree) {
    std::string mots(pluriel ? u.pluriel : u.singulier);
    if (carree) {
        mots += ' ';
        // The adjective agrees with the unit in gender and number, hence four forms.
        mots += u.feminin ? (pluriel ? m::dit_carrees : m::dit_carree)
                          : (pluriel ? m::dit_carres : m::dit_carre);
    }
    return mots;
}

bool est_un_chiffre(char c) {
    return c >= '0' && c <= '9';
}

// A number as the pupil types or the program renders it: "3", "2,1", "1E2".
bool est_un_nombre(std::string_view mot) {
    if (!mot.empty() && (mot.front() == '+' || mot.front() == '-'))
        mot.remove_prefix(1);
    // The first character after the sign must be a digit or a separator, so a word such as "E2" is
    // refused although its characters are all allowed further on.
    if (mot.empty() || !(est_un_chiffre(mot.front()) || mot.front() == ',' || mot.front() == '.'))
        return false;
    // At least one digit is required, otherwise a lone "," would pass for a number and turn the
    // next word into a unit.
    bool chiffre = false;
    for (const char c : mot) {
        if (est_un_chiffre(c))
            chiffre = true;
        else if (c != ',' && c != '.' && c != 'E' && c != 'e' && c != '+' && c != '-')
            return false;
    }
    return chiffre;
}

// French puts a unit in the singular below two: "1,5 centimètre".
bool singulier(std::string_view nombre) {
    if (!nombre.empty() && nombre.front() == '+')
        nombre.remove_prefix(1);
    if (nombre.empty() || (nombre.front() != '0' && nombre.front() != '1'))
        return false;
    // One leading 0 or 1 is consumed, and what follows must be nothing or a separator with digits.
    // "1" and "1,5" are singular; "10" fails on its second character and "1,5E3" on the E.
    nombre.remove_prefix(1);
    if (nombre.empty())
        return true;
    if (nombre.front() != ',' && nombre.front() != '.')
        return false;
    nombre.remove_prefix(1);
    for (const char c : nombre)
        if (!est_un_chiffre(c))
            return false;
    return true;
}

// A word and the punctuation that closes it: "25" and ".".
struct Mot {
    std::string_view coeur, fin;
};

Mot couper(std::string_view mot) {
    std::size_t n = mot.size();
    // Punctuation is taken from the end alone, so the comma inside "2,1" stays. A word made of
    // nothing else, such as ":", ends up with an empty coeur.
    while (n > 0 && std::string_view(".,;:!?").find(mot[n - 1]) != std::string_view::npos)
        --n;
    return {mot.substr(0, n), mot.substr(n)};
}

std::optional<std::string_view> relation_dite(std::string_view signe) {
    if (signe == "=")
        return m::dit_egal;
    if (signe == "\u2248")
        return m::dit_environ;
    if (signe == "\u2260")
        return m::dit_different;
    if (signe == "+")
        return m::dit_plus;
    return std::nullopt;
}

// What is squared, without the brackets that only the eye needs: "(1E2)".
std::string_view sans_parentheses(std::string_view base) {
    if (base.size() >= 2 && base.front() == '(' && base.back() == ')')
        return base.substr(1, base.size() - 2);
    return base;
}

// A side written as a segment, "[CA]": its letters.
std::optional<std::string_view> segment(std::string_view mot) {
    // Three characters at least, so that something is left to say once the brackets are gone.
    if (mot.size() < 3 || mot.front() != '[' || mot.back() != ']')
        return std::nullopt;
    return mot.substr(1, mot.size() - 2);
}

std::string dire_ligne(std::string_view ligne) {
    std::vector<std::string_view> mots;
    // Runs of spaces give no empty words, and the spoken line is joined again with single spaces.
    // The last word sets debut to size + 1, which ends the loop.
    for (std::size_t debut = 0; debut <= ligne.size();) {
        std::size_t fin = ligne.find(' ', debut);
        if (fin == std::string_view::npos)
            fin = ligne.size();
        if (fin > debut)
            mots.push_back(ligne.substr(debut, fin - debut));
        debut = fin + 1;
    }
    std::vector<std::string> dits;
    std::string_view precedent; // the last word seen, as seen
    for (std::size_t i = 0; i < mots.size(); ++i) {
        const auto [coeur, fin] = couper(mots[i]);
        std::string dit;
        if (coeur.empty() && fin == ":") {
            // A colon is said "deux points" from the level "most" on; a comma is
            // not said below "all", like every other comma of the text.
            if (!dits.empty()) {
                // The comma joins the word already said, so "BC : 9" becomes "BC, 9". Nothing is
                // pushed for the colon itself. When it opens the line there is no word to carry
                // the comma, and it stays a colon.
                dits.back() += ',';
                precedent = mots[i];
                continue;
            }
            dit = std::string(fin);
        } else if (const auto relation = relation_dite(coeur)) {
            dit = std::string(*relation) + std::string(fin);
        } else if (coeur == carre_) {
            dit = std::string(m::dit_au_carre) + std::string(fin);
        } else if (coeur.size() > carre_.size() && coeur.ends_with(carre_)) {
            // The sign is cut first, then the brackets around the base: "(1E2)²," gives "1E2 au
            // carré,".
            dit = std::string(sans_parentheses(coeur.substr(0, coeur.size() - carre_.size()))) +
                  " " + std::string(m::dit_au_carre) + std::string(fin);
        } else if (const m::UniteDite* u = unite_dite(coeur);
                   u && (est_un_nombre(precedent) || precedent == "en")) {
            // "cm ²": the square goes with the unit.
            bool carree = false;
            std::string_view apres = fin;
            // Punctuation right after the unit closes it, so a square is looked for in the next
            // word only when fin is empty.
            if (fin.empty() && i + 1 < mots.size()) {
                const Mot suivant = couper(mots[i + 1]);
                if (suivant.coeur == carre_) {
                    carree = true;
                    apres = suivant.fin;
                    // The "²" word is used up here; without this step the loop would say it again
                    // as "au carré". In "9 cm ²." its full stop moves to the end: "centimètres
                    // carrés.".
                    ++i;
                }
            }
            // After "en" the unit is plural; after a number singulier decides, so "1,5" gives the
            // singular and "2" the plural.
            const bool pluriel = !(est_un_nombre(precedent) && singulier(precedent));
            dit = en_mots(*u, pluriel, carree) + std::string(apres);
        } else if (const auto lettres = segment(coeur)) {
            dit = std::string(*lettres) + std::string(fin);
        } else {
            dit = std::string(mots[i]);
        }
        // The seen word is kept, not the spoken one, because the unit test needs the number or
        // "en" as typed. After a squared unit, i already points at the "²" word.
        precedent = mots[i];
        dits.push_back(std::move(dit));
    }
    std::string texte;
    for (const std::string& d : dits) {
        if (!texte.empty())
            texte += ' ';
        texte += d;
    }
    return texte;
}

} // namespace

std::string dire(std::string_view vu) {
    std::string texte;
    for (std::size_t debut = 0;;) {
        const std::size_t fin = vu.find('\n', debut);
        // On the last line fin is npos, and substr clamps the oversized count to the end of the
        // text. A text ending in a line break yields a last empty line, so the line count is kept.
        texte += dire_ligne(vu.substr(debut, fin - debut));
        if (fin == std::string_view::npos)
            return texte;
        texte += '\n';
        debut = fin + 1;
    }
}

std::string dire_unite(std::string_view unite) {
    // The square comes off before the spaces, so "cm²" and "cm ²" both leave "cm" for the lookup.
    const bool carree = unite.ends_with(carre_);
    if (carree)
        unite.remove_suffix(carre_.size());
    while (!unite.empty() && unite.back() == ' ')
        unite.remove_suffix(1);
    // With no number beside it, the unit is said in the plural.
    if (const m::UniteDite* u = unite_dite(unite))
        return en_mots(*u, true, carree);
    if (carree)
        return std::string(unite) + " " + std::string(m::dit_au_carre);
    return std::string(unite);
}

} // namespace trigonex
