// The UDR edition: every catalogue row registered with the engine's UDR
// engine under its entry point's name. One generic adapter serves them all:
// it turns the engine's input message into the entry point's argument
// pointers (a null flag becomes a null pointer, VARCHAR becomes
// NUL-terminated text), calls the row's invoker and writes the result into
// the output message, giving the result block back to the module's
// allocator.
#include "registry/registry.hpp"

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

// Text travels in the messages as character set OCTETS: the declared
// ISO8859_1 (or other) parameter has already transliterated it, so the
// module sees the bytes of the declared set. In the benchmark OCTETS costs
// the engine as little as NONE or less, the declared set more.
constexpr unsigned MESSAGE_CHARSET = 1;  // OCTETS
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

std::size_t sql_arity(const Entry& e) { return e.args.size() - (e.passing == Passing::BlobParameter ? 1 : 0); }

// The message type the adapter reads or writes for a kind.
// The declared length of a text stands, whatever the package's capacity:
// the adapter reads it from the message.
void force_type(ThrowStatusWrapper* status, IMetadataBuilder* builder, unsigned index, Kind kind) {
    switch (kind) {
        case Kind::Integer: builder->setType(status, index, SQL_LONG); builder->setScale(status, index, 0); break;
        case Kind::Smallint: builder->setType(status, index, SQL_SHORT); builder->setScale(status, index, 0); break;
        case Kind::Double: builder->setType(status, index, SQL_DOUBLE); break;
        case Kind::Timestamp: builder->setType(status, index, SQL_TIMESTAMP); break;
        case Kind::Date: builder->setType(status, index, SQL_TYPE_DATE); break;
        case Kind::Time: builder->setType(status, index, SQL_TYPE_TIME); break;
        case Kind::Text:
            builder->setType(status, index, SQL_VARYING);
            builder->setCharSet(status, index, MESSAGE_CHARSET);
            break;
        case Kind::Blob: builder->setType(status, index, SQL_BLOB); break;
        case Kind::AnyValue:  // only whether it is NULL matters
            builder->setType(status, index, SQL_VARYING);
            builder->setCharSet(status, index, MESSAGE_CHARSET);
            break;
    }
}

struct Slot {
    unsigned offset = 0;
    unsigned null_offset = 0;
    unsigned length = 0;  // bytes of a VARCHAR's text
};

