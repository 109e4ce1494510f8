#include "registry/sql_upgrade.hpp"

#include "registry/sql_script.hpp"

namespace velmo {

namespace {

// A text as an SQL string literal.
std::string literal(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        out += c;
        // Doubling the quote keeps it inside the literal: O'Neil becomes 'O''Neil'. The upgrade
        // needs this to pass whole statements as arguments, because an ENTRY_POINT clause has
        // quotes of its own.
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

// The upgrade procedure spells this name out in its comparison and in its DROP, so a change here
// has to be made there too. The scratch function is dropped before the procedure chooses between
// altering and redeclaring, which frees the name for the next call.
constexpr const char* SCRATCH_NAME = "VM$UPGRADE_SCRATCH";

// Declares a missing function; names and leaves one of another library (or
// one that Firebird's udf_replace.sql rewrote); keeps one whose arguments are
// unchanged and points it at the current entry point and module; redeclares
// one whose arguments changed unless something uses it, which is reported
// instead. A function moved to the UDR engine in place is altered to the
// current UDR form instead. COMPARE_WITH_SCRATCH, _MIDDLE and USERS_OF_FUNCTION stand
// between the _START and _END parts.
// The current declaration is made under a scratch name first, so the
// engine's own argument rows are what gets compared.
constexpr const char* UPGRADE_PROCEDURE_START = R"(SET TERM ^ ;
CREATE OR ALTER PROCEDURE VM$UPGRADE_FUNCTION (name VARCHAR(63), declaration VARCHAR(8191),
    scratch VARCHAR(8191), alteration VARCHAR(1000), udr_alteration VARCHAR(8191))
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
  IF (EXISTS (SELECT 1 FROM rdb$functions WHERE rdb$function_name = :name AND rdb$package_name IS NULL
        AND TRIM(rdb$engine_name) = 'UDR' AND rdb$entrypoint STARTING WITH 'velmo_udr!')) THEN
  BEGIN
    -- Moved to the UDR engine in place: it stays there, with the current
    -- arguments and entry point.
    EXECUTE STATEMENT udr_alteration;
    EXIT;
  END
  IF (NOT EXISTS (SELECT 1 FROM rdb$functions WHERE rdb$function_name = :name AND rdb$package_name IS NULL
        AND rdb$module_name CONTAINING 'velmo_udf')) THEN
  BEGIN
    report = 'NOT UPGRADED: ' || name || ' is not velmo''s (' || COALESCE((SELECT COALESCE(TRIM(rdb$module_name),
               TRIM(rdb$entrypoint), 'PSQL') FROM rdb$functions WHERE rdb$function_name = :name
               AND rdb$package_name IS NULL), '?') || '); left as it is';
    SUSPEND;
    EXIT;
  END
)";

// Sets `differing` to the number of arguments (and result) in which the
// function `name` differs from the UDF declared by `scratch`. gbak restores
// a missing sub-type as 0.
constexpr const char* COMPARE_WITH_SCRATCH = R"(  EXECUTE STATEMENT scratch;
  SELECT COUNT(*) FROM rdb$function_arguments a
    WHERE a.rdb$package_name IS NULL
      AND ((a.rdb$function_name = :name AND NOT EXISTS (SELECT 1 FROM rdb$function_arguments b
             WHERE b.rdb$function_name = 'VM$UPGRADE_SCRATCH' AND b.rdb$package_name IS NULL
               AND b.rdb$argument_position = a.rdb$argument_position
               AND b.rdb$mechanism IS NOT DISTINCT FROM a.rdb$mechanism
               AND b.rdb$field_type IS NOT DISTINCT FROM a.rdb$field_type
               AND b.rdb$field_length IS NOT DISTINCT FROM a.rdb$field_length
               AND b.rdb$field_scale IS NOT DISTINCT FROM a.rdb$field_scale
               AND COALESCE(b.rdb$field_sub_type, 0) = COALESCE(a.rdb$field_sub_type, 0)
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
)";

constexpr const char* UPGRADE_PROCEDURE_MIDDLE = R"(  IF (differing = 0) THEN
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

// SUSPEND stands inside the ELSE branch, so a successful drop returns no row, and neither does a
// missing function. The script's output therefore names just the functions that were kept, with
// their users.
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

// Alters a velmo UDF declared as this velmo declares it into a stand-alone
// UDR function of the same name and arguments; views, procedures and
// triggers that call it keep working. One declared otherwise (an older
// velmo's arguments, entry point or module name) is named and left as it is.
constexpr const char* MOVE_TO_UDR_PROCEDURE_START = R"(SET TERM ^ ;
CREATE OR ALTER PROCEDURE VM$MOVE_TO_UDR (name VARCHAR(63), entry_point VARCHAR(63),
    scratch VARCHAR(8191), alteration VARCHAR(8191))
RETURNS (report VARCHAR(1000))
AS
DECLARE differing INTEGER;
DECLARE declared_entry_point VARCHAR(255);
DECLARE declared_module VARCHAR(255);
BEGIN
  SELECT TRIM(rdb$entrypoint), TRIM(rdb$module_name) FROM rdb$functions
    WHERE rdb$function_name = :name AND rdb$package_name IS NULL AND rdb$legacy_flag = 1
      AND rdb$module_name CONTAINING 'velmo_udf'
    INTO declared_entry_point, declared_module;
  IF (declared_module IS NULL) THEN
    EXIT;
)";

constexpr const char* MOVE_TO_UDR_PROCEDURE_END = R"(  IF (differing = 0 AND declared_entry_point = entry_point AND declared_module = 'velmo_udf') THEN
    EXECUTE STATEMENT alteration;
  ELSE
  BEGIN
    report = 'NOT MOVED: ' || name || ' is declared otherwise than this velmo declares it; ' ||
             'run velmo_upgrade.sql, then this script again';
    SUSPEND;
  END
END^
SET TERM ; ^
COMMIT;
SET LIST ON;

)";

// Turns a velmo function moved to the UDR engine back into the UDF: the
// engine declares a UDF only under a free name, so the UDR function is
// dropped first, which its users prevent: those are named instead. Grants
// of EXECUTE on it are given again to the UDF.
constexpr const char* MOVE_TO_UDF_PROCEDURE_START = R"(SET TERM ^ ;
CREATE OR ALTER PROCEDURE VM$MOVE_TO_UDF (name VARCHAR(63), entry_point VARCHAR(63), declaration VARCHAR(8191))
RETURNS (report VARCHAR(1000))
AS
DECLARE users VARCHAR(1000);
DECLARE user_count INTEGER;
DECLARE grants VARCHAR(8191) = '';
DECLARE grant_statement VARCHAR(1000);
DECLARE cut INTEGER;
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM rdb$functions WHERE rdb$function_name = :name AND rdb$package_name IS NULL
        AND TRIM(rdb$engine_name) = 'UDR' AND TRIM(rdb$entrypoint) = 'velmo_udr!' || :entry_point)) THEN
    EXIT;
)";

