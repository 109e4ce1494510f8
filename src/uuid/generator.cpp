// Version 1 UUIDs are unique as long as no two share timestamp, clock
// sequence and node. Inside a process every timestamp handed out is greater
// than the one before (one mutex guards the clock and its counter). Between
// processes with the same node each process takes a clock sequence of its own:
// at its first version 1 UUID it reads the state file under an exclusive lock,
// steps the sequence and writes it back, so the next process steps further.
#include "uuid/generator.hpp"

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace velmo {
namespace {

struct generator_state {
    uuid_time_t timestamp;
    unsigned char node[6];
    std::uint16_t clock_seq;
};

pthread_mutex_t generator_mutex = PTHREAD_MUTEX_INITIALIZER;

// Everything below is guarded by generator_mutex.
bool real_inited = false;
bool real_is_random = false;  // no eth0 address: real_node is the random node
unsigned char real_node[6];
bool rand_inited = false;
unsigned char rand_node[6];

bool clock_started = false;
uuid_time_t time_last = 0;    // the last clock reading
uuid_time_t last_issued = 0;  // the last timestamp handed out

// The mirror of the state file, as last read or written.
generator_state st{};
// The process's own clock sequence, once taken from the state file.
bool sequence_owned = false;
std::uint16_t clock_seq = 0;
uuid_time_t next_save = 0;

bool fork_handlers_installed = false;

class Lock {
public:
    Lock() { pthread_mutex_lock(&generator_mutex); }
    ~Lock() { pthread_mutex_unlock(&generator_mutex); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
};

// A child of fork() is another process: it takes a clock sequence and a
// random node of its own instead of sharing its parent's.
void before_fork() { pthread_mutex_lock(&generator_mutex); }
void after_fork_in_parent() { pthread_mutex_unlock(&generator_mutex); }
void after_fork_in_child() {
    sequence_owned = false;
    rand_inited = false;
    if (real_is_random) real_inited = false;
    st = generator_state{};
    pthread_mutex_unlock(&generator_mutex);
}

void install_fork_handlers() {
    if (fork_handlers_installed) return;
    pthread_atfork(before_fork, after_fork_in_parent, after_fork_in_child);
    fork_handlers_installed = true;
}

std::uint16_t random16() {
    std::uint16_t r;
    random_bytes(&r, sizeof r);
    return r;
}

// ---- clock ------------------------------------------------------------------

uuid_time_t read_clock() {
    uuid_time_t t;
    get_system_time(&t);
    return t;
}

// The next timestamp: greater than every one handed out before, at most
// TICK_LIMIT ahead of the clock (waiting for the clock when it would be
// further). Sets `clock_went_back` when the clock reads earlier than before;
// the count then starts again from the clock, and the caller must take a new
// clock sequence.
uuid_time_t next_timestamp(bool& clock_went_back) {
    clock_went_back = false;
    if (!clock_started) {
        // The first reading of the process is used up by the UUIDs that may
        // have been made on it before this process existed.
        uuid_time_t first = read_clock();
        uuid_time_t now;
        do now = read_clock();
        while (now == first);
        clock_started = true;
        time_last = last_issued = now;
        return now;
    }
    for (;;) {
        uuid_time_t now = read_clock();
        if (now < time_last) {
            clock_went_back = true;
            time_last = last_issued = now;
            return now;
        }
        time_last = now;
        uuid_time_t candidate = last_issued + 1 > now ? last_issued + 1 : now;
        if (candidate - now <= TICK_LIMIT) {
            last_issued = candidate;
            return candidate;
        }
    }
}

// ---- nodes ------------------------------------------------------------------

void random_node_identifier(unsigned char node[6]) {
    if (!rand_inited) {
        unsigned char seed[16];
        get_random_info(seed);
        seed[0] |= 0x80;
        std::memcpy(rand_node, seed, 6);
        rand_inited = true;
    }
    std::memcpy(node, rand_node, 6);
}

void node_identifier(unsigned char node[6], bool random) {
    if (random) {
        random_node_identifier(node);
        return;
    }
    if (!real_inited) {
        real_is_random = get_mac_address(real_node) != 0;
        if (real_is_random) random_node_identifier(real_node);
        real_inited = true;
    }
    std::memcpy(node, real_node, 6);
}

// ---- state file -------------------------------------------------------------

void put_le(unsigned char* p, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
std::uint64_t get_le(const unsigned char* p, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

void encode_state(const generator_state& s, unsigned char out[STATE_FILE_SIZE]) {
    put_le(out, s.timestamp, 8);
    std::memcpy(out + 8, s.node, 6);
    put_le(out + 14, s.clock_seq, 2);
}
generator_state decode_state(const unsigned char in[STATE_FILE_SIZE]) {
    generator_state s{};
    s.timestamp = get_le(in, 8);
    std::memcpy(s.node, in + 8, 6);
    s.clock_seq = static_cast<std::uint16_t>(get_le(in + 14, 2));
    return s;
}

// The state file, opened for reading and writing and locked exclusively. It
// is created owner-only; a link, anything but a regular file, or a file of
// another user (or with a second name) in a shared folder is never used.
class StateFile {
public:
    StateFile() {
        std::string path = state_file_path();
        fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd_ < 0) return;
        struct stat info;
        if (fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid() || info.st_nlink != 1 ||
            flock(fd_, LOCK_EX) != 0) {
            close(fd_);
            fd_ = -1;
            return;
        }
        // A file that does not yet hold a state (just created) counts as
        // none; a shorter one is taken over the state in memory.
        unsigned char bytes[STATE_FILE_SIZE];
        encode_state(st, bytes);
        ssize_t got = pread(fd_, bytes, sizeof bytes, 0);
        if (got > 0) {
            known_ = true;
            st = decode_state(bytes);
        }
        if (fstat(fd_, &info) == 0) size_ = info.st_size;
    }
    ~StateFile() {
        if (fd_ >= 0) close(fd_);  // closing releases the lock
    }
    StateFile(const StateFile&) = delete;
    StateFile& operator=(const StateFile&) = delete;

    bool usable() const { return fd_ >= 0; }
    bool known() const { return known_; }

    // Writes `st` in one piece over the first 16 bytes, so that a reader
    // never sees a torn state; anything beyond them is cut off.
    void write() {
        unsigned char bytes[STATE_FILE_SIZE];
        encode_state(st, bytes);
        if (pwrite(fd_, bytes, sizeof bytes, 0) == static_cast<ssize_t>(sizeof bytes) &&
            size_ > static_cast<off_t>(sizeof bytes))
            (void)ftruncate(fd_, sizeof bytes);
    }

private:
    int fd_ = -1;
    bool known_ = false;
    off_t size_ = 0;
};

// Takes a clock sequence that no other process holds: the state file's, one
// step on, written back under the lock. Without a usable file the UUID gets a
// random sequence and the next one tries the file again.
std::uint16_t take_clock_sequence(uuid_time_t timestamp, const unsigned char node[6]) {
    StateFile file;
    if (!file.usable()) {
        std::uint16_t fresh;
        do fresh = random16();
        while (((fresh ^ clock_seq) & 0x3FFF) == 0);
        sequence_owned = false;
        clock_seq = fresh;
        return fresh;
    }
    std::uint16_t sequence = file.known() ? static_cast<std::uint16_t>(st.clock_seq + 1) : random16();
    st.clock_seq = sequence;
    st.timestamp = timestamp;
    std::memcpy(st.node, node, 6);
    file.write();
    sequence_owned = true;
    clock_seq = sequence;
    next_save = timestamp + SAVE_INTERVAL;
    return sequence;
}

// The later saves record the time and node of the latest UUID, but keep the
// sequence that the file holds: another process may have stepped it since.
void save_state(uuid_time_t timestamp, const unsigned char node[6]) {
    next_save = timestamp + SAVE_INTERVAL;
    StateFile file;
    if (!file.usable()) return;
    if (!file.known()) st.clock_seq = clock_seq;
    if (timestamp > st.timestamp) st.timestamp = timestamp;
    std::memcpy(st.node, node, 6);
    file.write();
}

}  // namespace

std::string state_file_path() {
    const char* folder = std::getenv("TMP");
    if (!folder) folder = std::getenv("TEMP");
    if (!folder) folder = "/tmp";
    return std::string(folder) + "/uuid.state";
}

}  // namespace velmo

using namespace velmo;

int uuid_create_v1(uuid_record* uuid, int random_node) {
    Lock lock;
    install_fork_handlers();
    bool clock_went_back = false;
    uuid_time_t timestamp = next_timestamp(clock_went_back);
    unsigned char node[6];
    node_identifier(node, random_node != 0);

    std::uint16_t sequence = clock_seq;
    if (!sequence_owned || clock_went_back) {
        sequence = take_clock_sequence(timestamp, node);
    } else if (timestamp >= next_save) {
        save_state(timestamp, node);
    }

    uuid->time_low = static_cast<std::uint32_t>(timestamp);
    uuid->time_mid = static_cast<std::uint16_t>(timestamp >> 32);
    uuid->time_hi_and_version = static_cast<std::uint16_t>(((timestamp >> 48) & 0x0FFF) | 0x1000);
    uuid->clock_seq_low = static_cast<std::uint8_t>(sequence & 0xFF);
    uuid->clock_seq_hi_and_reserved = static_cast<std::uint8_t>(((sequence & 0x3F00) >> 8) | 0x80);
    std::memcpy(uuid->node, node, 6);
    return 1;
}

int uuid_create_v4(uuid_record* uuid) {
    std::uint16_t r[12];
    random_bytes(r, sizeof r);
    uuid->time_low = (static_cast<std::uint32_t>(r[0]) << 16) | r[1];
    uuid->time_mid = r[2];
    uuid->time_hi_and_version = static_cast<std::uint16_t>((r[3] & 0x0FFF) | 0x4000);
    uuid->clock_seq_low = static_cast<std::uint8_t>(r[4]);
    uuid->clock_seq_hi_and_reserved = static_cast<std::uint8_t>((r[5] & 0x3F) | 0x80);
    for (int i = 0; i < 6; ++i) uuid->node[i] = static_cast<std::uint8_t>(r[6 + i]);
    return 1;
}

void get_ieee_node_identifier(unsigned char node[6], int random) {
    Lock lock;
    node_identifier(node, random != 0);
}
