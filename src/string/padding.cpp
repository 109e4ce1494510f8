// Padding a text to a length with a cycled fill text. Results longer than a
// block holds are cut at its end like every other text result; an empty fill
// leaves the text unpadded.
#include "string/padding.hpp"

#include "frame/text_units.hpp"
#include "registry/registry.hpp"

#include <cstdint>
#include <cstring>
#include <string_view>

using namespace velmo;

namespace {

// Writes `count` units of `fill` cycled, beginning at fill[first]; stops as
// soon as the block is full.
template <class Unit>
void put_cycle(UnitWriter<Unit>& w, UnitView<Unit> fill, std::size_t first, std::int64_t count) {
    // The caller guarantees a non-empty fill and first < fill.size(), since fill[i] is read
    // without a check; padded tests for an empty fill before calling.
    std::size_t i = first;
    // The test for a full block bounds the work: a length near the top of int would otherwise spin
    // through some two billion units that have no room.
    for (std::int64_t n = 0; n < count && !w.full(); ++n) {
        w.put(fill[i]);
        if (++i == fill.size()) i = 0;
    }
}

// A template argument of padded, so if constexpr compiles just the branch for the chosen side into
// each instance.
enum class Side { Left, Right, Centre };

// The fill positions in front of a left-padded text run backwards from
// fill's last unit, so the unit directly before the text is always fill's
// last. Centred, both sides cycle fill from its first unit and the odd unit
// of padding goes to the left.
template <class Unit, Side S>
char* padded(const char* text, const char* fill, const int* length) {
    if (any_null(text, fill, length)) return nullptr;
    return heap_guarded([&] {
        // The views are taken from t and f_text, so both objects must stay alive until the last
        // put.
        const UnitText<Unit> t(text), f_text(fill);
        const UnitView<Unit> s = t.view(), f = f_text.view();
        UnitWriter<Unit> w;
        // Both sides are widened to signed 64 bits, so a text longer than the length gives a
        // negative pad (length 3, text of 5: -2) and a negative length cannot overflow the
        // subtraction.
        const std::int64_t pad = static_cast<std::int64_t>(*length) - static_cast<std::int64_t>(s.size());
        // The length is a minimum and never shortens the text. Catching the empty fill here also
        // protects the % size below from dividing by zero.
        if (pad <= 0 || f.empty()) {
            w.put(s);
        } else if constexpr (S == Side::Left) {
            const auto size = static_cast<std::int64_t>(f.size());
            // Picks the start so that the last unit written is fill's last. For '7', 'xyz', 5: pad
            // is 4, 4 % 3 is 1, (3 - 1) % 3 is 2, so the cycle writes z, x, y, z. The outer % size
            // matters when pad is a multiple of size: pad 6 gives 3, one past the end, which it
            // turns into 0.
            put_cycle<Unit>(w, f, static_cast<std::size_t>((size - pad % size) % size), pad);
            w.put(s);
        } else if constexpr (S == Side::Right) {
            w.put(s);
            put_cycle<Unit>(w, f, 0, pad);
        } else {
            // Integer division rounds pad / 2 down, so the remainder goes left: 'ab', '*-', 7 has
            // pad 5, giving 3 units before and 2 after, which always add up to pad.
            put_cycle<Unit>(w, f, 0, pad - pad / 2);
            w.put(s);
            // Starts again at fill[0] instead of continuing where the left side stopped.
            put_cycle<Unit>(w, f, 0, pad / 2);
        }
        return w.release();
    });
}

}  // namespace

char* padleft(const char* text, const char* fill, const int* length) {
    return padded<char, Side::Left>(text, fill, length);
}
// With char32_t units the length, the fill cycle and the start position count code points, so no
// multi-byte character is split. 'ź', 'xyż', 5 needs 4 units of padding here; counted in bytes it
// would need 3.
char* u_padleft(const char* text, const char* fill, const int* length) {
    return padded<char32_t, Side::Left>(text, fill, length);
}

