/*
 * Converts 32-bit integers to and from digit texts. Reading with an alphabet goes through
 * read_digits, which looks each character up in a table built for that call; writing goes through
 * write_digits, which collects remainders and puts them out in reverse. The base-33 pair only
 * supplies a fixed base and alphabet to these two, while the hexadecimal pair has its own loops
 * over groups of four bits. Readers accept any character and wrap around. Each entry point turns
 * null arguments away before it reads through them, and no state outlasts a call.
 */
#include "conv/number_bases.hpp"

#include "registry/registry.hpp"

#include <array>
#include <cstdint>

namespace velmo {
namespace {

// Position of each byte's first occurrence in the alphabet, or the
// alphabet's length for a byte it lacks; built once per call, so reading a
// long text costs one pass over each.
class AlphabetPositions {
public:
    explicit AlphabetPositions(std::string_view alphabet) {
        values_.fill(static_cast<std::uint32_t>(alphabet.size()));
        // Runs from the last character to the first, so that for a repeated character the first
        // position is stored last and stands: in "aba" the 'a' gets 2, then 0.
        for (std::size_t i = alphabet.size(); i-- > 0;)
            values_[static_cast<unsigned char>(alphabet[i])] = static_cast<std::uint32_t>(i);
    }
    // Without the cast, a byte from 128 up would be a negative index wherever char is signed.
    std::uint32_t get_value_of(char c) const { return values_[static_cast<unsigned char>(c)]; }

private:
    std::array<std::uint32_t, 256> values_;
};

// Unsigned arithmetic wraps by definition; the cast back to int keeps the
// low 32 bits (two's complement), as the engine's integers wrap.
int read_digits(std::string_view digits, std::uint32_t base, std::string_view alphabet) {
    AlphabetPositions positions(alphabet);
    std::uint32_t result = 0;
    // "ff" in base 16 goes 0 * 16 + 15 = 15, then 15 * 16 + 15 = 255. A position at or above the
    // base is added whole and so carries into the higher digits.
    for (char c : digits) result = result * base + positions.get_value_of(c);
    return static_cast<int>(result);
}

char* write_digits(int value, int base, std::string_view alphabet) {
    // These bounds make every remainder, 0 to base - 1, a valid index into the alphabet, and a
    // base of at least 2 makes the division loop end.
    if (value < 0 || base < 2 || static_cast<std::size_t>(base) > alphabet.size()) return nullptr;
    char digits[32];  // 2147483647 in base 2 has 31 digits
    std::size_t n = 0;
    // The test comes last so that 0 still gets one digit. For 33 in base 33 the remainders are 0
    // and 1, stored as '1' and '2' and written in reverse as "21".
    do {
        digits[n++] = alphabet[static_cast<std::size_t>(value % base)];
        value /= base;
    } while (value != 0);
    TextWriter out;
    while (n > 0) out.put(digits[--n]);
    return out.release();
}

// Letters past F go on counting up to 35, so a value may need more than four bits; hextoint
// therefore adds it instead of merging bits.
int hex_digit_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    return 0;
}

}  // namespace
}  // namespace velmo

using namespace velmo;

int* convertfrombase(const char* digits, const int* base, const char* alphabet) {
    if (any_null(digits, base, alphabet)) return nullptr;
    // A negative base is not rejected: as unsigned it multiplies the same modulo 2^32, so '10' in
    // base -2 with the alphabet "01" gives -2.
    return result(read_digits(digits, static_cast<std::uint32_t>(*base), alphabet));
}

char* converttobase(const int* value, const int* base, const char* alphabet) {
    if (any_null(value, base, alphabet)) return nullptr;
    return write_digits(*value, *base, alphabet);
}

int* convertfrom33(const char* digits) {
    if (any_null(digits)) return nullptr;
    return result(read_digits(digits, BASE33, BASE33_ALPHABET));
}

char* convertto33(const int* value) {
    if (any_null(value)) return nullptr;
    return write_digits(*value, BASE33, BASE33_ALPHABET);
}

