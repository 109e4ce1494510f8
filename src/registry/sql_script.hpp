// SQL scripts generated from the catalogue: one install script per subject,
// one that installs everything, the drop script and the optional plain-names
// scripts for functions whose own name collides with the engine.
#pragma once

#include "registry/registry.hpp"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace velmo {

inline constexpr const char* MODULE_NAME = "velmo_udf";
// The UDR edition: the module the UDR engine loads (libvelmo_udr.so in its
// folder) and the package holding every function.
inline constexpr const char* UDR_MODULE_NAME = "velmo_udr";
inline constexpr const char* PACKAGE_NAME = "VELMO";
// Text crosses the boundary as 8-bit bytes of the row's character set,
// ISO-8859-1 for most rows, whatever the database's default character set.
inline constexpr const char* TEXT_CHARACTER_SET = "ISO8859_1";
const char* character_set_name(Charset charset);

std::string sql_type(Kind kind, int text_length, Charset charset = Charset::Latin1);
std::string declaration(const Entry& e, const std::string& name);
std::string stored_name(const std::string& name);

// The longest VARCHAR the engine declares (a CSTRING(32767) takes two bytes
// more, but no text result is longer than this).
inline constexpr std::size_t MAX_VARCHAR = 32765;
static_assert(MAX_TEXT <= MAX_VARCHAR);
// The UDR package's text capacity: the most bytes any text argument or
// result of its functions holds. The engine clears and copies the whole
// declared length on every call, so a smaller capacity makes every text
// function cheaper; a longer text fails with "string right truncation".
inline constexpr int FULL_CAPACITY = static_cast<int>(MAX_VARCHAR);
// The short package's: the longest text a UTF8 client can fetch anyway.
inline constexpr int SHORT_CAPACITY = 8191;
// The scripts declaring the package with each capacity.
inline constexpr const char* FULL_PACKAGE_SCRIPT = "velmo_udr.sql";
inline constexpr const char* SHORT_PACKAGE_SCRIPT = "velmo_udr_short.sql";
// The VARCHAR length of a text argument or result in the UDR edition.
constexpr int package_text_length(int text_length, int capacity = FULL_CAPACITY) {
    return text_length < capacity ? text_length : capacity;
}
// The UDR edition's types: VARCHAR where the UDF edition has CSTRING; a text
// length as package_text_length() gives it.
std::string package_sql_type(Kind kind, int text_length, Charset charset = Charset::Latin1);
// The arguments and result of the function in the UDR edition,
// "(P1 type, ...) RETURNS type", and its "EXTERNAL NAME ... ENGINE UDR" clause.
std::string udr_signature(const Entry& e, int capacity = FULL_CAPACITY);
std::string udr_external_name(const Entry& e);
// The function's header inside the package, and its body's declaration.
std::string package_header(const Entry& e, int capacity = FULL_CAPACITY);
std::string package_body_declaration(const Entry& e, int capacity = FULL_CAPACITY);
// The script declaring the package with the given capacity (1 to
// FULL_CAPACITY bytes).
std::string package_script(int capacity);

// ---- the UTF-8 twins ----------------------------------------------------------
// Declared in scripts of their own: in the UDF edition as u_<name>, in the
// UDR edition in the package VELMO_U under the original's package name.
inline constexpr const char* TWIN_PACKAGE_NAME = "VELMO_U";
inline constexpr std::string_view TWIN_NAME_PREFIX = "u_";
// Characters of every twin text: the engine's limit for a UTF8 CSTRING, and
// the longest UTF8 text a VARCHAR of the engine's row limit holds.
inline constexpr int TWIN_CAPACITY = 8191;
// The short twins' package: 2047 characters, the 8188 bytes of UTF-8 that
// the short VELMO package's 8191 bytes hold, as cheap per call.
inline constexpr int TWIN_SHORT_CAPACITY = 2047;
inline constexpr const char* TWIN_SCRIPT = "velmo_u.sql";
inline constexpr const char* TWIN_PACKAGE_SCRIPT = "velmo_udr_u.sql";
inline constexpr const char* TWIN_SHORT_PACKAGE_SCRIPT = "velmo_udr_u_short.sql";

struct Twin {
    const Entry* original;
    const char* family_title;
    // The twin as declared: its own entry point, kinds, sample and answer,
    // the original's other options, UTF8 texts of at most TWIN_CAPACITY.
    Entry row;
};
// Every row's twin, in catalogue order.
const std::vector<Twin>& twins();
// The twin's package function: the original's name in VELMO_U.
std::string twin_package_function_name(const Twin& twin);
std::string twin_package_script(int capacity = TWIN_CAPACITY);

// File name (without folder) → script text.
std::map<std::string, std::string> generate_scripts();

// For the shared library's link: a linker script giving each renamed entry
// point its name, and a version script keeping the C++ names hidden.
std::string alias_linker_script();
std::string alias_version_script();

}  // namespace velmo
