// Roman numerals read and written.
#pragma once

#include "frame/frame.hpp"

// Each of I V X L C D M (either case) counts negative before a letter worth
// more, positive otherwise, so "IIII" is 4 and "IM" 999; '' is 0 and any
// other character makes the whole result -1.
VELMO_EXPORT int* roman2arabic(const char* numeral);
// The canonical numeral from M down to I; values above 3999 repeat "M" (one
// per thousand). Values of 0 and below, and above 200000, give ''.
VELMO_EXPORT char* arabic2roman(const int* value);
