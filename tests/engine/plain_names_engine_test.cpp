// The optional plain-names script: every function it declares answers under
// its quoted plain name exactly as under its vm_ name.
#include "registry/registry.hpp"
#include "registry/sql_names.hpp"
#include "support/engine.hpp"

#include <gtest/gtest.h>

using namespace velmo;
using namespace velmo::engine;

namespace {

// An entry's own sample wins. Without one each argument becomes 3, so three arguments give "3, 3,
// 3" and an entry without arguments gives an empty list.
std::string sample_arguments(const Entry& e) {
    if (e.options.sample) return e.options.sample;
    std::string args;
    for (std::size_t i = 0; i < e.args.size(); ++i) args += i ? ", 3" : "3";
    return args;
}

}  // namespace

TEST(CataloguePlainNames, QuotedPlainNamesAnswerLikeTheirVmNames) {
    Database db = Database::create(scratch_dir() + "/plain_names.fdb");
    db.run_script(read_file(generated_sql_dir() + "/velmo.sql"));
    db.run_script(read_file(generated_sql_dir() + "/velmo_plain_names.sql"));
    std::size_t called = 0;
    for (const Family* family : catalogue()) {
        for (const Entry& e : family->entries) {
            if (!has_alternative_name(e)) continue;
            SCOPED_TRACE(e.entry_point);
            std::string args = "(" + sample_arguments(e) + ")";
            // Caught per entry, so a failing call is reported under its entry point and the loop
            // goes on with the next one.
            try {
                Value plain = db.scalar("SELECT " + plain_quoted_name(e) + args + " FROM rdb$database");
                Value renamed = db.scalar("SELECT " + sql_name(e) + args + " FROM rdb$database");
                // Two NULLs would render alike and pass the comparison below, so the plain call
                // has to give a real value.
                EXPECT_FALSE(plain.null) << plain_quoted_name(e) << args;
                EXPECT_EQ(plain.render(), renamed.render()) << plain_quoted_name(e) << args;
                ++called;
            } catch (const EngineError& error) {
                ADD_FAILURE() << error.what();
            }
        }
    }
    // Only pairs where both queries returned are counted, so a loop that skipped every entry can't
    // pass.
    EXPECT_GT(called, 10u);
}
