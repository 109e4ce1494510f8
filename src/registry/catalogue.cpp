/*
 * Expands one list of family ids twice, into extern declarations and into a table of their
 * addresses, and flattens that table into a list of entries built on the first call.
 */
#include "registry/registry.hpp"

#include <vector>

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

std::span<const Entry* const> entry_points() {
    static const std::vector<const Entry*> all = [] {
        std::vector<const Entry*> out;
        for (const Family* family : catalogue())
            for (const Entry& e : family->entries) {
                out.push_back(&e);
                // A twin follows its original directly in the list.
                if (e.options.utf8) out.push_back(e.options.utf8);
            }
        return out;
    }();
    return all;
}

}  // namespace velmo
