// Building and showing engine date values in tests.
#pragma once

#include "frame/frame.hpp"

#include <memory>
#include <string>

namespace velmo::test {

ISC_TIMESTAMP ts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ticks = 0);
SqlDate date(int year, int month, int day);
SqlTime time(int hour, int minute, int second, int ticks = 0);

// "YYYY-MM-DD HH:MM:SS.ffff", the engine's own rendering.
std::string show(const ISC_TIMESTAMP& t);
std::string show(const SqlDate& d);
std::string show(const SqlTime& t);

// Owns a result block returned by an entry point (outside the server blocks
// come from malloc).
struct FreeBlock {
    void operator()(void* p) const { std::free(p); }
};
template <class T>
using Block = std::unique_ptr<T, FreeBlock>;
template <class T>
Block<T> take(T* p) { return Block<T>(p); }

}  // namespace velmo::test
