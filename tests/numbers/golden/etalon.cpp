// SPDX-License-Identifier: GPL-3.0-or-later
// The golden table: seeded texts read, the values rendered, squared and summed as the exercise
// does, one line per case with every value's bits and every error's message. The exercise must
// give the same verdicts on every processor, so this output must be the same bytes on each
// (tests/support/comparer.py compares them).
//
//   trigonex_etalon [cases [seed]]
#include "etendu.h"
#include "messages.h"
#include "nombre.h"

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace {

using trigonex::Etendu;

constexpr char virgule = ',';

// Only the engine's raw outputs: the language fixes their sequence, not that of its distributions.
// Each draw stands in a statement of its own: the order in which the operands of one expression
// are evaluated is the compiler's choice, and two compilers build this table.
class Tirage {
public:
    explicit Tirage(std::uint64_t graine) : moteur_(graine) {}

    std::uint64_t bits() { return moteur_(); }
    // In [0, n). The modulo's slight bias is harmless: what matters is that every target agrees.
    std::uint64_t sous(std::uint64_t n) { return moteur_() % n; }
    // In [a, b].
    long long entre(long long a, long long b) {
        return a + static_cast<long long>(sous(static_cast<std::uint64_t>(b - a) + 1));
    }
    bool une_fois_sur(std::uint64_t n) { return sous(n) == 0; }

    std::string chiffres(long long n, bool sans_zero_en_tete = false) {
        std::string s;
        for (long long i = 0; i < n; ++i) {
            const bool premier = i == 0 && sans_zero_en_tete;
            s += static_cast<char>('0' + (premier ? entre(1, 9) : entre(0, 9)));
        }
        return s;
    }

private:
    std::mt19937_64 moteur_;
};

std::string espaces(Tirage& t) {
    return t.une_fois_sur(4) ? std::string(static_cast<std::size_t>(t.entre(1, 2)), ' ') : "";
}

std::string signe(Tirage& t) {
    switch (t.sous(8)) {
    case 0:
        return "-";
    case 1:
        return "+";
    default:
        return "";
    }
}

// Puts the separator so that `apres` digits follow it (none: no separator, or one at the end).
std::string placer_virgule(Tirage& t, std::string chiffres, long long apres) {
    if (apres > 0 || t.une_fois_sur(16))
        chiffres.insert(chiffres.size() - static_cast<std::size_t>(apres), 1, virgule);
    return chiffres;
}

std::string exposant(Tirage& t, long long valeur) {
    std::string e = t.une_fois_sur(2) ? "E" : "e";
    if (valeur < 0)
        e += '-';
    else if (t.une_fois_sur(4))
        e += '+';
    if (t.une_fois_sur(16))
        e += std::string(static_cast<std::size_t>(t.entre(1, 3)), '0');
    return e + std::to_string(valeur < 0 ? -valeur : valeur);
}

// What pupils type: a few digits, often a comma, seldom an exponent.
std::string ordinaire(Tirage& t) {
    const long long entiers = t.entre(0, 7);
    const long long decimales = t.une_fois_sur(3) ? 0 : t.entre(1, 6);
    const std::string s = signe(t);
    std::string texte = s + placer_virgule(t, t.chiffres(entiers + decimales), decimales);
    if (texte.empty() || texte == "-" || texte == "+")
        texte += t.chiffres(1);
    if (t.une_fois_sur(8))
        texte += exposant(t, t.entre(-30, 30));
    const std::string avant = espaces(t);
    return avant + texte + espaces(t);
}

// More digits than the significand holds: the reading must round them all at once.
std::string long_(Tirage& t) {
    const long long n = t.une_fois_sur(16) ? t.entre(100, 1200) : t.entre(19, 80);
    const long long apres = t.entre(0, n);
    const long long zeros = t.une_fois_sur(3) ? t.entre(1, 30) : 0;
    std::string chiffres = std::string(static_cast<std::size_t>(zeros), '0');
    chiffres += t.chiffres(n, true);
    if (t.une_fois_sur(4)) {
        // Near a tie: a run of nines or zeros after the twentieth digit.
        const std::size_t debut = std::min<std::size_t>(chiffres.size(), 20);
        const char c = t.une_fois_sur(2) ? '9' : '0';
        for (std::size_t i = debut; i < chiffres.size() && i < debut + 40; ++i)
            chiffres[i] = c;
    }
    std::string texte = signe(t);
    texte += placer_virgule(t, chiffres, apres);
    if (t.une_fois_sur(3))
        texte += exposant(t, t.entre(-400, 400));
    return texte;
}

// Near the ends of the range, of the squares' range, of the subnormals and of the exponent the
// reader takes.
std::string extreme(Tirage& t) {
    static constexpr long long bords[] = {4932, -4932, -4951, 2466, -2466, -2475, 499, -499};
    const long long bord = bords[t.sous(std::size(bords))];
    const long long n = t.entre(1, 22);
    std::string texte = signe(t);
    texte += placer_virgule(t, t.chiffres(n, true), n - 1);
    if (t.une_fois_sur(8)) {
        // The same power reached through zeros before or after the digits.
        const long long zeros = t.entre(1, 60);
        if (bord < 0)
            texte = "0," + std::string(static_cast<std::size_t>(zeros), '0') + t.chiffres(n);
        else
            texte = t.chiffres(n, true) + std::string(static_cast<std::size_t>(zeros), '0');
        return texte + exposant(t, bord + (bord < 0 ? zeros : -zeros) + t.entre(-3, 3));
    }
    return texte + exposant(t, bord + t.entre(-8, 8));
}

// A number spoilt, or a short text from the characters a number is made of.
std::string abime(Tirage& t) {
    static constexpr std::string_view alphabet = "0123456789,,.eE+- x";
    if (t.une_fois_sur(3)) {
        std::string texte;
        const long long n = t.entre(0, 12);
        for (long long i = 0; i < n; ++i)
            texte += alphabet[t.sous(alphabet.size())];
        return texte;
    }
    std::string texte = t.une_fois_sur(2) ? ordinaire(t) : extreme(t);
    const std::size_t ou = t.sous(texte.size() + 1);
    switch (t.sous(3)) {
    case 0:
        texte.insert(ou, 1, alphabet[t.sous(alphabet.size())]);
        break;
    case 1:
        if (ou < texte.size())
            texte.erase(ou, 1);
        break;
    default:
        texte.insert(ou, t.une_fois_sur(2) ? "," : "E");
        break;
    }
    return texte;
}

// A finite value straight from its bits, subnormals and the ends of the range included; now and
// then an infinity or a NaN, which only the guard may meet.
Etendu valeur_brute(Tirage& t) {
    Etendu v;
    const std::uint64_t signe_bit = t.une_fois_sur(2) ? 0x8000u : 0u;
    std::uint64_t exposant = 0;
    switch (t.sous(8)) {
    case 0:
        exposant = t.sous(4);
        break;
    case 1:
        exposant = 0x7FFE - t.sous(4);
        break;
    case 2:
        exposant = 16383 - 40 + t.sous(80);
        break;
    default:
        exposant = t.sous(0x7FFF);
        break;
    }
    v.significande = t.bits();
    if (t.une_fois_sur(8))
        v.significande &= ~std::uint64_t{0} << t.sous(64); // short significands: exact cases, ties
    if (exposant == 0)
        v.significande >>= 1 + t.sous(63); // subnormal: no integer bit
    else
        v.significande |= std::uint64_t{1} << 63;
    if (t.une_fois_sur(64)) {
        exposant = 0x7FFF;
        v.significande = t.une_fois_sur(2) ? std::uint64_t{1} << 63 : 0xC000000000000000u;
    }
    v.signe_exposant = static_cast<std::uint16_t>(signe_bit | exposant);
    return v;
}

std::string bits(Etendu v) {
    char tampon[32];
    std::snprintf(tampon, sizeof tampon, "%04x:%016" PRIx64,
                  static_cast<unsigned>(v.signe_exposant), v.significande);
    return tampon;
}

// A long text shows its ends and its length.
std::string montrer(const std::string& texte) {
    if (texte.size() <= 72)
        return "[" + texte + "]";
    return "[" + texte.substr(0, 32) + "~" + std::to_string(texte.size()) + "~" +
           texte.substr(texte.size() - 32) + "]";
}

// The value's bits and rendering, or the guard's message.
template <class Calcul> std::string resultat(Calcul calcul, std::optional<Etendu>& valeur) {
    try {
        valeur = calcul();
        return bits(*valeur) + " " + trigonex::rendre_nombre(*valeur, virgule);
    } catch (const trigonex::ErreurCalcul& e) {
        valeur.reset();
        return std::string("! ") + std::string(trigonex::messages::calcul(e.incident()));
    }
}

} // namespace

