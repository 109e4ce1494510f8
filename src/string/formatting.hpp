// Small text formatters: the MD5 digest in hexadecimal, masked telephone numbers, numbers through a
// caller's printf-style pattern, the domain of an e-mail address, ROT13.
#pragma once

#include "frame/frame.hpp"

VELMO_EXPORT char* encryptmd5(const char* text);
VELMO_EXPORT char* telefonnr(const char* text, const int* masked);
VELMO_EXPORT char* floattostr(const double* value, const char* format);
VELMO_EXPORT char* inttostr(const int* value, const char* format);
VELMO_EXPORT char* domainfromemail(const char* text);
VELMO_EXPORT char* rot13(const char* text);
