// SPDX-License-Identifier: GPL-3.0-or-later
// TRIGONEX in the browser: start-up and the event loop. The window builds
// itself on the page, runs its creation handler (which shows the
// introduction), then gives the keyboard to the name box; from then on each
// event of the pupil runs its handler, one at a time, as on the desktop.
#include "ecran_page.h"
#include "exercice.h"

#include <exception>

namespace {

using trigonex::EcranPage;
using trigonex::Evenement;
using trigonex::Exercice;

// An error escaping a handler abandons the rest of it and is shown in the
// error box; the page then goes on.
template <class Action> void proteger(EcranPage& ecran, Action action) {
    try {
        action();
    } catch (const std::exception& erreur) {
        ecran.boite_erreur(erreur.what());
    }
}

void traiter(Exercice& exercice, Evenement evenement) {
    using trigonex::touche_entree;
    switch (evenement) {
    case Evenement::Button1Click:
        exercice.Button1Click();
        break;
    case Evenement::Button2Click:
        exercice.Button2Click();
        break;
    case Evenement::Button3Click:
        exercice.Button3Click();
        break;
    case Evenement::Button4Click:
        exercice.Button4Click();
        break;
    case Evenement::info4Change:
        exercice.info4Change();
        break;
    case Evenement::case_reponseKeyDown:
        exercice.case_reponseKeyDown(touche_entree);
        break;
    case Evenement::info1KeyDown:
        exercice.info1KeyDown(touche_entree);
        break;
    case Evenement::info2KeyDown:
        exercice.info2KeyDown(touche_entree);
        break;
    case Evenement::aucun:
        break;
    }
}

} // namespace

int main() {
    // Both live as long as the page: main never returns while it waits.
    static EcranPage ecran;
    static Exercice exercice(ecran);
    proteger(ecran, [] { exercice.FormCreate(); });
    ecran.afficher();
    for (;;) {
        const Evenement evenement = ecran.attendre();
        proteger(ecran, [evenement] { traiter(exercice, evenement); });
    }
}
