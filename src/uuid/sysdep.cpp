/*
 * Supplies the hardware address, the wall clock, random bytes and seed material. random_bytes
 * tries the getrandom system call, then /dev/urandom, then MD5 digests of changing process
 * figures, so it fills the buffer even when the first two fail. get_random_info mixes sixteen such
 * bytes with system figures into one digest. The only state kept between calls is the atomic
 * counter in digest_random.
 */
#include "uuid/sysdep.hpp"

#include "uuid/md5.hpp"

#include <fcntl.h>
#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/sysinfo.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace velmo {
namespace {

// The kernel's generator through the system call itself: the library exports
// an SQL entry point named getrandom, which would take over a call by name.
bool kernel_random(unsigned char* out, std::size_t length) {
    while (length > 0) {
        // The call may deliver fewer bytes than asked for or be interrupted by a signal, hence the
        // loop.
        long got = syscall(SYS_getrandom, out, length, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        out += got;
        length -= static_cast<std::size_t>(got);
    }
    return true;
}

bool urandom(unsigned char* out, std::size_t length) {
    int fd = open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    while (length > 0) {
        ssize_t got = read(fd, out, length);
        // End of file counts as failure too; otherwise the loop would never end.
        if (got <= 0) {
            if (got < 0 && errno == EINTR) continue;
            close(fd);
            return false;
        }
        out += got;
        length -= static_cast<std::size_t>(got);
    }
    close(fd);
    return true;
}

// Last resort on a kernel without either source: digests of the clock, the
// process and a counter, so that no two draws of the process are alike.
void digest_random(unsigned char* out, std::size_t length) {
    static std::atomic<std::uint64_t> draws{0};
    while (length > 0) {
        struct {
            timespec now;
            pid_t pid;
            std::uint64_t draw;
            const void* where;
        } record{};
        clock_gettime(CLOCK_REALTIME, &record.now);
        record.pid = getpid();
        record.draw = draws.fetch_add(1);
        record.where = &record;
        MD5Context context;
        MD5Init(&context);
        MD5Update(&context, reinterpret_cast<const unsigned char*>(&record), sizeof record);
        unsigned char digest[16];
        MD5Final(digest, &context);
        // A request for 40 bytes takes three digests, of which 16, 16 and 8 bytes are used.
        std::size_t n = length < sizeof digest ? length : sizeof digest;
        std::memcpy(out, digest, n);
        out += n;
        length -= n;
    }
}

}  // namespace

void random_bytes(void* out, std::size_t length) {
    auto* bytes = static_cast<unsigned char*>(out);
    // A source that fails midway may have written some bytes; the next one starts again from the
    // first byte.
    if (kernel_random(bytes, length) || urandom(bytes, length)) return;
    digest_random(bytes, length);
}

}  // namespace velmo

int get_mac_address(unsigned char node[6]) {
    // The socket is only a handle for the ioctl; nothing is sent over it. On failure node is left
    // untouched.
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    ifreq request{};
    std::strncpy(request.ifr_name, "eth0", sizeof request.ifr_name - 1);
    if (ioctl(fd, SIOCGIFHWADDR, &request) < 0) {
        close(fd);
        return -1;
    }
    std::memcpy(node, request.ifr_hwaddr.sa_data, 6);
    close(fd);
    return 0;
}

// The casts come before the multiplication, so it is done in 64 bits even where time_t is
// narrower. One second and 5 microseconds after 1970 gives the epoch offset plus 10000050.
void get_system_time(uuid_time_t* timestamp) {
    timeval now{};
    gettimeofday(&now, nullptr);
    *timestamp = static_cast<uuid_time_t>(now.tv_sec) * 10000000ULL + static_cast<uuid_time_t>(now.tv_usec) * 10ULL +
                 velmo::UUID_EPOCH_OFFSET;
}

void get_random_info(unsigned char seed[16]) {
    struct {
        struct sysinfo system;
        timeval now;
        char hostname[257];
        // The figures above are alike on machines started alike; these are not.
        unsigned char kernel_random[16];
    } record;
    // The whole record is hashed, including padding and the unused end of hostname, so all of it
    // must be set. A figure whose call fails simply stays zero.
    std::memset(&record, 0, sizeof record);
    sysinfo(&record.system);
    gettimeofday(&record.now, nullptr);
    // One byte less than the array, so the name stays terminated even when it is cut.
    gethostname(record.hostname, 256);
    velmo::random_bytes(record.kernel_random, sizeof record.kernel_random);
    MD5Context context;
    MD5Init(&context);
    MD5Update(&context, reinterpret_cast<const unsigned char*>(&record), sizeof record);
    MD5Final(seed, &context);
    explicit_bzero(&record, sizeof record);
}
