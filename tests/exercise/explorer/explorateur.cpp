// SPDX-License-Identifier: GPL-3.0-or-later
#include "explorateur.h"

#include "messages.h"
#include "nombre.h"
#include "texte.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace trigonex::exploration {

namespace {

using C = Controle;
using G = EcranFactice::GenreBoite;
using Boite = EcranFactice::Boite;

// Most checks pass, and their messages cost more than the checks: build a
// message only when its check fails.
#define VERIFIER(condition, message)                                                               \
    do {                                                                                           \
        if (!(condition))                                                                          \
            echec(message);                                                                        \
    } while (false)

// The one separator used for reading, judging and rendering. `lire_reel`, `attente_lecture` and
// `rendre_reel` must agree on it, or right answers would be compared with texts written another
// way.
constexpr char virgule = ',';

// Beyond this many modal boxes in one action, the pupil is caught in them.
constexpr std::size_t boites_au_plus = 80;
// A question answered wrongly this many times in a row gets its expected answer.
constexpr int fausses_au_plus = 3;

// Lengths of known triangles, right-angled or not, tiny or huge, and some that
// go wrong on purpose (an overflowing square, a long side too short).
constexpr std::array<std::array<std::string_view, 3>, 24> triangles{{
    {"3", "4", "5"},
    {"6", "8", "10"},
    {"2,1", "2,8", "3,5"},
    {"4,2", "5,6", "7"},
    {"0,5", "1,2", "1,3"},
    {"1,5", "2", "2,5"},
    {"0,3", "0,4", "0,5"},
    {"5", "12", "13"},
    {"8", "15", "17"},
    {"20", "21", "29"},
    {"7", "24", "25"},
    {"3", "4", "6"},
    {"3", "4", "5,1"},
    {"1E2466", "1E2466", "1,05E2466"},
    {"1E2000", "1E2000", "1,5E2000"},
    {"1E-2466", "1E-2466", "1E-2465"},
    {"1E-4950", "1E-4950", "1"},
    {"1,1E2466", "3", "4"},
    {"3", "4", "2"},
    {"-3", "-4", "5"},
    {"0", "0", "1"},
    {"12345678901234567890", "1", "12345678901234567891"},
    {"0,1", "0,2", "0,3"},
    {"1E4932", "1", "1E4932"},
}};

// Indexed by step less one: steps 1 to 3 fill the length labels, steps 4 to 6 the area labels.
// `verifier_etat` relies on this order.
const std::array<C, 6> etiquettes_des_etapes{C::cote1, C::cote2, C::cote0,
                                             C::aire1, C::aire2, C::aire0};

// The expected boxes are compared with the recorded ones field by field, so the fields that do not
// apply must be left as EcranFactice leaves them: a default type, no title, no value.
Boite info(std::string_view t) {
    return {G::information, std::string(t), {}, {}, {}};
}
Boite oui_non(std::string_view t) {
    return {G::question, std::string(t), TypeQuestion::confirmation, {}, {}};
}

// Compares with the range itself instead of calling `std::isupper`, which depends on the locale
// and is undefined for a negative `char`, as the bytes of an accented letter can be.
bool capitale(char c) {
    return c >= 'A' && c <= 'Z';
}

// A sound triangle name: three capitals A to Z, as bytes (any other
// character, accented or not, is more than one byte or not a capital).
bool nom_sain(std::string_view nom) {
    return nom.size() == 3 && std::all_of(nom.begin(), nom.end(), capitale);
}

// The message the name box gives for `nom`, nothing when it is sound. Which
// message a name gets when several apply is the program's own choice: the order
// of the checks is copied from it, here and for the side.
std::optional<std::string_view> refus_du_nom(std::string_view nom) {
    // Characters are counted before bytes are looked at: "AB" is told to have three letters, while
    // "ÉBC" has its three characters and is told to use capitals.
    if (caracteres(nom).size() != 3)
        return messages::nom_trois_lettres;
    if (!nom_sain(nom))
        return messages::nom_majuscules;
    return std::nullopt;
}

// Whether `lettre` is one of the first three characters, as seen, of `nom`.
bool parmi_les_sommets(char lettre, std::string_view nom) {
    const auto c = caracteres(nom);
    for (std::size_t i = 0; i < c.size() && i < 3; ++i)
        if (c[i] == std::string_view(&lettre, 1))
            return true;
    return false;
}

// The message the long-side box gives for `cote` with the name `nom`.
std::optional<std::string_view> refus_du_cote(std::string_view cote, std::string_view nom) {
    // The first rule broken decides. With the name ABC, "[AB" fails on its length, "(AB)" on the
    // brackets, "[ab]" on the capitals, "[AZ]" on the vertices and "[AA]" on the repeated vertex.
    const auto c = caracteres(cote);
    if (c.size() != 4)
        return messages::cote_quatre_caracteres;
    if (c[0] != "[" || c[3] != "]")
        return messages::cote_crochets;
    // Four characters may still be more than four bytes, as in "[ÉB]". Once the size in bytes is 4
    // too, `cote[1]` and `cote[2]` are whole characters, which the tests below need.
    if (!(cote.size() == 4 && capitale(cote[1]) && capitale(cote[2])))
        return messages::cote_capitales;
    if (!parmi_les_sommets(cote[1], nom) || !parmi_les_sommets(cote[2], nom))
        return messages::cote_sommets;
    if (cote[1] == cote[2])
        return messages::cote_meme_sommet;
    return std::nullopt;
}

// The letter of a sound name that is not an end of the sound side, if any.
std::optional<char> sommet_libre(std::string_view nom, std::string_view cote) {
    // Both texts must have passed their checks, since `cote[1]` and `cote[2]` are read unguarded.
    // ABC with [AB] leaves C. ABA with [AB] leaves nothing: the name is sound, yet it has no third
    // vertex.
    std::optional<char> libre;
    for (char l : nom)
        if (l != cote[1] && l != cote[2])
            libre = l;
    return libre;
}

std::string nom_de(C c) {
    return std::string(conception_de(c).nom);
}

std::string montrer_boite(const Boite& b) {
    std::string s =
        b.genre == G::information ? "[info] "
        : b.genre == G::question
            ? (b.type == TypeQuestion::avertissement ? "[Yes/No, warning] " : "[Yes/No] ")
            : "[query " + montrer(b.titre) + "] ";
    return s + montrer(b.texte, 200);
}

std::string montrer_bouton(Bouton b) {
    return b == Bouton::oui ? "Yes" : b == Bouton::non ? "No" : "closed";
}

} // namespace

// --- Number texts, judged apart from the program's reader ----------------------

