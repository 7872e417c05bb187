// SPDX-License-Identifier: GPL-3.0-or-later
// Plays the sequences of a file (trigonex_tirer_sequences) through the headless procedure, each on
// a fresh program, with the explorer's invariants checked after every action and the exercise then
// finished. Prints one line per sequence: how far it got, the moments it met and a digest of what
// was played, which must be the same bytes on every processor.
//
//   trigonex_rejouer FILE
#include "explorateur.h"
#include "explorateur_sequences.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>

namespace {

// FNV-1a: a digest the same everywhere.
std::uint64_t empreinte(const std::string& texte) {
    std::uint64_t h = 14695981039346656037u;
    for (const char c : texte) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211u;
    }
    return h;
}

} // namespace

int main(int argc, char** argv) {
    using namespace trigonex::exploration;
    if (argc != 2) {
        std::cerr << "usage: trigonex_rejouer FILE\n";
        return EXIT_FAILURE;
    }
    std::ifstream fichier(argv[1], std::ios::binary);
    if (!fichier) {
        std::cerr << argv[1] << ": cannot be read\n";
        return EXIT_FAILURE;
    }
    long numero = 0;
    try {
        while (const auto sequence = lire_sequence(fichier)) {
            Explorateur x;
            try {
                for (const Action& a : *sequence)
                    x.jouer(a);
                x.terminer();
            } catch (const Violation& v) {
                std::cerr << "sequence " << numero << ":\n" << v.what();
                return EXIT_FAILURE;
            }
            char digest[17];
            std::snprintf(digest, sizeof digest, "%016llx",
                          static_cast<unsigned long long>(empreinte(x.journal())));
            std::string ligne = std::to_string(numero) + " " + std::to_string(sequence->size()) +
                                " actions, step " + std::to_string(x.etape_maximale()) + ", " +
                                std::to_string(x.exercices_finis()) + " finished, " + digest + " |";
            for (const std::string& e : x.evenements())
                ligne += " " + e + ";";
            std::cout << ligne << '\n';
            ++numero;
        }
    } catch (const std::exception& e) {
        std::cerr << "sequence " << numero << ": " << e.what() << "\n";
        return EXIT_FAILURE;
    }
    std::cout.flush();
    return numero > 0 && std::cout ? EXIT_SUCCESS : EXIT_FAILURE;
}
