// The messages the engine exchanges with the UDR adapter: which field type
// the adapter asks for in place of each declared one, and where each field
// of the message the engine really builds lies. The offsets, null flags and
// lengths always come from the engine's own metadata of the shaped message,
// never from the declaration, since setup() changes types and so the layout.
#pragma once

#include "registry/registry.hpp"

#include <firebird/Interface.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velmo::udr {

// A declaration the adapter cannot serve; the text names the routine, the
// parameter and what the entry point needs.
struct LayoutError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One field's description as IMessageMetadata gives it.
struct FieldShape {
    unsigned type = 0;  // SQL_* without the nullable bit
    int sub_type = 0;
    unsigned length = 0;  // bytes; a VARCHAR's without its length word
    int scale = 0;
    unsigned charset = 0;
};

// Text travels in the messages as character set OCTETS: the declared
// parameter has already transliterated it, so the module sees the bytes of
// the declared set.
inline constexpr unsigned MESSAGE_CHARSET = 1;  // OCTETS

FieldShape shape_of(Firebird::ThrowStatusWrapper* status, Firebird::IMessageMetadata* message, unsigned index);

// The SQL type name of a shape, for messages ("VARCHAR(30)", "INTEGER").
std::string type_name(const FieldShape& shape);

// The engine's id of a row's character set.
unsigned charset_id(Charset charset);

// What the adapter asks the engine to send (an argument) or take (the
// result) for a value of `kind` declared as `declared`: the kind's own type,
// which the engine converts from or to the declared one. A text declared as
// text keeps its byte length; declared otherwise it gets `text_length`
// bytes, room for the engine's conversion. A text declared in the row's
// character set travels as OCTETS, its bytes unchanged; one declared in
// another set travels in the row's (`row_charset`), so the engine
// transliterates it as the generated declaration would. An AnyValue keeps
// the declared field as it is, since only its null flag is read. Throws
// LayoutError (naming `what`, e.g. "T_DATETOSTR: parameter 1 (P1) of
// datetostr") when the engine converts no value between the declared type
// and the kind's.
FieldShape message_shape(Kind kind, const FieldShape& declared, unsigned text_length, unsigned row_charset,
                         const std::string& what);

// A field of the message the engine builds.
struct Field {
    unsigned offset = 0;
    unsigned null_offset = 0;
    unsigned type = 0;  // SQL_* without the nullable bit
    unsigned length = 0;  // bytes of the value; a VARCHAR's without its length word
    bool operator==(const Field&) const = default;
};

// The message of a routine's parameters (or its result) as the engine lays
// it out, with the message's whole length.
struct MessageLayout {
    std::vector<Field> fields;
    unsigned length = 0;
    bool operator==(const MessageLayout&) const = default;
};

// Reads the layout from the engine's metadata and checks it against the
// shapes the adapter asked for: every field of the asked type and length
// (at most the asked length for text) and inside the message. Throws
// LayoutError naming `routine` otherwise.
MessageLayout layout_of(Firebird::ThrowStatusWrapper* status, Firebird::IMessageMetadata* message,
                        const std::vector<FieldShape>& asked, const std::string& routine);

// Asks `builder` for the shapes: every attribute is set, so the engine's
// layout depends on the shapes alone.
void shape_message(Firebird::ThrowStatusWrapper* status, Firebird::IMetadataBuilder* builder,
                   const std::vector<FieldShape>& shapes);

// The shapes of a routine's input (the entry point's SQL arguments) and its
// result for its declared messages, as message_shape() gives them. Throws
// LayoutError when the declaration has another number of parameters or
// results than the entry point.
struct RoutineShapes {
    std::vector<FieldShape> in;
    std::vector<FieldShape> out;
};
RoutineShapes routine_shapes(Firebird::ThrowStatusWrapper* status, const Entry& entry, const std::string& routine,
                             Firebird::IMessageMetadata* declared_in, Firebird::IMessageMetadata* declared_out);

// The SQL arguments of an entry point: a blob writer's result record is
// no parameter.
std::size_t sql_arity(const Entry& entry);

// ---- reading and writing a message's fields ------------------------------
// The layout has been checked, so each access stays inside its field.

inline bool is_null(const unsigned char* message, const Field& field) {
    std::int16_t flag;
    std::memcpy(&flag, message + field.null_offset, sizeof flag);
    return flag != 0;
}

inline void set_null(unsigned char* message, const Field& field, bool null) {
    const std::int16_t flag = null ? -1 : 0;
    std::memcpy(message + field.null_offset, &flag, sizeof flag);
}

// The bytes of a text field: a VARCHAR's length word is taken at most up to
// the field's length, a CHAR is its whole field.
inline std::string_view text_of(const unsigned char* message, const Field& field) {
    const auto* value = reinterpret_cast<const char*>(message + field.offset);
    if (field.type != SQL_VARYING) return {value, field.length};
    std::uint16_t n;
    std::memcpy(&n, value, sizeof n);
    return {value + sizeof n, n < field.length ? n : field.length};
}

// Writes a text into a VARCHAR field; false (and nothing written) when it
// is longer than the field. Blanks past the field are dropped, as the engine
// drops them when it assigns a text to a shorter one.
inline bool put_text(unsigned char* message, const Field& field, std::string_view text) {
    if (text.size() > field.length) {
        if (text.find_first_not_of(' ', field.length) != std::string_view::npos) return false;
        text = text.substr(0, field.length);
    }
    const auto n = static_cast<std::uint16_t>(text.size());
    std::memcpy(message + field.offset, &n, sizeof n);
    std::memcpy(message + field.offset + sizeof n, text.data(), n);
    return true;
}

// Writes a value of a fixed-size type; its size is the field's, as checked.
inline void put_value(unsigned char* message, const Field& field, const void* value) {
    std::memcpy(message + field.offset, value, field.length);
}

}  // namespace velmo::udr
