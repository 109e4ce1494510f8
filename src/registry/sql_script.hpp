// SQL scripts generated from the catalogue: one install script per subject,
// one that installs everything, the drop script and the optional plain-names
// scripts for functions whose own name collides with the engine.
#pragma once

#include "registry/registry.hpp"

#include <map>
#include <string>

namespace velmo {

inline constexpr const char* MODULE_NAME = "velmo_udf";
// Text crosses the boundary as 8-bit ISO-8859-1 whatever the database's
// default character set.
inline constexpr const char* TEXT_CHARACTER_SET = "ISO8859_1";

std::string sql_type(Kind kind, int text_length);
std::string declaration(const Entry& e, const std::string& name);
std::string stored_name(const std::string& name);

// File name (without folder) → script text.
std::map<std::string, std::string> generate_scripts();

// For the shared library's link: a linker script giving each renamed entry
// point its name, and a version script keeping the C++ names hidden.
std::string alias_linker_script();
std::string alias_version_script();

}  // namespace velmo
