/*
 * Makes one new UUID per call and returns it as SQL text. The exported functions are instances of
 * new_uuid, whose template arguments choose the generator and the text form at compile time. A
 * uuid_record is filled by the generator, written into a local buffer by one of the uuid_forms
 * writers and handed to text_result. The table at the end registers the functions.
 */
#include "uuid/uuid_generators.hpp"

#include "registry/registry.hpp"
#include "uuid/uuid_forms.hpp"

namespace velmo {
namespace {

enum class Generator { HardwareNode, RandomNode, Random };

// There is no error path: both create functions return 1 in every case, so their results are
// ignored. Kind and Compressed are constants, so each instance keeps only its own branches.
template <Generator Kind, bool Compressed>
char* new_uuid() {
    uuid_record uuid;
    if constexpr (Kind == Generator::Random)
        uuid_create_v4(&uuid);
    else
        uuid_create_v1(&uuid, Kind == Generator::RandomNode ? 1 : 0);
    // Sized for the longer form, 36 characters and the NUL; the compressed form needs 23 of these
    // 37 bytes.
    char text[GUID_LENGTH + 1];
    if constexpr (Compressed)
        uuid_record_to_compressed(&uuid, text);
    else
        uuid_record_to_text(&uuid, text);
    return text_result(text);
}

}  // namespace
}  // namespace velmo

using velmo::Generator;

char* uuid1mac() { return velmo::new_uuid<Generator::HardwareNode, false>(); }
char* uuid1maccompr() { return velmo::new_uuid<Generator::HardwareNode, true>(); }
char* uuid1rand() { return velmo::new_uuid<Generator::RandomNode, false>(); }
char* uuid1randcompr() { return velmo::new_uuid<Generator::RandomNode, true>(); }
char* uuid4() { return velmo::new_uuid<Generator::Random, false>(); }
char* uuid4compr() { return velmo::new_uuid<Generator::Random, true>(); }

// Each result_length counts characters without the NUL and must agree with the form its function
// picks: 36 for text, 22 for compressed.
VELMO_FAMILY(uuid_generators, "uuid", "UUID generators",
    VELMO_FN(uuid1mac, .result_length = 36,
             .doc = "A new version 1 UUID in text form (36 lower-case characters) with eth0's hardware address as its node (the random node when there is none). No UUID is made twice, across threads and processes.",
             .search = "UUID, GUID, unique id"),
    VELMO_FN(uuid1maccompr, .result_length = 22,
             .doc = "The same kind of UUID in its compressed form, 22 characters over !*0-9A-Za-z.",
             .search = "UUID, GUID, unique id, compressed UUID"),
    VELMO_FN(uuid1rand, .result_length = 36,
             .doc = "A new version 1 UUID in text form with the process's random node (bit 0x80 of its first byte set).",
             .search = "UUID, GUID, unique id"),
    VELMO_FN(uuid1randcompr, .result_length = 22,
             .doc = "The same kind of UUID in its compressed form.",
             .search = "UUID, GUID, compressed UUID"),
    VELMO_FN(uuid4, .result_length = 36,
             .doc = "A new version 4 UUID in text form, 122 random bits from the kernel's generator.",
             .search = "UUID, GUID, unique id, GEN_UUID, random UUID"),
    VELMO_FN(uuid4compr, .result_length = 22,
             .doc = "A new version 4 UUID in its compressed form.",
             .search = "UUID, GUID, compressed UUID, random UUID"))
