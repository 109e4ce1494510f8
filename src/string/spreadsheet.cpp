// Texts quoted as spreadsheet cells.
#include "string/spreadsheet.hpp"

#include "registry/registry.hpp"

#include <cstdlib>

namespace velmo {
namespace {

// Longest cell content: a byte is written while at most this many are in.
constexpr std::size_t CELL_CONTENT_LIMIT = 31996;
// Both marks, the content and the NUL.
constexpr std::size_t CELL_BLOCK_SIZE = CELL_CONTENT_LIMIT + 1 + 3;
static_assert(CELL_BLOCK_SIZE <= RESULT_BLOCK_SIZE && CELL_BLOCK_SIZE - 1 <= MAX_TEXT);

}  // namespace
}  // namespace velmo

using namespace velmo;

char* intern_excelstring(const char* text, int form) {
    if (!text) return nullptr;
    char* cell = static_cast<char*>(form ? new_block() : std::malloc(CELL_BLOCK_SIZE));
    if (!cell) return nullptr;
    std::size_t length = 0;
    cell[length++] = '"';
    auto put = [&](char c) {
        if (length - 1 <= CELL_CONTENT_LIMIT) cell[length++] = c;
    };
    for (const char* p = text; *p && length - 1 <= CELL_CONTENT_LIMIT; ++p) {
        if (*p == '\r') continue;
        put(*p);
        if (*p == '"') put('"');
    }
    cell[length++] = '"';
    cell[length] = '\0';
    return cell;
}

char* excelstring(const char* text) { return intern_excelstring(text, 1); }

VELMO_FAMILY(string_spreadsheet, "string", "Spreadsheet cells",
    VELMO_FN(excelstring, .sample = "'a\"b'", .expect = "\"a\"\"b\"", .params = "text",
             .doc = "The text as a spreadsheet cell: in double quotation marks, each mark inside doubled, carriage returns dropped; the content is cut at 31997 bytes.",
             .search = "spreadsheet, CSV, Excel, quote"))
