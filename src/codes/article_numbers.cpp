// Check digits of article, logistics, book and serial numbers, and the
// numbers laid out with them.
#include "codes/article_numbers.hpp"

#include "codes/check_digits.hpp"
#include "registry/registry.hpp"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

using namespace velmo;
using namespace velmo::codes;

namespace {

// Turns free-form text into a check value or a fully written code, driven by one constant layout
// per kind of number. An exported function only pairs its text with a layout and goes to
// check_value for the number or to laid_out for the text. Both reject a null text first and then
// share checked, which collects the data digits into a fixed buffer and runs the modulo-10 or
// modulo-11 rule the layout names. The digit counts, buffer bounds and registered result lengths
// derive from the layout patterns, so a change to a pattern reaches all of them.
enum class Method { Gs1Modulo10, Modulo11 };

// How a code is checked and written: 'd' in the pattern takes the next data
// digit, any other character is written as it stands; `before_check` sits
// between the digits and the check character.
struct Layout {
    // A 'd' is always a slot, so it cannot serve as a literal separator.
    std::string_view pattern;
    // Kept apart from the pattern because it is written even when the pattern stops early for lack
    // of digits: an empty text under ISBN10 gives "-0".
    std::string_view before_check;
    Method method;

    constexpr std::size_t data_digits() const {
        return static_cast<std::size_t>(std::count(pattern.begin(), pattern.end(), 'd'));
    }
    // The check character counts as one position; the functions that collect digits take this
    // length and subtract the one again.
    constexpr std::size_t code_length() const { return data_digits() + 1; }
    // Length of the complete text without the NUL: ISBN13 has 15 pattern characters, one hyphen
    // and one check character, so 17. Short input gives a shorter text, never a longer one.
    constexpr int text_length() const { return static_cast<int>(pattern.size() + before_check.size() + 1); }
};

// Worked example: 9638507 weighted 3, 1, 3, ... from the right sums to 21+0+15+8+9+6+27 = 86, so
// the check digit is 4.
constexpr Layout GTIN8{"ddddddd", "", Method::Gs1Modulo10};
constexpr Layout UPC12{"ddddddddddd", "", Method::Gs1Modulo10};
constexpr Layout GTIN13{"dddddddddddd", "", Method::Gs1Modulo10};
constexpr Layout GTIN14{"ddddddddddddd", "", Method::Gs1Modulo10};
constexpr Layout NVE18{"ddddddddddddddddd", "", Method::Gs1Modulo10};
constexpr Layout ISBN13{"ddd-d-ddddd-ddd", "-", Method::Gs1Modulo10};
constexpr Layout ISBN10{"d-ddddd-ddd", "-", Method::Modulo11};
// No separator stands before the check character here, unlike in the two ISBN layouts: 0317847
// becomes 0317-8471.
constexpr Layout ISSN8{"dddd-ddd", "", Method::Modulo11};

// Sizes the digit buffer in Checked, so it must come from the layout with the most data digits; a
// longer layout would let the span built in checked reach past the array.
constexpr std::size_t LONGEST_DATA = NVE18.data_digits();
// Pins each pattern to its digit count, so a 'd' lost or added while editing a pattern stops the
// build instead of shifting the weights.
static_assert(GTIN8.data_digits() == 7 && UPC12.data_digits() == 11 && GTIN13.data_digits() == 12 &&
              GTIN14.data_digits() == 13 && LONGEST_DATA == 17 && ISBN13.data_digits() == 12 &&
              ISBN10.data_digits() == 9 && ISSN8.data_digits() == 7);

// Modulo 11 over data digits weighted 2, 3, 4, ... from the rightmost one:
// the value (0 to 10) that makes the full weighted sum a multiple of 11.
constexpr int modulo11_check_value(std::string_view digits) {
    // For 0317847 the products from the right are 14+12+32+35+6+21+0 = 120, which leaves 10 modulo
    // 11, so the check value is 1.
    int sum = 0;
    int weight = 2;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) sum = (sum + weight++ * digit_value(*it)) % 11;
    // The outer remainder turns 11 into 0 when the sum is already a multiple of 11, which also
    // covers the empty input.
    return (11 - sum) % 11;
}
static_assert(modulo11_check_value("080442957") == 10 && modulo11_check_value("0317847") == 1 &&
              modulo11_check_value("") == 0);

// The ISBN-10 and ISSN counterpart of intern_gtincheck.
int intern_isbn10(const char* source, std::size_t code_length, std::span<char> destination) {
    // The code length must be at least 1 for this subtraction; the layouts using it give 10 and 8.
    std::size_t count = collect_digits(source, code_length - 1, destination);
    // The view ends at the digits actually found, so with short input the last digit found takes
    // weight 2 and missing ones add nothing.
    return modulo11_check_value(std::string_view(destination.data(), count));
}

