// SPDX-License-Identifier: GPL-3.0-or-later
// The 128-bit integer steps under the extended arithmetic and the decimal conversion: wide
// products, quotients and shifts, exact.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

// A 128-bit integer makes the wide products and quotients cheap where the compiler has one; the
// portable code beside it gives the same results anywhere (the tests run both).
#if defined(__SIZEOF_INT128__) && !defined(TRIGONEX_SANS_ENTIER_128)
#define TRIGONEX_ENTIER_128 1
#else
#define TRIGONEX_ENTIER_128 0
#endif

namespace trigonex {
// Internal linkage: the portable core compiles these same lines without the 128-bit integer.
namespace {

#if TRIGONEX_ENTIER_128
__extension__ typedef unsigned __int128 naturel128;
#endif

struct Mot128 {
    std::uint64_t haut = 0;
    std::uint64_t bas = 0;
};

inline Mot128 produit(std::uint64_t a, std::uint64_t b) {
#if TRIGONEX_ENTIER_128
    const naturel128 p = static_cast<naturel128>(a) * b;
    return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
#else
    const std::uint64_t a0 = a & 0xFFFF'FFFF, a1 = a >> 32;
    const std::uint64_t b0 = b & 0xFFFF'FFFF, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t milieu = (p00 >> 32) + (p01 & 0xFFFF'FFFF) + (p10 & 0xFFFF'FFFF);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (milieu >> 32), (milieu << 32) | (p00 & 0xFFFF'FFFF)};
#endif
}

// Division without a divide instruction (which costs more here than a dozen products): by the
// reciprocal of the normalised divisor, v = floor((2^128 - 1) / d) - 2^64, itself found by
// Newton's iteration from an 8-bit table (Moeller and Granlund, "Improved division by invariant
// integers", 2011).
constexpr std::array<std::uint16_t, 256> inverses_approches = [] {
    std::array<std::uint16_t, 256> t{};
    for (unsigned i = 0; i < 256; ++i)
        t[i] = static_cast<std::uint16_t>(((1u << 19) - 3 * (1u << 8)) / (i + 256));
    return t;
}();

// For 2^63 <= d.
inline std::uint64_t reciproque(std::uint64_t d) {
    const std::uint64_t d0 = d & 1;
    const std::uint64_t d9 = d >> 55;
    const std::uint64_t d40 = (d >> 24) + 1;
    const std::uint64_t d63 = (d >> 1) + d0;
    const std::uint64_t v0 = inverses_approches[d9 - 256];
    const std::uint64_t v1 = (v0 << 11) - ((v0 * v0 * d40) >> 40) - 1;
    const std::uint64_t v2 = (v1 << 13) + ((v1 * ((std::uint64_t{1} << 60) - v1 * d40)) >> 47);
    const std::uint64_t e = ((v2 >> 1) & (0 - d0)) - v2 * d63;
    const std::uint64_t v3 = (produit(v2, e).haut >> 1) + (v2 << 31);
    Mot128 p = produit(v3, d);
    p.bas += d;
    p.haut += d + (p.bas < d ? 1 : 0);
    return v3 - p.haut;
}

// (n.haut, n.bas) / d for n.haut < d, so that the quotient fits 64 bits.
inline std::uint64_t quotient(Mot128 n, std::uint64_t d, std::uint64_t& reste) {
    const int s = std::countl_zero(d);
    d <<= s;
    const std::uint64_t u1 = s == 0 ? n.haut : (n.haut << s) | (n.bas >> (64 - s));
    const std::uint64_t u0 = n.bas << s;
    const std::uint64_t v = reciproque(d);
    Mot128 q = produit(v, u1);
    q.bas += u0;
    q.haut += u1 + 1 + (q.bas < u0 ? 1 : 0);
    std::uint64_t r = u0 - q.haut * d;
    if (r > q.bas) {
        --q.haut;
        r += d;
    }
    if (r >= d) {
        ++q.haut;
        r -= d;
    }
    reste = r >> s;
    return q.haut;
}

// Right shift by n of the 128-bit (haut, bas), every bit shifted out kept as a sticky bit 0.
inline Mot128 decaler_droite_colle(Mot128 x, int n) {
    if (n == 0)
        return x;
    if (n < 64)
        return {x.haut >> n, (x.haut << (64 - n)) | (x.bas >> n) | ((x.bas << (64 - n)) != 0)};
    if (n == 64)
        return {0, x.haut | (x.bas != 0)};
    if (n < 128)
        return {0, (x.haut >> (n - 64)) | (((x.haut << (128 - n)) | x.bas) != 0)};
    return {0, (x.haut | x.bas) != 0};
}

inline Mot128 decaler_gauche(Mot128 x, int n) {
    if (n == 0)
        return x;
    if (n < 64)
        return {(x.haut << n) | (x.bas >> (64 - n)), x.bas << n};
    return {x.bas << (n - 64), 0};
}

} // namespace
} // namespace trigonex