Slot slot_of(ThrowStatusWrapper* status, IMessageMetadata* message, unsigned index) {
    return Slot{message->getOffset(status, index), message->getNullOffset(status, index),
                message->getLength(status, index)};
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
    Function(ThrowStatusWrapper* status, const Entry& entry, IRoutineMetadata* metadata) : entry_(entry) {
        const char* package = metadata->getPackage(status);
        name_ = std::string(package && *package ? std::string(package) + "." : "") + metadata->getName(status);
        IMessageMetadata* in = metadata->getInputMetadata(status);
        IMessageMetadata* out = metadata->getOutputMetadata(status);
        try {
            for (unsigned i = 0; i < sql_arity(entry); ++i) {
                args_.push_back(slot_of(status, in, i));
                if (entry.args[i] == Kind::Text) scratch_size_ += args_.back().length + 1;
                if (entry.args[i] == Kind::Blob) uses_blobs_ = true;
            }
            if (entry.passing == Passing::BlobParameter) uses_blobs_ = true;
            result_ = slot_of(status, out, 0);
        } catch (...) {
            in->release();
            out->release();
            throw;
        }
        in->release();
        out->release();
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
        for (std::size_t i = 0; i < args_.size(); ++i)
            if (entry_.args[i] == Kind::Blob)
                args[i] = blobs.open(status, in + args_[i].offset, *reinterpret_cast<const short*>(in + args_[i].null_offset));
        if (entry_.passing != Passing::BlobParameter) {
            const Outcome outcome = entry_.invoke(args);
            blobs.check(status);
            write_result(status, outcome, out);
            return;
        }
        // A blob result is never NULL: the blob the function wrote, maybe empty.
        args[args_.size()] = blobs.create(status);
        entry_.invoke(args);
        blobs.check(status);
        blobs.finish(status, reinterpret_cast<ISC_QUAD*>(out + result_.offset));
        *reinterpret_cast<short*>(out + result_.null_offset) = 0;
    }

private:
    // Argument pointers into the input message; text as NUL-terminated copies.
    void take_arguments(unsigned char* in, void** args) const {
        char* scratch = scratch_size_ ? text_scratch(scratch_size_) : nullptr;
        for (std::size_t i = 0; i < args_.size(); ++i) {
            const Slot& s = args_[i];
            if (*reinterpret_cast<const short*>(in + s.null_offset)) {
                args[i] = nullptr;
            } else if (entry_.args[i] == Kind::Text) {
                std::uint16_t n;
                std::memcpy(&n, in + s.offset, sizeof n);
                std::memcpy(scratch, in + s.offset + sizeof n, n);
                scratch[n] = '\0';
                args[i] = scratch;
                scratch += n + 1;
            } else {
                args[i] = in + s.offset;
            }
        }
    }

    void write_result(ThrowStatusWrapper* status, const Outcome& outcome, unsigned char* out) const {
        short& null_flag = *reinterpret_cast<short*>(out + result_.null_offset);
        unsigned char* value = out + result_.offset;
        if (entry_.passing == Passing::ByValue) {
            null_flag = 0;
            if (entry_.result == Kind::Double) {
                check_finite(status, outcome.real);
                std::memcpy(value, &outcome.real, sizeof outcome.real);
            } else {
                std::memcpy(value, &outcome.integer, sizeof outcome.integer);
            }
            return;
        }
        if (!outcome.block) {
            null_flag = -1;
            return;
        }
        // The block goes back to the module's allocator whatever happens.
        std::unique_ptr<void, void (*)(void*)> block(outcome.block, &free_block);
        null_flag = 0;
        switch (entry_.result) {
            case Kind::Integer: std::memcpy(value, block.get(), sizeof(int)); break;
            case Kind::Smallint: std::memcpy(value, block.get(), sizeof(short)); break;
            case Kind::Double: {
                double d;
                std::memcpy(&d, block.get(), sizeof d);
                check_finite(status, d);
                std::memcpy(value, &d, sizeof d);
                break;
            }
            case Kind::Timestamp: std::memcpy(value, block.get(), sizeof(ISC_TIMESTAMP)); break;
            case Kind::Date: std::memcpy(value, block.get(), sizeof(ISC_DATE)); break;
            case Kind::Time: std::memcpy(value, block.get(), sizeof(ISC_TIME)); break;
            case Kind::Text: {
                // Straight from the block into the VARCHAR: no other copy.
                // A text longer than the declared result fails as the
                // engine fails a long argument, never cut.
                const char* text = static_cast<const char*>(block.get());
                std::size_t n = strnlen(text, result_.length + 1);
                if (n > result_.length) {
                    const ISC_STATUS vector[] = {isc_arg_gds, isc_arith_except, isc_arg_gds, isc_string_truncation,
                                                 isc_arg_gds, isc_trunc_limits, isc_arg_number,
                                                 static_cast<ISC_STATUS>(result_.length), isc_arg_number,
                                                 static_cast<ISC_STATUS>(strnlen(text, RESULT_BLOCK_SIZE)),
                                                 isc_arg_end};
                    raise(status, vector);
                }
                auto length = static_cast<std::uint16_t>(n);
                std::memcpy(value, &length, sizeof length);
                std::memcpy(value + sizeof length, text, n);
                break;
            }
            case Kind::Blob:
            case Kind::AnyValue: raise_message(status, name_ + ": no block result of this kind");
        }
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
    std::vector<Slot> args_;
    Slot result_;
    std::size_t scratch_size_ = 0;
    bool uses_blobs_ = false;
};

class Factory final : public Firebird::IUdrFunctionFactoryImpl<Factory, ThrowStatusWrapper> {
public:
    explicit Factory(const Entry& entry) : entry_(entry) {}

    void dispose() override {}  // the factories live as long as the module

    // Makes the messages exactly what the adapter reads and writes, whatever
    // the declaration says; a declaration of another arity is refused.
    void setup(ThrowStatusWrapper* status, IExternalContext*, IRoutineMetadata* metadata, IMetadataBuilder* in,
               IMetadataBuilder* out) override {
        std::size_t arity = sql_arity(entry_);
        IMessageMetadata* declared = metadata->getInputMetadata(status);
        unsigned count = declared->getCount(status);
        declared->release();
        if (count != arity || entry_.args.size() > MAX_ARGS)
            raise_message(status, std::string(metadata->getName(status)) + " is declared with " +
                                      std::to_string(count) + " parameters, but " + entry_.entry_point + " takes " +
                                      std::to_string(arity));
        for (unsigned i = 0; i < arity; ++i) force_type(status, in, i, entry_.args[i]);
        force_type(status, out, 0, entry_.result);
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
