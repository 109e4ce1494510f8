#include "date/languages.hpp"

#include <cstring>

const char* const LANG_INDEX = velmo::LANGUAGE_CODES;

namespace velmo {

int language_index(const char* code) {
    if (code == nullptr) return -1;
    // Only the first two characters matter; never read past the terminator.
    return language_index(std::string_view(code, ::strnlen(code, 2)));
}

}  // namespace velmo

int decode_language(const char* code) { return velmo::language_index(code); }
