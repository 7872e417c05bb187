// SPDX-License-Identifier: GPL-3.0-or-later
#include "explorateur_sequences.h"

#include <stdexcept>
#include <string>

namespace trigonex::exploration {
namespace {

// A sequence is "S <actions>" then, for each action, "A <gesture> <kind> <a> <b> <text> <boxes>"
// and a "<choice> <text>" for each planned box; a text is "<bytes>:" and the bytes.
void ecrire_texte(std::ostream& flux, const std::string& texte) {
    // The byte count lets a text hold spaces, line ends, colons or NULs without escapes: "A C" is
    // written as " 3:A C" and an empty text as " 0:".
    flux << ' ' << texte.size() << ':' << texte;
}

std::string lire_texte(std::istream& flux) {
    std::size_t taille = 0;
    char deux_points = 0;
    // Reading the length skips the separating space, but get skips nothing, so the colon must
    // follow the digits at once and the text's own leading spaces are kept.
    if (!(flux >> taille) || !flux.get(deux_points) || deux_points != ':')
        throw std::runtime_error("damaged sequence file: a text's length");
    std::string texte(taille, '\0');
    if (!flux.read(texte.data(), static_cast<std::streamsize>(taille)))
        throw std::runtime_error("damaged sequence file: a text");
    return texte;
}

unsigned lire_entier(std::istream& flux, unsigned maximum) {
    unsigned n = 0;
    // The bound is checked before callers narrow or allocate. A text of "-1" wraps to the largest
    // unsigned value and so fails it too.
    if (!(flux >> n) || n > maximum)
        throw std::runtime_error("damaged sequence file: a number");
    return n;
}

void attendre(std::istream& flux, char lettre) {
    char c = 0;
    if (!(flux >> c) || c != lettre)
        throw std::runtime_error(std::string("damaged sequence file: no ") + lettre);
}

} // namespace

void ecrire_sequence(std::ostream& flux, const std::vector<Action>& sequence) {
    // Counts come before their items, here and for the plan, so the reader needs no end mark.
    flux << "S " << sequence.size() << '\n';
    for (const Action& a : sequence) {
        flux << "A " << static_cast<unsigned>(a.geste) << ' '
             << static_cast<unsigned>(a.texte.sorte) << ' ' << static_cast<unsigned>(a.texte.a)
             << ' ' << static_cast<unsigned>(a.texte.b);
        ecrire_texte(flux, a.texte.litteral);
        flux << ' ' << a.plan.size();
        for (const Reponse& r : a.plan) {
            flux << ' ' << static_cast<unsigned>(r.choix);
            ecrire_texte(flux, r.texte);
        }
        flux << '\n';
    }
}

std::optional<std::vector<Action>> lire_sequence(std::istream& flux) {
    char s = 0;
    // Only the absence of a further character here is a normal end; running out of data later
    // throws.
    if (!(flux >> s))
        return std::nullopt;
    if (s != 'S')
        throw std::runtime_error("damaged sequence file: no S");
    const unsigned nombre = lire_entier(flux, 1u << 20);
    std::vector<Action> sequence(nombre);
    for (Action& a : sequence) {
        attendre(flux, 'A');
        // The bounds are the last enumerators, so one added after them must replace them here.
        // Files store the numeric values, so reordering the enums changes what saved sequences
        // mean.
        a.geste = static_cast<Geste>(lire_entier(flux, static_cast<unsigned>(Geste::clic_Button4)));
        a.texte.sorte =
            static_cast<Sorte>(lire_entier(flux, static_cast<unsigned>(Sorte::litteral)));
        a.texte.a = static_cast<std::uint8_t>(lire_entier(flux, 255));
        a.texte.b = static_cast<std::uint8_t>(lire_entier(flux, 255));
        a.texte.litteral = lire_texte(flux);
        // Fields must be read in the order ecrire_sequence writes them, with the count before the
        // answers.
        a.plan.resize(lire_entier(flux, 1u << 20));
        for (Reponse& r : a.plan) {
            r.choix = static_cast<std::uint8_t>(lire_entier(flux, 255));
            r.texte = lire_texte(flux);
        }
    }
    return sequence;
}

} // namespace trigonex::exploration
