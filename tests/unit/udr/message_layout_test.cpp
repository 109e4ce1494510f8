// The UDR adapter's messages: the shapes it asks for in place of declared
// types, and the layout read back from the metadata builder of the client
// library, the same builder code the engine lays its messages out with.
#include "udr/message_layout.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace velmo;
using namespace velmo::udr;
using Firebird::IMessageMetadata;
using Firebird::IMetadataBuilder;
using Firebird::ThrowStatusWrapper;

namespace {

// Owns a status object for calls into the client library. ThrowStatusWrapper turns a reported
// error into an exception, so the helpers below need no checks after each call. The order of the
// members matters: raw is initialised before wrapper, which takes it.
struct Status {
    Firebird::IStatus* raw = Firebird::fb_get_master_interface()->getStatus();
    ThrowStatusWrapper wrapper{raw};
    ~Status() { raw->dispose(); }
};

// Firebird's interfaces are given back with release(), not delete. One deleter with two overloads
// serves both unique_ptr aliases below.
struct Release {
    void operator()(IMessageMetadata* m) const { m->release(); }
    void operator()(IMetadataBuilder* b) const { b->release(); }
};
using Metadata = std::unique_ptr<IMessageMetadata, Release>;
using Builder = std::unique_ptr<IMetadataBuilder, Release>;

// A message of the given fields, laid out by the client library.
Metadata message_of(const std::vector<FieldShape>& fields) {
    // The status is declared before the builder, so it is destroyed after it and is still valid
    // while the builder is released.
    Status s;
    Builder b(Firebird::fb_get_master_interface()->getMetadataBuilder(&s.wrapper, static_cast<unsigned>(fields.size())));
    shape_message(&s.wrapper, b.get(), fields);
    // The returned pointer is a reference of its own, so the metadata outlives the builder it came
    // from.
    return Metadata(b->getMetadata(&s.wrapper));
}

// The engine's steps: the declared message's builder, shaped by the
// adapter, then laid out.
MessageLayout replayed(IMessageMetadata* declared, const std::vector<FieldShape>& shapes) {
    Status s;
    // This builder starts from the declared fields, where message_of starts from an empty one. A
    // property that shaping failed to override would therefore survive here and show up when the
    // two layouts are compared.
    Builder b(declared->getBuilder(&s.wrapper));
    shape_message(&s.wrapper, b.get(), shapes);
    Metadata real(b->getMetadata(&s.wrapper));
    return layout_of(&s.wrapper, real.get(), shapes, "T");
}

// Throws on an unknown name, so a misspelt entry in a test table fails at once instead of yielding
// a null entry.
const Entry& entry_named(const std::string& name) {
    for (const Family* family : catalogue())
        for (const Entry& e : family->entries)
            if (name == e.entry_point) return e;
    throw std::runtime_error("no entry " + name);
}

// The values of a FieldShape are, in order, type, subtype, length, scale and character set. For
// SQL_VARYING the length counts the text bytes only, without the two-byte length word in front of
// them.
FieldShape varchar(unsigned n, unsigned charset = 21) { return {SQL_VARYING, 0, n, 0, charset}; }
FieldShape chars(unsigned n, unsigned charset = 21) { return {SQL_TEXT, 0, n, 0, charset}; }
// The scale is a power of ten: with scale -2, as in NUMERIC_9_2 below, 1.25 is stored as the
// integer 125.
FieldShape of_type(unsigned type, unsigned length, int scale = 0) { return {type, 0, length, scale, 0}; }
const FieldShape INTEGER = of_type(SQL_LONG, 4), BIGINT = of_type(SQL_INT64, 8), SMALLINT = of_type(SQL_SHORT, 2);
const FieldShape DOUBLE = of_type(SQL_DOUBLE, 8), NUMERIC_9_2 = of_type(SQL_LONG, 4, -2);
const FieldShape TIMESTAMP = of_type(SQL_TIMESTAMP, 8), DATE = of_type(SQL_TYPE_DATE, 4), TIME = of_type(SQL_TYPE_TIME, 4);
// The 8 bytes are the size of a blob's identifier, which is what travels in the message in place
// of the contents. Subtype 1 marks the blob as text.
const FieldShape BLOB_TEXT{SQL_BLOB, 1, 8, 0, 21}, BOOLEAN = of_type(SQL_BOOLEAN, 1);

struct Declaration {
    const char* entry;
    std::vector<FieldShape> in;
    FieldShape out;
};

// Turns a declaration into the shapes the adapter asks for. The result is passed as a message with
// one field. A declaration that cannot be served leaves here as a LayoutError, and "T" is the
// routine name its text begins with.
RoutineShapes shapes_for(const Declaration& d) {
    Status s;
    Metadata in = message_of(d.in), out = message_of({d.out});
    return routine_shapes(&s.wrapper, entry_named(d.entry), "T", in.get(), out.get());
}

}  // namespace

