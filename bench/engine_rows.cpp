// Evaluates velmo functions over a million generated rows through the
// embedded engine in one run: through the UDF library, through the UDR
// package, through the engine's own built-in doing the same job, and through
// a minimal UDR module doing the same work without velmo's code (the floor
// of the plugin call path, bench/udr_floor.cpp). It prints each time, the
// per-row cost net of generating the rows, and the ratios UDR / floor and
// UDF / UDR. The text functions run through both UDR packages (texts up to
// 32765 and 8191 bytes), each beside a floor declared the same, and ltrim's
// floor once per message-field character set; addday also runs beside the
// addDay of the fbudf library that ships with Firebird, and one function of
// each UTF-8 twin family beside its 8-bit original and the built-in.
// Run: build/bench/velmo_bench_engine
#include "registry/sql_names.hpp"
#include "registry/sql_script.hpp"
#include "support/engine.hpp"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <string>

using namespace velmo::engine;

namespace {

constexpr double ROWS_COUNT = 1000000;

const char* ROWS =
    "WITH RECURSIVE n AS (SELECT 0 AS i FROM rdb$database UNION ALL SELECT i + 1 FROM n WHERE i < 999),"
    " s AS (SELECT DATEADD(a.i * 97 + b.i DAY TO TIMESTAMP '1900-01-01 12:34:56') AS t,"
    "   MOD(a.i * 31 + b.i, 2000) - 1000 AS k, MOD(a.i, 97) + 1 AS m,"
    "   CAST(MOD(a.i * 31 + b.i, 2000) - 1000 AS DOUBLE PRECISION) / 7 AS x,"
    "   SUBSTRING('      ' FROM 1 FOR MOD(b.i, 7)) || 'velmo ' || a.i AS txt"
    "   FROM n a CROSS JOIN n b) ";

// The same rows with text outside ASCII (but inside Latin-1, so the 8-bit
// functions take it too), for the UTF-8 twins.
const std::string TWIN_ROWS = [] {
    std::string rows = ROWS;
    rows.replace(rows.find("'velmo '"), 8, "'velmo Straße '");
    return rows;
}();

// One evaluation over the rows.
double seconds(Database& db, const std::string& expression, const std::string& rows = ROWS) {
    std::string sql = rows + "SELECT COUNT(*), COUNT(" + expression + ") FROM s";
    auto start = std::chrono::steady_clock::now();
    Row row = db.query(sql).at(0);
    double taken = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (row[0].integer != ROWS_COUNT) std::fprintf(stderr, "unexpected row count %lld\n", static_cast<long long>(row[0].integer));
    return taken;
}

double best_seconds(Database& db, const std::string& expression, const std::string& rows = ROWS) {
    double best = 1e9;
    for (int run = 0; run < 3; ++run) best = std::min(best, seconds(db, expression, rows));
    return best;
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

const velmo::Entry& entry_named(const std::string& entry_point) {
    for (const velmo::Family* family : velmo::catalogue())
        for (const velmo::Entry& e : family->entries)
            if (entry_point == e.entry_point) return e;
    throw EngineError("no catalogue row " + entry_point);
}

// One function's four ways of doing the same job; `args` is the SQL argument
// list, `inputs` the columns the rows alone must produce.
struct Case {
    const char* name;
    const char* args;
    const char* builtin;
    const char* inputs;
};

const Case CASES[] = {
    {"addday", "(t, k)", "DATEADD(k DAY TO t)", "t + k"},
    {"modulo", "(k, m)", "MOD(k, m)", "k + m"},
    {"kalenderwoche", "(t)", "EXTRACT(WEEK FROM t)", "t"},
    {"zahlrunden", "(x, 2)", "ROUND(x, 2)", "x"},
};

// The floor module's functions in a package of their own, declared like
// velmo's (the same types and lengths).
void declare_floor(Database& db) {
    const char* headers[] = {
        "FUNCTION ADDDAY(P1 TIMESTAMP, P2 INTEGER) RETURNS TIMESTAMP",
        "FUNCTION MODULO(P1 INTEGER, P2 INTEGER) RETURNS INTEGER",
        "FUNCTION KALENDERWOCHE(P1 TIMESTAMP) RETURNS INTEGER",
        "FUNCTION ZAHLRUNDEN(P1 DOUBLE PRECISION, P2 INTEGER) RETURNS DOUBLE PRECISION",
    };
    const char* names[] = {"addday", "modulo", "kalenderwoche", "zahlrunden"};
    std::string header = "CREATE PACKAGE VELMO_FLOOR AS BEGIN\n", body = "CREATE PACKAGE BODY VELMO_FLOOR AS BEGIN\n";
    for (std::size_t i = 0; i < std::size(headers); ++i) {
        header += std::string(headers[i]) + ";\n";
        body += std::string(headers[i]) + " EXTERNAL NAME 'velmo_bench_floor!floor_" + names[i] + "' ENGINE UDR;\n";
    }
    db.execute(header + "END");
    db.execute(body + "END");
}

// The text functions, through both packages; no built-in does what
// propercase and cdowlonglang do.
const Case TEXT_CASES[] = {
    {"ltrim", "(txt)", "TRIM(LEADING FROM txt)", "txt"},
    {"padleft", "(txt, '*-', 20)", "LPAD(txt, 20, '*-')", "txt"},
    {"replace", "(txt, 'mo', 'MO')", "REPLACE(txt, 'mo', 'MO')", "txt"},
    {"propercase", "(txt)", nullptr, "txt"},
    {"cdowlonglang", "(t, 'de')", nullptr, "t"},
};

// A package VELMO_FLOOR_<capacity> of the floor's text functions, their
// declarations taken from velmo's package of that capacity so both are the
// same; ltrim's message-field candidates come as LTRIM_NONE and so on.
void declare_text_floor(Database& db, int capacity) {
    const std::string suffix = "_" + std::to_string(capacity);
    std::string header = "CREATE PACKAGE VELMO_FLOOR" + suffix + " AS BEGIN\n";
    std::string body = "CREATE PACKAGE BODY VELMO_FLOOR" + suffix + " AS BEGIN\n";
    auto add = [&](const std::string& declaration, const std::string& entry) {
        header += declaration + ";\n";
        body += declaration + " EXTERNAL NAME 'velmo_bench_floor!floor_" + entry + suffix + "' ENGINE UDR;\n";
    };
    for (const Case& c : TEXT_CASES) {
        const velmo::Entry& e = entry_named(c.name);
        add(velmo::package_header(e, capacity), c.name);
    }
    const std::string ltrim = velmo::package_header(entry_named("ltrim"), capacity);
    for (const char* charset : {"none", "octets", "latin1"})
        add("FUNCTION LTRIM_" + upper(charset) + ltrim.substr(ltrim.find('(')), std::string("ltrim_") + charset);
    db.execute(header + "END");
    db.execute(body + "END");
}

// The numbers and dates: each function beside its floor and its built-in.
void numbers(Database& db) {
    std::printf("%-14s %7s | %-16s | %-16s | %-16s | %-16s | %9s %8s\n", "function", "rows", "built-in", "UDF", "UDR",
                "UDR floor", "UDR/floor", "UDF/UDR");
    double worst_floor_ratio = 0, least_speedup = 1e9;
    for (const Case& c : CASES) {
        const std::string name = upper(c.name);
        const double rows = best_seconds(db, c.inputs);
        const double builtin = best_seconds(db, c.builtin);
        const double udf = best_seconds(db, std::string(c.name) + c.args);
        const double udr = best_seconds(db, "VELMO." + name + c.args);
        const double floor = best_seconds(db, "VELMO_FLOOR." + name + c.args);
        auto net = [&](double s) { return (s - rows) / ROWS_COUNT * 1e6; };
        const double floor_ratio = net(udr) / net(floor), speedup = net(udf) / net(udr);
        worst_floor_ratio = std::max(worst_floor_ratio, floor_ratio);
        least_speedup = std::min(least_speedup, speedup);
        std::printf("%-14s %6.3fs | %6.3fs %5.2fus | %6.3fs %5.2fus | %6.3fs %5.2fus | %6.3fs %5.2fus | %8.2fx %7.2fx\n",
                    c.name, rows, builtin, net(builtin), udf, net(udf), udr, net(udr), floor, net(floor), floor_ratio,
                    speedup);
    }
    std::printf("worst UDR / floor %.2fx (target: within 1.2x); least UDF / UDR %.2fx (target: at least 3x)\n",
                worst_floor_ratio, least_speedup);
}

const std::string FULL_FLOOR = "VELMO_FLOOR_" + std::to_string(velmo::FULL_CAPACITY) + ".";
const std::string SHORT_FLOOR = "VELMO_FLOOR_" + std::to_string(velmo::SHORT_CAPACITY) + ".";

// The text functions: the UDF edition, the full package and the short one
// (in a database of its own, as a database has one VELMO), each beside its
// floor.
void text(Database& db, Database& short_db) {
    std::printf("\ntext functions, net microseconds per row; full package: texts up to %d bytes, short: %d\n",
                velmo::FULL_CAPACITY, velmo::SHORT_CAPACITY);
    std::printf("%-13s %8s %7s | %7s %7s %7s %7s | %8s %8s %8s %8s\n", "function", "built-in", "UDF", "full", "floor",
                "short", "floor", "UDF/full", "full/flr", "UDF/shrt", "shrt/flr");
    double least_full = 1e9, worst_full_floor = 0, least_short = 1e9, worst_short_floor = 0;
    double ltrim_full = 0, ltrim_full_floor = 0;
    for (const Case& c : TEXT_CASES) {
        const std::string name = upper(c.name);
        const double rows = best_seconds(db, c.inputs), short_rows = best_seconds(short_db, c.inputs);
        auto net = [&](double s) { return (s - rows) / ROWS_COUNT * 1e6; };
        const double builtin = c.builtin ? net(best_seconds(db, c.builtin)) : 0;
        // The UDF edition's name: vm_replace, as REPLACE is a built-in.
        const double udf = net(best_seconds(db, velmo::sql_name(entry_named(c.name)) + c.args));
        const double full = net(best_seconds(db, "VELMO." + name + c.args));
        const double full_floor = net(best_seconds(db, FULL_FLOOR + name + c.args));
        const double short_package =
            (best_seconds(short_db, "VELMO." + name + c.args) - short_rows) / ROWS_COUNT * 1e6;
        const double short_floor = net(best_seconds(db, SHORT_FLOOR + name + c.args));
        char builtin_text[16] = "-";
        if (c.builtin) std::snprintf(builtin_text, sizeof builtin_text, "%.2f", builtin);
        std::printf("%-13s %8s %7.2f | %7.2f %7.2f %7.2f %7.2f | %7.2fx %7.2fx %7.2fx %7.2fx\n", c.name,
                    builtin_text, udf, full, full_floor, short_package, short_floor, udf / full, full / full_floor,
                    udf / short_package, short_package / short_floor);
        least_full = std::min(least_full, udf / full);
        worst_full_floor = std::max(worst_full_floor, full / full_floor);
        least_short = std::min(least_short, udf / short_package);
        worst_short_floor = std::max(worst_short_floor, short_package / short_floor);
        if (std::string(c.name) == "ltrim") ltrim_full = udf / full, ltrim_full_floor = full / full_floor;
    }
    std::printf("ltrim: UDF / full %.2fx (target: at least 1.5x), full / floor %.2fx (target: within 1.2x)\n",
                ltrim_full, ltrim_full_floor);
    std::printf("all: least UDF / full %.2fx, worst full / floor %.2fx; least UDF / short %.2fx (target: at least 3x),"
                " worst short / floor %.2fx\n",
                least_full, worst_full_floor, least_short, worst_short_floor);
}

// What the message field's character set costs: ltrim's floor with its
// messages in each candidate, at both capacities. The candidates take turns
// within each of seven rounds, so a change of the machine's load hits all
// alike; the best round of each counts.
void charsets(Database& db) {
    std::printf("\nltrim's floor by message-field character set, net microseconds per row, best of 7 rounds\n");
    std::printf("%-9s %8s %8s %10s\n", "capacity", "NONE", "OCTETS", "ISO8859_1");
    const char* names[] = {"NONE", "OCTETS", "LATIN1"};
    for (int capacity : {velmo::FULL_CAPACITY, velmo::SHORT_CAPACITY}) {
        const std::string floor = capacity == velmo::FULL_CAPACITY ? FULL_FLOOR : SHORT_FLOOR;
        double rows = 1e9, cost[3] = {1e9, 1e9, 1e9};
        for (int round = 0; round < 7; ++round) {
            rows = std::min(rows, seconds(db, "txt"));
            for (int i = 0; i < 3; ++i) cost[i] = std::min(cost[i], seconds(db, floor + "LTRIM_" + names[i] + "(txt)"));
        }
        auto net = [&](double s) { return (s - rows) / ROWS_COUNT * 1e6; };
        std::printf("%-9d %8.2f %8.2f %10.2f\n", capacity, net(cost[0]), net(cost[1]), net(cost[2]));
    }
}

// One function of each twin family: the built-in doing the same job, the
// 8-bit original and its UTF-8 twin in both editions, in a UTF8 database
// over a UTF8 connection.
const Case TWIN_CASES[] = {
    {"stringlength", "(txt)", "CHAR_LENGTH(txt)", "txt"},
    {"left", "(txt, 5)", "LEFT(txt, 5)", "txt"},
    {"ltrim", "(txt)", "TRIM(LEADING FROM txt)", "txt"},
    {"padright", "(txt, '*-', 24)", "RPAD(txt, 24, '*-')", "txt"},
    {"strpos", "('ße', txt)", "POSITION('ße' IN txt)", "txt"},
    {"replace", "(txt, 'ße', 'ss')", "REPLACE(txt, 'ße', 'ss')", "txt"},
    {"wordcount", "(txt)", nullptr, "txt"},
    {"cdowlonglang", "(t, 'hu')", nullptr, "t"},
};

void twins(Database& db) {
    std::printf("\nUTF-8 twins beside their 8-bit originals in a UTF8 database, net microseconds per row\n");
    std::printf("%-13s %8s | %7s %7s %8s | %7s %7s %8s\n", "function", "built-in", "UDF", "u_", "u_/UDF", "VELMO",
                "VELMO_U", "U/VELMO");
    for (const Case& c : TWIN_CASES) {
        const velmo::Entry& original = entry_named(c.name);
        const double rows = best_seconds(db, c.inputs, TWIN_ROWS);
        auto net = [&](const std::string& expression) {
            return (best_seconds(db, expression, TWIN_ROWS) - rows) / ROWS_COUNT * 1e6;
        };
        char builtin_text[16] = "-";
        if (c.builtin) std::snprintf(builtin_text, sizeof builtin_text, "%.2f", net(c.builtin));
        const double udf = net(velmo::sql_name(original) + c.args);
        const double twin_udf = net(std::string(velmo::TWIN_NAME_PREFIX) + c.name + c.args);
        const double udr = net("VELMO." + velmo::package_function_name(original) + c.args);
        const double twin_udr = net(std::string(velmo::TWIN_PACKAGE_NAME) + "." + velmo::package_function_name(original) + c.args);
        std::printf("%-13s %8s | %7.2f %7.2f %7.2fx | %7.2f %7.2f %7.2fx\n", c.name, builtin_text, udf, twin_udf,
                    twin_udf / udf, udr, twin_udr, twin_udr / udr);
    }
}

void fbudf(Database& db) {
    const double theirs = best_seconds(db, "fbudf_addday(t, k)");
    const double ours = best_seconds(db, "addday(t, k)");
    std::printf("addday through the UDF path beside fbudf's addDay: %.3f s / %.3f s = %.3f\n", ours, theirs,
                ours / theirs);
}

}  // namespace

// Arguments name the parts to run (numbers, text, charsets, fbudf, twins); none
// runs them all.
int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each line as soon as it is measured
    auto wanted = [&](const std::string& part) { return argc == 1 || std::find(argv + 1, argv + argc, part) != argv + argc; };
    try {
        Database& db = shared_database();  // the UDF edition's declarations
        db.run_script(read_file(generated_sql_dir() + "/" + velmo::FULL_PACKAGE_SCRIPT));
        declare_floor(db);
        declare_text_floor(db, velmo::FULL_CAPACITY);
        declare_text_floor(db, velmo::SHORT_CAPACITY);
        db.execute("DECLARE EXTERNAL FUNCTION fbudf_addday TIMESTAMP, INTEGER RETURNS TIMESTAMP"
                   " ENTRY_POINT 'addDay' MODULE_NAME 'fbudf'");
        Database short_db = Database::create(scratch_dir() + "/bench_short.fdb");
        short_db.run_script(read_file(generated_sql_dir() + "/" + velmo::SHORT_PACKAGE_SCRIPT));

        std::printf("1,000,000 rows per query, best of 3 runs: seconds, and microseconds per row net of the rows alone\n");
        if (wanted("numbers")) numbers(db);
        if (wanted("text")) text(db, short_db);
        if (wanted("charsets")) charsets(db);
        if (wanted("fbudf")) fbudf(db);
        if (wanted("twins")) {
            Database utf8_db = Database::create(scratch_dir() + "/bench_twins.fdb", "UTF8", "UTF8");
            for (const char* script : {"velmo.sql", velmo::FULL_PACKAGE_SCRIPT, velmo::TWIN_SCRIPT, velmo::TWIN_PACKAGE_SCRIPT})
                utf8_db.run_script(read_file(generated_sql_dir() + "/" + script));
            twins(utf8_db);
        }
    } catch (const EngineError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
