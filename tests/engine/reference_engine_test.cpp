// The committed reference is the one the catalogue generates; its examples are
// the catalogue's sample calls, which the catalogue test runs through the
// engine.
#include "registry/reference.hpp"
#include "registry/registry.hpp"
#include "support/engine.hpp"

#include <gtest/gtest.h>

#include <filesystem>

using namespace velmo;

TEST(CatalogueReference, CommittedReferenceMatchesTheCatalogue) {
    std::filesystem::path committed = std::filesystem::path(engine::committed_sql_dir()) / ".." / "docs" / "reference.md";
    ASSERT_TRUE(std::filesystem::exists(committed)) << "docs/reference.md is not committed; run the update_sql target";
    EXPECT_EQ(engine::read_file(committed.string()), generate_reference())
        << "docs/reference.md differs from the catalogue; run the update_sql target";
}

// Every function is described, and its argument names match its arguments.
TEST(CatalogueReference, EveryRowIsDescribed) {
    for (const Family* family : catalogue()) {
        for (const Entry& e : family->entries) {
            SCOPED_TRACE(e.entry_point);
            EXPECT_TRUE(e.options.doc && *e.options.doc) << "no .doc";
            std::size_t arity = e.args.size() - (e.passing == Passing::BlobParameter ? 1 : 0);
            std::size_t names = 0;
            if (e.options.params && *e.options.params) {
                names = 1;
                for (const char* p = e.options.params; *p; ++p) names += *p == ',';
            }
            EXPECT_EQ(names, arity) << ".params = \"" << (e.options.params ? e.options.params : "") << "\"";
        }
    }
}
