// Files of the server machine loaded into blobs, within the folders that the
// library's settings file allows.
#pragma once

#include "frame/frame.hpp"

#include <string>
#include <string_view>
#include <vector>

VELMO_EXPORT BLOBCALLBACK blob_load(const char* path, BLOBCALLBACK result);

namespace velmo {

// Which files blob_load may read, like the engine's ExternalFileAccess:
// none (the default), those inside the listed folders, or any.
enum class FileAccess { None, Restrict, Full };

struct LoadPolicy {
    FileAccess access = FileAccess::None;
    std::vector<std::string> folders;  // Restrict: absolute, without links
};

// The policy a settings text gives: its last `BlobLoadAccess = ...` line
// (None, Full, or Restrict with folders separated by ';'; relative folders
// are taken from `base_folder`). Anything unreadable means None.
LoadPolicy parse_load_policy(std::string_view settings, const std::string& base_folder);

// The settings file beside the library: its name with the suffix .conf
// (velmo_udf.conf beside velmo_udf.so). Empty when it cannot be told.
std::string settings_path();

// Loads the file into the result blob as blob_load does, under `policy`.
void load_file(const char* path, BLOBCALLBACK result, const LoadPolicy& policy);

}  // namespace velmo
