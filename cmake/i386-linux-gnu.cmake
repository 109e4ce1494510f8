# The 32-bit x86 build of the same sources (the server's own platform):
#   cmake -S . -B build-i386 --toolchain cmake/i386-linux-gnu.cmake
# Doubles are computed in SSE2, so they round as on x86-64; long double stays
# the x87 80-bit format wherever the library asks for extended precision.
# The host runs the 32-bit programs natively (the generator, the tests), so
# this is no cross build.
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_CXX_FLAGS_INIT "-m32 -msse2 -mfpmath=sse")
set(CMAKE_C_FLAGS_INIT "-m32 -msse2 -mfpmath=sse")
foreach(kind EXE SHARED MODULE)
  set(CMAKE_${kind}_LINKER_FLAGS_INIT -m32)
endforeach()
