// The UDR edition: every catalogue row registered with the engine's UDR
// engine under its entry point's name. One generic adapter serves them all:
// it turns the engine's input message into the entry point's argument
// pointers (a null flag becomes a null pointer, VARCHAR becomes
// NUL-terminated text), calls the row's invoker and writes the result into
// the output message, giving the result block back to the module's
// allocator. Where each field lies comes from message_layout.
#include "registry/registry.hpp"
#include "udr/message_layout.hpp"

#include <firebird/Interface.h>

#include <cmath>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

using Firebird::IExternalContext;
using Firebird::IExternalFunction;
using Firebird::IMessageMetadata;
using Firebird::IMetadataBuilder;
using Firebird::IRoutineMetadata;
using Firebird::IStatus;
using Firebird::IUdrPlugin;
using Firebird::ThrowStatusWrapper;

namespace velmo::udr {
namespace {

constexpr unsigned char CHARSET_NONE = 0;
// More arguments than any entry point takes; setup() refuses a longer row.
constexpr std::size_t MAX_ARGS = 16;

[[noreturn]] void raise(ThrowStatusWrapper* status, const ISC_STATUS* vector) {
    throw Firebird::FbException(status, vector);
}

[[noreturn]] void raise_message(ThrowStatusWrapper* status, const std::string& message) {
    const ISC_STATUS vector[] = {isc_arg_gds, isc_random, isc_arg_string,
                                 reinterpret_cast<ISC_STATUS>(message.c_str()), isc_arg_end};
    raise(status, vector);
}

template <class T> struct Released {
    void operator()(T* object) const { object->release(); }
};
template <class T> using Ref = std::unique_ptr<T, Released<T>>;

std::string routine_name(ThrowStatusWrapper* status, IRoutineMetadata* metadata) {
    const char* package = metadata->getPackage(status);
    return std::string(package && *package ? std::string(package) + "." : "") + metadata->getName(status);
}

// The shapes the adapter asks for in a routine's messages; a declaration it
// cannot serve fails with the error naming what it needs.
RoutineShapes shapes_of(ThrowStatusWrapper* status, const Entry& entry, IRoutineMetadata* metadata) {
    const std::string name = routine_name(status, metadata);
    Ref<IMessageMetadata> in(metadata->getInputMetadata(status));
    Ref<IMessageMetadata> out(metadata->getOutputMetadata(status));
    try {
        if (entry.args.size() > MAX_ARGS) throw LayoutError(name + ": " + entry.entry_point + " takes too many arguments");
        return routine_shapes(status, entry, name, in.get(), out.get());
    } catch (const LayoutError& e) {
        raise_message(status, e.what());
    }
}

// The layout the engine builds for a declared message once setup() has
// shaped it: the same builder steps on the declared message, and the
// engine's own metadata of the result.
MessageLayout shaped_layout(ThrowStatusWrapper* status, IMessageMetadata* declared,
                            const std::vector<FieldShape>& shapes, const std::string& routine) {
    Ref<IMetadataBuilder> builder(declared->getBuilder(status));
    shape_message(status, builder.get(), shapes);
    Ref<IMessageMetadata> message(builder->getMetadata(status));
    try {
        return layout_of(status, message.get(), shapes, routine);
    } catch (const LayoutError& e) {
        raise_message(status, e.what());
    }
}

// newItem() lays a message out again from the declaration; setup() checks
// that this gives the layout the engine builds from its own builder.
void check_replay(ThrowStatusWrapper* status, IMetadataBuilder* engine_builder, IMessageMetadata* declared,
                  const std::vector<FieldShape>& shapes, const std::string& routine) {
    Ref<IMessageMetadata> engine_message(engine_builder->getMetadata(status));
    MessageLayout engine;
    try {
        engine = layout_of(status, engine_message.get(), shapes, routine);
    } catch (const LayoutError& e) {
        raise_message(status, e.what());
    }
    if (!(shaped_layout(status, declared, shapes, routine) == engine))
        raise_message(status, routine + ": the engine lays out its message otherwise than the adapter would read it");
}

// Per-thread room for the NUL-terminated copies of one call's text arguments.
char* text_scratch(std::size_t size) {
    thread_local std::unique_ptr<char[]> buffer;
    thread_local std::size_t capacity = 0;
    if (capacity < size) {
        buffer = std::make_unique<char[]>(size);
        capacity = size;
    }
    return buffer.get();
}

// ---- blobs ------------------------------------------------------------------
// A blob argument or result reaches the function as the callback record the
// blob functions expect, its segment functions served by the engine's blob
// interface. A callback never throws through the function: the first error
// is kept and fails the statement once the function returns.

struct BlobChannel;

// Opened without a parameter block, a text blob arrives transliterated to
// the attachment's character set (an ISO8859_1 blob on a UTF8 connection as
// UTF-8, its length reported four times over). Any other target character
// set transliterates the same way; NONE hands over the stored bytes, of
// every blob type and character set, as the UDF edition gets them. A result
// blob needs no block: created untyped, it keeps the bytes as written.
constexpr unsigned char STORED_BYTES[] = {isc_bpb_version1, isc_bpb_target_interp, 1, CHARSET_NONE};

class BlobCall {
public:
    BlobCall(ThrowStatusWrapper* status, IExternalContext* context)
        : raw_status_(context->getMaster()->getStatus()), status_(raw_status_) {
        attachment_ = context->getAttachment(status);
        transaction_ = context->getTransaction(status);
    }
    BlobCall(const BlobCall&) = delete;
    BlobCall& operator=(const BlobCall&) = delete;
    ~BlobCall();

