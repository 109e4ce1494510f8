// Exact binary arithmetic for checking floating-point rounding in tests: a
// value is sign * m * 2^e with an unbounded integer m. Nothing is rounded
// unless asked for (to a number of significand bits, ties to even), so a
// chain of steps can be replayed with exactly the roundings it should have.
#pragma once

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <vector>

namespace velmo::test {

// Unbounded unsigned integer, 32-bit limbs, least significant first.
struct Natural {
    std::vector<std::uint32_t> limb;

    Natural() = default;
    explicit Natural(std::uint64_t v) {
        for (; v; v >>= 32) limb.push_back(static_cast<std::uint32_t>(v));
    }
    bool zero() const { return limb.empty(); }
    int bits() const {
        if (limb.empty()) return 0;
        return 32 * static_cast<int>(limb.size() - 1) + (32 - __builtin_clz(limb.back()));
    }
    bool bit(int i) const {
        std::size_t w = static_cast<std::size_t>(i) / 32;
        return i >= 0 && w < limb.size() && ((limb[w] >> (i % 32)) & 1u);
    }
    // Any bit set below position i.
    bool any_below(int i) const {
        if (i <= 0) return false;
        std::size_t full = static_cast<std::size_t>(i) / 32;
        for (std::size_t k = 0; k < full && k < limb.size(); ++k)
            if (limb[k]) return true;
        if (full < limb.size() && i % 32) return (limb[full] & ((1u << (i % 32)) - 1)) != 0;
        return false;
    }
    std::uint64_t low64() const {
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < limb.size() && i < 2; ++i) v |= static_cast<std::uint64_t>(limb[i]) << (32 * i);
        return v;
    }
    void trim() {
        while (!limb.empty() && limb.back() == 0) limb.pop_back();
    }
};

inline int compare(const Natural& a, const Natural& b) {
    if (a.limb.size() != b.limb.size()) return a.limb.size() < b.limb.size() ? -1 : 1;
    for (std::size_t i = a.limb.size(); i-- > 0;)
        if (a.limb[i] != b.limb[i]) return a.limb[i] < b.limb[i] ? -1 : 1;
    return 0;
}

inline Natural operator+(const Natural& a, const Natural& b) {
    Natural r;
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < std::max(a.limb.size(), b.limb.size()); ++i) {
        std::uint64_t s = carry;
        if (i < a.limb.size()) s += a.limb[i];
        if (i < b.limb.size()) s += b.limb[i];
        r.limb.push_back(static_cast<std::uint32_t>(s));
        carry = s >> 32;
    }
    if (carry) r.limb.push_back(static_cast<std::uint32_t>(carry));
    r.trim();
    return r;
}

// a - b for a >= b.
inline Natural operator-(const Natural& a, const Natural& b) {
    assert(compare(a, b) >= 0);
    Natural r;
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < a.limb.size(); ++i) {
        std::int64_t d = static_cast<std::int64_t>(a.limb[i]) - borrow - (i < b.limb.size() ? b.limb[i] : 0);
        borrow = d < 0;
        r.limb.push_back(static_cast<std::uint32_t>(d + (borrow << 32)));
    }
    r.trim();
    return r;
}

inline Natural operator*(const Natural& a, const Natural& b) {
    if (a.zero() || b.zero()) return {};
    Natural r;
    r.limb.assign(a.limb.size() + b.limb.size(), 0);
    for (std::size_t i = 0; i < a.limb.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < b.limb.size(); ++j) {
            std::uint64_t t = static_cast<std::uint64_t>(a.limb[i]) * b.limb[j] + r.limb[i + j] + carry;
            r.limb[i + j] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        r.limb[i + b.limb.size()] = static_cast<std::uint32_t>(carry);
    }
    r.trim();
    return r;
}

inline Natural shifted_left(const Natural& a, int k) {
    if (a.zero() || k == 0) return a;
    Natural r;
    r.limb.assign(static_cast<std::size_t>(k / 32), 0);
    int s = k % 32;
    std::uint32_t carry = 0;
    for (std::uint32_t w : a.limb) {
        r.limb.push_back(s ? (w << s) | carry : w);
        carry = s ? w >> (32 - s) : 0;
    }
    if (carry) r.limb.push_back(carry);
    r.trim();
    return r;
}

// floor(a / 2^k).
inline Natural shifted_right(const Natural& a, int k) {
    std::size_t words = static_cast<std::size_t>(k / 32);
    if (words >= a.limb.size()) return {};
    int s = k % 32;
    Natural r;
    for (std::size_t i = words; i < a.limb.size(); ++i) {
        std::uint64_t w = a.limb[i] >> s;
        if (s && i + 1 < a.limb.size()) w |= static_cast<std::uint64_t>(a.limb[i + 1]) << (32 - s);
        r.limb.push_back(static_cast<std::uint32_t>(w));
    }
    r.trim();
    return r;
}

// Quotient by a divisor of up to 64 bits; the remainder goes to `rem`.
inline Natural divided(const Natural& a, std::uint64_t d, std::uint64_t& rem) {
    assert(d != 0);
    Natural q;
    q.limb.assign(a.limb.size(), 0);
    // Bit by bit (no 128-bit integer on 32-bit x86): r < d before each step,
    // so 2r + 1 < 2d, and a bit shifted out of r means 2r + 1 >= d.
    std::uint64_t r = 0;
    for (std::size_t i = a.limb.size(); i-- > 0;) {
        std::uint32_t quotient = 0;
        for (int bit = 31; bit >= 0; --bit) {
            const bool carry = r >> 63;
            r = (r << 1) | ((a.limb[i] >> bit) & 1);
            quotient <<= 1;
            if (carry || r >= d) r -= d, quotient |= 1;
        }
        q.limb[i] = quotient;
    }
    rem = r;
    q.trim();
    return q;
}

