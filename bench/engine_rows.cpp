// Evaluates addday over a million generated rows through the embedded engine,
// beside the engine's built-in DATEADD and beside the addDay of the fbudf
// library that ships with Firebird (the same UDF call overhead), and prints
// the time of each and the ratios. Run: build/bench/velmo_bench_engine
#include "support/engine.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

using namespace velmo::engine;

namespace {

const char* ROWS =
    "WITH RECURSIVE n AS (SELECT 0 AS i FROM rdb$database UNION ALL SELECT i + 1 FROM n WHERE i < 999),"
    " s AS (SELECT DATEADD(a.i * 97 + b.i DAY TO TIMESTAMP '1900-01-01 12:34:56') AS t,"
    "   MOD(a.i * 31 + b.i, 2000) - 1000 AS k FROM n a CROSS JOIN n b) ";

double best_seconds(Database& db, const std::string& expression) {
    std::string sql = std::string(ROWS) + "SELECT COUNT(*) FROM s WHERE " + expression + " IS NOT NULL";
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        auto start = std::chrono::steady_clock::now();
        Value rows = db.scalar(sql);
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (rows.integer != 1000000) std::fprintf(stderr, "unexpected row count %lld\n", static_cast<long long>(rows.integer));
        best = std::min(best, s);
    }
    return best;
}

}  // namespace

int main() {
    try {
        Database& db = shared_database();
        db.execute("DECLARE EXTERNAL FUNCTION fbudf_addday TIMESTAMP, INTEGER RETURNS TIMESTAMP"
                   " ENTRY_POINT 'addDay' MODULE_NAME 'fbudf'");
        double rows_only = best_seconds(db, "t");
        double builtin = best_seconds(db, "DATEADD(k DAY TO t)");
        double fbudf = best_seconds(db, "fbudf_addday(t, k)");
        double velmo = best_seconds(db, "addday(t, k)");
        std::printf("1,000,000 rows, best of 3 runs\n");
        std::printf("  rows alone            %8.3f s\n", rows_only);
        std::printf("  DATEADD (built-in)    %8.3f s\n", builtin);
        std::printf("  fbudf addDay (UDF)    %8.3f s\n", fbudf);
        std::printf("  velmo addday (UDF)    %8.3f s\n", velmo);
        std::printf("  velmo / fbudf         %8.3f   (target: within 1.05)\n", velmo / fbudf);
        std::printf("  velmo / DATEADD       %8.3f\n", velmo / builtin);
        std::printf("  per call, net of rows: velmo %.2f us, fbudf %.2f us, DATEADD %.2f us\n",
                    (velmo - rows_only), (fbudf - rows_only), (builtin - rows_only));
    } catch (const EngineError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
