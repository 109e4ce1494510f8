// Blob results: a text as a blob, blobs joined, replacing inside a blob. Each
// writes through its last argument and returns that record.
#pragma once

#include "frame/frame.hpp"

VELMO_EXPORT BLOBCALLBACK strblob(const char* text, BLOBCALLBACK result);
VELMO_EXPORT BLOBCALLBACK blobcat(BLOBCALLBACK first, BLOBCALLBACK second, BLOBCALLBACK result);
VELMO_EXPORT BLOBCALLBACK blobcatstr(BLOBCALLBACK blob, const char* text, BLOBCALLBACK result);
VELMO_EXPORT BLOBCALLBACK blobreplacestring(BLOBCALLBACK blob, const char* pattern, const char* replacement, const int* all,
                                    const int* ignore_case, BLOBCALLBACK result);
