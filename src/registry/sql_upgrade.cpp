#include "registry/sql_upgrade.hpp"

#include "registry/sql_script.hpp"

namespace velmo {

namespace {

// A text as an SQL string literal.
std::string literal(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out + "'";
}

// The names of the users of what `depended_on` selects (a condition on the
// dependency row d) as one text, or NULL when nothing uses it, and their
// number. A view's column expression depends through the column's own
// domain; it is named by its view.
std::string users_of(const std::string& depended_on) {
    return "  SELECT LIST(DISTINCT u, ', '), COUNT(DISTINCT u) FROM (SELECT COALESCE(\n"
           "      (SELECT FIRST 1 TRIM(f.rdb$relation_name) FROM rdb$relation_fields f\n"
           "         WHERE d.rdb$dependent_type IN (3, 9) AND f.rdb$field_source = d.rdb$dependent_name),\n"
           "      TRIM(d.rdb$dependent_name)) AS u\n"
           "    FROM rdb$dependencies d WHERE " + depended_on + ")\n"
           "    INTO users, user_count;\n";
}

// A UDF: a dependency on a function of no package (a package function of
// the same name, VELMO.ADDDAY beside addday, has its package's name there).
const std::string USERS_OF_FUNCTION = users_of(
    "d.rdb$depended_on_name = :name AND d.rdb$depended_on_type = 15\n"
    "      AND d.rdb$package_name IS NULL");

constexpr const char* SCRATCH_NAME = "VM$UPGRADE_SCRATCH";

// Declares a missing function; keeps one whose arguments are unchanged and
// points it at the current entry point and module; redeclares one whose
// arguments changed unless something uses it, which is reported instead.
// USERS_OF_FUNCTION stands between the _START and _END parts.
// The current declaration is made under a scratch name first, so the
// engine's own argument rows are what gets compared.
constexpr const char* UPGRADE_PROCEDURE_START = R"(SET TERM ^ ;
CREATE OR ALTER PROCEDURE VM$UPGRADE_FUNCTION (name VARCHAR(63), declaration VARCHAR(8191),
    scratch VARCHAR(8191), alteration VARCHAR(1000))
RETURNS (report VARCHAR(1000))
AS
DECLARE differing INTEGER;
DECLARE users VARCHAR(1000);
DECLARE user_count INTEGER;
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM rdb$functions WHERE rdb$function_name = :name AND rdb$package_name IS NULL)) THEN
  BEGIN
    EXECUTE STATEMENT declaration;
    report = 'declared ' || name;
    SUSPEND;
    EXIT;
  END
  EXECUTE STATEMENT scratch;
  SELECT COUNT(*) FROM rdb$function_arguments a
    WHERE a.rdb$package_name IS NULL
      AND ((a.rdb$function_name = :name AND NOT EXISTS (SELECT 1 FROM rdb$function_arguments b
             WHERE b.rdb$function_name = 'VM$UPGRADE_SCRATCH' AND b.rdb$package_name IS NULL
               AND b.rdb$argument_position = a.rdb$argument_position
               AND b.rdb$mechanism IS NOT DISTINCT FROM a.rdb$mechanism
               AND b.rdb$field_type IS NOT DISTINCT FROM a.rdb$field_type
               AND b.rdb$field_length IS NOT DISTINCT FROM a.rdb$field_length
               AND b.rdb$field_scale IS NOT DISTINCT FROM a.rdb$field_scale
               AND b.rdb$field_sub_type IS NOT DISTINCT FROM a.rdb$field_sub_type
               AND b.rdb$character_set_id IS NOT DISTINCT FROM a.rdb$character_set_id))
        OR (a.rdb$function_name = 'VM$UPGRADE_SCRATCH' AND NOT EXISTS (SELECT 1 FROM rdb$function_arguments b
             WHERE b.rdb$function_name = :name AND b.rdb$package_name IS NULL
               AND b.rdb$argument_position = a.rdb$argument_position)))
    INTO differing;
  IF (NOT EXISTS (SELECT 1 FROM rdb$functions f, rdb$functions g
        WHERE f.rdb$function_name = :name AND f.rdb$package_name IS NULL
          AND g.rdb$function_name = 'VM$UPGRADE_SCRATCH' AND g.rdb$package_name IS NULL
          AND f.rdb$return_argument IS NOT DISTINCT FROM g.rdb$return_argument)) THEN
    differing = differing + 1;
  EXECUTE STATEMENT 'DROP EXTERNAL FUNCTION VM$UPGRADE_SCRATCH';
  IF (differing = 0) THEN
  BEGIN
    EXECUTE STATEMENT alteration;
    EXIT;
  END
)";

constexpr const char* UPGRADE_PROCEDURE_END = R"(  IF (users IS NULL) THEN
  BEGIN
    EXECUTE STATEMENT 'DROP EXTERNAL FUNCTION "' || name || '"';
    EXECUTE STATEMENT declaration;
    report = 'redeclared ' || name || ' with its new arguments';
  END
  ELSE IF (user_count = 1) THEN
    report = 'NOT UPGRADED: ' || name || ' has new arguments, but ' || users ||
             ' uses it; change or drop ' || users || ', then run this script again';
  ELSE
    report = 'NOT UPGRADED: ' || name || ' has new arguments, but ' || users ||
             ' use it; change or drop those, then run this script again';
  SUSPEND;
END^
SET TERM ; ^
COMMIT;
SET LIST ON;

)";

