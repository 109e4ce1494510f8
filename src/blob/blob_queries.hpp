// Questions about a text blob: its size figures, comparison, search and counts.
#pragma once

#include "frame/frame.hpp"

// Exported blob questions that answer through a pointer to int, so that null can be told apart
// from zero; a null argument gives a null result.
VELMO_EXPORT int* blobsize(BLOBCALLBACK blob);
VELMO_EXPORT int* blobmaxsegmentlength(BLOBCALLBACK blob);
VELMO_EXPORT int* blobsegmentcount(BLOBCALLBACK blob);
VELMO_EXPORT int* blobcompare(BLOBCALLBACK first, BLOBCALLBACK second);
VELMO_EXPORT int* b_strcmp(BLOBCALLBACK first, BLOBCALLBACK second);
VELMO_EXPORT int* blobsubstr(BLOBCALLBACK blob, const char* pattern);
// Pattern first, blob second, as in b_textpos; blobsubstr takes them the other way round.
VELMO_EXPORT int* b_strpos(const char* pattern, BLOBCALLBACK blob);
VELMO_EXPORT int* b_textpos(const char* pattern, BLOBCALLBACK blob);
VELMO_EXPORT int* bloblinecount(BLOBCALLBACK blob);
VELMO_EXPORT int* blobwordcount(BLOBCALLBACK blob);
