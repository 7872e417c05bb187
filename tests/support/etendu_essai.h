// SPDX-License-Identifier: GPL-3.0-or-later
// Extended values in tests: exact ones written as doubles, printed as bits when a check fails,
// and, on x86-64, the x87 unit's long double, which holds the very same bits, as an oracle.
#pragma once

#include "etendu.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <iomanip>
#include <ostream>

namespace trigonex {

inline void PrintTo(const Etendu& x, std::ostream* os) {
    *os << "0x" << std::hex << std::setw(4) << std::setfill('0') << x.signe_exposant << ':'
        << std::setw(16) << x.significande << std::dec;
}

namespace essai {

// Exact: every double has an extended value, the same on every processor.
inline Etendu depuis_double(double d) {
    std::uint64_t b; // not std::bit_cast, which the C++ library of emscripten 3.1.6 lacks
    std::memcpy(&b, &d, sizeof b);
    const std::uint16_t signe = (b >> 63) != 0 ? 0x8000 : 0;
    const int e = static_cast<int>((b >> 52) & 0x7FF);
    const std::uint64_t f = b & ((std::uint64_t{1} << 52) - 1);
    if (e == 0x7FF)
        return {(std::uint64_t{1} << 63) | (f != 0 ? (std::uint64_t{1} << 62) | (f << 11) : 0),
                static_cast<std::uint16_t>(signe | 0x7FFF)};
    if (e == 0) {
        if (f == 0)
            return {0, signe};
        const int z = std::countl_zero(f);
        return {f << z, static_cast<std::uint16_t>(signe | (16383 + 63 - 1074 - z))};
    }
    return {(std::uint64_t{1} << 63) | (f << 11),
            static_cast<std::uint16_t>(signe | (e - 1023 + 16383))};
}

#if defined(__x86_64__) || defined(__i386__)
#define TRIGONEX_ORACLE_X87 1
static_assert(sizeof(long double) >= 10);

inline long double en_long_double(Etendu x) {
    unsigned char octets[sizeof(long double)] = {};
    std::memcpy(octets, &x.significande, 8);
    std::memcpy(octets + 8, &x.signe_exposant, 2);
    long double v;
    std::memcpy(&v, octets, sizeof v);
    return v;
}

inline Etendu en_etendu(long double v) {
    unsigned char octets[sizeof(long double)];
    std::memcpy(octets, &v, sizeof v);
    Etendu x;
    std::memcpy(&x.significande, octets, 8);
    std::memcpy(&x.signe_exposant, octets + 8, 2);
    return x;
}
#endif

} // namespace essai
} // namespace trigonex
