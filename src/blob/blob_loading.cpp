// Files of the server machine loaded into blobs, within the folders that the
// library's settings file allows.
#include "blob/blob_loading.hpp"

#include "frame/blob_io.hpp"
#include "registry/registry.hpp"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <strings.h>

namespace velmo {
namespace {

constexpr std::size_t LOAD_BUFFER_SIZE = 4096;
constexpr std::string_view ACCESS_KEY = "BlobLoadAccess";
constexpr std::string_view LIMIT_KEY = "BlobLoadMaxSize";

// File systems whose files are made up by the kernel as they are read
// (procfs, sysfs and their kind): their sizes say nothing, some never end.
constexpr unsigned long GENERATED_FILE_SYSTEMS[] = {
    0x9fa0,      // proc
    0x62656572,  // sysfs
    0x64626720,  // debugfs
    0x74726163,  // tracefs
    0x73636673,  // securityfs
    0x27e0eb,    // cgroup
    0x63677270,  // cgroup2
    0x62656570,  // configfs
    0xcafe4a11,  // bpf
    0x6165676c,  // pstore
    0xde5e81e4,  // efivarfs
    0xf97cff8c,  // selinuxfs
    0x65735543,  // fusectl
    0x1cd1,      // devpts
};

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

bool generated_file_system(int fd) {
    struct statfs fs;
    if (fstatfs(fd, &fs) != 0) return true;
    for (unsigned long magic : GENERATED_FILE_SYSTEMS)
        if (static_cast<unsigned long>(fs.f_type) == magic) return true;
    return false;
}

// "64M" and the like: bytes, or with the suffix K, M or G; nullopt when it
// is no such number.
std::optional<std::uint64_t> parse_size(std::string_view value) {
    std::uint64_t n = 0;
    std::size_t i = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
        if (n > (UINT64_MAX - 9) / 10) return std::nullopt;
        n = n * 10 + static_cast<unsigned>(value[i] - '0');
    }
    if (i == 0) return std::nullopt;
    std::string_view suffix = trimmed(value.substr(i));
    unsigned shift = 0;
    if (suffix.size() == 1) {
        switch (suffix[0]) {
            case 'k': case 'K': shift = 10; break;
            case 'm': case 'M': shift = 20; break;
            case 'g': case 'G': shift = 30; break;
            default: return std::nullopt;
        }
    } else if (!suffix.empty()) {
        return std::nullopt;
    }
    if (n > (UINT64_MAX >> shift)) return std::nullopt;
    return n << shift;
}

// Up to `size` bytes, fewer only at the end of the file or on an error.
std::size_t read_up_to(int fd, char* buffer, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
        ssize_t n = read(fd, buffer + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    return got;
}

// A regular file the policy allows, opened for reading; -1 otherwise. The
// check is made on the file actually opened, so a link swapped in between
// cannot lead out of the folders; a FIFO cannot block the open. `size` is
// the file's size at the check.
int open_allowed(const char* path, const LoadPolicy& policy, std::uint64_t& size) {
    if (policy.access == FileAccess::None || !path) return -1;
    if (policy.access == FileAccess::Restrict) {
        // Nothing outside the folders is even opened.
        char resolved[PATH_MAX];
        if (!realpath(path, resolved) || !inside_allowed_folder(resolved, policy)) return -1;
    }
    int fd = open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat info;
    bool allowed = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && !generated_file_system(fd) &&
                   static_cast<std::uint64_t>(info.st_size) <= policy.max_bytes &&
                   (policy.access == FileAccess::Full || inside_allowed_folder(opened_path(fd), policy));
    if (!allowed) {
        close(fd);
        return -1;
    }
    size = static_cast<std::uint64_t>(info.st_size);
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
        if (equals == std::string_view::npos) continue;
        const std::string_view key = trimmed(line.substr(0, equals)), value = trimmed(line.substr(equals + 1));
        if (same_word(key, ACCESS_KEY)) {
            LoadPolicy access = parse_value(value, base_folder);
            policy.access = access.access;
            policy.folders = std::move(access.folders);
        } else if (same_word(key, LIMIT_KEY)) {
            policy.max_bytes = parse_size(value).value_or(DEFAULT_LOAD_LIMIT);
        }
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
    std::uint64_t remaining = 0;
    int fd = open_allowed(path, policy, remaining);
    if (fd < 0) return;
    if (char* buffer = static_cast<char*>(std::malloc(LOAD_BUFFER_SIZE))) {
        // Never past the size the file had when opened: a file that grows
        // while it is read ends there.
        std::size_t got;
        do {
            const std::size_t want = remaining < LOAD_BUFFER_SIZE ? static_cast<std::size_t>(remaining) : LOAD_BUFFER_SIZE;
            got = read_up_to(fd, buffer, want);
            remaining -= got;
            out.write({buffer, got});
        } while (got == LOAD_BUFFER_SIZE);
        std::free(buffer);
    }
    close(fd);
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
             .doc = "The bytes of a regular file of the server machine, in segments of 4096 bytes, when the BlobLoadAccess setting in the .conf file beside the library allows it (None by default, Restrict with folders, Full) and the file is at most BlobLoadMaxSize bytes (64M by default); otherwise an empty blob. Files of procfs, sysfs and the like, devices and FIFOs are never read, and a file is read only up to the size it had when opened.",
             .charset_note = "So a file name beyond ASCII passes in its UTF-8 bytes from a UTF8 database.",
             .search = "read file, load file, import"))
