// The catalogue of entry points: one row per SQL function, with the argument
// and result kinds deduced from the C++ signature, so a declaration can never
// disagree with the code. The SQL scripts, the engine smoke tests and the
// export check are all generated from these rows.
#pragma once

#include "frame/frame.hpp"

#include <array>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

namespace velmo {

// AnyValue is an argument only: whatever the caller passes, declared as a
// text the engine converts every type to.
enum class Kind { Integer, Smallint, Double, Timestamp, Date, Time, Text, Blob, AnyValue };

// How the value travels back: in a result block the engine frees, by value,
// or written through the trailing blob argument.
enum class Passing { Block, ByValue, BlobParameter };

// The character set a row's text is declared with, so that the engine hands
// the function the bytes its tables are made for.
enum class Charset { Latin1, Win1251, Utf8 };

struct Entry;

struct Options {
    // Entry point where the C++ symbol must differ: a name that a system
    // library already exports (getrandom) is built as velmo_<name> and takes
    // its entry-point name only in the shared library's link.
    const char* entry_point = nullptr;
    const char* sql_name = nullptr;   // SQL name where it differs from the entry point
    int text_length = 32767;          // CSTRING length of every text argument
    int result_length = 32767;        // CSTRING length of a text result
    Charset charset = Charset::Latin1; // of every text argument and a text result
    const char* sample = nullptr;     // SQL argument list for the engine smoke call
    const char* expect = nullptr;     // the smoke call's result as the harness renders it
    bool null_tolerant = false;       // NULL arguments are values, not "return NULL"
    // No arguments and the same answer on every call (a constant): declared
    // DETERMINISTIC wherever the edition has the clause (the UDR package).
    bool deterministic = false;
    // For the reference: the SQL arguments' names in order ("moment, days")
    // and what the function gives, including the base of its positions and
    // what bad input gives. NULL handling and the example (sample → expect)
    // are added from the row itself.
    const char* params = nullptr;
    const char* doc = nullptr;
    // Replaces the reference's generated NULL sentence where only some
    // arguments are required.
    const char* null_rule = nullptr;
    // Completes the reference's generated character-set line where a row's
    // text means more than its declared character set says.
    const char* charset_note = nullptr;
    // The words a user looks under for this function's task, comma-separated
    // ("round, money"): English names beside German ones, the built-ins'
    // names, the task itself. They make the reference's task index.
    const char* search = nullptr;
    // The row's UTF-8 twin (VELMO_UTF8_TWIN): the same function counted in
    // characters, declared UTF8 in scripts of its own. It shares this row's
    // parameters, NULL rule, search words and lengths; its own options hold
    // its sample, answer and what it adds to the description.
    const Entry* utf8 = nullptr;
};

// What one call handed back: the block (or nullptr) for block results, the
// value itself for by-value results; nothing for blob-parameter results.
struct Outcome {
    void* block = nullptr;
    double real = 0;
    int integer = 0;
};

struct Entry {
    const char* entry_point;
    const char* symbol;  // the C++ function's own name
    Kind result;
    Passing passing;
    std::span<const Kind> args;
    Options options;
    // Calls the function with every argument NULL (a blob argument: a record
    // with a null handle); true when it answered NULL. A blob result goes to
    // a record that takes the segments and drops them; true when the writer
    // answered with that record. Meaningful for block and blob results.
    bool (*answers_null_to_nulls)();
    // Calls the function with args[i] as its i-th argument pointer (nullptr
    // for SQL NULL); the harnesses that drive every entry point alike use it.
    Outcome (*invoke)(void* const* args);
};

struct Family {
    const char* subject;  // groups families into one SQL script per subject
    const char* title;
    std::span<const Entry> entries;
};

namespace detail {

template <class T> struct ArgKind;
template <> struct ArgKind<int*> { static constexpr Kind value = Kind::Integer; };
template <> struct ArgKind<const int*> { static constexpr Kind value = Kind::Integer; };
template <> struct ArgKind<double*> { static constexpr Kind value = Kind::Double; };
template <> struct ArgKind<const double*> { static constexpr Kind value = Kind::Double; };
template <> struct ArgKind<ISC_TIMESTAMP*> { static constexpr Kind value = Kind::Timestamp; };
template <> struct ArgKind<const ISC_TIMESTAMP*> { static constexpr Kind value = Kind::Timestamp; };
template <> struct ArgKind<SqlDate*> { static constexpr Kind value = Kind::Date; };
template <> struct ArgKind<const SqlDate*> { static constexpr Kind value = Kind::Date; };
template <> struct ArgKind<SqlTime*> { static constexpr Kind value = Kind::Time; };
template <> struct ArgKind<const SqlTime*> { static constexpr Kind value = Kind::Time; };
template <> struct ArgKind<char*> { static constexpr Kind value = Kind::Text; };
template <> struct ArgKind<const char*> { static constexpr Kind value = Kind::Text; };
template <> struct ArgKind<BLOBCALLBACK> { static constexpr Kind value = Kind::Blob; };
template <> struct ArgKind<const AnyValue*> { static constexpr Kind value = Kind::AnyValue; };

template <class R> struct ResultKind;
template <> struct ResultKind<int*> { static constexpr Kind kind = Kind::Integer; static constexpr Passing passing = Passing::Block; };
template <> struct ResultKind<short*> { static constexpr Kind kind = Kind::Smallint; static constexpr Passing passing = Passing::Block; };
template <> struct ResultKind<double*> { static constexpr Kind kind = Kind::Double; static constexpr Passing passing = Passing::Block; };
template <> struct ResultKind<ISC_TIMESTAMP*> { static constexpr Kind kind = Kind::Timestamp; static constexpr Passing passing = Passing::Block; };
template <> struct ResultKind<SqlDate*> { static constexpr Kind kind = Kind::Date; static constexpr Passing passing = Passing::Block; };
template <> struct ResultKind<SqlTime*> { static constexpr Kind kind = Kind::Time; static constexpr Passing passing = Passing::Block; };
template <> struct ResultKind<char*> { static constexpr Kind kind = Kind::Text; static constexpr Passing passing = Passing::Block; };
template <> struct ResultKind<double> { static constexpr Kind kind = Kind::Double; static constexpr Passing passing = Passing::ByValue; };
template <> struct ResultKind<int> { static constexpr Kind kind = Kind::Integer; static constexpr Passing passing = Passing::ByValue; };
// A blob writer writes its result through its last (blob) argument and
// returns that record (or nothing).
template <> struct ResultKind<BLOBCALLBACK> { static constexpr Kind kind = Kind::Blob; static constexpr Passing passing = Passing::BlobParameter; };
template <> struct ResultKind<void> { static constexpr Kind kind = Kind::Blob; static constexpr Passing passing = Passing::BlobParameter; };

// SQL NULL as each argument kind receives it.
inline blobcallback null_blob_record{};
template <class A>
A null_argument() {
    if constexpr (std::is_same_v<A, BLOBCALLBACK>) return &null_blob_record;
    else return nullptr;
}

// A blob result record that accepts every segment and keeps none.
inline void drop_segment(void*, const ISC_UCHAR*, ISC_USHORT) {}
inline int dropped_blob_handle = 0;
inline blobcallback dropping_blob_record{nullptr, &dropped_blob_handle, 0, 0, 0, &drop_segment, nullptr};

template <class F> struct Signature;
template <class R, class... A>
struct Signature<R (*)(A...)> {
    using Result = R;
    static constexpr std::array<Kind, sizeof...(A)> args{ArgKind<A>::value...};

