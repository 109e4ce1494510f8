// The UUID generator: time-based version 1 UUIDs with the hardware address or
// a random node, and random version 4 UUIDs. Its state (nodes, clock, clock
// sequence) is process-wide and guarded by one mutex; every generator of the
// host holds a clock sequence of its own, stepped on through the state file
// "uuid.state".
#pragma once

#include "uuid/sysdep.hpp"

#include <cstdint>
#include <string>

// The in-memory UUID; multi-byte fields are native integers.
struct uuid_record {
    std::uint32_t time_low;
    std::uint16_t time_mid;
    std::uint16_t time_hi_and_version;
    std::uint8_t clock_seq_hi_and_reserved;
    std::uint8_t clock_seq_low;
    std::uint8_t node[6];
};
static_assert(sizeof(uuid_record) == 16);

namespace velmo {

// At most TICK_LIMIT + 1 UUIDs share one clock reading, and no timestamp
// handed out runs more than TICK_LIMIT ahead of the clock.
inline constexpr std::uint16_t TICK_LIMIT = 1024;
// Later saves of the state file come at most this often (10 seconds).
inline constexpr uuid_time_t SAVE_INTERVAL = 100000000;
// The state file's exact size: timestamp (8), node (6), clock sequence (2),
// all little-endian.
inline constexpr std::size_t STATE_FILE_SIZE = 16;

// "$TMP/uuid.state", else "$TEMP/uuid.state", else "/tmp/uuid.state".
std::string state_file_path();

// Where the generator reads the time and how it waits for the time to move.
// The generator never holds its lock while it pauses.
class GeneratorClock {
public:
    virtual uuid_time_t read() = 0;
    virtual void pause() = 0;

protected:
    ~GeneratorClock() = default;
};
// Puts `clock` behind the generator (nullptr: the system clock again); the
// next version 1 UUID takes a new clock sequence. For tests.
void use_generator_clock(GeneratorClock* clock);
// Puts the user's own folder of the last resort, velmo-uuid-<uid>, under
// `parent` instead of /tmp (nullptr: /tmp again), so that what lies in the
// machine's /tmp decides nothing in a test. For tests.
void use_fallback_parent(const char* parent);

}  // namespace velmo

// A new version 1 UUID; random_node 0 takes eth0's hardware address, any other
// value the process's random node. Always 1.
VELMO_EXPORT int uuid_create_v1(uuid_record* uuid, int random_node);
// A new version 4 UUID from the kernel's random generator. Always 1.
VELMO_EXPORT int uuid_create_v4(uuid_record* uuid);
// The hardware node (random 0) or the random node (bit 0x80 of the first
// byte set); without an eth0 address both are the random node.
VELMO_EXPORT void get_ieee_node_identifier(unsigned char node[6], int random);
