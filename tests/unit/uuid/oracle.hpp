// Runs a Python script as an independent oracle: the script reads `input` on
// its standard input (and `argument` as its first argument, when given) and
// answers one line per case.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace velmo::test {

inline std::vector<std::string> python_lines(const std::string& script, const std::string& input,
                                             const std::string& argument = "") {
    char folder[] = "/tmp/velmo_oracle_XXXXXX";
    if (!mkdtemp(folder)) {
        ADD_FAILURE() << "no scratch folder";
        return {};
    }
    std::string base = folder;
    std::ofstream(base + "/script.py") << script;
    std::ofstream(base + "/input.txt", std::ios::binary) << input;
    std::string command = "python3 " + base + "/script.py " + (argument.empty() ? "" : "'" + argument + "'") + " < " +
                          base + "/input.txt";
    std::vector<std::string> lines;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return lines;
    }
    std::string line;
    int c;
    while ((c = std::fgetc(pipe)) != EOF) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += static_cast<char>(c);
        }
    }
    EXPECT_EQ(pclose(pipe), 0) << command;
    std::remove((base + "/script.py").c_str());
    std::remove((base + "/input.txt").c_str());
    rmdir(folder);
    return lines;
}

}  // namespace velmo::test