Attente attente_lecture(std::string_view t) {
    // Judges a text by its own scan and by logarithms, so that it can contradict the program's
    // reader. The verdict has three outcomes: a number, not a number, or too close to a limit to
    // tell. `valeur` is filled only for a zero or for a number short enough to be converted
    // exactly.
    const Attente pas_un_nombre{Attente::Lecture::pas_un_nombre, std::nullopt};
    const Attente inconnue{Attente::Lecture::inconnue, std::nullopt};
    std::size_t i = 0;
    while (i < t.size() && t[i] == ' ')
        ++i;
    bool negatif = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        negatif = t[i++] == '-';
    // The digits are gathered without the separator and `fraction` counts those after it, zeros
    // included: "2,10" gives "210" and 2, to be read as 210 x 10^-2.
    std::string chiffres; // all digits of the mantissa
    long fraction = 0;
    bool virgule_vue = false;
    const std::size_t debut = i;
    for (; i < t.size(); ++i) {
        if (t[i] >= '0' && t[i] <= '9') {
            chiffres += t[i];
            fraction += virgule_vue ? 1 : 0;
        } else if (t[i] == virgule && !virgule_vue) {
            virgule_vue = true;
        } else {
            break;
        }
    }
    // Neither a digit nor a separator was met. A lone "," gets past this test and, having no digit
    // other than zero, is judged to be zero further down.
    if (i == debut)
        return pas_un_nombre;
    long exposant = 0;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
        ++i;
        bool exposant_negatif = false;
        if (i < t.size() && (t[i] == '+' || t[i] == '-'))
            exposant_negatif = t[i++] == '-';
        // An E with no digit after it leaves the exponent at 0, so "3E" counts as 3. Leading zeros
        // are free, since the limit looks at the value reached: 4999 passes because 499 is below
        // 500, and 5000 fails on its last digit.
        for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
            // The rules take no digit once 500 is reached: the reader's own limit,
            // copied, since nothing outside the program fixes it.
            if (exposant >= 500)
                return pas_un_nombre;
            exposant = exposant * 10 + (t[i] - '0');
        }
        exposant = exposant_negatif ? -exposant : exposant;
    }
    while (i < t.size() && t[i] == ' ')
        ++i;
    // Whatever the scan could not use makes the whole text fail: a second comma, a full stop, a
    // tab, a letter.
    if (i != t.size())
        return pas_un_nombre;

    // The value is the gathered digits taken as an integer, times 10^n. For "1,05E2466" that is
    // 105 x 10^2464.
    const long n = exposant - fraction;
    const std::size_t premier = chiffres.find_first_not_of('0');
    // Zeros only, or no digit at all. The sign is kept, so "-0" is expected to give a negative
    // zero, and the exponent no longer matters.
    if (premier == std::string::npos)
        return {Attente::Lecture::nombre, zero_signe(negatif)};
    // Leading zeros are dropped so that `d` gives the true magnitude; "0003" would otherwise pass
    // for a four-digit number in the logarithm below.
    const std::string significatifs = chiffres.substr(premier);
    const long d = static_cast<long>(significatifs.size());

    // Decimal logarithms of the gathered digits and of the value, against the
    // largest extended value; too close to tell is left unjudged.
    // In double, precise enough for the margin: emscripten's C library has no long double
    // logarithm and gives the double one, which overflows on the largest extended value.
    const double tete = std::strtod(("0." + significatifs.substr(0, 17)).c_str(), nullptr);
    // The digits are d places of 0.xxx, so their logarithm is d plus that of the fraction: 345
    // gives 3 + log10(0.345), about 2.538. Seventeen digits are enough for a double, however long
    // the text is.
    const double log_chiffres = static_cast<double>(d) + std::log10(tete);
    const double log_max = 16384 * std::log10(2.0); // 2^16384, just above the largest value
    // Near 4932, the logarithm of the largest value, neighbouring doubles are about 1e-12 apart.
    // The margin is a thousand times wider, so rounding cannot turn a verdict round; it can only
    // fall inside the band left unjudged.
    constexpr double marge = 1e-9;
    // Copied from the reader, whose own rules these are: it gathers every digit
    // before it scales, so digits beyond the range fail whatever the exponent;
    // and from 10^-5120 down it gives zero without looking at the digits.
    if (log_chiffres > log_max + marge)
        return n <= -5120 ? inconnue : pas_un_nombre;
    if (log_chiffres > log_max - marge)
        return inconnue;
    if (n <= -5120)
        return {Attente::Lecture::nombre, zero_signe(negatif)};
    // No lower limit is tested: a value too small for the extended format still counts as a
    // number, and its exact result is left unjudged.
    const double log_valeur = log_chiffres + static_cast<double>(n);
    if (log_valeur > log_max + marge)
        return pas_un_nombre;
    if (log_valeur > log_max - marge)
        return inconnue;
    Attente a{Attente::Lecture::nombre, std::nullopt};
    // Nineteen digits stay below 2^64, and 10^27 is 2^27 x 5^27 with 5^27 below 2^64 as well.
    // Digits and power of ten are thus both exact in a 64-bit significand, and one rounding gives
    // the nearest value. "2,1" is passed on as "21e-1".
    if (d <= 19 && n >= -27 && n <= 27) {
        const std::string exact = (negatif ? "-" : "") + significatifs + "e" + std::to_string(n);
        a.valeur = reel_exact(exact);
    }
    return a;
}

std::string montrer(std::string_view texte, std::size_t limite) {
    // `car` holds characters as seen, not bytes, so `limite` never cuts an accented letter in two.
    const auto car = caracteres(texte);
    std::string s = "\"";
    const auto echapper = [&](std::string_view c) {
        // Control characters, quotes, backslashes and stray single bytes from 0x80 up are escaped
        // to keep the journal readable. A whole character of several bytes has a size above 1 and
        // goes through as it is.
        if (c.size() == 1 && (static_cast<unsigned char>(c[0]) < 0x20 || c[0] == '"' ||
                              c[0] == '\\' || static_cast<unsigned char>(c[0]) >= 0x80)) {
            static const char hex[] = "0123456789abcdef";
            const auto o = static_cast<unsigned char>(c[0]);
            if (c[0] == '\t')
                s += "\\t";
            else if (c[0] == '"' || c[0] == '\\')
                (s += '\\') += c[0];
            else
                ((s += "\\x") += hex[o >> 4]) += hex[o & 15];
        } else {
            s += c;
        }
    };
    if (car.size() > limite) {
        // A long run of one character is shortened to that character and its count, which tells
        // more than its beginning would.
        if (std::all_of(car.begin(), car.end(), [&](auto c) { return c == car[0]; })) {
            echapper(car[0]);
            return s + "\" x " + std::to_string(car.size());
        }
        // Two thirds of the limit are shown: a limit of 60 keeps the first 40 characters, followed
        // by the full count.
        for (std::size_t i = 0; i < limite * 2 / 3; ++i)
            echapper(car[i]);
        return s + "...\" (" + std::to_string(car.size()) + " characters)";
    }
    for (auto c : car)
        echapper(c);
    return s + "\"";
}

// --- The explorer ------------------------------------------------------------

Explorateur::Explorateur() {
    // The callbacks are set before FormCreate, so that a question asked at start-up meets the
    // checks below. They hold `this`, so the explorer must stay where it was built: a copy's
    // screen would still call the original.
    ecran_.repondre = [this](const Boite& b) { return repondre(b); };
    ecran_.saisir = [this](const Boite& b) { return saisir(b); };
    journal_ = "start\n";
    try {
        exercice_.FormCreate();
    } catch (const Violation&) {
        throw;
    } catch (const std::exception& e) {
        echec(std::string("exception at start-up: ") + e.what());
    }
    verifier_boites({info(messages::introduction)}, "start-up");
    // `visibles()` lists the controls in declaration order, so this list has to follow that order
    // as well as name the right controls. The three side labels are already shown here, though
    // empty.
    VERIFIER((ecran_.visibles() == std::vector<C>{C::Image1, C::sommet0, C::sommet1, C::sommet2,
                                                  C::cote1, C::cote2, C::cote0, C::etape1, C::info1,
                                                  C::Button3}),
             "start-up shows exactly the sketch, its labels, the name prompt and Button3");
    verifier_etat();
}

// Never returns, which lets callers go on as if the condition held. The report reads the live
// state, so it must be built before anything clears the boxes, and the journal must already hold
// the current action: `jouer` writes it before calling a handler.
[[noreturn]] void Explorateur::echec(const std::string& message) const {
    std::string s = "\n*** " + message + "\n--- actions played (the last one broke it):\n" +
                    journal_ + "--- boxes of the last action:\n";
    for (const Boite& b : ecran_.boites)
        s += "    " + montrer_boite(b) + "\n";
    s += "--- step " + std::to_string(exercice_.etape) + ", visible:";
    for (C c : ecran_.visibles())
        s += " " + nom_de(c);
    throw Violation(s + "\n");
}

// The values are listed in the order of the fields of Instantane. Lengths and areas go side 1,
// side 2, long side, as in `longueurs_`.
Explorateur::Instantane Explorateur::instantane() const {
    return {
        ecran_.controles,
        ecran_.focus,
        exercice_.etape,
        {exercice_.cote_un.longueur, exercice_.cote_deux.longueur, exercice_.cote_long.longueur},
        {exercice_.aire_un, exercice_.aire_deux, exercice_.aire_long},
        exercice_.sommet_oppose,
        exercice_.cote_long.nom};
}

