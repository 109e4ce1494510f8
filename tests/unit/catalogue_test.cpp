// Checks that hold for every row of the catalogue at once.
#include "registry/registry.hpp"
#include "registry/sql_names.hpp"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <set>
#include <string>

using namespace velmo;

TEST(Catalogue, EveryBlockFunctionAnswersNullToNullArguments) {
    for (const Family* family : catalogue())
        for (const Entry& e : family->entries) {
            if (e.passing != Passing::Block || e.options.null_tolerant || e.args.empty()) continue;
            EXPECT_TRUE(e.answers_null_to_nulls()) << e.entry_point;
        }
}

TEST(Catalogue, EveryBlobWriterTakesNullArguments) {
    // Null-handle records in, a result record that drops what it is given:
    // under the sanitizers this shows no read through a null blob.
    for (const Family* family : catalogue())
        for (const Entry& e : family->entries) {
            if (e.passing == Passing::BlobParameter) {
                EXPECT_TRUE(e.answers_null_to_nulls()) << e.entry_point;
            }
        }
}

TEST(Catalogue, NamesAreUniqueLowerCaseAndCollideWithNothing) {
    std::set<std::string> entry_points, sql_names;
    for (const Family* family : catalogue())
        for (const Entry& e : family->entries) {
            std::string ep = e.entry_point;
            EXPECT_TRUE(entry_points.insert(ep).second) << "twice: " << ep;
            for (char c : ep) EXPECT_FALSE(c >= 'A' && c <= 'Z') << ep;
            std::string name = sql_name(e);
            EXPECT_TRUE(sql_names.insert(name).second) << "SQL name twice: " << name;
            EXPECT_FALSE(is_reserved_word(name)) << name;
            EXPECT_FALSE(is_builtin_function(name)) << name;
        }
}

TEST(Catalogue, NoCppSymbolTakesTheNameOfASystemLibrarySymbol) {
    // A test binary links the objects directly, so a C++ function named like
    // a C library function would replace it for the whole process.
    for (const Family* family : catalogue())
        for (const Entry& e : family->entries)
            EXPECT_EQ(dlsym(RTLD_DEFAULT, e.symbol), nullptr)
                << e.symbol << " is a system library's name: build it as velmo_" << e.entry_point
                << " with .entry_point = \"" << e.entry_point << "\"";
}
