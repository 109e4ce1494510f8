/*
 * Checks conversion between the 36-character text form of a UUID and its 22-character compressed
 * form, and the functions that read version, node and time out of them. One example UUID in both
 * forms runs through most of the tests, next to fixed answers for odd input. Random records and a
 * range of timestamps are compared with what Python computes, so the encoder is not judged by its
 * own decoder alone. The time readers answer in local time, so their exact results are compared
 * inside in_time_zone, which changes TZ for the whole process and then puts it back.
 */
#include "uuid/uuid_readers.hpp"

#include "oracle.hpp"
#include "uuid_support.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

using namespace velmo;
using velmo::test::result_text;
using velmo::test::show_timestamp;

namespace {

// Version 1, as the character at index 14 says. The node starts with 00, so the top bit that marks
// a random node is clear.
const std::string EXAMPLE = "6ba7b810-9dad-11d1-80b4-00c04fd430c8";
// Each digit holds six bits, with the node's bytes leading and the first text field last. The
// final E is digit 16, the low six bits of 0x6ba7b810; the k is digit 48, the high six bits of the
// node byte 0xc0.
const std::string EXAMPLE_COMPRESSED = "!!k2zIAAWoU*5FbOpfdvUE";
const char* const NOT_TEXT_FORM = "Input no RFC4122 UUID";
const char* const NOT_COMPRESSED = "Input no compressed UUID";

// A refused input comes back as message text, so these helpers can be compared with the two
// messages above. A std::string cannot carry NULL, so the NULL cases call the functions directly.
std::string compress(const std::string& s) { return result_text(compressuuid(s.c_str())); }
std::string expand(const std::string& s) { return result_text(expanduuidcompr(s.c_str())); }

// Runs `body` with TZ set to `zone`, restoring the zone after.
template <class Body>
void in_time_zone(const char* zone, Body body) {
    const char* old = std::getenv("TZ");
    // Copied before setenv, which may overwrite or free the text getenv pointed to. Afterwards the
    // old pointer is only tested for null.
    std::string saved = old ? old : "";
    setenv("TZ", zone, 1);
    // localtime_r need not look at TZ again by itself, so each change of the variable is followed
    // by tzset.
    tzset();
    body();
    // An unset TZ means the system's default zone, which is not the same as an empty one, so it
    // has to be unset again.
    if (old) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
    tzset();
}

}  // namespace

TEST(UuidForms, ValidationCountsTheLeadingRun) {
    struct Case { std::string text; int text_form, compressed; };
    // The text form needs exactly 36 hex digits or hyphens before the first other character or the
    // end, the compressed form exactly 22 digits of its alphabet. A closing brace therefore just
    // ends a full run, an opening one leaves a run of 0, and one more hex digit makes 37. A hyphen
    // is no compressed digit and ends that run at 22, while an added "a" makes 23.
    const Case cases[] = {
        {EXAMPLE, 1, 0},
        {"6BA7B810-9DAD-11D1-80B4-00C04FD430C8", 1, 0},
        {"6ba7b8109dad11d180b400c04fd430c80000", 1, 0},           // no hyphen at all
        {"------------------------------------", 1, 0},           // hyphens anywhere
        {EXAMPLE + " trailing", 1, 0}, {EXAMPLE + "}", 1, 0},
        {"{" + EXAMPLE + "}", 0, 0},
        {EXAMPLE + "0", 0, 0}, {EXAMPLE.substr(1), 0, 0},        // 37 and 35
        {"6ba7b810-9dad-11d1-80b4-00c04fd430cg", 0, 0},
        {"", 0, 0}, {"hello", 0, 0},
        {EXAMPLE_COMPRESSED, 0, 1}, {EXAMPLE_COMPRESSED + " x", 0, 1}, {EXAMPLE_COMPRESSED + "-", 0, 1},
        {EXAMPLE_COMPRESSED + "a", 0, 0}, {EXAMPLE_COMPRESSED.substr(1), 0, 0},
        {"!!k2zIAAWoU*5FbOpfdvU-", 0, 0}, {"!!k2zIAAWoU*5FbOpfdvU_", 0, 0},
        // Letters of Latin-1 are no digits of the compressed form in any locale.
        {"!!k2zIAAWoU*5FbOpfdvU\xE9", 0, 0}, {"\xDF!k2zIAAWoU*5FbOpfdvUE", 0, 0},
        {"zzzzzzzzzzzzzzzzzzzzzz", 0, 1}, {"0123456789012345678901", 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(check_uuid(c.text.c_str()), c.text_form) << '"' << c.text << '"';
        EXPECT_EQ(check_uuidcompr(c.text.c_str()), c.compressed) << '"' << c.text << '"';
    }
    EXPECT_EQ(check_uuid(nullptr), 0);
    EXPECT_EQ(check_uuidcompr(nullptr), 0);
}

TEST(UuidForms, SqToIntIsThePositionInUrlchars) {
    const char* alphabet = "!*0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    for (int byte = 0; byte < 256; ++byte) {
        // strchr would find the terminator for byte 0 and give position 64, but NUL is no digit
        // and must give -1.
        const char* at = byte ? std::strchr(alphabet, byte) : nullptr;
        EXPECT_EQ(sq_to_int(static_cast<char>(byte)), at ? static_cast<int>(at - alphabet) : -1) << byte;
    }
}

