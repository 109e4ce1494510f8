#include "conv/roman_numerals.hpp"

#include "registry/registry.hpp"

#include <climits>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace velmo {
namespace {

// Parallel tables, written greedily from the last entry down.
constexpr int ArabicTab[] = {1, 4, 5, 9, 10, 40, 50, 90, 100, 400, 500, 900, 1000};
constexpr std::string_view RomanTab[] = {"I", "IV", "V", "IX", "X", "XL", "L", "XC", "C", "CD", "D", "CM", "M"};
static_assert(std::size(ArabicTab) == std::size(RomanTab));
constexpr int LARGEST_WRITTEN = 200000;

// 0 for a character that is no Roman letter. Only ASCII letters count, so no
// locale can turn another byte into one.
int letter_value(char c) {
    switch (c) {
        case 'I': case 'i': return 1;
        case 'V': case 'v': return 5;
        case 'X': case 'x': return 10;
        case 'L': case 'l': return 50;
        case 'C': case 'c': return 100;
        case 'D': case 'd': return 500;
        case 'M': case 'm': return 1000;
        default: return 0;
    }
}

}  // namespace
}  // namespace velmo

using namespace velmo;

int* roman2arabic(const char* numeral) {
    if (any_null(numeral)) return nullptr;
    // 64 bits: a text of millions of "M" cannot overflow the sum.
    std::int64_t sum = 0;
    int previous = 0;
    for (const char* p = numeral; *p; ++p) {
        int v = letter_value(*p);
        if (v == 0) return result(-1);
        sum += previous < v ? -previous : previous;
        previous = v;
    }
    sum += previous;
    // A sum past the 32-bit range is no value this function can give.
    return result(sum > INT_MAX ? -1 : static_cast<int>(sum));
}

char* arabic2roman(const int* value) {
    if (any_null(value)) return nullptr;
    int rest = *value > LARGEST_WRITTEN ? 0 : *value;
    TextWriter out;
    for (std::size_t index = std::size(ArabicTab); index-- > 0;)
        for (; rest >= ArabicTab[index]; rest -= ArabicTab[index]) out.put(RomanTab[index]);
    return out.release();
}

VELMO_FAMILY(conv_roman_numerals, "conv", "Roman numerals",
    VELMO_FN(roman2arabic, .sample = "'mcmxcix'", .expect = "1999",
             .params = "numeral",
             .doc = "The value of a Roman numeral in either case: each letter counts negative before a letter worth more, positive otherwise, so non-canonical forms are read too (IIII is 4, IM 999). '' gives 0; any character other than I V X L C D M gives -1.",
             .search = "Roman numerals"),
    VELMO_FN(arabic2roman, .result_length = 215, .sample = "1999", .expect = "MCMXCIX",
             .params = "value",
             .doc = "The canonical Roman numeral; above 3999 one M per thousand (200000 gives 200 of them). '' for 0 and below and above 200000.",
             .search = "Roman numerals"))
