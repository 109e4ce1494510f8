// The engine under load: several attachments of one embedded engine, one per
// thread as the server runs them, each running a shuffled mix of calls of
// every catalogue row. Every answer must equal the one a single attachment
// gave on its own beforehand; the random and UUID generators, whose answers
// differ by design, must give well-formed values and no UUID twice.
//
// VELMO_LOAD_SECONDS bounds the loaded run (default 20; every query still
// runs at least once under load), VELMO_LOAD_THREADS sets the attachments
// (default 8) and VELMO_LOAD_SEED the shuffle (printed at the start).
#include "registry/registry.hpp"
#include "registry/sql_names.hpp"
#include "support/engine.hpp"
#include "support/sql_calls.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace velmo;
using namespace velmo::engine;

namespace {

// ---- settings ---------------------------------------------------------------

long setting(const char* name, long fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    char* end = nullptr;
    long n = std::strtol(v, &end, 10);
    return end && *end == 0 && n > 0 ? n : fallback;
}

// ---- the queries ------------------------------------------------------------

constexpr int SERIES_ROWS = 48;

// A series of SERIES_ROWS rows, i = 0, 1, …, as the FROM clause of a call.
const std::string SERIES = "(WITH RECURSIVE n (i) AS (SELECT 0 FROM rdb$database UNION ALL SELECT i + 1 FROM n WHERE i < " +
                           std::to_string(SERIES_ROWS - 1) + ") SELECT i FROM n) AS series";

// The value of argument `position` in row i of a series. The tame set keeps
// to values that every family takes (small positive numbers, moments of
// recent decades, short texts), so a whole series gets evaluated; the wide set
// reaches the extremes, where a single row may end the statement with an
// engine error (a NaN result, a text too long for the declaration), which is
// an answer like any other.
std::string series_argument(Kind kind, std::size_t position, bool wide) {
    const std::string p = std::to_string(position);
    const std::string p1 = std::to_string(position + 1);
    const std::string pick = "MOD(i * " + p1 + " + " + p;
    auto moment = [&] {
        std::string step = "DATEADD((i * 7919 + " + p + " * 104729) * 3607 SECOND TO TIMESTAMP ";
        if (!wide) return step + "'1990-06-15 08:30:00')";
        return "DECODE(MOD(i + " + p + ", 7), 0, TIMESTAMP '0001-01-01 00:00:00', 1, TIMESTAMP '9999-12-31 23:59:59.9999', "
               "2, TIMESTAMP '2000-02-29 12:00:00', " + step + "'1970-01-01 00:00:00'))";
    };
    auto text = [&] {
        if (!wide) return "DECODE(" + pick + ", 6), 0, 'de', 1, 'Hello World', 2, 'en', 3, 'abc def', 4, '12345', 'fr')";
        return "DECODE(" + pick + ", 14), 0, 'de', 1, 'Hello World', 2, '', 3, 'dd.mm.yyyy hh:nn:ss', 4, '12:15 PM', "
               "5, 'a b  c', 6, '978-3-16-148410-0', 7, '%08.3f', 8, " + text_literal("M\xFCller Stra\xDF" "e \xC4\xD6\xDC") +
               ", 9, '6ba7b810-9dad-11d1-80b4-00c04fd430c8', 10, '1:02:03', 11, '!!k2zIAAWoU*5FbOpfdvUE', "
               "12, LPAD('', 3000, 'ab, '), 'MCMXCIX')";
    };
    switch (kind) {
        case Kind::Integer:
        case Kind::Smallint:
            if (!wide) return "(" + pick + ", 12) + 1)";
            return "DECODE(" + pick + ", 10), 0, 0, 1, 1, 2, -1, 3, 7, 4, 12, 5, 2147483647, 6, -2147483647 - 1, "
                   "7, 100, 8, 67, i - 20)";
        case Kind::Double:
            if (!wide) return "((" + pick + ", 16) + 1) * 0.375e0)";
            return "DECODE(" + pick + ", 10), 0, 0e0, 1, 2.5e0, 2, -1.25e0, 3, 1e300, 4, 0.1e0, 5, 123456.789e0, "
                   "6, -0.5e0, 7, 1e-300, 8, 2.675e0, (i - 20) * 0.37e0)";
        case Kind::Timestamp: return moment();
        case Kind::Date: return "CAST(" + moment() + " AS DATE)";
        case Kind::Time: return "CAST(" + moment() + " AS TIME)";
        case Kind::Text: case Kind::AnyValue: return text();
        case Kind::Blob: return "CAST(" + text() + " AS BLOB SUB_TYPE TEXT)";
    }
    return "NULL";
}

std::string series_call(const Entry& e, bool wide) {
    std::string args;
    for (std::size_t i = 0; i < sql_arity(e); ++i) {
        if (i) args += ", ";
        args += series_argument(e.args[i], i, wide);
    }
    return "SELECT " + sql_name(e) + "(" + args + ") FROM " + SERIES;
}

struct Query {
    const Family* family;
    const Entry* entry;
    std::string sql;
};

// Every row's sample call, NULL call and two series (rows without arguments:
// the sample call and a series of calls).
std::vector<Query> catalogue_queries(const std::set<std::string>& excluded) {
    std::vector<Query> queries;
    for (const Family* family : catalogue()) {
        for (const Entry& e : family->entries) {
            if (excluded.count(e.entry_point)) continue;
            queries.push_back({family, &e, "SELECT " + sample_call(e) + " FROM rdb$database"});
            if (sql_arity(e) == 0) {
                queries.push_back({family, &e, "SELECT " + sample_call(e) + " FROM " + SERIES});
                continue;
            }
            queries.push_back({family, &e, "SELECT " + sample_call(e, true) + " FROM rdb$database"});
            queries.push_back({family, &e, series_call(e, false)});
            queries.push_back({family, &e, series_call(e, true)});
        }
    }
    return queries;
}

// Every row of the answer, or the engine's error, as one text.
std::string answer(Database& db, const std::string& sql) {
    try {
        std::string out;
        for (const Row& row : db.query(sql)) {
            for (const Value& v : row) out += v.render() + "|";
            out += "\n";
        }
        return out;
    } catch (const EngineError& error) {
        return std::string("error: ") + error.what();
    }
}

// ---- the generators -----------------------------------------------------------

// A UUID as its 16 bytes in the order of its text form.
using UuidBytes = std::array<std::uint8_t, 16>;

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The text form: lower-case 8-4-4-4-12 hexadecimal, the version digit and
// the RFC 4122 variant as given.
std::optional<UuidBytes> read_uuid_text(const std::string& s, char version) {
    if (s.size() != 36 || s[14] != version || std::string("89ab").find(s[19]) == std::string::npos) return {};
    UuidBytes bytes{};
    std::size_t at = 0;
    for (std::size_t i = 0; i < 36;) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (s[i++] != '-') return {};
            continue;
        }
        int hi = hex_digit(s[i]), lo = hex_digit(s[i + 1]);
        if (hi < 0 || lo < 0) return {};
        bytes[at++] = static_cast<std::uint8_t>(hi * 16 + lo);
        i += 2;
    }
    return bytes;
}

