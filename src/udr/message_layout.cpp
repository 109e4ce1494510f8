// The messages the engine exchanges with the UDR adapter: the shapes the
// adapter asks for and the layout the engine builds from them.
#include "udr/message_layout.hpp"

#include "registry/sql_script.hpp"

#include <memory>
#include <optional>

using Firebird::IMessageMetadata;
using Firebird::IMetadataBuilder;
using Firebird::ThrowStatusWrapper;

namespace velmo::udr {
namespace {

// The types of later engines, which a 3.0 header does not name; a
// declaration of 4.0 or 5.0 may use them.
constexpr unsigned SQL_TIMESTAMP_TZ_EX_TYPE = 32748;
// These values are even, because the low bit of an SQL type is the nullable flag. Clear that bit,
// as shape_of() does, before comparing a type with them.
constexpr unsigned SQL_TIME_TZ_EX_TYPE = 32750;
constexpr unsigned SQL_INT128_TYPE = 32752;
constexpr unsigned SQL_TIMESTAMP_TZ_TYPE = 32754;
constexpr unsigned SQL_TIME_TZ_TYPE = 32756;
constexpr unsigned SQL_DEC16_TYPE = 32760;
constexpr unsigned SQL_DEC34_TYPE = 32762;
constexpr unsigned TEXT_BLOB = 1;  // blob sub_type text

// What the engine converts into what: numbers among themselves, moments
// among themselves, and text into and from everything.
enum class TypeClass { Number, Moment, Text, Blob, Boolean, Other };

// Expects a type without its nullable bit: an odd value matches no case, ends as Other and is then
// refused by converts().
TypeClass class_of(unsigned type) {
    switch (type) {
        case SQL_SHORT: case SQL_LONG: case SQL_INT64: case SQL_FLOAT: case SQL_DOUBLE: case SQL_D_FLOAT:
        case SQL_INT128_TYPE: case SQL_DEC16_TYPE: case SQL_DEC34_TYPE:
            return TypeClass::Number;
        case SQL_TIMESTAMP: case SQL_TYPE_DATE: case SQL_TYPE_TIME: case SQL_TIMESTAMP_TZ_TYPE: case SQL_TIME_TZ_TYPE:
        case SQL_TIMESTAMP_TZ_EX_TYPE: case SQL_TIME_TZ_EX_TYPE:
            return TypeClass::Moment;
        case SQL_TEXT: case SQL_VARYING: return TypeClass::Text;
        case SQL_BLOB: return TypeClass::Blob;
        case SQL_BOOLEAN: return TypeClass::Boolean;
        default: return TypeClass::Other;
    }
}

bool is_date(unsigned type) { return type == SQL_TYPE_DATE; }
bool is_time(unsigned type) {
    return type == SQL_TYPE_TIME || type == SQL_TIME_TZ_TYPE || type == SQL_TIME_TZ_EX_TYPE;
}

// True when the engine converts values of type `a` into type `b` (and so
// the other way round): a date has no time of day and a time no date.
bool converts(unsigned a, unsigned b) {
    const TypeClass ca = class_of(a), cb = class_of(b);
    // The order of the tests matters. Other is refused first, so that an array is not accepted
    // merely because the opposite side is text; text is accepted next, before differing classes
    // are refused.
    if (ca == TypeClass::Other || cb == TypeClass::Other) return false;
    if (ca == TypeClass::Text || cb == TypeClass::Text) return true;
    if (ca != cb) return false;
    // Only the pair of a date and a time is refused, whichever side each is on. A TIMESTAMP goes
    // with both, and time zones make no difference.
    if (ca == TypeClass::Moment) return !((is_date(a) && is_time(b)) || (is_time(a) && is_date(b)));
    return true;
}

// The names carry their article because message_shape() puts them straight into its sentence: "the
// entry point takes a DATE there".
const char* kind_name(Kind kind) {
    switch (kind) {
        case Kind::Integer: return "an INTEGER";
        case Kind::Smallint: return "a SMALLINT";
        case Kind::Double: return "a DOUBLE PRECISION";
        case Kind::Timestamp: return "a TIMESTAMP";
        case Kind::Date: return "a DATE";
        case Kind::Time: return "a TIME";
        case Kind::Text: return "a text";
        case Kind::Blob: return "a BLOB";
        case Kind::AnyValue: return "any value";
    }
    return "a value";
}

// Subtype, scale and character set are 0. A parameter declared NUMERIC(9,2) is thus asked for as
// an unscaled value, and the engine does the rescaling.
FieldShape fixed(unsigned type, unsigned length) { return FieldShape{type, 0, length, 0, 0}; }

struct ReleaseMetadata {
    void operator()(IMessageMetadata* m) const { m->release(); }
};
using MetadataPtr = std::unique_ptr<IMessageMetadata, ReleaseMetadata>;

// Chooses the field to ask for, or nothing when the engine cannot convert between it and the
// declared type. message_shape() turns the empty result into an error that names the parameter.
std::optional<FieldShape> shape_for(Kind kind, const FieldShape& declared, unsigned text_length,
                                    unsigned row_charset) {
    FieldShape shape;
    switch (kind) {
        case Kind::Integer: shape = fixed(SQL_LONG, sizeof(ISC_LONG)); break;
        case Kind::Smallint: shape = fixed(SQL_SHORT, sizeof(ISC_SHORT)); break;
        case Kind::Double: shape = fixed(SQL_DOUBLE, sizeof(double)); break;
        case Kind::Timestamp: shape = fixed(SQL_TIMESTAMP, sizeof(ISC_TIMESTAMP)); break;
        case Kind::Date: shape = fixed(SQL_TYPE_DATE, sizeof(ISC_DATE)); break;
        case Kind::Time: shape = fixed(SQL_TYPE_TIME, sizeof(ISC_TIME)); break;
        case Kind::Text: {
            const bool declared_text = class_of(declared.type) == TypeClass::Text;
            // For a row in WIN1251 (id 52), a parameter declared in WIN1251 is asked for as
            // OCTETS, while one declared in UTF8 (id 4) is asked for in 52. A parameter that is no
            // text, such as an INTEGER, has no set to compare and travels as OCTETS.
            const bool other_set = declared_text && declared.charset != row_charset;
            // A declared CHAR is asked for as VARCHAR too, so the value carries its own length and
            // put_text() can write the length word in front of it.
            shape = FieldShape{SQL_VARYING, 0, declared_text ? declared.length : text_length, 0,
                               other_set ? row_charset : MESSAGE_CHARSET};
            break;
        }
        case Kind::Blob:
            // A declared blob keeps its sub_type and character set, so the
            // engine hands over its id unconverted.
            shape = declared.type == SQL_BLOB
                        ? FieldShape{SQL_BLOB, declared.sub_type, sizeof(ISC_QUAD), 0, declared.charset}
                        : FieldShape{SQL_BLOB, TEXT_BLOB, sizeof(ISC_QUAD), 0, MESSAGE_CHARSET};
            break;
        // Returns ahead of the conversion test below: the field stays as declared, so nothing is
        // converted and even an ARRAY is accepted.
        case Kind::AnyValue: return declared;
    }
    if (!converts(declared.type, shape.type)) return std::nullopt;
    return shape;
}

}  // namespace

std::size_t sql_arity(const Entry& entry) {
    // The record left out has to be the last argument, because routine_shapes() pairs declared
    // parameter i with args[i] from the front.
    return entry.args.size() - (entry.passing == Passing::BlobParameter ? 1 : 0);
}

FieldShape shape_of(ThrowStatusWrapper* status, IMessageMetadata* message, unsigned index) {
    // Clears the nullable bit, so that a nullable VARCHAR (449) compares equal to SQL_VARYING
    // (448).
    return FieldShape{message->getType(status, index) & ~1u, message->getSubType(status, index),
                      message->getLength(status, index), message->getScale(status, index),
                      message->getCharSet(status, index)};
}

// Lengths are given in bytes, as the metadata holds them: a VARCHAR(30) in UTF8 reads "VARCHAR of
// 120 bytes". The engine stores scales as negative numbers, so a NUMERIC(9,2) reads "INTEGER with
// scale -2".
std::string type_name(const FieldShape& shape) {
    const std::string scale = shape.scale ? " with scale " + std::to_string(shape.scale) : "";
    switch (shape.type) {
        case SQL_TEXT: return "CHAR of " + std::to_string(shape.length) + " bytes";
        case SQL_VARYING: return "VARCHAR of " + std::to_string(shape.length) + " bytes";
        case SQL_SHORT: return "SMALLINT" + scale;
        case SQL_LONG: return "INTEGER" + scale;
        case SQL_INT64: return "BIGINT" + scale;
        case SQL_INT128_TYPE: return "INT128" + scale;
        case SQL_FLOAT: return "FLOAT";
        case SQL_DOUBLE: case SQL_D_FLOAT: return "DOUBLE PRECISION";
        case SQL_DEC16_TYPE: case SQL_DEC34_TYPE: return "DECFLOAT";
        case SQL_TIMESTAMP: return "TIMESTAMP";
        case SQL_TYPE_DATE: return "DATE";
        case SQL_TYPE_TIME: return "TIME";
        case SQL_TIMESTAMP_TZ_TYPE: case SQL_TIMESTAMP_TZ_EX_TYPE: return "TIMESTAMP WITH TIME ZONE";
        case SQL_TIME_TZ_TYPE: case SQL_TIME_TZ_EX_TYPE: return "TIME WITH TIME ZONE";
        case SQL_BLOB: return "BLOB";
        case SQL_BOOLEAN: return "BOOLEAN";
        case SQL_ARRAY: return "ARRAY";
        // A type unknown here is still reported, by its number, so the error text stays useful
        // with an engine that has newer types.
        default: return "type " + std::to_string(shape.type);
    }
}

unsigned charset_id(Charset charset) {
    switch (charset) {
        case Charset::Latin1: return 21;  // ISO8859_1
        case Charset::Win1251: return 52;
        case Charset::Utf8: return 4;
    }
    return MESSAGE_CHARSET;
}

FieldShape message_shape(Kind kind, const FieldShape& declared, unsigned text_length, unsigned row_charset,
                         const std::string& what) {
    // The error names the declared type twice, since the refusal covers both directions: arguments
    // are converted from it and results to it.
    if (std::optional<FieldShape> shape = shape_for(kind, declared, text_length, row_charset)) return *shape;
    throw LayoutError(what + " is declared " + type_name(declared) + ", but the entry point takes " +
                      kind_name(kind) + " there, which the engine does not convert to or from " +
                      type_name(declared));
}

RoutineShapes routine_shapes(ThrowStatusWrapper* status, const Entry& entry, const std::string& routine,
                             IMessageMetadata* declared_in, IMessageMetadata* declared_out) {
    const std::size_t arity = sql_arity(entry);
    const unsigned count = declared_in->getCount(status);
    auto counted = [](unsigned n, const char* what) {
        return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
    };
    // Has to come before the loop below, which uses the declared index to read entry.args.
    if (count != arity)
        throw LayoutError(routine + ": declared with " + counted(count, "parameter") + ", but " + entry.entry_point +
                          " takes " + std::to_string(arity));
    if (const unsigned results = declared_out->getCount(status); results != 1)
        throw LayoutError(routine + ": declared with " + counted(results, "result") + ", but " + entry.entry_point +
                          " gives one");
    RoutineShapes shapes;
    const auto text_length = static_cast<unsigned>(package_text_length(entry.options.text_length));
    const unsigned row_charset = charset_id(entry.options.charset);
    for (unsigned i = 0; i < count; ++i) {
        // A parameter may have no name, so a null or empty one is left out of the text; its
        // number, counted from 1, is there in either case.
        const char* name = declared_in->getField(status, i);
        const std::string what = routine + ": parameter " + std::to_string(i + 1) +
                                 (name && *name ? std::string(" (") + name + ")" : "") + " of " + entry.entry_point;
        shapes.in.push_back(
            message_shape(entry.args[i], shape_of(status, declared_in, i), text_length, row_charset, what));
    }
    // The result has a length option of its own, which matters only when a text result is declared
    // as something other than text; a declared text keeps its own length.
    const auto result_length = static_cast<unsigned>(package_text_length(entry.options.result_length));
    shapes.out.push_back(message_shape(entry.result, shape_of(status, declared_out, 0), result_length, row_charset,
                                       routine + ": the result of " + entry.entry_point));
    return shapes;
}

// The builder must already have a field for each shape, since fields are set by index and none is
// added here.
void shape_message(ThrowStatusWrapper* status, IMetadataBuilder* builder, const std::vector<FieldShape>& shapes) {
    for (unsigned i = 0; i < shapes.size(); ++i) {
        const FieldShape& s = shapes[i];
        // Sets the bit that shape_of() cleared, so 448 is asked for as 449.
        builder->setType(status, i, s.type | 1);  // nullable: NULL is a value for every field
        builder->setLength(status, i, s.length);
        builder->setSubType(status, i, s.sub_type);
        builder->setScale(status, i, s.scale);
        builder->setCharSet(status, i, s.charset);
    }
}

// Reads the message as the engine built it, after shape_message() has asked for the shapes. The
// fields come out in the order of `asked`, so index i means the same parameter in both.
MessageLayout layout_of(ThrowStatusWrapper* status, IMessageMetadata* message, const std::vector<FieldShape>& asked,
                        const std::string& routine) {
    MessageLayout layout;
    layout.length = message->getMessageLength(status);
    const unsigned count = message->getCount(status);
    // Keeps asked[i] below within its bounds.
    if (count != asked.size())
        throw LayoutError(routine + ": the engine's message has " + std::to_string(count) + " fields where " +
                          std::to_string(asked.size()) + " were asked for");
    for (unsigned i = 0; i < count; ++i) {
        Field f{message->getOffset(status, i), message->getNullOffset(status, i), message->getType(status, i) & ~1u,
                message->getLength(status, i)};
        const FieldShape& want = asked[i];
        const bool text = f.type == SQL_VARYING || f.type == SQL_TEXT;
        // A VARCHAR's length leaves out the two-byte length word in front of its bytes, so a
        // length of 30 takes up 32 bytes of the message.
        const std::size_t room = f.length + (f.type == SQL_VARYING ? sizeof(std::uint16_t) : 0);
        const std::string what = routine + ": field " + std::to_string(i + 1) + " of the engine's message";
        // A fixed-size field must match exactly, because put_value() copies field.length bytes
        // from the caller's value and a longer field would read past it. Text is left out of the
        // length test: text_of() and put_text() go by the length stored in the Field.
        if (f.type != want.type || (!text && f.length != want.length))
            throw LayoutError(what + " is " + type_name(FieldShape{f.type, 0, f.length}) + " where " +
                              type_name(want) + " was asked for");
        // The accessors in the header copy without any bounds test and rely on this one, which
        // covers both the value and its two-byte null flag. The sums are made in std::size_t, so
        // on a 64-bit build large offsets cannot wrap around and pass.
        if (std::size_t{f.offset} + room > layout.length ||
            std::size_t{f.null_offset} + sizeof(std::int16_t) > layout.length)
            throw LayoutError(what + " lies outside the message's " + std::to_string(layout.length) + " bytes");
        layout.fields.push_back(f);
    }
    return layout;
}

}  // namespace velmo::udr
