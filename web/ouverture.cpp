// SPDX-License-Identifier: GPL-3.0-or-later
// Prints what the page's script holds before its program is ready (see
// donnees_page.h); run under node as the page is assembled.
#include "donnees_page.h"

#include <cstdio>
#include <string>

int main() {
    const std::string donnees = trigonex::donnees_page() + "\n";
    // Flushed here: the runtime does not flush its streams at exit.
    const bool ecrit = std::fwrite(donnees.data(), 1, donnees.size(), stdout) == donnees.size();
    return std::fflush(stdout) == 0 && ecrit ? 0 : 1;
}
