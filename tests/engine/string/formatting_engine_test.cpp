// The text formatters through the engine: printf-style patterns against the
// engine's own numbers, telephone masks and e-mail domains against
// SUBSTRING, POSITION and TRIM, ROT13 against TRANSLATE-like REPLACE chains.
#include "text_samples.hpp"

#include "support/sweeps.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

using namespace velmo::engine;

TEST(StringTextFormattingEngine, PatternsFormatLikePrintf) {
    // Each expected text is printf's own, computed here.
    const double doubles[] = {0.0, -2.5, 2.5, 3.5, 3.14159, 1e10, -1e-5, 123456.789, 16777217.0};
    // integer marks the conversions that take an int, for which the double has to be rounded
    // before snprintf gets it.
    struct P { const char* pattern; bool integer; };
    const P patterns[] = {{"%.2f", false}, {"%+010.3e", false}, {"%g|", false}, {"%#a", false},
                          {"%d", true},    {"%x", true},         {"%-8i|", true}};
    for (double v : doubles)
        for (const P& p : patterns) {
            char want[128];
            if (p.integer) {
                // In the default rounding mode ties go to the even neighbour: 2.5 gives 2, 3.5
                // gives 4 and -2.5 gives -2. 1e10 is held at 2147483647; no listed value needs a
                // lower limit.
                double r = std::nearbyint(v);
                int n = r > 2147483647.0 ? 2147483647 : static_cast<int>(r);
                // %x reads an unsigned int, so -2 goes in as 4294967294 and prints as fffffffe.
                if (p.pattern[1] == 'x') std::snprintf(want, sizeof want, p.pattern, static_cast<unsigned>(n));
                else std::snprintf(want, sizeof want, p.pattern, n);
            } else {
                std::snprintf(want, sizeof want, p.pattern, v);
            }
            // Seventeen significant digits bring back the same double, so the engine formats
            // exactly the value snprintf was given.
            char literal[64];
            std::snprintf(literal, sizeof literal, "%.17g", v);
            EXPECT_EQ(eval("floattostr(CAST(" + std::string(literal) + " AS DOUBLE PRECISION), '" + p.pattern + "')")
                          .render(),
                      want)
                << p.pattern << " " << literal;
        }
    // inttostr against the engine's own decimal and hexadecimal-free forms.
    const std::string cte = rows("i * 7919 - 3000000 AS n, MOD(i, 90) + 32 AS code");
    expect_same(cte, "inttostr(n, '%d')", "CAST(n AS VARCHAR(12))");
    expect_same(cte, "inttostr(n, '[%+d]')", "'[' || IIF(n >= 0, '+' || n, CAST(n AS VARCHAR(12))) || ']'");
    // The sign counts towards the width of 12, so -3000000 becomes -00003000000, a minus and
    // eleven digits.
    expect_same(cte, "inttostr(n, '%012d')", "IIF(n < 0, '-' || LPAD(-n, 11, '0'), LPAD(n, 12, '0'))");
    expect_same(cte, "inttostr(n, '%ld')", "CAST(n AS VARCHAR(12))");
    expect_same(cte, "inttostr(code, '%c')", "ASCII_CHAR(code)");
    // A quarter of an integer needs at most two decimals, so neither side rounds: -2992081 gives
    // -748020.25.
    expect_same(cte, "floattostr(n / 4e0, '%.2f')", "CAST(CAST(n AS NUMERIC(18, 2)) / 4 AS VARCHAR(20))");
    // A pattern without a conversion comes back as it stands, while %s, %n or a second conversion
    // gives NULL. %lx still formats 32 bits, so -1 gives ffffffff.
    expect_renderings({
        {"floattostr(3.14159, '%.2f')", "3.14"}, {"floattostr(2.5, '%d')", "2"}, {"floattostr(3.5, '%d')", "4"},
        {"floattostr(1.5, 'Value')", "Value"}, {"floattostr(7.0, '%05.1f%%')", "007.0%"},
        {"floattostr(1.0, '%s')", "<null>"}, {"floattostr(1.0, '%n')", "<null>"}, {"inttostr(1, '%d %d')", "<null>"},
        {"inttostr(255, '%04X')", "00FF"}, {"inttostr(-1, '%lx')", "ffffffff"},
        {"inttostr(NULL, '%d')", "<null>"}, {"floattostr(1.0, NULL)", "<null>"},
    });
    if (longest_text_result() == velmo::MAX_TEXT) expect_renderings({{"CHAR_LENGTH(inttostr(5, '%99999999d'))", "32765"}});
}