constexpr const char* MOVE_TO_UDF_PROCEDURE_END = R"(  IF (users IS NOT NULL) THEN
  BEGIN
    report = 'NOT MOVED BACK: ' || name || ' is used by ' || users ||
             '; it stays a UDR function (change or drop those, then run this script again)';
    SUSPEND;
    EXIT;
  END
  FOR SELECT 'GRANT EXECUTE ON FUNCTION "' || :name || '" TO ' ||
        DECODE(p.rdb$user_type, 13, 'ROLE ', 5, 'PROCEDURE ', 2, 'TRIGGER ', 15, 'FUNCTION ', 18, 'PACKAGE ', '') ||
        IIF(TRIM(p.rdb$user) = 'PUBLIC', 'PUBLIC', '"' || TRIM(p.rdb$user) || '"') ||
        IIF(p.rdb$grant_option = 1, ' WITH GRANT OPTION', '')
      FROM rdb$user_privileges p JOIN rdb$functions f
        ON f.rdb$function_name = p.rdb$relation_name AND f.rdb$package_name IS NULL
      WHERE p.rdb$relation_name = :name AND p.rdb$object_type = 15 AND p.rdb$privilege = 'X'
        AND p.rdb$user_type IN (2, 5, 8, 13, 15, 18) AND p.rdb$user <> f.rdb$owner_name
      INTO grant_statement DO
    grants = grants || grant_statement || ASCII_CHAR(10);
  EXECUTE STATEMENT 'DROP FUNCTION "' || name || '"';
  EXECUTE STATEMENT declaration;
  WHILE (grants <> '') DO
  BEGIN
    cut = POSITION(ASCII_CHAR(10) IN grants);
    EXECUTE STATEMENT SUBSTRING(grants FROM 1 FOR cut - 1);
    grants = SUBSTRING(grants FROM cut + 1);
  END
END^
SET TERM ; ^
COMMIT;
SET LIST ON;

)";

// How many of velmo's stand-alone functions each engine runs, after a move.
constexpr const char* MOVE_SUMMARY =
    "SELECT 'velmo functions in the UDR engine: ' ||\n"
    "    SUM(IIF(TRIM(rdb$engine_name) = 'UDR' AND rdb$entrypoint STARTING WITH 'velmo_udr!', 1, 0)) ||\n"
    "    ', UDFs of velmo_udf: ' || SUM(IIF(rdb$module_name CONTAINING 'velmo_udf', 1, 0)) AS report\n"
    "  FROM rdb$functions WHERE rdb$package_name IS NULL;\n";

// The functions that Firebird's misc/upgrade/v4.0/udf_replace.sql (4.0 and
// 5.0) alters by name alone, whatever library they come from.
constexpr const char* UDF_REPLACE_NAMES[] = {
    "ADDDAY", "ADDDAY2", "ADDHOUR", "ADDMILLISECOND", "ADDMINUTE", "ADDMONTH", "ADDSECOND", "ADDWEEK", "ADDYEAR",
    "DIV", "DNULLIF", "DNVL", "DOW", "DPOWER", "FRAC", "GETEXACTTIMESTAMP", "GETEXACTTIMESTAMPUTC", "I64NULLIF",
    "I64NVL", "I64ROUND", "I64TRUNCATE", "INULLIF", "INVL", "ISLEAPYEAR", "LTRIM", "ROUND", "RTRIM", "SDOW",
    "SNULLIF", "SNVL", "SRIGHT", "STRING2BLOB", "STRLEN", "SUBSTR", "SUBSTRLEN", "TRUNCATE", "UDF_FRAC"};