// Whatever the declaration, the engine's message has the entry point's own
// types, laid out exactly as a message built from those types alone (only
// a declared text's length is kept); the declared layout is not it.
TEST(UdrMessageLayout, EngineMessageFollowsTheShapesNotTheDeclaration) {
    const Declaration cases[] = {
        {"datetostr", {varchar(30), varchar(40)}, varchar(254)},  // the string reproducer
        {"inttostr", {varchar(10), varchar(100)}, varchar(100)},
        {"inttostr", {BIGINT, chars(7)}, INTEGER},
        {"f_sqrt", {INTEGER}, INTEGER},
        {"f_sqrt", {NUMERIC_9_2}, varchar(3)},
        {"addday", {DATE, SMALLINT}, TIME},
        {"addday", {varchar(40), DOUBLE}, varchar(30)},
        {"ltrim", {chars(10, 4)}, chars(5, 4)},  // UTF8: travels as Latin-1
        {"ltrim", {varchar(10, 0)}, varchar(5, 1)},  // NONE and OCTETS
        {"ltrim", {BLOB_TEXT}, BLOB_TEXT},
        {"strblob", {INTEGER}, varchar(20)},
        {"blobcat", {varchar(5), BLOB_TEXT}, varchar(50)},
        {"ord", {varchar(3)}, BIGINT},
        {"invl2", {BOOLEAN, NUMERIC_9_2, BIGINT}, DOUBLE},
    };
    for (const Declaration& d : cases) {
        SCOPED_TRACE(d.entry);
        const Entry& e = entry_named(d.entry);
        const RoutineShapes shapes = shapes_for(d);
        Metadata declared_in = message_of(d.in), declared_out = message_of({d.out});
        // Parameters and result go through the same checks. The pairs hold plain pointers, so the
        // two declared messages and the shapes must outlive this loop.
        for (auto [declared, asked] : {std::pair{declared_in.get(), &shapes.in}, std::pair{declared_out.get(), &shapes.out}}) {
            const MessageLayout real = replayed(declared, *asked);
            Status s;
            // The reference layout is built from the asked shapes alone, with no trace of the
            // declaration. Equal lengths and offsets therefore mean that nothing declared leaked
            // into the replayed message.
            Metadata alone = message_of(*asked);
            // Must be an assertion that stops the test, because the loop below indexes the asked
            // shapes by the size of the real layout.
            ASSERT_EQ(real.fields.size(), asked->size());
            EXPECT_EQ(real.length, alone->getMessageLength(&s.wrapper));
            for (unsigned i = 0; i < real.fields.size(); ++i) {
                EXPECT_EQ(real.fields[i].offset, alone->getOffset(&s.wrapper, i)) << i;
                EXPECT_EQ(real.fields[i].null_offset, alone->getNullOffset(&s.wrapper, i)) << i;
                EXPECT_EQ(real.fields[i].type, (*asked)[i].type) << i;
            }
        }
        for (std::size_t i = 0; i < shapes.in.size(); ++i) {
            const Kind k = e.args[i];
            const FieldShape& got = shapes.in[i];
            if (k == Kind::AnyValue) {
                EXPECT_EQ(got.type, d.in[i].type);
            } else if (k == Kind::Text) {
                EXPECT_EQ(got.type, unsigned{SQL_VARYING});
                // A text declared in the entry point's own character set, or a parameter not
                // declared as text, is expected in MESSAGE_CHARSET. A text declared in another set
                // is expected in the entry point's set.
                const bool row_set = d.in[i].charset == charset_id(e.options.charset) ||
                                     (d.in[i].type != SQL_VARYING && d.in[i].type != SQL_TEXT);
                EXPECT_EQ(got.charset, row_set ? MESSAGE_CHARSET : charset_id(e.options.charset));
                const bool text = d.in[i].type == SQL_VARYING || d.in[i].type == SQL_TEXT;
                // A declared text keeps its length, so CHAR(7) is asked for as VARCHAR(7). Other
                // types have no text length to keep and take the entry point's own, capped at
                // 32765, the longest VARCHAR Firebird allows.
                EXPECT_EQ(got.length, text ? d.in[i].length : unsigned(std::min(e.options.text_length, 32765)));
            }
        }
    }
    // The fault the layout guards against: the declared offsets are not the
    // engine's once a type is changed.
    Status s;
    Metadata declared = message_of({varchar(30), varchar(40)});
    const MessageLayout real = replayed(declared.get(), shapes_for({"datetostr", {varchar(30), varchar(40)}, varchar(254)}).in);
    // As declared, the first text fills 2 + 30 bytes and its null flag 2 more, which puts the
    // second field at 34. As a TIMESTAMP the first field needs only 8 + 2 bytes, which puts it at
    // 10.
    EXPECT_NE(real.fields[1].offset, declared->getOffset(&s.wrapper, 1));
}

