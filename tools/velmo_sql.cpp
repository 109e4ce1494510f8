// Writes the SQL scripts generated from the catalogue into a folder.
#include "registry/sql_script.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    for (const auto& [file, text] : velmo::generate_scripts()) {
        std::ofstream out(folder / file, std::ios::binary);
        out << text;
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", (folder / file).c_str());
            return 1;
        }
    }
    return 0;
}
