// Check characters of parcel tracking numbers and of the interleaved 2 of 5
// and Code 39 bar codes.
#include "codes/parcel_barcodes.hpp"

#include "codes/check_digits.hpp"
#include "registry/registry.hpp"

#include <array>
#include <memory>
#include <new>
#include <span>
#include <string_view>

using namespace velmo;
using namespace velmo::codes;

namespace {

// A capital letter of a tracking number counts as the digit at its position.
constexpr std::string_view UPSDigitFrom = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view UPSDigitTo = "23456789012345678901234567";
static_assert(UPSDigitFrom.size() == UPSDigitTo.size());

// Code 39 values: 0-9 for the digits, 10 plus the position here otherwise.
constexpr std::string_view code39DigitFrom = "ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
constexpr int CODE39_MODULUS = 43;
static_assert(code39DigitFrom.size() + 10 == CODE39_MODULUS);

using ByteValues = std::array<signed char, 256>;  // -1: the byte does not count

constexpr ByteValues digits_and(std::string_view from, auto value_at) {
    ByteValues t{};
    t.fill(-1);
    for (char d = '0'; d <= '9'; ++d) t[static_cast<unsigned char>(d)] = static_cast<signed char>(d - '0');
    for (std::size_t i = 0; i < from.size(); ++i)
        t[static_cast<unsigned char>(from[i])] = static_cast<signed char>(value_at(i));
    return t;
}
constexpr ByteValues UpsValues = digits_and(UPSDigitFrom, [](std::size_t i) { return UPSDigitTo[i] - '0'; });
constexpr ByteValues Code39Values = digits_and(code39DigitFrom, [](std::size_t i) { return 10 + i; });

constexpr int value_of(const ByteValues& values, char c) { return values[static_cast<unsigned char>(c)]; }

static_assert(value_of(UpsValues, 'A') == 2 && value_of(UpsValues, 'H') == 9 && value_of(UpsValues, 'I') == 0 &&
              value_of(UpsValues, 'Z') == 7 && value_of(UpsValues, 'a') == -1 && value_of(UpsValues, ' ') == -1);
static_assert(value_of(Code39Values, 'Z') == 35 && value_of(Code39Values, ' ') == 38 &&
              value_of(Code39Values, '%') == 42 && value_of(Code39Values, '*') == -1 &&
              value_of(Code39Values, 'a') == -1 && value_of(Code39Values, '\0') == -1);

constexpr std::size_t UPS_DATA_CHARACTERS = 15;
constexpr std::string_view UPS_PREFIX = "1Z ";
constexpr std::string_view UPS_PATTERN = "cccccc cc ccccccc";

// Collects up to 15 data characters after an exact "1Z" prefix into
// `destination` (room for 15 and the NUL) and returns their check digit:
// weights 1, 2, 1, 2, ... from the first, topped up to a multiple of 10.
int intern_upstn(const char* source, std::span<char, UPS_DATA_CHARACTERS + 1> destination) {
    const char* p = source;
    if (p[0] == UPS_PREFIX[0] && p[1] == UPS_PREFIX[1]) p += 2;
    std::size_t count = 0;
    int sum = 0;
    for (; *p && count < UPS_DATA_CHARACTERS; ++p) {
        int value = value_of(UpsValues, *p);
        if (value < 0) continue;
        sum = (sum + (count % 2 == 0 ? 1 : 2) * value) % 10;
        destination[count++] = *p;
    }
    destination[count] = '\0';
    return (10 - sum) % 10;
}

struct Code39Check {
    std::size_t kept = 0;  // Code 39 characters found, stored or not
    char check = '0';
};

// Keeps the Code 39 characters of `source` in order, as many as
// `destination` holds besides the NUL (an empty destination keeps none), and
// gives the check character of all of them.
Code39Check intern_code39(const char* source, std::span<char> destination) {
    Code39Check c;
    const std::size_t room = destination.empty() ? 0 : destination.size() - 1;
    int sum = 0;
    for (const char* p = source; *p; ++p) {
        int value = value_of(Code39Values, *p);
        if (value < 0) continue;
        sum = (sum + value) % CODE39_MODULUS;
        if (c.kept < room) destination[c.kept] = *p;
        ++c.kept;
    }
    if (!destination.empty()) destination[c.kept < room ? c.kept : room] = '\0';
    c.check = sum < 10 ? static_cast<char>('0' + sum) : code39DigitFrom[static_cast<std::size_t>(sum - 10)];
    return c;
}

// A heap copy with room for every byte of `text` and the NUL; holds nothing
// when no memory is left.
struct WorkingCopy {
    explicit WorkingCopy(const char* text)
        : size(std::strlen(text) + 1), bytes(new (std::nothrow) char[size]) {}
    bool ok() const { return bytes != nullptr; }
    std::span<char> room() { return {bytes.get(), size}; }
    const char* data() const { return bytes.get(); }