// Drops a function unless something uses it, which is reported instead.
constexpr const char* DROP_PROCEDURE_START = R"(SET TERM ^ ;
CREATE OR ALTER PROCEDURE VM$DROP_FUNCTION (name VARCHAR(63))
RETURNS (report VARCHAR(1000))
AS
DECLARE users VARCHAR(1000);
DECLARE user_count INTEGER;
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM rdb$functions WHERE rdb$function_name = :name AND rdb$package_name IS NULL)) THEN
    EXIT;
)";

constexpr const char* DROP_PROCEDURE_END = R"(  IF (users IS NULL) THEN
    EXECUTE STATEMENT 'DROP EXTERNAL FUNCTION "' || name || '"';
  ELSE
  BEGIN
    report = 'NOT DROPPED: ' || name || ' is used by ' || users;
    SUSPEND;
  END
END^
SET TERM ; ^
COMMIT;
SET LIST ON;

)";

// Drops the package unless something uses one of its functions, which is
// reported instead. A UDF of the same name and its users play no part.
constexpr const char* PACKAGE_DROP_START = R"(SET LIST ON;
SET TERM ^ ;
EXECUTE BLOCK RETURNS (report VARCHAR(1000))
AS
DECLARE users VARCHAR(1000);
DECLARE user_count INTEGER;
BEGIN
)";

}  // namespace

std::string upgrade_script_body(const std::vector<DeclaredName>& names, const std::vector<std::string>& also_velmo,
                                const std::vector<RenamedName>& renamed, const std::string& only_prefix) {
    std::string out = std::string(UPGRADE_PROCEDURE_START) + USERS_OF_FUNCTION + UPGRADE_PROCEDURE_END;
    std::string known;
    for (const DeclaredName& n : names) {
        std::string alteration = "ALTER EXTERNAL FUNCTION " + n.sql + " ENTRY_POINT '" + n.entry->entry_point +
                                 "' MODULE_NAME '" + MODULE_NAME + "'";
        out += "SELECT report FROM VM$UPGRADE_FUNCTION(" + literal(n.stored) + ",\n  " +
               literal(declaration(*n.entry, n.sql)) + ",\n  " + literal(declaration(*n.entry, SCRATCH_NAME)) +
               ",\n  " + literal(alteration) + ");\nCOMMIT;\n";
        known += (known.empty() ? "" : ", ") + literal(n.stored);
    }
    for (const std::string& name : also_velmo) known += ", " + literal(name);
    out += "\nDROP PROCEDURE VM$UPGRADE_FUNCTION;\nCOMMIT;\n";
    // A function an older velmo declared under a name a newer engine took
    // stays for what calls it; new SQL takes the new name.
    for (const RenamedName& r : renamed)
        out += "SELECT " +
               literal("kept " + r.former + " beside " + r.current + ": from Firebird " + r.series + " on, " +
                       r.former + "(...) does not parse; call " + r.current + " there, or \"" + r.former + "\"(...)") +
               " AS report FROM rdb$functions\n  WHERE rdb$function_name = " + literal(r.former) +
               " AND rdb$package_name IS NULL;\n";
    // Functions of an older velmo that this one no longer has stay declared.
    out += "SELECT 'left as it is, no longer part of velmo: ' || TRIM(rdb$function_name) AS report FROM rdb$functions\n"
           "  WHERE TRIM(rdb$module_name) = '" + std::string(MODULE_NAME) + "' AND rdb$package_name IS NULL\n" +
           (only_prefix.empty() ? std::string()
                                : "    AND rdb$function_name STARTING WITH " + literal(only_prefix) + "\n") +
           "    AND TRIM(rdb$function_name) NOT IN (" + known + ");\n";
    return out;
}

std::string drop_script_body(const std::vector<DeclaredName>& names) {
    std::string out = std::string(DROP_PROCEDURE_START) + USERS_OF_FUNCTION + DROP_PROCEDURE_END;
    for (const DeclaredName& n : names)
        out += "SELECT report FROM VM$DROP_FUNCTION(" + literal(n.stored) + ");\n";
    out += "COMMIT;\nDROP PROCEDURE VM$DROP_FUNCTION;\n";
    return out;
}

std::string package_drop_script_body(const std::string& name) {
    const std::string package = literal(name);
    return std::string(PACKAGE_DROP_START) + "  IF (NOT EXISTS (SELECT 1 FROM rdb$packages WHERE rdb$package_name = " +
           package + ")) THEN\n    EXIT;\n" +
           users_of("d.rdb$package_name = " + package +
                    "\n      AND NOT (d.rdb$dependent_name = " + package + " AND d.rdb$dependent_type IN (18, 19))") +
           "  IF (users IS NULL) THEN\n"
           "    EXECUTE STATEMENT 'DROP PACKAGE " + name + "';\n"
           "  ELSE\n  BEGIN\n"
           "    report = 'NOT DROPPED: the package " + name + " is used by ' || users;\n"
           "    SUSPEND;\n  END\nEND^\nSET TERM ; ^\n";
}

std::string package_upgrade_note(int capacity) {
    return "-- Texts of up to " + std::to_string(capacity) +
           " bytes in every argument and result; a longer one fails with\n"
           "-- \"string right truncation\". Running this script again brings an older\n"
           "-- package up to date. A database has one " + PACKAGE_NAME + " package: run " + FULL_PACKAGE_SCRIPT +
           "\n-- (texts up to " + std::to_string(FULL_CAPACITY) + " bytes) or " + SHORT_PACKAGE_SCRIPT + " (up to " +
           std::to_string(SHORT_CAPACITY) + ", cheaper per\n"
           "-- call) over the other to switch; views and procedures that call it keep\n"
           "-- working, with the column types they were created with.\n";
}

}  // namespace velmo
