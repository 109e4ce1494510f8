// Text blobs of every shape in databases of character set NONE and UTF8,
// stored through the client in chosen segments, for comparing the blob
// functions with the engine's own blob built-ins in the same query.
#pragma once

#include "support/sweeps.hpp"

#include <string>
#include <vector>

namespace velmo::engine {

struct BlobFixture {
    int id;
    std::string name;
    std::string bytes;
    std::size_t segment;  // bytes per segment as stored
};

// Every fixture but the first two ends in a byte that is not whitespace and
// holds no zero byte; "needle" stands somewhere in the long ones.
inline const std::vector<BlobFixture>& blob_fixtures() {
    static const std::vector<BlobFixture> all = [] {
        auto lines = [](std::size_t size) {
            std::string s;
            for (int i = 0; s.size() < size; ++i) s += "line " + std::to_string(i) + " caf\xC3\xA9\n";
            s.resize(size - 1);
            s.replace(size / 3, 6, "needle");
            return s + "Z";
        };
        return std::vector<BlobFixture>{
            {1, "zero byte inside", std::string("ab\0cd needle", 12), 5},
            {2, "trailing whitespace", "abc \t\n\r\n  ", 3},
            {3, "one segment", "Hello World needle", 65535},
            {4, "many segments", lines(5000), 7},
            {5, "64 KiB + 1", lines(65537), 65535},
            {6, "10 MiB", lines(10 * 1024 * 1024), 32001},
        };
    }();
    return all;
}

// A database of the given character set with the blob and string functions
// declared and the fixtures in table `fx` (id, b, and o: b as a blob of
// octets, whose positions count bytes in every character set).
inline Database& blob_database(const std::string& charset) {
    struct Made {
        std::string charset;
        Database db;
    };
    static std::vector<Made*> made;
    for (Made* m : made)
        if (m->charset == charset) return m->db;
    Database db = Database::create(scratch_dir() + "/blobs_" + charset + ".fdb", charset, charset);
    db.run_script(read_file(generated_sql_dir() + "/velmo_blob.sql"));
    db.run_script(read_file(generated_sql_dir() + "/velmo_string.sql"));
    db.execute("CREATE TABLE fx_stored (id INTEGER, b BLOB SUB_TYPE TEXT)");
    db.execute("INSERT INTO fx_stored VALUES (0, '')");
    for (const BlobFixture& f : blob_fixtures())
        db.execute("INSERT INTO fx_stored VALUES (" + std::to_string(f.id) + ", ?)", {blob_of(f.bytes, f.segment)});
    db.execute("CREATE VIEW fx AS SELECT id, b, CAST(b AS BLOB SUB_TYPE TEXT CHARACTER SET OCTETS) AS o,"
               " OCTET_LENGTH(b) AS t FROM fx_stored");
    made.push_back(new Made{charset, std::move(db)});
    return made.back()->db;
}

// An expression as octets, so that texts of any character set compare byte
// for byte.
inline std::string octets(const std::string& e, int length = 32765) {
    return "CAST(" + e + " AS VARCHAR(" + std::to_string(length) + ") CHARACTER SET OCTETS)";
}

}  // namespace velmo::engine
