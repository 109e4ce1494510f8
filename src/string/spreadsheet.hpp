// Texts quoted as spreadsheet cells.
#pragma once

#include "frame/frame.hpp"

// The text between double quotation marks, each mark inside doubled and
// carriage returns dropped; the content is cut at 31997 bytes. A non-zero
// `form` gives a result block, zero a malloc'd block the caller frees.
VELMO_EXPORT char* intern_excelstring(const char* text, int form);

VELMO_EXPORT char* excelstring(const char* text);
