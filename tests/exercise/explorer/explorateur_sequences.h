// SPDX-License-Identifier: GPL-3.0-or-later
// Sequences of actions as a file, so that sequences drawn by RapidCheck on one processor can be
// played on another, where RapidCheck may not be built. The texts are kept byte for byte.
#pragma once

#include "explorateur.h"

#include <istream>
#include <optional>
#include <ostream>
#include <vector>

namespace trigonex::exploration {

void ecrire_sequence(std::ostream& flux, const std::vector<Action>& sequence);

// The next sequence of the file; nothing at its end. Throws std::runtime_error on a damaged file.
std::optional<std::vector<Action>> lire_sequence(std::istream& flux);

} // namespace trigonex::exploration