// Compares everything in the two snapshots except the focus and the step, which the callers check
// where they matter. A control in `sauf` is exempt from all four comparisons, so a caller that
// lists one must check by itself what it expects of it.
void Explorateur::verifier_inchange(const Instantane& avant, const Instantane& apres,
                                    std::initializer_list<Controle> sauf,
                                    const std::string& quoi) const {
    for (std::size_t i = 0; i < nombre_controles; ++i) {
        const C c = static_cast<C>(i);
        if (std::find(sauf.begin(), sauf.end(), c) != sauf.end())
            continue;
        const auto &a = avant.controles[i], &b = apres.controles[i];
        VERIFIER(a.texte == b.texte, quoi + " changed the text of " + nom_de(c) + " from " +
                                         montrer(a.texte) + " to " + montrer(b.texte));
        VERIFIER(a.visible == b.visible, quoi + (b.visible ? " showed " : " hid ") + nom_de(c));
        VERIFIER(a.gauche == b.gauche && a.haut == b.haut, quoi + " moved " + nom_de(c));
        VERIFIER(a.actif == b.actif, quoi + " changed whether " + nom_de(c) + " is enabled");
    }
    for (int k = 0; k < 3; ++k) {
        VERIFIER(avant.longueurs[k] == apres.longueurs[k], quoi + " changed a stored length");
        VERIFIER(avant.aires[k] == apres.aires[k], quoi + " changed a stored area");
    }
    VERIFIER(avant.sommet_oppose == apres.sommet_oppose && avant.cote_long == apres.cote_long,
             quoi + " changed the sides of the triangle");
}

void Explorateur::verifier_boites(const std::vector<Boite>& attendues,
                                  const std::string& quoi) const {
    const auto& vues = ecran_.boites;
    // Runs to the longer of the two lists, so that a box too many and a box too few both fail. The
    // first difference stops the check, and boxes are numbered from 1 in the report.
    for (std::size_t i = 0; i < std::max(attendues.size(), vues.size()); ++i) {
        if (i < attendues.size() && i < vues.size() && attendues[i] == vues[i])
            continue;
        std::string m = quoi + ": box " + std::to_string(i + 1) + " should be ";
        m += i < attendues.size() ? montrer_boite(attendues[i]) : "none";
        m += ", it is ";
        m += i < vues.size() ? montrer_boite(vues[i]) : "none";
        echec(m);
    }
}

// --- What the pupil meets in the boxes -----------------------------------------

// The pupil decides equality from what was typed and accepted: the sum's
// rendering against the long side's area as rendered.
bool Explorateur::egalite_vue() const {
    // Index 6 is the long side's area accepted at step 6, index 7 the accepted sum. Texts are
    // compared, not values, so a rounding difference that the rendering hides does not count:
    // lengths 3, 4 and 5 give 25 against 25.
    return acceptes_[7] == acceptes_[6];
}

// Called by the screen while a handler of the exercise is still running. It first checks that the
// question may be asked at this moment, then picks an answer from the plan or the right one, and
// records it in `donnees_` for the checks made after the handler returns.
Bouton Explorateur::repondre(const Boite& boite) {
    // An ordinary conclusion stays far below the limit: three questions and the vertex query, each
    // wrong three times with its explanation and then right, make 4 x 7 = 28 boxes, and the
    // congratulation is the 29th.
    VERIFIER(ecran_.boites.size() <= boites_au_plus,
             "the modal boxes never end: " + std::to_string(ecran_.boites.size()) +
                 " boxes in one action");
    const int etape = exercice_.etape;
    // Each call uses up one entry of the plan, so it must be called only when its result is going
    // to decide an answer.
    const auto choix = [&]() -> std::optional<std::uint8_t> {
        if (plan_ == nullptr || suivante_ >= plan_->size())
            return std::nullopt;
        return (*plan_)[suivante_++].choix;
    };
    if (boite.texte == messages::pas_le_plus_long) {
        VERIFIER(boite.type == TypeQuestion::avertissement, "the restart question is a warning");
        VERIFIER(etape == 3, "the restart question is asked at step 3 only");
        // `donnees_` is emptied at the start of each action, so a Yes/No question found in it
        // means that this one is a second question in the same action.
        VERIFIER(std::none_of(donnees_.begin(), donnees_.end(),
                              [](const auto& d) { return d.genre == G::question; }),
                 "the restart question came back within one action");
        const auto c = choix();
        // Without a planned answer the pupil declines. Otherwise 0, 1 and 2 stand for Yes, No and
        // closing the box. There is no wrong answer here, hence the `true` recorded below.
        const Bouton b =
            !c ? Bouton::non : std::array{Bouton::oui, Bouton::non, Bouton::annuler}[*c % 3];
        donnees_.push_back({G::question, boite.texte, etape, b, std::nullopt, true});
        journal_ += "    " + montrer_boite(boite) + " -> " + montrer_bouton(b) + "\n";
        return b;
    }

    // `jouer_resultat` raises this flag just before the handler runs and lowers it just after, so
    // a question of the conclusion asked at any other time fails here.
    VERIFIER(conclusion_attendue_,
             "question " + montrer(boite.texte) + " asked although no sum was accepted");
    const std::string rectangle = "Le triangle " + ecran_.texte(C::info1) + " est-il rectangle ?";
    // Each question belongs to one step; the text decides which, and -1 marks a text that is none
    // of the three.
    const int etape_attendue = boite.texte == messages::question_egalite      ? 8
                               : boite.texte == messages::question_reciproque ? 9
                               : boite.texte == rectangle                     ? 10
                                                                              : -1;
    VERIFIER(etape_attendue > 0, "unexpected Yes/No question " + montrer(boite.texte));
    VERIFIER(etape == etape_attendue,
             "question " + montrer(boite.texte) + " asked at step " + std::to_string(etape));
    VERIFIER(boite.type == TypeQuestion::confirmation, "the conclusion asks confirmations");
    // A question may come back only after a wrong answer. Having the same text right after the
    // expected button means that the program judged the areas differently from the pupil.
    if (!donnees_.empty() && donnees_.back().texte == boite.texte && donnees_.back().attendue)
        echec("the question " + montrer(boite.texte) + " came back after the answer " +
              montrer_bouton(*donnees_.back().bouton) + " that the areas call for (sum typed " +
              montrer(acceptes_[7]) + ", long side's area " + montrer(acceptes_[6]) + ")");
    if (donnees_.empty() || donnees_.back().texte != boite.texte)
        fausses_de_suite_ = 0;
    // The three questions share one right answer: Yes when the two areas read the same, No
    // otherwise.
    const Bouton juste = egalite_vue() ? Bouton::oui : Bouton::non;
    Bouton b = juste;
    // After three wrong answers in a row the plan is no longer consulted and the right answer goes
    // out, so that the chain of boxes ends. Otherwise 0 and 3 answer rightly, 1 gives the other
    // button and 2 closes the box.
    if (fausses_de_suite_ < fausses_au_plus) {
        if (const auto c = choix()) {
            const Bouton autre = juste == Bouton::oui ? Bouton::non : Bouton::oui;
            b = std::array{juste, autre, Bouton::annuler, juste}[*c % 4];
        }
    }
    fausses_de_suite_ = b == juste ? 0 : fausses_de_suite_ + 1;
    donnees_.push_back({G::question, boite.texte, etape, b, std::nullopt, b == juste});
    journal_ += "    " + montrer_boite(boite) + " -> " + montrer_bouton(b) + "\n";
    return b;
}

// The counterpart of `repondre` for the vertex query, under the same limit on wrong answers. The
// query belongs to step 11 and to the case of equality alone.
std::optional<std::string> Explorateur::saisir(const Boite& boite) {
    VERIFIER(ecran_.boites.size() <= boites_au_plus,
             "the modal boxes never end: " + std::to_string(ecran_.boites.size()) +
                 " boxes in one action");
    VERIFIER(conclusion_attendue_, "the vertex query asked although no sum was accepted");
    VERIFIER(exercice_.etape == 11, "the vertex query is asked at step 11 only");
    VERIFIER(egalite_vue(), "the vertex query is asked only when there is equality (sum typed " +
                                montrer(acceptes_[7]) + ", long side's area " +
                                montrer(acceptes_[6]) + ")");
    if (!donnees_.empty() && donnees_.back().genre == G::demande && donnees_.back().attendue)
        echec("the vertex query came back after the vertex " + montrer(*donnees_.back().saisie));
    if (donnees_.empty() || donnees_.back().genre != G::demande)
        fausses_de_suite_ = 0;
    const std::string juste(1, sommet_);
    std::optional<std::string> s = juste;
    if (fausses_de_suite_ < fausses_au_plus && plan_ != nullptr && suivante_ < plan_->size()) {
        const Reponse& r = (*plan_)[suivante_++];
        // `sommet_` comes from a name already found sound, so it lies between A and Z and this
        // arithmetic gives its small letter.
        const std::string minuscule(1, static_cast<char>(sommet_ - 'A' + 'a'));
        // Remainder 0 falls to the default and keeps the right letter. The others try Cancel, the
        // small letter, a space before or after, and free text.
        switch (r.choix % 6) {
        case 1:
            s = std::nullopt;
            break;
        case 2:
            s = minuscule;
            break;
        case 3:
            s = " " + juste;
            break;
        case 4:
            s = juste + " ";
            break;
        case 5:
            s = r.texte;
            break;
        default:
            break;
        }
    }
    // Only the exact capital counts. For the vertex C, "c", " C" and "C " are wrong answers, after
    // which the program has to ask again.
    const bool attendue = s && *s == juste;
    fausses_de_suite_ = attendue ? 0 : fausses_de_suite_ + 1;
    donnees_.push_back({G::demande, boite.texte, exercice_.etape, std::nullopt, s, attendue});
    journal_ += "    " + montrer_boite(boite) + " -> " + (s ? montrer(*s) : "Cancel") + "\n";
    return s;
}

