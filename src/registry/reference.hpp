// The function reference (docs/reference.md), generated from the catalogue:
// every SQL function with its arguments, result, NULL rule, what it gives and
// an example that the engine tests run.
#pragma once

#include <string>

namespace velmo {

std::string generate_reference();

}  // namespace velmo
