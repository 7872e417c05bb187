// SPDX-License-Identifier: GPL-3.0-or-later
#include "explorateur_grammaire.h"

#include <cstdint>
#include <utility>

namespace trigonex::exploration {

namespace gen = rc::gen;
using std::string;

namespace {

// Builds the explorer's random input from the bottom up. Digit strings and lists of chosen texts
// make names, sides, units and numbers; these are mixed into what gets typed; a gesture, a typed
// text and a plan of box answers then make an action. Within each weighted choice, an alternative
// comes up in proportion to its share of the sum of the weights. The generators look at no program
// state, so a drawn action holds everything needed to print it, save it or play it later.
rc::Gen<string> chiffres(int au_plus) {
    // resize caps the length at au_plus, but the length may also be zero, so a number built from
    // this can lack its digits. The end of inRange is exclusive, hence '9' + 1.
    return gen::resize(au_plus,
                       gen::container<string>(gen::inRange('0', static_cast<char>('9' + 1))));
}

rc::Gen<string> un_parmi(std::vector<string> textes) {
    // The draw is even over the positions of the list, so a text listed twice comes up twice as
    // often, which nombres_batis uses as a weight. The list must not be empty: elementOf cannot
    // generate from an empty container.
    return gen::elementOf(std::move(textes));
}

// Three different capitals.
rc::Gen<string> noms_sains() {
    return gen::apply(
        [](int a, int b, int c) {
            string nom(1, static_cast<char>('A' + a));
            // The offset from the first letter runs from 1 to 25, so the second letter can never
            // equal it. With a = 25 and b = 0 it wraps round from Z to A.
            char l2 = static_cast<char>('A' + (a + 1 + b % 25) % 26);
            char l3 = static_cast<char>('A' + c);
            // Steps to the next capital, Z going to A, until the third letter is free. Only two
            // letters are taken, so at most two steps are needed: a, b and c all 0 give A, B, then
            // A moved past B to C, "ABC".
            while (l3 == nom[0] || l3 == l2)
                l3 = static_cast<char>('A' + (l3 - 'A' + 1) % 26);
            return nom + l2 + l3;
        },
        gen::inRange(0, 26), gen::inRange(0, 25), gen::inRange(0, 26));
}

rc::Gen<string> noms() {
    // The second alternative draws three capitals that may repeat. In the list, the emoji bytes
    // and "AB" are separate literals because the \x82 escape would otherwise take A and B as
    // hexadecimal digits. The three NUL characters need the counted constructor, since a string
    // made from a literal stops at the first NUL.
    return gen::weightedOneOf<string>({
        {3, noms_sains()},
        {1, gen::container<string>(3, gen::inRange('A', static_cast<char>('Z' + 1)))},
        {3, un_parmi({"ABA",
                      "AAA",
                      "AAB",
                      "BAA",
                      "AB",
                      "ABCD",
                      "",
                      "abc",
                      "AbC",
                      "A C",
                      "\u00C9AB",
                      "\u00C0BC",
                      "\u0391\u0392\u0393",
                      "\u0410\u0411\u0412",
                      "A\u0301BC",
                      "AB\u0301C",
                      "\uFF21\uFF22\uFF23",
                      "AB\t",
                      " ABC",
                      "ABC ",
                      "A1C",
                      "AB\xff",
                      "XYZ",
                      "RST",
                      "\xF0\x9F\x99\x82"
                      "AB",
                      "\u00C9\u00C0\u00C8",
                      string(3, '\0'),
                      string(300, 'A')})},
    });
}

rc::Gen<string> cotes() {
    // The ends of the ranges are exclusive, so the letters go from A to D and may be equal, as in
    // "[AA]". The leading bracket is made a string first; otherwise + would add the character to a
    // pointer instead of joining texts.
    return gen::weightedOneOf<string>({
        {2, gen::apply([](char x, char y) { return string("[") + x + y + "]"; },
                       gen::inRange('A', 'E'), gen::inRange('A', 'E'))},
        {3, un_parmi({"[AB]",
                      "[CA]",
                      "[BC]",
                      "(AB)",
                      "[AB)",
                      "(AB]",
                      "[ab]",
                      "[AD]",
                      "[DA]",
                      "[AA]",
                      "[AB",
                      "AB",
                      "[\u00C9 A]",
                      "[\u00C9A]",
                      "[A\u00C9]",
                      "[\u0391\u0392]",
                      "[A\u0301B]",
                      "[ABC]",
                      "",
                      "[\uFF21\uFF22]",
                      " [AB]",
                      "[AB] ",
                      "[A B]",
                      "[\tA]",
                      "[]]]",
                      "[[]]",
                      string(500, '[')})},
    });
}

rc::Gen<string> unites_libres() {
    // Works on a copy of the program's units, so the unlisted ones added below go into the draw
    // without changing unites.
    std::vector<string> u(unites.begin(), unites.end());
    for (string libre :
         {"", "m", "k", "cm\u00B2", "m\u00E8tres", "\u039C\u039C", "CM", " cm", "\t"})
        u.push_back(libre);
    u.push_back(string(200, 'm'));
    return un_parmi(std::move(u));
}

// Number texts from their parts.
rc::Gen<string> nombres_batis() {
    const auto espaces = un_parmi({"", "", "", " ", "  "});
    const auto signe = un_parmi({"", "", "", "+", "-"});
    // chiffres may give no digit, and the sign, fraction and exponent may be missing too. The
    // built text can therefore be empty, only spaces, or a lone sign or comma.
    const auto entier = gen::weightedOneOf<string>(
        {{4, chiffres(4)}, {2, un_parmi({"0", "00", "1", "9", "10", "0001"})}, {1, chiffres(30)}});
    // No fraction in 3 draws out of 7. Otherwise the comma is put in even when no digit follows
    // it.
    const auto fraction = gen::weightedOneOf<string>({
        {3, gen::just(string())},
        {3, gen::map(chiffres(4), [](string d) { return "," + d; })},
        {1, gen::map(chiffres(30), [](string d) { return "," + d; })},
    });
    // Absent in 3 draws out of 5. The listed exponents come in close neighbours, such as 4931,
    // 4932 and 4933, so that both sides of a limit are tried; "00004932" and "0500" add leading
    // zeros to the exponent.
    const auto exposant = gen::weightedOneOf<string>({
        {3, gen::just(string())},
        {2, gen::apply([](string e, string s, string d) { return e + s + d; }, un_parmi({"E", "e"}),
                       un_parmi({"", "", "+", "-"}),
                       un_parmi({"",     "0",    "2",    "9",        "27",   "28",   "308",  "499",
                                 "500",  "2465", "2466", "2467",     "4931", "4932", "4933", "4950",
                                 "4951", "4999", "5000", "00004932", "0500", "12345"}))},
    });
    // The parts are drawn independently, so the leading and trailing spaces can differ. For
    // example " ", "-", "10", ",0", "E+2" and "" give " -10,0E+2".
    return gen::apply([](string a, string b, string c, string d, string e,
                         string f) { return a + b + c + d + e + f; },
                      espaces, signe, entier, fraction, exposant, espaces);
}

// Texts at the edges of the reading rules, spelled out.
rc::Gen<string> nombres_choisis() {
    // Several entries are neighbours across a limit: the largest 80-bit extended value is about
    // 1,189731495357231765E4932, so the text ending in 723E4932 lies just below it and the one
    // ending in 724E4932 just above. Keep such pairs together when editing the list.
    return un_parmi({"1E4932",
                     "1E2466",
                     "1E-4950",
                     "1E-4951",
                     "1E-4932",
                     "1,05E2466",
                     "1,1025E4932",
                     "1,18973149535723E4932",
                     "1,18973149535724E4932",
                     "1,2E4932",
                     "-,5",
                     ",",
                     "5,",
                     "0E4999",
                     "0E5000",
                     "1E4933",
                     "3.5",
                     "3 5",
                     "- 5",
                     "e5",
                     "5\t",
                     "\t5",
                     "",
                     " ",
                     "abc",
                     "\u0663",
                     "\uFF15",
                     "\u00BD",
                     "1E2466",
                     "1E-2466",
                     "1,5E-2466",
                     "-0",
                     "+0",
                     "0,0",
                     "1e",
                     "1E+",
                     "1E-",
                     ",E5",
                     "1,,5",
                     "1,5,",
                     "5E5E5",
                     "++5",
                     "5-",
                     "0x10",
                     "inf",
                     "nan",
                     "1e500",
                     "1E-5120",
                     "1E-5119",
                     "0,00001",
                     "123456789012345,6",
                     "999999999999999,9",
                     "0,1",
                     "0,7",
                     "12,25",
                     "4,41",
                     "9,0",
                     "09",
                     "25,0",
                     "6,25",
                     "1E15",
                     "1,5E20",
                     "-1E4932",
                     "1E+4932",
                     "1E-4931",
                     "\u2212"
                     "5"});
}

rc::Gen<string> textes_longs() {
    // Large and tiny values are written here without an exponent: "1" and 4932 zeros is 1E4932,
    // while 4933 nines come close to 1E4933. The repeated \xC3 is a UTF-8 lead byte with nothing
    // to follow it, so that text is long and malformed at once.
    return un_parmi({string(5000, '1'), "1" + string(4931, '0'), "1" + string(4932, '0'),
                     string(4933, '9'), string(4934, '9'), "0," + string(5000, '0') + "1",
                     "1," + string(2000, '5'), string(5000, ' ') + "5", string(1000, 'e'),
                     string(400, '\xC3'), "5" + string(3000, ' '),
                     "1," + string(6000, '0') + "E4999"});
}

rc::Gen<string> bizarres() {
    // Besides control characters and broken UTF-8, the list has plausible answers that may land in
    // the wrong box, such as a side or "Yes". One draw in four is an arbitrary string, which may
    // be empty.
    return gen::weightedOneOf<string>({
        {3, un_parmi({"\t", "\n", "\r", " ", "\u00E9", "\u4E2D\u6587", "\u0663\u0664", "\xff\xfe",
                      "\xC3", "\u200D", "\u0301", "\xF0\x9F\x99\x82", "B", "b", " B", "B ", "ABC",
                      "[CA]", "Yes"})},
        {1, gen::arbitrary<string>()},
    });
}

// The right text spoilt in place: a character put in at any point.
rc::Gen<string> abime(rc::Gen<string> base) {
    return gen::mapcat(std::move(base), [](string s) {
        // mapcat is needed because the range of positions depends on the text already drawn.
        // Position s.size() is allowed and appends. The result may still be a sound number: "10"
        // with "," at position 1 becomes "1,0".
        return gen::map(gen::pair(gen::inRange<std::size_t>(0, s.size() + 1),
                                  un_parmi({"\t", " ", ".", "a", "\u00C9", ",", "E", "-", "+",
                                            "\u0663", "\xff", "0"})),
                        [s](std::pair<std::size_t, string> p) {
                            // The captured s is const inside this lambda, so the insertion is made
                            // on a copy.
                            string t = s;
                            t.insert(p.first, p.second);
                            return t;
                        });
    });
}

} // namespace

rc::Gen<string> nombres() {
    return gen::weightedOneOf<string>({
        {6, nombres_batis()},
        {4, nombres_choisis()},
        {2, abime(nombres_batis())},
        {1, textes_longs()},
    });
}

rc::Gen<string> textes() {
    // Half of the draws are numbers. The text is chosen without knowing the box, so a number can
    // be typed as a name and a side as a unit.
    return gen::weightedOneOf<string>({
        {6, nombres()},
        {2, noms()},
        {2, cotes()},
        {1, unites_libres()},
        {1, bizarres()},
    });
}

namespace {

// A small choice, uniform whatever the size, shrinking to 0.
rc::Gen<std::uint8_t> choix() {
    // Drawn as int because the exclusive end, 256, does not fit in a std::uint8_t; the values 0 to
    // 255 then convert without loss.
    return gen::map(gen::inRange(0, 256), [](int c) { return static_cast<std::uint8_t>(c); });
}

// A name the name box accepts: mostly three different capitals, sometimes a
// repeated letter, which leaves no vertex for the right angle.
rc::Gen<string> noms_acceptes() {
    return gen::weightedOneOf<string>({
        {6, noms_sains()},
        {1, gen::apply(
                [](int a, int b, int ordre) {
                    // With a = 0 and b = 1 the three orders give "ABA", "AAB" and "AAA". When a
                    // equals b, all of them give the same letter three times.
                    const char x = static_cast<char>('A' + a), y = static_cast<char>('A' + b);
                    return ordre == 0   ? string{x, y, x}
                           : ordre == 1 ? string{x, x, y}
                                        : string{x, x, x};
                },
                gen::inRange(0, 3), gen::inRange(0, 3), gen::inRange(0, 3))},
    });
}

rc::Gen<Texte> textes_a_taper() {
    // A name is drawn for every such text, even if it ends up in a number box, because the box is
    // known only when the action is played. sorte is captured by value since the generator
    // outlives this call.
    const auto choisi = [](Sorte sorte) {
        return gen::apply(
            [sorte](std::uint8_t a, std::uint8_t b, string nom) {
                return Texte{sorte, a, b, std::move(nom)};
            },
            choix(), choix(), noms_acceptes());
    };
    // The weights add up to 21, so a little over half of the texts are the expected answer and a
    // sequence can get past the first steps. The hint and untouched kinds carry no choice or text
    // of their own.
    return gen::weightedOneOf<Texte>({
        {11, choisi(Sorte::juste)},
        {2, choisi(Sorte::retouche)},
        {2, gen::just(Texte{Sorte::indice, 0, 0, {}})},
        {1, gen::just(Texte{Sorte::tel_quel, 0, 0, {}})},
        {5, gen::map(textes(),
                     [](string t) {
                         return Texte{Sorte::litteral, 0, 0, std::move(t)};
                     })},
    });
}

rc::Gen<Reponse> reponses() {
    // Choice and text are both filled in, because the kind of box that will use the answer is not
    // known yet.
    return gen::apply(
        [](std::uint8_t c, string texte) {
            return Reponse{c, texte};
        },
        choix(), bizarres());
}

} // namespace

rc::Gen<Action> actions() {
    // The weights add up to 36, so half of the actions follow the window's invitation. A gesture
    // missing from this list would never be drawn.
    const auto gestes = gen::weightedElement<Geste>({
        {18, Geste::suite},
        {1, Geste::entree_info1},
        {1, Geste::entree_info2},
        {2, Geste::entree_case_reponse},
        {2, Geste::entree_resultat},
        {1, Geste::frappe_info1},
        {1, Geste::frappe_info2},
        {1, Geste::frappe_case_reponse},
        {1, Geste::frappe_resultat},
        {1, Geste::choix_unite},
        {2, Geste::clic_Button1},
        {1, Geste::clic_Button2},
        {1, Geste::clic_Button3},
        {3, Geste::clic_Button4},
    });
    return gen::apply(
        [](Geste g, Texte t, std::vector<Reponse> plan) {
            // The plan holds at most 6 answers and may be empty. The resize covers only the plan
            // and the texts inside it, not the text to type.
            return Action{g, std::move(t), std::move(plan)};
        },
        gestes, textes_a_taper(), gen::resize(6, gen::container<std::vector<Reponse>>(reponses())));
}

rc::Gen<std::vector<Action>> sequences() {
    // The length follows RapidCheck's current size and may be zero.
    return gen::container<std::vector<Action>>(actions());
}

void showValue(const Action& action, std::ostream& os) {
    // Both tables are indexed by enum value, so their order must follow the declarations of Geste
    // and Sorte, and a new enumerator needs its name here.
    static const char* const gestes[] = {
        "suite",           "entree_info1", "entree_info2", "entree_case_reponse",
        "entree_resultat", "frappe_info1", "frappe_info2", "frappe_case_reponse",
        "frappe_resultat", "choix_unite",  "clic_Button1", "clic_Button2",
        "clic_Button3",    "clic_Button4"};
    static const char* const sortes[] = {"juste", "retouche", "indice", "tel_quel", "litteral"};
    // The small integers are converted to int because a stream prints a std::uint8_t as a
    // character. montrer shortens long texts, so this output may not be enough to rebuild the
    // action.
    os << gestes[static_cast<int>(action.geste)] << " "
       << sortes[static_cast<int>(action.texte.sorte)] << "(" << int(action.texte.a) << ","
       << int(action.texte.b) << "," << montrer(action.texte.litteral) << ") plan[";
    for (const Reponse& r : action.plan)
        os << " " << int(r.choix) << ":" << montrer(r.texte);
    os << " ]";
}

} // namespace trigonex::exploration