// --- Resolving an action against the window ------------------------------------

std::optional<Reel> Explorateur::aire_attendue(int etape) const {
    // `etape` must lie between 4 and 6, which gives the indices 0 to 2. Nothing is returned when
    // the square overflows: 1,1E2466 squared is 1,21E4932, above the largest extended value of
    // about 1,19E4932.
    const Reel l = longueurs_[static_cast<std::size_t>(etape - 4)];
    const Reel a = l * l;
    return est_infini(a) ? std::nullopt : std::optional(a);
}

std::optional<Reel> Explorateur::somme_attendue() const {
    // Two squares that fit may still have a sum that does not: 1E2466 twice gives 1E4932 each, but
    // 2E4932 together.
    const Reel un = longueurs_[0] * longueurs_[0], deux = longueurs_[1] * longueurs_[1];
    const Reel s = un + deux;
    return est_infini(s) ? std::nullopt : std::optional(s);
}

// The text that the box should receive in the present state of the exercise. The numbers `a` and
// `b` only choose among the texts that are right.
std::string Explorateur::attendu(const Texte& t, Controle boite) const {
    const int etape = exercice_.etape;
    switch (boite) {
    case C::info1:
        return t.litteral.empty() ? "ABC" : t.litteral;
    case C::info2: {
        const std::string nom = ecran_.texte(C::info1); // caracteres() points into it
        const auto c = caracteres(nom);
        if (c.size() < 3)
            return "[AB]";
        // `j` is one or two places after `i`, so the two positions always differ: with a = 2 and b
        // = 1, i is 2 and j is 1, and the name ABC gives "[CB]".
        const std::size_t i = t.a % 3, j = (i + 1 + t.b % 2) % 3;
        return "[" + std::string(c[i]) + std::string(c[j]) + "]";
    }
    case C::info4:
        return std::string(unites[t.a % unites.size()]);
    case C::case_reponse:
        // Mostly the triangle of the exercise, so that right-angled ones come up.
        if (etape >= 1 && etape <= 3)
            return std::string(triangles[(t.b % 4 == 0 ? t.a : triangle_) % triangles.size()]
                                        [static_cast<std::size_t>(etape - 1)]);
        if (etape >= 4 && etape <= 6)
            if (const auto a = aire_attendue(etape))
                return rendre_reel(*a, virgule);
        return "0";
    default:
        // Away from step 7, or when the sum overflows, there is no right text to give and "0"
        // stands in.
        if (const auto s = somme_attendue(); s && etape == 7)
            return rendre_reel(*s, virgule);
        return "0";
    }
}

namespace {

// The right text, slightly spoilt, the way a pupil gets it wrong.
std::string retoucher(std::string t, std::uint8_t maniere, Controle boite) {
    switch (boite) {
    case C::info1:
        // From ABC come "aBC", "ABC ", "AB" and "ÉBC". The last has three characters but more than
        // three bytes, which takes it past the count and on to the capitals check.
        switch (maniere % 4) {
        case 0:
            return t.empty() ? "a" : static_cast<char>(t[0] - 'A' + 'a') + t.substr(1);
        case 1:
            return t + " ";
        case 2:
            return t.substr(0, 2);
        default:
            return "\u00C9" + t.substr(1);
        }
    case C::info2:
        // From [AB] come "(AB)", "[AB", "[AA]" and "[AZ]", one for each kind of refusal but the
        // capitals. The last is still sound when the name has a Z. The two built from a letter
        // need four bytes, or the text is left alone.
        switch (maniere % 4) {
        case 0:
            return "(" + t.substr(1, t.size() - 2) + ")";
        case 1:
            return t.substr(0, t.size() - 1);
        case 2:
            return t.size() == 4 ? "[" + t.substr(1, 1) + t.substr(1, 1) + "]" : t;
        default:
            return t.size() == 4 ? "[" + t.substr(1, 1) + "Z]" : t;
        }
    case C::info4:
        switch (maniere % 3) {
        case 0:
            return "";
        case 1:
            return t.substr(0, 1);
        default:
            return "CM";
        }
    default:
        // From "3" come " 3", "3 ", "+3", "03", "3,0", "3.5" and "3" with a tab. By the rules of
        // `attente_lecture` the first five are still 3, so they can pass as lengths, but not as an
        // area or a sum, whose text must match exactly. The last two are not numbers.
        switch (maniere % 7) {
        case 0:
            return " " + t;
        case 1:
            return t + " ";
        case 2:
            return "+" + t;
        case 3:
            return "0" + t;
        case 4:
            return t + (t.find(virgule) == std::string::npos ? ",0" : "0");
        case 5:
            std::replace(t.begin(), t.end(), virgule, '.');
            return t + (t.find('.') == std::string::npos ? ".5" : "");
        default:
            return t + "\t";
        }
    }
}

} // namespace

std::string Explorateur::resoudre_texte(const Texte& t, Controle boite) const {
    switch (t.sorte) {
    case Sorte::juste:
        return attendu(t, boite);
    case Sorte::retouche:
        return retoucher(attendu(t, boite), t.b, boite);
    case Sorte::indice:
        // The value the hint showed at this step of the current exercise. Until a hint has been
        // asked for, the right text is used instead.
        if (const auto i = indices_.find(exercice_.etape); i != indices_.end())
            return i->second;
        return attendu(t, boite);
    case Sorte::tel_quel:
        // Presses Enter on whatever the box already holds, such as a text typed earlier without
        // Enter.
        return ecran_.texte(boite);
    case Sorte::litteral:
        break;
    }
    return t.litteral;
}

// --- Playing -------------------------------------------------------------------