struct Checked {
    std::array<char, LONGEST_DATA + 1> digits{};  // NUL-terminated
    // 0 to 9 under modulo 10, 0 to 10 under modulo 11.
    int check = 0;
};

// Returns digits and check value together by value, so no caller has to manage a buffer.
Checked checked(const char* text, const Layout& layout) {
    Checked c;
    // Narrowed from the full array to this layout's digits plus the NUL, so the collector has
    // exactly the room it needs.
    std::span<char> destination(c.digits.data(), layout.data_digits() + 1);
    c.check = layout.method == Method::Gs1Modulo10 ? intern_gtincheck(text, layout.code_length(), destination)
                                                   : intern_isbn10(text, layout.code_length(), destination);
    return c;
}

// Gives the bare number, so a modulo-11 value of 10 stays 10 here, while laid_out writes it as X.
int* check_value(const char* text, const Layout& layout) {
    if (any_null(text)) return nullptr;
    return result(checked(text, layout).check);
}

// The digits in the code's pattern, then the check character.
char* laid_out(const char* text, const Layout& layout) {
    // Only a null text ends here; an empty one goes on with no digits and check value 0.
    if (any_null(text)) return nullptr;
    const Checked c = checked(text, layout);
    TextWriter w;
    // Stops at the first slot without a digit but keeps separators already passed: 0317 under
    // ISSN8 writes "0317-", and the check character 4 then follows to give "0317-4".
    put_in_pattern(w, layout.pattern, 'd', c.digits.data());
    w.put(layout.before_check);
    // Ten needs its own character because adding it to '0' would give a colon; only modulo 11 can
    // produce it.
    w.put(c.check == 10 ? 'X' : static_cast<char>('0' + c.check));
    return w.release();
}

}  // namespace

// Both functions of a pair must name the same layout, or the number returned and the character
// written would disagree.
int* gtin8check(const char* text) { return check_value(text, GTIN8); }
char* gtin8(const char* text) { return laid_out(text, GTIN8); }
int* upc12check(const char* text) { return check_value(text, UPC12); }
char* upc12(const char* text) { return laid_out(text, UPC12); }
int* gtin13check(const char* text) { return check_value(text, GTIN13); }
char* gtin13(const char* text) { return laid_out(text, GTIN13); }
int* gtin14check(const char* text) { return check_value(text, GTIN14); }
char* gtin14(const char* text) { return laid_out(text, GTIN14); }
int* nve18check(const char* text) { return check_value(text, NVE18); }
char* nve18(const char* text) { return laid_out(text, NVE18); }
int* isbn13check(const char* text) { return check_value(text, ISBN13); }
char* isbn13(const char* text) { return laid_out(text, ISBN13); }
int* isbn10check(const char* text) { return check_value(text, ISBN10); }
char* isbn10(const char* text) { return laid_out(text, ISBN10); }
int* issn8check(const char* text) { return check_value(text, ISSN8); }
char* issn8(const char* text) { return laid_out(text, ISSN8); }

// What the reference says of every member besides its own sentence.
#define DIGITS_RULE " Only the ASCII digits of the text count, every other byte is skipped; digits past the data digits are ignored."
// Appended to the entries whose pattern contains hyphens, where short input visibly cuts the
// grouping. It starts with a space because adjacent string literals join without one.
#define SHORT_RULE " With fewer digits the check covers those found and the pattern ends at the first missing digit."