    // The record of a blob argument; SQL NULL is a record without a handle.
    blobcallback* open(ThrowStatusWrapper* status, const unsigned char* id, bool null);
    // The record of the blob result, and the result's id once finished.
    blobcallback* create(ThrowStatusWrapper* status);
    void finish(ThrowStatusWrapper* status, ISC_QUAD* id);
    // Fails the statement with the first error a callback met.
    void check(ThrowStatusWrapper* status);

    Firebird::CheckStatusWrapper& status() { return status_; }
    bool failed = false;  // a callback met an error, kept in status()

private:
    BlobChannel& add(Firebird::IBlob* blob);

    IStatus* raw_status_;
    Firebird::CheckStatusWrapper status_;
    Firebird::IAttachment* attachment_ = nullptr;
    Firebird::ITransaction* transaction_ = nullptr;
    std::deque<BlobChannel> channels_;
    ISC_QUAD result_id_{};
};

struct BlobChannel {
    BlobCall* call;
    Firebird::IBlob* blob;
    blobcallback record{};
};

// After the first error the callbacks do nothing more, so the status keeps
// that error for check().
bool failed_now(BlobCall& call) {
    if (!(call.status().getState() & IStatus::STATE_ERRORS)) return false;
    call.failed = true;
    return true;
}

short get_segment(void* handle, ISC_UCHAR* buffer, ISC_USHORT size, ISC_USHORT* got) {
    auto& c = *static_cast<BlobChannel*>(handle);
    *got = 0;
    if (c.call->failed) return 0;
    unsigned n = 0;
    const int result = c.blob->getSegment(&c.call->status(), size, buffer, &n);
    if (failed_now(*c.call) || result == IStatus::RESULT_NO_DATA) return 0;
    *got = static_cast<ISC_USHORT>(n);
    return 1;
}

void put_segment(void* handle, const ISC_UCHAR* buffer, ISC_USHORT size) {
    auto& c = *static_cast<BlobChannel*>(handle);
    if (c.call->failed) return;
    c.blob->putSegment(&c.call->status(), size, buffer);
    failed_now(*c.call);
}

ISC_LONG seek(void* handle, ISC_USHORT mode, ISC_LONG offset) {
    auto& c = *static_cast<BlobChannel*>(handle);
    if (c.call->failed) return -1;
    const int position = c.blob->seek(&c.call->status(), mode, offset);
    return failed_now(*c.call) ? -1 : position;
}

BlobChannel& BlobCall::add(Firebird::IBlob* blob) {
    BlobChannel& c = channels_.emplace_back(BlobChannel{this, blob});
    c.record.blob_handle = &c;
    c.record.blob_lseek = &seek;
    return c;
}

blobcallback* BlobCall::open(ThrowStatusWrapper* status, const unsigned char* id_bytes, bool null) {
    if (null) return &channels_.emplace_back(BlobChannel{this, nullptr}).record;
    ISC_QUAD id;
    std::memcpy(&id, id_bytes, sizeof id);
    BlobChannel& c = add(attachment_->openBlob(status, transaction_, &id, sizeof STORED_BYTES, STORED_BYTES));
    c.record.blob_get_segment = &get_segment;
    const unsigned char items[] = {isc_info_blob_num_segments, isc_info_blob_max_segment, isc_info_blob_total_length};
    unsigned char info[64] = {};
    c.blob->getInfo(status, sizeof items, items, sizeof info, info);
    for (const unsigned char* p = info; p + 3 <= info + sizeof info && *p != isc_info_end;) {
        const unsigned char item = *p;
        const unsigned length = p[1] | (p[2] << 8);
        p += 3;
        if (p + length > info + sizeof info) break;
        ISC_LONG value = 0;
        for (unsigned i = 0; i < length && i < 4; ++i) value |= static_cast<ISC_LONG>(p[i]) << (8 * i);
        if (item == isc_info_blob_num_segments) c.record.blob_number_segments = value;
        if (item == isc_info_blob_max_segment) c.record.blob_max_segment = value;
        if (item == isc_info_blob_total_length) c.record.blob_total_length = value;
        p += length;
    }
    return &c.record;
}

blobcallback* BlobCall::create(ThrowStatusWrapper* status) {
    BlobChannel& c = add(attachment_->createBlob(status, transaction_, &result_id_, 0, nullptr));
    c.record.blob_put_segment = &put_segment;
    return &c.record;
}

void BlobCall::check(ThrowStatusWrapper* status) {
    if (failed) raise(status, status_.getErrors());
}

void BlobCall::finish(ThrowStatusWrapper* status, ISC_QUAD* id) {
    BlobChannel& result = channels_.back();
    result.blob->close(status);
    result.blob = nullptr;
    *id = result_id_;
}

BlobCall::~BlobCall() {
    for (BlobChannel& c : channels_) {
        if (!c.blob) continue;
        // Arguments are closed; an unfinished result is dropped.
        if (c.record.blob_put_segment) c.blob->cancel(&status_); else c.blob->close(&status_);
        if (status_.getState() & IStatus::STATE_ERRORS) {
            c.blob->release();
            status_.init();
        }
        c.blob = nullptr;
    }
    if (transaction_) transaction_->release();
    if (attachment_) attachment_->release();
    raw_status_->dispose();
}

// ---- functions ----------------------------------------------------------------

class Function final : public Firebird::IExternalFunctionImpl<Function, ThrowStatusWrapper> {
public:
    Function(ThrowStatusWrapper* status, const Entry& entry, IRoutineMetadata* metadata)
        : entry_(entry), name_(routine_name(status, metadata)) {
        const RoutineShapes shapes = shapes_of(status, entry, metadata);
        Ref<IMessageMetadata> in(metadata->getInputMetadata(status));
        Ref<IMessageMetadata> out(metadata->getOutputMetadata(status));
        in_ = shaped_layout(status, in.get(), shapes.in, name_);
        out_ = shaped_layout(status, out.get(), shapes.out, name_);
        for (std::size_t i = 0; i < in_.fields.size(); ++i) {
            if (entry.args[i] == Kind::Text) scratch_size_ += in_.fields[i].length + 1;
            if (entry.args[i] == Kind::Blob) uses_blobs_ = true;
        }
        if (entry.passing == Passing::BlobParameter) uses_blobs_ = true;
    }

