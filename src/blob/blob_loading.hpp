// Files of the server machine loaded into blobs, within the folders that the
// library's settings file allows.
#pragma once

#include "frame/frame.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

VELMO_EXPORT BLOBCALLBACK blob_load(const char* path, BLOBCALLBACK result);

namespace velmo {

// Which files blob_load may read, like the engine's ExternalFileAccess:
// none (the default), those inside the listed folders, or any.
enum class FileAccess { None, Restrict, Full };

// The most bytes one call loads unless BlobLoadMaxSize says otherwise.
inline constexpr std::uint64_t DEFAULT_LOAD_LIMIT = std::uint64_t{64} << 20;

struct LoadPolicy {
    FileAccess access = FileAccess::None;
    std::vector<std::string> folders;  // Restrict: absolute, without links
    std::uint64_t max_bytes = DEFAULT_LOAD_LIMIT;  // a larger file loads nothing
};

// The policy a settings text gives: its last `BlobLoadAccess = ...` line
// (None, Full, or Restrict with folders separated by ';'; relative folders
// are taken from `base_folder`; anything unreadable means None) and its last
// `BlobLoadMaxSize = ...` line (bytes, or with the suffix K, M or G; an
// unreadable value keeps the default).
LoadPolicy parse_load_policy(std::string_view settings, const std::string& base_folder);

// The settings file beside the library: its name with the suffix .conf
// (velmo_udf.conf beside velmo_udf.so). Empty when it cannot be told.
std::string settings_path();

// Loads the file into the result blob as blob_load does, under `policy`:
// only an ordinary stored file, never more than the size it had when it was
// opened, and nothing when that size is above the policy's limit.
void load_file(const char* path, BLOBCALLBACK result, const LoadPolicy& policy);

}  // namespace velmo
