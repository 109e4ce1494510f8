// The two text forms of a UUID and the readers behind the UUID functions:
// "guid" is the 36-character text form, "uuid" the 22-character compressed
// form over urlchars, "_uuid" the 16-byte uuid_record.
#pragma once

#include "uuid/generator.hpp"

#include <ctime>

namespace velmo {

// The compressed form's digits; a character's value is its position.
inline constexpr char urlchars[] = "!*0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
static_assert(sizeof urlchars == 65);

inline constexpr std::size_t GUID_LENGTH = 36;
inline constexpr std::size_t COMPRESSED_LENGTH = 22;

}  // namespace velmo

// Several exported names begin with an underscore or hold a double one, which
// C++ keeps for itself; those functions have C++ names of their own and take
// the exported name as their symbol.

// 1 when the text starts with a run of exactly 36 hex digits and hyphens.
VELMO_EXPORT int check_uuid(const char* text);
// 1 when the text starts with a run of exactly 22 urlchars.
VELMO_EXPORT int check_uuidcompr(const char* text);
// Writes the text form (36 characters and the NUL) into `out`.
VELMO_EXPORT char* uuid_record_to_text(const uuid_record* uuid, char* out) __asm__("_uuid_to_guid");
// Reads the text form at its fixed positions.
VELMO_EXPORT uuid_record* text_to_uuid_record(const char* text, uuid_record* uuid) __asm__("guid_to__uuid");
// Writes the compressed form (22 characters and the NUL) into `out`.
VELMO_EXPORT char* uuid_record_to_compressed(const uuid_record* uuid, char* out) __asm__("_uuid_to_uuid");
// Reads the compressed form.
VELMO_EXPORT uuid_record* compressed_to_uuid_record(const char* text, uuid_record* uuid) __asm__("uuid_to__uuid");
// The urlchars value of a character, -1 for any other.
VELMO_EXPORT int sq_to_int(char c);
// The moment of a version 1 UUID's timestamp to the second, in local time,
// in a malloc'd struct tm the caller frees; nullptr when it cannot be told.
VELMO_EXPORT std::tm* uuid_record_timestamp(const uuid_record* uuid) __asm__("get__uuid_timestamp");