    void dispose() override { delete this; }

    void getCharSet(ThrowStatusWrapper*, IExternalContext*, char*, unsigned) override {}

    void execute(ThrowStatusWrapper* status, IExternalContext* context, void* in_message, void* out_message) override {
        auto* in = static_cast<unsigned char*>(in_message);
        auto* out = static_cast<unsigned char*>(out_message);
        void* args[MAX_ARGS];
        if (!uses_blobs_) {
            take_arguments(in, args);
            write_result(status, entry_.invoke(args), out);
            return;
        }
        BlobCall blobs(status, context);
        take_arguments(in, args);
        for (std::size_t i = 0; i < in_.fields.size(); ++i)
            if (entry_.args[i] == Kind::Blob)
                args[i] = blobs.open(status, in + in_.fields[i].offset, is_null(in, in_.fields[i]));
        if (entry_.passing != Passing::BlobParameter) {
            const Outcome outcome = entry_.invoke(args);
            blobs.check(status);
            write_result(status, outcome, out);
            return;
        }
        // A blob result is never NULL: the blob the function wrote, maybe empty.
        args[in_.fields.size()] = blobs.create(status);
        entry_.invoke(args);
        blobs.check(status);
        ISC_QUAD id;
        blobs.finish(status, &id);
        put_value(out, out_.fields[0], &id);
        set_null(out, out_.fields[0], false);
    }

private:
    // Argument pointers into the input message; text as NUL-terminated copies.
    void take_arguments(unsigned char* in, void** args) const {
        char* scratch = scratch_size_ ? text_scratch(scratch_size_) : nullptr;
        for (std::size_t i = 0; i < in_.fields.size(); ++i) {
            const Field& f = in_.fields[i];
            if (is_null(in, f)) {
                args[i] = nullptr;
            } else if (entry_.args[i] == Kind::Text) {
                const std::string_view text = text_of(in, f);
                std::memcpy(scratch, text.data(), text.size());
                scratch[text.size()] = '\0';
                args[i] = scratch;
                scratch += text.size() + 1;
            } else {
                args[i] = in + f.offset;
            }
        }
    }

