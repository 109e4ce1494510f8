#include "registry/sql_script.hpp"

#include "registry/sql_names.hpp"
#include "registry/sql_upgrade.hpp"

#include <algorithm>
#include <cctype>

#include <vector>

namespace velmo {

const char* character_set_name(Charset charset) {
    switch (charset) {
        case Charset::Latin1: return TEXT_CHARACTER_SET;
        case Charset::Win1251: return "WIN1251";
        case Charset::Utf8: return "UTF8";
    }
    return "?";
}

std::string sql_type(Kind kind, int text_length, Charset charset) {
    switch (kind) {
        case Kind::Integer: return "INTEGER";
        case Kind::Smallint: return "SMALLINT";
        case Kind::Double: return "DOUBLE PRECISION";
        case Kind::Timestamp: return "TIMESTAMP";
        case Kind::Date: return "DATE";
        case Kind::Time: return "TIME";
        case Kind::Text:
            return "CSTRING(" + std::to_string(text_length) + ") CHARACTER SET " + character_set_name(charset);
        case Kind::Blob: return "BLOB";
        // Numbers, dates, times, booleans and texts of every character set
        // convert to it; OCTETS takes any bytes without transliteration.
        case Kind::AnyValue: return "CSTRING(32767) CHARACTER SET OCTETS";
    }
    return "?";
}

std::string declaration(const Entry& e, const std::string& name) {
    std::string out = "DECLARE EXTERNAL FUNCTION " + name;
    for (std::size_t i = 0; i < e.args.size(); ++i) {
        out += i == 0 ? "\n  " : ",\n  ";
        out += sql_type(e.args[i], e.options.text_length, e.options.charset) + " NULL";
    }
    out += "\n  RETURNS ";
    switch (e.passing) {
        case Passing::Block: out += sql_type(e.result, e.options.result_length, e.options.charset) + " FREE_IT"; break;
        case Passing::ByValue: out += sql_type(e.result, e.options.result_length, e.options.charset) + " BY VALUE"; break;
        case Passing::BlobParameter: out += "PARAMETER " + std::to_string(e.args.size()); break;
    }
    out += "\n  ENTRY_POINT '" + std::string(e.entry_point) + "' MODULE_NAME '" + MODULE_NAME + "';\n";
    return out;
}


// How the engine stores an unquoted name.
std::string stored_name(const std::string& name) {
    std::string out;
    for (char c : name) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string package_sql_type(Kind kind, int text_length, Charset charset) {
    switch (kind) {
        case Kind::Text:
            return "VARCHAR(" + std::to_string(text_length) + ") CHARACTER SET " +
                   character_set_name(charset);
        case Kind::Blob: return "BLOB";
        case Kind::AnyValue: return "VARCHAR(" + std::to_string(text_length) + ") CHARACTER SET OCTETS";
        default: return sql_type(kind, text_length);
    }
}

std::string udr_signature(const Entry& e, int capacity) {
    // A blob result's trailing parameter is the function's return value.
    std::size_t arity = e.args.size() - (e.passing == Passing::BlobParameter ? 1 : 0);
    std::string out = "(";
    for (std::size_t i = 0; i < arity; ++i) {
        if (i) out += ", ";
        // The argument of any type converts to the longest text too.
        const int length = e.args[i] == Kind::AnyValue ? FULL_CAPACITY : e.options.text_length;
        out += "P" + std::to_string(i + 1) + " " +
               package_sql_type(e.args[i], package_text_length(length, capacity), e.options.charset);
    }
    return out + ") RETURNS " +
           package_sql_type(e.result, package_text_length(e.options.result_length, capacity), e.options.charset) +
           (e.options.deterministic ? " DETERMINISTIC" : "");
}

std::string udr_external_name(const Entry& e) {
    return std::string("EXTERNAL NAME '") + UDR_MODULE_NAME + "!" + e.entry_point + "' ENGINE UDR";
}

namespace {

std::string named_package_header(const Entry& e, const std::string& name, int capacity) {
    return "FUNCTION " + name + udr_signature(e, capacity);
}

std::string named_package_body_declaration(const Entry& e, const std::string& name, int capacity) {
    return named_package_header(e, name, capacity) + "\n    " + udr_external_name(e) + ";\n";
}

}  // namespace

std::string package_header(const Entry& e, int capacity) {
    return named_package_header(e, package_function_name(e), capacity);
}

std::string package_body_declaration(const Entry& e, int capacity) {
    return named_package_body_declaration(e, package_function_name(e), capacity);
}

const std::vector<Twin>& twins() {
    static const std::vector<Twin> all = [] {
        std::vector<Twin> out;
        for (const Family* family : catalogue())
            for (const Entry& e : family->entries) {
                if (!e.options.utf8) continue;
                Entry row = *e.options.utf8;
                Options o = e.options;
                o.entry_point = row.entry_point;
                o.sql_name = nullptr;
                o.text_length = std::min(o.text_length, TWIN_CAPACITY);
                o.result_length = std::min(o.result_length, TWIN_CAPACITY);
                o.charset = Charset::Utf8;
                o.sample = row.options.sample;
                o.expect = row.options.expect;
                o.doc = row.options.doc;
                o.charset_note = nullptr;
                o.utf8 = nullptr;
                row.options = o;
                out.push_back({&e, family->title, row});
            }
        return out;
    }();
    return all;
}

std::string twin_package_function_name(const Twin& twin) { return package_function_name(*twin.original); }

namespace {

constexpr const char* HEADER =
    "-- Generated from velmo's catalogue of entry points; do not edit by hand.\n"
    "-- Run with isql-fb on the target database, on a server e.g.\n"
    "--   isql-fb -user SYSDBA -password '...' -i velmo.sql localhost:/var/lib/firebird/3.0/data/db.fdb\n"
    "-- or on a database file opened by the embedded engine (as root or its owner):\n"
    "--   isql-fb -user SYSDBA -i velmo.sql /path/to/database.fdb\n"
    "SET SQL DIALECT 3;\n\n";

std::string script_of(std::string body) { return std::string(HEADER) + body + "COMMIT;\n"; }

}  // namespace

// The package and its body: every function of the catalogue, in one unit.
std::string package_script(int capacity) {
    std::string header, body;
    for (const Family* family : catalogue()) {
        header += "  -- " + std::string(family->title) + "\n";
        body += "  -- " + std::string(family->title) + "\n";
        for (const Entry& e : family->entries) {
            header += "  " + package_header(e, capacity) + ";\n";
            body += "  " + package_body_declaration(e, capacity);
        }
    }
    return script_of(std::string("-- The UDR edition: every function in the package ") + PACKAGE_NAME +
                     ", called " + PACKAGE_NAME + ".ADDDAY(t, 1).\n-- The module lib" + UDR_MODULE_NAME +
                     ".so goes into the UDR engine's folder (plugins/udr).\n" + package_upgrade_note(capacity) +
                     "SET TERM ^ ;\n\nCREATE OR ALTER PACKAGE " + PACKAGE_NAME + "\nAS\nBEGIN\n" + header +
                     "END^\n\nRECREATE PACKAGE BODY " + PACKAGE_NAME + "\nAS\nBEGIN\n" + body +
                     "END^\n\nSET TERM ; ^\n");
}

// The twins' package, VELMO_U; its texts hold up to `capacity` characters.
std::string twin_package_script(int capacity) {
    std::string header, body;
    const char* title = nullptr;
    for (const Twin& t : twins()) {
        if (t.family_title != title) {
            title = t.family_title;
            header += "  -- " + std::string(title) + "\n";
            body += "  -- " + std::string(title) + "\n";
        }
        header += "  " + named_package_header(t.row, twin_package_function_name(t), capacity) + ";\n";
        body += "  " + named_package_body_declaration(t.row, twin_package_function_name(t), capacity);
    }
    return script_of(std::string("-- The UDR edition's UTF-8 twins: the package ") + TWIN_PACKAGE_NAME + ", called " +
                     TWIN_PACKAGE_NAME + ".\"LEFT\"(s, 3), beside " + PACKAGE_NAME +
                     ";\n-- it works without " + PACKAGE_NAME + ". Positions and lengths count characters; texts of up to " +
                     std::to_string(capacity) + "\n-- characters (a longer one fails with \"string right truncation\"), "
                     "UTF8 whatever the\n-- database's character set. Running this script again brings an older "
                     "package up\n-- to date; " + TWIN_PACKAGE_SCRIPT + " (up to " + std::to_string(TWIN_CAPACITY) +
                     " characters) and " + TWIN_SHORT_PACKAGE_SCRIPT + "\n-- (up to " +
                     std::to_string(TWIN_SHORT_CAPACITY) + ", cheaper per call) switch between the two.\n"
                     "SET TERM ^ ;\n\n"
                     "CREATE OR ALTER PACKAGE " + TWIN_PACKAGE_NAME + "\nAS\nBEGIN\n" + header +
                     "END^\n\nRECREATE PACKAGE BODY " + TWIN_PACKAGE_NAME + "\nAS\nBEGIN\n" + body +
                     "END^\n\nSET TERM ; ^\n");
}

namespace {

// The twins' own scripts in both editions.
void add_twin_scripts(std::map<std::string, std::string>& files) {
    std::string all;
    std::vector<DeclaredName> declared;
    const char* title = nullptr;
    for (const Twin& t : twins()) {
        if (t.family_title != title) {
            title = t.family_title;
            all += "-- " + std::string(title) + "\n\n";
        }
        const std::string name = t.row.entry_point;
        all += declaration(t.row, name) + "\n";
        declared.push_back({stored_name(name), name, &t.row});
    }
    files[TWIN_SCRIPT] = script_of(
        "-- The UTF-8 twins of the text functions, u_<name>: positions and lengths count\n"
        "-- characters, texts are UTF8 of up to " + std::to_string(TWIN_CAPACITY) +
        " characters. Needs no other velmo script.\n\n" + all);
    files["velmo_u_drop.sql"] = script_of(drop_script_body(declared));
    files["velmo_u_upgrade.sql"] = script_of(
        "-- Brings a database's UTF-8 twins (velmo_u.sql) to these declarations, as\n"
        "-- velmo_upgrade.sql does for the others. The UDR package VELMO_U is brought up\n"
        "-- to date by running " + std::string(TWIN_PACKAGE_SCRIPT) + " again.\n\n" +
        upgrade_script_body(declared, {}, {}, stored_name(std::string(TWIN_NAME_PREFIX))));
    files[TWIN_PACKAGE_SCRIPT] = twin_package_script();
    files[TWIN_SHORT_PACKAGE_SCRIPT] = twin_package_script(TWIN_SHORT_CAPACITY);
    files["velmo_udr_u_drop.sql"] = script_of(package_drop_script_body(TWIN_PACKAGE_NAME));
}

}  // namespace

std::map<std::string, std::string> generate_scripts() {
    std::map<std::string, std::string> bodies;  // subject → declarations
    std::vector<std::string> subjects;
    std::string all;
    std::vector<DeclaredName> declared, plain_declared, formerly_declared;
    std::vector<std::string> plain_stored;
    std::vector<RenamedName> renamed;
    std::string plain;
    for (const Family* family : catalogue()) {
        std::string& body = bodies[family->subject];
        if (body.empty()) subjects.emplace_back(family->subject);
        std::string section = "-- " + std::string(family->title) + "\n\n";
        for (const Entry& e : family->entries) {
            std::string name = sql_name(e);
            section += declaration(e, name) + "\n";
            declared.push_back({stored_name(name), name, &e});
            if (has_alternative_name(e)) {
                std::string quoted = plain_quoted_name(e);
                plain += declaration(e, quoted) + "\n";
                plain_declared.push_back({quoted.substr(1, quoted.size() - 2), quoted, &e});
                plain_stored.push_back(plain_declared.back().stored);
                if (std::string_view series = renamed_for_series(e); !series.empty()) {
                    formerly_declared.push_back(plain_declared.back());
                    renamed.push_back({plain_declared.back().stored, stored_name(name), std::string(series)});
                }
            }
        }
        body += section;
        all += section;
    }
    std::map<std::string, std::string> files;
    for (const std::string& subject : subjects) files["velmo_" + subject + ".sql"] = script_of(bodies[subject]);
    files["velmo.sql"] = script_of(all);
    // Also what an older velmo declared under names an engine took since.
    std::vector<DeclaredName> dropped = declared;
    dropped.insert(dropped.end(), formerly_declared.begin(), formerly_declared.end());
    files["velmo_drop.sql"] = script_of(drop_script_body(dropped));
    files["velmo_upgrade.sql"] = script_of(
        std::string("-- Brings a database declared with another velmo to these declarations\n"
                    "-- without dropping what views, procedures or triggers use; prints what\n"
                    "-- it declared, redeclared or could not change. The UDR package is brought\n"
                    "-- up to date, or switched between ") +
        FULL_PACKAGE_SCRIPT + " and " + SHORT_PACKAGE_SCRIPT + ", by\n-- running the script of the one wanted.\n\n" +
        upgrade_script_body(declared, plain_stored, renamed));
    files["velmo_plain_names.sql"] = script_of(
        "-- Optional: the functions whose own names collide with an engine keyword or\n"
        "-- built-in, declared under those names as quoted identifiers. A built-in of\n"
        "-- the same name is shadowed for the whole database once this has run.\n\n" + plain);
    files["velmo_plain_names_drop.sql"] = script_of(drop_script_body(plain_declared));
    files[FULL_PACKAGE_SCRIPT] = package_script(FULL_CAPACITY);
    files[SHORT_PACKAGE_SCRIPT] = package_script(SHORT_CAPACITY);
    // Every name velmo declares a UDF under, the optional plain names too.
    std::vector<DeclaredName> movable = declared;
    movable.insert(movable.end(), plain_declared.begin(), plain_declared.end());
    files["velmo_udf_to_udr.sql"] = script_of(
        "-- Turns every velmo UDF of the database into a stand-alone UDR function of\n"
        "-- the same name and arguments (ALTER FUNCTION ... ENGINE UDR), served by\n"
        "-- libvelmo_udr.so in plugins/udr; views, procedures and triggers that call\n"
        "-- them keep working, and no UdfAccess is needed for them any more. A\n"
        "-- function declared otherwise than this velmo declares it is named and left.\n"
        "-- Can run again; velmo_udr_to_udf.sql turns them back.\n\n" +
        move_to_udr_script_body(movable));
    files["velmo_udr_to_udf.sql"] = script_of(
        "-- Turns the functions that velmo_udf_to_udr.sql moved to the UDR engine back\n"
        "-- into UDFs of velmo_udf.so. A UDF can only be declared under a free name:\n"
        "-- a function that views, procedures or triggers use stays a UDR function\n"
        "-- and is named. Can run again.\n\n" +
        move_to_udf_script_body(movable));
    files["velmo_udf_replace_repair.sql"] = script_of(
        "-- Only for a velmo database on which Firebird's udf_replace.sql ran: that\n"
        "-- script alters functions by name, whatever library they come from, and\n"
        "-- turned velmo's ADDDAY, LTRIM, SUBSTR and others into Firebird's own, with\n"
        "-- other answers. This gives each of them velmo's UDR form again, in place\n"
        "-- (views, procedures and triggers keep working) and names it.\n\n" +
        udf_replace_repair_script_body(declared));
    files["velmo_udr_drop.sql"] = script_of(package_drop_script_body(PACKAGE_NAME));
    add_twin_scripts(files);
    return files;
}

std::string alias_linker_script() {
    std::string out = "/* Generated from velmo's catalogue: entry points whose C++ names differ. */\n";
    for (const Family* family : catalogue())
        for (const Entry& e : family->entries)
            if (std::string_view(e.entry_point) != e.symbol)
                out += std::string(e.entry_point) + " = " + e.symbol + ";\n";
    return out;
}

std::string alias_version_script() {
    std::string out = "/* Generated from velmo's catalogue. */\n{\n  global: *;\n";
    std::string hidden;
    for (const Family* family : catalogue())
        for (const Entry& e : family->entries)
            if (std::string_view(e.entry_point) != e.symbol) hidden += " " + std::string(e.symbol) + ";";
    if (!hidden.empty()) out += "  local:" + hidden + "\n";
    return out + "};\n";
}

}  // namespace velmo
