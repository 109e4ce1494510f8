// Checks that hold for every row of the catalogue at once.
#include "registry/registry.hpp"
#include "registry/sql_names.hpp"
#include "registry/sql_script.hpp"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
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

TEST(Catalogue, EveryTwinIsItsRowCountedInCharacters) {
    std::set<std::string> names;
    for (const Twin& t : twins()) {
        const std::string name = t.row.entry_point;
        SCOPED_TRACE(name);
        // u_<entry point>: the vm_ of a colliding original is dropped, and no
        // such name is a keyword or built-in of the engine.
        EXPECT_EQ(name, std::string(TWIN_NAME_PREFIX) + t.original->entry_point);
        EXPECT_TRUE(names.insert(name).second);
        EXPECT_FALSE(is_reserved_word(name));
        EXPECT_FALSE(is_builtin_function(name));
        EXPECT_EQ(sql_name(t.row), name);
        // The row's parameters, NULL rule and answer kind; only ord's answer
        // widens to hold any code point.
        EXPECT_TRUE(std::ranges::equal(t.row.args, t.original->args));
        EXPECT_EQ(t.row.passing, t.original->passing);
        if (name != "u_ord") EXPECT_EQ(t.row.result, t.original->result);
        EXPECT_EQ(t.row.options.params, t.original->options.params);
        EXPECT_EQ(t.row.options.search, t.original->options.search);
        EXPECT_EQ(t.row.options.charset, Charset::Utf8);
        EXPECT_LE(t.row.options.text_length, TWIN_CAPACITY);
        EXPECT_TRUE(t.row.options.sample && t.row.options.expect);
        if (t.row.passing == Passing::Block) EXPECT_TRUE(t.row.answers_null_to_nulls());
    }
    EXPECT_EQ(names.size(), 35u);
}

TEST(Catalogue, TwinsLeaveTheOtherScriptsAsTheyAre) {
    // The twins have scripts of their own; no other script names one.
    const std::set<std::string> twin_scripts = {TWIN_SCRIPT, "velmo_u_drop.sql", "velmo_u_upgrade.sql",
                                                TWIN_PACKAGE_SCRIPT, TWIN_SHORT_PACKAGE_SCRIPT, "velmo_udr_u_drop.sql"};
    std::size_t seen = 0;
    for (const auto& [file, text] : generate_scripts()) {
        if (twin_scripts.count(file)) {
            ++seen;
            continue;
        }
        EXPECT_EQ(text.find("UTF8"), std::string::npos) << file;
        EXPECT_EQ(text.find(TWIN_PACKAGE_NAME), std::string::npos) << file;
        for (const Twin& t : twins())
            EXPECT_EQ(text.find(std::string("'") + t.row.entry_point + "'"), std::string::npos) << file;
    }
    EXPECT_EQ(seen, twin_scripts.size());
}