    void write_result(ThrowStatusWrapper* status, const Outcome& outcome, unsigned char* out) const {
        const Field& result = out_.fields[0];
        if (entry_.passing == Passing::ByValue) {
            set_null(out, result, false);
            if (entry_.result == Kind::Double) {
                check_finite(status, outcome.real);
                put_value(out, result, &outcome.real);
            } else {
                put_value(out, result, &outcome.integer);
            }
            return;
        }
        if (!outcome.block) {
            set_null(out, result, true);
            return;
        }
        // The block goes back to the module's allocator whatever happens.
        std::unique_ptr<void, void (*)(void*)> block(outcome.block, &free_block);
        switch (entry_.result) {
            case Kind::Double: {
                double d;
                std::memcpy(&d, block.get(), sizeof d);
                check_finite(status, d);
                put_value(out, result, &d);
                break;
            }
            case Kind::Integer:
            case Kind::Smallint:
            case Kind::Timestamp:
            case Kind::Date:
            case Kind::Time: put_value(out, result, block.get()); break;
            case Kind::Text: {
                // Straight from the block into the VARCHAR: no other copy.
                // A text longer than the message's field fails as the
                // engine fails a long argument, never cut.
                const char* text = static_cast<const char*>(block.get());
                const std::string_view answer(text, strnlen(text, RESULT_BLOCK_SIZE));
                if (!put_text(out, result, answer)) {
                    const ISC_STATUS vector[] = {isc_arg_gds, isc_arith_except, isc_arg_gds, isc_string_truncation,
                                                 isc_arg_gds, isc_trunc_limits, isc_arg_number,
                                                 static_cast<ISC_STATUS>(result.length), isc_arg_number,
                                                 static_cast<ISC_STATUS>(answer.size()),
                                                 isc_arg_end};
                    raise(status, vector);
                }
                break;
            }
            case Kind::Blob:
            case Kind::AnyValue: raise_message(status, name_ + ": no block result of this kind");
        }
        set_null(out, result, false);
    }

