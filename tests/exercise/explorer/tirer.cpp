// SPDX-License-Identifier: GPL-3.0-or-later
// Draws sequences of actions from the explorer's grammar and writes them to a file, for
// trigonex_rejouer to play on every processor (RapidCheck is not built for all of them).
//
//   trigonex_tirer_sequences SEQUENCES SEED FILE
#include "explorateur_grammaire.h"
#include "explorateur_sequences.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: trigonex_tirer_sequences SEQUENCES SEED FILE\n";
        return EXIT_FAILURE;
    }
    const long nombre = std::atol(argv[1]);
    const std::uint64_t graine = std::strtoull(argv[2], nullptr, 10);
    std::ofstream fichier(argv[3], std::ios::binary);
    const auto generateur = trigonex::exploration::sequences();
    for (long i = 0; i < nombre; ++i) {
        // Sizes from 0 to 100 in turn, as the property test grows them.
        const int taille = static_cast<int>(i % 101);
        const auto sequence =
            generateur(rc::Random(graine + static_cast<std::uint64_t>(i)), taille).value();
        trigonex::exploration::ecrire_sequence(fichier, sequence);
    }
    fichier.close();
    return fichier ? EXIT_SUCCESS : EXIT_FAILURE;
}
