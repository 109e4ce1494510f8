// SQL names: the entry point's own name wherever it collides with nothing in
// the engines, and "vm_<name>" where it is a keyword of Firebird 3.0, 4.0 or
// 5.0 (no call of it parses there) or the name of a built-in function (a UDF
// of that name would shadow the built-in for the whole database).
#pragma once

#include "registry/registry.hpp"

#include <string>
#include <string_view>

namespace velmo {

inline constexpr std::string_view ALTERNATIVE_NAME_PREFIX = "vm_";

// Reserved words of Firebird 3.0, 4.0 or 5.0 (an unquoted DECLARE fails on
// these) and their other keywords (a call of a function so named fails to
// parse).
bool is_reserved_word(std::string_view name);
// Built-in functions of those engines that are not keywords.
bool is_builtin_function(std::string_view name);

// Reserved words only (not the other keywords): an identifier so named must be
// quoted wherever it appears, even after a package name.
bool is_strictly_reserved_word(std::string_view name);

// The first series of 3.0, 4.0 and 5.0 whose keywords or built-ins take the
// name ("5.0" for quarter); empty where none does.
std::string_view first_series_taking(std::string_view name);

std::string sql_name(const Entry& e);
// The plain name as a quoted identifier, for the optional plain-names script.
std::string plain_quoted_name(const Entry& e);
bool has_alternative_name(const Entry& e);
// The series that took a name 3.0 left free ("5.0" for quarter): velmo
// declared such a function under its own name before it took the vm_ one,
// so a database may still have it there. Empty for every other row.
std::string_view renamed_for_series(const Entry& e);

// The UDR edition's name inside the package: no name there can shadow a
// built-in, so it is the entry point's own, in capitals; a reserved word is a
// quoted identifier ("LEFT", called VELMO."LEFT"(s, 3)), any other name plain
// (VELMO.WEEK(t), VELMO.REVERSE(s)).
std::string package_function_name(const Entry& e);

}  // namespace velmo
