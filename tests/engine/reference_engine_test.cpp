// The committed reference is the one the catalogue generates; its examples are
// the catalogue's sample calls, which the catalogue test runs through the
// engine.
#include "registry/reference.hpp"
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
