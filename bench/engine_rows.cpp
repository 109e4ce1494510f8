// Evaluates velmo functions over a million generated rows through the
// embedded engine in one run: through the UDF library, through the UDR
// package, through the engine's own built-in doing the same job, and through
// a minimal UDR module doing the same work without velmo's code (the floor
// of the plugin call path, bench/udr_floor.cpp). It prints each time, the
// per-row cost net of generating the rows, and the ratios UDR / floor and
// UDF / UDR; addday also runs beside the addDay of the fbudf library that
// ships with Firebird. Run: build/bench/velmo_bench_engine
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

double best_seconds(Database& db, const std::string& expression) {
    std::string sql = std::string(ROWS) + "SELECT COUNT(*), COUNT(" + expression + ") FROM s";
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        auto start = std::chrono::steady_clock::now();
        Row row = db.query(sql).at(0);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (row[0].integer != ROWS_COUNT) std::fprintf(stderr, "unexpected row count %lld\n", static_cast<long long>(row[0].integer));
        best = std::min(best, seconds);
    }
    return best;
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
    {"ltrim", "(txt)", "TRIM(LEADING FROM txt)", "txt"},
    {"kalenderwoche", "(t)", "EXTRACT(WEEK FROM t)", "t"},
    {"zahlrunden", "(x, 2)", "ROUND(x, 2)", "x"},
    {"padleft", "(txt, '*-', 20)", "LPAD(txt, 20, '*-')", "txt"},
};

// The floor module's functions in a package of their own, declared like
// velmo's (the same types and lengths).
void declare_floor(Database& db) {
    const char* headers[] = {
        "FUNCTION ADDDAY(P1 TIMESTAMP, P2 INTEGER) RETURNS TIMESTAMP",
        "FUNCTION MODULO(P1 INTEGER, P2 INTEGER) RETURNS INTEGER",
        "FUNCTION LTRIM(P1 VARCHAR(32765) CHARACTER SET ISO8859_1) RETURNS VARCHAR(32765) CHARACTER SET ISO8859_1",
        "FUNCTION KALENDERWOCHE(P1 TIMESTAMP) RETURNS INTEGER",
        "FUNCTION ZAHLRUNDEN(P1 DOUBLE PRECISION, P2 INTEGER) RETURNS DOUBLE PRECISION",
        "FUNCTION PADLEFT(P1 VARCHAR(32765) CHARACTER SET ISO8859_1, P2 VARCHAR(32765) CHARACTER SET ISO8859_1,"
        " P3 INTEGER) RETURNS VARCHAR(32765) CHARACTER SET ISO8859_1",
    };
    const char* names[] = {"addday", "modulo", "ltrim", "kalenderwoche", "zahlrunden", "padleft"};
    std::string header = "CREATE PACKAGE VELMO_FLOOR AS BEGIN\n", body = "CREATE PACKAGE BODY VELMO_FLOOR AS BEGIN\n";
    for (std::size_t i = 0; i < std::size(headers); ++i) {
        header += std::string(headers[i]) + ";\n";
        body += std::string(headers[i]) + " EXTERNAL NAME 'velmo_bench_floor!floor_" + names[i] + "' ENGINE UDR;\n";
    }
    db.execute(header + "END");
    db.execute(body + "END");
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

int main() {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each line as soon as it is measured
    try {
        Database& db = shared_database();  // the UDF edition's declarations
        db.run_script(read_file(generated_sql_dir() + "/velmo_udr.sql"));
        declare_floor(db);
        db.execute("DECLARE EXTERNAL FUNCTION fbudf_addday TIMESTAMP, INTEGER RETURNS TIMESTAMP"
                   " ENTRY_POINT 'addDay' MODULE_NAME 'fbudf'");

        std::printf("1,000,000 rows per query, best of 3 runs: seconds, and microseconds per row net of the rows alone\n");
        std::printf("%-14s %7s | %-16s | %-16s | %-16s | %-16s | %9s %8s\n", "function", "rows", "built-in", "UDF",
                    "UDR", "UDR floor", "UDR/floor", "UDF/UDR");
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
                        c.name, rows, builtin, net(builtin), udf, net(udf), udr, net(udr), floor, net(floor),
                        floor_ratio, speedup);
        }
        std::printf("worst UDR / floor %.2fx (target: within 1.2x); least UDF / UDR %.2fx (target: at least 3x)\n",
                    worst_floor_ratio, least_speedup);

        // What the declared text length costs on the plugin path: ltrim
        // through the same module, declared VARCHAR(100) instead of 32765.
        db.execute("CREATE PACKAGE VELMO_SHORT AS BEGIN FUNCTION LTRIM(P1 VARCHAR(100) CHARACTER SET ISO8859_1)"
                   " RETURNS VARCHAR(100) CHARACTER SET ISO8859_1; END");
        db.execute("CREATE PACKAGE BODY VELMO_SHORT AS BEGIN FUNCTION LTRIM(P1 VARCHAR(100) CHARACTER SET ISO8859_1)"
                   " RETURNS VARCHAR(100) CHARACTER SET ISO8859_1 EXTERNAL NAME 'velmo_udr!ltrim' ENGINE UDR; END");
        {
            const double rows = best_seconds(db, "txt");
            const double udf = best_seconds(db, "ltrim(txt)");
            const double long_text = best_seconds(db, "VELMO.LTRIM(txt)");
            const double short_text = best_seconds(db, "VELMO_SHORT.LTRIM(txt)");
            auto net = [&](double s) { return (s - rows) / ROWS_COUNT * 1e6; };
            std::printf("ltrim declared VARCHAR(32765): %.2fus, VARCHAR(100): %.2fus; UDF / UDR %.2fx and %.2fx\n",
                        net(long_text), net(short_text), net(udf) / net(long_text), net(udf) / net(short_text));
        }

        const double fbudf = best_seconds(db, "fbudf_addday(t, k)");
        const double velmo = best_seconds(db, "addday(t, k)");
        std::printf("addday through the UDF path beside fbudf's addDay: %.3f s / %.3f s = %.3f\n", velmo, fbudf,
                    velmo / fbudf);
    } catch (const EngineError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
