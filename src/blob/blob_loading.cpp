// Files of the server machine loaded into blobs, within the folders that the
// library's settings file allows.
#include "blob/blob_loading.hpp"

#include "frame/blob_io.hpp"
#include "registry/registry.hpp"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <strings.h>

namespace velmo {
namespace {

constexpr std::size_t LOAD_BUFFER_SIZE = 4096;
constexpr std::string_view ACCESS_KEY = "BlobLoadAccess";

std::string_view trimmed(std::string_view s) {
    const char* blanks = " \t\r\n";
    std::size_t first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

bool same_word(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// The folder with every link resolved; empty when it does not exist.
std::string resolved_folder(std::string_view folder, const std::string& base_folder) {
    std::string path(folder);
    if (path.empty()) return {};
    if (path[0] != '/') path = base_folder + "/" + path;
    char resolved[PATH_MAX];
    if (!realpath(path.c_str(), resolved)) return {};
    return resolved;
}

LoadPolicy parse_value(std::string_view value, const std::string& base_folder) {
    LoadPolicy policy;
    std::size_t word_end = value.find_first_of(" \t");
    std::string_view word = value.substr(0, word_end);
    std::string_view rest = word_end == std::string_view::npos ? std::string_view() : trimmed(value.substr(word_end));
    if (same_word(word, "Full") && rest.empty()) policy.access = FileAccess::Full;
    if (same_word(word, "Restrict")) {
        policy.access = FileAccess::Restrict;
        while (!rest.empty()) {
            std::size_t cut = rest.find(';');
            std::string folder = resolved_folder(trimmed(rest.substr(0, cut)), base_folder);
            if (!folder.empty()) policy.folders.push_back(folder);
            rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
        }
    }
    return policy;
}

// True when `path` (without links) lies inside one of the folders.
bool inside_allowed_folder(const std::string& path, const LoadPolicy& policy) {
    for (const std::string& folder : policy.folders) {
        std::string prefix = folder == "/" ? folder : folder + "/";
        if (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0) return true;
    }
    return false;
}

// The path the kernel opened for `fd`, every link resolved.
std::string opened_path(int fd) {
    char link[64], target[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, target, sizeof target);
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof target) return {};
    return std::string(target, static_cast<std::size_t>(n));
}

// A regular file the policy allows, opened for reading; -1 otherwise. The
// check is made on the file actually opened, so a link swapped in between
// cannot lead out of the folders; a FIFO cannot block the open.
int open_allowed(const char* path, const LoadPolicy& policy) {
    if (policy.access == FileAccess::None || !path) return -1;
    if (policy.access == FileAccess::Restrict) {
        // Nothing outside the folders is even opened.
        char resolved[PATH_MAX];
        if (!realpath(path, resolved) || !inside_allowed_folder(resolved, policy)) return -1;
    }
    int fd = open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat info;
    bool allowed = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                   (policy.access == FileAccess::Full || inside_allowed_folder(opened_path(fd), policy));
    if (!allowed) {
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

// The line without its comment: a '#' at the start or after a blank starts
// one, so "Restrict /srv/import # note" names one folder, while a '#' inside
// a word ("/srv/a#b") stays part of it.
std::string_view without_comment(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
    return line;
}

LoadPolicy parse_load_policy(std::string_view settings, const std::string& base_folder) {
    LoadPolicy policy;
    while (!settings.empty()) {
        std::size_t end = settings.find('\n');
        std::string_view line = trimmed(without_comment(settings.substr(0, end)));
        settings = end == std::string_view::npos ? std::string_view() : settings.substr(end + 1);
        if (line.empty()) continue;
        std::size_t equals = line.find('=');
        if (equals == std::string_view::npos || !same_word(trimmed(line.substr(0, equals)), ACCESS_KEY)) continue;
        policy = parse_value(trimmed(line.substr(equals + 1)), base_folder);
    }
    return policy;
}

std::string settings_path() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&blob_load), &info) || !info.dli_fname || !*info.dli_fname) return {};
    std::string library = info.dli_fname;
    std::size_t slash = library.rfind('/');
    std::size_t dot = library.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = library.size();
    return library.substr(0, dot) + ".conf";
}

void load_file(const char* path, BLOBCALLBACK result, const LoadPolicy& policy) {
    BlobWriter out(result);
    if (!out.ok()) return;
    int fd = open_allowed(path, policy);
    if (fd < 0) return;
    std::FILE* file = fdopen(fd, "rb");
    if (!file) {
        close(fd);
        return;
    }
    char* buffer = static_cast<char*>(std::malloc(LOAD_BUFFER_SIZE));
    if (buffer) {
        std::size_t got;
        do {
            got = std::fread(buffer, 1, LOAD_BUFFER_SIZE, file);
            out.write({buffer, got});
        } while (got == LOAD_BUFFER_SIZE);
        std::free(buffer);
    }
    std::fclose(file);
}

namespace {

LoadPolicy load_policy() {
    std::string settings = settings_path();
    if (settings.empty()) return {};
    std::ifstream in(settings);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    std::size_t slash = settings.rfind('/');
    return parse_load_policy(text.str(), slash == std::string::npos ? "." : settings.substr(0, slash));
}

}  // namespace
}  // namespace velmo

BLOBCALLBACK blob_load(const char* path, BLOBCALLBACK result) {
    try {
        // Read on every call: a changed setting applies at once.
        velmo::load_file(path, result, velmo::load_policy());
    } catch (...) {
        // No memory for the settings: nothing is loaded.
    }
    return result;
}

VELMO_FAMILY(blob_loading, "blob", "Files loaded into blobs",
    VELMO_FN(blob_load, .sample = "'/nonexistent/velmo-sample'", .expect = "", .params = "path",
             .doc = "The bytes of a regular file of the server machine, in segments of 4096 bytes, when the BlobLoadAccess setting in the .conf file beside the library allows it (None by default, Restrict with folders, Full); otherwise an empty blob.",
             .charset_note = "So a file name beyond ASCII passes in its UTF-8 bytes from a UTF8 database.",
             .search = "read file, load file, import"))
