// Prints an isql script that calls every catalogue row through the engine:
// its sample call, the call with plain values of each kind, and the call with
// every argument NULL, each a few times. With --twins, the same for every
// UTF-8 twin. The leak check runs it.
#include "registry/sql_script.hpp"
#include "support/sql_calls.hpp"

#include <cstdio>
#include <string_view>
#include <vector>

using namespace velmo;
using namespace velmo::engine;

int main(int argc, char** argv) {
    std::vector<const Entry*> rows;
    if (argc == 2 && std::string_view(argv[1]) == "--twins") {
        for (const Twin& t : twins()) rows.push_back(&t.row);
    } else {
        for (const Family* family : catalogue())
            for (const Entry& e : family->entries) rows.push_back(&e);
    }
    for (const Entry* e : rows) {
        std::string plain = sql_name(*e) + "(";
        for (std::size_t i = 0; i < sql_arity(*e); ++i) plain += (i ? ", " : "") + std::string(default_sample(e->args[i]));
        plain += ")";
        for (const std::string& call : {sample_call(*e), plain, sample_call(*e, true)})
            std::printf("SELECT %s FROM rdb$database UNION ALL SELECT %s FROM rdb$database;\n", call.c_str(),
                        call.c_str());
    }
    return 0;
}