// The compressed form: 22 digits of base 64 over "!*0-9A-Za-z" holding the
// node, the clock sequence (low byte first) and the time fields (high
// first, time_low last); the first digit carries only two bits.
std::optional<UuidBytes> read_uuid_compressed(const std::string& s, char version) {
    static const std::string alphabet = "!*0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    if (s.size() != 22 || alphabet.find(s[0]) > 3) return {};
    std::array<std::uint8_t, 16> packed{};  // the number, most significant byte first
    for (char c : s) {
        std::size_t d = alphabet.find(c);
        if (d == std::string::npos) return {};
        std::size_t carry = d;
        for (std::size_t i = packed.size(); i-- > 0;) {
            carry += packed[i] * std::size_t{64};
            packed[i] = static_cast<std::uint8_t>(carry);
            carry >>= 8;
        }
    }
    // packed: node 0-5, clock_seq_low 6, clock_seq_hi 7, time_hi 8-9, time_mid 10-11, time_low 12-15.
    UuidBytes b{};
    std::copy(packed.begin() + 12, packed.end(), b.begin());
    std::copy(packed.begin() + 10, packed.begin() + 12, b.begin() + 4);
    std::copy(packed.begin() + 8, packed.begin() + 10, b.begin() + 6);
    b[8] = packed[7];
    b[9] = packed[6];
    std::copy(packed.begin(), packed.begin() + 6, b.begin() + 10);
    if ((b[6] >> 4) != hex_digit(version) || (b[8] & 0xC0) != 0x80) return {};
    return b;
}

