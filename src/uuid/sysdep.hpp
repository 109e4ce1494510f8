// What the UUID generator takes from the system: the hardware address, the
// wall clock as a UUID timestamp, seed material and the kernel's random bytes.
#pragma once

#include "frame/frame.hpp"

#include <cstddef>
#include <cstdint>

// 100-nanosecond intervals since 15 October 1582 00:00:00 UTC.
using uuid_time_t = std::uint64_t;

namespace velmo {

// The UUID timestamp of 1 January 1970 00:00:00 UTC.
inline constexpr uuid_time_t UUID_EPOCH_OFFSET = 122192928000000000ULL;
static_assert(UUID_EPOCH_OFFSET == 0x01B21DD213814000ULL);

// Fills `length` bytes from the kernel's random generator.
void random_bytes(void* out, std::size_t length);

}  // namespace velmo

// The six bytes of eth0's hardware address; 0 when found, -1 when not.
VELMO_EXPORT int get_mac_address(unsigned char node[6]);
// The wall clock as a UUID timestamp, in steps of 10 (one microsecond).
VELMO_EXPORT void get_system_time(uuid_time_t* timestamp);
// 16 bytes of seed: the MD5 digest of system figures, the time, the host
// name and random bytes of the kernel.
VELMO_EXPORT void get_random_info(unsigned char seed[16]);
