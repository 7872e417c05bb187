// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers as the pupil types and reads them: decimal text with a chosen
// decimal separator (the comma here), in 80-bit extended arithmetic.
#pragma once

#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace trigonex {

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "TRIGONEX needs long double to be the x87 80-bit extended format "
              "(64-bit significand): lengths and areas are compared in it. "
              "Build for x86 or x86-64 with GCC or Clang.");

// Reads a whole text as a number; nothing when it is not one or lies beyond
// the extended range. Raises no floating-point flag and leaves the caller's
// floating-point environment as it was.
std::optional<long double> lire_nombre(std::string_view texte, char separateur);

// General format, 15 significant digits, no grouping.
std::string rendre_nombre(long double valeur, char separateur);

// An overflow, a division by zero or an invalid operation in the exercise's
// arithmetic. Its message is the one the pupil sees in the error box.
class ErreurCalcul : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// x * x and a + b, rounded once to extended; throw ErreurCalcul instead of
// producing an infinity or a NaN.
long double carre(long double x);
long double somme(long double a, long double b);

} // namespace trigonex