enum class Shape { IntegerRange, DoubleRange, DoubleClosedRange, UuidText, UuidCompressed };

struct Generator {
    const char* entry_point;
    const char* args;
    Shape shape;
    double low = 0, high = 0;  // the range; for a UUID, `low` is its version digit
};

// The rows whose answers differ by design, with what each answer must be.
constexpr Generator GENERATORS[] = {
    {"intrandom", "1, 6", Shape::IntegerRange, 1, 6},
    {"intrandom", "10, 5", Shape::IntegerRange, 7, 10},
    {"intrandom", "-2147483648, 2147483647", Shape::IntegerRange, -2147483648.0, 2147483647.0},
    {"getrandom", "9", Shape::IntegerRange, 0, 9},
    {"getrandom", "0", Shape::IntegerRange, 0, 0},
    {"doublerandom", "1, 10", Shape::DoubleRange, 1, 11},
    {"f_rand", "", Shape::DoubleClosedRange, 0, 1},
    {"uuid1mac", "", Shape::UuidText, '1'},
    {"uuid1rand", "", Shape::UuidText, '1'},
    {"uuid4", "", Shape::UuidText, '4'},
    {"uuid1maccompr", "", Shape::UuidCompressed, '1'},
    {"uuid1randcompr", "", Shape::UuidCompressed, '1'},
    {"uuid4compr", "", Shape::UuidCompressed, '4'},
};

const Entry* find_entry(const std::string& entry_point, const Family** family = nullptr) {
    for (const Family* f : catalogue())
        for (const Entry& e : f->entries)
            if (entry_point == e.entry_point) {
                if (family) *family = f;
                return &e;
            }
    return nullptr;
}

// Every UUID seen in the run, in either form.
class UuidLedger {
public:
    bool first_sighting(const UuidBytes& id) {
        std::lock_guard lock(mutex_);
        return seen_.insert(id).second;
    }
    std::size_t size() {
        std::lock_guard lock(mutex_);
        return seen_.size();
    }

private:
    std::mutex mutex_;
    std::set<UuidBytes> seen_;
};

// What is wrong with one value of a generator, or nothing.
std::optional<std::string> check_generated(const Generator& g, const Value& v, UuidLedger& ledger) {
    if (v.null) return "NULL";
    switch (g.shape) {
        case Shape::IntegerRange:
            if (v.type != Type::Integer || v.integer < g.low || v.integer > g.high) return "out of range: " + v.render();
            return {};
        case Shape::DoubleRange:
        case Shape::DoubleClosedRange: {
            bool above = g.shape == Shape::DoubleRange ? v.real >= g.high : v.real > g.high;
            if (v.type != Type::Double || !(v.real >= g.low) || above) return "out of range: " + v.render();
            return {};
        }
        case Shape::UuidText:
        case Shape::UuidCompressed: {
            char version = static_cast<char>(g.low);
            auto id = g.shape == Shape::UuidText ? read_uuid_text(v.text, version) : read_uuid_compressed(v.text, version);
            if (!id) return "malformed: '" + v.text + "'";
            if (!ledger.first_sighting(*id)) return "repeated: '" + v.text + "'";
            return {};
        }
    }
    return {};
}

struct GeneratorQuery {
    const Generator* generator;
    const Family* family;
    std::string sql;
};

std::vector<GeneratorQuery> generator_queries() {
    std::vector<GeneratorQuery> queries;
    for (const Generator& g : GENERATORS) {
        const Family* family = nullptr;
        const Entry* e = find_entry(g.entry_point, &family);
        if (!e) continue;  // not built (yet)
        std::string call = sql_name(*e) + "(" + g.args + ")";
        queries.push_back({&g, family, "SELECT " + call + " FROM rdb$database"});
        queries.push_back({&g, family, "SELECT " + call + " FROM " + SERIES});
    }
    return queries;
}