// The text functions take their result length from the same layout that writes them, so the two
// cannot drift apart. Some samples show the normalising: the one for nve18 passes 18 digits ending
// in 0, and the last is dropped and recomputed as 5; the one for isbn13 comes back with its
// hyphens moved to the fixed pattern.
VELMO_FAMILY(codes_article_numbers, "codes", "Article, logistics, book and serial numbers",
    VELMO_FN(gtin8check, .sample = "'9638507'", .expect = "4", .params = "code",
             .doc = "The GS1 modulo-10 check digit (0-9) of the first 7 digits of a GTIN-8 (EAN-8)." DIGITS_RULE,
             .search = "check digit, EAN-8"),
    VELMO_FN(gtin8, .result_length = GTIN8.text_length(), .sample = "'9638507'", .expect = "96385074", .params = "code",
             .doc = "The first 7 digits followed by their GS1 check digit: a GTIN-8 with its check digit recomputed." DIGITS_RULE,
             .search = "check digit, EAN-8, bar code"),
    VELMO_FN(upc12check, .sample = "'03600029145'", .expect = "2", .params = "code",
             .doc = "The GS1 modulo-10 check digit (0-9) of the first 11 digits of a UPC-A." DIGITS_RULE,
             .search = "check digit, UPC"),
    VELMO_FN(upc12, .result_length = UPC12.text_length(), .sample = "'03600029145'", .expect = "036000291452",
             .params = "code",
             .doc = "The first 11 digits followed by their GS1 check digit: a 12-digit UPC-A." DIGITS_RULE,
             .search = "check digit, UPC, bar code"),
    VELMO_FN(gtin13check, .sample = "'400638133393'", .expect = "1", .params = "code",
             .doc = "The GS1 modulo-10 check digit (0-9) of the first 12 digits of a GTIN-13 (EAN-13)." DIGITS_RULE,
             .search = "check digit, EAN-13"),
    VELMO_FN(gtin13, .result_length = GTIN13.text_length(), .sample = "' 40-0638 1333 93x'",
             .expect = "4006381333931", .params = "code",
             .doc = "The first 12 digits followed by their GS1 check digit: a GTIN-13 with its check digit recomputed; '' gives \"0\"." DIGITS_RULE,
             .search = "check digit, EAN-13, bar code"),
    VELMO_FN(gtin14check, .sample = "'1001234567890'", .expect = "2", .params = "code",
             .doc = "The GS1 modulo-10 check digit (0-9) of the first 13 digits of a GTIN-14." DIGITS_RULE,
             .search = "check digit, GTIN-14"),
    VELMO_FN(gtin14, .result_length = GTIN14.text_length(), .sample = "'1001234567890'",
             .expect = "10012345678902", .params = "code",
             .doc = "The first 13 digits followed by their GS1 check digit: a GTIN-14." DIGITS_RULE,
             .search = "check digit, GTIN-14"),
    VELMO_FN(nve18check, .sample = "'34012345123456789'", .expect = "5", .params = "code",
             .doc = "The GS1 modulo-10 check digit (0-9) of the first 17 digits of an NVE (SSCC)." DIGITS_RULE,
             .search = "check digit, SSCC"),
    VELMO_FN(nve18, .result_length = NVE18.text_length(), .sample = "'340123451234567890'",
             .expect = "340123451234567895", .params = "code",
             .doc = "The first 17 digits followed by their GS1 check digit: an 18-digit NVE (SSCC)." DIGITS_RULE,
             .search = "check digit, SSCC, shipping container"),
    VELMO_FN(isbn13check, .sample = "'978-3-16-148410'", .expect = "0", .params = "isbn",
             .doc = "The GS1 modulo-10 check digit (0-9) of the first 12 digits of an ISBN-13." DIGITS_RULE,
             .search = "check digit, ISBN"),
    VELMO_FN(isbn13, .result_length = ISBN13.text_length(), .sample = "'978-3-16-148410'",
             .expect = "978-3-16148-410-0", .params = "isbn",
             .doc = "The first 12 digits in the fixed pattern ddd-d-ddddd-ddd, whatever the publisher, then a hyphen and the check digit." DIGITS_RULE SHORT_RULE,
             .search = "check digit, ISBN, book number, hyphenate"),
    VELMO_FN(isbn10check, .sample = "'080442957'", .expect = "10", .params = "isbn",
             .doc = "The modulo-11 check value (0-10; 10 is written X) of the first 9 digits of an ISBN-10." DIGITS_RULE,
             .search = "check digit, ISBN"),
    VELMO_FN(isbn10, .result_length = ISBN10.text_length(), .sample = "'080442957'", .expect = "0-80442-957-X",
             .params = "isbn",
             .doc = "The first 9 digits in the fixed pattern d-ddddd-ddd, then a hyphen and the check character (0-9 or X); '' gives \"-0\"." DIGITS_RULE SHORT_RULE,
             .search = "check digit, ISBN, book number, hyphenate"),
    VELMO_FN(issn8check, .sample = "'0317847'", .expect = "1", .params = "issn",
             .doc = "The modulo-11 check value (0-10; 10 is written X) of the first 7 digits of an ISSN." DIGITS_RULE,
             .search = "check digit, ISSN"),
    VELMO_FN(issn8, .result_length = ISSN8.text_length(), .sample = "'0317-847'", .expect = "0317-8471",
             .params = "issn",
             .doc = "The first 7 digits in the pattern dddd-ddd, directly followed by the check character (0-9 or X)." DIGITS_RULE SHORT_RULE,
             .search = "check digit, ISSN, serial number"))

#undef DIGITS_RULE
#undef SHORT_RULE