TEST(UuidForms, KnownConversions) {
    struct Case { std::string text, compressed; };
    const Case cases[] = {
        {EXAMPLE, EXAMPLE_COMPRESSED},
        {"00000000-0000-0000-0000-000000000000", std::string(22, '!')},
        {"ffffffff-ffff-ffff-ffff-ffffffffffff", "1" + std::string(21, 'z')},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(compress(c.text), c.compressed) << c.text;
        EXPECT_EQ(expand(c.compressed), c.text) << c.compressed;
    }
    // Upper case in, lower case back.
    EXPECT_EQ(expand(compress("6BA7B810-9DAD-11D1-80B4-00C04FD430C8")), EXAMPLE);
    // The first digit carries two bits only: "z" there reads as "1".
    EXPECT_EQ(expand("z" + std::string(21, 'z')), "ffffffff-ffff-ffff-ffff-ffffffffffff");
    // "2" is digit 4, binary 100, and its low two bits are 0, the same as "!".
    EXPECT_EQ(expand("2" + EXAMPLE_COMPRESSED.substr(1)), expand("!" + EXAMPLE_COMPRESSED.substr(1)));
    // Fields are read from fixed positions the way strtol reads them: a
    // leading hyphen negates, reading stops at a hyphen inside the field.
    EXPECT_EQ(expand(compress("-0000001-0000-1000-8000-000000000000")), "ffffffff-0000-1000-8000-000000000000");
    // The first field is the eight characters "12-45678", read as 0x12 up to the hyphen. The last
    // byte is "-1", which is kept as 0xff.
    EXPECT_EQ(expand(compress("12-45678-0000-1000-8000-0000000000-1")), "00000012-0000-1000-8000-0000000000ff");
    // The characters at 8, 13, 18 and 23 are skipped whatever they are. Here they are 9, 1, b and
    // 0, so the second field is "dad1" and not "9dad".
    EXPECT_EQ(expand(compress("6ba7b8109dad11d180b400c04fd430c80000")), "6ba7b810-dad1-d180-400c-4fd430c80000");
    // Bad input gives the messages, NULL gives NULL.
    EXPECT_EQ(compress("hello"), NOT_TEXT_FORM);
    EXPECT_EQ(expand("hello"), NOT_COMPRESSED);
    // Each form is refused by the other's converter: "!" is no hex digit, and the first hyphen
    // ends the compressed run at 8.
    EXPECT_EQ(compress(EXAMPLE_COMPRESSED), NOT_TEXT_FORM);
    EXPECT_EQ(expand(EXAMPLE), NOT_COMPRESSED);
    EXPECT_EQ(compressuuid(nullptr), nullptr);
    EXPECT_EQ(expanduuidcompr(nullptr), nullptr);
}

