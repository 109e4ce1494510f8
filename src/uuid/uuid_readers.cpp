/*
 * Turns UUID texts from one form into the other and reads timestamp, hardware address and version
 * out of them. Apart from uuidversion, each exported function takes the same path: null test, form
 * check, decoding into a uuid_record on the stack, then a result built from that record. The two
 * converters answer an unfit text with a message, the timestamp and address readers with nullptr.
 * uuidversion works on single characters without check or record.
 */
#include "uuid/uuid_readers.hpp"

#include "registry/registry.hpp"
#include "uuid/uuid_forms.hpp"

#include <cstdio>

namespace velmo {
namespace {

// Tests one bit of the version digit, so 3, 5 and the other odd digits pass as well; 0x11d1
// passes, 0x41d1 does not.
constexpr bool is_version_1(const uuid_record& u) { return (u.time_hi_and_version & 0x1000) != 0; }
// Bit 0x80 of the first node byte marks the generator's random node.
constexpr bool has_random_node(const uuid_record& u) { return (u.node[0] & 0x80) != 0; }

ISC_TIMESTAMP* timestamp_of(const uuid_record& u) {
    std::tm* moment = uuid_record_timestamp(&u);
    if (!moment) return nullptr;
    ISC_TIMESTAMP* out = gen_ib_date(moment);
    // uuid_record_timestamp hands over a malloc'd struct, so it is released here once gen_ib_date
    // has read it.
    std::free(moment);
    return out;
}

char* hardware_address_of(const uuid_record& u) {
    // Six pairs of digits and five colons make 17 characters, plus the NUL.
    char text[18];
    std::snprintf(text, sizeof text, "%02x:%02x:%02x:%02x:%02x:%02x", u.node[0], u.node[1], u.node[2], u.node[3],
                  u.node[4], u.node[5]);
    return text_result(text);
}

// A text form whose version character (position 14) is "1".
bool is_version_1_text(const char* text) { return check_uuid(text) && text[14] == '1'; }

}  // namespace
}  // namespace velmo

using namespace velmo;

char* compressuuid(const char* text) {
    // Has to come before the form check: check_uuid answers 0 for a null pointer too, which would
    // turn a NULL into the message.
    if (any_null(text)) return nullptr;
    // The check looks at the leading run only, so 36 fitting characters followed by a blank still
    // pass.
    if (!check_uuid(text)) return text_result("Input no RFC4122 UUID");
    uuid_record u;
    char compressed[COMPRESSED_LENGTH + 1];
    return text_result(uuid_record_to_compressed(text_to_uuid_record(text, &u), compressed));
}

char* expanduuidcompr(const char* text) {
    if (any_null(text)) return nullptr;
    if (!check_uuidcompr(text)) return text_result("Input no compressed UUID");
    uuid_record u;
    char guid[GUID_LENGTH + 1];
    // The first character gives only its low two bits: "z" (63) counts as 3, just like "1", so
    // compressing the result again can yield a different first character.
    return text_result(uuid_record_to_text(compressed_to_uuid_record(text, &u), guid));
}

ISC_TIMESTAMP* uuid1timestamp(const char* text) {
    if (any_null(text) || !is_version_1_text(text)) return nullptr;
    uuid_record u;
    text_to_uuid_record(text, &u);
    // Still needed after the character test, because hyphens may stand anywhere: a field "1-ab" is
    // read as 0x0001, which lacks the version bit.
    return is_version_1(u) ? timestamp_of(u) : nullptr;
}

ISC_TIMESTAMP* uuid1comprtimestamp(const char* text) {
    if (any_null(text) || !check_uuidcompr(text)) return nullptr;
    uuid_record u;
    compressed_to_uuid_record(text, &u);
    // Only the bit is looked at: other odd versions give a moment too.
    return is_version_1(u) ? timestamp_of(u) : nullptr;
}

char* uuid1macmac(const char* text) {
    if (any_null(text) || !is_version_1_text(text)) return nullptr;
    uuid_record u;
    text_to_uuid_record(text, &u);
    // A first node byte of 80 or above gives nullptr; the 00 of 00c04fd430c8 gives the address.
    return has_random_node(u) ? nullptr : hardware_address_of(u);
}

char* uuid1maccomprmac(const char* text) {
    if (any_null(text) || !check_uuidcompr(text)) return nullptr;
    uuid_record u;
    compressed_to_uuid_record(text, &u);
    // The compressed form has no version character to look at, so the version is tested on the
    // decoded record.
    return !is_version_1(u) || has_random_node(u) ? nullptr : hardware_address_of(u);
}