void Explorateur::jouer(const Action& action) {
    // Plays one action: resolves it to a control, writes the text, calls the handler through the
    // `jouer_` method of that control, then checks the step and the whole window. The model is
    // updated by those methods, from what the pupil typed and not from the program's variables.
    const auto vis = [&](C c) { return ecran_.visible(c); };
    Geste geste = action.geste;
    if (geste == Geste::suite) {
        // The move the window invites: the last prompt shown, or the box of the step.
        geste = vis(C::Button2)                           ? Geste::clic_Button2
                : vis(C::resultat)                        ? Geste::entree_resultat
                : vis(C::case_reponse)                    ? Geste::entree_case_reponse
                : vis(C::Button1)                         ? Geste::clic_Button1
                : vis(C::info4) && ecran_[C::info4].actif ? Geste::choix_unite
                : vis(C::info2)                           ? Geste::entree_info2
                                                          : Geste::entree_info1;
    }
    struct Cible {
        C controle;
        bool entree, frappe;
    };
    const Cible cible = [&]() -> Cible {
        switch (geste) {
        case Geste::entree_info1:
            return {C::info1, true, false};
        case Geste::entree_info2:
            return {C::info2, true, false};
        case Geste::entree_case_reponse:
            return {C::case_reponse, true, false};
        case Geste::entree_resultat:
            return {C::resultat, true, false};
        case Geste::frappe_info1:
            return {C::info1, false, true};
        case Geste::frappe_info2:
            return {C::info2, false, true};
        case Geste::frappe_case_reponse:
            return {C::case_reponse, false, true};
        case Geste::frappe_resultat:
            return {C::resultat, false, true};
        case Geste::choix_unite:
            return {C::info4, false, false};
        case Geste::clic_Button1:
            return {C::Button1, false, false};
        case Geste::clic_Button2:
            return {C::Button2, false, false};
        case Geste::clic_Button3:
            return {C::Button3, false, false};
        case Geste::clic_Button4:
        default:
            return {C::Button4, false, false};
        }
    }();
    // Only what the pupil can reach: a shown control, the list only while enabled.
    if (!vis(cible.controle) || (cible.controle == C::info4 && !ecran_[C::info4].actif))
        return;

    // `plan_` points into the action, so it is valid for this call only and is reset below. The
    // answers, the run of wrong ones and the recorded boxes start afresh, since the checks speak
    // of one action at a time.
    plan_ = &action.plan;
    suivante_ = 0;
    donnees_.clear();
    fausses_de_suite_ = 0;
    ecran_.boites.clear();

    const bool avec_texte = cible.entree || cible.frappe || cible.controle == C::info4;
    std::string texte;
    if (avec_texte) {
        // The text is resolved before it is written, because it may depend on what the box and the
        // name currently show.
        texte = resoudre_texte(action.texte, cible.controle);
        ecran_.ecrire(cible.controle, texte);
    }
    // Typing alone calls no handler: the text stays in the box, and only the general checks at the
    // end follow. This is how the set-up boxes come to differ from what Enter had approved.
    if (cible.frappe) {
        journal_ += "type " + montrer(texte) + " into " + nom_de(cible.controle) + "\n";
    } else if (cible.entree) {
        journal_ += "Enter " + montrer(texte) + " in " + nom_de(cible.controle) + "\n";
    } else if (cible.controle == C::info4) {
        journal_ += "choose " + montrer(texte) + " in info4\n";
    } else {
        journal_ += "click " + nom_de(cible.controle) + "\n";
    }
    const Instantane avant = instantane(); // what the pupil typed is not the program's doing
    if (cible.controle == C::Button1)
        triangle_ = action.texte.a; // the lengths the pupil will be given, if it starts

    switch (cible.controle) {
    case C::info1:
        if (cible.entree)
            jouer_info1(avant);
        break;
    case C::info2:
        if (cible.entree)
            jouer_info2(avant);
        break;
    case C::case_reponse:
        if (cible.entree)
            jouer_case_reponse(avant, texte);
        break;
    case C::resultat:
        if (cible.entree)
            jouer_resultat(avant, texte);
        break;
    case C::info4:
        jouer_unite(avant);
        break;
    case C::Button1:
        jouer_Button1(avant);
        break;
    case C::Button2:
        jouer_Button2(avant);
        break;
    case C::Button3:
        VERIFIER(!appeler([&] { exercice_.Button3Click(); }, "Button3Click"),
                 "an arithmetic error left Button3Click");
        verifier_boites({info(messages::introduction)}, "Button3");
        verifier_inchange(avant, instantane(), {}, "Button3");
        VERIFIER(ecran_.focus == avant.focus, "Button3 moved the focus");
        break;
    default:
        jouer_Button4(avant);
        break;
    }
    plan_ = nullptr;

    // However the model judged it, the step moves only along the procedure.
    const int e0 = avant.etape, e1 = exercice_.etape;
    bool permis = e1 == e0;
    if (cible.controle == C::Button1)
        permis = permis || e1 == 1;
    if (cible.entree && cible.controle == C::case_reponse)
        permis = permis || (e0 >= 1 && e0 <= 6 && e1 == e0 + 1) || (e0 == 3 && e1 == 1);
    if (cible.entree && cible.controle == C::resultat)
        permis = permis || (e0 == 7 && e1 == 11);
    VERIFIER(permis, "the step went from " + std::to_string(e0) + " to " + std::to_string(e1));
    verifier_etat();
    etape_maximale_ = std::max(etape_maximale_, static_cast<int>(exercice_.etape));
}

// Runs a handler and returns true when an arithmetic error left it, as the window would then show
// its error box; the caller decides whether that was expected. Any other exception fails the
// exploration.
bool Explorateur::appeler(const std::function<void()>& gestionnaire, const std::string& nom) {
    try {
        gestionnaire();
    } catch (const Violation&) {
        throw;
    } catch (const ErreurCalcul& e) {
        journal_ += "    [error box] " + montrer(messages::calcul(e.incident())) + "\n";
        return true;
    } catch (const std::exception& e) {
        echec("an exception left " + nom + ": " + e.what());
    } catch (...) {
        echec("an unknown exception left " + nom);
    }
    return false;
}

void Explorateur::jouer_info1(const Instantane& avant) {
    const std::string nom = ecran_.texte(C::info1);
    VERIFIER(!appeler([&] { exercice_.info1KeyDown(touche_entree); }, "info1KeyDown"),
             "an arithmetic error left info1KeyDown");
    const Instantane apres = instantane();
    // The verdict comes from the model's own rules, and the program must agree on both sides: one
    // box and no other change for a refusal, no box and the next prompt for a sound name.
    if (const auto refus = refus_du_nom(nom)) {
        verifier_boites({info(*refus)}, "a refused name");
        verifier_inchange(avant, apres, {}, "a refused name");
        return;
    }
    verifier_boites({}, "a sound name");
    VERIFIER(ecran_.visible(C::etape2) && ecran_.visible(C::info2),
             "a sound name shows the long-side prompt");
    VERIFIER(ecran_.texte(C::info2).empty(), "a sound name empties the long-side box");
    VERIFIER(ecran_.focus == C::info2, "a sound name gives the focus to the long-side box");
    // The two controls exempted here are those checked just above; nothing else may move, not even
    // when an exercise is already under way.
    verifier_inchange(avant, apres, {C::etape2, C::info2}, "a sound name");
}

void Explorateur::jouer_info2(const Instantane& avant) {
    const std::string cote = ecran_.texte(C::info2);
    VERIFIER(!appeler([&] { exercice_.info2KeyDown(touche_entree); }, "info2KeyDown"),
             "an arithmetic error left info2KeyDown");
    const Instantane apres = instantane();
    // Judged against the name as it stands now, which may have been edited since its own Enter.
    if (const auto refus = refus_du_cote(cote, ecran_.texte(C::info1))) {
        verifier_boites({info(*refus)}, "a refused long side");
        verifier_inchange(avant, apres, {}, "a refused long side");
        return;
    }
    verifier_boites({}, "a sound long side");
    VERIFIER(ecran_.visible(C::etape4) && ecran_.visible(C::info4),
             "a sound long side shows the unit prompt");
    VERIFIER(ecran_.texte(C::info4).empty(), "a sound long side empties the unit list");
    // The list is disabled during and after an exercise, and Enter in the long-side box must not
    // open it again.
    VERIFIER(ecran_[C::info4].actif == avant.controles[static_cast<std::size_t>(C::info4)].actif,
             "a sound long side does not enable or disable the unit list");
    verifier_inchange(avant, apres, {C::etape4, C::info4}, "a sound long side");
}

void Explorateur::jouer_unite(const Instantane& avant) {
    VERIFIER(!appeler([&] { exercice_.info4Change(); }, "info4Change"),
             "an arithmetic error left info4Change");
    verifier_boites({}, "a unit");
    // The text chosen is not judged: the start button is expected even after an empty one.
    VERIFIER(ecran_.visible(C::Button1), "choosing a unit shows the start button");
    verifier_inchange(avant, instantane(), {C::Button1}, "a unit");
}

