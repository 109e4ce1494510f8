// The UTF-8 twins called directly on texts of many scripts and on malformed
// bytes, against Python's own str operations over the same bytes
// (support/utf8_oracle.py, texts decoded with bytes.decode('utf-8', 'replace')).
#include "registry/sql_script.hpp"
#include "support/moments.hpp"
#include "support/utf8_oracle.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <cstring>
#include <vector>

using namespace velmo;

namespace {

// Pieces the texts are made of: letters of several scripts, a combining
// accent, emoji, the whitespace of the 8-bit rules, and malformed sequences
// (a cut two-byte and three-byte character, a stray byte, a surrogate, a
// code above U+10FFFF, an overlong slash).
const std::vector<std::string> PIECES = {
    "a", "b", " ", "\t", "\xC3\xA9", "\xC5\x82", "\xCE\xA9", "\xD0\x96", "\xE6\x97\xA5", "\xF0\x9F\x98\x80",
    "e\xCC\x81", "\xC2\xB7", "\xE2\x80\x99", "\xC3", "\xFF", "\xE2\x82", "\xED\xA0\x80", "\xF4\x90\x80\x80",
    "\xC0\xAF", "\x80",
};

struct Call {
    const Twin* twin;
    std::vector<std::string> texts;  // by argument position; unused for integers
    std::vector<int> integers;
    std::string line;  // the oracle's input
};

// What the entry point answered, in the oracle's notation.
std::string answer(const Call& call) {
    std::vector<void*> pointers(call.twin->row.args.size());
    std::vector<int> integers = call.integers;
    for (std::size_t i = 0; i < pointers.size(); ++i)
        pointers[i] = call.twin->row.args[i] == Kind::Text ? static_cast<void*>(const_cast<char*>(call.texts[i].c_str()))
                                                          : static_cast<void*>(&integers[i]);
    Outcome out = call.twin->row.invoke(pointers.data());
    auto owned = test::take(static_cast<char*>(out.block));
    if (!owned) return "NULL";
    if (call.twin->row.result == Kind::Text) return "t:" + test::hex(owned.get());
    int value = 0;
    std::memcpy(&value, owned.get(), sizeof value);
    return std::to_string(value);
}

}  // namespace

TEST(Utf8Twins, AnswerAsPythonDoesOnTextsOfEveryScriptAndOnMalformedBytes) {
    std::mt19937 random(31);
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    auto text_of = [&](std::size_t most) {
        std::vector<std::string> pieces;
        for (std::size_t i = pick(most + 1); i > 0; --i) pieces.push_back(PIECES[pick(PIECES.size())]);
        return pieces;
    };
    auto joined = [](const std::vector<std::string>& pieces, std::size_t from, std::size_t to) {
        std::string out;
        for (std::size_t i = from; i < to; ++i) out += pieces[i];
        return out;
    };
    const int integers[] = {-1, 0, 1, 2, 3, 5, 9, 9000};
    const std::string long_text = [] {
        std::string s;
        for (int i = 0; i < 3000; ++i) s += "\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80";
        return s;
    }();

    std::vector<Call> calls;
    for (const Twin& twin : twins()) {
        bool dated = false;
        for (Kind k : twin.row.args) dated = dated || k == Kind::Timestamp;
        if (dated) continue;  // the names have tests of their own
        for (int round = 0; round < 60; ++round) {
            Call call{&twin, {}, {}, twin.original->entry_point};
            const std::vector<std::string> first = text_of(8);
            bool had_text = false;
            for (Kind k : twin.row.args) {
                std::string t;
                int n = 0;
                if (k == Kind::Text) {
                    if (!had_text) {
                        t = round == 0 ? long_text : joined(first, 0, first.size());
                    } else if (round % 2 && !first.empty()) {
                        // A piece of the first text, so searches find something.
                        std::size_t from = pick(first.size()), to = from + 1 + pick(first.size() - from);
                        t = joined(first, from, to);
                    } else {
                        std::vector<std::string> other = text_of(3);
                        t = joined(other, 0, other.size());
                    }
                    had_text = true;
                } else {
                    n = twin.original->entry_point == std::string("character")
                            ? static_cast<int>(std::vector<int>{0, 65, 233, 322, 0x3A9, 0x65E5, 0x1F600, 0xD800,
                                                                0x10FFFF, 0x110000, -5}[pick(11)])
                            : integers[pick(std::size(integers))];
                }
                call.texts.push_back(t);
                call.integers.push_back(n);
            }
            // With the pattern first (strpos, strsub) the piece goes first.
            if (std::string_view(twin.row.options.params).starts_with("pattern"))
                std::swap(call.texts[0], call.texts[1]);
            for (std::size_t i = 0; i < call.texts.size(); ++i)
                call.line += twin.row.args[i] == Kind::Text ? "\tt:" + test::hex(call.texts[i])
                                                            : "\t" + std::to_string(call.integers[i]);
            calls.push_back(call);
        }
    }
    std::vector<std::string> lines;
    for (const Call& c : calls) lines.push_back(c.line);
    const std::vector<std::string> expected = test::python_answers(lines, ::testing::TempDir());
    ASSERT_EQ(expected.size(), calls.size()) << "python3 did not answer every call";
    for (std::size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(answer(calls[i]), expected[i]) << calls[i].line;
}
