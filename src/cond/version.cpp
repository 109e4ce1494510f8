// The library's version text.
#include "cond/version.hpp"

#include "registry/registry.hpp"

// The text goes through text_result, the same call aif uses for its answers.
char* version() { return velmo::text_result(velmo::VERSION_TEXT); }

// A changed VERSION_TEXT means editing .expect and .doc too, since both spell it out.
VELMO_FAMILY(cond_version, "cond", "Version",
    VELMO_FN(version, .result_length = 32, .expect = "velmo 20090128a", .deterministic = true,
             .doc = "The library's version text, \"velmo 20090128a\".",
             .search = "version"))
