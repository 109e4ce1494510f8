// Owning and showing text results in the string tests.
#pragma once

#include "support/moments.hpp"

#include <string>

namespace velmo::test {

// The result's bytes, "<null>" for SQL NULL; frees the block.
inline std::string text_of(char* result) {
    auto owned = take(result);
    return owned ? std::string(owned.get()) : std::string("<null>");
}

}  // namespace velmo::test
