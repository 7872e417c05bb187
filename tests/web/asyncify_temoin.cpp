// SPDX-License-Identifier: GPL-3.0-or-later
// Never built: read by web/asyncify.py beside the page's program, as a new
// helper would be. Each function here opens a box from outside the functions
// Asyncify instruments, and the check must name every one.
#include "ecran.h"

#include <algorithm>
#include <array>

namespace trigonex {
namespace {

void avertir(Ecran& ecran) {
    ecran.information("?");
}

} // namespace

// Through a helper, and through a lambda that the library calls.
void prevenir_chacun(Ecran& ecran) {
    const std::array<int, 2> fois{};
    std::for_each(fois.begin(), fois.end(), [&](int) { avertir(ecran); });
}

bool confirmer(Ecran& ecran) {
    return ecran.question("?", TypeQuestion::confirmation) == Bouton::oui;
}

} // namespace trigonex
