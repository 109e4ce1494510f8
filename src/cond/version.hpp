/*
 * Holds the version text as a compile-time constant and declares the function returning it.
 */
#pragma once

#include "frame/frame.hpp"

namespace velmo {
inline constexpr std::string_view VERSION_TEXT = "velmo 20090128a";
}

VELMO_EXPORT char* version();
