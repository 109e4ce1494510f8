/*
 * Expands the list in families.def twice, first to declare each family, then to collect their
 * addresses in one static array, in list order.
 */
#include "registry/registry.hpp"

#define VELMO_FAMILY_REF(id) namespace velmo::catalog { extern const ::velmo::Family id; }
#include "registry/families.def"
#undef VELMO_FAMILY_REF

namespace velmo {

std::span<const Family* const> catalogue() {
#define VELMO_FAMILY_REF(id) &catalog::id,
    static const Family* const all[] = {
#include "registry/families.def"
    };
#undef VELMO_FAMILY_REF
    return all;
}

}  // namespace velmo
