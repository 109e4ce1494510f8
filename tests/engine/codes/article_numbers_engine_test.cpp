// Article, book and serial numbers through the engine: the documented cases,
// separators and Latin-1 bytes in the text, and text arguments of the longest
// length SQL can pass. (tests/engine/codes/stdnum_oracle.py compares them with
// python-stdnum on thousands of random texts.)
#include "support/sweeps.hpp"

#include <gtest/gtest.h>

using namespace velmo::engine;

TEST(CodesArticleNumbersEngine, DocumentedCases) {
    expect_renderings({
        {"gtin13check('400638133393')", "1"},
        {"gtin13('4006381333931')", "4006381333931"},
        {"gtin13(' 40-0638 1333 93x')", "4006381333931"},
        {"upc12('03600029145')", "036000291452"},
        {"gtin8('9638507')", "96385074"},
        {"gtin14check('1001234567890')", "2"},
        {"nve18check('34012345123456789')", "5"},
        {"isbn13('978-3-16-148410')", "978-3-16148-410-0"},
        {"isbn10('080442957')", "0-80442-957-X"},
        {"isbn10check('080442957')", "10"},
        {"isbn10check('354021034')", "2"},
        {"issn8('0317-847')", "0317-8471"},
        {"issn8check('0317847')", "1"},
        {"gtin13('')", "0"},
        {"isbn10('')", "-0"},
        {"issn8('no digits')", "0"},
        {"isbn13('9783')", "978-3--3"},
        {"gtin8(_ISO8859_1 x'B2B3B9' || '9638507')", "96385074"},
    });
}

TEST(CodesArticleNumbersEngine, LongestTextsStopAtTheDataDigits) {
    expect_renderings({
        {"nve18(RPAD('34012345123456789', 32765, '7'))", "340123451234567895"},
        {"isbn13check(LPAD('978316148410', 32765, '-'))", "0"},
        {"issn8(LPAD('0317847', 32765, _ISO8859_1 x'E9'))", "0317-8471"},
    });
}
