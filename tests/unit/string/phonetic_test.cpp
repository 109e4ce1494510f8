#include "string/phonetic.hpp"

#include "text_support.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace velmo;
using velmo::test::text_of;

TEST(StringPhonetic, SoundexNames) {
    struct Case { const char* name; const char* code; };
    const Case cases[] = {
        {"", " 0000"}, {"a", "A0000"}, {"Robert", "R1630"}, {"Rupert", "R1630"},
        {"Ashcraft", "A2613"}, {"Tymczak", "T5200"}, {"Pfister", "P1236"}, {"Lee", "L0000"},
        {"robert", "R1630"}, {"ROBERT", "R1630"},
        // Four digits, not three.
        {"Washington", "W2523"}, {"Lloyd", "L4300"}, {"Kristensen", "K6235"},
        // The first letter itself is not coded, but a following equal code is
        // dropped only when it repeats the first letter's own character.
        {"Bbbb", "B1000"}, {"bfpv", "B1000"}, {"Pabc", "P1200"},
        // A code equal to the last one is dropped even across vowels, H, W and Y.
        {"Tatata", "T3000"}, {"Sasasa", "S2000"}, {"Bobobo", "B1000"}, {"Gutierrez", "G3620"},
        {"1BC", "12000"}, {"\xE9" "bc", "\xE9" "1200"}, {"-", "-0000"},
        {"Ab1c2d", "A1230"},
    };
    for (const Case& c : cases) EXPECT_EQ(text_of(soundex(c.name)), c.code) << c.name;
}

TEST(StringPhonetic, GsoundexNames) {
    struct Case { const char* name; const char* code; };
    const Case cases[] = {
        {"", ""}, {"Lee", "L"}, {"eee", ""}, {"123 !", ""},
        {"M\xFCller", "MYLR"}, {"Mueller", "MYLR"}, {"M\xDCLLER", "MYLR"},
        {"Meier", "MAYR"}, {"Meyer", "MAYR"}, {"Mayer", "MAYR"},
        {"Schmidt", "CMYD"}, {"Schmitt", "CMYD"},
        {"Quelle", "CVL"}, {"Philipp", "VYLYB"}, {"Stra\xDF" "e", "SDR"},
        {"Klaus", "CLAUS"}, {"Paul", "BAUL"},
        // One name for each group the tables above leave out; Bauer shows
        // that AU is replaced before its U can pair with the E.
        {"Szabo", "CABO"}, {"Czerny", "CRNY"}, {"Tsang", "CANC"}, {"Rudsen", "RUCN"}, {"Marks", "MARX"},
        {"Pfeiffer", "VAYVR"}, {"Baer", "BR"}, {"Deutsch", "DOYC"}, {"Mouton", "MUDON"}, {"Bauer", "BAUR"},
        {"\xD6sterreich", "\xD6SDRAYC"}, {"Oesterreich", "\xD6SDRAYC"}, {"\xF6sterreich", "\xD6SDRAYC"},
        // CS spans two aligned groups and is no group itself.
        {"ACSA", "ACSA"},
        // The spaces the groups leave behind are dropped at the end.
        {"TZS", "CS"}, {"SCZ", "C"},
        // Accented letters other than Ä, Ö and Ü are dropped before the tables.
        {"Jos\xE9", "YOS"}, {"\xC1" "bel", "BL"},
        {"Hans-Peter 2", "ANSBDR"},
    };
    for (const Case& c : cases) EXPECT_EQ(text_of(gsoundex(c.name)), c.code) << c.name;
}
