// Version 1 UUIDs are unique as long as no two share timestamp, clock
// sequence and node. Inside a generator every timestamp handed out is greater
// than the one before (one mutex guards the clock and its counter). Between
// generators (processes, the UDF library and the UDR module loaded into one
// server, a child of fork) each holds a clock sequence no other live generator
// of the host holds: it takes the state file's sequence one step on (under the
// file's lock) and reserves it for its lifetime; a reserved one is skipped.
#include "uuid/generator.hpp"

#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace velmo {
namespace {

struct generator_state {
    uuid_time_t timestamp;
    unsigned char node[6];
    std::uint16_t clock_seq;
};

class SystemClock final : public GeneratorClock {
public:
    uuid_time_t read() override {
        uuid_time_t t;
        get_system_time(&t);
        return t;
    }
    void pause() override { sched_yield(); }
};
SystemClock system_clock;

pthread_mutex_t generator_mutex = PTHREAD_MUTEX_INITIALIZER;

// Everything below is guarded by generator_mutex.
GeneratorClock* clock_source = &system_clock;

bool real_inited = false;
bool real_is_random = false;  // no eth0 address: real_node is the random node
unsigned char real_node[6];
bool rand_inited = false;
unsigned char rand_node[6];

uuid_time_t time_last = 0;    // the last clock reading used
uuid_time_t last_issued = 0;  // the last timestamp handed out
// A sequence just taken may have been held before by a generator that has
// stopped since, whose timestamps ran up to TICK_LIMIT ahead of the clock:
// none is handed out until the clock reads past that.
uuid_time_t quiet_until = 0;

// The mirror of the state file, as last read or written.
generator_state st{};
// The generator's own clock sequence and its reservation (-1: none could be had).
bool sequence_owned = false;
std::uint16_t clock_seq = 0;
int reservation = -1;
// Sequences given up after the clock went back, each reserved until the clock
// passes the last timestamp made on it (a fixed table: no allocation inside
// an entry point; past its end a sequence stays reserved for good).
struct Retired {
    int reservation;
    uuid_time_t until;
};
constexpr std::size_t MAX_RETIRED = 16;
Retired retired[MAX_RETIRED];
std::size_t retired_count = 0;
uuid_time_t next_save = 0;
// Where the user's own folder goes when the named folder cannot hold it.
char fallback_parent[PATH_MAX] = "/tmp";

bool fork_handlers_installed = false;

class Lock {
public:
    Lock() { pthread_mutex_lock(&generator_mutex); }
    ~Lock() { pthread_mutex_unlock(&generator_mutex); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
};

void release(int& held) {
    if (held >= 0) close(held);
    held = -1;
}

void drop_sequences() {
    sequence_owned = false;
    release(reservation);
    for (std::size_t i = 0; i < retired_count; ++i) release(retired[i].reservation);
    retired_count = 0;
}

// A child of fork() is another generator: it takes a clock sequence and a
// random node of its own. Closing its copies of the parent's reservations
// leaves them with the parent.
void before_fork() { pthread_mutex_lock(&generator_mutex); }
void after_fork_in_parent() { pthread_mutex_unlock(&generator_mutex); }
void after_fork_in_child() {
    drop_sequences();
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

// ---- reservations -----------------------------------------------------------

// A clock sequence is reserved by binding a socket to a name of its own in
// Linux's abstract socket namespace: one namespace for all users and processes
// of the host, no folder, file or permission involved (nothing anyone can
// plant or lock us out of but the names themselves), each name bound once at
// a time, and let go when the socket closes, also when its process dies.
// Every copy of the generator binds its own, so the two editions loaded into
// one server never share a sequence, whichever runs first.
enum : int { RESERVED_ELSEWHERE = -1, CANNOT_RESERVE = -2 };

int reserve(std::uint16_t sequence) {
    int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return CANNOT_RESERVE;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path[0] stays 0: the abstract namespace.
    int length = std::snprintf(address.sun_path + 1, sizeof address.sun_path - 1, "velmo-uuid-clock-sequence-%04x",
                               static_cast<unsigned>(sequence & 0x3FFF));
    auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + static_cast<std::size_t>(length));
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), size) == 0) return fd;
    int error = errno;
    close(fd);
    return error == EADDRINUSE ? RESERVED_ELSEWHERE : CANNOT_RESERVE;
}

// The first sequence from `start` on (16-bit steps, as the file counts) whose
// 14 bits no live generator holds, reserved in `held`. Where nothing can be
// reserved at all (no sockets), `start` itself.
std::uint16_t reserve_from(std::uint16_t start, int& held) {
    for (unsigned step = 0; step <= 0x3FFF; ++step) {
        auto sequence = static_cast<std::uint16_t>(start + step);
        int fd = reserve(sequence);
        if (fd == CANNOT_RESERVE) break;
        if (fd >= 0) {
            held = fd;
            return sequence;
        }
    }
    held = -1;
    return start;
}

