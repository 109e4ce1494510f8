/*
 * Runs SQL against a Firebird database through its C client API and hands rows back as typed
 * values with a text form. Database::create makes a fresh file and re-attaches through attach;
 * execute and query then run a statement in its own transaction, which commits at the end or rolls
 * back when an error is thrown. In the Udr edition, query and execute first send the text through
 * route_to_package, which rewrites bare function calls into package calls. run_script feeds a
 * script statement by statement to execute_as_is, and in that edition swaps the module's function
 * declarations for a package script. Environment variables choose the edition and the paths, and
 * shared_database builds one prepared database per process on first use.
 */
#include "support/engine.hpp"

#include "registry/sql_names.hpp"
#include "registry/sql_script.hpp"
#include "support/moments.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <unordered_map>

namespace velmo::engine {
namespace {

// The column types of Firebird 4.0 and later, by their numbers in the
// 4.0 client headers (the 3.0 ones this is built against lack them).
constexpr short SQL_TYPE_INT128 = 32752;
constexpr short SQL_TYPE_TIMESTAMP_TZ_EX = 32748;
constexpr short SQL_TYPE_TIME_TZ_EX = 32750;
constexpr short SQL_TYPE_TIMESTAMP_TZ = 32754;
constexpr short SQL_TYPE_TIME_TZ = 32756;
constexpr short SQL_TYPE_DEC16 = 32760;
constexpr short SQL_TYPE_DEC34 = 32762;
// Room for the engine's text of any such value: a zone name is up to 63
// characters beside a 24-character timestamp, a DECFLOAT(34) about 42.
constexpr short RENDERED_LENGTH = 128;

// The types read_value converts from their binary form. This list and the switch in read_value
// must change together: a type added here alone falls to that switch's default, while one missing
// here is fetched as text instead.
bool decoded_here(short sqltype) {
    switch (sqltype) {
        case SQL_SHORT: case SQL_LONG: case SQL_INT64: case SQL_DOUBLE: case SQL_D_FLOAT: case SQL_FLOAT:
        case SQL_TEXT: case SQL_VARYING: case SQL_TIMESTAMP: case SQL_TYPE_DATE: case SQL_TYPE_TIME:
        case SQL_BOOLEAN: case SQL_BLOB:
            return true;
        default:
            return false;
    }
}

// Keeps the origin of a value that arrives as text, so a DECFLOAT can still be told from a
// VARCHAR. It needs the type as described before query overwrote sqltype.
Type rendered_type(short sqltype) {
    switch (sqltype) {
        case SQL_TYPE_TIMESTAMP_TZ: case SQL_TYPE_TIMESTAMP_TZ_EX: return Type::TimestampTz;
        case SQL_TYPE_TIME_TZ: case SQL_TYPE_TIME_TZ_EX: return Type::TimeTz;
        case SQL_TYPE_INT128: return Type::Int128;
        case SQL_TYPE_DEC16: case SQL_TYPE_DEC34: return Type::Decfloat;
        default: return Type::Other;
    }
}

// A variable that is set but empty counts as unset and gives the fallback.
std::string env_or(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

// Turns a status vector into one exception message. fb_interpret writes one message per call and
// moves p along the vector, returning 0 when none is left, so the message joins the whole chain
// with semicolons.
[[noreturn]] void fail(const ISC_STATUS* status, const std::string& context) {
    std::string message = context + ": ";
    char buf[1024];
    const ISC_STATUS* p = status;
    while (fb_interpret(buf, sizeof buf, &p)) message += std::string(buf) + "; ";
    throw EngineError(message);
}

// Owns one transaction. A nonzero handle means it is still open, and the destructor then rolls it
// back, so an exception between start and commit leaves none of the statement's changes behind.
struct Transaction {
    isc_tr_handle handle = 0;
    explicit Transaction(isc_db_handle* db) {
        ISC_STATUS_ARRAY st;
        if (isc_start_transaction(st, &handle, 1, db, 0, nullptr)) fail(st, "start transaction");
    }
    void commit(const std::string& context) {
        ISC_STATUS_ARRAY st;
        if (isc_commit_transaction(st, &handle)) fail(st, "commit after " + context);
        // Zero tells the destructor there is nothing left to roll back. When the commit fails, the
        // throw comes first and the rollback still happens.
        handle = 0;
    }
    ~Transaction() {
        if (handle) {
            ISC_STATUS_ARRAY st;
            isc_rollback_transaction(st, &handle);
        }
    }
};

// XSQLDA is a header followed by a variable number of column slots, so it is laid over a byte
// buffer of the computed size. da points into storage; a copy of this struct would still point
// into the source's buffer.
struct Sqlda {
    std::vector<char> storage;
    XSQLDA* da;
    explicit Sqlda(int n) : storage(XSQLDA_LENGTH(n > 0 ? n : 1)), da(reinterpret_cast<XSQLDA*>(storage.data())) {
        da->version = SQLDA_VERSION1;
        // sqln is the number of slots the client may fill, sqld the number the statement turns out
        // to need. There is at least one slot even for a statement without columns.
        da->sqln = static_cast<short>(n > 0 ? n : 1);
        da->sqld = 0;
    }
};

// Seventeen significant digits are enough to read back the same double, at the price of forms such
// as 0.10000000000000001 for 0.1.
std::string render_double(double d) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", d);
    return buf;
}

// Places the decimal point of a NUMERIC or DECIMAL, which travels as an integer with a negative
// scale. For v = -5 and scale = -2 the digits "5" are padded to "005", the point goes in before
// the last two, and the result is "-0.05".
std::string render_scaled(std::int64_t v, int scale) {
    if (scale >= 0) return std::to_string(v);
    bool neg = v < 0;
    // Adding 1 before negating keeps the smallest 64-bit integer from overflowing: its magnitude,
    // 2^63, is reached only in the final unsigned addition.
    std::string digits = std::to_string(neg ? -(v + 1) + 1ULL : static_cast<unsigned long long>(v));
    std::size_t places = static_cast<std::size_t>(-scale);
    while (digits.size() <= places) digits.insert(digits.begin(), '0');
    digits.insert(digits.end() - static_cast<long>(places), '.');
    return neg ? "-" + digits : digits;
}

// Joins the segments into one string, so the segment boundaries are not visible to the caller. The
// blob id must be read in a transaction that can see it, which is why query calls this before it
// commits.
std::string read_blob(isc_db_handle* db, isc_tr_handle* tr, ISC_QUAD id) {
    ISC_STATUS_ARRAY st;
    isc_blob_handle blob = 0;
    if (isc_open_blob2(st, db, tr, &blob, &id, 0, nullptr)) fail(st, "open blob");
    std::string out;
    char buf[32768];
    for (;;) {
        unsigned short got = 0;
        ISC_STATUS r = isc_get_segment(st, &blob, &got, sizeof buf, buf);
        if (r == isc_segstr_eof) break;
        // isc_segment is no failure: the segment was longer than buf and the next call goes on
        // with the rest.
        if (r && r != isc_segment) fail(st, "read blob");
        out.append(buf, got);
    }
    isc_close_blob(st, &blob);
    return out;
}

// Writes one engine segment per element, so a caller decides how the bytes are split. The returned
// id is meant for a statement run in the same transaction.
ISC_QUAD write_blob(isc_db_handle* db, isc_tr_handle* tr, const Blob& blob) {
    ISC_STATUS_ARRAY st;
    isc_blob_handle handle = 0;
    ISC_QUAD id{};
    if (isc_create_blob2(st, db, tr, &handle, &id, 0, nullptr)) fail(st, "create blob");
    for (const std::string& segment : blob.segments) {
        // The length is passed as an unsigned short; without this check 65536 bytes would be
        // written as a segment of length 0.
        if (segment.size() > 65535) throw EngineError("a blob segment holds at most 65535 bytes");
        if (isc_put_segment(st, &handle, static_cast<unsigned short>(segment.size()), segment.data()))
            fail(st, "write blob");
    }
    if (isc_close_blob(st, &handle)) fail(st, "close blob");
    return id;
}

// `described` is the column's type before the fetch asked for it as text.
Value read_value(const XSQLVAR& var, short described, isc_db_handle* db, isc_tr_handle* tr) {
    Value v;
    // The low bit of sqltype marks a nullable column, and only then does the indicator count. For
    // a NULL the data buffer is not looked at.
    if ((var.sqltype & 1) && *var.sqlind < 0) return v;
    v.null = false;
    const char* data = var.sqldata;
    if (!decoded_here(described)) {
        unsigned short n;
        // The converted value has the VARYING layout, a two-byte length and then the characters.
        // The bound keeps the copy within the length query asked for.
        std::memcpy(&n, data, 2);
        v.type = rendered_type(described);
        v.text.assign(data + 2, std::min<std::size_t>(n, RENDERED_LENGTH));
        return v;
    }
    // For scaled numbers v.integer keeps the raw integer and just the text carries the point:
    // 12345 with scale -2 gives integer 12345 and text "123.45". The memcpy calls avoid reading a
    // char buffer through a pointer of another type.
    switch (var.sqltype & ~1) {
        case SQL_SHORT: { short x; std::memcpy(&x, data, 2); v.type = Type::Integer; v.integer = x; v.text = render_scaled(x, var.sqlscale); break; }
        case SQL_LONG: { int x; std::memcpy(&x, data, 4); v.type = Type::Integer; v.integer = x; v.text = render_scaled(x, var.sqlscale); break; }
        case SQL_INT64: { std::int64_t x; std::memcpy(&x, data, 8); v.type = Type::Integer; v.integer = x; v.text = render_scaled(x, var.sqlscale); break; }
        case SQL_DOUBLE: case SQL_D_FLOAT: { double x; std::memcpy(&x, data, 8); v.type = Type::Double; v.real = x; v.text = render_double(x); break; }
        // Widening is exact, so the text shows the float's real value: 0.1 stored as FLOAT reads
        // 0.10000000149011612.
        case SQL_FLOAT: { float x; std::memcpy(&x, data, 4); v.type = Type::Double; v.real = x; v.text = render_double(x); break; }
        // A CHAR column comes at its full declared width, so its padding stays in the text. The
        // cast reads the 16-bit length as unsigned.
        case SQL_TEXT: v.type = Type::Text; v.text.assign(data, static_cast<std::uint16_t>(var.sqllen)); break;
        case SQL_VARYING: { unsigned short n; std::memcpy(&n, data, 2); v.type = Type::Text; v.text.assign(data + 2, n); break; }
        case SQL_TIMESTAMP: std::memcpy(&v.timestamp, data, 8); v.type = Type::Timestamp; v.text = test::show(v.timestamp); break;
        case SQL_TYPE_DATE: std::memcpy(&v.timestamp.timestamp_date, data, 4); v.type = Type::Date; v.text = test::show(SqlDate{v.timestamp.timestamp_date}); break;
        case SQL_TYPE_TIME: std::memcpy(&v.timestamp.timestamp_time, data, 4); v.type = Type::Time; v.text = test::show(SqlTime{v.timestamp.timestamp_time}); break;
        case SQL_BOOLEAN: v.type = Type::Boolean; v.integer = *data != 0; v.text = v.integer ? "true" : "false"; break;
        case SQL_BLOB: { ISC_QUAD id; std::memcpy(&id, data, 8); v.type = Type::Blob; v.text = read_blob(db, tr, id); break; }
        default: break;  // decoded_here() lists every case above
    }
    return v;
}

// A dollar sign may stand inside a name but not begin one; the cast keeps bytes above 127 from
// reaching the ctype functions as negative numbers.
bool identifier_start(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool identifier_char(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$';
}

// Lower-case UDF-edition SQL name, and quoted plain name ("UPPER") of the
// optional plain-names script → the package function's qualified name.
const std::unordered_map<std::string, std::string>& package_calls() {
    // Built once, on the first lookup, and shared by later calls.
    static const auto calls = [] {
        std::unordered_map<std::string, std::string> m;
        for (const Family* family : catalogue())
            for (const Entry& e : family->entries) {
                std::string name = sql_name(e);
                // Unquoted SQL names ignore case, so keys are lower-cased here and
                // route_to_package lower-cases the word before looking it up.
                for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                const std::string call = std::string(PACKAGE_NAME) + "." + package_function_name(e);
                m[name] = call;
                // This key includes its double quotes and keeps its case, matching the way
                // route_to_package looks up quoted names as they stand in the SQL.
                if (has_alternative_name(e)) m[plain_quoted_name(e)] = call;
            }
        for (const Twin& t : twins())
            m[t.row.entry_point] = std::string(TWIN_PACKAGE_NAME) + "." + twin_package_function_name(t);
        return m;
    }();
    return calls;
}

// The position after the blanks from `i`, and whether an opening parenthesis
// stands there.
bool call_follows(const std::string& sql, std::size_t i) {
    while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
    return i < sql.size() && sql[i] == '(';
}

// Compares the start of a statement without regard to case, leading blanks or the width of gaps,
// so "set  term ^" matches "SET TERM ". The words passed in must be upper-case with single blanks,
// since just the statement is normalised.
bool starts_with_words(const std::string& statement, std::string_view words) {
    std::string head;
    for (char c : statement) {
        if (head.size() >= words.size()) break;
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!head.empty() && head.back() != ' ') head += ' ';
        } else {
            head += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    return head == words;
}

}  // namespace

// Settled on the first call for the rest of the process. An unset variable means Udf, and any
// value other than "udf" means Udr, including "udr_short".
Edition edition() {
    static const Edition e = env_or("VELMO_EDITION", "udf") == std::string("udf") ? Edition::Udf : Edition::Udr;
    return e;
}

namespace {
bool short_package() { return env_or("VELMO_EDITION", "udf") == std::string("udr_short"); }
}  // namespace

std::string package_script() { return short_package() ? SHORT_PACKAGE_SCRIPT : FULL_PACKAGE_SCRIPT; }
std::size_t package_capacity() { return short_package() ? SHORT_CAPACITY : FULL_CAPACITY; }

// Copies the SQL token by token and replaces a known function name when it is followed by a
// parenthesis and not preceded by a dot. If f maps to P.f, then "f(1), t.f(2), 'f(3)'" becomes
// "P.f(1), t.f(2), 'f(3)'". Literals, comments and numbers are consumed whole so that names inside
// them stay as they are, and text already routed passes through unchanged because its names follow
// a dot.
std::string route_to_package(const std::string& sql) {
    std::string out;
    out.reserve(sql.size() + 64);
    std::size_t i = 0;
    const std::size_t n = sql.size();
    // Moves i together with the output; a branch that replaces a name must append and advance i
    // itself.
    auto copy_until = [&](std::size_t end) {
        out.append(sql, i, end - i);
        i = end;
    };
    while (i < n) {
        char c = sql[i];
        if (c == '\'' || c == '"') {
            // A literal or quoted identifier; a doubled quote stays inside.
            std::size_t j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    // Skipping both quotes keeps the scan inside the token: in 'it''s' the middle
                    // pair does not end the literal.
                    if (j + 1 < n && sql[j + 1] == c) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            // An unclosed quote runs to the end of the text; the min keeps the end from going one
            // past it.
            const std::size_t end = std::min(j + 1, n);
            if (c == '"' && !(i > 0 && sql[i - 1] == '.') && call_follows(sql, end)) {
                auto found = package_calls().find(sql.substr(i, end - i));
                if (found != package_calls().end()) {
                    out += found->second;
                    i = end;
                    continue;
                }
            }
            copy_until(end);
        } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            std::size_t j = sql.find('\n', i);
            // The line break is left for the next round, which copies it as an ordinary character.
            copy_until(j == std::string::npos ? n : j);
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            std::size_t j = sql.find("*/", i + 2);
            copy_until(j == std::string::npos ? n : j + 2);
        } else if (identifier_start(c)) {
            std::size_t j = i;
            while (j < n && identifier_char(sql[j])) ++j;
            // A name after a dot already has a qualifier, such as a package or a table alias, and
            // is left alone.
            bool qualified = i > 0 && sql[i - 1] == '.';
            if (!qualified && call_follows(sql, j)) {
                std::string word = sql.substr(i, j - i);
                for (char& ch : word) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                auto found = package_calls().find(word);
                if (found != package_calls().end()) {
                    out += found->second;
                    i = j;
                    continue;
                }
            }
            copy_until(j);
        } else {
            // Digits and the rest; a number's letters (1e308) stay with it.
            std::size_t j = i + 1;
            if (std::isdigit(static_cast<unsigned char>(c)))
                while (j < n && identifier_char(sql[j])) ++j;
            copy_until(j);
        }
    }
    return out;
}

Database Database::create(const std::string& path, const std::string& charset, const std::string& connection_charset) {
    // A file left from an earlier run would make CREATE DATABASE fail; remove does nothing when
    // there is none.
    std::filesystem::remove(path);
    Database d;
    ISC_STATUS_ARRAY st;
    isc_tr_handle tr = 0;
    std::string sql = "CREATE DATABASE '" + path + "' USER 'SYSDBA' PAGE_SIZE 8192 DEFAULT CHARACTER SET " + charset;
    // Both handles start at zero because no database is attached yet; the statement itself fills
    // in d.db_. The 3 is the SQL dialect, in which double quotes enclose identifiers.
    if (isc_dsql_execute_immediate(st, &d.db_, &tr, 0, sql.c_str(), 3, nullptr)) fail(st, sql);
    isc_detach_database(st, &d.db_);
    // Keeps the destructor of this local object from detaching a second time.
    d.db_ = 0;
    // Re-attach with the wanted connection character set.
    return attach(path, connection_charset);
}

Database Database::attach(const std::string& path, const std::string& connection_charset) {
    Database d;
    ISC_STATUS_ARRAY st;
    // The parameter block is a version byte followed by entries of tag, one-byte length and value:
    // "UTF8" is stored as the tag, 4 and the four characters. A value must therefore stay within
    // 255 bytes.
    std::string dpb;
    dpb += static_cast<char>(isc_dpb_version1);
    auto add = [&](char tag, const std::string& value) {
        dpb += tag;
        dpb += static_cast<char>(value.size());
        dpb += value;
    };
    add(isc_dpb_user_name, "SYSDBA");
    add(isc_dpb_lc_ctype, connection_charset);
    if (isc_attach_database(st, 0, path.c_str(), &d.db_, static_cast<short>(dpb.size()), dpb.data()))
        fail(st, "attach " + path);
    return d;
}

Database::Database(Database&& other) noexcept
    : db_(other.db_), package_installed_(other.package_installed_),
      twin_package_installed_(other.twin_package_installed_) {
    // The handle has one owner; without this the moved-from object would detach the connection the
    // new one uses.
    other.db_ = 0;
}

Database::~Database() {
    if (db_) {
        ISC_STATUS_ARRAY st;
        isc_detach_database(st, &db_);
    }
}

void Database::execute(const std::string& sql) {
    execute_as_is(edition() == Edition::Udr ? route_to_package(sql) : sql);
}

// Sends the text without routing and commits at once. Firebird carries out much of a DDL statement
// at commit, so the next statement can rely on the object being there.
void Database::execute_as_is(const std::string& sql) {
    Transaction tr(&db_);
    ISC_STATUS_ARRAY st;
    if (isc_dsql_execute_immediate(st, &db_, &tr.handle, 0, sql.c_str(), 3, nullptr)) fail(st, sql);
    tr.commit(sql);
}

// Cuts bytes into pieces of the given size, the last one shorter: 10 bytes with segment 4 give 4,
// 4 and 2. Empty input gives a blob without segments. segment is the loop's step and must be above
// 0.
Blob blob_of(const std::string& bytes, std::size_t segment) {
    Blob blob;
    for (std::size_t at = 0; at < bytes.size(); at += segment) blob.segments.push_back(bytes.substr(at, segment));
    return blob;
}

// Any rows the statement returns are read and dropped.
void Database::execute(const std::string& sql, const Blobs& params) { query(sql, params); }

// Prepares, describes, binds, executes and fetches in one transaction. Rows are copied out
// completely, blobs included, before the commit, so the result does not depend on the statement or
// the transaction afterwards.
std::vector<Row> Database::query(const std::string& given, const Blobs& params) {
    const std::string sql = edition() == Edition::Udr ? route_to_package(given) : given;
    Transaction tr(&db_);
    ISC_STATUS_ARRAY st;
    isc_stmt_handle stmt = 0;
    if (isc_dsql_allocate_statement(st, &db_, &stmt)) fail(st, "allocate");
    // Declared after tr, so on an exception the statement is dropped before the transaction is
    // rolled back.
    struct Freer {
        isc_stmt_handle* s;
        ~Freer() { ISC_STATUS_ARRAY x; isc_dsql_free_statement(x, s, DSQL_drop); }
    } freer{&stmt};
    // One slot is enough to learn the column count: prepare reports it in sqld even when the slots
    // are too few, and cols is then sized to match and described again.
    Sqlda out(1);
    if (isc_dsql_prepare(st, &tr.handle, &stmt, 0, sql.c_str(), 3, out.da)) fail(st, sql);
    int n = out.da->sqld;
    Sqlda cols(n);
    if (isc_dsql_describe(st, &stmt, 1, cols.da)) fail(st, "describe " + sql);
    // Sized up front and not resized later, since the column slots hold pointers into these
    // vectors until the last fetch.
    std::vector<std::vector<char>> buffers(static_cast<std::size_t>(n));
    std::vector<short> indicators(static_cast<std::size_t>(n));
    std::vector<short> described(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        XSQLVAR& var = cols.da->sqlvar[i];
        // Recorded before the type is changed below, because read_value needs it to tell a
        // converted value from a real VARCHAR.
        described[static_cast<std::size_t>(i)] = static_cast<short>(var.sqltype & ~1);
        if (!decoded_here(described[static_cast<std::size_t>(i)])) {
            // The engine converts the value to text on the way out.
            var.sqltype = static_cast<short>(SQL_VARYING | (var.sqltype & 1));
            // Scale and subtype are cleared with the length because they described the former type
            // and have no meaning for text.
            var.sqllen = RENDERED_LENGTH;
            var.sqlscale = 0;
            var.sqlsubtype = 0;
        }
        // sqllen is a 16-bit field that can describe up to 65535 bytes, but
        // the client library corrupts memory fetching text past 32767.
        if (static_cast<std::uint16_t>(var.sqllen) > 32767)
            throw EngineError("column " + std::to_string(i + 1) + " is wider than a client can fetch; cast it: " + sql);
        // A VARYING needs two more bytes for its length prefix; the other 8 are spare room.
        std::size_t len = static_cast<std::uint16_t>(var.sqllen) + ((var.sqltype & ~1) == SQL_VARYING ? 2 : 0) + 8;
        buffers[static_cast<std::size_t>(i)].resize(len);
        var.sqldata = buffers[static_cast<std::size_t>(i)].data();
        var.sqlind = &indicators[static_cast<std::size_t>(i)];
    }
    Sqlda in(static_cast<int>(params.size()));
    std::vector<ISC_QUAD> ids(params.size());
    std::vector<short> in_indicators(params.size());
    if (!params.empty()) {
        if (isc_dsql_describe_bind(st, &stmt, 1, in.da)) fail(st, "describe parameters " + sql);
        // More parameters in the statement than slots in the structure would send the loop below
        // the wrong way, so the counts must agree before a slot is touched.
        if (in.da->sqld != static_cast<short>(params.size()))
            throw EngineError(std::to_string(in.da->sqld) + " parameters, " + std::to_string(params.size()) +
                              " blobs given: " + sql);
        for (std::size_t i = 0; i < params.size(); ++i) {
            XSQLVAR& var = in.da->sqlvar[i];
            if ((var.sqltype & ~1) != SQL_BLOB) throw EngineError("parameter " + std::to_string(i + 1) + " is no blob: " + sql);
            // Setting the nullable bit makes the client look at the indicator, through which a
            // null parameter is passed.
            var.sqltype = SQL_BLOB | 1;
            in_indicators[i] = params[i].null ? -1 : 0;
            // The blob is created in the transaction that runs the statement, so a failure there
            // rolls both back.
            if (!params[i].null) ids[i] = write_blob(&db_, &tr.handle, params[i]);
            var.sqldata = reinterpret_cast<char*>(&ids[i]);
            var.sqlind = &in_indicators[i];
        }
    }
    if (isc_dsql_execute(st, &tr.handle, &stmt, 1, params.empty() ? nullptr : in.da)) fail(st, sql);
    std::vector<Row> rows;
    // A statement without result columns has no cursor to fetch from.
    if (n > 0) {
        for (;;) {
            ISC_STATUS r = isc_dsql_fetch(st, &stmt, 1, cols.da);
            // Fetch returns 100 when no row is left, which ends the loop and is not an error.
            if (r == 100) break;
            if (r) fail(st, "fetch " + sql);
            Row row;
            for (int i = 0; i < n; ++i)
                row.push_back(read_value(cols.da->sqlvar[i], described[static_cast<std::size_t>(i)], &db_, &tr.handle));
            rows.push_back(std::move(row));
        }
    }
    tr.commit(sql);
    return rows;
}

// Zero rows or more than one is an error; columns after the first are ignored.
Value Database::scalar(const std::string& sql, const Blobs& params) {
    auto rows = query(sql, params);
    if (rows.size() != 1 || rows[0].empty()) throw EngineError("expected one row from: " + sql);
    return rows[0][0];
}

// Splits a script the way isql does, by a terminator that SET TERM can change so that bodies may
// contain semicolons. A terminator counts only at the very end of a line, and text after the last
// one is not run. In the Udr edition, declarations of this module's functions are noted instead of
// executed, and the matching package script runs after the last line.
void Database::run_script(const std::string& script) {
    std::istringstream in(script);
    std::string line, statement, terminator = ";";
    bool declares_velmo = false, declares_twins = false;
    while (std::getline(in, line)) {
        // Blank lines and comments are dropped between statements only; within one they belong to
        // its text.
        if (statement.empty() && (line.empty() || line.rfind("--", 0) == 0)) continue;
        statement += line + "\n";
        if (line.size() >= terminator.size() && line.ends_with(terminator)) {
            // Removes the terminator and the line break added above.
            statement.resize(statement.size() - 1 - terminator.size());
            if (starts_with_words(statement, "SET TERM ")) {
                // SET TERM <new> <old>
                std::istringstream words(statement);
                std::string set, term;
                // Reading stops at the new terminator. With ";" in force, "SET TERM ^ ;" has lost
                // its final ";" by now, and "^" takes over from the next line on.
                words >> set >> term >> terminator;
            } else if (edition() == Edition::Udr && starts_with_words(statement, "DECLARE EXTERNAL FUNCTION ") &&
                       statement.find(std::string("MODULE_NAME '") + MODULE_NAME + "'") != std::string::npos) {
                // The twins' declarations install their own package.
                if (statement.find("ENTRY_POINT '" + std::string(TWIN_NAME_PREFIX)) != std::string::npos)
                    declares_twins = true;
                else
                    declares_velmo = true;
            } else if (!starts_with_words(statement, "SET SQL DIALECT") && !starts_with_words(statement, "COMMIT")) {
                // Session commands such as COMMIT do not get here: execute_as_is commits after
                // each statement, and the dialect is passed with every call.
                execute_as_is(statement);
            }
            statement.clear();
        }
    }
    if (declares_velmo && !package_installed_) {
        // Set before the nested run, so a declaration found in the package script cannot start the
        // installation again.
        package_installed_ = true;
        run_script(read_file(generated_sql_dir() + "/" + package_script()));
    }
    if (declares_twins && !twin_package_installed_) {
        twin_package_installed_ = true;
        run_script(read_file(generated_sql_dir() + "/" + (short_package() ? TWIN_SHORT_PACKAGE_SCRIPT : TWIN_PACKAGE_SCRIPT)));
    }
}

// The default paths are relative and so depend on the directory the tests are started from.
std::string generated_sql_dir() { return env_or("VELMO_SQL_DIR", "build/sql"); }
std::string committed_sql_dir() { return env_or("VELMO_COMMITTED_SQL_DIR", "sql"); }
std::string udf_path() { return env_or("VELMO_UDF_PATH", "build/udf/velmo_udf.so"); }
std::size_t longest_text_argument() { return edition() == Edition::Udr ? package_capacity() : 32767; }
// The lower of two limits applies in the Udr edition: what the package's parameters can hold and
// what the library returns at most.
std::size_t longest_text_result() {
    return edition() == Edition::Udr ? std::min(package_capacity(), MAX_TEXT) : MAX_TEXT;
}

std::string udr_path() { return env_or("VELMO_UDR_PATH", "build/udr/libvelmo_udr.so"); }
std::string module_path() { return edition() == Edition::Udr ? udr_path() : udf_path(); }
std::string scratch_dir() {
    // One folder per edition: the shards of all run side by side.
    std::string dir = env_or("VELMO_SCRATCH_DIR", "/tmp/velmo-scratch") + "/" + env_or("VELMO_EDITION", "udf");
    std::filesystem::create_directories(dir);
    return dir;
}

// Binary mode keeps the bytes as they are on disk, without translating line ends.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw EngineError("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Created and filled by the first caller, then kept until the process ends. The shard in the file
// name, under the folder of the edition, keeps processes that run side by side from deleting each
// other's database.
Database& shared_database() {
    static Database db = [] {
        std::string path = scratch_dir() + "/shared_" + env_or("VELMO_SHARD", "all") + ".fdb";
        Database d = Database::create(path);
        d.run_script(read_file(generated_sql_dir() + "/velmo.sql"));
        return d;
    }();
    return db;
}

// Writes the bytes in hexadecimal after a character set introducer, so quotes, control characters
// and invalid sequences need no escaping: "AB" in UTF8 becomes _UTF8 x'4142'.
std::string text_literal(const std::string& bytes, const std::string& charset) {
    if (bytes.empty()) return "_" + charset + " ''";
    static const char hex[] = "0123456789ABCDEF";
    std::string out = "_" + charset + " x'";
    for (unsigned char c : bytes) {
        out += hex[c >> 4];
        out += hex[c & 15];
    }
    return out + "'";
}

}  // namespace velmo::engine
