// Small text formatters. The number formatters hand a caller's pattern to
// printf-style formatting, so the pattern is parsed first and only a
// conversion rebuilt from its parsed parts reaches snprintf: no pattern can
// read an argument that is not passed or write through one.
#include "string/formatting.hpp"

#include "registry/registry.hpp"
#include "string/characters.hpp"
#include "uuid/md5.hpp"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

using namespace velmo;

namespace {

// The conversions a pattern may use: floattostr takes "diouxX" and the
// floating bytes (those optionally after l), inttostr takes "diouxX"
// (optionally after l) and c.
enum class PatternFor { Double, Integer };

// One conversion as the pattern wrote it, width and precision already cut to
// what a result block can show.
struct Conversion {
    std::string flags;  // of "-+ #0", each at most once
    int width = -1;     // -1: none
    int precision = -1; // -1: none
    bool long_modifier = false;
    char byte = 0;
};

// A pattern that passed validation: literal text before and after (with
// "%%" already turned into "%") and at most one conversion.
struct Pattern {
    std::string before;
    std::optional<Conversion> conversion;
    std::string after;
};

constexpr std::string_view FLAG_BYTES = "+- #";
constexpr std::string_view INTEGER_BYTES = "diouxX";
constexpr std::string_view FLOATING_BYTES = "eEfFgGaA";

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
constexpr bool is_one_of(char c, std::string_view set) { return c != '\0' && set.find(c) != set.npos; }

// Reads a run of decimal digits, saturating at what a block can show.
int read_count(std::string_view s, std::size_t& i) {
    long long n = 0;
    while (i < s.size() && is_digit(s[i])) {
        n = n * 10 + (s[i++] - '0');
        if (n > static_cast<long long>(MAX_TEXT)) n = MAX_TEXT;
    }
    return static_cast<int>(n);
}

void add_flag(std::string& flags, char f) {
    if (flags.find(f) == flags.npos) flags += f;
}

// The conversion after a '%' at s[i - 1]; leaves i after its last byte.
std::optional<Conversion> read_conversion(std::string_view s, std::size_t& i, PatternFor kind) {
    Conversion c;
    while (i < s.size() && is_one_of(s[i], FLAG_BYTES)) add_flag(c.flags, s[i++]);
    // A width written with leading zeros ("%05.1f") asks for zero padding.
    if (i < s.size() && s[i] == '0') add_flag(c.flags, '0');
    if (i < s.size() && is_digit(s[i])) {
        c.width = read_count(s, i);
        if (c.width == 0) c.width = -1;
    }
    // Several full stops act as one.
    bool stop = false;
    while (i < s.size() && s[i] == '.') stop = true, ++i;
    if (stop) c.precision = read_count(s, i);
    if (i < s.size() && s[i] == 'l') c.long_modifier = true, ++i;
    if (i >= s.size()) return std::nullopt;
    c.byte = s[i++];
    const bool integer = is_one_of(c.byte, INTEGER_BYTES);
    if (kind == PatternFor::Double) {
        if (!(integer && !c.long_modifier) && !is_one_of(c.byte, FLOATING_BYTES)) return std::nullopt;
    } else if (!integer && !(c.byte == 'c' && !c.long_modifier)) {
        return std::nullopt;
    }
    return c;
}

// A conversion for snprintf that only uses what C defines: '#' is dropped
// where it has no meaning (d, i, u, c), as are zero padding and a precision
// for c; glibc ignores them there anyway.
std::string conversion_format(const Conversion& c) {
    std::string f = "%";
    for (char flag : c.flags) {
        if (flag == '#' && is_one_of(c.byte, "diuc")) continue;
        if (flag == '0' && c.byte == 'c') continue;
        f += flag;
    }
    char count[16];
    if (c.width > 0) f.append(count, static_cast<std::size_t>(std::snprintf(count, sizeof count, "%d", c.width)));
    if (c.precision >= 0 && c.byte != 'c')
        f.append(count, static_cast<std::size_t>(std::snprintf(count, sizeof count, ".%d", c.precision)));
    return f + c.byte;  // an l has been validated and is left out
}

// snprintf of one value into a string of whatever length it takes (width
// and precision are cut beforehand, so this stays near a block's size).
template <class T>
std::optional<std::string> formatted(const std::string& format, T value) {
    int n = std::snprintf(nullptr, 0, format.c_str(), value);
    if (n < 0) return std::nullopt;
    std::string out(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), format.c_str(), value);
    out.resize(static_cast<std::size_t>(n));
    return out;
}

