// Texts quoted as spreadsheet cells.
#include "string/spreadsheet.hpp"

#include "unit/string/exact_text.hpp"

#include <gtest/gtest.h>

using namespace velmo;
using velmo::test::ExactText;
using velmo::test::text_of;

TEST(StringSpreadsheet, QuotesDoublesMarksAndDropsCarriageReturns) {
    struct Case { std::string text, cell; };
    const Case cases[] = {
        {"a\"b", "\"a\"\"b\""}, {"a\r\nb", "\"a\nb\""}, {"", "\"\""}, {"\"", "\"\"\"\""}, {"\r\r", "\"\""},
        {"x\xE9 ;,", "\"x\xE9 ;,\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text_of(excelstring(ExactText(c.text))), c.cell) << c.text;
        // The form with flag 0 must give the same cell as excelstring.
        EXPECT_EQ(text_of(intern_excelstring(ExactText(c.text), 0)), c.cell) << c.text;
    }
    EXPECT_EQ(text_of(excelstring(nullptr)), "<null>");
}

TEST(StringSpreadsheet, ContentIsCutAt31997Bytes) {
    const std::string content_limit(31997, 'a');
    // The limit applies to the content after marks are doubled and carriage returns dropped, and
    // the two outer marks come on top, so the longest cell has 31999 bytes. Thus 20000 marks
    // double to 40000 and are cut to 31997, while 40000 carriage returns use up nothing and the x
    // after them survives.
    struct Case { std::string text, content; };
    const Case cases[] = {
        {std::string(40000, 'a'), content_limit},
        {std::string(31997, 'a'), content_limit},
        {std::string(31996, 'a'), std::string(31996, 'a')},
        // A mark doubled at the limit keeps its first byte only.
        {std::string(31996, 'a') + "\"zz", std::string(31996, 'a') + "\""},
        {std::string(31995, 'a') + "\"zz", std::string(31995, 'a') + "\"\""},
        {std::string(20000, '"'), std::string(31997, '"')},
        {std::string(40000, '\r') + "x", "x"},
    };
    for (const Case& c : cases) {
        // Both values of the flag have to cut at the same byte and still close the cell with its
        // outer mark.
        for (int form : {1, 0}) {
            std::string cell = text_of(intern_excelstring(ExactText(c.text), form));
            EXPECT_EQ(cell, "\"" + c.content + "\"") << c.text.size() << " form " << form;
        }
    }
}
