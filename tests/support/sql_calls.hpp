// SQL calls of catalogue rows as the engine programs write them: the row's
// own sample arguments, a plain value of each argument kind, or NULLs.
#pragma once

#include "registry/registry.hpp"
#include "registry/sql_names.hpp"

#include <cstddef>
#include <string>

namespace velmo::engine {

inline const char* default_sample(Kind kind) {
    switch (kind) {
        case Kind::Integer: case Kind::Smallint: return "3";
        case Kind::Double: return "2.5";
        case Kind::Timestamp: return "TIMESTAMP '2009-02-28 13:45:30'";
        case Kind::Date: return "DATE '2009-02-28'";
        case Kind::Time: return "TIME '13:45:30'";
        case Kind::Text: return "'de'";
        case Kind::Blob: return "CAST('velmo text' AS BLOB SUB_TYPE TEXT)";
        case Kind::AnyValue: return "DATE '2009-02-28'";
    }
    return "NULL";
}

// Arguments as SQL sees them: a blob result's parameter is not passed.
inline std::size_t sql_arity(const Entry& e) {
    return e.args.size() - (e.passing == Passing::BlobParameter ? 1 : 0);
}

// The call with the row's sample arguments (a plain value per kind where it
// has none), or with every argument NULL.
inline std::string sample_call(const Entry& e, bool nulls = false) {
    std::string args;
    if (!nulls && e.options.sample) {
        args = e.options.sample;
    } else {
        for (std::size_t i = 0; i < sql_arity(e); ++i) {
            if (i) args += ", ";
            args += nulls ? "NULL" : default_sample(e.args[i]);
        }
    }
    return sql_name(e) + "(" + args + ")";
}

}  // namespace velmo::engine