// sign * m * 2^e.
struct Exact {
    bool negative = false;
    Natural m;
    long e = 0;

    bool zero() const { return m.zero(); }

    static Exact of(double x) {
        assert(std::isfinite(x));
        Exact r;
        r.negative = std::signbit(x);
        if (x == 0) return r;
        int ex = 0;
        double f = std::frexp(std::fabs(x), &ex);
        r.m = Natural(static_cast<std::uint64_t>(std::ldexp(f, 53)));
        r.e = ex - 53;
        return r;
    }
    static Exact of(long double x) {
        assert(std::isfinite(x));
        Exact r;
        r.negative = std::signbit(x);
        if (x == 0) return r;
        int ex = 0;
        long double f = std::frexp(std::fabs(x), &ex);
        r.m = Natural(static_cast<std::uint64_t>(std::ldexp(f, 64)));
        r.e = ex - 64;
        return r;
    }
    static Exact integer(std::uint64_t v) {
        Exact r;
        r.m = Natural(v);
        return r;
    }
    static Exact half() {
        Exact r;
        r.m = Natural(1);
        r.e = -1;
        return r;
    }
};

inline Exact negated(Exact x) {
    x.negative = !x.negative;
    return x;
}

// Rounds the significand to `bits` bits, ties to even. `sticky` says the true
// value lies a little beyond m * 2^e (below the rounding bit); callers that
// set it leave at least two bits to drop.
inline Exact rounded(Exact x, int bits, bool sticky = false) {
    int have = x.m.bits();
    if (have <= bits) {
        assert(!sticky);
        return x;
    }
    int drop = have - bits;
    bool half = x.m.bit(drop - 1);
    bool rest = sticky || x.m.any_below(drop - 1);
    Natural q = shifted_right(x.m, drop);
    if (half && (rest || q.bit(0))) q = q + Natural(1);
    x.m = q;
    x.e += drop;
    return x;
}

inline Exact operator+(const Exact& a, const Exact& b) {
    if (a.zero()) return b;
    if (b.zero()) return a;
    long e = std::min(a.e, b.e);
    Natural am = shifted_left(a.m, static_cast<int>(a.e - e));
    Natural bm = shifted_left(b.m, static_cast<int>(b.e - e));
    Exact r;
    r.e = e;
    if (a.negative == b.negative) {
        r.m = am + bm;
        r.negative = a.negative;
    } else if (compare(am, bm) >= 0) {
        r.m = am - bm;
        r.negative = a.negative;
    } else {
        r.m = bm - am;
        r.negative = b.negative;
    }
    return r;
}

inline Exact operator*(const Exact& a, const Exact& b) {
    Exact r;
    r.negative = a.negative != b.negative;
    r.m = a.m * b.m;
    r.e = a.e + b.e;
    return r;
}

// a / b rounded to `bits` bits; b's significand has at most 64 bits.
inline Exact divided(const Exact& a, const Exact& b, int bits) {
    assert(!b.zero() && b.m.bits() <= 64);
    Exact r;
    r.negative = a.negative != b.negative;
    if (a.zero()) return r;
    int k = std::max(0, bits + 3 + b.m.bits() - a.m.bits());
    std::uint64_t rem = 0;
    r.m = divided(shifted_left(a.m, k), b.m.low64(), rem);
    r.e = a.e - k - b.e;
    return rounded(r, bits, rem != 0);
}

inline bool is_integer(const Exact& x) { return x.e >= 0 || !x.m.any_below(static_cast<int>(-x.e)); }

inline Exact truncated(Exact x) {
    if (x.e >= 0) return x;
    x.m = shifted_right(x.m, static_cast<int>(-x.e));
    x.e = 0;
    return x;
}

inline Exact floored(const Exact& x) {
    Exact t = truncated(x);
    if (x.negative && !is_integer(x)) t.m = t.m + Natural(1);
    return t;
}

inline bool odd_integer_part(const Exact& x) {
    Exact t = truncated(x);
    return t.e == 0 && t.m.bit(0);
}

inline bool less(const Exact& a, const Exact& b) {
    Exact d = a + negated(b);
    return !d.zero() && d.negative;
}

// Rounded once to double (overflow gives infinity, subnormals keep fewer
// bits); a zero keeps its sign.
inline double to_double(const Exact& x) {
    if (x.zero()) return x.negative ? -0.0 : 0.0;
    long top = x.e + x.m.bits() - 1;
    int bits = top >= -1022 ? 53 : static_cast<int>(std::max(1L, 53 - (-1022 - top)));
    Exact r = rounded(x, bits);
    double v = std::ldexp(static_cast<double>(r.m.low64()), static_cast<int>(std::clamp(r.e, -5000L, 5000L)));
    return x.negative ? -v : v;
}

inline long double to_long_double(const Exact& x) {
    if (x.zero()) return x.negative ? -0.0L : 0.0L;
    Exact r = rounded(x, 64);
    // A carry out of 64 bits leaves 2^64, which halves exactly.
    if (r.m.bits() > 64) {
        r.m = shifted_right(r.m, 1);
        ++r.e;
    }
    long double v = std::ldexp(static_cast<long double>(r.m.low64()), static_cast<int>(r.e));
    return x.negative ? -v : v;
}

// Same value and sign (any two NaNs count as the same).
inline bool same(long double a, long double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return a == b && std::signbit(a) == std::signbit(b);
}

}  // namespace velmo::test
