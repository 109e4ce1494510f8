#include "string/formatting.hpp"

#include "text_support.hpp"
#include "unit/uuid/oracle.hpp"
#include "unit/uuid/rfc1321_suite.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <regex>
#include <string>

using namespace velmo;
using velmo::test::text_of;

namespace {

// A result short enough for a failure message.
std::string shown(const std::string& s) { return s.size() > 60 ? s.substr(0, 60) + "…(" + std::to_string(s.size()) + ")" : s; }

std::string float_text(double v, const char* format) { return text_of(floattostr(&v, format)); }
std::string int_text(int v, const char* format) { return text_of(inttostr(&v, format)); }

}  // namespace

TEST(StringFormatting, Encryptmd5OfTheRfcSuiteAndOfRandomTextsIsHashlibs) {
    for (const auto& c : velmo::test::RFC1321_SUITE) EXPECT_EQ(text_of(encryptmd5(c.message)), c.digest) << c.message;
    EXPECT_EQ(text_of(encryptmd5(nullptr)), "<null>");

    // Random 8-bit texts of lengths around the 64-byte block edges and up to
    // the longest argument, one hexadecimal line each for Python.
    std::mt19937 rng(1321);
    std::vector<std::string> texts;
    for (int length : {55, 56, 63, 64, 65, 119, 120, 1000, 32767})
        for (int k = 0; k < 3; ++k) {
            std::string t;
            for (int i = 0; i < length; ++i) t += static_cast<char>(1 + rng() % 255);
            texts.push_back(t);
        }
    std::string input;
    for (const std::string& t : texts) {
        for (unsigned char b : t) {
            char two[3];
            std::snprintf(two, sizeof two, "%02x", b);
            input += two;
        }
        input += '\n';
    }
    std::vector<std::string> digests = velmo::test::python_lines(
        "import hashlib, sys\n"
        "for line in sys.stdin:\n"
        "    print(hashlib.md5(bytes.fromhex(line.strip())).hexdigest())\n",
        input);
    ASSERT_EQ(digests.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(text_of(encryptmd5(texts[i].c_str())), digests[i]) << "text " << i << " of " << texts[i].size() << " bytes";
}

TEST(StringFormatting, Telefonnr) {
    struct Case { const char* text; int masked; const char* expected; };
    const Case cases[] = {
        {"+49 (30) 123-456", 3, "+4930123***"}, {"0301234", 0, "0301234"}, {"12", 4, "****"},
        {"1+2", 0, "12"}, {"+49 (30) 123", 0, "+4930123"}, {"++49", 0, "+49"}, {"a+1", 0, "+1"},
        // The kept plus sign is a place like any digit.
        {"+12", 3, "***"}, {"+12", 2, "+**"},
        // A plus sign after the first kept character is dropped and takes no place.
        {"++4930123456", 3, "+4930123***"}, {"030 1234567 +49", 4, "03012345****"},
        {"", 0, ""}, {"", 2, "**"}, {"abc", 0, ""}, {"\xB2\xB3 1", 1, "*"},
        // A negative count masks nothing.
        {"0301234", -1, "0301234"}, {"0301234", INT_MIN, "0301234"},
    };
    for (const Case& c : cases) EXPECT_EQ(text_of(telefonnr(c.text, &c.masked)), c.expected) << c.text << " " << c.masked;
    // A count beyond the block fills it with asterisks and stops there.
    const int huge = INT_MAX;
    EXPECT_EQ(text_of(telefonnr("123", &huge)), std::string(MAX_TEXT, '*'));
    const std::string digits(40000, '7');
    const int three = 3;
    std::string masked = text_of(telefonnr(digits.c_str(), &three));
    EXPECT_EQ(masked, std::string(MAX_TEXT, '7'));  // the asterisks fall beyond the cut
}

TEST(StringFormatting, FloattostrPatterns) {
    struct Case { double value; const char* format; const char* expected; };
    const Case cases[] = {
        {3.14159, "%.2f", "3.14"}, {1.5, "Value", "Value"}, {7.0, "%05.1f%%", "007.0%"}, {1.0, "%s", "<null>"},
        {1.0, "", ""}, {1.0, "100%%", "100%"}, {2.5, "%-6.1f|", "2.5   |"}, {2.5, "%+e", "+2.500000e+00"},
        {0.1, "%A", "0X1.999999999999AP-4"}, {1e6, "%g", "1e+06"}, {2.5, "%lf", "2.500000"}, {3.5, "%#.0f", "4."},
        {2.0, "%.f", "2"}, {3.14159, "%..2f", "3.14"}, {3.0, "% f", " 3.000000"}, {-3.0, "%08.2f", "-0003.00"},
        // Integer conversions take the value rounded half to even through
        // "%.0f", beyond 32 bits the nearest bound.
        {2.5, "%d", "2"}, {3.5, "%d", "4"}, {-2.5, "%d", "-2"}, {-2.6, "%i", "-3"}, {255.4, "%#x", "0xff"},
        {-1.0, "%x", "ffffffff"}, {-1.0, "%u", "4294967295"}, {8.0, "%o", "10"}, {1e10, "%d", "2147483647"},
        {-1e300, "%d", "-2147483648"}, {2.5, "%5.3d", "  002"}, {NAN, "%d", "0"}, {INFINITY, "%d", "0"},
        // Everything else is refused.
        {1.0, "%", "<null>"}, {1.0, "abc%", "<null>"}, {1.0, "%d %d", "<null>"}, {1.0, "%f%f", "<null>"},
        {1.0, "%n", "<null>"}, {1.0, "%*d", "<null>"}, {1.0, "%.*f", "<null>"}, {1.0, "%1$d", "<null>"},
        {1.0, "%hhd", "<null>"}, {1.0, "%Lf", "<null>"}, {1.0, "%ld", "<null>"}, {1.0, "%llf", "<null>"},
        {1.0, "%c", "<null>"}, {1.0, "%p", "<null>"}, {1.0, "%'d", "<null>"}, {1.0, "%5%", "<null>"},
        {1.0, "%-", "<null>"}, {1.0, "%l", "<null>"}, {1.0, "%m", "<null>"}, {1.0, "%I d", "<null>"},
    };
    for (const Case& c : cases) EXPECT_EQ(float_text(c.value, c.format), c.expected) << c.format << " " << c.value;
}

TEST(StringFormatting, InttostrPatterns) {
    struct Case { int value; const char* format; const char* expected; };
    const Case cases[] = {
        {255, "%04X", "00FF"}, {1, "%d %d", "<null>"}, {42, "n = %d.", "n = 42."}, {-7, "%+5d", "   -7"},
        {7, "%-3d|", "7  |"}, {65, "%c", "A"}, {65, "%-3c|", "A  |"}, {255, "%#o", "0377"}, {0, "%.0d", ""},
        {-1, "%u", "4294967295"}, {-1, "%x", "ffffffff"}, {INT_MIN, "%d", "-2147483648"}, {5, "%%%d%%", "%5%"},
        // l changes nothing: long is 32 bits wide on the server's platform.
        {-1, "%ld", "-1"}, {INT_MIN, "%li", "-2147483648"}, {-1, "%lx", "ffffffff"}, {255, "%lX", "FF"},
        // Meaningless flags are ignored as glibc ignores them.
        {65, "%05c", "    A"}, {65, "%.3c", "A"}, {12, "%#d", "12"},
        {1, "%f", "<null>"}, {1, "%lc", "<null>"}, {1, "%hd", "<null>"}, {1, "%lld", "<null>"}, {1, "%s", "<null>"},
        {1, "%n", "<null>"}, {1, "%*d", "<null>"}, {1, "%2$d", "<null>"}, {1, "%zd", "<null>"}, {1, "%jd", "<null>"},
        {1, "%d%", "<null>"}, {1, "%c%c", "<null>"},
    };
    for (const Case& c : cases) EXPECT_EQ(int_text(c.value, c.format), c.expected) << c.format << " " << c.value;
    const char* none = nullptr;
    const int one = 1;
    const double half = 0.5;
    EXPECT_EQ(text_of(inttostr(nullptr, "%d")), "<null>");
    EXPECT_EQ(text_of(inttostr(&one, none)), "<null>");
    EXPECT_EQ(text_of(floattostr(&half, none)), "<null>");
}

TEST(StringFormatting, WidthsAndPrecisionsBeyondTheBlockAreCut) {
    struct Case { const char* format; std::size_t length; char last; };
    const Case cases[] = {
        {"%99999999999999999999d", MAX_TEXT, '5'}, {"%40000d", MAX_TEXT, '5'}, {"%-40000d", MAX_TEXT, ' '},
        {"%.40000d", MAX_TEXT, '5'}, {"ab%32765d", MAX_TEXT, ' '}, {"%032766X", MAX_TEXT, '5'},
    };
    for (const Case& c : cases) {
        std::string s = int_text(5, c.format);
        EXPECT_EQ(s.size(), c.length) << c.format;
        if (!s.empty()) {
            EXPECT_EQ(s.back(), c.last) << c.format;
        }
    }
    std::string f = float_text(1e308, "%.4294967296f");
    EXPECT_EQ(f.size(), MAX_TEXT);
    EXPECT_EQ(f.substr(0, 4), "1000");
    EXPECT_EQ(float_text(-1.5, "%99999e").size(), MAX_TEXT);
    // Each "%%" is one percent sign; literals too are cut at the block.
    EXPECT_TRUE(float_text(1.0, std::string(70000, '%').c_str()) == std::string(MAX_TEXT, '%'));
    EXPECT_TRUE(float_text(1.0, std::string(40000, 'a').c_str()) == std::string(MAX_TEXT, 'a'));
}

namespace {

// The accepted patterns as a regular expression: literals and "%%" around at
// most one conversion: group 2 holds its flags and width, 3 its full stops,
// 4 the rest; the conversion's tail must then match the function's own list.
const std::regex PATTERN_SHAPE(R"(((?:[^%]|%%)*)(?:(%[-+ #]*[0-9]*)(\.*)([0-9]*l?[A-Za-z]))?((?:[^%]|%%)*))");
const std::regex DOUBLE_CONVERSION(R"([0-9]*([diouxX]|l?[eEfFgGaA]))");
const std::regex INTEGER_CONVERSION(R"([0-9]*(l?[diouxX]|c))");

struct Accepted {
    bool ok = false;
    std::string format;  // the pattern with one full stop, as C writes it
    char byte = 0;       // the conversion byte, 0 for none
    bool is_long = false;
};

Accepted accepted(const std::string& pattern, const std::regex& conversion) {
    std::smatch m;
    if (!std::regex_match(pattern, m, PATTERN_SHAPE)) return {};
    if (!m[2].matched) return {true, pattern};
    std::string tail = m[4].str();
    if (!std::regex_match(tail, conversion)) return {};
    return {true, m[1].str() + m[2].str() + (m[3].length() ? "." : "") + tail + m[5].str(), tail.back(),
            tail.size() > 1 && tail[tail.size() - 2] == 'l'};
}

// printf's own rendering of an accepted pattern, cut like a result block.
template <class T>
std::string printed(const std::string& format, T value) {
    int n = std::snprintf(nullptr, 0, format.c_str(), value);
    std::string out(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), format.c_str(), value);
    return std::string(out.c_str()).substr(0, MAX_TEXT);
}

bool is_signed_byte(char byte) { return byte == 'd' || byte == 'i' || byte == 'c'; }

std::string oracle_for_int(const Accepted& a, int value) {
    // With l, printf of a long only 32 bits wide, as on the server's platform.
    if (a.is_long)
        return is_signed_byte(a.byte) ? printed(a.format, static_cast<long>(value))
                                      : printed(a.format, static_cast<unsigned long>(static_cast<std::uint32_t>(value)));
    return is_signed_byte(a.byte) ? printed(a.format, value) : printed(a.format, static_cast<unsigned>(value));
}

std::string oracle_for_double(const Accepted& a, double value) {
    if (a.byte == 0) return printed(a.format, 0);
    if (std::string_view("eEfFgGaA").find(a.byte) != std::string_view::npos) return printed(a.format, value);
    // Rounded half to even; beyond 32 bits the nearest bound.
    double r = std::nearbyint(value);
    return oracle_for_int(a, r >= 2147483647.0 ? INT_MAX : r <= -2147483648.0 ? INT_MIN : static_cast<int>(r));
}

const double DOUBLES[] = {3.14159, -2.5, 1e300, 65.0};
const int INTS[] = {255, -1, INT_MIN, 65, 0};

// Runs both formatters on one pattern: refused exactly when the shape is
// refused, otherwise printf's rendering; returns the number of mismatches.
int check_pattern(const std::string& pattern) {
    int mismatches = 0;
    Accepted as_double = accepted(pattern, DOUBLE_CONVERSION);
    for (double v : DOUBLES) {
        std::string got = float_text(v, pattern.c_str());
        std::string want = as_double.ok ? oracle_for_double(as_double, v) : "<null>";
        if (got != want && mismatches++ < 5) ADD_FAILURE() << "floattostr(" << v << ", '" << pattern << "') gave '" << shown(got) << "', not '" << shown(want) << "'";
    }
    Accepted as_int = accepted(pattern, INTEGER_CONVERSION);
    for (int v : INTS) {
        std::string got = int_text(v, pattern.c_str());
        std::string want = !as_int.ok ? "<null>" : as_int.byte ? oracle_for_int(as_int, v) : printed(as_int.format, 0);
        if (got != want && mismatches++ < 5) ADD_FAILURE() << "inttostr(" << v << ", '" << pattern << "') gave '" << shown(got) << "', not '" << shown(want) << "'";
    }
    return mismatches;
}

}  // namespace

