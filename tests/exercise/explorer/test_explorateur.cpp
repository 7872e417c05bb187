// SPDX-License-Identifier: GPL-3.0-or-later
// Random pupils against the headless procedure. Each sequence starts the
// program afresh and plays what a pupil can do at each moment; the explorer
// checks the procedure's invariants after every action and RapidCheck cuts a
// failing sequence down to a short one.
//
// The suite plays a few thousand sequences. A long run:
//   TRIGONEX_EXPLORATION=1000000 ./test_explorateur
// TRIGONEX_GRAINE=<n> changes the seed (the run prints it when it fails).
#include "explorateur_grammaire.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <rapidcheck/gtest.h>
#include <sstream>

namespace trigonex::exploration {
namespace {

long long depuis_environnement(const char* nom, long long defaut) {
    const char* v = std::getenv(nom);
    if (v == nullptr || *v == '\0')
        return defaut;
    char* fin = nullptr;
    const long long n = std::strtoll(v, &fin, 10);
    return fin != nullptr && *fin == '\0' && n > 0 ? n : defaut;
}

// How far a sequence got, to see that the exploration reaches the end.
std::string palier(const Explorateur& x) {
    if (x.exercices_finis() >= 2)
        return "two exercises or more finished";
    if (x.exercices_finis() == 1)
        return "one exercise finished";
    if (x.etape_maximale() >= 7)
        return "reached the sum";
    if (x.etape_maximale() >= 4)
        return "reached the areas";
    if (x.etape_maximale() >= 1)
        return "started";
    return "stayed in set-up";
}

TEST(Explorateur, RandomPupilsKeepTheProcedureSound) {
    rc::detail::TestParams params = rc::detail::configuration().testParams;
    params.maxSuccess = static_cast<int>(depuis_environnement("TRIGONEX_EXPLORATION", 3000));
    params.seed = static_cast<std::uint64_t>(depuis_environnement("TRIGONEX_GRAINE", 20240611));
    params.maxSize = 100;
    rc::detail::TestMetadata meta;
    meta.id = "Explorateur/RandomPupilsKeepTheProcedureSound";
    meta.description = "random pupils keep the procedure sound";

    // How many sequences met each notable moment (shrinking runs included).
    std::map<std::string, long> rencontres;
    const auto debut = std::chrono::steady_clock::now();
    const auto resultat = rc::detail::checkTestable(
        [&rencontres] {
            const std::vector<Action> sequence = *sequences();
            Explorateur x;
            for (const Action& a : sequence)
                x.jouer(a);
            RC_TAG(palier(x)); // how far the random pupil got alone
            x.terminer();
            for (const std::string& e : x.evenements())
                ++rencontres[e];
        },
        meta, params);
    const std::chrono::duration<double> duree = std::chrono::steady_clock::now() - debut;

    std::ostringstream compte_rendu;
    rc::detail::printResultMessage(resultat, compte_rendu);
    if (resultat.template is<rc::detail::SuccessResult>()) {
        std::cout << params.maxSuccess << " sequences, seed " << params.seed << ", "
                  << duree.count() << " s\n"
                  << compte_rendu.str() << "sequences that met:\n";
        for (const auto& [evenement, n] : rencontres)
            std::cout << "  " << n << "\t" << evenement << "\n";
        std::cout << std::endl;
    } else {
        FAIL() << compte_rendu.str() << "\nseed: TRIGONEX_GRAINE=" << params.seed
               << " TRIGONEX_EXPLORATION=" << params.maxSuccess;
    }
}

} // namespace
} // namespace trigonex::exploration