int main(int argc, char** argv) {
    const long long cas = argc > 1 ? std::atoll(argv[1]) : 120000;
    const std::uint64_t graine = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20261216;
    Tirage t(graine);

    std::optional<Etendu> precedent, carre_precedent;
    std::string ligne;
    for (long long i = 0; i < cas; ++i) {
        ligne = std::to_string(i);
        std::optional<Etendu> valeur;
        const std::uint64_t sorte = t.sous(16);
        if (sorte < 3) {
            valeur = valeur_brute(t);
            ligne += " bits";
        } else {
            std::string texte;
            if (sorte < 7) {
                texte = ordinaire(t);
                ligne += " ordinaire ";
            } else if (sorte < 10) {
                texte = long_(t);
                ligne += " long ";
            } else if (sorte < 13) {
                texte = extreme(t);
                ligne += " extreme ";
            } else {
                texte = abime(t);
                ligne += " abime ";
            }
            ligne += montrer(texte);
            valeur = trigonex::lire_nombre(texte, virgule);
        }
        if (!valeur) {
            ligne += " | illisible\n";
            std::fputs(ligne.c_str(), stdout);
            continue;
        }

        const Etendu v = *valeur;
        ligne += " | " + bits(v) + " " + trigonex::rendre_nombre(v, virgule);
        std::optional<Etendu> c;
        ligne += " | carre " + resultat([&] { return trigonex::carre(v); }, c);
        // With the previous value: sums of any signs, cancellations, overflows.
        if (precedent) {
            std::optional<Etendu> s;
            ligne += " | somme " + resultat([&] { return trigonex::somme(*precedent, v); }, s);
        }
        // The exercise's own sum, of two areas.
        if (c && carre_precedent) {
            std::optional<Etendu> s;
            ligne +=
                " | aires " + resultat([&] { return trigonex::somme(*carre_precedent, *c); }, s);
        }
        // Twice the value now and then, for the sums just past the largest finite.
        if (t.une_fois_sur(8)) {
            std::optional<Etendu> s;
            ligne += " | double " + resultat([&] { return trigonex::somme(v, v); }, s);
        }
        ligne += '\n';
        std::fputs(ligne.c_str(), stdout);
        precedent = v;
        carre_precedent = c;
    }
    return std::fflush(stdout) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