void Explorateur::jouer_Button1(const Instantane& avant) {
    const std::string nom = ecran_.texte(C::info1), cote = ecran_.texte(C::info2);
    const std::string unite = ecran_.texte(C::info4);
    // The boxes are judged again at the start, because typing without Enter may have changed them
    // since. The order is name, side, free vertex, and `sommet_libre` may be called only once the
    // other two are sound.
    std::optional<std::string_view> refus = refus_du_nom(nom);
    if (!refus)
        refus = refus_du_cote(cote, nom);
    if (!refus && !sommet_libre(nom, cote))
        refus = messages::sommets_distincts;
    VERIFIER(!appeler([&] { exercice_.Button1Click(); }, "Button1Click"),
             "an arithmetic error left Button1Click");
    const Instantane apres = instantane();
    if (refus) {
        evenements_.insert(*refus == messages::sommets_distincts ? "start refused: no vertex left"
                                                                 : "start refused: boxes edited");
        verifier_boites({info(*refus)}, "a refused start");
        // A refusal must leave a running exercise as it was, so the model is left alone too and
        // the method returns before the assignments below.
        verifier_inchange(avant, apres, {}, "a refused start");
        VERIFIER(apres.etape == avant.etape, "a refused start moved the step");
        return;
    }
    verifier_boites({info(messages::consigne)}, "the start");
    // From here on the model follows a new exercise. `cote_` keeps the two letters without the
    // brackets. `longueurs_` is not reset: steps 1 to 3 overwrite each length before it is
    // compared.
    phase_ = Phase::mesure;
    etape_ = 1;
    nom_ = nom;
    cote_ = cote.substr(1, 2);
    sommet_ = *sommet_libre(nom, cote);
    unite_ = unite;
    acceptes_ = {};
    indices_.clear();
    VERIFIER(ecran_.focus == C::case_reponse, "the start gives the focus to the answer box");
    VERIFIER(ecran_.texte(C::case_reponse).empty(), "the start empties the answer box");
    for (C c : {C::info1, C::info2, C::info4})
        VERIFIER(apres.controles[static_cast<std::size_t>(c)].texte ==
                     avant.controles[static_cast<std::size_t>(c)].texte,
                 "the start changed the set-up box " + nom_de(c));
}

void Explorateur::jouer_case_reponse(const Instantane& avant, const std::string& texte) {
    const int s = avant.etape;
    VERIFIER(s >= 1 && s <= 6, "the answer box is open at step " + std::to_string(s));
    // The program's reader and the separate judge see the same text. They must agree on whether it
    // is a number, unless the judge abstains, and on the value when the judge knows it exactly.
    const std::optional<Reel> x = lire_reel(texte, virgule);
    const Attente a = attente_lecture(texte);
    if (a.lecture != Attente::Lecture::inconnue)
        VERIFIER(x.has_value() == (a.lecture == Attente::Lecture::nombre),
                 montrer(texte) + (x ? " was read as a number" : " was not read as a number"));
    if (x && a.valeur)
        VERIFIER(*x == *a.valeur || (est_nan(*x) && est_nan(*a.valeur)),
                 montrer(texte) + " was not read as the extended value nearest it");

    bool accepte = false, avertissement = false;
    // A length is a positive number; the long side is no shorter than either other side.
    const bool non_positive = s <= 3 && x && !(*x > zero_signe(false));
    if (non_positive) {
        accepte = false;
    } else if (s <= 2) {
        accepte = x.has_value();
    } else if (s == 3) {
        // No shorter than either other side (a rule of the program's, copied).
        accepte = x && !(longueurs_[0] > *x) && !(longueurs_[1] > *x);
        avertissement = x && !accepte;
    } else if (const auto aire = aire_attendue(s)) {
        // An area is judged by its text: where 9 is expected, "9,0" and "+9" are refused although
        // they have the same value.
        accepte = texte == rendre_reel(*aire, virgule);
    }
    // The second length is also stopped when the two smaller squares add up
    // beyond the range, which would leave the sum step with no right answer.
    const bool depassement =
        accepte && s <= 3 &&
        (est_infini(*x * *x) || (s == 2 && est_infini(longueurs_[0] * longueurs_[0] + *x * *x)));

    const bool erreur =
        appeler([&] { exercice_.case_reponseKeyDown(touche_entree); }, "case_reponseKeyDown");
    const Instantane apres = instantane();
    // Neither the step nor the stored lengths of the model move, so the pupil stays at the same
    // question and may type another length.
    if (depassement) {
        VERIFIER(erreur, "the square of " + montrer(texte) +
                             " or the sum of the squares overflows: the window's error box "
                             "should report it");
        verifier_boites({}, "an overflowing square");
        evenements_.insert("overflowing square");
        VERIFIER(apres.etape == s, "an overflowing square moved the step");
        return;
    }
    VERIFIER(!erreur, "an arithmetic error left the check of " + montrer(texte) + " at step " +
                          std::to_string(s));
    if (accepte) {
        verifier_boites({}, "an accepted answer at step " + std::to_string(s));
        VERIFIER(apres.etape == s + 1, "an accepted answer at step " + std::to_string(s) +
                                           " leads to step " + std::to_string(apres.etape));
        // The text is kept as typed, not rendered anew, because the labels show it that way and
        // the conclusion compares it. Only the value of a length is stored.
        acceptes_[static_cast<std::size_t>(s)] = texte;
        if (s <= 3)
            longueurs_[static_cast<std::size_t>(s - 1)] = *x;
        etape_ = s + 1;
        // After the sixth answer the sum box takes over from the answer box, which explains why
        // the emptying of the answer box is checked only on the other steps.
        if (etape_ == 7) {
            phase_ = Phase::somme;
            VERIFIER(ecran_.focus == C::resultat, "the sum step gives the focus to the sum box");
        } else {
            VERIFIER(ecran_.texte(C::case_reponse).empty(), "an accepted answer empties the box");
        }
        return;
    }
    if (avertissement) {
        verifier_boites({{G::question,
                          std::string(messages::pas_le_plus_long),
                          TypeQuestion::avertissement,
                          {},
                          {}}},
                        "a long side not longer than the other two");
        // The check above has just shown that the action had this one box, so the first recorded
        // answer is the one to the restart. Only Yes restarts: No and closing the box both leave
        // the pupil at step 3.
        if (donnees_.front().bouton == Bouton::oui) {
            VERIFIER(apres.etape == 1, "the restart leads to step " + std::to_string(apres.etape));
            VERIFIER(ecran_.texte(C::cote1).empty() && ecran_.texte(C::cote2).empty(),
                     "the restart empties the labels of sides 1 and 2");
            VERIFIER(ecran_.texte(C::case_reponse).empty(), "the restart empties the answer box");
            // Stored lengths are not exempt: the restart leaves the old values in place until new
            // ones are accepted.
            verifier_inchange(avant, apres,
                              {C::cote1, C::cote2, C::case_reponse, C::fleche, C::unite},
                              "the restart");
            etape_ = 1;
            acceptes_ = {};
            evenements_.insert("restart of the lengths");
            return;
        }
        VERIFIER(apres.etape == 3, "declining the restart moved the step");
        evenements_.insert("restart declined");
        verifier_inchange(avant, apres, {}, "declining the restart");
        return;
    }
    const std::string_view message =
        !x             ? (s == 3 ? messages::pas_une_longueur : messages::pas_une_valeur)
        : non_positive ? messages::longueur_positive
                       : messages::aire_fausse;
    verifier_boites({info(message)}, "a refused answer at step " + std::to_string(s));
    verifier_inchange(avant, apres, {}, "a refused answer");
}

void Explorateur::jouer_resultat(const Instantane& avant, const std::string& texte) {
    const int s = avant.etape;
    // The sum box stays visible once the exercise is finished. Enter must then do nothing: no box,
    // no change.
    if (phase_ == Phase::fini) {
        VERIFIER(
            !appeler([&] { exercice_.case_reponseKeyDown(touche_entree); }, "case_reponseKeyDown"),
            "an arithmetic error left the sum box after the end");
        verifier_boites({}, "the sum box after the end");
        evenements_.insert("Enter in the sum box after the end");
        verifier_inchange(avant, instantane(), {}, "the sum box after the end");
        return;
    }
    VERIFIER(s == 7, "the sum box is open at step " + std::to_string(s));
    const std::optional<Reel> x = lire_reel(texte, virgule);
    const std::optional<Reel> total = somme_attendue();
    const bool accepte = total && texte == rendre_reel(*total, virgule);
    // Both assignments must come before the handler: the questions are asked during that call, and
    // `repondre` and `saisir` read the accepted sum and the flag to judge them.
    if (accepte)
        acceptes_[7] = texte; // the pupil's view decides the answers to come
    conclusion_attendue_ = accepte;
    const bool erreur =
        appeler([&] { exercice_.case_reponseKeyDown(touche_entree); }, "case_reponseKeyDown");
    conclusion_attendue_ = false;
    VERIFIER(!erreur, "an arithmetic error left the check of the sum " + montrer(texte));
    if (!accepte) {
        VERIFIER(donnees_.empty(), "a refused sum led to a question");
        // "Wrong sum" needs both a readable number and a sum within the range; otherwise the
        // program is expected to say that this is not a value.
        verifier_boites({info(x && total ? messages::somme_fausse : messages::pas_une_valeur)},
                        "a refused sum");
        evenements_.insert(total ? "sum refused" : "sum refused: beyond the range");
        verifier_inchange(avant, instantane(), {}, "a refused sum");
        return;
    }
    verifier_conclusion();
    evenements_.insert(egalite_vue() ? "finished with equality" : "finished without equality");
    for (const Reponse_donnee& d : donnees_)
        if (!d.attendue)
            evenements_.insert(d.genre == G::demande ? "wrong vertex"
                                                     : "wrong answer in the chain");
    // Step 11 is reached with or without equality, although the vertex query belongs to equality
    // alone.
    VERIFIER(exercice_.etape == 11,
             "the accepted sum leads to step " + std::to_string(exercice_.etape));
    etape_ = 11;
    phase_ = Phase::fini;
    ++exercices_finis_;
}

