// SPDX-License-Identifier: GPL-3.0-or-later
// The pupils the explorer plays: random sequences of actions, with texts
// from a grammar of names, long sides, units and numbers, right and wrong.
#pragma once

#include "explorateur.h"

#include <ostream>
#include <rapidcheck.h>
#include <string>
#include <vector>

namespace trigonex::exploration {

// Numbers with every feature of the reading rules: spaces, signs, comma,
// exponents from none to beyond the range, and spoilt ones.
rc::Gen<std::string> nombres();
// Anything a pupil may type in any box: numbers, names, sides, units, other
// scripts, control characters, very long texts.
rc::Gen<std::string> textes();
rc::Gen<Action> actions();
rc::Gen<std::vector<Action>> sequences();

// How RapidCheck shows a sequence it could not play through.
void showValue(const Action& action, std::ostream& os);

} // namespace trigonex::exploration
