// Check digits of GS1 article and logistics numbers (GTIN-8, UPC-A, GTIN-13,
// GTIN-14, NVE/SSCC), of ISBN-10, ISBN-13 and ISSN. Each code has a
// `...check` function giving the check value as an integer and a plain one
// giving the normalised number with its check character. Only ASCII digits
// count; every other byte is skipped, and digits beyond the code's data
// digits are ignored, so a complete code gets its check digit recomputed.
#pragma once

#include "frame/frame.hpp"

VELMO_EXPORT int* gtin8check(const char* text);
VELMO_EXPORT char* gtin8(const char* text);
VELMO_EXPORT int* upc12check(const char* text);
VELMO_EXPORT char* upc12(const char* text);
VELMO_EXPORT int* gtin13check(const char* text);
VELMO_EXPORT char* gtin13(const char* text);
VELMO_EXPORT int* gtin14check(const char* text);
VELMO_EXPORT char* gtin14(const char* text);
VELMO_EXPORT int* nve18check(const char* text);
VELMO_EXPORT char* nve18(const char* text);
// ISBN-13 text: ddd-d-ddddd-ddd-c.
VELMO_EXPORT int* isbn13check(const char* text);
VELMO_EXPORT char* isbn13(const char* text);
// Modulo 11: the check value is 0 to 10, written X for 10. Text d-ddddd-ddd-c.
VELMO_EXPORT int* isbn10check(const char* text);
VELMO_EXPORT char* isbn10(const char* text);
// Modulo 11 like ISBN-10; text dddd-dddc.
VELMO_EXPORT int* issn8check(const char* text);
VELMO_EXPORT char* issn8(const char* text);