    // The I-th argument of a null call of a blob writer: its last argument
    // is the result record.
    template <std::size_t I, class T>
    static T writer_argument() {
        if constexpr (I + 1 == sizeof...(A)) return &dropping_blob_record;
        else return null_argument<T>();
    }
    // True when the writer returned its result record (or nothing).
    template <R (*Fn)(A...), std::size_t... I>
    static bool call_writer_with_nulls(std::index_sequence<I...>) {
        if constexpr (std::is_void_v<R>) {
            Fn(writer_argument<I, A>()...);
            return true;
        } else {
            return Fn(writer_argument<I, A>()...) == &dropping_blob_record;
        }
    }

    template <R (*Fn)(A...)>
    static bool answers_null_to_nulls() {
        if constexpr (std::is_void_v<R> || std::is_same_v<R, BLOBCALLBACK>) {
            return call_writer_with_nulls<Fn>(std::index_sequence_for<A...>{});
        } else if constexpr (std::is_pointer_v<R>) {
            R r = Fn(null_argument<A>()...);
            if (r) free_block(r);
            return r == nullptr;
        } else {
            return false;
        }
    }

    template <R (*Fn)(A...)>
    static Outcome invoke([[maybe_unused]] void* const* args) {
        return call<Fn>(args, std::index_sequence_for<A...>{});
    }

private:
    template <R (*Fn)(A...), std::size_t... I>
    static Outcome call([[maybe_unused]] void* const* args, std::index_sequence<I...>) {
        Outcome out;
        if constexpr (std::is_void_v<R>) {
            Fn(static_cast<A>(args[I])...);
        } else if constexpr (std::is_pointer_v<R>) {
            out.block = static_cast<void*>(Fn(static_cast<A>(args[I])...));
        } else if constexpr (std::is_floating_point_v<R>) {
            out.real = Fn(static_cast<A>(args[I])...);
        } else {
            out.integer = Fn(static_cast<A>(args[I])...);
        }
        return out;
    }
};

}  // namespace detail

template <auto Fn>
constexpr Entry make_entry(const char* symbol, Options options) {
    using Sig = detail::Signature<decltype(Fn)>;
    using Res = detail::ResultKind<typename Sig::Result>;
    return Entry{options.entry_point ? options.entry_point : symbol, symbol, Res::kind, Res::passing,
                 std::span<const Kind>(Sig::args), options,
                 &Sig::template answers_null_to_nulls<Fn>, &Sig::template invoke<Fn>};
}

// All families, in the order of families.def.
std::span<const Family* const> catalogue();

// Every entry point the libraries serve and export: each row, then its UTF-8
// twin where it has one.
std::span<const Entry* const> entry_points();

}  // namespace velmo

// One catalogue row: VELMO_FN(addday) or VELMO_FN(upper, .sample = "'abc'").
#define VELMO_FN(fn, ...) ::velmo::make_entry<&fn>(#fn, ::velmo::Options{__VA_ARGS__})

// A row's UTF-8 twin, written before its family:
// VELMO_UTF8_TWIN(u_left, .sample = "'Łódź', 1", .expect = "Ł"), and
// `.utf8 = &u_left_twin` in the row of left.
#define VELMO_UTF8_TWIN(fn, ...)                                                                   \
    namespace velmo::catalog {                                                                     \
    constexpr ::velmo::Entry fn##_twin =                                                           \
        ::velmo::make_entry<&fn>(#fn, ::velmo::Options{.charset = ::velmo::Charset::Utf8, __VA_ARGS__}); \
    }

// Publishes a family's rows under `id`; list `id` in registry/families.def.
#define VELMO_FAMILY(id, subject, title, ...)                              \
    namespace velmo::catalog {                                             \
    constexpr ::velmo::Entry id##_entries[] = {__VA_ARGS__};               \
    extern const ::velmo::Family id;                                       \
    const ::velmo::Family id{subject, title, id##_entries};                \
    }