// Gives a velmo function that udf_replace.sql turned into one of Firebird's
// (a UDR function of udf_compat, or PSQL) velmo's UDR form again, in place.
constexpr const char* REPAIR_PROCEDURE = R"(SET TERM ^ ;
CREATE OR ALTER PROCEDURE VM$REPAIR_FUNCTION (name VARCHAR(63), alteration VARCHAR(8191))
RETURNS (report VARCHAR(1000))
AS
BEGIN
  IF (EXISTS (SELECT 1 FROM rdb$functions WHERE rdb$function_name = :name AND rdb$package_name IS NULL
        AND rdb$legacy_flag = 0 AND (rdb$entrypoint STARTING WITH 'udf_compat!' OR rdb$function_blr IS NOT NULL))) THEN
  BEGIN
    EXECUTE STATEMENT alteration;
    report = 'repaired ' || name || ': velmo''s again, in the UDR engine';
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

std::string udf_replace_repair_script_body(const std::vector<DeclaredName>& names) {
    std::string out = REPAIR_PROCEDURE;
    for (const DeclaredName& n : names)
        for (const char* replaced : UDF_REPLACE_NAMES)
            if (n.stored == replaced)
                out += "SELECT report FROM VM$REPAIR_FUNCTION(" + literal(n.stored) + ",\n  " +
                       literal(udr_alteration(n)) + ");\nCOMMIT;\n";
    return out + "\nDROP PROCEDURE VM$REPAIR_FUNCTION;\nCOMMIT;\n";
}

std::string udr_alteration(const DeclaredName& n) {
    return "ALTER FUNCTION " + n.sql + " " + udr_signature(*n.entry) + "\n  " + udr_external_name(*n.entry);
}

std::string move_to_udr_script_body(const std::vector<DeclaredName>& names) {
    std::string out = std::string(MOVE_TO_UDR_PROCEDURE_START) + COMPARE_WITH_SCRATCH + MOVE_TO_UDR_PROCEDURE_END;
    for (const DeclaredName& n : names)
        out += "SELECT report FROM VM$MOVE_TO_UDR(" + literal(n.stored) + ", " + literal(n.entry->entry_point) +
               ",\n  " + literal(declaration(*n.entry, SCRATCH_NAME)) + ",\n  " + literal(udr_alteration(n)) +
               ");\nCOMMIT;\n";
    return out + "\nDROP PROCEDURE VM$MOVE_TO_UDR;\nCOMMIT;\n" + MOVE_SUMMARY;
}

std::string move_to_udf_script_body(const std::vector<DeclaredName>& names) {
    std::string out = std::string(MOVE_TO_UDF_PROCEDURE_START) + USERS_OF_FUNCTION + MOVE_TO_UDF_PROCEDURE_END;
    for (const DeclaredName& n : names)
        out += "SELECT report FROM VM$MOVE_TO_UDF(" + literal(n.stored) + ", " + literal(n.entry->entry_point) +
               ",\n  " + literal(declaration(*n.entry, n.sql)) + ");\nCOMMIT;\n";
    return out + "\nDROP PROCEDURE VM$MOVE_TO_UDF;\nCOMMIT;\n" + MOVE_SUMMARY;
}

std::string upgrade_script_body(const std::vector<DeclaredName>& names, const std::vector<std::string>& also_velmo,
                                const std::vector<RenamedName>& renamed, const std::string& only_prefix) {
    std::string out = std::string(UPGRADE_PROCEDURE_START) + COMPARE_WITH_SCRATCH + UPGRADE_PROCEDURE_MIDDLE +
                      USERS_OF_FUNCTION + UPGRADE_PROCEDURE_END;
    std::string known;
    for (const DeclaredName& n : names) {
        std::string alteration = "ALTER EXTERNAL FUNCTION " + n.sql + " ENTRY_POINT '" + n.entry->entry_point +
                                 "' MODULE_NAME '" + MODULE_NAME + "'";
        out += "SELECT report FROM VM$UPGRADE_FUNCTION(" + literal(n.stored) + ",\n  " +
               literal(declaration(*n.entry, n.sql)) + ",\n  " + literal(declaration(*n.entry, SCRATCH_NAME)) +
               ",\n  " + literal(alteration) + ",\n  " + literal(udr_alteration(n)) + ");\nCOMMIT;\n";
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
    // A single commit covers the whole run of drops, unlike the upgrade, which commits after each
    // function.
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
    // Each line break inside the text is followed by "-- ", so the whole note stays an SQL
    // comment; keep that when rewording it.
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
