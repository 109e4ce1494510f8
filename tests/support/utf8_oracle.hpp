// Python's own str operations as the oracle of the UTF-8 twins
// (utf8_oracle.py beside this header): calls in, answers out, one a line.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace velmo::test {

inline std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// A call as the oracle reads it: the original's entry point, then each
// argument, texts as "t:<hex>", integers in decimal, separated by tabs.
// The answers come in the same notation, NULL as "NULL"; fewer answers than
// calls when python3 failed.
inline std::vector<std::string> python_answers(const std::vector<std::string>& calls, const std::string& scratch) {
    const auto input = std::filesystem::path(scratch) / "velmo_utf8_oracle_in.txt";
    {
        std::ofstream out(input, std::ios::binary);
        for (const std::string& c : calls) out << c << "\n";
    }
    const auto script = std::filesystem::path(__FILE__).parent_path() / "utf8_oracle.py";
    const std::string command = "LC_ALL=C.UTF-8 python3 '" + script.string() + "' < '" + input.string() + "'";
    std::vector<std::string> answers;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return answers;
    std::string line;
    for (int c; (c = std::fgetc(pipe)) != EOF;) {
        if (c == '\n') {
            answers.push_back(line);
            line.clear();
        } else {
            line += static_cast<char>(c);
        }
    }
    pclose(pipe);
    std::filesystem::remove(input);
    return answers;
}

}  // namespace velmo::test
