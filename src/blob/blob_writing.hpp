// Blob results: a text as a blob, blobs joined, replacing inside a blob.
#pragma once

#include "frame/frame.hpp"

VELMO_EXPORT void strblob(const char* text, BLOBCALLBACK result);
VELMO_EXPORT void blobcat(BLOBCALLBACK first, BLOBCALLBACK second, BLOBCALLBACK result);
VELMO_EXPORT void blobcatstr(BLOBCALLBACK blob, const char* text, BLOBCALLBACK result);
VELMO_EXPORT void blobreplacestring(BLOBCALLBACK blob, const char* pattern, const char* replacement, const int* all,
                                    const int* ignore_case, BLOBCALLBACK result);