// The 32-bit integer an integer conversion of floattostr formats: the value
// printed with "%.0f" (rounding half to even) and read back, beyond the
// 32-bit range the nearest bound; NaN and infinities read as 0.
int rounded_integer(double value) {
    char digits[400];  // "%.0f" of the largest double has 309 digits
    std::snprintf(digits, sizeof digits, "%.0f", value);
    long long n = std::strtoll(digits, nullptr, 10);
    if (n > INT_MAX) return INT_MAX;
    if (n < INT_MIN) return INT_MIN;
    return static_cast<int>(n);
}

// The integer conversion of a 32-bit value with its own argument type:
// unsigned for o, u, x, X. An l changes nothing: long is 32 bits wide on the
// server's 32-bit x86 platform, and the text is the same on every build.
std::optional<std::string> formatted_integer(const Conversion& c, int value) {
    const std::string format = conversion_format(c);
    const bool is_signed = is_one_of(c.byte, "dic");
    return is_signed ? formatted(format, value) : formatted(format, static_cast<unsigned>(value));
}

char* pattern_result(const Pattern& p, const std::optional<std::string>& converted) {
    if (!converted) return nullptr;
    TextWriter w;
    w.put(p.before).put(*converted).put(p.after);
    return w.release();
}

// Validates a caller's pattern; nullopt for anything outside the accepted
// forms (a second conversion, '*', '$', another length modifier or
// conversion byte, a lone '%').
std::optional<Pattern> parse_pattern(std::string_view s, PatternFor kind) {
    Pattern p;
    for (std::size_t i = 0; i < s.size();) {
        std::string& literal = p.conversion ? p.after : p.before;
        if (s[i] != '%') {
            literal += s[i++];
        } else if (i + 1 < s.size() && s[i + 1] == '%') {
            literal += '%';
            i += 2;
        } else {
            if (p.conversion) return std::nullopt;  // a second conversion
            ++i;
            p.conversion = read_conversion(s, i, kind);
            if (!p.conversion) return std::nullopt;
        }
    }
    return p;
}

}  // namespace

char* encryptmd5(const char* text) {
    if (any_null(text)) return nullptr;
    MD5Context context;
    MD5Init(&context);
    MD5Update(&context, reinterpret_cast<const unsigned char*>(text), static_cast<unsigned>(std::strlen(text)));
    unsigned char digest[MD5_DIGEST_LENGTH_BYTES];
    MD5Final(digest, &context);
    constexpr std::string_view HEX_DIGITS = "0123456789abcdef";
    TextWriter w;
    for (unsigned char b : digest) w.put(HEX_DIGITS[b >> 4]).put(HEX_DIGITS[b & 15]);
    return w.release();
}

char* telefonnr(const char* text, const int* masked) {
    if (any_null(text, masked)) return nullptr;
    const std::size_t hidden = *masked < 0 ? 0 : static_cast<std::size_t>(*masked);
    std::size_t kept = 0;
    for (const char* p = text; *p; ++p)
        if (is_digit(*p) || (*p == '+' && kept == 0)) ++kept;
    // The last `hidden` places of max(kept, hidden) become asterisks.
    std::size_t shown = kept > hidden ? kept - hidden : 0;
    TextWriter w;
    std::size_t written = 0;
    for (const char* p = text; *p && written < shown; ++p)
        if (is_digit(*p) || (*p == '+' && written == 0)) w.put(*p), ++written;
    w.put('*', hidden);
    return w.release();
}