// Takes length before fill and swaps them back for padded. The two pointer types differ, so a
// mix-up in the call does not compile.
char* r_padleft(const char* text, const int* length, const char* fill) {
    return padded<char, Side::Left>(text, fill, length);
}
char* u_r_padleft(const char* text, const int* length, const char* fill) {
    return padded<char32_t, Side::Left>(text, fill, length);
}

char* padright(const char* text, const char* fill, const int* length) {
    return padded<char, Side::Right>(text, fill, length);
}
char* u_padright(const char* text, const char* fill, const int* length) {
    return padded<char32_t, Side::Right>(text, fill, length);
}

char* r_padright(const char* text, const int* length, const char* fill) {
    return padded<char, Side::Right>(text, fill, length);
}
char* u_r_padright(const char* text, const int* length, const char* fill) {
    return padded<char32_t, Side::Right>(text, fill, length);
}

char* padcenter(const char* text, const char* fill, const int* length) {
    return padded<char, Side::Centre>(text, fill, length);
}
char* u_padcenter(const char* text, const char* fill, const int* length) {
    return padded<char32_t, Side::Centre>(text, fill, length);
}

// These come before the family because its .utf8 entries take the addresses of the _twin objects.
VELMO_UTF8_TWIN(u_padleft, .sample = "'ź', 'xyż', 5", .expect = "żxyżź")
VELMO_UTF8_TWIN(u_r_padleft, .sample = "'5', 4, 'äö'", .expect = "öäö5")
VELMO_UTF8_TWIN(u_padright, .sample = "'Łódź', '·', 6", .expect = "Łódź··")
VELMO_UTF8_TWIN(u_r_padright, .sample = "'é', 3, 'ñ'", .expect = "éññ")
VELMO_UTF8_TWIN(u_padcenter, .sample = "'πσ', '*·', 7", .expect = "*·*πσ*·")

VELMO_FAMILY(string_padding, "string", "Padding",
    VELMO_FN(padleft, .sample = "'7', 'xyz', 5", .expect = "zxyz7",
             .params = "text, fill, length",
             .doc = "The text right-aligned in `length` bytes, the fill text cycled in front of it so that the fill's last byte stands directly before the text ('7', 'xyz', 5 gives 'zxyz7'; LPAD would give 'xyzx7'). A length not above the text's, or an empty fill, gives the text unchanged. `r_padleft` takes the length before the fill.",
             .search = "pad, LPAD, leading zeros",
             .utf8 = &u_padleft_twin),
    VELMO_FN(r_padleft, .sample = "'5', 4, 'ab'", .expect = "bab5",
             .params = "text, length, fill",
             .doc = "`padleft` with the length before the fill.",
             .search = "pad, LPAD, leading zeros",
             .utf8 = &u_r_padleft_twin),
    VELMO_FN(padright, .sample = "'5', 'ab', 4", .expect = "5aba",
             .params = "text, fill, length",
             .doc = "The text left-aligned in `length` bytes, the fill text cycled after it from its first byte ('5', 'ab', 4 gives '5aba'). A length not above the text's, or an empty fill, gives the text unchanged. `r_padright` takes the length before the fill.",
             .search = "pad, RPAD",
             .utf8 = &u_padright_twin),
    VELMO_FN(r_padright, .sample = "_ISO8859_1 x'E9', 3, _ISO8859_1 x'A0'", .expect = "\xE9\xA0\xA0",
             .params = "text, length, fill",
             .doc = "`padright` with the length before the fill.",
             .search = "pad, RPAD",
             .utf8 = &u_r_padright_twin),
    VELMO_FN(padcenter, .sample = "'ab', '*-', 7", .expect = "*-*ab*-",
             .params = "text, fill, length",
             .doc = "The text centred in `length` bytes, the fill cycled from its first byte on each side: from the left edge before the text and from just after the text behind it; an odd byte of padding goes to the left. A length not above the text's, or an empty fill, gives the text unchanged.",
             .search = "pad, center",
             .utf8 = &u_padcenter_twin))