TEST(UuidForms, RandomRecordsRoundTripAndMatchAnIndependentEncoder) {
    // The fixed seed gives the same records on every run, so a failure can be repeated.
    std::mt19937_64 rng(4122);
    std::string input, ours;
    for (int i = 0; i < 2000; ++i) {
        uuid_record u;
        std::uint64_t a = rng(), b = rng();
        // All 16 bytes are random, version and variant bits included, so the conversions must
        // carry every bit and not just well-formed UUIDs.
        std::memcpy(&u, &a, 8);
        std::memcpy(reinterpret_cast<char*>(&u) + 8, &b, 8);
        char text[37], compressed[23];
        uuid_record_to_text(&u, text);
        uuid_record_to_compressed(&u, compressed);
        uuid_record back1, back2;
        text_to_uuid_record(text, &back1);
        compressed_to_uuid_record(compressed, &back2);
        ASSERT_EQ(std::memcmp(&u, &back1, 16), 0) << text;
        ASSERT_EQ(std::memcmp(&u, &back2, 16), 0) << compressed;
        // Python sees the text as a UUID and encodes it again from its bytes.
        input += std::string(text) + "\n";
        ours += std::string(compressed) + "\n";
    }
    // The script joins the bytes into one 128-bit number, node first and time_low last, then cuts
    // it into 22 digits. The first digit is shifted by 126, which leaves it two bits.
    std::vector<std::string> theirs = velmo::test::python_lines(
        "import sys, uuid\n"
        "digits = '!*0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz'\n"
        "for line in sys.stdin:\n"
        "    b = uuid.UUID(line.strip()).bytes\n"
        "    v = int.from_bytes(b[10:16] + b[9:10] + b[8:9] + b[6:8] + b[4:6] + b[0:4], 'big')\n"
        "    print(''.join(digits[(v >> (6 * (21 - i))) & 63] for i in range(22)))\n",
        input);
    std::string joined;
    for (const std::string& line : theirs) joined += line + "\n";
    // Comparing the joined text also catches a missing or extra line.
    EXPECT_EQ(joined, ours);
}

TEST(UuidForms, ReadersOfTimestampNodeAndVersion) {
    const std::string random_node = "6ba7b810-9dad-11d1-80b4-80c04fd430c8";
    // Version digit 3 is binary 0011. Its second bit, left in the time, adds 2^61 units of 100 ns,
    // about 7307 years, which takes 1998 to 9305.
    const std::string version3 = "6ba7b810-9dad-31d1-80b4-00c04fd430c8";
    // Version digit 4 is binary 0100, so bit 12 is clear and the compressed readers refuse it as
    // well.
    const std::string version4 = "6ba7b810-9dad-41d1-80b4-00c04fd430c8";
    EXPECT_EQ(result_text(uuid1macmac(EXAMPLE.c_str())), "00:c0:4f:d4:30:c8");
    EXPECT_EQ(result_text(uuid1maccomprmac(EXAMPLE_COMPRESSED.c_str())), "00:c0:4f:d4:30:c8");
    // 7f is the highest first node byte with the top bit clear, so it still counts as a hardware
    // address; 80 in random_node is the lowest that does not.
    EXPECT_EQ(result_text(uuid1macmac("6BA7B810-9DAD-11D1-80B4-7FC04FD430C8")), "7f:c0:4f:d4:30:c8");
    EXPECT_EQ(uuid1macmac(random_node.c_str()), nullptr);
    EXPECT_EQ(uuid1maccomprmac(compress(random_node).c_str()), nullptr);
    EXPECT_EQ(uuid1macmac(version4.c_str()), nullptr);
    EXPECT_EQ(uuid1maccomprmac(compress(version4).c_str()), nullptr);
    EXPECT_EQ(uuid1macmac("hello"), nullptr);

    struct Version { std::string text, code; };
    const Version versions[] = {
        {EXAMPLE, "V1a"}, {random_node, "V1b"}, {version4, "V4"},
        {"6ba7b810-9dad-11d1-80b4-", "V1"},            // no node byte to read
        {"6ba7b810-9dad-11d1-80b4-x0c04fd430c8", "V1"},
        {"6ba7b810-9dad-11d1-80b4-8", "V1a"},            // one digit: 0x08
        {"6ba7b810-9dad-", "V"}, {"short", "V"}, {"", "V"},
        {"xxxxxxxxxxxxxxZ", "VZ"},
    };
    // The code is "V" plus the character at index 14, if the text reaches that far. For version 1
    // the first node byte adds "a" when its top bit is clear and "b" when it is set, or nothing
    // when no hex digit can be read.
    for (const Version& v : versions) EXPECT_EQ(result_text(uuidversion(v.text.c_str())), v.code) << v.text;
    EXPECT_EQ(uuidversion(nullptr), nullptr);

    in_time_zone("UTC", [&] {
        // 1998-02-04 22:13:53.151 UTC, to the second.
        EXPECT_EQ(show_timestamp(uuid1timestamp(EXAMPLE.c_str())), "1998-02-04 22:13:53.0000");
        EXPECT_EQ(show_timestamp(uuid1comprtimestamp(EXAMPLE_COMPRESSED.c_str())), "1998-02-04 22:13:53.0000");
        EXPECT_EQ(show_timestamp(uuid1timestamp(random_node.c_str())), "1998-02-04 22:13:53.0000");
        // Only bit 12 is looked at in the compressed form: version 3 has it
        // too, and its other version bit stays in the time.
        EXPECT_EQ(show_timestamp(uuid1comprtimestamp(compress(version3).c_str())), "9305-01-08 16:55:54.0000");
    });
    EXPECT_EQ(uuid1timestamp(version4.c_str()), nullptr);
    EXPECT_EQ(uuid1comprtimestamp(compress(version4).c_str()), nullptr);
    EXPECT_EQ(uuid1timestamp("hello"), nullptr);
    EXPECT_EQ(uuid1comprtimestamp("hello"), nullptr);
    EXPECT_EQ(uuid1timestamp(nullptr), nullptr);
    EXPECT_EQ(uuid1comprtimestamp(nullptr), nullptr);
    EXPECT_EQ(uuid1macmac(nullptr), nullptr);
    EXPECT_EQ(uuid1maccomprmac(nullptr), nullptr);
}

