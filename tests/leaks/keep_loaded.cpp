// Preloaded into the programs the leak check runs: opens velmo's libraries
// (the UDF library and the UDR module) once more, privately (so none of their
// symbols can stand in for the process's own), so that they stay mapped
// after the engine lets go of them and the sanitizer can name their frames
// at exit.
#include <dlfcn.h>

#include <cstdlib>
#include <initializer_list>

namespace {
struct KeepLoaded {
    KeepLoaded() {
        for (const char* variable : {"VELMO_UDF_PATH", "VELMO_UDR_PATH"})
            if (const char* path = std::getenv(variable)) dlopen(path, RTLD_NOW | RTLD_LOCAL);
    }
} keep_loaded;
}  // namespace