void release_passed_retirements(uuid_time_t now) {
    for (std::size_t i = 0; i < retired_count;) {
        if (now > retired[i].until) {
            release(retired[i].reservation);
            retired[i] = retired[--retired_count];
        } else {
            ++i;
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

// A state file opened read-write in folder `folder` (AT_FDCWD for a full
// path) and locked exclusively, -1 if it cannot be used. It is created
// owner-only; a link, anything but a regular file, or a file of another user
// (or with a second name) in a shared folder is never used.
int open_state_file(int folder, const char* name) {
    int fd = openat(folder, name, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) return -1;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid() || info.st_nlink != 1 ||
        flock(fd, LOCK_EX) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// The folder of the named state file: "$TMP", else "$TEMP", else "/tmp".
const char* state_folder() {
    const char* folder = std::getenv("TMP");
    if (!folder) folder = std::getenv("TEMP");
    return folder ? folder : "/tmp";
}

// "<parent>/velmo-uuid-<uid>", the process's user's own folder, created 0700;
// -1 unless it is a folder of that user that no other user can write into
// (one planted by someone else, or a link, is left alone).
int open_private_folder(const char* parent) {
    char path[PATH_MAX];
    int length = std::snprintf(path, sizeof path, "%s/velmo-uuid-%u", parent, static_cast<unsigned>(geteuid()));
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof path) return -1;
    (void)mkdir(path, S_IRWXU);
    int fd = open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid() ||
        (info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// The generator's state file: the named one ("$TMP/uuid.state") when it can
// be used, else the user's own "velmo-uuid-<uid>/uuid.state" beside it, else
// that folder in /tmp (the named folder may not be writable). Same format.
// Paths in fixed buffers: nothing here allocates.
int open_usable_state_file() {
    const char* folder = state_folder();
    char path[PATH_MAX];
    int length = std::snprintf(path, sizeof path, "%s/uuid.state", folder);
    if (length >= 0 && static_cast<std::size_t>(length) < sizeof path) {
        int fd = open_state_file(AT_FDCWD, path);
        if (fd >= 0) return fd;
    }
    for (const char* parent : {folder, static_cast<const char*>(fallback_parent)}) {
        int own = open_private_folder(parent);
        if (own < 0) continue;
        int fd = open_state_file(own, "uuid.state");
        close(own);
        if (fd >= 0) return fd;
    }
    return -1;
}

class StateFile {
public:
    StateFile() : fd_(open_usable_state_file()) {
        if (fd_ < 0) return;
        // A file that does not yet hold a state (just created) counts as
        // none; a shorter one is taken over the state in memory.
        unsigned char bytes[STATE_FILE_SIZE];
        encode_state(st, bytes);
        ssize_t got = pread(fd_, bytes, sizeof bytes, 0);
        if (got > 0) {
            known_ = true;
            st = decode_state(bytes);
        }
        struct stat info;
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
    int fd_;
    bool known_ = false;
    off_t size_ = 0;
};

// Takes the generator's clock sequence for good: the state file's one step
// on, or a random one without a file, then on to the first that no live
// generator holds; written back under the file's lock, so the next process
// steps further. The first UUID on it comes once the clock passes `now` +
// TICK_LIMIT, and saves the state at once.
void take_clock_sequence(uuid_time_t now, const unsigned char node[6]) {
    StateFile file;
    std::uint16_t start = file.usable() && file.known() ? static_cast<std::uint16_t>(st.clock_seq + 1) : random16();
    clock_seq = reserve_from(start, reservation);
    sequence_owned = true;
    time_last = now;
    last_issued = 0;
    quiet_until = now + TICK_LIMIT;
    next_save = 0;
    if (!file.usable()) return;
    st.clock_seq = clock_seq;
    st.timestamp = now;
    std::memcpy(st.node, node, 6);
    file.write();
}

// The clock went back: the sequence in use stays reserved until the clock
// passes the last timestamp made on it, and a new one is taken at once.
void retake_clock_sequence(uuid_time_t now, const unsigned char node[6]) {
    if (reservation >= 0 && retired_count < MAX_RETIRED)
        retired[retired_count++] = {reservation, last_issued > quiet_until ? last_issued : quiet_until};
    reservation = -1;
    take_clock_sequence(now, node);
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

// One version 1 UUID on the clock's present reading, or false when the clock
// must move first (the caller pauses without the lock and comes back).
bool try_create_v1(uuid_record* uuid, bool random_node) {
    uuid_time_t now = clock_source->read();
    unsigned char node[6];
    node_identifier(node, random_node);
    if (!sequence_owned)
        take_clock_sequence(now, node);
    else if (now < time_last)
        retake_clock_sequence(now, node);
    if (retired_count > 0) release_passed_retirements(now);
    if (now <= quiet_until) return false;
    uuid_time_t timestamp = last_issued + 1 > now ? last_issued + 1 : now;
    if (timestamp - now > TICK_LIMIT) return false;
    time_last = now;
    last_issued = timestamp;
    if (timestamp >= next_save) save_state(timestamp, node);

    uuid->time_low = static_cast<std::uint32_t>(timestamp);
    uuid->time_mid = static_cast<std::uint16_t>(timestamp >> 32);
    uuid->time_hi_and_version = static_cast<std::uint16_t>(((timestamp >> 48) & 0x0FFF) | 0x1000);
    uuid->clock_seq_low = static_cast<std::uint8_t>(clock_seq & 0xFF);
    uuid->clock_seq_hi_and_reserved = static_cast<std::uint8_t>(((clock_seq & 0x3F00) >> 8) | 0x80);
    std::memcpy(uuid->node, node, 6);
    return true;
}

}  // namespace

std::string state_file_path() { return std::string(state_folder()) + "/uuid.state"; }

void use_generator_clock(GeneratorClock* clock) {
    Lock lock;
    clock_source = clock ? clock : &system_clock;
    drop_sequences();
    time_last = last_issued = quiet_until = 0;
}

void use_fallback_parent(const char* parent) {
    Lock lock;
    std::snprintf(fallback_parent, sizeof fallback_parent, "%s", parent ? parent : "/tmp");
}

}  // namespace velmo

using namespace velmo;

int uuid_create_v1(uuid_record* uuid, int random_node) {
    for (;;) {
        GeneratorClock* clock;
        {
            Lock lock;
            install_fork_handlers();
            if (try_create_v1(uuid, random_node != 0)) return 1;
            clock = clock_source;
        }
        clock->pause();
    }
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