TEST(UuidForms, TimestampsBeforeAndLongAfter2038AreLocalTime) {
    // Python builds version 1 UUIDs for these moments and tells their local
    // time to the second; both forms must give the same.
    const char* script =
        "import sys, uuid, time, calendar\n"
        "OFFSET = 0x01B21DD213814000\n"
        "for line in sys.stdin:\n"
        "    t = int(line)\n"
        "    u = uuid.UUID(fields=(t & 0xffffffff, (t >> 32) & 0xffff, ((t >> 48) & 0x0fff) | 0x1000, 0x80, 0x01,"
        " 0x00c04fd430c8))\n"
        "    print(str(u), time.strftime('%Y-%m-%d %H:%M:%S.0000', time.localtime((t - OFFSET) // 10**7)))\n";
    // 100-ns counts: 1582-10-15, just before 1970, 1970, 2038-01-19 03:14:08,
    // 2040, 2106-02-07 06:28:16, 3000 and the last one 60 bits hold.
    const std::uint64_t moments[] = {
        0, 122192927995000000ULL, 122192928000000000ULL, 122192928000000000ULL + 2147483648ULL * 10000000ULL,
        122192928000000000ULL + 2216000000ULL * 10000000ULL, 122192928000000000ULL + 4294967296ULL * 10000000ULL,
        122192928000000000ULL + 32503680000ULL * 10000000ULL, (1ULL << 60) - 1};
    // New York brings daylight saving time and Kolkata an offset with a half hour, which a
    // whole-hour or fixed-offset calculation would get wrong.
    for (const char* zone : {"UTC", "America/New_York", "Asia/Kolkata"}) {
        in_time_zone(zone, [&] {
            std::string input;
            for (std::uint64_t t : moments) input += std::to_string(t) + "\n";
            std::vector<std::string> lines = velmo::test::python_lines(script, input);
            // A failed ASSERT returns from this lambda only, so in_time_zone still restores TZ and
            // the next zone is still tried.
            ASSERT_EQ(lines.size(), std::size(moments));
            for (const std::string& line : lines) {
                // Python prints the 36-character UUID, a space at index 36, and the local time
                // from index 37 on.
                std::string text = line.substr(0, 36), expected = line.substr(37);
                EXPECT_EQ(show_timestamp(uuid1timestamp(text.c_str())), expected) << zone << " " << text;
                EXPECT_EQ(show_timestamp(uuid1comprtimestamp(compress(text).c_str())), expected) << zone << " " << text;
            }
        });
    }
}
