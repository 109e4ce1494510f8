// libFuzzer driver over the whole catalogue. With VELMO_FUZZ_ENTRY=<entry
// point> it fuzzes that entry point alone; without it the first two bytes of
// each input choose one. VELMO_FUZZ_LIST=1 prints the entry points and exits.
// Arguments come from the shared decoder by kind, and every call is checked
// (result block, text end and length, date range, unchanged arguments).
#include "support/entry_calls.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace velmo;
using namespace velmo::test;

namespace {
std::vector<const Entry*> targets;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    targets = all_entries();
    if (std::getenv("VELMO_FUZZ_LIST")) {
        for (const Entry* e : targets) std::printf("%s\n", e->entry_point);
        std::exit(0);
    }
    if (const char* only = std::getenv("VELMO_FUZZ_ENTRY")) {
        std::vector<const Entry*> chosen;
        for (const Entry* e : targets)
            if (std::strcmp(e->entry_point, only) == 0) chosen.push_back(e);
        if (chosen.empty()) {
            std::fprintf(stderr, "velmo_fuzz: no entry point %s\n", only);
            std::exit(2);
        }
        targets = chosen;
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteSource in(data, size);
    const Entry& entry = targets.size() == 1 ? *targets[0] : *targets[in.u16() % targets.size()];
    const std::vector<Argument> args = decode_arguments(entry, in);
    const std::string error = checked_call(entry, args);
    if (!error.empty()) {
        std::fprintf(stderr, "velmo_fuzz: %s\n  call: %s\n", error.c_str(), describe(entry, args).c_str());
        std::abort();
    }
    return 0;
}