std::set<std::string> generator_entry_points() {
    std::set<std::string> names;
    for (const Generator& g : GENERATORS) names.insert(g.entry_point);
    return names;
}

// ---- the run ------------------------------------------------------------------

struct Fault {
    std::string query, expected, got;
};

// Collects the faults of every thread; keeps the first few in full.
class Faults {
public:
    void add(Fault f) {
        std::lock_guard lock(mutex_);
        ++count_;
        if (kept_.size() < 20) kept_.push_back(std::move(f));
    }
    std::size_t count() {
        std::lock_guard lock(mutex_);
        return count_;
    }
    std::string report() {
        std::lock_guard lock(mutex_);
        std::string out;
        for (const Fault& f : kept_) {
            // The first line that differs, with its number.
            std::size_t at = std::mismatch(f.expected.begin(), f.expected.end(), f.got.begin(), f.got.end()).first -
                             f.expected.begin();
            std::size_t start = f.expected.rfind('\n', at == 0 ? 0 : at - 1);
            start = start == std::string::npos ? 0 : start + 1;
            auto line_at = [&](const std::string& s) {
                return s.substr(start, s.find('\n', start) - start).substr(0, 600);
            };
            const auto row = std::count(f.expected.begin(), f.expected.begin() + static_cast<long>(start), '\n') + 1;
            out += "\n  " + f.query + "\n    row " + std::to_string(row) + " expected: " + line_at(f.expected) +
                   "\n    got:          " + line_at(f.got);
        }
        return out;
    }

private:
    std::mutex mutex_;
    std::size_t count_ = 0;
    std::vector<Fault> kept_;
};

std::string database_path() { return scratch_dir() + "/engine_load.fdb"; }

}  // namespace

TEST(EngineLoad, UuidFormsOfOneIdReadAsTheSameBytes) {
    auto text = read_uuid_text("6ba7b810-9dad-11d1-80b4-00c04fd430c8", '1');
    auto compressed = read_uuid_compressed("!!k2zIAAWoU*5FbOpfdvUE", '1');
    ASSERT_TRUE(text && compressed);
    EXPECT_EQ(*text, *compressed);
    EXPECT_FALSE(read_uuid_text("6ba7b810-9dad-11d1-80b4-00c04fd430c8", '4'));
    EXPECT_FALSE(read_uuid_text("6ba7b810-9dad-11d1-70b4-00c04fd430c8", '1'));
    EXPECT_FALSE(read_uuid_text("6BA7B810-9dad-11d1-80b4-00c04fd430c8", '1'));
    EXPECT_FALSE(read_uuid_compressed("2!k2zIAAWoU*5FbOpfdvUE", '1'));
    EXPECT_FALSE(read_uuid_compressed("!!k2zIAAWoU*5FbOpfdvU", '1'));
}