namespace {

// md5sum's digest of the bytes.
std::string md5sum_of(const std::string& bytes) {
    std::string path = scratch_dir() + "/md5sum_input";
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        // Closing writes out the buffered bytes; md5sum, started next, could otherwise read a
        // short or empty file.
        std::fclose(f);
    }
    std::FILE* pipe = popen(("md5sum < '" + path + "'").c_str(), "r");
    char line[128] = "";
    if (!pipe || !std::fgets(line, sizeof line, pipe)) ADD_FAILURE() << "md5sum did not answer";
    if (pipe) pclose(pipe);
    std::remove(path.c_str());
    // The digest is the first 32 characters of md5sum's line. Without an answer the line stays
    // empty and so does the result, which then fails the caller's comparison as well.
    return std::string(line).substr(0, 32);
}

}  // namespace

TEST(StringTextFormattingEngine, Encryptmd5IsMd5sumOfTheBytes) {
    // Latin-1 bytes arrive unchanged in the digest, whatever their value.
    std::string all_bytes;
    for (int c = 1; c < 256; ++c) all_bytes += static_cast<char>(c);
    // The last text has 68 bytes, so it runs past MD5's 64-byte block with high bytes filling the
    // first one.
    const std::string texts[] = {"", "abc", "Stra\xDF" "e", all_bytes, std::string(longest_text_argument(), 'q'),
                                 std::string(64, '\xFF') + "tail"};
    for (const std::string& t : texts) {
        Value v = eval("encryptmd5(" + text_literal(t) + ")");
        EXPECT_EQ(v.render(), md5sum_of(t)) << t.size() << " bytes";
    }
    expect_renderings({{"encryptmd5(NULL)", "<null>"}, {"CHAR_LENGTH(encryptmd5(''))", "32"}});
    // A digest of each sample text: always 32 lower-case hexadecimal digits.
    expect_same_on_samples("CHAR_LENGTH(stripstringhold(encryptmd5(x), '0123456789abcdef'))", "32");
}

TEST(StringTextFormattingEngine, TelefonnrKeepsDigitsAndMasksTheLastOnes) {
    // On random texts: the kept characters are the digits (and a plus sign
    // before them), and masking replaces exactly the last ones.
    expect_same_on_samples("telefonnr(x, 0)", "stripstringhold(x, '0123456789')");
    // The mask may be longer than the number: two digits with a count of 4 give four characters,
    // not two.
    expect_same_on_samples("CHAR_LENGTH(telefonnr(x, ABS(n)))",
                           "MAXVALUE(CHAR_LENGTH(stripstringhold(x, '0123456789')), ABS(n))");
    // The expected text keeps the leading digits that the mask leaves over and appends one
    // asterisk per masked place. MAXVALUE holds the kept length at 0 when the count exceeds the
    // digits.
    expect_same_on_samples(
        "telefonnr(x, ABS(n))",
        "SUBSTRING(stripstringhold(x, '0123456789') FROM 1 FOR"
        " MAXVALUE(CHAR_LENGTH(stripstringhold(x, '0123456789')) - ABS(n), 0)) || vm_space(0) ||"
        " REPLACE(LPAD('', ABS(n), '*'), ' ', '*')");
    // A plus sign stays only in front of the first digit, so '1+2' loses it. A negative count
    // masks nothing.
    expect_renderings({
        {"telefonnr('+49 (30) 123-456', 3)", "+4930123***"}, {"telefonnr('0301234', 0)", "0301234"},
        {"telefonnr('12', 4)", "****"}, {"telefonnr('1+2', 0)", "12"}, {"telefonnr('0301234', -2)", "0301234"},
        {"telefonnr(NULL, 1)", "<null>"}, {"telefonnr('1', NULL)", "<null>"},
    });
}

TEST(StringTextFormattingEngine, DomainIsEverythingAfterTheFirstAtSign) {
    // Commas in the samples become at signs, so that one text can hold several of them.
    const std::string address = "REPLACE(x, ',', '@')";
    // Without an at sign the answer is the empty text, not NULL. Otherwise trailing spaces go too:
    // 'a@b@c ' is cut from position 3 and gives b@c.
    expect_same_on_samples("domainfromemail(" + address + ")",
                           "IIF(POSITION('@' IN " + address + ") = 0, '', rtrim(SUBSTRING(" + address +
                               " FROM POSITION('@' IN " + address + ") + 1)))");
    expect_renderings({
        {"domainfromemail('info@velmo.example')", "velmo.example"}, {"domainfromemail('nobody')", ""},
        {"domainfromemail('a@b@c ')", "b@c"}, {"domainfromemail(NULL)", "<null>"},
    });
}

TEST(StringTextFormattingEngine, Rot13TwiceIsTheText) {
    expect_same_on_samples("rot13(rot13(x))", "x");
    // Rotation keeps the case of a letter, so the order of the two steps doesn't matter: a becomes
    // N either way.
    expect_same_on_samples("vm_upper(rot13(x))", "rot13(vm_upper(x))");
    expect_same_on_samples("CHAR_LENGTH(rot13(x))", "CHAR_LENGTH(x)");
    expect_renderings({{"rot13('Hello, World!')", "Uryyb, Jbeyq!"}, {"rot13(NULL)", "<null>"}});
}
