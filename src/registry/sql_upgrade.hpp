// Scripts that change a database declared with another velmo: the upgrade to
// the catalogue's current declarations, the drop scripts, and the move of the
// UDFs to the UDR engine in place and back. None drops a function that a
// view, procedure or trigger uses; each reports such a function instead of
// skipping it silently.
#pragma once

#include "registry/registry.hpp"

#include <string>
#include <vector>

namespace velmo {

// One function as declared: its stored name (upper case, or the quoted
// identifier's own spelling) and the entry.
struct DeclaredName {
    std::string stored;
    std::string sql;  // as written in a statement
    const Entry* entry;
};

// A function an older velmo declared under its own name until an engine
// series took that name: the stored names then and now.
struct RenamedName {
    std::string former;   // QUARTER
    std::string current;  // VM_QUARTER
    std::string series;   // 5.0
};

// `also_velmo`: stored names of velmo's optional declarations, never reported
// as left over. `renamed`: reported as kept beside the new name where a
// database still has them. With `only_prefix`, only functions whose stored
// names start so can be reported as left over (the twins' script leaves the
// rest alone).
std::string upgrade_script_body(const std::vector<DeclaredName>& names, const std::vector<std::string>& also_velmo,
                                const std::vector<RenamedName>& renamed, const std::string& only_prefix = "");
std::string drop_script_body(const std::vector<DeclaredName>& names);
// Drops a UDR package (VELMO, VELMO_U) unless a view, procedure or trigger
// uses it, which it names.
std::string package_drop_script_body(const std::string& name);

// The in-place move of the declared velmo UDFs to stand-alone UDR functions
// of the same names and arguments, and back; and the ALTER FUNCTION giving
// one function its UDR form.
std::string move_to_udr_script_body(const std::vector<DeclaredName>& names);
std::string move_to_udf_script_body(const std::vector<DeclaredName>& names);
std::string udr_alteration(const DeclaredName& n);
// Repairs a database on which Firebird's udf_replace.sql ran: the velmo
// functions it rewrote by name get velmo's UDR form back.
std::string udf_replace_repair_script_body(const std::vector<DeclaredName>& names);

// The comment lines of a UDR package script of the given text capacity: what
// running it on a database that has a package already does.
std::string package_upgrade_note(int capacity);

}  // namespace velmo
