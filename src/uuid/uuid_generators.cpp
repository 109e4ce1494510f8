#include "uuid/uuid_generators.hpp"

#include "registry/registry.hpp"
#include "uuid/uuid_forms.hpp"

namespace velmo {
namespace {

enum class Generator { HardwareNode, RandomNode, Random };

template <Generator Kind, bool Compressed>
char* new_uuid() {
    uuid_record uuid;
    if constexpr (Kind == Generator::Random)
        uuid_create_v4(&uuid);
    else
        uuid_create_v1(&uuid, Kind == Generator::RandomNode ? 1 : 0);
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

VELMO_FAMILY(uuid_generators, "uuid", "UUID generators",
    VELMO_FN(uuid1mac, .result_length = 36),
    VELMO_FN(uuid1maccompr, .result_length = 22),
    VELMO_FN(uuid1rand, .result_length = 36),
    VELMO_FN(uuid1randcompr, .result_length = 22),
    VELMO_FN(uuid4, .result_length = 36),
    VELMO_FN(uuid4compr, .result_length = 22))
