// Texts for string tests: arguments in heap buffers of exactly their length
// plus the NUL (so the sanitizers see any read past the end), and results
// read back as bytes.
#pragma once

#include "support/moments.hpp"

#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace velmo::test {

class ExactText {
public:
    explicit ExactText(std::string_view s) : bytes_(new char[s.size() + 1]) {
        std::memcpy(bytes_.get(), s.data(), s.size());
        bytes_[s.size()] = '\0';
    }
    operator const char*() const { return bytes_.get(); }

private:
    std::unique_ptr<char[]> bytes_;
};

// The text of a result block, or "<null>"; the block is freed.
inline std::string text_of(char* block) {
    auto owned = take(block);
    return owned ? std::string(owned.get()) : "<null>";
}
inline std::string int_of(int* block) {
    auto owned = take(block);
    return owned ? std::to_string(*owned) : "<null>";
}

}  // namespace velmo::test
