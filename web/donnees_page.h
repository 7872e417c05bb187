// SPDX-License-Identifier: GPL-3.0-or-later
// What the page's script holds before its program is ready, written into it
// as the page is assembled: the window's name, each kind of box and the box
// the program opens with, the introduction. The page shows that box as soon
// as it is read, and the program, once ready, finds it already open.
#pragma once

#include <string>
#include <string_view>

namespace trigonex {

// The boxes' application title, from the page's file as the desktop's comes
// from its program file: "Trigonex".
std::string_view titre_page();

// As one JSON object: {"fenetre": name, "controles": [every control's name],
// "boites": {kind: {"boutons": [...], "defaut", "echap", "fermeture", "copie",
// "impression", "accepte"}}, "ouverture":
// {"genre", "titre", "message"}}. A button's place is -1 where none has the
// role.
std::string donnees_page();

} // namespace trigonex
