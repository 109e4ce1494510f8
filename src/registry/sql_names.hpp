// SQL names: the entry point's own name wherever it collides with nothing in
// the engine, and "vm_<name>" where it is a Firebird 3 keyword or the
// name of a built-in function (a UDF of that name would shadow the built-in
// for the whole database).
#pragma once

#include "registry/registry.hpp"

#include <string>
#include <string_view>

namespace velmo {

inline constexpr std::string_view ALTERNATIVE_NAME_PREFIX = "vm_";

// Reserved words of Firebird 3 (an unquoted DECLARE fails on these) and its
// other keywords (a call of a function so named fails to parse).
bool is_reserved_word(std::string_view name);
// Built-in functions of Firebird 3 that are not reserved words.
bool is_builtin_function(std::string_view name);

// Reserved words only (not the other keywords): an identifier so named must be
// quoted wherever it appears, even after a package name.
bool is_strictly_reserved_word(std::string_view name);

std::string sql_name(const Entry& e);
// The plain name as a quoted identifier, for the optional plain-names script.
std::string plain_quoted_name(const Entry& e);
bool has_alternative_name(const Entry& e);

// The UDR edition's name inside the package: no name there can shadow a
// built-in, so it is the entry point's own, in capitals; a reserved word is a
// quoted identifier ("LEFT", called VELMO."LEFT"(s, 3)), any other name plain
// (VELMO.WEEK(t), VELMO.REVERSE(s)).
std::string package_function_name(const Entry& e);

}  // namespace velmo
