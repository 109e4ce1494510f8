// Writes the SQL scripts generated from the catalogue into a folder.
#include "registry/reference.hpp"
#include "registry/sql_script.hpp"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

// A missing parent folder leaves the stream failed, so the insertion does nothing and the result
// is false; binary mode keeps line ends exactly as generated.
bool write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--link") {
        // The && stops after a failed first write, so the version script is then not attempted.
        return write(argv[2], velmo::alias_linker_script()) && write(argv[3], velmo::alias_version_script()) ? 0 : 1;
    }
    if (argc == 3 && std::string(argv[1]) == "--reference") return write(argv[2], velmo::generate_reference()) ? 0 : 1;
    // The UDR package script for texts of up to N bytes.
    if (argc == 4 && std::string(argv[1]) == "--udr-capacity") {
        // Digits only: no sign, no blank, nothing after them.
        const std::string_view digits = argv[2];
        int capacity = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), capacity);
        // from_chars stops at the first character it cannot use: "12k" yields 12 with end at the
        // k, so the end test rejects it. "-5" parses whole and fails the lower bound; empty or
        // overflowing text sets error.
        if (error != std::errc() || end != digits.data() + digits.size() || capacity < 1 ||
            capacity > velmo::FULL_CAPACITY) {
            std::fprintf(stderr, "the capacity is a number of bytes from 1 to %d\n", velmo::FULL_CAPACITY);
            // Status 2 marks bad arguments, 1 a failed write.
            return 2;
        }
        return write(argv[3], velmo::package_script(capacity)) ? 0 : 1;
    }
    if (argc != 2) {
        std::fprintf(stderr,
                     "usage: %s OUTPUT_FOLDER | --link ALIASES_SCRIPT VERSION_SCRIPT | --reference FILE"
                     " | --udr-capacity BYTES FILE\n",
                     argv[0]);
        return 2;
    }
    std::filesystem::path folder = argv[1];
    // Output streams do not create folders, so this must precede the writes; an existing folder is
    // accepted.
    std::filesystem::create_directories(folder);
    // The first failure ends the run, leaving scripts already written in place.
    for (const auto& [file, text] : velmo::generate_scripts())
        if (!write(folder / file, text)) return 1;
    return 0;
}
