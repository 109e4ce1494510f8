// The UDR edition: every catalogue row registered with the engine's UDR
// engine under its entry point's name. One generic adapter serves them all:
// it turns the engine's input message into the entry point's argument
// pointers (a null flag becomes a null pointer, VARCHAR becomes
// NUL-terminated text), calls the row's invoker and writes the result into
// the output message, giving the result block back to the module's
// allocator.
#include "registry/registry.hpp"
#include "registry/sql_script.hpp"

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

constexpr unsigned CHARSET_OCTETS = 1;
constexpr unsigned CHARSET_ISO8859_1 = 21;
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
void force_type(ThrowStatusWrapper* status, IMetadataBuilder* builder, unsigned index, Kind kind, int text_length) {
    switch (kind) {
        case Kind::Integer: builder->setType(status, index, SQL_LONG); builder->setScale(status, index, 0); break;
        case Kind::Smallint: builder->setType(status, index, SQL_SHORT); builder->setScale(status, index, 0); break;
        case Kind::Double: builder->setType(status, index, SQL_DOUBLE); break;
        case Kind::Timestamp: builder->setType(status, index, SQL_TIMESTAMP); break;
        case Kind::Date: builder->setType(status, index, SQL_TYPE_DATE); break;
        case Kind::Time: builder->setType(status, index, SQL_TYPE_TIME); break;
        case Kind::Text:
            builder->setType(status, index, SQL_VARYING);
            builder->setLength(status, index, static_cast<unsigned>(package_text_length(text_length)));
            builder->setCharSet(status, index, CHARSET_ISO8859_1);
            break;
        case Kind::Blob: builder->setType(status, index, SQL_BLOB); break;
        case Kind::AnyValue:  // only whether it is NULL matters
            builder->setType(status, index, SQL_VARYING);
            builder->setLength(status, index, static_cast<unsigned>(MAX_VARCHAR));
            builder->setCharSet(status, index, CHARSET_OCTETS);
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
            }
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

    void execute(ThrowStatusWrapper* status, IExternalContext*, void* in_message, void* out_message) override {
        auto* in = static_cast<unsigned char*>(in_message);
        auto* out = static_cast<unsigned char*>(out_message);
        void* args[MAX_ARGS];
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
        const Outcome outcome = entry_.invoke(args);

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
                const char* text = static_cast<const char*>(block.get());
                std::size_t n = strnlen(text, result_.length + 1);
                if (n > result_.length) {
                    const ISC_STATUS vector[] = {isc_arg_gds, isc_arith_except, isc_arg_gds, isc_string_truncation,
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

private:
    // The engine refuses a NaN or infinite double from a UDF with these
    // errors; the UDR edition fails the statement the same way.
    void check_finite(ThrowStatusWrapper* status, double d) const {
        if (std::isnan(d)) {
            const ISC_STATUS vector[] = {isc_arg_gds, isc_expression_eval_err, isc_arg_gds, isc_udf_fp_nan,
                                         isc_arg_string, reinterpret_cast<ISC_STATUS>(name_.c_str()), isc_arg_end};
            raise(status, vector);
        }
        if (std::isinf(d)) {
            const ISC_STATUS vector[] = {isc_arg_gds, isc_arith_except, isc_arg_gds, isc_udf_fp_overflow,
                                         isc_arg_string, reinterpret_cast<ISC_STATUS>(name_.c_str()), isc_arg_end};
            raise(status, vector);
        }
    }

    const Entry& entry_;
    std::string name_;
    std::vector<Slot> args_;
    Slot result_;
    std::size_t scratch_size_ = 0;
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
        if (count != arity || arity > MAX_ARGS)
            raise_message(status, std::string(metadata->getName(status)) + " is declared with " +
                                      std::to_string(count) + " parameters, but " + entry_.entry_point + " takes " +
                                      std::to_string(arity));
        for (unsigned i = 0; i < arity; ++i) force_type(status, in, i, entry_.args[i], entry_.options.text_length);
        force_type(status, out, 0, entry_.result, entry_.options.result_length);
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
// one factory per catalogue row under the row's entry-point name, the
// name after the '!' of an EXTERNAL NAME.
extern "C" FB_DLL_EXPORT FB_BOOLEAN* FB_UDR_PLUGIN_ENTRY_POINT(IStatus* status, FB_BOOLEAN* their_unload_flag,
                                                                IUdrPlugin* plugin) {
    static std::deque<velmo::udr::Factory> factories = [] {
        std::deque<velmo::udr::Factory> all;
        for (const velmo::Family* family : velmo::catalogue())
            for (const velmo::Entry& e : family->entries) all.emplace_back(e);
        return all;
    }();
    Firebird::CheckStatusWrapper checked(status);
    std::size_t i = 0;
    for (const velmo::Family* family : velmo::catalogue()) {
        for (const velmo::Entry& e : family->entries) {
            plugin->registerFunction(&checked, e.entry_point, &factories[i++]);
            if (checked.getState() & IStatus::STATE_ERRORS) return nullptr;
        }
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
