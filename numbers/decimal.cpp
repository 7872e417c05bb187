// SPDX-License-Identifier: GPL-3.0-or-later
#include "decimal.h"

#include "nombre_forme.h"

#include <algorithm>
#include <utility>

namespace trigonex {
namespace {

using Mots = std::vector<std::uint32_t>;

// The largest power of ten that fits 32 bits. A product of two words plus two more words stays
// below 10^18, so it fits 64 bits. The two constants must change together.
constexpr std::uint32_t base = 1'000'000'000;
constexpr int chiffres_par_mot = 9;

// For k from 0 to 9; 10^10 would overflow 32 bits.
constexpr std::uint32_t puissance_de_dix(int k) {
    std::uint32_t p = 1;
    for (int i = 0; i < k; ++i)
        p *= 10;
    return p;
}

// Top zero words must go, because comparer judges by length first and an empty vector is what
// stands for zero.
void rogner(Mots& n) {
    while (!n.empty() && n.back() == 0)
        n.pop_back();
}

// n x m + retenue, for m and retenue below the base.
void multiplier_petit(Mots& n, std::uint32_t m, std::uint32_t retenue = 0) {
    // lire also passes m equal to the base, which works: {5} with retenue 7 gives 5'000'000'007,
    // stored as {7, 5}. An empty n gains a word only if retenue is not zero, so leading zeros add
    // none.
    std::uint64_t r = retenue;
    for (std::uint32_t& c : n) {
        r += std::uint64_t{c} * m;
        c = static_cast<std::uint32_t>(r % base);
        r /= base;
    }
    if (r)
        n.push_back(static_cast<std::uint32_t>(r));
}

// n / d, for a d that divides n exactly.
void diviser_exactement(Mots& n, std::uint32_t d) {
    // Long division from the top word down. {500'000'000, 1} by 10^8: the top gives 0 and leaves
    // 1, the next gives 15, and the zero word on top is then trimmed.
    std::uint64_t reste = 0;
    for (auto c = n.rbegin(); c != n.rend(); ++c) {
        const std::uint64_t t = reste * base + *c;
        *c = static_cast<std::uint32_t>(t / d);
        reste = t % d;
    }
    rogner(n);
}

// n x 10^k, k >= 0.
Mots decaler(Mots n, std::int64_t k) {
    if (n.empty())
        return n;
    // Whole words of nine zeros go in at the low end, then the rest is multiplied: k = 11 inserts
    // one word and multiplies by 100. Zero returned earlier, as it must stay without words.
    n.insert(n.begin(), static_cast<std::size_t>(k / chiffres_par_mot), 0);
    multiplier_petit(n, puissance_de_dix(static_cast<int>(k % chiffres_par_mot)));
    return n;
}

// Of two magnitudes written with the same exponent.
int comparer(const Mots& a, const Mots& b) {
    // The longer number is the larger only because neither has a zero word on top.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    return 0;
}

Mots ajouter(Mots x, const Mots& y) {
    if (x.size() < y.size())
        x.resize(y.size(), 0);
    std::uint32_t retenue = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        // Two words and a carry stay below twice the base, so the carry is 0 or 1.
        const std::uint64_t t = std::uint64_t{x[i]} + retenue + (i < y.size() ? y[i] : 0);
        x[i] = static_cast<std::uint32_t>(t % base);
        retenue = static_cast<std::uint32_t>(t / base);
    }
    if (retenue)
        x.push_back(retenue);
    return x;
}

// x - y, for x >= y.
Mots retrancher(Mots x, const Mots& y) {
    std::uint32_t emprunt = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const std::uint64_t b = std::uint64_t{i < y.size() ? y[i] : 0} + emprunt;
        // {0, 1} less {1}: the low word borrows and becomes 999'999'999, the top becomes 0 and is
        // trimmed. With x >= y no borrow is left at the end.
        emprunt = x[i] < b ? 1 : 0;
        x[i] = static_cast<std::uint32_t>(x[i] + (emprunt ? std::uint64_t{base} : 0) - b);
    }
    rogner(x);
    return x;
}

} // namespace

void Decimal::normaliser() {
    rogner(chiffres_);
    if (chiffres_.empty()) {
        // "-0" and "0,00" end up with the same fields, as the defaulted equality needs.
        exposant_ = 0;
        negatif_ = false;
        return;
    }
    const auto zeros =
        std::find_if(chiffres_.begin(), chiffres_.end(), [](std::uint32_t c) { return c != 0; });
    // Each whole zero word at the bottom is worth nine powers of ten: {0, 12} becomes {12} with
    // the exponent raised by 9.
    exposant_ += chiffres_par_mot * (zeros - chiffres_.begin());
    chiffres_.erase(chiffres_.begin(), zeros);
    int k = 0;
    // The lowest word is now nonzero and below 10^9, so k stops at 8 at most. 1200 gives k = 2,
    // hence 12 and an exponent raised by 2.
    while (chiffres_[0] % puissance_de_dix(k + 1) == 0)
        ++k;
    if (k > 0) {
        diviser_exactement(chiffres_, puissance_de_dix(k));
        exposant_ += k;
    }
}

