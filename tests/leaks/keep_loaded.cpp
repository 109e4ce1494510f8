// Preloaded into the leak check's isql-fb: opens velmo's library once more,
// privately (so none of its symbols can stand in for the process's own), so
// that it stays mapped after the engine lets go of it and the sanitizer can
// name its frames at exit.
#include <dlfcn.h>

#include <cstdlib>

namespace {
struct KeepLoaded {
    KeepLoaded() {
        if (const char* path = std::getenv("VELMO_UDF_PATH")) dlopen(path, RTLD_NOW | RTLD_LOCAL);
    }
} keep_loaded;
}  // namespace