// The boxes from the accepted sum to the congratulation, rebuilt from the
// answers the pupil gave: each question again after each wrong answer, with
// its explanation, and nothing else.
void Explorateur::verifier_conclusion() {
    const bool egalite = egalite_vue();
    const std::string nom = ecran_.texte(C::info1);
    std::vector<Boite> attendues;
    std::size_t k = 0;
    // Replays one question against the recorded answers, with `k` moving on through `donnees_`. If
    // the first question got No and then Yes where Yes was right, it adds the question, the
    // explanation and the question again.
    const auto demander = [&](const Boite& question, auto explication) {
        for (;;) {
            attendues.push_back(question);
            // The answers have run out. The question stays in the expected list, so a program that
            // never asked it fails in the final comparison.
            if (k >= donnees_.size())
                return;
            const Reponse_donnee& d = donnees_[k++];
            if (d.attendue)
                return;
            attendues.push_back(info(explication(d)));
        }
    };
    // Wraps a fixed message as a function of the answer, the form that `demander` takes; only the
    // vertex query has a message that depends on what was answered.
    const auto toujours = [](std::string_view m) { return [m](const auto&) { return m; }; };
    demander(oui_non(messages::question_egalite), toujours(messages::mauvaise_reponse));
    demander(oui_non(messages::question_reciproque),
             toujours(egalite ? messages::reciproque_si : messages::reciproque_non));
    demander(oui_non("Le triangle " + nom + " est-il rectangle ?"),
             toujours(egalite ? messages::rectangle_si : messages::rectangle_non));
    if (egalite)
        demander(Boite{G::demande, "En quel sommet le triangle " + nom + " est-il rectangle ?",
                       TypeQuestion::confirmation, std::string(messages::titre_sommet), ""},
                 [](const Reponse_donnee& d) {
                     // Cancel and a wrong letter are told apart: a recorded text gets the remark
                     // on the hypotenuse, an empty optional the one on giving up.
                     return d.saisie ? messages::hypotenuse : messages::abandon;
                 });
    attendues.push_back(info(messages::felicitations));
    verifier_boites(attendues, "the conclusion");
}

void Explorateur::jouer_Button2(const Instantane& avant) {
    VERIFIER(!appeler([&] { exercice_.Button2Click(); }, "Button2Click"),
             "an arithmetic error left Button2Click");
    verifier_boites({}, "a new exercise");
    std::vector<C> attendus{C::Image1, C::sommet0, C::sommet1, C::sommet2,
                            C::etape1, C::info1,   C::Button3};
    // The side labels are expected to stay as they were before the click, shown or hidden, so they
    // are taken from the earlier snapshot.
    for (C c : {C::cote1, C::cote2, C::cote0})
        if (avant.controles[static_cast<std::size_t>(c)].visible)
            attendus.push_back(c);
    // Sorted because `visibles()` follows the order of declaration, which is also the order of the
    // enumerators' values.
    std::sort(attendus.begin(), attendus.end());
    VERIFIER(ecran_.visibles() == attendus,
             "\"Nouvelle recherche\" leaves more than the name prompt and the sketch shown");
    for (C c : {C::sommet0, C::sommet1, C::sommet2, C::info1, C::info2, C::resultat})
        VERIFIER(ecran_.texte(c).empty(), "a new exercise leaves " + nom_de(c) + " filled");
    VERIFIER(ecran_[C::info4].actif, "a new exercise enables the unit list again");
    // The step stays at 11 while the next exercise is being set up and goes to 1 only at the
    // start, so `etape_` is deliberately not reset below.
    VERIFIER(exercice_.etape == avant.etape, "a new exercise moved the step");
    evenements_.insert("new exercise");
    phase_ = Phase::mise_en_place;
    premier_exercice_ = false;
    acceptes_ = {};
    indices_.clear();
}

void Explorateur::jouer_Button4(const Instantane& avant) {
    const int s = avant.etape;
    VERIFIER(s >= 4 && s <= 7, "the hint button is there at step " + std::to_string(s));
    const std::optional<Reel> total = somme_attendue();
    const bool erreur = appeler([&] { exercice_.Button4Click(); }, "Button4Click");
    const Instantane apres = instantane();
    // The hint may open a box and move the focus, nothing more: it must not fill in the answer or
    // accept it.
    verifier_inchange(avant, apres, {}, "the hint");
    // Only the sum can overflow here. A length whose square is too large is stopped at steps 1 to
    // 3, which also guarantees that `aire_attendue` has a value below.
    if (s == 7 && !total) {
        VERIFIER(erreur, "the hint's sum overflows: the window's error box should report it");
        verifier_boites({}, "the hint with an overflowing sum");
        evenements_.insert("hint with an overflowing sum");
        VERIFIER(apres.focus == avant.focus, "the hint with an overflowing sum moved the focus");
        return;
    }
    VERIFIER(!erreur, "an arithmetic error left the hint at step " + std::to_string(s));
    std::string valeur;
    if (s < 7) {
        valeur = rendre_reel(*aire_attendue(s), virgule);
        verifier_boites({info(std::string(messages::reponse_attendue) + valeur)}, "the hint");
    } else {
        valeur = rendre_reel(*total, virgule);
        // The two areas are quoted as the pupil typed them, the sum as rendered: lengths 3 and 4
        // give "L'addition 9 + 16 donne le résultat 25".
        verifier_boites({info("L'addition " + acceptes_[4] + " + " + acceptes_[5] +
                              " donne le résultat " + valeur)},
                        "the hint");
    }
    VERIFIER(apres.focus == (s == 7 ? C::resultat : C::case_reponse),
             "the hint gives the focus back to the box of the step");
    // Kept by step so that a later action of the sort `indice` can type back what the hint showed.
    indices_[s] = valeur;
    evenements_.insert("hint at step " + std::to_string(s));
}

// --- What holds after every action ---------------------------------------------

