// Choice between two texts by comparing two operands with an operator given
// as text.
#pragma once

#include "frame/frame.hpp"

VELMO_EXPORT char* aif(const char* left, const char* op, const char* right, const char* then_text,
                       const char* else_text);