char* uuidversion(const char* text) {
    if (any_null(text)) return nullptr;
    // No validation: only the version character at 14 and, for version 1,
    // the first node byte at 24-25 are read. A text too short for either
    // answers with what it has: "V" without a version, "V1" without a node.
    std::size_t length = strnlen(text, 26);
    if (length < 15) return text_result("V");
    // The third byte stays NUL unless a node digit is found, which ends the text after two
    // characters.
    char version[4] = {'V', text[14], '\0', '\0'};
    if (text[14] == '1') {
        // -1 means no digit read yet, which keeps a missing node apart from a node byte of 0.
        int node_byte = -1;
        for (std::size_t at = 24; at < 26 && at < length; ++at) {
            char c = text[at];
            int digit = (c >= '0' && c <= '9') ? c - '0'
                        : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                        : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                 : -1;
            if (digit < 0) break;
            node_byte = (node_byte < 0 ? 0 : node_byte * 16) + digit;
        }
        // "80" gives 8 * 16 + 0 = 128 and so "V1b"; "00" gives "V1a". A single digit is at most 15
        // and gives "V1a".
        if (node_byte >= 0) version[2] = (node_byte & 0x80) ? 'b' : 'a';
    }
    return text_result(version);
}

// The two timestamp entries have no .expect because their result depends on the time zone of the
// process.
VELMO_FAMILY(uuid_readers, "uuid", "UUID forms and readers",
    VELMO_FN(compressuuid, .result_length = 22, .sample = "'6ba7b810-9dad-11d1-80b4-00c04fd430c8'",
             .expect = "!!k2zIAAWoU*5FbOpfdvUE", .params = "text_form",
             .doc = "The compressed form of a UUID given in text form (either case). A text that does not start with a run of exactly 36 hexadecimal digits and hyphens gives \"Input no RFC4122 UUID\".",
             .search = "UUID, compressed UUID"),
    VELMO_FN(expanduuidcompr, .result_length = 36, .sample = "'!!k2zIAAWoU*5FbOpfdvUE'",
             .expect = "6ba7b810-9dad-11d1-80b4-00c04fd430c8", .params = "compressed",
             .doc = "The text form (lower case) of a compressed UUID. A text that does not start with a run of exactly 22 characters of !*0-9A-Za-z gives \"Input no compressed UUID\"; the first character carries two bits only.",
             .search = "UUID, compressed UUID"),
    VELMO_FN(uuid1timestamp, .sample = "'6ba7b810-9dad-11d1-80b4-00c04fd430c8'", .params = "text_form",
             .doc = "The moment of a version 1 UUID in the server process's local time (its TZ, not the session's SET TIME ZONE), to the second; NULL for other versions and for a text that is no UUID.",
             .search = "UUID, UUID time"),
    VELMO_FN(uuid1comprtimestamp, .sample = "'!!k2zIAAWoU*5FbOpfdvUE'", .params = "compressed",
             .doc = "The moment of a compressed version 1 UUID in the server process's local time (as `uuid1timestamp`), to the second; NULL when the version number is even (other odd versions give a moment from their bits) and for a text that is no compressed UUID.",
             .search = "UUID, UUID time"),
    VELMO_FN(uuid1macmac, .result_length = 17, .sample = "'6ba7b810-9dad-11d1-80b4-00c04fd430c8'",
             .expect = "00:c0:4f:d4:30:c8", .params = "text_form",
             .doc = "The hardware address of a version 1 UUID as six lower-case hex bytes joined by colons; NULL for a random node (bit 0x80 of the first byte), other versions and a text that is no UUID.",
             .search = "UUID, MAC address"),
    VELMO_FN(uuid1maccomprmac, .result_length = 17, .sample = "'!!k2zIAAWoU*5FbOpfdvUE'",
             .expect = "00:c0:4f:d4:30:c8", .params = "compressed",
             .doc = "The hardware address of a compressed version 1 UUID; NULL as for `uuid1macmac`.",
             .search = "UUID, MAC address"),
    VELMO_FN(uuidversion, .result_length = 3, .sample = "'6ba7b810-9dad-11d1-80b4-00c04fd430c8'",
             .expect = "V1a", .params = "text_form",
             .doc = "The version of a UUID in text form, unchecked: \"V1a\" for version 1 with a hardware address, \"V1b\" with a random node, else \"V\" and the character at position 14 (0-based); \"V\" alone for a text shorter than 15 characters, \"V1\" when position 24 holds no hex digit.",
             .search = "UUID, UUID version"))
