// Text as a sequence of units: bytes for the 8-bit functions, code points of
// UTF-8 for their twins. A family writes its rule once as a template over
// the unit; TextUnits<Unit> reads an argument into units and writes units
// back into a result block.
#pragma once

#include "frame/frame.hpp"

#include <cstddef>
#include <string>
#include <string_view>

namespace velmo {

// The longest result of a UTF-8 twin, in characters: the engine's limit for
// a UTF8 CSTRING. At four bytes each it fits a result block.
inline constexpr std::size_t MAX_UTF8_CHARS = 8191;
static_assert(4 * MAX_UTF8_CHARS < RESULT_BLOCK_SIZE);
inline constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

// A Unicode scalar value: a code point that UTF-8 can carry.
constexpr bool is_scalar_value(std::uint32_t code) {
    return code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
}

struct Utf8Step {
    char32_t code;
    std::size_t length;  // bytes taken, at least 1
};

// The character at the front of a non-empty text. A malformed sequence
// gives U+FFFD for its longest start that could still have been a
// character (at least one byte), the rule Python's "replace" follows.
constexpr Utf8Step decode_utf8(std::string_view s) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return {lead, 1};
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    char32_t code;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return {REPLACEMENT_CHARACTER, 1};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= s.size()) return {REPLACEMENT_CHARACTER, i};
        const unsigned char c = byte(i);
        if (c < low || c > high) return {REPLACEMENT_CHARACTER, i};
        low = 0x80;
        high = 0xBF;
        code = (code << 6) | (c & 0x3F);
    }
    return {code, length};
}

// Writes the UTF-8 form of a scalar value at `out` (room for four bytes);
// answers the bytes written.
constexpr std::size_t encode_utf8(char32_t code, char* out) {
    if (code < 0x80) {
        out[0] = static_cast<char>(code);
        return 1;
    }
    if (code < 0x800) {
        out[0] = static_cast<char>(0xC0 | (code >> 6));
        out[1] = static_cast<char>(0x80 | (code & 0x3F));
        return 2;
    }
    if (code < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (code >> 12));
        out[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (code & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (code >> 18));
    out[1] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (code & 0x3F));
    return 4;
}

// The code points of a UTF-8 text, malformed sequences as U+FFFD. Throws
// std::bad_alloc, so callers run inside heap_guarded.
std::u32string decode_utf8_text(std::string_view s);

// Builds a UTF-8 result inside one block, like TextWriter but counting
// characters: appending past MAX_UTF8_CHARS is cut silently. Only scalar
// values are ever put, so the block always holds well-formed UTF-8.
class Utf8Writer {
public:
    Utf8Writer() : block_(static_cast<char*>(new_block())) {}
    Utf8Writer(const Utf8Writer&) = delete;
    Utf8Writer& operator=(const Utf8Writer&) = delete;

    bool ok() const { return block_ != nullptr; }
    std::size_t size() const { return count_; }  // characters
    bool full() const { return !block_ || count_ >= MAX_UTF8_CHARS; }

    Utf8Writer& put(char32_t c) {
        if (block_ && count_ < MAX_UTF8_CHARS) {
            bytes_ += encode_utf8(is_scalar_value(c) ? c : REPLACEMENT_CHARACTER, block_ + bytes_);
            ++count_;
        }
        return *this;
    }
    Utf8Writer& put(std::u32string_view s) {
        for (char32_t c : s) {
            if (full()) break;
            put(c);
        }
        return *this;
    }
    Utf8Writer& put(char32_t c, std::size_t count) {
        for (std::size_t i = 0; i < count && !full(); ++i) put(c);
        return *this;
    }
    char* release() {
        if (!block_) return nullptr;
        block_[bytes_] = '\0';
        char* out = block_;
        block_ = nullptr;
        return out;
    }

private:
    char* block_;
    std::size_t bytes_ = 0;
    std::size_t count_ = 0;
};

template <class Unit> struct TextUnits;

// Bytes: the argument itself, the 8-bit result rules.
template <> struct TextUnits<char> {
    using View = std::string_view;
    using Writer = TextWriter;
    static constexpr std::size_t MAX_RESULT = MAX_TEXT;
    class Text {
    public:
        explicit Text(const char* s) : view_(s) {}
        View view() const { return view_; }

    private:
        View view_;
    };
    // The unit a character code names: its low 8 bits.
    static constexpr char of_code(std::uint32_t code) { return static_cast<char>(code & 0xFFu); }
    static constexpr std::uint32_t code_of(char c) { return static_cast<unsigned char>(c); }
};

// Code points: the argument decoded, the result written back as UTF-8.
template <> struct TextUnits<char32_t> {
    using View = std::u32string_view;
    using Writer = Utf8Writer;
    static constexpr std::size_t MAX_RESULT = MAX_UTF8_CHARS;
    class Text {
    public:
        explicit Text(const char* s) : units_(decode_utf8_text(s)) {}
        View view() const { return units_; }

    private:
        std::u32string units_;
    };
    // The unit a character code names: the code point, or 0 (no character)
    // for a code that is no scalar value.
    static constexpr char32_t of_code(std::uint32_t code) { return is_scalar_value(code) ? code : 0; }
    static constexpr std::uint32_t code_of(char32_t c) { return c; }
};

template <class Unit> using UnitView = typename TextUnits<Unit>::View;
template <class Unit> using UnitText = typename TextUnits<Unit>::Text;
template <class Unit> using UnitWriter = typename TextUnits<Unit>::Writer;

// A result holding `s`, cut at the unit's longest result.
template <class Unit>
char* unit_result(UnitView<Unit> s) {
    UnitWriter<Unit> w;
    w.put(s);
    return w.release();
}

}  // namespace velmo