char* floattostr(const double* value, const char* format) {
    if (any_null(value, format)) return nullptr;
    return heap_guarded([&]() -> char* {
        std::optional<Pattern> p = parse_pattern(format, PatternFor::Double);
        if (!p) return nullptr;
        if (!p->conversion) return pattern_result(*p, std::string());
        const Conversion& c = *p->conversion;
        if (is_one_of(c.byte, FLOATING_BYTES)) return pattern_result(*p, formatted(conversion_format(c), *value));
        return pattern_result(*p, formatted_integer(c, rounded_integer(*value)));
    });
}

char* inttostr(const int* value, const char* format) {
    if (any_null(value, format)) return nullptr;
    return heap_guarded([&]() -> char* {
        std::optional<Pattern> p = parse_pattern(format, PatternFor::Integer);
        if (!p) return nullptr;
        if (!p->conversion) return pattern_result(*p, std::string());
        return pattern_result(*p, formatted_integer(*p->conversion, *value));
    });
}

char* domainfromemail(const char* text) {
    if (any_null(text)) return nullptr;
    const char* at = std::strchr(text, '@');
    if (!at) return text_result("");
    std::string_view domain(at + 1);
    while (!domain.empty() && is_whitespace(domain.back())) domain.remove_suffix(1);
    return text_result(domain);
}

char* rot13(const char* text) {
    if (any_null(text)) return nullptr;
    TextWriter w;
    for (const char* p = text; *p; ++p) {
        char c = *p;
        if (c >= 'a' && c <= 'z') c = static_cast<char>('a' + (c - 'a' + 13) % 26);
        else if (c >= 'A' && c <= 'Z') c = static_cast<char>('A' + (c - 'A' + 13) % 26);
        w.put(c);
    }
    return w.release();
}

VELMO_FAMILY(string_formatting, "string", "Text formatting",
    VELMO_FN(encryptmd5, .result_length = 32, .sample = "'abc'", .expect = "900150983cd24fb0d6963f7d28e17f72",
             .params = "text",
             .doc = "The MD5 digest of the text's bytes as 32 lower-case hexadecimal digits; the empty text gives d41d8cd98f00b204e9800998ecf8427e.",
             .charset_note = "The digest is of the Latin-1 bytes: é is digested as the one byte E9 in a UTF8 database too.",
             .search = "hash, MD5, digest, checksum"),
    VELMO_FN(telefonnr, .sample = "'+49 (30) 123-456', 3", .expect = "+4930123***",
             .params = "text, masked",
             .doc = "The digits of the text (and a plus sign before the first of them), the last `masked` places of max(digits, masked) replaced by asterisks: masked 0 keeps every digit, a count at or above the number of digits gives that many asterisks. A negative count masks nothing.",
             .search = "phone number, mask"),
    VELMO_FN(floattostr, .sample = "7.0, '%05.1f%%'", .expect = "007.0%",
             .params = "value, pattern",
             .doc = "The value through a printf-style pattern: literals, %% and at most one conversion of flags +- #, width, precision and one of diouxX (the value rounded half to even, beyond 32 bits the nearest bound) or eEfFgGaA (optionally after l). Any other pattern (%s, %n, *, $, h, L, a second conversion) gives NULL; widths and precisions are cut at 32765.",
             .search = "format number, printf"),
    VELMO_FN(inttostr, .sample = "255, '%04X'", .expect = "00FF",
             .params = "value, pattern",
             .doc = "The integer through a printf-style pattern with at most one conversion of diouxX (optionally after l, which changes nothing: long is 32 bits wide, %lx of -1 is ffffffff) or c. Any other pattern gives NULL; widths and precisions are cut at 32765.",
             .search = "format number, printf, hex"),
    VELMO_FN(domainfromemail, .sample = "'info@velmo.example  '", .expect = "velmo.example",
             .params = "address",
             .doc = "Everything after the first at sign, trailing whitespace removed; the empty text when there is no at sign.",
             .search = "e-mail, domain"),
    VELMO_FN(rot13, .sample = "'Hello, World!'", .expect = "Uryyb, Jbeyq!",
             .params = "text",
             .doc = "Each letter A-Z and a-z moved 13 places on in its own case; every other byte unchanged. Twice gives the text back.",
             .search = "ROT13, obfuscate"))