TEST(StringFormatting, EveryShortPatternIsRefusedOrPrintedAsPrintfDoes) {
    const std::string alphabet = "%diouxXcfFeEgGaAsnphlLqjzt*$.019-+ #'I";
    std::vector<std::string> patterns{""};
    for (std::size_t length = 1, from = 0; length <= 3; ++length) {
        std::size_t to = patterns.size();
        for (std::size_t k = from; k < to; ++k)
            for (char c : alphabet) patterns.push_back(patterns[k] + c);
        from = to;
    }
    int mismatches = 0;
    for (const std::string& p : patterns) mismatches += check_pattern(p);
    EXPECT_EQ(mismatches, 0) << " of " << patterns.size() << " patterns";
}

TEST(StringFormatting, RandomLongerPatternsAreRefusedOrPrintedAsPrintfDoes) {
    std::mt19937 rng(20090128);
    auto pick = [&](std::string_view from) { return from[rng() % from.size()]; };
    int mismatches = 0;
    for (int n = 0; n < 10000; ++n) {
        // Mostly well-formed conversions with noise, so both sides of the
        // validator get exercised.
        std::string p;
        int pieces = 1 + static_cast<int>(rng() % 4);
        for (int k = 0; k < pieces; ++k) {
            switch (rng() % 4) {
                case 0: p += pick("ab %-.9"); p += pick("xyz%=."); break;
                case 1: p += "%%"; break;
                default:
                    p += '%';
                    for (int f = static_cast<int>(rng() % 4); f > 0; --f) p += pick("-+ #0");
                    for (int d = static_cast<int>(rng() % 3); d > 0; --d) p += pick("0123456789");
                    for (int d = static_cast<int>(rng() % 3); d > 0; --d) p += '.';
                    for (int d = static_cast<int>(rng() % 3); d > 0; --d) p += pick("0123456789");
                    if (rng() % 3 == 0) p += pick("lhLjzq*$");
                    p += pick("diouxXcfFeEgGaAsnp%lC");
            }
        }
        mismatches += check_pattern(p);
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(StringFormatting, Domainfromemail) {
    struct Case { const char* text; const char* expected; };
    const Case cases[] = {
        {"info@velmo.example", "velmo.example"}, {"no address", ""}, {"", ""}, {"a@b@c", "b@c"},
        {"@", ""}, {"x@ host \t\n", " host"}, {"x@\xE9t\xE9.fr ", "\xE9t\xE9.fr"},
    };
    for (const Case& c : cases) EXPECT_EQ(text_of(domainfromemail(c.text)), c.expected) << c.text;
}

TEST(StringFormatting, Rot13) {
    EXPECT_EQ(text_of(rot13("Hello, World!")), "Uryyb, Jbeyq!");
    EXPECT_EQ(text_of(rot13("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ")),
              "nopqrstuvwxyzabcdefghijklmNOPQRSTUVWXYZABCDEFGHIJKLM");
    // Every byte: letters move within their case, others stay, twice is the text.
    std::string all;
    for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
    std::string once = text_of(rot13(all.c_str()));
    ASSERT_EQ(once.size(), all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(all[i]);
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        EXPECT_EQ(once[i] != all[i], letter) << static_cast<int>(c);
    }
    EXPECT_EQ(text_of(rot13(once.c_str())), all);
}
