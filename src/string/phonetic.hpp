// Phonetic codes of names: Soundex with four digits and a German letter code.
#pragma once

#include "frame/frame.hpp"

VELMO_EXPORT char* soundex(const char* text);
VELMO_EXPORT char* gsoundex(const char* text);