TEST(EngineLoad, ConcurrentAttachmentsAnswerAsASingleOne) {
    const long seconds = setting("VELMO_LOAD_SECONDS", 20);
    const long threads = setting("VELMO_LOAD_THREADS", 8);
    const auto seed = static_cast<std::uint32_t>(setting("VELMO_LOAD_SEED", static_cast<long>(std::random_device{}() % 1000000 + 1)));
    std::cout << "load: " << threads << " attachments, " << seconds << " s, VELMO_LOAD_SEED=" << seed << std::endl;

    Database db = Database::create(database_path());
    db.run_script(read_file(generated_sql_dir() + "/velmo.sql"));

    // The single attachment's answers, twice: a row whose answers differ
    // between two quiet runs is not deterministic and cannot be compared.
    std::vector<Query> queries = catalogue_queries(generator_entry_points());
    std::vector<std::string> expected;
    for (const Query& q : queries) expected.push_back(answer(db, q.sql));
    std::set<std::string> unsteady;
    for (std::size_t i = 0; i < queries.size(); ++i)
        if (answer(db, queries[i].sql) != expected[i]) unsteady.insert(queries[i].entry->entry_point);
    EXPECT_TRUE(unsteady.empty()) << "answers differ between two single-threaded runs: "
                                  << ::testing::PrintToString(unsteady)
                                  << " (list a row that differs by design among the generators)";

    std::vector<GeneratorQuery> generated = generator_queries();
    UuidLedger ledger;
    Faults faults;
    auto check_generator = [&](Database& attachment, const GeneratorQuery& g) {
        try {
            for (const Row& row : attachment.query(g.sql))
                if (auto problem = check_generated(*g.generator, row.at(0), ledger))
                    faults.add({g.sql, "a well-formed new value", *problem});
        } catch (const EngineError& error) {
            faults.add({g.sql, "a value", std::string("error: ") + error.what()});
        }
    };
    for (const GeneratorQuery& g : generated) check_generator(db, g);

    // Every family takes part.
    std::set<const Family*> covered;
    for (const Query& q : queries)
        if (!unsteady.count(q.entry->entry_point)) covered.insert(q.family);
    for (const GeneratorQuery& g : generated) covered.insert(g.family);
    for (const Family* family : catalogue()) EXPECT_TRUE(covered.count(family)) << family->title << " has no query in the load";

    // The work list: indexes below queries.size() are compared queries, the
    // others generator queries. Rounds alternate between two orders, each
    // shuffled afresh: in step, the rows in random order with each row's
    // queries repeated until every thread has one, so that all threads call
    // the same function at once (shared state shows there); and mixed, every
    // query once in random order. The threads take items in turn; the run
    // ends at the deadline, but not before one round of each order.
    std::map<const Entry*, std::vector<std::uint32_t>> by_row;
    for (std::uint32_t i = 0; i < queries.size(); ++i)
        if (!unsteady.count(queries[i].entry->entry_point)) by_row[queries[i].entry].push_back(i);
    for (std::uint32_t i = 0; i < generated.size(); ++i)
        by_row[find_entry(generated[i].generator->entry_point)].push_back(static_cast<std::uint32_t>(queries.size()) + i);
    std::vector<std::vector<std::uint32_t>> rows;
    std::vector<std::uint32_t> items;
    for (auto& [entry, row_items] : by_row) {
        rows.push_back(row_items);
        items.insert(items.end(), row_items.begin(), row_items.end());
    }
    ASSERT_FALSE(items.empty());
    std::mt19937 shuffler(seed);
    std::vector<std::uint32_t> schedule;
    std::size_t first_pair = 0;
    for (int pair = 0; pair < 4; ++pair) {
        std::shuffle(rows.begin(), rows.end(), shuffler);
        for (const auto& row_items : rows)
            for (std::size_t j = 0; j < std::max<std::size_t>(row_items.size(), static_cast<std::size_t>(threads)); ++j)
                schedule.push_back(row_items[j % row_items.size()]);
        std::shuffle(items.begin(), items.end(), shuffler);
        schedule.insert(schedule.end(), items.begin(), items.end());
        if (pair == 0) first_pair = schedule.size();
    }

    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> answered{0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    auto work = [&](long thread) {
        try {
            Database attachment = Database::attach(database_path());
            for (;;) {
                std::size_t k = next.fetch_add(1);
                if (k >= first_pair && std::chrono::steady_clock::now() >= deadline) break;
                std::uint32_t item = schedule[k % schedule.size()];
                if (item < queries.size()) {
                    std::string got = answer(attachment, queries[item].sql);
                    if (got != expected[item]) faults.add({queries[item].sql, expected[item], got});
                } else {
                    check_generator(attachment, generated[item - queries.size()]);
                }
                answered.fetch_add(1);
            }
        } catch (const std::exception& error) {
            faults.add({"attachment of thread " + std::to_string(thread), "a working attachment", error.what()});
        }
    };
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::thread> pool;
    for (long t = 0; t < threads; ++t) pool.emplace_back(work, t);
    for (std::thread& t : pool) t.join();
    const auto elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    std::cout << "load: " << items.size() - generated.size() << " of " << queries.size() << " queries compared, "
              << generated.size() << " generator queries; " << answered.load() << " answers under load in " << elapsed
              << " s (" << answered.load() / static_cast<double>(first_pair) << " times a round of each order), "
              << ledger.size() << " distinct UUIDs" << std::endl;
    EXPECT_EQ(faults.count(), 0u) << "answers under load that differ or are malformed:" << faults.report();
}
