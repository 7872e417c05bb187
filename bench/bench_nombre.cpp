// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and rendering numbers, side by side with the C library's conversions of the same
// values: strtold for reading, snprintf("%.17Le") for the 18 digits the rendering starts from.
// Each runs over two sets: what pupils type, and values at the ends of the format.
#include "etendu_essai.h"
#include "nombre.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Written with the decimal comma that lire_nombre is given as its separator; avec_point makes the
// dotted copy for strtold.
const std::vector<std::string> courants = {"3",   "4,41",        "12,25",    "-0,5",
                                           "2,8", "1234567,891", "0,000123", "1,5E20"};
// Large and tiny magnitudes, some beyond the range of a double. The last text has more digits than
// the 18 that rendering starts from.
const std::vector<std::string> extremes = {
    "6,02214076E23",          "123456789012345678", "1,18973149535723E4932",
    "3,36210314311209E-4932", "3,6E-4951",          "9,99999999999999999999999E4931"};

// Taken by value, so the shared set keeps its commas. In the C locale strtold stops at a comma:
// "4,41" would be read as 4 and the comparison would time a shorter conversion.
std::vector<std::string> avec_point(std::vector<std::string> textes) {
    for (auto& t : textes)
        for (auto& c : t)
            if (c == ',')
                c = '.';
    return textes;
}

using trigonex::Etendu;
using trigonex::essai::en_long_double;

// The result is dereferenced without a test, so each text added to the sets must be one that
// lire_nombre accepts.
std::vector<Etendu> lues(const std::vector<std::string>& textes) {
    std::vector<Etendu> v;
    for (const auto& t : textes)
        v.push_back(*trigonex::lire_nombre(t, ','));
    return v;
}

// Areas and sums as the exercise computes them.
std::vector<Etendu> valeurs_courantes() {
    std::vector<Etendu> v = lues(courants);
    // 2,1 squared is about 4,41 and 2,8 squared about 7,84, which makes the sum about 12,25. These
    // come out of the arithmetic, not from reading a text.
    const Etendu a = trigonex::carre(*trigonex::lire_nombre("2,1", ','));
    const Etendu b = trigonex::carre(*trigonex::lire_nombre("2,8", ','));
    v.push_back(a);
    v.push_back(trigonex::somme(a, b));
    return v;
}

std::vector<Etendu> valeurs_extremes() {
    std::vector<Etendu> v = lues(extremes);
    // The limits are added as constants, so they don't depend on how a text is read.
    v.push_back(trigonex::plus_grand_fini);
    v.push_back(trigonex::plus_petit_normal);
    v.push_back(trigonex::plus_petit_denormal);
    return v;
}

void BM_lire_nombre(benchmark::State& state, const std::vector<std::string>& textes) {
    for (auto _ : state)
        for (const auto& t : textes)
            benchmark::DoNotOptimize(trigonex::lire_nombre(t, ','));
    // Counts numbers, not passes: the sets hold 8 and 6 texts, and only a rate per number lets
    // them be compared.
    state.SetItemsProcessed(state.iterations() * static_cast<long>(textes.size()));
}
BENCHMARK_CAPTURE(BM_lire_nombre, courants, courants);
BENCHMARK_CAPTURE(BM_lire_nombre, extremes, extremes);

void BM_strtold(benchmark::State& state, const std::vector<std::string>& textes) {
    // The commas are replaced before the clock starts, so strtold is charged for reading alone.
    const std::vector<std::string> t = avec_point(textes);
    for (auto _ : state)
        for (const auto& s : t)
            benchmark::DoNotOptimize(std::strtold(s.c_str(), nullptr));
    state.SetItemsProcessed(state.iterations() * static_cast<long>(t.size()));
}
BENCHMARK_CAPTURE(BM_strtold, courants, courants);
BENCHMARK_CAPTURE(BM_strtold, extremes, extremes);


void BM_rendre_nombre(benchmark::State& state, std::vector<Etendu> (*valeurs)()) {
    // The set arrives as a function and is built here, once, outside the timed loop.
    const std::vector<Etendu> v = valeurs();
    for (auto _ : state)
        for (const Etendu x : v)
            benchmark::DoNotOptimize(trigonex::rendre_nombre(x, ','));
    state.SetItemsProcessed(state.iterations() * static_cast<long>(v.size()));
}
BENCHMARK_CAPTURE(BM_rendre_nombre, courants, valeurs_courantes);
BENCHMARK_CAPTURE(BM_rendre_nombre, extremes, valeurs_extremes);

void BM_snprintf_17Le(benchmark::State& state, std::vector<Etendu> (*valeurs)()) {
    std::vector<long double> v;
    for (const Etendu x : valeurs())
        v.push_back(en_long_double(x));
    // The longest output needs 26 characters and a NUL: sign, digit, point, 17 decimals and an
    // exponent such as e-4951.
    char tampon[64];
    for (auto _ : state)
        for (const long double x : v) {
            std::snprintf(tampon, sizeof tampon, "%.17Le", x);
            // Makes the buffer count as used, so that the formatting can't be dropped as dead
            // work.
            benchmark::DoNotOptimize(tampon);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(v.size()));
}
BENCHMARK_CAPTURE(BM_snprintf_17Le, courants, valeurs_courantes);
BENCHMARK_CAPTURE(BM_snprintf_17Le, extremes, valeurs_extremes);

} // namespace
