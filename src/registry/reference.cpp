#include "registry/reference.hpp"

#include "date/languages.hpp"
#include "registry/registry.hpp"
#include "registry/sql_names.hpp"
#include "registry/sql_script.hpp"

#include <string_view>
#include <vector>

namespace velmo {

namespace {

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
        names.emplace_back(name);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    for (std::size_t i = names.size(); i < count; ++i) names.push_back("arg" + std::to_string(i + 1));
    names.resize(count);
    return names;
}

std::size_t sql_arity(const Entry& e) { return e.args.size() - (e.passing == Passing::BlobParameter ? 1 : 0); }

std::string signature(const Entry& e) {
    std::size_t arity = sql_arity(e);
    std::vector<std::string> names = parameter_names(e, arity);
    std::string out = sql_name(e) + "(";
    for (std::size_t i = 0; i < arity; ++i) {
        if (i) out += ", ";
        out += names[i] + " " + type_name(e.args[i], e.options.text_length);
    }
    out += ") → ";
    out += e.passing == Passing::BlobParameter ? "BLOB" : type_name(e.result, e.options.result_length);
    return out;
}

std::string null_rule(const Entry& e) {
    if (e.options.null_rule) return std::string(" ") + e.options.null_rule;
    if (sql_arity(e) == 0) return "";
    if (e.options.null_tolerant) return " NULL arguments are values here (see above).";
    if (e.passing == Passing::ByValue) return " A NULL argument counts as 0; the result is never NULL.";
    if (e.passing == Passing::BlobParameter) return " A NULL argument adds nothing; the result blob is never NULL.";
    return " NULL in any argument gives NULL.";
}

bool is_utf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 9;
        if (extra == 9 || i + extra >= s.size() + (extra == 0)) return false;
        for (std::size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
        i += extra + 1;
    }
    return true;
}

// Results are Latin-1 bytes; the reference is UTF-8 text.
std::string readable(std::string_view s) {
    if (is_utf8(s)) return std::string(s);
    std::string out;
    for (char ch : s) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string example(const Entry& e) {
    if (!e.options.expect) return "";
    std::string call = sql_name(e) + "(" + (e.options.sample ? e.options.sample : "") + ")";
    std::string_view expect = e.options.expect;
    std::string shown = expect == "<null>" ? "NULL" : "`" + readable(expect) + "`";
    return "Example: `" + readable(call) + "` → " + shown + "\n\n";
}

constexpr const char* FRONT_MATTER = R"(# velmo function reference

Generated from velmo's catalogue of entry points (`cmake --build build --target
update_sql` rewrites it; a test fails when this file differs from what the
catalogue generates). Every example below is called through the engine by the
test suite, which compares the answer with the one shown.

## Reading the entries

- Each entry shows the SQL name, the arguments in order with their declared
  types, and the result. A name that would collide with a Firebird keyword or
  built-in is declared as `vm_<name>` (see the README); the entry point keeps
  the plain name.
- The UDR edition (`sql/velmo_udr.sql`) declares the same functions in the
  package `VELMO` under the entry point's own name, with the same arguments
  and results: `VELMO.ADDDAY(t, 1)`; a reserved word is quoted there
  (`VELMO."LEFT"(s, 3)`). `sql/velmo_udr_short.sql` declares the same package
  for texts of at most 8191 bytes, cheaper per call; a longer argument or
  result fails there with "string right truncation".
- Text is 8-bit ISO-8859-1 (`CSTRING(n) CHARACTER SET ISO8859_1`); positions in
  text count bytes. Each entry says whether its positions start at 0 or 1.
- Unless an entry says otherwise, NULL in any argument gives NULL. The
  conditional and null-substitution functions treat NULL as a value.
- A timestamp result outside the engine's years 1 to 9999 is NULL. A double
  result that is NaN or infinite fails the statement ("Invalid floating point
  value returned by UDF", "Floating point overflow in result from UDF").
- Text results longer than 32765 characters are cut there.

## Character-set limits

In a NONE or ISO8859_1 database the bytes pass unchanged. On UTF8 connections
and in UTF8 databases the engine counts four bytes per character: a text result
reaches the client as at most 8191 characters (longer ones fail the fetch with
"string right truncation"; `CAST(f(…) AS BLOB SUB_TYPE TEXT)` brings all of it
back), and a text argument of 16384 characters or more cannot be passed at all.
Text outside Latin-1 cannot be passed in.

## Argument orders that differ between neighbours

- `daysofmonth(month, year)` but `lastday(year, month)`.
- `strpos(pattern, text)` but `substr(text, pattern)`.
- The ages count the second timestamp minus the first; `ageinyears` counts
  the difference of the year fields (39 from 15 June 1970 to 14 June 2009).

)";

std::string language_table() {
    std::string out = "## Language codes\n\n"
                      "The functions that take a language code (the `…lang` names, `numinwords`, the "
                      "formatting functions) know these 29; any other code gives \"???\". English is "
                      "`uk`, not `en`.\n\n| code | language |\n|---|---|\n";
    for (int i = 0; i < LANGUAGE_COUNT; ++i)
        out += "| `" + std::string(LANGUAGE_CODES + 3 * i, 2) + "` | " + LANGUAGE_NAMES[i] + " |\n";
    return out + "\n";
}

}  // namespace

std::string generate_reference() {
    std::string out = FRONT_MATTER + language_table();
    std::vector<std::string_view> subjects;
    for (const Family* family : catalogue()) {
        std::string_view subject = family->subject;
        bool seen = false;
        for (std::string_view s : subjects) seen = seen || s == subject;
        if (!seen) subjects.push_back(subject);
    }
    for (std::string_view subject : subjects) {
        const char* title = subject_title(subject);
        out += "# " + std::string(title ? title : subject) + "\n\n";
        for (const Family* family : catalogue()) {
            if (family->subject != subject) continue;
            out += "## " + std::string(family->title) + "\n\n";
            for (const Entry& e : family->entries) {
                out += "### " + sql_name(e) + "\n\n`" + signature(e) + "`  \nUDR edition: `VELMO." +
                       package_function_name(e) + "`\n\n";
                out += std::string(e.options.doc ? e.options.doc : "Not described yet.") + null_rule(e) + "\n\n";
                out += example(e);
            }
        }
    }
    return out;
}

}  // namespace velmo
