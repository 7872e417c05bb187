// SPDX-License-Identifier: GPL-3.0-or-later
// Drives an exercise as a pupil would, through the headless screen.
#pragma once

#include "ecran_factice.h"
#include "exercice.h"

#include <string_view>

namespace trigonex {

struct Pilote {
    EcranFactice ecran;
    Exercice exercice{ecran};

    // Starts the program: the introduction, then the first set-up.
    void demarrer() { exercice.FormCreate(); }

    // Types `texte` into the box (replacing what it held) and presses Enter.
    void entrer(Controle boite, std::string_view texte) {
        ecran.ecrire(boite, texte);
        switch (boite) {
        case Controle::info1:
            exercice.info1KeyDown(touche_entree);
            break;
        case Controle::info2:
            exercice.info2KeyDown(touche_entree);
            break;
        default:
            exercice.case_reponseKeyDown(touche_entree);
            break;
        }
    }
    // The pupil's choice in the unit list.
    void choisir_unite(std::string_view unite) {
        ecran.ecrire(Controle::info4, unite);
        exercice.info4Change();
    }
    // Name, long side and unit, then the start button.
    void commencer(std::string_view nom, std::string_view cote, std::string_view unite) {
        entrer(Controle::info1, nom);
        entrer(Controle::info2, cote);
        choisir_unite(unite);
        exercice.Button1Click();
    }
    // An answer in the box the current step uses.
    void repondre(std::string_view texte) {
        entrer(exercice.etape == 7 ? Controle::resultat : Controle::case_reponse, texte);
    }
};

} // namespace trigonex
