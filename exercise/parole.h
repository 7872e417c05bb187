// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is given for a text that holds mathematics: the words
// a teacher says, not the symbols seen. A speech server says "²" and "=" in
// its own words, or not at all, depending on the pupil's punctuation level;
// these words are heard the same at every level. What is seen, copied and
// printed stays the seen text.
#pragma once

#include <string>
#include <string_view>

namespace trigonex {

// "CA² = 5² = 25." -> "CA au carré égale 5 au carré égale 25.";
// "aire du carré construit sur BC : 9 cm ²." -> "aire du carré construit sur
// BC, 9 centimètres carrés."; "≈", "≠" and "+" in words; a unit of the list
// in words after a number or "en"; "[CA]" and "(1E2)²" without their
// brackets. A unit typed freely stays as typed. Line breaks are kept, so
// that each seen line has its spoken line.
std::string dire(std::string_view vu);

// The unit box's text, a unit alone ("cm", "cm ²"), in words: "centimètres",
// "centimètres carrés"; a unit typed freely stays as typed.
std::string dire_unite(std::string_view unite);

} // namespace trigonex
