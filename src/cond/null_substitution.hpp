// The first argument that is not SQL NULL, or a choice between two arguments
// by whether a third one is NULL. Never NULL themselves.
#pragma once

#include "frame/frame.hpp"

VELMO_EXPORT char* snvl(const char* first, const char* second);
VELMO_EXPORT char* snvl2(const velmo::AnyValue* test, const char* first, const char* second);
VELMO_EXPORT int* invl(const int* first, const int* second);
VELMO_EXPORT int* invl2(const velmo::AnyValue* test, const int* first, const int* second);
VELMO_EXPORT double* dnvl(const double* first, const double* second);
VELMO_EXPORT double* dnvl2(const velmo::AnyValue* test, const double* first, const double* second);