std::optional<Decimal> Decimal::lire(std::string_view texte, char separateur) {
    const std::optional<detail::Forme> forme = detail::analyser(texte, separateur);
    if (!forme)
        return std::nullopt;
    Decimal d;
    for (std::uint64_t e = forme->entier; e != 0; e /= base)
        d.chiffres_.push_back(static_cast<std::uint32_t>(e % base));
    // The digits left, nine at a time.
    std::uint32_t paquet = 0;
    int dans_paquet = 0;
    // The digits are read as one whole number, skipping the separator, so the power taken from
    // `forme` must account for those after it: "12,25" is 1225 with exponent -2.
    for (std::size_t i = forme->suite; i < forme->fin_chiffres; ++i) {
        if (texte[i] == separateur)
            continue;
        paquet = paquet * 10 + static_cast<std::uint32_t>(texte[i] - '0');
        if (++dans_paquet == chiffres_par_mot) {
            multiplier_petit(d.chiffres_, base, paquet);
            paquet = 0;
            dans_paquet = 0;
        }
    }
    // The count of digits decides, not their value: trailing zeros still shift the number.
    if (dans_paquet > 0)
        multiplier_petit(d.chiffres_, puissance_de_dix(dans_paquet), paquet);
    d.exposant_ = forme->puissance;
    d.negatif_ = forme->negatif;
    d.normaliser();
    return d;
}

std::string Decimal::ecrire(char separateur) const {
    if (chiffres_.empty())
        return "0";
    std::string chiffres = std::to_string(chiffres_.back());
    for (std::size_t i = chiffres_.size() - 1; i-- > 0;) {
        const std::string mot = std::to_string(chiffres_[i]);
        // Words below the top one need their leading zeros: {5, 1} is "1000000005", not "15".
        chiffres.append(chiffres_par_mot - mot.size(), '0');
        chiffres += mot;
    }
    std::string texte = negatif_ ? "-" : "";
    if (exposant_ >= 0) {
        texte += chiffres;
        texte.append(static_cast<std::size_t>(exposant_), '0');
        return texte;
    }
    const auto apres = static_cast<std::size_t>(-exposant_);
    // With no digit left before the separator, a "0" is written there: 12 with exponent -2 gives
    // "0,12", with -4 "0,0012".
    if (apres >= chiffres.size()) {
        texte += '0';
        texte += separateur;
        texte.append(apres - chiffres.size(), '0');
        return texte + chiffres;
    }
    texte.append(chiffres, 0, chiffres.size() - apres);
    texte += separateur;
    return texte.append(chiffres, chiffres.size() - apres);
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    Decimal p;
    if (a.chiffres_.empty() || b.chiffres_.empty())
        return p;
    p.negatif_ = a.negatif_ != b.negatif_;
    p.exposant_ = a.exposant_ + b.exposant_;
    p.chiffres_.assign(a.chiffres_.size() + b.chiffres_.size(), 0);
    for (std::size_t i = 0; i < a.chiffres_.size(); ++i) {
        std::uint64_t retenue = 0;
        // The inner loop runs past b while a carry remains. It stays inside p: the word just after
        // row i's last product is still zero, so it absorbs the carry.
        for (std::size_t j = 0; j < b.chiffres_.size() || retenue; ++j) {
            std::uint64_t t = p.chiffres_[i + j] + retenue;
            if (j < b.chiffres_.size())
                t += std::uint64_t{a.chiffres_[i]} * b.chiffres_[j];
            p.chiffres_[i + j] = static_cast<std::uint32_t>(t % base);
            retenue = t / base;
        }
    }
    p.normaliser();
    return p;
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    if (a.chiffres_.empty())
        return b;
    if (b.chiffres_.empty())
        return a;
    // Both written with the smaller exponent.
    Decimal s;
    // 1,5 + 20 is 15 with exponent -1 and 2 with exponent 1: aligned on -1 they are 15 and 200,
    // and 215 reads 21,5.
    s.exposant_ = std::min(a.exposant_, b.exposant_);
    Mots x = decaler(a.chiffres_, a.exposant_ - s.exposant_);
    Mots y = decaler(b.chiffres_, b.exposant_ - s.exposant_);
    if (a.negatif_ == b.negatif_) {
        s.chiffres_ = ajouter(std::move(x), y);
        s.negatif_ = a.negatif_;
    } else if (comparer(x, y) >= 0) {
        s.chiffres_ = retrancher(std::move(x), y);
        s.negatif_ = a.negatif_;
    } else {
        // The larger magnitude gives its sign. Equal ones take the branch above and leave no word,
        // and normaliser then clears the sign.
        s.chiffres_ = retrancher(std::move(y), x);
        s.negatif_ = b.negatif_;
    }
    s.normaliser();
    return s;
}

} // namespace trigonex
