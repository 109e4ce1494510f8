// The function reference (docs/reference.md), generated from the catalogue:
// every SQL function with its arguments, result, NULL rule, what it gives and
// an example that the engine tests run.
#pragma once

#include <span>
#include <string>

namespace velmo {

std::string generate_reference();

// What a careful user would otherwise find out the hard way, with the better
// way. The reference lists them; the engine test runs every call and checks
// that it shows what the reference says. A call that starts with CREATE is a
// statement: `shows` is then part of the error it fails with, and the better
// statement must succeed.
struct Surprise {
    const char* search;        // words for the task index ("completed years")
    const char* functions;     // the functions concerned, as in the reference
    const char* what;          // the behaviour, stated exactly
    const char* call;          // an SQL expression (or statement) showing it
    const char* shows;         // its answer as the engine test renders it
    const char* better;        // the better way
    const char* better_call;   // an SQL expression (or statement) doing it; may be null
    const char* better_shows;  // its answer
    // Shown only where texts reach 32765 bytes: not in the short UDR package,
    // which refuses a longer text with "string right truncation".
    bool needs_full_capacity = false;
};
std::span<const Surprise> surprises();

// How to get text of another character set through the Latin-1 functions. The
// engine test runs each call in a UTF8 database over a UTF8 connection.
struct Recipe {
    const char* search;  // words for the task index
    const char* near;    // the subject or family title it is pointed to from
    const char* title;
    const char* text;
    const char* call;    // may be null
    const char* shows;
};
std::span<const Recipe> recipes();

}  // namespace velmo
