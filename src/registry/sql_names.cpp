/*
 * Decides under which SQL names the catalogue's functions can be declared and called, by checking
 * entry-point names against word lists of Firebird 3.0, 4.0 and 5.0. A name is folded to lower
 * case and searched for in the 3.0 lists and in one table of later additions. The predicates
 * differ in which kinds of word they count, and first_series_taking combines the lists into the
 * earliest series that has the word. has_alternative_name turns that answer into the decision to
 * rename, on which sql_name and renamed_for_series both build, so they agree about which rows are
 * renamed. The two quoting helpers start from the entry point alone and ignore a row's own SQL
 * name.
 */
#include "registry/sql_names.hpp"

#include <algorithm>
#include <iterator>
#include <cctype>
#include <initializer_list>
#include <span>

namespace velmo {
namespace {

// Gives the form in which the word lists are written; a lookup with an unfolded name such as
// "Round" would find nothing.
std::string lower(std::string_view s) {
    std::string out(s);
    // std::tolower is defined only for unsigned char values and EOF, so a negative char has to be
    // cast before the call.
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

// What Firebird 4.0 and 5.0 add to 3.0's lists above (their parser's token
// lists and built-in function tables), with the first series that has each
// word. No UDF can be called under a keyword of either kind: the grammar
// takes a plain symbol only as the name of a function call.
enum class Taken { Reserved, Keyword, Builtin };
// One word with the series that first has it and the way it is taken there. `as` decides which
// predicates see the row: Reserved counts for both reserved-word checks, Keyword for
// is_reserved_word only, Builtin for is_builtin_function only. first_series_taking accepts all
// three.
struct NewerWord {
    std::string_view word;
    std::string_view series;
    Taken as;
};
// Words must be in lower case and stand here once, because newer_word returns the first row that
// fits. A word may also be in a 3.0 list when its status changed: "schema" is a plain keyword
// there and reserved from 4.0, so this row makes is_strictly_reserved_word true while
// first_series_taking still answers "3.0". No row may carry the series "3.0", which
// renamed_for_series treats as the base.
constexpr NewerWord newer_words[] = {
    {"binary", "4.0", Taken::Reserved}, {"comment", "4.0", Taken::Reserved}, {"decfloat", "4.0", Taken::Reserved},
    {"int128", "4.0", Taken::Reserved}, {"lateral", "4.0", Taken::Reserved}, {"local", "4.0", Taken::Reserved},
    {"localtime", "4.0", Taken::Reserved}, {"localtimestamp", "4.0", Taken::Reserved},
    {"publication", "4.0", Taken::Reserved}, {"rdb$error", "4.0", Taken::Reserved},
    {"rdb$get_context", "4.0", Taken::Reserved}, {"rdb$get_transaction_cn", "4.0", Taken::Reserved},
    {"rdb$role_in_use", "4.0", Taken::Reserved}, {"rdb$set_context", "4.0", Taken::Reserved},
    {"rdb$system_privilege", "4.0", Taken::Reserved}, {"resetting", "4.0", Taken::Reserved},
    {"schema", "4.0", Taken::Reserved}, {"timezone_hour", "4.0", Taken::Reserved},
    {"timezone_minute", "4.0", Taken::Reserved}, {"unbounded", "4.0", Taken::Reserved},
    {"varbinary", "4.0", Taken::Reserved}, {"window", "4.0", Taken::Reserved}, {"without", "4.0", Taken::Reserved},
    {"base64_decode", "4.0", Taken::Keyword}, {"base64_encode", "4.0", Taken::Keyword},
    {"bin_shl_rot", "4.0", Taken::Builtin}, {"bin_shr_rot", "4.0", Taken::Builtin}, {"bind", "4.0", Taken::Keyword},
    {"blob_append", "4.0", Taken::Keyword}, {"clear", "4.0", Taken::Keyword},
    {"compare_decfloat", "4.0", Taken::Keyword}, {"connections", "4.0", Taken::Keyword},
    {"consistency", "4.0", Taken::Keyword}, {"counter", "4.0", Taken::Keyword}, {"crypt_hash", "4.0", Taken::Keyword},
    {"ctr_big_endian", "4.0", Taken::Keyword}, {"ctr_length", "4.0", Taken::Keyword},
    {"ctr_little_endian", "4.0", Taken::Keyword}, {"cume_dist", "4.0", Taken::Keyword},
    {"debug", "4.0", Taken::Keyword}, {"definer", "4.0", Taken::Keyword}, {"disable", "4.0", Taken::Keyword},
    {"enable", "4.0", Taken::Keyword}, {"excess", "4.0", Taken::Keyword}, {"exclude", "4.0", Taken::Keyword},
    {"extended", "4.0", Taken::Keyword}, {"file", "4.0", Taken::Keyword}, {"first_day", "4.0", Taken::Keyword},
    {"following", "4.0", Taken::Keyword}, {"hex_decode", "4.0", Taken::Keyword}, {"hex_encode", "4.0", Taken::Keyword},
    {"idle", "4.0", Taken::Keyword}, {"include", "4.0", Taken::Keyword}, {"invoker", "4.0", Taken::Keyword},
    {"iv", "4.0", Taken::Keyword}, {"last_day", "4.0", Taken::Keyword}, {"legacy", "4.0", Taken::Keyword},
    {"lifetime", "4.0", Taken::Keyword}, {"lparam", "4.0", Taken::Keyword}, {"make_dbkey", "4.0", Taken::Keyword},
    {"message", "4.0", Taken::Keyword}, {"mode", "4.0", Taken::Keyword}, {"native", "4.0", Taken::Keyword},
    {"normalize_decfloat", "4.0", Taken::Keyword}, {"ntile", "4.0", Taken::Keyword}, {"number", "4.0", Taken::Keyword},
    {"oldest", "4.0", Taken::Keyword}, {"others", "4.0", Taken::Keyword}, {"overriding", "4.0", Taken::Keyword},
    {"percent_rank", "4.0", Taken::Keyword}, {"pkcs_1_5", "4.0", Taken::Keyword}, {"pool", "4.0", Taken::Keyword},
    {"preceding", "4.0", Taken::Keyword}, {"privilege", "4.0", Taken::Keyword}, {"quantize", "4.0", Taken::Keyword},
    {"range", "4.0", Taken::Keyword}, {"reset", "4.0", Taken::Keyword}, {"rsa_decrypt", "4.0", Taken::Keyword},
    {"rsa_encrypt", "4.0", Taken::Keyword}, {"rsa_private", "4.0", Taken::Keyword},
    {"rsa_public", "4.0", Taken::Keyword}, {"rsa_sign_hash", "4.0", Taken::Keyword},
    {"rsa_verify_hash", "4.0", Taken::Keyword}, {"salt_length", "4.0", Taken::Keyword},
    {"security", "4.0", Taken::Keyword}, {"session", "4.0", Taken::Keyword}, {"signature", "4.0", Taken::Keyword},
    {"sql", "4.0", Taken::Keyword}, {"system", "4.0", Taken::Keyword}, {"tags", "4.0", Taken::Keyword},
    {"ties", "4.0", Taken::Keyword}, {"totalorder", "4.0", Taken::Keyword}, {"traps", "4.0", Taken::Keyword},
    {"zone", "4.0", Taken::Keyword},
    {"rdb$reset_context", "5.0", Taken::Reserved}, {"blobid", "5.0", Taken::Keyword}, {"locked", "5.0", Taken::Keyword},
    {"optimize", "5.0", Taken::Keyword}, {"quarter", "5.0", Taken::Keyword}, {"target", "5.0", Taken::Keyword},
    {"temp", "5.0", Taken::Keyword}, {"timezone_name", "5.0", Taken::Keyword},
    {"unicode_char", "5.0", Taken::Keyword}, {"unicode_val", "5.0", Taken::Keyword},
};

// Exact comparison, word by word, so `name` must already be folded. The search is linear and does
// not depend on the lists being sorted.
bool in(std::span<const std::string_view> words, const std::string& name) {
    return std::ranges::find(words, name) != words.end();
}

// Finds the row for an already folded name, provided its kind is among `kinds`; null when the word
// is absent or is of another kind. With {Taken::Builtin}, "bin_shl_rot" is found but "hex_encode"
// is not, being listed as a keyword.
const NewerWord* newer_word(const std::string& name, std::initializer_list<Taken> kinds) {
    // Iterating by reference matters: the address returned is that of the table element, which
    // lives as long as the program, not that of a loop copy.
    for (const NewerWord& w : newer_words)
        if (w.word == name && std::ranges::find(kinds, w.as) != kinds.end()) return &w;
    return nullptr;
}

}  // namespace

// Broader than its name: non-reserved keywords count too, since a call under such a name does not
// parse either. "left" and "first_day" give true, whereas "round", a built-in only, gives false.
bool is_reserved_word(std::string_view name) {
    std::string n = lower(name);
    return in(reserved_words, n) || in(keywords, n) || newer_word(n, {Taken::Reserved, Taken::Keyword});
}

// Leaves out the non-reserved keywords, so "first" gives false here and true in is_reserved_word.
// package_function_name uses this narrower test to decide on quotes.
bool is_strictly_reserved_word(std::string_view name) {
    std::string n = lower(name);
    return in(reserved_words, n) || newer_word(n, {Taken::Reserved});
}

// Covers only names listed as built-ins. Functions whose names are reserved words, such as "upper"
// or "trim", are in the other list and give false here.
bool is_builtin_function(std::string_view name) {
    std::string n = lower(name);
    return in(builtin_functions, n) || newer_word(n, {Taken::Builtin});
}

// The result points into string literals, so it stays valid after `n` is gone. An empty view means
// that none of the listed series takes the name.
std::string_view first_series_taking(std::string_view name) {
    std::string n = lower(name);
    // The 3.0 lists must be asked first: "rdb$get_context" is a built-in there and also a reserved
    // word in the 4.0 rows, and the earlier series has to win.
    if (in(reserved_words, n) || in(keywords, n) || in(builtin_functions, n)) return "3.0";
    const NewerWord* w = newer_word(n, {Taken::Reserved, Taken::Keyword, Taken::Builtin});
    return w ? w->series : std::string_view{};
}

// An explicit sql_name switches the automatic renaming off, and that chosen name is not checked
// against the lists. Otherwise any kind of clash counts, built-ins included.
bool has_alternative_name(const Entry& e) {
    return e.options.sql_name == nullptr && !first_series_taking(e.entry_point).empty();
}

// Names the later series that forced the renaming: "last_day" without an sql_name gives "4.0".
// Empty has two meanings, either that the row is not renamed or that 3.0 already takes the name,
// as with "round"; has_alternative_name tells them apart.
std::string_view renamed_for_series(const Entry& e) {
    if (!has_alternative_name(e)) return {};
    std::string_view series = first_series_taking(e.entry_point);
    return series == "3.0" ? std::string_view{} : series;
}

// The order of precedence is the row's own sql_name, then the prefixed entry point if that name is
// taken, then the entry point unchanged. "round" thus becomes the prefix followed by "round",
// while a name in none of the lists stays as it is.
std::string sql_name(const Entry& e) {
    if (e.options.sql_name) return e.options.sql_name;
    if (has_alternative_name(e)) return std::string(ALTERNATIVE_NAME_PREFIX) + e.entry_point;
    return e.entry_point;
}

// Keeps the entry point's own name without the prefix, in upper case, and quotes it only if
// strictly reserved: "left" gives "LEFT" with the quotes, "round" gives ROUND without them.
std::string package_function_name(const Entry& e) {
    std::string name;
    for (char c : std::string_view(e.entry_point)) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The upper-case name can be passed as it is, because the check folds its own copy. Firebird
    // folds unquoted identifiers to upper case, so the quoted upper-case form denotes the same
    // name.
    return is_strictly_reserved_word(name) ? "\"" + name + "\"" : name;
}

// Quotes every name, whether a list has it or not. Upper case is essential here: quoted
// identifiers are case-sensitive, so a quoted lower-case name would differ from the one Firebird
// stores for an unquoted declaration.
std::string plain_quoted_name(const Entry& e) {
    std::string out = "\"";
    for (char c : std::string_view(e.entry_point)) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out + "\"";
}

}  // namespace velmo
