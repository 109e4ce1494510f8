/*
 * Decides under which name each catalogue row is declared in SQL, by looking its entry point up in
 * three word lists. For the UDF scripts, a name found in one of them gets the vm_ prefix unless
 * the row brings its own SQL name; the same test selects the rows that also go into the
 * plain-names script. The package takes another path: it ignores both the row's SQL name and the
 * prefix, and only quotes the strictly reserved words. The lists hold lower-case words and are
 * compared exactly, so every lookup lowers its argument first. Nothing here keeps state, so the
 * functions can be called in any order.
 */
#include "registry/sql_names.hpp"

#include <algorithm>
#include <iterator>
#include <cctype>

namespace velmo {
namespace {

// Brings a name to the spelling of the word lists, so "LEFT", "Left" and "left" all find the entry
// "left".
std::string lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, which a plain char above 127 can be.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Firebird 3.0 reserved words.
constexpr std::string_view reserved_words[] = {
    "add", "admin", "all", "alter", "and", "any", "as", "at", "avg", "begin", "between", "bigint",
    "bit_length", "blob", "boolean", "both", "by", "case", "cast", "char", "char_length",
    "character", "character_length", "check", "close", "collate", "column", "commit", "connect",
    "constraint", "corr", "count", "covar_pop", "covar_samp", "create", "cross", "current",
    "current_connection", "current_date", "current_role", "current_time", "current_timestamp",
    "current_transaction", "current_user", "cursor", "date", "day", "dec", "decimal", "declare",
    "default", "delete", "deleting", "deterministic", "disconnect", "distinct", "double", "drop",
    "else", "end", "escape", "execute", "exists", "external", "extract", "false", "fetch", "filter",
    "float", "for", "foreign", "from", "full", "function", "gdscode", "global", "grant", "group",
    "having", "hour", "in", "index", "inner", "insensitive", "insert", "inserting", "int",
    "integer", "into", "is", "join", "leading", "left", "like", "long", "lower", "max",
    "maximum_segment", "merge", "min", "minute", "month", "national", "natural", "nchar", "no",
    "not", "null", "numeric", "octet_length", "of", "offset", "on", "only", "open", "or", "order",
    "outer", "over", "parameter", "plan", "position", "post_event", "precision", "primary",
    "procedure", "rdb$db_key", "rdb$record_version", "real", "record_version", "recreate",
    "recursive", "references", "regr_avgx", "regr_avgy", "regr_count", "regr_intercept", "regr_r2",
    "regr_slope", "regr_sxx", "regr_sxy", "regr_syy", "release", "return", "returning_values",
    "returns", "revoke", "right", "rollback", "row", "row_count", "rows", "savepoint", "scroll",
    "second", "select", "sensitive", "set", "similar", "smallint", "some", "sqlcode", "sqlstate",
    "start", "stddev_pop", "stddev_samp", "sum", "table", "then", "time", "timestamp", "to",
    "trailing", "trigger", "trim", "true", "union", "unique", "unknown", "update", "updating",
    "upper", "user", "using", "value", "values", "var_pop", "var_samp", "varchar", "variable",
    "varying", "view", "when", "where", "while", "with", "year",
};

// Non-reserved keywords of Firebird 3: a function of such a name declares,
// but every call of it fails to parse ("Token unknown").
constexpr std::string_view keywords[] = {
    "absolute", "accent", "action", "active", "after", "always", "asc", "ascending", "auto",
    "autonomous", "backup", "before", "block", "body", "break", "caller", "cascade", "collation",
    "committed", "common", "computed", "conditional", "containing", "continue", "cstring", "data",
    "database", "ddl", "decrypt", "desc", "descending", "descriptor", "difference", "do", "domain",
    "encrypt", "engine", "entry_point", "exception", "exit", "first", "firstname", "free_it",
    "generated", "generator", "granted", "identity", "if", "ignore", "inactive", "increment",
    "input_type", "isolation", "key", "last", "lastname", "leave", "length", "level", "limbo",
    "linger", "lock", "manual", "mapping", "matched", "matching", "middlename", "millisecond",
    "module_name", "name", "names", "next", "nulls", "option", "os_name", "output_type", "overflow",
    "package", "pad", "page", "page_size", "pages", "partition", "password", "placing", "plugin",
    "preserve", "prior", "privileges", "protected", "read", "relative", "requests", "reserv",
    "reserving", "restart", "restrict", "retain", "returning", "role", "scalar_array", "schema",
    "segment", "sequence", "serverwide", "shadow", "shared", "singular", "size", "skip", "snapshot",
    "sort", "source", "space", "stability", "starting", "starts", "statement", "statistics",
    "sub_type", "suspend", "temporary", "timeout", "transaction", "trusted", "two_phase", "type",
    "uncommitted", "undo", "usage", "wait", "week", "weekday", "work", "write", "yearday",
};

// Built-in functions of Firebird 3 that a UDF of the same name would shadow.
constexpr std::string_view builtin_functions[] = {
    "abs", "acos", "acosh", "ascii_char", "ascii_val", "asin", "asinh", "atan", "atan2", "atanh",
    "bin_and", "bin_not", "bin_or", "bin_shl", "bin_shr", "bin_xor", "ceil", "ceiling",
    "char_to_uuid", "coalesce", "cos", "cosh", "cot", "dateadd", "datediff", "decode", "dense_rank",
    "exp", "first_value", "floor", "gen_id", "gen_uuid", "hash", "iif", "lag", "last_value", "lead",
    "list", "ln", "log", "log10", "lpad", "maxvalue", "minvalue", "mod", "nth_value", "nullif",
    "overlay", "pi", "power", "rand", "rank", "rdb$get_context", "rdb$set_context", "replace",
    "reverse", "round", "row_number", "rpad", "sign", "sin", "sinh", "sqrt", "substring", "tan",
    "tanh", "trunc", "uuid_to_char",
};

}  // namespace

// True for a word of either list, so "left" (reserved) and "week" (keyword only) both count. The
// package's quoting needs the narrower test below, which says no to "week".
bool is_reserved_word(std::string_view name) {
    std::string n = lower(name);
    return std::ranges::find(reserved_words, n) != std::end(reserved_words) ||
           std::ranges::find(keywords, n) != std::end(keywords);
}

bool is_strictly_reserved_word(std::string_view name) {
    // The temporary string lives until the end of the full expression, and the iterator points
    // into the static list, not into it.
    return std::ranges::find(reserved_words, lower(name)) != std::end(reserved_words);
}

bool is_builtin_function(std::string_view name) {
    std::string n = lower(name);
    return std::ranges::find(builtin_functions, n) != std::end(builtin_functions);
}

// A row with its own SQL name answers false even if its entry point collides. generate_scripts()
// relies on this: such a row is left out of the plain-names script.
bool has_alternative_name(const Entry& e) {
    return e.options.sql_name == nullptr && (is_reserved_word(e.entry_point) || is_builtin_function(e.entry_point));
}

// The row's own name wins and is returned as written, without a lookup. Otherwise "round", a
// built-in, becomes "vm_round", while "addday", found in no list, stays as it is.
std::string sql_name(const Entry& e) {
    if (e.options.sql_name) return e.options.sql_name;
    if (has_alternative_name(e)) return std::string(ALTERNATIVE_NAME_PREFIX) + e.entry_point;
    return e.entry_point;
}

std::string package_function_name(const Entry& e) {
    std::string name;
    for (char c : std::string_view(e.entry_point)) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The name is already in capitals here, which the lookup undoes for its comparison. Capitals
    // matter inside the quotes, since a quoted identifier is case-sensitive and the engine stores
    // unquoted names in capitals: "left" gives "LEFT" with its quotes, "week" gives plain WEEK.
    return is_strictly_reserved_word(name) ? "\"" + name + "\"" : name;
}

// Quotes every name, whether reserved or not. generate_scripts() cuts off the first and last
// character to get the stored name, so exactly one quote must stand at each end.
std::string plain_quoted_name(const Entry& e) {
    std::string out = "\"";
    for (char c : std::string_view(e.entry_point)) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out + "\"";
}

}  // namespace velmo