// The cases cover a wrong parameter type, a wrong result type and a wrong number of parameters.
// Parameters are numbered from 1, and a blob result does not count as one, so strblob declared
// with a second BLOB parameter is refused.
TEST(UdrMessageLayout, DeclarationsTheEngineCannotConvertFailNamingWhatIsNeeded) {
    struct Case { Declaration d; const char* needle; };
    const Case cases[] = {
        {{"datetostr", {INTEGER, varchar(40)}, varchar(254)}, "T: parameter 1 of datetostr is declared INTEGER, but the entry point takes a TIMESTAMP"},
        {{"indminutesbetweenthr", {TIMESTAMP, TIMESTAMP, DATE, INTEGER, TIME, INTEGER}, INTEGER},
         "parameter 3 of indminutesbetweenthr is declared DATE, but the entry point takes a TIME"},
        {{"dayofmonth", {TIMESTAMP}, DATE}, "the result of dayofmonth is declared DATE, but the entry point takes an INTEGER"},
        {{"f_sqrt", {BLOB_TEXT}, DOUBLE}, "is declared BLOB"},
        {{"f_sqrt", {BOOLEAN}, DOUBLE}, "is declared BOOLEAN"},
        {{"strblob", {varchar(10)}, INTEGER}, "the result of strblob is declared INTEGER, but the entry point takes a BLOB"},
        {{"f_sqrt", {DOUBLE, DOUBLE}, DOUBLE}, "T: declared with 2 parameters, but f_sqrt takes 1"},
        {{"strblob", {varchar(10), BLOB_TEXT}, BLOB_TEXT}, "T: declared with 2 parameters, but strblob takes 1"},
        {{"addday", {TIMESTAMP}, TIMESTAMP}, "T: declared with 1 parameter, but addday takes 2"},
    };
    for (const Case& c : cases) {
        try {
            shapes_for(c.d);
            // Reached only when no exception was thrown. Only LayoutError is caught, so an
            // exception of another type also fails the test.
            ADD_FAILURE() << c.needle;
        } catch (const LayoutError& e) {
            EXPECT_NE(std::string(e.what()).find(c.needle), std::string::npos) << e.what();
        }
    }
}

