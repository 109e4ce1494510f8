// The phonetic codes through the engine, Latin-1 names included, and in a
// database of character set NONE.
#include "support/engine.hpp"

#include <gtest/gtest.h>

using namespace velmo::engine;

TEST(StringPhoneticEngine, NamesMeetUnderOneCode) {
    Database& db = shared_database();
    struct Case { const char* name; const char* soundex; const char* gsoundex; };
    // M\xFCller and Mueller meet under both codes, Robert and Rupert only under soundex. The
    // literal "\xD6" "2362" is split because a hexadecimal escape would otherwise swallow the
    // digits after it.
    const Case cases[] = {
        {"Robert", "R1630", "ROBRD"}, {"Rupert", "R1630", "RUBRD"}, {"Pfister", "P1236", "VYSDR"},
        {"M\xFCller", "M4600", "MYLR"}, {"Mueller", "M4600", "MYLR"}, {"Meyer", "M6000", "MAYR"},
        {"\xD6sterreich", "\xD6" "2362", "\xD6SDRAYC"}, {"Stra\xDF" "e", "S3600", "SDR"},
    };
    for (const Case& c : cases) {
        // Both codes come from one row, and at(0) throws if the query returns none.
        Row r = db.query("SELECT soundex(" + text_literal(c.name) + "), gsoundex(" + text_literal(c.name) +
                         ") FROM rdb$database")
                    .at(0);
        EXPECT_EQ(r[0].text, c.soundex) << c.name;
        EXPECT_EQ(r[1].text, c.gsoundex) << c.name;
    }
}
