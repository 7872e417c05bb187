// SPDX-License-Identifier: GPL-3.0-or-later
// The pupil's texts are UTF-8; these helpers count and take characters as
// the pupil sees them, so that "É" is one character, not two bytes.
#pragma once

#include <string_view>
#include <vector>

namespace trigonex {

// Splits a UTF-8 text into characters as seen: a code point with the
// combining marks that follow it. A byte that is not valid UTF-8 counts as
// one character of its own.
std::vector<std::string_view> caracteres(std::string_view texte);

} // namespace trigonex