// A message that is not what the adapter asked for is refused, not read.
TEST(UdrMessageLayout, LayoutRefusesFieldsOfAnotherTypeOrSize) {
    Status s;
    const std::vector<FieldShape> asked = {INTEGER, varchar(10, MESSAGE_CHARSET)};
    const std::vector<std::vector<FieldShape>> wrong = {
        {BIGINT, varchar(10)}, {INTEGER, chars(10)}, {of_type(SQL_LONG, 8), varchar(10)}, {INTEGER}};
    // The rows differ from the request in one way each: a wider integer type, CHAR for VARCHAR,
    // the right type with 8 bytes instead of 4, and a missing field.
    for (const auto& fields : wrong) {
        Metadata m = message_of(fields);
        EXPECT_THROW(layout_of(&s.wrapper, m.get(), asked, "T"), LayoutError);
    }
    Metadata right = message_of({INTEGER, varchar(3, 21)});  // a text of any length will do
    EXPECT_NO_THROW(layout_of(&s.wrapper, right.get(), asked, "T"));
}

TEST(UdrMessageLayout, FieldAccessStaysInsideItsField) {
    Status s;
    Metadata m = message_of({varchar(4), chars(3), INTEGER});
    const MessageLayout layout = layout_of(&s.wrapper, m.get(), {varchar(4), chars(3), INTEGER}, "T");
    // The eight extra bytes are a guard zone that the last loop of this test inspects.
    std::vector<unsigned char> message(layout.length + 8, 0xEE);  // 0xEE past the end
    const Field &v = layout.fields[0], &c = layout.fields[1], &n = layout.fields[2];

    EXPECT_TRUE(put_text(message.data(), v, "abcd"));
    EXPECT_EQ(text_of(message.data(), v), "abcd");
    // The fifth byte is not a blank, so the text is refused. The next call is refused too, since
    // an x follows the blanks beyond the field, and the check after it shows that a refusal leaves
    // the old text in place.
    EXPECT_FALSE(put_text(message.data(), v, "abcde"));
    EXPECT_FALSE(put_text(message.data(), v, "abcd  x"));
    EXPECT_EQ(text_of(message.data(), v), "abcd");
    EXPECT_TRUE(put_text(message.data(), v, "ab    "));  // blanks past the field go, as in the engine
    EXPECT_EQ(text_of(message.data(), v), "ab  ");
    // A length word beyond the field is taken up to the field's length.
    const std::uint16_t hostile = 25637;
    // A VARCHAR field begins with its two-byte length, so this overwrites the length and leaves
    // the four text bytes alone.
    std::memcpy(message.data() + v.offset, &hostile, sizeof hostile);
    EXPECT_EQ(text_of(message.data(), v).size(), 4u);
    // A CHAR field has no length word: its text starts right at the offset, and its trailing blank
    // is part of the value read back.
    std::memcpy(message.data() + c.offset, "xy ", 3);
    EXPECT_EQ(text_of(message.data(), c), "xy ");

    // The flag is set and then cleared for a VARCHAR, a CHAR and an integer field, so both
    // directions are checked for each.
    for (const Field* f : {&v, &c, &n}) {
        set_null(message.data(), *f, true);
        EXPECT_TRUE(is_null(message.data(), *f));
        set_null(message.data(), *f, false);
        EXPECT_FALSE(is_null(message.data(), *f));
    }
    const int value = -7;
    put_value(message.data(), n, &value);
    int back;
    std::memcpy(&back, message.data() + n.offset, sizeof back);
    EXPECT_EQ(back, -7);
    // Runs after all the writes above, the refused and shortened texts included, so a write by one
    // of them into the guard zone shows here.
    for (std::size_t i = layout.length; i < message.size(); ++i) EXPECT_EQ(message[i], 0xEE) << i;
}
