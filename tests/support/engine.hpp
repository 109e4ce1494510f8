// A small client for the embedded engine: runs SQL against a scratch database
// and reads typed results exactly.
#pragma once

#include "frame/frame.hpp"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace velmo::engine {

struct EngineError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The types of 4.0 and later (WITH TIME ZONE, INT128, DECFLOAT) and any
// other the harness does not decode are fetched as the engine's own text
// rendering, as isql shows them ("2024-05-01 12:00:00.0000 Europe/Berlin").
enum class Type { Null, Integer, Double, Text, Timestamp, Date, Time, Blob, Boolean,
                  TimestampTz, TimeTz, Int128, Decfloat, Other };

struct Value {
    Type type = Type::Null;
    bool null = true;
    std::int64_t integer = 0;  // INTEGER, SMALLINT, BIGINT (unscaled), BOOLEAN
    double real = 0;           // DOUBLE PRECISION, FLOAT
    std::string text;          // the exact bytes of a text or blob; the rendering of anything else
    ISC_TIMESTAMP timestamp{}; // TIMESTAMP; DATE and TIME fill their half
    // The value as a test compares it: "<null>", a decimal integer, a double
    // with 17 significant digits, "YYYY-MM-DD HH:MM:SS.ffff", the text, or
    // the engine's rendering of a type fetched as text.
    std::string render() const { return null ? "<null>" : text; }
};
using Row = std::vector<Value>;

// A blob parameter (a `?` of the statement): its bytes in the segments given,
// or SQL NULL.
struct Blob {
    std::vector<std::string> segments;
    bool null = false;
};
// The bytes as one blob in segments of `segment` bytes, the last one shorter;
// no segment at all for no bytes.
Blob blob_of(const std::string& bytes, std::size_t segment = 65535);
inline Blob null_blob() { return Blob{{}, true}; }
using Blobs = std::vector<Blob>;

// The edition under test (VELMO_EDITION=udf|udr, udf by default). The tests
// are written against the UDF edition's SQL names; in the UDR edition the
// harness installs the VELMO package wherever a test declares velmo's UDFs
// and routes every call of a velmo function to the package
// (vm_left(s, 3) runs as VELMO."LEFT"(s, 3)), so each test proves both.
// The UTF-8 twins go to their package likewise (u_left(s, 3) runs as
// VELMO_U."LEFT"(s, 3)), installed where a test declares them.
// VELMO_EDITION=udr_short runs the UDR edition through the short package
// (velmo_udr_short.sql) instead of the full one.
enum class Edition { Udf, Udr };
Edition edition();
// The UDR package under test: its script in the generated folder and its
// text capacity in bytes.
std::string package_script();
std::size_t package_capacity();

// `sql` with every call of a velmo function (a catalogue SQL name followed by
// an opening parenthesis, outside string literals, quoted identifiers and
// comments, not qualified) turned into the call of its package function.
// A quoted plain name ("UPPER"(s)) goes to the package function too.
std::string route_to_package(const std::string& sql);

// The longest text a velmo function takes: a CSTRING(32767) argument holds
// 32767 bytes, a VARCHAR of the package its capacity.
std::size_t longest_text_argument();
// The longest text result that reaches the caller: the functions cut theirs
// at MAX_TEXT bytes, the package refuses one above its capacity.
std::size_t longest_text_result();

class Database {
public:
    // Creates a fresh database file (an old one is removed) and attaches.
    static Database create(const std::string& path, const std::string& charset = "ISO8859_1",
                           const std::string& connection_charset = "NONE");
    // Attaches to an existing database file; every attachment is independent,
    // so each thread of a program can hold its own.
    static Database attach(const std::string& path, const std::string& connection_charset = "NONE");
    Database(Database&& other) noexcept;
    Database& operator=(Database&&) = delete;
    ~Database();

    // In the UDR edition these run the SQL routed to the package.
    void execute(const std::string& sql);                // one statement, committed
    void execute(const std::string& sql, const Blobs& params);
    // Every row; the statement's parameters, if any, are the blobs given.
    std::vector<Row> query(const std::string& sql, const Blobs& params = {});
    // First column of the only row.
    Value scalar(const std::string& sql, const Blobs& params = {});
    // Statements ending in the terminator (';', or what SET TERM sets) at a
    // line end, run as they stand. In the UDR edition velmo's DECLARE
    // EXTERNAL FUNCTION statements install the VELMO package instead.
    void run_script(const std::string& script);

private:
    Database() = default;
    void execute_as_is(const std::string& sql);
    isc_db_handle db_ = 0;
    bool package_installed_ = false;
    bool twin_package_installed_ = false;
};

// This process's scratch database with every velmo function declared
// (created on first use from the generated install script).
Database& shared_database();

// The generated and committed script folders, the library and scratch space.
std::string generated_sql_dir();
std::string committed_sql_dir();
std::string udf_path();
std::string udr_path();
// The module of the edition under test: udf_path() or udr_path().
std::string module_path();
std::string scratch_dir();
std::string read_file(const std::string& path);

// An SQL literal for arbitrary bytes (x'..' with the introducer of the
// character set, by default the library's).
std::string text_literal(const std::string& bytes, const std::string& charset = "ISO8859_1");

}  // namespace velmo::engine