    std::size_t size;
    std::unique_ptr<char[]> bytes;
};

// `body` and one check character, or NULL when they would not fit a text result.
char* with_check(std::string_view body, char check) {
    if (body.size() + 1 > MAX_TEXT) return nullptr;
    TextWriter w;
    w.put(body).put(check);
    return w.release();
}

}  // namespace

int* upstncheck(const char* text) {
    if (any_null(text)) return nullptr;
    std::array<char, UPS_DATA_CHARACTERS + 1> data{};
    return result(intern_upstn(text, data));
}

char* upstn(const char* text) {
    if (any_null(text)) return nullptr;
    std::array<char, UPS_DATA_CHARACTERS + 1> data{};
    const int check = intern_upstn(text, data);
    TextWriter w;
    w.put(UPS_PREFIX);
    put_in_pattern(w, UPS_PATTERN, 'c', data.data());
    w.put(static_cast<char>('0' + check));
    return w.release();
}

// The 2 of 5 functions take every digit of the text, however many: the
// working copy is as long as the text.
int* twooffivecheck(const char* text) {
    if (any_null(text)) return nullptr;
    WorkingCopy digits(text);
    if (!digits.ok()) return nullptr;
    return result(intern_gtincheck(text, ANY_LENGTH, digits.room()));
}

char* twooffive(const char* text) {
    if (any_null(text)) return nullptr;
    WorkingCopy digits(text);
    if (!digits.ok()) return nullptr;
    const int check = intern_gtincheck(text, ANY_LENGTH, digits.room());
    return with_check(digits.data(), static_cast<char>('0' + check));
}

char* code39check(const char* text) {
    if (any_null(text)) return nullptr;
    const char check[] = {intern_code39(text, {}).check, '\0'};
    return text_result(check);
}

char* code39(const char* text) {
    if (any_null(text)) return nullptr;
    WorkingCopy kept(text);
    if (!kept.ok()) return nullptr;
    const Code39Check c = intern_code39(text, kept.room());
    return with_check(std::string_view(kept.data(), c.kept), c.check);
}

VELMO_FAMILY(codes_parcel_barcodes, "codes", "Parcel numbers, interleaved 2 of 5 and Code 39",
    VELMO_FN(upstncheck, .sample = "'1Z 999 AA1 01 2345678'", .expect = "4", .params = "tracking_number",
             .doc = "The check digit of a UPS tracking number: an exact leading \"1Z\" is skipped, then the first 15 digits and capital letters count (A = 2, B = 3, ... I = 0, ... Z = 7), weighted 1, 2, 1, 2, ... from the first; lower-case letters and other bytes are skipped.",
             .search = "check digit, UPS, parcel tracking"),
    VELMO_FN(upstn, .result_length = static_cast<int>(UPS_PREFIX.size() + UPS_PATTERN.size() + 1),
             .sample = "'1Z 999 AA1 01 2345678'", .expect = "1Z 999AA1 01 23456784", .params = "tracking_number",
             .doc = "\"1Z \", the 15 data characters grouped 6, 2 and 7 with single spaces, and the check digit of upstncheck. With fewer characters the grouping ends at the first missing one; '' gives \"1Z 0\".",
             .search = "check digit, UPS, parcel tracking"),
    VELMO_FN(twooffivecheck, .sample = "'12-34 56 7'", .expect = "0", .params = "code",
             .doc = "The GS1 modulo-10 check digit over every ASCII digit of the text, however many, for an interleaved 2 of 5 bar code; other bytes are skipped.",
             .search = "check digit, interleaved 2 of 5"),
    VELMO_FN(twooffive, .result_length = MAX_TEXT, .sample = "'1234567'", .expect = "12345670", .params = "code",
             .doc = "Every ASCII digit of the text followed by the check digit of twooffivecheck; NULL when that would be longer than 32765 characters.",
             .search = "check digit, bar code, interleaved 2 of 5"),
    VELMO_FN(code39check, .result_length = 1, .sample = "'A1'", .expect = "B", .params = "code",
             .doc = "The Code 39 modulo-43 check character: the sum of the values of the digits (0-9), capitals (A = 10 ... Z = 35) and of - . space $ / + % (36-42), modulo 43, as its character. Lower-case letters, '*' and other bytes are skipped.",
             .search = "check digit, Code 39"),
    VELMO_FN(code39, .result_length = MAX_TEXT, .sample = "'HELLO WORLD'", .expect = "HELLO WORLD.", .params = "code",
             .doc = "The Code 39 characters of the text in their order followed by the check character of code39check; NULL when that would be longer than 32765 characters.",
             .search = "check digit, bar code, Code 39"))