void Explorateur::verifier_etat() const {
    // Called after start-up and after each action that was played, whatever it was. It reads both
    // the screen and the exercise and compares them with the model, so the model must be up to
    // date before the call.
    const auto vis = [&](C c) { return ecran_.visible(c); };
    const auto montres = [&](std::initializer_list<C> cs, bool v, const std::string& quand) {
        for (C c : cs)
            VERIFIER(vis(c) == v, nom_de(c) + (v ? " hidden " : " shown ") + quand);
    };
    const int e = exercice_.etape;
    VERIFIER(e >= 0 && e <= 11, "the step left 0 to 11: " + std::to_string(e));
    // The central check: `etape_` is worked out from the pupil's answers alone, and the program's
    // own step must match it.
    VERIFIER(e == etape_, "the step is " + std::to_string(e) +
                              " where the pupil's answers lead to " + std::to_string(etape_));
    for (Etendu v :
         {exercice_.cote_un.longueur, exercice_.cote_deux.longueur, exercice_.cote_long.longueur,
          exercice_.aire_un, exercice_.aire_deux, exercice_.aire_long})
        VERIFIER(est_fini(v), "an infinity or a NaN was stored");

    montres({C::Image1, C::sommet0, C::sommet1, C::sommet2, C::etape1, C::info1, C::Button3}, true,
            "at any time");
    VERIFIER(vis(C::etape2) == vis(C::info2), "the long-side prompt and its box go together");
    VERIFIER(vis(C::etape4) == vis(C::info4), "the unit prompt and its list go together");
    VERIFIER(!vis(C::info4) || vis(C::info2), "the unit list shown before the long-side box");
    VERIFIER(!(vis(C::Button2) && vis(C::Button4)), "Button2 and Button4 shown together");
    VERIFIER(!(vis(C::Button1) && vis(C::question)), "Button1 and the panel shown together");
    VERIFIER(vis(C::Button2) == (phase_ == Phase::fini),
             "Button2 is shown exactly once the exercise is finished");
    VERIFIER(vis(C::Button5) == (phase_ == Phase::fini),
             "the write-up's button is shown exactly once the exercise is finished");
    // During set-up and while measuring the write-up must be empty, so a new exercise may not keep
    // the one before.
    VERIFIER(exercice_.redaction().empty() == (phase_ != Phase::fini),
             "a write-up exists exactly once the exercise is finished");
    VERIFIER(vis(C::Button4) == ((phase_ == Phase::mesure && e >= 4) || phase_ == Phase::somme),
             "Button4 is shown exactly for steps 4 to 7 of an exercise");
    VERIFIER(ecran_[C::info4].actif == (phase_ == Phase::mise_en_place),
             "the unit list is enabled exactly during set-up");

    if (phase_ == Phase::mise_en_place) {
        montres({C::fleche, C::case_reponse, C::question, C::unite, C::Memo1, C::etape5,
                 C::resultat, C::aire1, C::aire2, C::aire0},
                false, "during set-up");
        VERIFIER(!vis(C::Button1) || vis(C::info4), "the start button before the unit list");
        // The reset leaves the length labels as they were: shown empty before
        // the first exercise, hidden by the end of any exercise.
        montres({C::cote1, C::cote2, C::cote0}, premier_exercice_, "during set-up");
        return;
    }

    // `sommet0` is the vertex left free by the long side; `sommet1` and `sommet2` are the ends of
    // that side, in the order typed.
    VERIFIER(ecran_.texte(C::sommet0) == std::string(1, sommet_) &&
                 ecran_.texte(C::sommet1) == cote_.substr(0, 1) &&
                 ecran_.texte(C::sommet2) == cote_.substr(1, 1),
             "the vertex labels do not show the triangle as started");
    const std::string carre = std::string(messages::exposant_carre);
    // The number of answers accepted so far, at most the six that have a label: 4 at step 5, and 6
    // from step 7 to step 11.
    const int passees = std::min(e - 1, 6);
    for (int k = 1; k <= passees; ++k) {
        const C etiquette = etiquettes_des_etapes[static_cast<std::size_t>(k - 1)];
        // The label repeats the accepted text, so a length typed as "+3" must appear with its
        // sign. Areas add the exponent to the unit.
        const std::string attendu =
            acceptes_[static_cast<std::size_t>(k)] + " " + unite_ + (k >= 4 ? carre : "");
        VERIFIER(ecran_.texte(etiquette) == attendu, nom_de(etiquette) + " shows " +
                                                         montrer(ecran_.texte(etiquette)) +
                                                         " for " + montrer(attendu));
        // A length gives way to its area: the label of length k goes once step k + 3 is passed.
        // Side 1 is shown at steps 2 to 4 and hidden from step 5 on. Area labels, once filled,
        // stay.
        VERIFIER(vis(etiquette) == !(k <= 3 && e >= k + 4),
                 nom_de(etiquette) + (vis(etiquette) ? " shown" : " hidden") + " at step " +
                     std::to_string(e));
    }
    // Areas not yet accepted: at step 5 labels 5 and 6, at steps 1 to 4 all three.
    for (int k = std::max(passees + 1, 4); k <= 6; ++k)
        montres({etiquettes_des_etapes[static_cast<std::size_t>(k - 1)]}, false,
                "before its area is found");

    if (phase_ == Phase::mesure) {
        VERIFIER(e >= 1 && e <= 6, "measuring at step " + std::to_string(e));
        montres({C::fleche, C::case_reponse, C::unite, C::question}, true, "while measuring");
        montres({C::Memo1, C::etape5, C::resultat, C::Button1, C::Button2}, false,
                "while measuring");
        VERIFIER(ecran_.texte(C::question) ==
                     (e <= 3 ? messages::question_longueur : messages::question_aire),
                 "the panel asks " + montrer(ecran_.texte(C::question)) + " at step " +
                     std::to_string(e));
        VERIFIER(ecran_.texte(C::unite) == unite_ + (e >= 4 ? carre : ""),
                 "the unit box shows " + montrer(ecran_.texte(C::unite)));
        const auto& f = ecran_[C::fleche];
        const auto& r = ecran_[C::case_reponse];
        const auto& u = ecran_[C::unite];
        // The answer box sits 28 pixels above the arrow and the unit box 103 pixels to its right,
        // so the three must move together when the step changes.
        VERIFIER(r.gauche == f.gauche && r.haut == f.haut - 28 && u.gauche == r.gauche + 103 &&
                     u.haut == r.haut,
                 "the answer box and the unit box are not above the arrow");
        // The first visit to a step records where the arrow is, and later visits must find it
        // there. The map is kept from one exercise to the next, so a place that drifts between two
        // exercises is caught.
        const auto [i, nouvelle] = places_fleche_.try_emplace(e, f.gauche, f.haut);
        VERIFIER(i->second == std::pair(f.gauche, f.haut),
                 "the arrow is not where it was the last time at step " + std::to_string(e));
        // A place already known was compared when it was recorded, so only a new one has to be
        // checked against those of the other steps.
        if (nouvelle)
            for (const auto& [etape, place] : places_fleche_)
                VERIFIER(etape == e || place != i->second,
                         "the arrow points at the same place at two steps");
        return;
    }

    montres({C::fleche, C::case_reponse, C::question, C::Button1, C::cote1, C::cote2, C::cote0},
            false, "from the sum step on");
    montres({C::Memo1, C::etape5, C::resultat, C::unite, C::aire1, C::aire2, C::aire0}, true,
            "from the sum step on");
    // The unit box moves with the arrow while measuring and must be put back at this fixed place
    // for the sum.
    VERIFIER(ecran_[C::unite].gauche == 216 && ecran_[C::unite].haut == 392,
             "the unit box is not beside the sum box");
}

// --- A sensible pupil from here on -------------------------------------------------

void Explorateur::terminer() {
    // Can be called from whatever state the earlier actions left, and shows that the pupil can
    // still reach the end from there.
    journal_ += "--- from here on, the expected answers\n";
    // Lengths 3, 4, 5 (the first triangle of the table), the renderings the
    // program asks for, Yes to a restart, the right answers in the chain.
    const Texte juste{Sorte::juste, 0, 0, "ABC"};
    // One planned answer serves for the restart. With an empty plan `repondre` would decline it,
    // and a pupil who had given 10 and 10 before would have 5 refused at step 3 on every turn.
    const std::vector<Reponse> plan{Reponse{}};
    // From set-up, eleven actions are enough: four to set up, six answers and the sum. Forty leave
    // room for a restart and still stop an exercise that goes nowhere.
    for (int coup = 0; coup < 40; ++coup) {
        if (phase_ == Phase::fini)
            return;
        // With no sum within the range, no text could be accepted at step 7, so the pupil would be
        // stuck. The check on the second length exists to prevent this.
        VERIFIER(phase_ != Phase::somme || somme_attendue().has_value(),
                 "dead end: the sum step was reached with a sum beyond the range");
        Geste g = Geste::suite;
        if (phase_ == Phase::mise_en_place) {
            // Name, side, unit and start, each once it is sound.
            const bool nom_ok = ecran_.texte(C::info1) == "ABC" && ecran_.visible(C::info2);
            const bool cote_ok =
                nom_ok && ecran_.texte(C::info2) == "[AB]" && ecran_.visible(C::info4);
            g = !nom_ok                       ? Geste::entree_info1
                : !cote_ok                    ? Geste::entree_info2
                : !ecran_.visible(C::Button1) ? Geste::choix_unite
                                              : Geste::clic_Button1;
        }
        jouer(Action{g, juste, plan});
    }
    echec("a pupil giving the expected answers did not finish the exercise in 40 actions");
}

} // namespace trigonex::exploration
