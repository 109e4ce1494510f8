// Padding a text to a length with a cycled fill text. Results longer than a
// block holds are cut at its end like every other text result; an empty fill
// leaves the text unpadded.
#include "string/padding.hpp"

#include "registry/registry.hpp"

#include <cstdint>
#include <cstring>
#include <string_view>

using namespace velmo;

namespace {

// Writes `count` bytes of `fill` cycled, beginning at fill[first]; stops as
// soon as the block is full.
void put_cycle(TextWriter& w, std::string_view fill, std::size_t first, std::int64_t count) {
    std::size_t i = first;
    for (std::int64_t n = 0; n < count && !w.full(); ++n) {
        w.put(fill[i]);
        if (++i == fill.size()) i = 0;
    }
}

// The fill positions in front of the text run backwards from fill's last
// byte, so the byte directly before the text is always fill's last.
char* pad_left(const char* text, const char* fill, std::int64_t length) {
    std::string_view s(text), f(fill);
    TextWriter w;
    const std::int64_t pad = length - static_cast<std::int64_t>(s.size());
    if (pad > 0 && !f.empty()) {
        const auto size = static_cast<std::int64_t>(f.size());
        put_cycle(w, f, static_cast<std::size_t>((size - pad % size) % size), pad);
    }
    w.put(s);
    return w.release();
}

char* pad_right(const char* text, const char* fill, std::int64_t length) {
    std::string_view s(text), f(fill);
    TextWriter w;
    w.put(s);
    const std::int64_t pad = length - static_cast<std::int64_t>(s.size());
    if (pad > 0 && !f.empty()) put_cycle(w, f, 0, pad);
    return w.release();
}

}  // namespace

char* padleft(const char* text, const char* fill, const int* length) {
    if (any_null(text, fill, length)) return nullptr;
    return pad_left(text, fill, *length);
}

char* r_padleft(const char* text, const int* length, const char* fill) {
    if (any_null(text, length, fill)) return nullptr;
    return pad_left(text, fill, *length);
}

char* padright(const char* text, const char* fill, const int* length) {
    if (any_null(text, fill, length)) return nullptr;
    return pad_right(text, fill, *length);
}

char* r_padright(const char* text, const int* length, const char* fill) {
    if (any_null(text, length, fill)) return nullptr;
    return pad_right(text, fill, *length);
}

// The odd byte of padding goes to the left; both sides cycle fill from its
// first byte.
char* padcenter(const char* text, const char* fill, const int* length) {
    if (any_null(text, fill, length)) return nullptr;
    std::string_view s(text), f(fill);
    TextWriter w;
    const std::int64_t pad = static_cast<std::int64_t>(*length) - static_cast<std::int64_t>(s.size());
    if (pad <= 0 || f.empty()) {
        w.put(s);
    } else {
        put_cycle(w, f, 0, pad - pad / 2);
        w.put(s);
        put_cycle(w, f, 0, pad / 2);
    }
    return w.release();
}

VELMO_FAMILY(string_padding, "string", "Padding",
    VELMO_FN(padleft, .sample = "'7', 'xyz', 5", .expect = "zxyz7",
             .params = "text, fill, length",
             .doc = "The text right-aligned in `length` bytes, the fill text cycled in front of it so that the fill's last byte stands directly before the text ('7', 'xyz', 5 gives 'zxyz7'; LPAD would give 'xyzx7'). A length not above the text's, or an empty fill, gives the text unchanged. `r_padleft` takes the length before the fill.",
             .search = "pad, LPAD, leading zeros"),
    VELMO_FN(r_padleft, .sample = "'5', 4, 'ab'", .expect = "bab5",
             .params = "text, length, fill",
             .doc = "`padleft` with the length before the fill.",
             .search = "pad, LPAD, leading zeros"),
    VELMO_FN(padright, .sample = "'5', 'ab', 4", .expect = "5aba",
             .params = "text, fill, length",
             .doc = "The text left-aligned in `length` bytes, the fill text cycled after it from its first byte ('5', 'ab', 4 gives '5aba'). A length not above the text's, or an empty fill, gives the text unchanged. `r_padright` takes the length before the fill.",
             .search = "pad, RPAD"),
    VELMO_FN(r_padright, .sample = "_ISO8859_1 x'E9', 3, _ISO8859_1 x'A0'", .expect = "\xE9\xA0\xA0",
             .params = "text, length, fill",
             .doc = "`padright` with the length before the fill.",
             .search = "pad, RPAD"),
    VELMO_FN(padcenter, .sample = "'ab', '*-', 7", .expect = "*-*ab*-",
             .params = "text, fill, length",
             .doc = "The text centred in `length` bytes, the fill cycled from its first byte on each side: from the left edge before the text and from just after the text behind it; an odd byte of padding goes to the left. A length not above the text's, or an empty fill, gives the text unchanged.",
             .search = "pad, center"))
