/*
 * Decodes a whole UTF-8 text by repeated single-character steps.
 */
#include "frame/text_units.hpp"

namespace velmo {

std::u32string decode_utf8_text(std::string_view s) {
    std::u32string out;
    // Each step consumes at least one byte, so the loop never outgrows this.
    out.reserve(s.size());
    while (!s.empty()) {
        const Utf8Step step = decode_utf8(s);
        out += step.code;
        s.remove_prefix(step.length);
    }
    return out;
}

}  // namespace velmo
