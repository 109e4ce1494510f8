/*
 * Writes the Markdown function reference as one string from the catalogue's rows and the recipes
 * and surprises tabled here. generate_reference puts the task index first, then the fixed texts
 * and tables, then a chapter per subject with its families and their entries. The builders for
 * parts of an entry return finished text, blank lines included, or an empty string when a row has
 * nothing to say, so their results are appended untested. The output is UTF-8, so samples and
 * answers in other character sets are converted on the way.
 */
#include "registry/reference.hpp"

#include "date/languages.hpp"
#include "registry/registry.hpp"
#include "registry/sql_names.hpp"
#include "registry/sql_script.hpp"

#include <algorithm>
#include <cctype>
#include <map>
#include <string_view>
#include <vector>

namespace velmo {

namespace {

// Returns null for a key the table lacks; generate_reference then uses the key itself as the
// chapter heading. The titles are also what a recipe's `near` is compared with: the blob recipe
// names "Blobs", so rewording that title here without changing the recipe drops the pointer under
// the chapter heading.
const char* subject_title(std::string_view subject) {
    struct Title { std::string_view subject; const char* title; };
    constexpr Title titles[] = {
        {"cond", "Version, conditional choice and null substitution"},
        {"date", "Dates and times"},
        {"numeric", "Numbers"},
        {"codes", "Check digits and bar codes"},
        {"string", "Strings"},
        {"blob", "Blobs"},
        {"uuid", "MD5 and UUIDs"},
        {"conv", "Conversions"},
    };
    for (const Title& t : titles)
        if (t.subject == subject) return t.title;
    return nullptr;
}

// Text and any-type values are answered before sql_type is asked, so the reference shows a plain
// length without a character set, and words where no single type applies. Kind::Text with 255
// gives `CSTRING(255)`; for the any type the length is ignored.
std::string type_name(Kind kind, int text_length) {
    if (kind == Kind::Text) return "CSTRING(" + std::to_string(text_length) + ")";
    if (kind == Kind::AnyValue) return "any type";
    return sql_type(kind, text_length);
}

// "moment, days" → {"moment", "days"}; missing names become arg1, arg2, ….
std::vector<std::string> parameter_names(const Entry& e, std::size_t count) {
    std::vector<std::string> names;
    std::string_view rest = e.options.params ? e.options.params : "";
    while (!rest.empty()) {
        std::size_t comma = rest.find(',');
        std::string_view name = rest.substr(0, comma);
        while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
        while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
        // An empty name between two commas is kept, so that the names after it stay with their own
        // arguments: "a,,b" gives "a", "" and "b".
        names.emplace_back(name);
        // Without a further comma the rest becomes empty and the loop ends. A comma at the very
        // end leaves an empty rest too, so "a," yields one name and a second argument falls to the
        // numbering below.
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    // The number is the argument's position, not a count of the missing names: one name given and
    // a count of 3 add arg2 and arg3. The resize then cuts surplus names, so the caller gets
    // exactly `count` of them and can index by argument.
    for (std::size_t i = names.size(); i < count; ++i) names.push_back("arg" + std::to_string(i + 1));
    names.resize(count);
    return names;
}

// The number of arguments an SQL call writes. With Passing::BlobParameter the last element of
// `args` is the blob that SQL sees as the result, so it is left off: three elements give an arity
// of 2. Such a row needs at least one argument, since the subtraction is unsigned and 0 - 1 would
// wrap to a huge count.
std::size_t sql_arity(const Entry& e) { return e.args.size() - (e.passing == Passing::BlobParameter ? 1 : 0); }

// The name is a parameter because a twin is shown under its entry point, while other rows come
// through the overload below with their SQL name. The text arguments of a row share one declared
// length, text_length; a text result has its own, result_length.
std::string signature(const Entry& e, const std::string& name) {
    std::size_t arity = sql_arity(e);
    std::vector<std::string> names = parameter_names(e, arity);
    std::string out = name + "(";
    for (std::size_t i = 0; i < arity; ++i) {
        if (i) out += ", ";
        out += names[i] + " " + type_name(e.args[i], e.options.text_length);
    }
    out += ") → ";
    // For a blob parameter row `e.result` is not consulted, because what SQL receives is the blob
    // left off the argument list above.
    out += e.passing == Passing::BlobParameter ? "BLOB" : type_name(e.result, e.options.result_length);
    return out;
}

std::string signature(const Entry& e) { return signature(e, sql_name(e)); }

// The order of the tests decides: a row's own wording wins, a function without SQL arguments gets
// no sentence, and null_tolerant is asked before the passing mode because it overrides what the
// mode implies. The sentences start with a space since they are appended straight to the
// description, which is also what "see above" points to.
std::string null_rule(const Entry& e) {
    if (e.options.null_rule) return std::string(" ") + e.options.null_rule;
    if (sql_arity(e) == 0) return "";
    if (e.options.null_tolerant) return " NULL arguments are values here (see above).";
    if (e.passing == Passing::ByValue) return " A NULL argument counts as 0; the result is never NULL.";
    if (e.passing == Passing::BlobParameter) return " A NULL argument adds nothing; the result blob is never NULL.";
    return " NULL in any argument gives NULL.";
}

// The Unicode code point of a Windows-1251 byte from 128 up: the letters
// the Cyrillic functions map (А to я, Ё, Є, І, Ї and their small forms);
// 0 for the rest.
unsigned win1251_code_point(unsigned char c) {
    // The 64 bytes from 0xC0 to 0xFF lie in the same order as U+0410 to U+044F, so an offset is
    // enough: 0xCF gives 0x410 + 0x0F = U+041F (П). The letters outside that run need the table of
    // pairs.
    if (c >= 0xC0) return 0x410 + (c - 0xC0);
    struct Pair { unsigned char byte; unsigned code; };
    constexpr Pair pairs[] = {{0xA8, 0x401}, {0xB8, 0x451}, {0xAA, 0x404}, {0xBA, 0x454},
                              {0xB2, 0x406}, {0xB3, 0x456}, {0xAF, 0x407}, {0xBF, 0x457}};
    for (const Pair& p : pairs)
        if (p.byte == c) return p.code;
    // 0 can mean "no letter" because neither the run nor the table maps a byte to it; readable()
    // relies on this to put in the replacement character.
    return 0;
}

// Encodes one code point in one, two or three bytes. There is no four-byte form, so `code` must
// stay below 0x10000; the largest value readable() passes is 0xFFFD. Example: 0xE9 (é) takes the
// middle branch and gives 0xC0 | 3 = C3, then 0x80 | 0x29 = A9.
void append_utf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Calls and results are bytes of the row's character set (a Latin-1 text
// such as E9 A0 A0 may also pass for UTF-8, so nothing is guessed); the
// reference is UTF-8 text. Control characters show as their pictures (␍␊),
// since a line break would end the example's line.
std::string readable(std::string_view s, Charset charset) {
    std::string out;
    for (char ch : s) {
        unsigned char c = static_cast<unsigned char>(ch);
        unsigned code = c;
        // The control pictures stand at U+2400 plus the control's own value, so a carriage return,
        // 0x0D, becomes U+240D. 0x7F is not below 0x20 and passes unchanged.
        if (c < 0x20) code = 0x2400 + c;
        // In other rows a byte from 0x80 up keeps its value as the code point, which is how
        // Latin-1 maps to Unicode. In a Windows-1251 row a byte without a mapping becomes U+FFFD,
        // so it shows as a replacement mark and not as a wrong Latin letter.
        if (c >= 0x80 && charset == Charset::Win1251) code = win1251_code_point(c) ? win1251_code_point(c) : 0xFFFD;
        append_utf8(out, code);
    }
    return out;
}

// A row without an expected answer has no example. The literal "<null>" in `expect` stands for a
// NULL answer, which is written without backticks to set it apart from a text reading NULL.
std::string example(const Entry& e) {
    if (!e.options.expect) return "";
    // The sample is pasted between the parentheses as the whole argument list, so a row without
    // one shows a call with no arguments.
    std::string call = sql_name(e) + "(" + (e.options.sample ? e.options.sample : "") + ")";
    std::string_view expect = e.options.expect;
    std::string shown = expect == "<null>" ? "NULL" : "`" + readable(expect, e.options.charset) + "`";
    // The call is read as Latin-1 even in a Windows-1251 row; the row's own character set applies
    // to the answer alone.
    return "Example: `" + readable(call, Charset::Latin1) + "` → " + shown + "\n\n";
}

// One line on what the database's and the connection's character sets do
// to the function, from its kinds and its declared character set.
std::string charset_line(const Entry& e) {
    const bool writes_blob = e.passing == Passing::BlobParameter;
    // A text result counts only with Passing::Block, whereas text arguments, added in the loop,
    // count in any passing mode.
    bool text = e.passing == Passing::Block && e.result == Kind::Text;
    bool reads_blob = false;
    bool any_value = false;
    // Running to sql_arity and not to the size of `args` keeps the blob that a BlobParameter row
    // fills from being taken for one it reads.
    for (std::size_t i = 0; i < sql_arity(e); ++i) {
        text = text || e.args[i] == Kind::Text;
        reads_blob = reads_blob || e.args[i] == Kind::Blob;
        any_value = any_value || e.args[i] == Kind::AnyValue;
    }
    const bool blob = reads_blob || writes_blob;
    // A row that handles neither text, blobs nor any-type values gets no line at all, and a
    // charset_note on such a row is not shown either.
    if (!text && !blob && !any_value) return "";
    std::string out = "Character sets:";
    if (reads_blob)
        out += " Reads the blob's stored bytes, whatever the connection (UTF-8 in a UTF8 database, Windows-1251 "
               "in a WIN1251 one); sizes and positions count bytes.";
    if (writes_blob) out += " The result blob holds the bytes written, whatever the connection.";
    // The three text cases exclude one another and their order decides: a Windows-1251 row gets
    // its own sentence even when it also handles blobs, then comes the mix of text and blob, and
    // plain Latin-1 text is left. A Latin-1 function that reads a blob and returns text thus gets
    // the blob sentence above and the OCTETS advice here.
    if (text && e.options.charset == Charset::Win1251)
        out += " Windows-1251 text; Cyrillic comes from WIN1251 and UTF8 text alike, a letter outside Windows-1251 "
               "(é) fails (\"Cannot transliterate character between character sets\"), and Cyrillic bytes kept in a "
               "NONE or ISO8859_1 value pass as `CAST(x AS VARCHAR(n) CHARACTER SET OCTETS)`.";
    else if (text && blob)
        out += " Its text is Latin-1: in UTF8 and WIN1251 databases pass that character set's bytes as they are "
               "with `CAST(x AS VARCHAR(n) CHARACTER SET OCTETS)`, and read a text result so.";
    else if (text)
        out += " Latin-1 text; text of another character set is transliterated (é arrives as the one byte E9), and "
               "text outside Latin-1 fails (\"Cannot transliterate character between character sets\").";
    if (any_value) out += " The any-type argument passes as its own bytes (OCTETS), whatever its character set.";
    if (e.options.charset_note) out += std::string(" ") + e.options.charset_note;
    return out + "\n\n";
}

// A raw literal: line breaks and quotes go out as written, and the text must not contain a closing
// parenthesis directly followed by a double quote, which would end it. The figures in it are
// written by hand and do not follow the constants in the code. The limit of 8191 characters fits
// the cut at 32765: at four bytes per character 8191 take 32764 bytes, and one more would not fit.
constexpr const char* FRONT_MATTER = R"(Generated from velmo's catalogue of entry points (`cmake --build build --target
update_sql` rewrites it; a test fails when this file differs from what the
catalogue generates). Every example below is called through the engine by the
test suite, which compares the answer with the one shown.

## Reading the entries

- Each entry shows the SQL name, the arguments in order with their declared
  types, and the result. A name that would collide with a keyword or built-in
  of Firebird 3.0, 4.0 or 5.0 is declared as `vm_<name>` (see the README); the
  entry point keeps the plain name.
- The UDR edition (`sql/velmo_udr.sql`) declares the same functions in the
  package `VELMO` under the entry point's own name, with the same arguments
  and results: `VELMO.ADDDAY(t, 1)`; a reserved word is quoted there
  (`VELMO."LEFT"(s, 3)`). The constants, which take no arguments and never
  change, are `DETERMINISTIC` there (`DECLARE EXTERNAL FUNCTION` has no such
  clause). `sql/velmo_udr_short.sql` declares the same package
  for texts of at most 8191 bytes, cheaper per call; a longer argument or
  result fails there with "string right truncation".
- Text is 8-bit ISO-8859-1 (`CSTRING(n) CHARACTER SET ISO8859_1`), Windows-1251
  for the Cyrillic functions; positions in text count bytes. Each entry says
  whether its positions start at 0 or 1, and what character sets do to it.
- Unless an entry says otherwise, NULL in any argument gives NULL. Only the
  null-substitution functions treat NULL as a value; `aif` gives NULL too.
- A timestamp result outside the engine's years 1 to 9999 is NULL. A double
  result that is NaN or infinite fails the statement with "expression
  evaluation not supported" and then "Invalid floating point value returned by
  UDF" or "Floating point overflow in result from UDF", in both editions.
- Text results longer than 32765 characters are cut there.
- The string and name functions that have a UTF-8 twin show it inside their
  entry: `u_<name>` (`sql/velmo_u.sql`), in the UDR edition the package
  `VELMO_U` (`sql/velmo_udr_u.sql`), declared `CHARACTER SET UTF8`, with
  positions and lengths in characters, so a result feeds straight into
  SUBSTRING and POSITION. Where a built-in does the same (CHAR_LENGTH,
  SUBSTRING, POSITION, OVERLAY, REPLACE, RPAD) the twin's answer is the
  built-in's. The task index finds them under "characters", "UTF-8" and
  "Unicode". The engine refuses malformed UTF-8 before the call ("Malformed
  string"); a twin called otherwise reads each malformed sequence as one
  character and writes it back as U+FFFD.
- The functions know no time zones. In Firebird 4.0 and later
  `CURRENT_TIMESTAMP` and `CURRENT_TIME` are WITH TIME ZONE: the engine hands
  a function their wall-clock value in the session's time zone (`SET TIME
  ZONE`), the value of `LOCALTIMESTAMP` and `LOCALTIME`, and reads a timestamp
  result, which has no zone, in the session's zone again. Only the moments
  read from version 1 UUIDs (`uuid1timestamp`, `uuid1comprtimestamp`) come
  from a clock of their own: they are the server process's local time (its
  `TZ`), whatever zone the session sets.

## Character-set limits

In a NONE or ISO8859_1 database the bytes pass unchanged. On UTF8 connections
and in UTF8 databases the engine counts four bytes per character: a text result
reaches the client as at most 8191 characters (longer ones fail the fetch with
"string right truncation"; `CAST(f(…) AS BLOB SUB_TYPE TEXT)` brings all of it
back). A text parameter `?` carries at most 8191 characters ("string right
truncation / expected length 8191, actual 8192"), a string literal at most 16383
("String literal with 16384 characters exceeds the maximum length of 16383
characters for the UTF8 character set").
Text outside Latin-1 cannot be passed in, except to the Cyrillic functions
(`rupper`, `rlower`, `rlatin`), whose text is Windows-1251. Blobs reach every
function as their stored bytes, whatever the connection's character set.

)";

// Each recipe: the words to look under, what to do, and a call in a UTF8
// database over a UTF8 connection with its answer (the engine test runs it).
constexpr Recipe RECIPES[] = {
    {"blob text in a UTF8 database", "Blobs", "Blob text in a UTF8 database",
     "The blob functions see the blob's stored bytes, so é counts two bytes in `blobsize`, `blobmid` and their "
     "positions, and a text result of those bytes arrives as Latin-1 (\"Ã©\"). CAST it through OCTETS to get "
     "the text back as stored (a `blobmid`, `blobleft` or `blobright` window that cuts a UTF-8 character fails "
     "this CAST with \"Malformed string\": end windows on character boundaries):",
     "CAST(CAST(blobaspchar(CAST('é' AS BLOB SUB_TYPE TEXT)) AS VARCHAR(10) CHARACTER SET OCTETS) AS VARCHAR(10) "
     "CHARACTER SET UTF8)",
     "é"},
    {"Cyrillic, Russian, Windows-1251", "Case and character tables", "Cyrillic text",
     "The Windows-1251 family (`rupper`, `rlower`, `rlatin`) is declared `CHARACTER SET WIN1251`: in a WIN1251 "
     "or UTF8 database pass the text as it is (`rupper('Привет')` gives 'ПРИВЕТ'); the Latin-1 functions refuse "
     "it (\"Cannot transliterate character between character sets\").",
     nullptr, nullptr},
    {"hash, MD5 of UTF-8 text", "Text formatting", "MD5 of non-ASCII text",
     "`encryptmd5` digests the Latin-1 bytes the engine hands it: in a UTF8 database `encryptmd5('é')` is the MD5 "
     "of the byte E9 (3406877694691ddd1dfb0aca54681407), and text outside Latin-1 fails with \"Cannot "
     "transliterate character between character sets\". For the MD5 of the UTF-8 bytes, as other systems compute "
     "it, pass them as OCTETS:",
     "encryptmd5(CAST('é' AS VARCHAR(10) CHARACTER SET OCTETS))", "66ddcd97cfdeabb2f6fb8a999b4bc76f"},
};

// Each entry: the words to look under, what happens, and the better way.
constexpr Surprise SURPRISES[] = {
    {"completed years, full years, age", "ageinyears",
     "`ageinyears` is the difference of the year numbers, second minus first, not the completed years; "
     "`ageinmonths` likewise counts month numbers, and no velmo function gives completed years.",
     "ageinyears(TIMESTAMP '1970-06-15 00:00:00', TIMESTAMP '2009-06-14 00:00:00')", "39",
     "Completed years: subtract one when the anniversary in the last year is still to come.",
     "ageinyears(TIMESTAMP '1970-06-15 00:00:00', TIMESTAMP '2009-06-14 00:00:00') - IIF(addyear(TIMESTAMP "
     "'1970-06-15 00:00:00', ageinyears(TIMESTAMP '1970-06-15 00:00:00', TIMESTAMP '2009-06-14 00:00:00')) > "
     "TIMESTAMP '2009-06-14 00:00:00', 1, 0)",
     "38"},
    {"parse time, 24-hour time", "strtotime",
     "`strtotime` reads 12-hour text only: a text of two characters or more that does not end in \"AM\" "
     "(capitals) is in the afternoon, and 12 is added to any hour but 12 (mod 24), so \"14:30\" is 02:30.",
     "strtotime('14:30')", "02:30:00.0000",
     "For 24-hour text, CAST it.", "CAST('14:30' AS TIME)", "14:30:00.0000"},
    {"number in words, spell number", "numinwords",
     "`numinwords` spells a number digit by digit, framed by \"***\", not as number words.",
     "numinwords(42, 0, 'uk')", "***four-two***",
     "No velmo function writes \"forty-two\".", nullptr, nullptr},
    {"Soundex, phonetic", "soundex",
     "`soundex` is a five-character variant (letter and four digits) in which letters without a code (vowels, H, "
     "W, Y) never separate equal digits and a second letter with the first letter's code is kept: it is not "
     "the standard four-character code (Pfister P236, Tymczak T522), and its first four characters are not "
     "that code either ('Pfister' gives 'P1236').",
     "soundex('Pfister')", "P1236",
     "Compare `soundex` codes only with `soundex` codes; for German names `gsoundex` (Müller = Mueller).",
     nullptr, nullptr},
    {"hyphenate, ISBN", "isbn13, isbn10",
     "`isbn13` and `isbn10` hyphenate by one fixed pattern (ddd-d-ddddd-ddd-c, d-ddddd-ddd-c) whatever the "
     "publisher, so the groups are those of the real ISBN only by chance (978-0-306-40615-7 is shown as "
     "978-0-30640-615-7).",
     "isbn13('9780306406157')", "978-0-30640-615-7",
     "Store and compare the digits; `isbn13check` gives the check digit alone.",
     "isbn13check('978030640615')", "7"},
    {"money, round, currency rounding", "zahlrunden",
     "`zahlrunden` rounds the double it is given: the value times 10^decimals is formed at extended precision, "
     "0.5 is added, the sum is rounded to a double and its fraction cut off. A decimal half stored just below "
     "the half therefore rounds up only when it lies less than half a unit of the sum's last place below it: "
     "2.675 at 2 gives 2.68, but 1.005 gives 1 and 1.015 gives 1.01.",
     "zahlrunden(1.005, 2)", "1",
     "For money, ROUND on NUMERIC or DECIMAL, which holds the decimal digits exactly.",
     "ROUND(CAST(1.005 AS NUMERIC(9, 3)), 2)", "1.010"},
    {"factorial", "fact",
     "`fact(0)` is 0, not 1: every n outside 1 to 100 gives 0.",
     "fact(0)", "0",
     "Where 0 can occur, give 0! its value.", "IIF(0 = 0, 1, fact(0))", "1"},
    {"English, language code", "cmonthlonglang, cdowlonglang, numinwords, datetostrlang",
     "The language code for English is `uk`; `en`, like every code outside the list of 29, gives \"???\".",
     "cmonthlonglang(TIMESTAMP '2009-03-01 00:00:00', 'en')", "???",
     "Use the codes of the Language codes table.",
     "cmonthlonglang(TIMESTAMP '2009-03-01 00:00:00', 'uk')", "March"},
    {"argument order, month length", "daysofmonth, lastday",
     "`daysofmonth(month, year)` but `lastday(year, month)`; the arguments swapped give 31, the length of a "
     "month outside 1-12, without an error.",
     "lastday(2, 2009)", "31",
     "Year first for `lastday`.", "lastday(2009, 2)", "28"},
    {"argument order, position", "strpos, substr, strsub",
     "`strpos(pattern, text)` (from 1, 0 when missing, like POSITION) but `substr(text, pattern)` (from 0, -1 "
     "when missing); the arguments swapped find nothing.",
     "strpos('hello', 'l')", "0",
     "Pattern first for `strpos` and `strsub`.", "strpos('l', 'hello')", "3"},
    {"argument order, LPAD, pad", "padleft, padright, r_padleft, r_padright",
     "`padleft(text, fill, length)` takes the fill before the length, unlike LPAD(text, length, fill) and "
     "`r_padleft`; the arguments in LPAD's order give the text unchanged.",
     "padleft('7', 3, '0')", "7",
     "The fill second, or `r_padleft` in LPAD's order.", "padleft('7', '0', 3)", "007"},
    {"argument order, logarithm, LOG", "f_log",
     "`f_log(value, base)` takes the value first, unlike LOG(base, value).",
     "f_log(2, 8)", "0.33333333333333337",
     "The value first.", "f_log(8, 2)", "3"},
    {"empty text, sentinel", "gtin13, soundex, compressuuid",
     "Empty text gives a value, not NULL or an error: `gtin13('')` '0', `soundex('')` ' 0000', "
     "`compressuuid('')` the message text \"Input no RFC4122 UUID\".",
     "gtin13('') || '|' || soundex('') || '|' || compressuuid('')", "0| 0000|Input no RFC4122 UUID",
     "Turn empty text into NULL first.", "gtin13(NULLIF('', ''))", "<null>"},
    {"replace, empty pattern", "replacestring, vm_replace",
     "`replacestring` with an empty pattern gives '', where `vm_replace` and REPLACE keep the text.",
     "replacestring('abc', '', 'x', 1, 0)", "",
     "Test the pattern, or use `vm_replace`.", "vm_replace('abc', '', 'x')", "abc"},
    {"long text, 32765", "strrepeat and every text function",
     "Text results longer than 32765 characters are cut there without an error (the short UDR package "
     "refuses one longer than 8191 bytes with \"string right truncation\").",
     "CHAR_LENGTH(strrepeat('ab', 20000))", "32765",
     "Keep long text in blobs: the blob functions and the built-ins on BLOB SUB_TYPE TEXT have no such limit.",
     "CHAR_LENGTH(CAST(strrepeat('ab', 10000) AS BLOB SUB_TYPE TEXT) || strrepeat('ab', 10000))", "40000", true},
    {"view, record size", "every text function",
     "A text result is declared with its full length (up to 32767 bytes), so a view with two or more such "
     "columns exceeds the engine's 64 KB record.",
     "CREATE VIEW velmo_surprise AS SELECT vm_upper('a') AS a, vm_lower('b') AS b FROM rdb$database",
     "new record size of … bytes is too big",
     "CAST each text result to the length it needs.",
     "CREATE VIEW velmo_surprise AS SELECT CAST(vm_upper('a') AS VARCHAR(10)) AS a, CAST(vm_lower('b') AS "
     "VARCHAR(10)) AS b FROM rdb$database",
     nullptr, true},
    {"working days, weekend", "ageinworkingdays, workingdaysbetween",
     "From a Saturday or Sunday start, `ageinworkingdays` and `workingdaysbetween` are one off from the working "
     "days after the start, as their rule says: Saturday 10 to Monday 12 January 2009 with 67 gives 0 where "
     "Monday is one, and a Saturday to the same Saturday gives 1 where there is none.",
     "ageinworkingdays(TIMESTAMP '2009-01-10 00:00:00', TIMESTAMP '2009-01-12 00:00:00', 67)", "0",
     "Count the working days after the start with `countweekdays`, Monday to Friday, from the day after the start.",
     "countweekdays(addday(TIMESTAMP '2009-01-10 00:00:00', 1), TIMESTAMP '2009-01-12 00:00:00', 1) + "
     "countweekdays(addday(TIMESTAMP '2009-01-10 00:00:00', 1), TIMESTAMP '2009-01-12 00:00:00', 2) + "
     "countweekdays(addday(TIMESTAMP '2009-01-10 00:00:00', 1), TIMESTAMP '2009-01-12 00:00:00', 3) + "
     "countweekdays(addday(TIMESTAMP '2009-01-10 00:00:00', 1), TIMESTAMP '2009-01-12 00:00:00', 4) + "
     "countweekdays(addday(TIMESTAMP '2009-01-10 00:00:00', 1), TIMESTAMP '2009-01-12 00:00:00', 5)",
     "1"},
    {"blob to text, 32765", "blobaspchar",
     "`blobaspchar` gives at most the first 32765 bytes of the blob and drops the rest without an error.",
     "CHAR_LENGTH(blobaspchar(CAST(strrepeat('ab', 10000) AS BLOB SUB_TYPE TEXT) || strrepeat('ab', 10000)))",
     "32765",
     "Check `blobsize` first, or keep the text a blob: the blob functions and the built-ins on blobs take all of "
     "it.",
     "blobsize(CAST(strrepeat('ab', 10000) AS BLOB SUB_TYPE TEXT) || strrepeat('ab', 10000))", "40000", true},
    {"count lines, line feed", "bloblinecount",
     "`bloblinecount` counts lines as a reader sees them: the text up to its first zero byte, trailing "
     "whitespace (blank lines too) removed, then its line feeds plus one, 0 for no text. A text ending in a line "
     "feed is not one line longer.",
     "bloblinecount(CAST('a' || ASCII_CHAR(10) || 'b' || ASCII_CHAR(10) AS BLOB SUB_TYPE TEXT))", "2",
     "To count every line feed, count them.",
     "CHAR_LENGTH(CAST('a' || ASCII_CHAR(10) || 'b' || ASCII_CHAR(10) AS BLOB SUB_TYPE TEXT)) - "
     "CHAR_LENGTH(REPLACE(CAST('a' || ASCII_CHAR(10) || 'b' || ASCII_CHAR(10) AS BLOB SUB_TYPE TEXT), "
     "ASCII_CHAR(10), ''))",
     "2"},
};


// "a, b" → {"a", "b"}
std::vector<std::string> words_of(const char* list) {
    // Splits as parameter_names does, but drops empty words, because position means nothing in a
    // search list: "a,,b" gives two words here and three names there. A null list gives no words.
    std::vector<std::string> words;
    std::string_view rest = list ? list : "";
    while (!rest.empty()) {
        std::size_t comma = rest.find(',');
        std::string_view word = rest.substr(0, comma);
        while (!word.empty() && word.front() == ' ') word.remove_prefix(1);
        while (!word.empty() && word.back() == ' ') word.remove_suffix(1);
        if (!word.empty()) words.emplace_back(word);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    return words;
}

// tolower accepts EOF and the values of unsigned char, hence the cast: a byte of a UTF-8 letter is
// negative where char is signed. In the C locale such bytes come back unchanged, so just the ASCII
// letters are lowered.
std::string lowered(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The heading's anchor as Markdown viewers make it: lower case, '_' kept.
std::string function_link(const std::string& name) { return "[`" + name + "`](#" + lowered(name) + ")"; }

// Every search word of the rows and of the surprises, with what answers it.
std::string task_index() {
    // One row of the index: the spelling to display, the functions in the order they were found,
    // and whether a surprise or a recipe also answers the word.
    struct Hits { std::string word; std::vector<std::string> functions; bool surprise = false, recipe = false; };
    // The key is the lower-case word, so spellings that differ in case share one row, and the
    // ordered map gives the table its sorting. "lpad" and "LPAD" both land under "lpad" and show
    // as "LPAD", whichever comes first; of two spellings with capitals the later one is shown.
    std::map<std::string, Hits> index;
    // Looking a word up creates its row if it is new. The returned reference stays valid while
    // further words are added, since std::map does not move its elements.
    auto hits = [&](const std::string& word) -> Hits& {
        Hits& h = index[lowered(word)];
        // Prefer the spelling with capitals (a built-in's name) for the display.
        if (h.word.empty() || std::any_of(word.begin(), word.end(), [](char c) { return std::isupper(static_cast<unsigned char>(c)); }))
            h.word = word;
        return h;
    };
    for (const Family* family : catalogue())
        for (const Entry& e : family->entries)
            for (const std::string& word : words_of(e.options.search)) {
                Hits& h = hits(word);
                std::string name = sql_name(e);
                // A function whose list repeats a word, even in another case, is linked once.
                if (std::find(h.functions.begin(), h.functions.end(), name) == h.functions.end())
                    h.functions.push_back(name);
            }
    // A twin is found under its original's words and under the words of
    // text counted in characters.
    for (const Twin& t : twins()) {
        // The words come from the original's list; search words set on the twin's own row are not
        // read.
        std::vector<std::string> words = words_of(t.original->options.search);
        for (const char* word : {"characters", "UTF-8", "Unicode"}) words.emplace_back(word);
        for (const std::string& word : words) {
            Hits& h = hits(word);
            // The link uses the entry point because twin_section writes that as the heading. A
            // link made from sql_name would miss it wherever the two names differ.
            std::string name = t.row.entry_point;
            if (std::find(h.functions.begin(), h.functions.end(), name) == h.functions.end())
                h.functions.push_back(name);
        }
    }
    // Surprises and recipes set a flag and add no function. A word that no function carries still
    // gets a row through hits(), holding just the pointer to the section.
    for (const Surprise& s : surprises())
        for (const std::string& word : words_of(s.search)) hits(word).surprise = true;
    for (const Recipe& r : recipes())
        for (const std::string& word : words_of(r.search)) hits(word).recipe = true;
    std::string out = "## Task index\n\nLook a task up by an English word, a built-in's name or a German "
                      "function's English name; the functions are listed below by family.\n\n"
                      "| looking for | functions |\n|---|---|\n";
    for (const auto& [key, h] : index) {
        out += "| " + h.word + " | ";
        // The functions keep the order of the catalogue, with twins after the functions found
        // there, while the rows themselves are sorted by word.
        for (std::size_t i = 0; i < h.functions.size(); ++i) out += (i ? ", " : "") + function_link(h.functions[i]);
        std::string see;
        // The anchors here and in recipes_near are written by hand and must match the headings
        // that recipe_section and surprise_section produce; rewording "## Surprises" would leave
        // these links without a target.
        if (h.recipe) see = "[Character-set recipes](#character-set-recipes)";
        if (h.surprise) see += std::string(see.empty() ? "" : ", ") + "[Surprises](#surprises)";
        // The semicolon parts the functions from the pointers and is left out when there are no
        // functions. A word with one function and both flags reads: the function's link, "; see ",
        // the recipes link, ", " and the surprises link.
        if (!see.empty()) out += std::string(h.functions.empty() ? "" : "; ") + "see " + see;
        out += " |\n";
    }
    return out + "\n";
}

// How an answer is shown: NULL, or the text in backticks.
std::string shown(const char* answer) {
    // `answer` must not be null, because a string_view cannot be built from a null pointer. A NULL
    // result is therefore tabled as the text "<null>", and a row that gives an expression to call
    // must give its answer too.
    std::string_view a = answer;
    if (a == "<null>") return "NULL";
    // An empty pair of backticks does not render as an empty code span, so an empty answer is
    // spelled out.
    if (a.empty()) return "'' (empty)";
    return "`" + std::string(a) + "`";
}

// Tells a statement to execute from an expression to evaluate by how it begins: CREATE, in
// capitals and without leading blanks. Other statements are not recognised and would be presented
// as expressions with an answer.
bool is_statement(const char* sql) { return std::string_view(sql).starts_with("CREATE"); }

// For a statement the answer is the text of the error, and a null answer means that it succeeds;
// for an expression the answer is the value. A null call gives nothing, which suits a better way
// that is advice alone. Example: "fact(0)" with "0" gives the call in backticks, an arrow, `0` and
// a full stop.
std::string demonstration(const char* call, const char* answer) {
    if (!call) return "";
    if (is_statement(call)) return " `" + std::string(call) + "`" + (answer ? " fails with \"" + std::string(answer) + "\"." : " succeeds.");
    return " `" + std::string(call) + "` → " + shown(answer) + ".";
}

std::string surprise_section() {
    std::string out = "## Surprises\n\nWhat a careful user would otherwise find out the hard way, and the better "
                      "way. The test suite runs every example here through the engine in both editions.\n\n";
    for (const Surprise& s : surprises()) {
        // The two spaces before the line break are Markdown's hard break, and the two after it
        // keep the "Better" line inside the same list item. Both demonstrations bring their own
        // leading space and full stop.
        out += "- **" + std::string(s.functions) + ".** " + s.what + demonstration(s.call, s.shows) + "  \n  **Better:** " + s.better +
               demonstration(s.better_call, s.better_shows) + "\n";
    }
    return out + "\n";
}

std::string recipe_section() {
    std::string out = "## Character-set recipes\n\n";
    for (const Recipe& r : recipes()) {
        out += "- **" + std::string(r.title) + "**: " + r.text;
        // A recipe without a call, such as the Cyrillic one, ends with its text. One with a call
        // must also have an answer, since it goes to shown().
        if (r.call) out += " `" + std::string(r.call) + "` → " + shown(r.shows) + ".";
        out += "\n";
    }
    return out + "\n";
}

// Pointers to the recipes that concern the functions under this heading.
std::string recipes_near(std::string_view heading) {
    // The heading passed in is a subject's title or a family's title, so `near` may name either.
    // The comparison is exact: a recipe whose `near` matches no heading still appears in its own
    // section, but nothing points to it from the functions.
    std::string out;
    for (const Recipe& r : recipes())
        if (heading == r.near)
            out += "Character sets: see [" + std::string(r.title) + "](#character-set-recipes).\n\n";
    return out;
}

// The row's UTF-8 twin, inside the original's entry.
std::string twin_section(const Entry& e) {
    // The original is matched by address, not by name, so `e` must be the very row that the twin
    // points to. generate_reference meets this by passing references into the families' own
    // entries; a copied Entry would find no twin.
    const Twin* twin = nullptr;
    for (const Twin& t : twins())
        if (t.original == &e) twin = &t;
    if (!twin) return "";
    const Entry& row = twin->row;
    // The heading is one level below the original's, which keeps the twin inside that entry. The
    // signature takes the entry point as its name, the same text the heading and the task index
    // use.
    std::string out = "#### " + std::string(row.entry_point) + "\n\nUTF-8 twin: `" + signature(row, row.entry_point) +
                      "`  \nUDR edition: `" + TWIN_PACKAGE_NAME + "." + twin_package_function_name(*twin) + "`\n\n";
    // The capacity comes from the constant, so this sentence follows a change of TWIN_CAPACITY,
    // unlike the lengths written out in FRONT_MATTER.
    out += "The same in characters: UTF8 text (`CHARACTER SET UTF8`, in a database of any character set), "
           "positions and lengths counted in characters, a result cut at " + std::to_string(TWIN_CAPACITY) +
           " characters. The NULL rule is the original's.";
    if (row.options.doc) out += std::string(" ") + row.options.doc;
    out += "\n\n";
    // The twin's sample and answer go in as they stand, without readable(): they are UTF-8
    // already, and widening them byte by byte would turn the two bytes of é into two characters.
    if (row.options.expect)
        out += "Example: `" + std::string(row.entry_point) + "(" + (row.options.sample ? row.options.sample : "") +
               ")` → " + (std::string_view(row.options.expect) == "<null>" ? "NULL" : "`" + std::string(row.options.expect) + "`") + "\n\n";
    return out;
}

std::string language_table() {
    // The count of 29 is plain text here and in the surprise about English, while the loop below
    // runs to LANGUAGE_COUNT. Adding a language means changing both sentences by hand.
    std::string out = "## Language codes\n\n"
                      "The functions that take a language code (the `…lang` names, `numinwords`, the "
                      "formatting functions) know these 29; any other code gives \"???\". English is "
                      "`uk`, not `en`.\n\n| code | language |\n|---|---|\n";
    // LANGUAGE_CODES is one string in which a code starts at every third character: two letters,
    // then one character that is skipped. Code 2 is thus read from offsets 6 and 7. LANGUAGE_NAMES
    // must be in the same order, since the same index picks the name.
    for (int i = 0; i < LANGUAGE_COUNT; ++i)
        out += "| `" + std::string(LANGUAGE_CODES + 3 * i, 2) + "` | " + LANGUAGE_NAMES[i] + " |\n";
    return out + "\n";
}

}  // namespace

// Both spans view constant arrays that live as long as the program, so callers may keep them. The
// builders above go through these functions as well, so the index and the sections are made from
// the same rows that outside callers see.
std::span<const Surprise> surprises() { return SURPRISES; }
std::span<const Recipe> recipes() { return RECIPES; }

std::string generate_reference() {
    // The index stands before the front matter, yet its links lead to headings written later; that
    // works because they are anchors made from names, with no positions to fill in afterwards.
    std::string out = "# velmo function reference\n\n" + task_index() + FRONT_MATTER + recipe_section() + surprise_section() +
                      language_table();
    // Subjects are collected in the order of their first family, which becomes the order of the
    // chapters. Families of one subject need not be neighbours in the catalogue: cond, date, cond
    // gives two chapters, the first holding both cond families.
    std::vector<std::string_view> subjects;
    for (const Family* family : catalogue()) {
        std::string_view subject = family->subject;
        bool seen = false;
        for (std::string_view s : subjects) seen = seen || s == subject;
        if (!seen) subjects.push_back(subject);
    }
    for (std::string_view subject : subjects) {
        const char* title = subject_title(subject);
        // The recipes are looked up under the heading as printed, so for a subject without a title
        // `near` would have to name the key itself.
        out += "# " + std::string(title ? title : subject) + "\n\n" + recipes_near(title ? title : subject);
        for (const Family* family : catalogue()) {
            if (family->subject != subject) continue;
            // Families keep their catalogue order within the chapter, and a recipe may be
            // announced here even when another is already announced under the chapter heading.
            out += "## " + std::string(family->title) + "\n\n" + recipes_near(family->title);
            for (const Entry& e : family->entries) {
                // The heading is the SQL name, which function_link turns into the anchor used by
                // the task index. The package name is given separately because the two editions
                // may declare the function under different names. The two spaces before the line
                // break put it on a line of its own within the paragraph.
                out += "### " + sql_name(e) + "\n\n`" + signature(e) + "`  \nUDR edition: `VELMO." +
                       package_function_name(e) + "`" + (e.options.deterministic ? ", DETERMINISTIC" : "") + "\n\n";
                // A row without a description still gets its NULL rule, after the placeholder
                // sentence. null_rule supplies the space between the two.
                out += std::string(e.options.doc ? e.options.doc : "Not described yet.") + null_rule(e) + "\n\n";
                out += charset_line(e);
                out += example(e);
                // The twin comes last, after the original's own example, so that its subheading
                // does not take over any of the original's text.
                if (e.options.utf8) out += twin_section(e);
            }
        }
    }
    return out;
}

}  // namespace velmo