    // The engine refuses a NaN or infinite double from a UDF with these
    // errors (both under "expression evaluation not supported"); the UDR
    // edition fails the statement the same way.
    void check_finite(ThrowStatusWrapper* status, double d) const {
        if (std::isnan(d)) {
            const ISC_STATUS vector[] = {isc_arg_gds, isc_expression_eval_err, isc_arg_gds, isc_udf_fp_nan,
                                         isc_arg_string, reinterpret_cast<ISC_STATUS>(name_.c_str()), isc_arg_end};
            raise(status, vector);
        }
        if (std::isinf(d)) {
            const ISC_STATUS vector[] = {isc_arg_gds, isc_expression_eval_err, isc_arg_gds, isc_udf_fp_overflow,
                                         isc_arg_string, reinterpret_cast<ISC_STATUS>(name_.c_str()), isc_arg_end};
            raise(status, vector);
        }
    }

    const Entry& entry_;
    std::string name_;
    MessageLayout in_;
    MessageLayout out_;
    std::size_t scratch_size_ = 0;
    bool uses_blobs_ = false;
};

class Factory final : public Firebird::IUdrFunctionFactoryImpl<Factory, ThrowStatusWrapper> {
public:
    explicit Factory(const Entry& entry) : entry_(entry) {}

    void dispose() override {}  // the factories live as long as the module

    // Asks for the messages the adapter reads and writes, whatever the
    // declaration says: the engine converts the declared types into them.
    // A declaration it cannot serve fails here, naming what it needs.
    void setup(ThrowStatusWrapper* status, IExternalContext*, IRoutineMetadata* metadata, IMetadataBuilder* in,
               IMetadataBuilder* out) override {
        const RoutineShapes shapes = shapes_of(status, entry_, metadata);
        shape_message(status, in, shapes.in);
        shape_message(status, out, shapes.out);
        const std::string name = routine_name(status, metadata);
        Ref<IMessageMetadata> declared_in(metadata->getInputMetadata(status));
        Ref<IMessageMetadata> declared_out(metadata->getOutputMetadata(status));
        check_replay(status, in, declared_in.get(), shapes.in, name);
        check_replay(status, out, declared_out.get(), shapes.out, name);
    }

    IExternalFunction* newItem(ThrowStatusWrapper* status, IExternalContext*, IRoutineMetadata* metadata) override {
        return new Function(status, entry_, metadata);
    }

private:
    const Entry& entry_;
};

}  // namespace
}  // namespace velmo::udr

// The UDR engine calls this once after loading the module; it registers
// one factory per entry point (each catalogue row and its UTF-8 twin) under
// its entry-point name, the name after the '!' of an EXTERNAL NAME.
extern "C" FB_DLL_EXPORT FB_BOOLEAN* FB_UDR_PLUGIN_ENTRY_POINT(IStatus* status, FB_BOOLEAN* their_unload_flag,
                                                                IUdrPlugin* plugin) {
    static std::deque<velmo::udr::Factory> factories = [] {
        std::deque<velmo::udr::Factory> all;
        for (const velmo::Entry* e : velmo::entry_points()) all.emplace_back(*e);
        return all;
    }();
    Firebird::CheckStatusWrapper checked(status);
    std::size_t i = 0;
    for (const velmo::Entry* e : velmo::entry_points()) {
        plugin->registerFunction(&checked, e->entry_point, &factories[i++]);
        if (checked.getState() & IStatus::STATE_ERRORS) return nullptr;
    }

    // Tells the engine when the module goes away before it unloads it.
    struct UnloadDetector {
        FB_BOOLEAN mine = FB_FALSE;
        FB_BOOLEAN* theirs;
        explicit UnloadDetector(FB_BOOLEAN* t) : theirs(t) {}
        ~UnloadDetector() {
            if (!mine) *theirs = FB_TRUE;
        }
    };
    static UnloadDetector detector(their_unload_flag);
    return &detector.mine;
}
