// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet a pupil prints and glues into the exercise book: the question
// asked, the date, a line for the name and class written by hand, the sketch
// with the pupil's labels (drawn by each front end from its own labels), and
// the write-up line for line. The program asks for nothing and keeps nothing.
#pragma once

#include "controles.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace trigonex {

// A day of the calendar, as the front end reads it from the system.
struct Date {
    int jour;  // 1 to 31
    int mois;  // 1 to 12
    int annee; // 2026
};

// The date written in French: "17 décembre 2026", "1er mai 2027". Empty for
// a date that names no day.
std::string date_en_lettres(Date date);

// What the sheet says, besides the sketch, in its order from the top.
struct Feuille {
    std::string titre;               // the question asked: "Le triangle ABC est-il rectangle ?"
    std::string date;                // "17 décembre 2026"
    std::string_view nom_et_classe;  // "Nom : ........  Classe : ........"
    std::vector<std::string> lignes; // the write-up, as its box shows it
};

// The sheet from what a finished exercise told (`Ecran::exercice_fini`) and the
// day it is printed.
Feuille feuille(std::string_view question, std::string_view redaction, Date date);

// The labels written onto the sketch, which the sheet's sketch carries as the
// window shows them: the vertices, the sides' lengths, the squares' areas.
inline constexpr std::array<Controle, 9> etiquettes_du_croquis{
    Controle::sommet0, Controle::sommet1, Controle::sommet2, Controle::cote1, Controle::cote2,
    Controle::cote0,   Controle::aire1,   Controle::aire2,   Controle::aire0};

} // namespace trigonex
