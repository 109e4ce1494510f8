// The engine a run names (VELMO_ENGINE_SERIES, 3.0 unless set) is the one
// that answers: the client library the harness loads and the isql-fb that the
// scripts start both belong to it, so a run meant for 4.0 or 5.0 cannot pass
// in the packaged 3.0 engine.
#include "support/engine.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace velmo::engine;

namespace {

std::string named_series() {
    const char* series = std::getenv("VELMO_ENGINE_SERIES");
    return series && *series ? series : "3.0";
}

}  // namespace

TEST(EngineSeries, TheHarnessAndIsqlRunTheNamedEngine) {
    const std::string series = named_series();
    Database& db = shared_database();
    const std::string version = db.scalar("SELECT rdb$get_context('SYSTEM', 'ENGINE_VERSION') FROM rdb$database").render();
    EXPECT_EQ(version.substr(0, series.size() + 1), series + ".") << "the engine is " << version;

    FILE* pipe = popen("isql-fb -z -q < /dev/null 2>&1", "r");
    ASSERT_TRUE(pipe);
    std::string said;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) said += line;
    pclose(pipe);
    EXPECT_NE(said.find("Firebird " + series), std::string::npos) << "isql-fb says: " << said;
}