char* inttohex(const int* value, const int* width) {
    if (any_null(value, width)) return nullptr;
    char hex[9];
    std::size_t digits = 0;
    auto bits = static_cast<std::uint32_t>(*value);
    do {
        // Fills the buffer from hex[7] towards the front, so the digits need no reversal: 255 sets
        // hex[7] and hex[6], and the number starts at hex + 6. Unsigned bits shift in zeros, so
        // even -1 stops after eight digits.
        hex[8 - ++digits] = "0123456789abcdef"[bits & 0xF];
        bits >>= 4;
    } while (bits != 0);
    std::string_view number(hex + 8 - digits, digits);
    // In 64 bits, so that -INT_MIN has a value.
    std::int64_t field = *width < 0 ? -static_cast<std::int64_t>(*width) : *width;
    if (field > static_cast<std::int64_t>(MAX_TEXT)) return nullptr;
    // A field narrower than the number gives no fill and cuts nothing off: 255 with width 1 is
    // still "ff". The comparison also keeps the unsigned subtraction from wrapping.
    std::size_t fill = static_cast<std::size_t>(field) > digits ? static_cast<std::size_t>(field) - digits : 0;
    TextWriter out;
    if (*width >= 0) out.put('0', fill);
    out.put(number);
    if (*width < 0) out.put('0', fill);
    return out.release();
}

int* hextoint(const char* digits) {
    if (any_null(digits)) return nullptr;
    // '0x1F' runs 0, then 0 * 16 + 33 = 33 for the 'x', 33 * 16 + 1 = 529 and 529 * 16 + 15 =
    // 8479.
    std::uint32_t result_bits = 0;
    for (const char* p = digits; *p; ++p)
        result_bits = (result_bits << 4) + static_cast<std::uint32_t>(hex_digit_value(*p));
    return result(static_cast<int>(result_bits));
}

// The result_length of 7 for convertto33 follows from 33^6 = 1291467969, which is below
// 2147483647, so the largest int needs a seventh digit.
VELMO_FAMILY(conv_number_bases, "conv", "Number bases",
    VELMO_FN(convertfrombase, .sample = "'ff', 16, '0123456789abcdef'", .expect = "255",
             .params = "digits, base, alphabet",
             .doc = "The digits read in the base, each worth its first position in the alphabet (compared byte for byte); a character missing from the alphabet is worth the alphabet's length. Nothing is rejected, and the value wraps around like 32-bit arithmetic. '' gives 0.",
             .search = "number base, radix, parse number"),
    VELMO_FN(converttobase, .result_length = 31, .sample = "255, 2, '01'", .expect = "11111111",
             .params = "value, base, alphabet",
             .doc = "The value's digits in the base, most significant first, each the alphabet's character at its position; 0 gives the alphabet's first character. NULL for a negative value and for a base below 2 or beyond the alphabet's length.",
             .search = "number base, radix, binary, octal"),
    VELMO_FN(convertfrom33, .sample = "'10'", .expect = "34",
             .params = "digits",
             .doc = "convertfrombase in base 33 with the digits 123456789ABCDEFGHIJKLMNPQRSTUVWXY (no 0, no O); Z reads as 33 and any other character as 34.",
             .search = "base 33"),
    VELMO_FN(convertto33, .result_length = 7, .sample = "33", .expect = "21",
             .params = "value",
             .doc = "converttobase in base 33 with the digits 123456789ABCDEFGHIJKLMNPQRSTUVWXY (0 is \"1\"); NULL for a negative value.",
             .search = "base 33"),
    VELMO_FN(inttohex, .sample = "255, -4", .expect = "ff00",
             .params = "value, width",
             .doc = "Lower-case hexadecimal of the value as unsigned 32 bits (-1 is ffffffff), in a field of at least |width| characters filled with zeros: on the left for a positive width, on the right for a negative one. NULL for a field wider than 32765.",
             .search = "hex, hexadecimal"),
    VELMO_FN(hextoint, .sample = "'0x1F'", .expect = "8479",
             .params = "digits",
             .doc = "Four bits shifted in per character, keeping the low 32: 0-9 add their value, letters A-Z and a-z add 10 to 35, any other character adds 0 (so \"0x\" is no prefix and letters past f carry). '' gives 0.",
             .search = "hex, hexadecimal"))
