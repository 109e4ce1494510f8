// The text capacity of the edition under test: a text argument or result of
// exactly the longest length passes whole; one byte more fails with the
// engine's "string right truncation" where the declaration refuses it, and
// never comes back silently cut short of what the caller asked.
#include "support/engine.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

using namespace velmo::engine;

namespace {

std::string repeated(std::size_t n, const char* fill = "ab\xE9") {
    return "RPAD(_ISO8859_1 '', " + std::to_string(n) + ", _ISO8859_1 '" + fill + "')";
}

// The statement fails, and says why: the engine's "string right truncation"
// with the length the declaration allows first, then the length it was given.
void expect_truncation(const std::string& sql, std::size_t allowed, std::size_t given) {
    try {
        shared_database().query(sql);
        ADD_FAILURE() << "no error from " << sql;
    } catch (const EngineError& e) {
        const std::string why = "; string right truncation; expected length " + std::to_string(allowed) +
                                ", actual " + std::to_string(given) + "; ";
        EXPECT_NE(std::string(e.what()).find(why), std::string::npos) << e.what();
    }
}

}  // namespace

TEST(TextCapacityEngine, AnArgumentOfTheCapacityPassesAndOneByteMoreFails) {
    Database& db = shared_database();
    const std::size_t n = longest_text_argument();
    // stringlength sees every byte; a text result holds at most MAX_TEXT.
    const std::pair<std::string, std::size_t> calls[] = {{"stringlength(%)", n},
                                                         {"CHAR_LENGTH(ltrim(%))", std::min(n, velmo::MAX_TEXT)},
                                                         {"CHAR_LENGTH(vm_reverse(%))", std::min(n, velmo::MAX_TEXT)}};
    for (const auto& [call, length] : calls) {
        std::string whole = call, longer = call;
        whole.replace(call.find('%'), 1, repeated(n));
        longer.replace(call.find('%'), 1, repeated(n + 1));
        EXPECT_EQ(db.scalar("SELECT " + whole + " FROM rdb$database").integer, static_cast<std::int64_t>(length))
            << whole;
        expect_truncation("SELECT " + longer + " FROM rdb$database", n, n + 1);
    }
    // A later argument is held to the same length.
    EXPECT_EQ(db.scalar("SELECT CHAR_LENGTH(padleft('x', " + repeated(n) + ", 3)) FROM rdb$database").integer, 3);
    expect_truncation("SELECT padleft('x', " + repeated(n + 1) + ", 3) FROM rdb$database", n, n + 1);
}

TEST(TextCapacityEngine, AResultOfTheCapacityPassesAndALongerOneFailsOrIsCutAtTheBlock) {
    Database& db = shared_database();
    const std::size_t n = longest_text_result();
    // Results built by repetition, padding and replacement from short
    // arguments, as a text of n and of n + 1 bytes.
    auto calls = [](std::size_t length) {
        const std::string l = std::to_string(length);
        return std::vector<std::string>{"strofchar('x', " + l + ")", "padright('', 'x', " + l + ")",
                                        "strrepeat('x', " + l + ")",
                                        "vm_replace(RPAD('', " + std::to_string(length / 2) + ", 'a'), 'a', 'xx')" +
                                            (length % 2 ? " || 'x'" : "")};
    };
    for (const std::string& whole : calls(n)) {
        Row row = db.query("SELECT " + whole + " = RPAD('', " + std::to_string(n) + ", 'x'), CHAR_LENGTH(" + whole +
                           ") FROM rdb$database").at(0);
        EXPECT_EQ(row[0].text, "true") << whole;
        EXPECT_EQ(row[1].integer, static_cast<std::int64_t>(n)) << whole;
    }
    for (const std::string& longer : calls(n + 1)) {
        if (n < velmo::MAX_TEXT) {
            expect_truncation("SELECT " + longer + " FROM rdb$database", n, n + 1);
        } else {
            // Longer than a text result holds: the function cuts it there.
            EXPECT_EQ(db.scalar("SELECT CHAR_LENGTH(" + longer + ") FROM rdb$database").integer,
                      static_cast<std::int64_t>(velmo::MAX_TEXT)) << longer;
        }
    }
}
