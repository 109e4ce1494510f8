#include "uuid/uuid_generators.hpp"
#include "uuid/uuid_readers.hpp"

#include "oracle.hpp"
#include "uuid_support.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace velmo;
using velmo::test::clock_seq_of_text;
using velmo::test::node_of_text;
using velmo::test::result_text;
using velmo::test::timestamp_of_text;

namespace {

namespace fs = std::filesystem;
using Record = std::array<unsigned char, 16>;

// A fresh folder under /tmp, removed with everything in it.
struct ScratchFolder {
    ScratchFolder() {
        char name[] = "/tmp/velmo_uuid_XXXXXX";
        path = mkdtemp(name) ? name : "";
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    std::string file(const std::string& name) const { return path + "/" + name; }
    std::string path;
};

std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
void write_bytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A state record: timestamp, node, clock sequence, little-endian.
std::string state_bytes(std::uint64_t timestamp, const std::string& node, std::uint16_t sequence) {
    std::string s;
    for (int i = 0; i < 8; ++i) s += static_cast<char>(timestamp >> (8 * i));
    s += node;
    s += static_cast<char>(sequence & 0xff);
    s += static_cast<char>(sequence >> 8);
    return s;
}
std::uint64_t state_timestamp(const std::string& s) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[i]);
    return v;
}
unsigned state_sequence(const std::string& s) {
    return static_cast<unsigned char>(s[14]) | (static_cast<unsigned char>(s[15]) << 8);
}
std::string hex_node(const std::string& s) {
    char out[13];
    for (int i = 0; i < 6; ++i) std::snprintf(out + 2 * i, 3, "%02x", static_cast<unsigned char>(s[8 + i]));
    return out;
}

// Runs `body` in a child process with TMP set to `folder` (TEMP unset) and
// returns what it answered. A child is a process of its own to the generator.
std::string in_child(const std::string& folder, const std::function<std::string()>& body) {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return "<no pipe>";
    pid_t pid = fork();
    if (pid == 0) {
        close(pipe_fds[0]);
        setenv("TMP", folder.c_str(), 1);
        unsetenv("TEMP");
        std::string answer = body();
        const char* p = answer.data();
        std::size_t left = answer.size();
        while (left > 0) {
            ssize_t n = write(pipe_fds[1], p, left);
            if (n <= 0) break;
            p += n;
            left -= static_cast<std::size_t>(n);
        }
        _exit(0);
    }
    close(pipe_fds[1]);
    std::string answer;
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipe_fds[0], buffer, sizeof buffer)) > 0) answer.append(buffer, static_cast<std::size_t>(n));
    close(pipe_fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child failed";
    return answer;
}

std::string uuid1mac_text() { return result_text(uuid1mac()); }

// Clock sequences reserved in a socket namespace of the test's own for one
// test: what other processes of the machine hold (other runs of these tests
// among them) decides nothing. Children forked meanwhile share it; this
// process's generator takes a new sequence in it and leaves it at the end.
// Without the privilege to make one, the machine's namespace is used.
class PrivateReservations {
public:
    PrivateReservations() : host_(open("/proc/self/ns/net", O_RDONLY | O_CLOEXEC)) {
        if (host_ >= 0 && unshare(CLONE_NEWNET) != 0) {
            std::printf("  the machine's socket namespace: no private one (%s)\n", std::strerror(errno));
            close(host_);
            host_ = -1;
        }
        use_generator_clock(nullptr);
    }
    ~PrivateReservations() {
        use_generator_clock(nullptr);
        if (host_ < 0) return;
        EXPECT_EQ(setns(host_, CLONE_NEWNET), 0) << std::strerror(errno);
        close(host_);
    }
    PrivateReservations(const PrivateReservations&) = delete;
    PrivateReservations& operator=(const PrivateReservations&) = delete;

private:
    int host_;
};

// Puts the generator's folder of the last resort under `parent` for one test
// (children forked meanwhile inherit it).
struct FallbackParentInUse {
    explicit FallbackParentInUse(const std::string& parent) { use_fallback_parent(parent.c_str()); }
    ~FallbackParentInUse() { use_fallback_parent(nullptr); }
};

std::string system_hardware_address() {
    std::ifstream in("/sys/class/net/eth0/address");
    std::string line;
    std::getline(in, line);
    line.erase(std::remove(line.begin(), line.end(), ':'), line.end());
    return line;
}

std::uint64_t clock_now() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return static_cast<std::uint64_t>(t.tv_sec) * 10000000ULL + static_cast<std::uint64_t>(t.tv_nsec) / 100 +
           0x01B21DD213814000ULL;
}

Record record_of(const std::string& text_or_compressed) {
    uuid_record u;
    if (text_or_compressed.size() == 22)
        compressed_to_uuid_record(text_or_compressed.c_str(), &u);
    else
        text_to_uuid_record(text_or_compressed.c_str(), &u);
    Record r;
    std::memcpy(r.data(), &u, 16);
    return r;
}


std::uint64_t timestamp_of(const Record& r) {
    uuid_record u;
    std::memcpy(&u, r.data(), 16);
    return (std::uint64_t{u.time_hi_and_version & 0x0fffu} << 48) | (std::uint64_t{u.time_mid} << 32) | u.time_low;
}

// `threads` threads make `per_thread` UUIDs each with `make`; every UUID is
// distinct, and (for version 1) each thread's timestamps rise. Returns them.
std::vector<Record> made_by_threads(const char* name, const std::function<Record()>& make, bool version1,
                                    int threads, int per_thread) {
    std::vector<std::vector<Record>> made(static_cast<std::size_t>(threads));
    std::vector<int> falling(static_cast<std::size_t>(threads), 0);
    std::vector<std::thread> running;
    for (int t = 0; t < threads; ++t)
        running.emplace_back([&, t] {
            auto& mine = made[static_cast<std::size_t>(t)];
            mine.reserve(static_cast<std::size_t>(per_thread));
            for (int i = 0; i < per_thread; ++i) {
                mine.push_back(make());
                if (version1 && i > 0 && timestamp_of(mine[i]) <= timestamp_of(mine[i - 1]))
                    ++falling[static_cast<std::size_t>(t)];
            }
        });
    for (std::thread& th : running) th.join();
    std::vector<Record> merged;
    for (int t = 0; t < threads; ++t) {
        EXPECT_EQ(falling[static_cast<std::size_t>(t)], 0) << name << " thread " << t;
        merged.insert(merged.end(), made[static_cast<std::size_t>(t)].begin(), made[static_cast<std::size_t>(t)].end());
    }
    std::vector<Record> sorted = merged;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << name << ": a UUID was made twice";
    return merged;
}

// UUIDs per thread: 100000, fewer where VELMO_UUIDS_PER_THREAD says so (the
// ThreadSanitizer build, where every call costs a hundred times more).
int uuids_per_thread() {
    const char* setting = std::getenv("VELMO_UUIDS_PER_THREAD");
    return setting ? std::atoi(setting) : 100000;
}

void expect_distinct_timestamps(const std::vector<Record>& v1) {
    std::vector<std::uint64_t> stamps;
    for (const Record& r : v1) stamps.push_back(timestamp_of(r));
    std::sort(stamps.begin(), stamps.end());
    EXPECT_EQ(std::adjacent_find(stamps.begin(), stamps.end()), stamps.end()) << "a timestamp was handed out twice";
}

}  // namespace

// These also run under ThreadSanitizer (the UuidThreads suite).
TEST(UuidThreads, SixteenThreadsGetDistinctRecordsOfEachGenerator) {
    auto v1 = [](int random_node) {
        return [=] {
            uuid_record u;
            uuid_create_v1(&u, random_node);
            Record r;
            std::memcpy(r.data(), &u, 16);
            return r;
        };
    };
    const int count = uuids_per_thread();
    std::vector<Record> all_v1 = made_by_threads("hardware node", v1(0), true, 16, count);
    std::vector<Record> random_v1 = made_by_threads("random node", v1(1), true, 16, count);
    all_v1.insert(all_v1.end(), random_v1.begin(), random_v1.end());
    // No timestamp is handed out twice, whatever the node.
    expect_distinct_timestamps(all_v1);
    made_by_threads("version 4", [] {
        uuid_record u;
        uuid_create_v4(&u);
        Record r;
        std::memcpy(r.data(), &u, 16);
        return r;
    }, false, 16, count);
}

TEST(UuidThreads, SixteenThreadsGetDistinctTextsOfEachEntryPoint) {
    struct Generator { const char* name; char* (*make)(); bool version1; };
    const Generator generators[] = {
        {"uuid1mac", uuid1mac, true}, {"uuid1rand", uuid1rand, true}, {"uuid4", uuid4, false},
        {"uuid1maccompr", uuid1maccompr, true}, {"uuid1randcompr", uuid1randcompr, true},
        {"uuid4compr", uuid4compr, false},
    };
    std::vector<Record> all_v1;
    for (const Generator& g : generators) {
        std::vector<Record> made =
            made_by_threads(g.name, [&] { return record_of(result_text(g.make())); }, g.version1, 16,
                            uuids_per_thread() / 10);
        if (g.version1) all_v1.insert(all_v1.end(), made.begin(), made.end());
    }
    expect_distinct_timestamps(all_v1);
}

TEST(UuidGenerator, TimestampsRiseStrictlyAndStayWithinTheCounterOfTheClock) {
    // Alternating nodes share one clock and one clock sequence.
    std::uint64_t last = 0;
    std::set<unsigned> sequences;
    int on_one_reading = 0;
    for (int i = 0; i < 200000; ++i) {
        std::uint64_t before = clock_now() / 10 * 10;
        uuid_record u;
        uuid_create_v1(&u, i % 2);
        std::uint64_t after = clock_now();
        std::uint64_t ts = (std::uint64_t{u.time_hi_and_version & 0x0fffu} << 48) | (std::uint64_t{u.time_mid} << 32) |
                           u.time_low;
        ASSERT_GT(ts, last) << "UUID " << i;
        ASSERT_GE(ts, before) << "UUID " << i;
        ASSERT_LE(ts, after + 1024) << "UUID " << i;
        if (ts == last + 1) ++on_one_reading;
        last = ts;
        sequences.insert(((u.clock_seq_hi_and_reserved & 0x3fu) << 8) | u.clock_seq_low);
        ASSERT_EQ(u.time_hi_and_version >> 12, 1);
        ASSERT_EQ(u.clock_seq_hi_and_reserved & 0xc0, 0x80);
    }
    EXPECT_EQ(sequences.size(), 1u);
    EXPECT_GT(on_one_reading, 0) << "the counter never counted";
}

TEST(UuidGenerator, HardwareAndRandomNodes) {
    std::string hardware = node_of_text(uuid1mac_text());
    std::string system = system_hardware_address();
    unsigned char mac[6];
    if (get_mac_address(mac) == 0) {
        EXPECT_EQ(hardware, system);
    } else {
        // Without eth0 both variants use the random node.
        EXPECT_EQ(hardware, node_of_text(result_text(uuid1rand())));
    }
    std::string random = node_of_text(result_text(uuid1rand()));
    EXPECT_GE(std::stoi(random.substr(0, 2), nullptr, 16) & 0x80, 0x80);
    EXPECT_EQ(node_of_text(result_text(uuid1rand())), random);
    EXPECT_EQ(node_of_text(uuid1mac_text()), hardware);
    unsigned char node[6];
    get_ieee_node_identifier(node, 1);
    EXPECT_EQ(node[0] & 0x80, 0x80);
    // A child process draws a random node of its own.
    ScratchFolder folder;
    EXPECT_NE(in_child(folder.path, [] { return node_of_text(result_text(uuid1rand())); }), random);
}

TEST(UuidGenerator, RandomValuesDoNotComeFromTheRunTimeGenerator) {
    std::srand(42);
    std::string first = result_text(uuid4());
    std::srand(42);
    EXPECT_NE(result_text(uuid4()), first);
    // Fresh clock sequences (no state file yet) neither.
    std::set<unsigned> distinct;
    for (int i = 0; i < 4; ++i) {
        ScratchFolder empty;
        distinct.insert(clock_seq_of_text(in_child(empty.path, [] {
            std::srand(7);
            return uuid1mac_text();
        })));
    }
    EXPECT_GT(distinct.size(), 1u);
}

TEST(UuidGenerator, StateFileTakesAndStepsTheClockSequence) {
    PrivateReservations private_reservations;
    ScratchFolder folder;
    const std::string state = folder.file("uuid.state");
    const std::string other_node = "\x12\x34\x56\x78\x9a\xbc";

    // No file yet: created owner-only with the first UUID's state.
    std::string text = in_child(folder.path, uuid1mac_text);
    std::string saved = read_bytes(state);
    ASSERT_EQ(saved.size(), 16u);
    struct stat info;
    ASSERT_EQ(stat(state.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(state_timestamp(saved), timestamp_of_text(text));
    EXPECT_EQ(hex_node(saved), node_of_text(text));
    EXPECT_EQ(state_sequence(saved) & 0x3fff, clock_seq_of_text(text));

    struct Case { const char* name; std::string before; unsigned sequence; };
    const Case cases[] = {
        // The stored sequence, one step on, whether the node and time agree or not.
        {"other node, later time", state_bytes(~0ULL >> 4, other_node, 0x1234), 0x1235},
        {"same node, earlier time", state_bytes(1, std::string(6, '\0'), 0x3fff), 0x4000},
        {"wrapping", state_bytes(0, other_node, 0xffff), 0x0000},
        // A short file is taken over a zero state.
        {"8 bytes", state_bytes(5, other_node, 0x2222).substr(0, 8), 0x0001},
        {"15 bytes", state_bytes(5, other_node, 0x2222).substr(0, 15), 0x0023},
        {"longer", state_bytes(5, other_node, 0x0777) + "tail", 0x0778},
    };
    for (const Case& c : cases) {
        write_bytes(state, c.before);
        std::string made = in_child(folder.path, uuid1mac_text);
        std::string after = read_bytes(state);
        ASSERT_EQ(after.size(), 16u) << c.name;
        EXPECT_EQ(clock_seq_of_text(made), c.sequence & 0x3fff) << c.name;
        EXPECT_EQ(state_sequence(after), c.sequence) << c.name;
        EXPECT_EQ(state_timestamp(after), timestamp_of_text(made)) << c.name;
        EXPECT_EQ(hex_node(after), node_of_text(made)) << c.name;
    }

    // An empty file holds no state: a random sequence, then saved.
    write_bytes(state, "");
    std::string made = in_child(folder.path, uuid1mac_text);
    EXPECT_EQ(state_sequence(read_bytes(state)) & 0x3fff, clock_seq_of_text(made));
}

// The sequences of a child's UUIDs made with `make`, one per line.
std::vector<unsigned> sequences_in_child(const std::string& folder, int count, uid_t user = 0) {
    std::string made = in_child(folder, [=] {
        if (user != 0 && (setresgid(user, user, user) != 0 || setresuid(user, user, user) != 0)) return std::string();
        std::string out;
        for (int i = 0; i < count; ++i) out += uuid1mac_text();
        return out;
    });
    std::vector<unsigned> sequences;
    for (std::size_t at = 0; at + 36 <= made.size(); at += 36) sequences.push_back(clock_seq_of_text(made.substr(at, 36)));
    return sequences;
}

// What a state file holds, or "" when there is none.
std::string state_in(const std::string& path) { return fs::exists(path) ? read_bytes(path) : ""; }

TEST(UuidGenerator, UnsafeStateFilesAreLeftAloneForTheUsersOwnFile) {
    PrivateReservations private_reservations;
    ScratchFolder folder;
    const std::string state = folder.file("uuid.state");
    const std::string target = folder.file("target");
    const std::string own_folder = folder.file("velmo-uuid-" + std::to_string(geteuid()));
    const std::string own = own_folder + "/uuid.state";
    const std::string original = state_bytes(7, "\x01\x02\x03\x04\x05\x06", 0x0100);

    struct Case { const char* name; std::function<bool()> plant; };
    const Case cases[] = {
        {"symbolic link", [&] { return symlink(target.c_str(), state.c_str()) == 0; }},
        {"dangling link", [&] { fs::remove(target); return symlink(target.c_str(), state.c_str()) == 0; }},
        {"hard link", [&] { return link(target.c_str(), state.c_str()) == 0; }},
        {"another user's file", [&] {
             if (geteuid() != 0) return false;  // only root can give a file away
             write_bytes(state, original);
             return chown(state.c_str(), 65534, 65534) == 0;
         }},
        {"folder", [&] { return mkdir(state.c_str(), 0700) == 0; }},
        {"pipe", [&] { return mkfifo(state.c_str(), 0600) == 0; }},
    };
    for (const Case& c : cases) {
        std::error_code ignored;
        fs::remove_all(state, ignored);
        fs::remove_all(own_folder, ignored);
        write_bytes(target, original);
        if (!c.plant()) {
            std::printf("  skipped: %s\n", c.name);
            continue;
        }
        auto kind = fs::symlink_status(state).type();
        std::string bytes_before = fs::is_regular_file(fs::symlink_status(state)) ? read_bytes(state) : "";
        // The user's own file beside it carries the sequence instead: one
        // sequence for the whole process, the next process one step on.
        std::vector<unsigned> first = sequences_in_child(folder.path, 3);
        std::vector<unsigned> second = sequences_in_child(folder.path, 1);
        ASSERT_EQ(first.size(), 3u) << c.name;
        ASSERT_EQ(second.size(), 1u) << c.name;
        EXPECT_EQ(std::set<unsigned>(first.begin(), first.end()).size(), 1u) << c.name;
        EXPECT_EQ(second[0], (first[0] + 1) & 0x3fff) << c.name;
        EXPECT_EQ(state_sequence(state_in(own)) & 0x3fff, second[0]) << c.name;
        struct stat info;
        ASSERT_EQ(stat(own_folder.c_str(), &info), 0) << c.name;
        EXPECT_EQ(info.st_mode & 0777, 0700u) << c.name;
        EXPECT_EQ(fs::symlink_status(state).type(), kind) << c.name;
        if (fs::exists(target)) {
            EXPECT_EQ(read_bytes(target), original) << c.name;
        }
        if (kind == fs::file_type::regular) {
            EXPECT_EQ(read_bytes(state), bytes_before) << c.name;
        }
    }
}

// The server's case: a process of another user than the one that left the
// state file (root's file, a server running as an unprivileged user), or
// one that cannot write the folder. Its UUIDs still hold one sequence, kept
// in the user's own file, never a random one per UUID.
TEST(UuidGenerator, ProcessesOfAnotherUserKeepASequenceOfTheirOwn) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    PrivateReservations private_reservations;
    const uid_t user = 65534;
    const std::string user_folder = "velmo-uuid-" + std::to_string(user);
    // The last resort, /tmp as the user meets it: shared and sticky, and
    // empty, whatever earlier runs left in the machine's /tmp.
    ScratchFolder last_resort;
    ASSERT_EQ(chmod(last_resort.path.c_str(), 01777), 0);
    FallbackParentInUse in_use(last_resort.path);
    const std::string shared_own = last_resort.file(user_folder + "/uuid.state");
    ScratchFolder folder;
    ASSERT_EQ(chmod(folder.path.c_str(), 01777), 0);
    const std::string state = folder.file("uuid.state");
    const std::string original = state_bytes(7, "\x01\x02\x03\x04\x05\x06", 0x0100);
    ScratchFolder closed;  // root's, 0700: the user can neither read nor write it

    struct Case { const char* name; std::string tmp; std::function<void()> plant; std::string own; };
    const Case cases[] = {
        {"root's file, owner-only", folder.path, [&] { write_bytes(state, original); chmod(state.c_str(), 0600); },
         folder.path + "/" + user_folder + "/uuid.state"},
        {"root's file, readable", folder.path, [&] { write_bytes(state, original); chmod(state.c_str(), 0644); },
         folder.path + "/" + user_folder + "/uuid.state"},
        {"the user's folder planted by root", folder.path, [&] {
             write_bytes(state, original);
             mkdir(folder.file(user_folder).c_str(), 0777);
             chmod(folder.file(user_folder).c_str(), 0777);
         }, shared_own},
        {"the user's folder a link", folder.path, [&] {
             write_bytes(state, original);
             fs::create_directory(folder.file("elsewhere"));
             chown(folder.file("elsewhere").c_str(), user, user);
             symlink(folder.file("elsewhere").c_str(), folder.file(user_folder).c_str());
         }, shared_own},
        {"folder not writable", closed.path, [] {}, shared_own},
        {"no such folder", "/nonexistent/velmo", [] {}, shared_own},
        {"TMP empty", "", [] {}, shared_own},
    };
    for (const Case& c : cases) {
        std::error_code ignored;
        for (const char* name : {"uuid.state", "elsewhere"}) fs::remove_all(folder.file(name), ignored);
        fs::remove_all(folder.file(user_folder), ignored);
        fs::remove_all(last_resort.file(user_folder), ignored);
        c.plant();
        std::string before = state_in(state);
        std::vector<unsigned> first = sequences_in_child(c.tmp, 3, user);
        std::vector<unsigned> second = sequences_in_child(c.tmp, 1, user);
        ASSERT_EQ(first.size(), 3u) << c.name;
        ASSERT_EQ(second.size(), 1u) << c.name;
        EXPECT_EQ(std::set<unsigned>(first.begin(), first.end()).size(), 1u) << c.name;
        EXPECT_EQ(second[0], (first[0] + 1) & 0x3fff) << c.name;
        struct stat info;
        ASSERT_EQ(lstat(c.own.c_str(), &info), 0) << c.name;
        EXPECT_EQ(info.st_uid, user) << c.name;
        EXPECT_TRUE(S_ISREG(info.st_mode)) << c.name;
        EXPECT_EQ(state_in(state), before) << c.name;
        EXPECT_FALSE(fs::exists(folder.file("elsewhere/uuid.state"))) << c.name;
    }
}

// The user's own folder beside an unusable named file is used only if it is
// the user's and nobody else may write into it; each condition alone keeps
// it out (another user could otherwise move the state file aside and back).
TEST(UuidGenerator, TheUsersFolderIsPassedOverWhenAnotherUserOwnsItOrMayWriteIntoIt) {
    PrivateReservations private_reservations;
    if (geteuid() != 0) GTEST_SKIP() << "needs root to give a folder to another user";
    ScratchFolder last_resort;
    FallbackParentInUse in_use(last_resort.path);
    ScratchFolder folder;
    const std::string user_folder = "velmo-uuid-" + std::to_string(geteuid());
    const std::string planted = folder.file(user_folder);
    // The named file is a link, so the user's own file is looked for.
    ASSERT_EQ(symlink(folder.file("target").c_str(), folder.file("uuid.state").c_str()), 0);

    struct Case { const char* name; uid_t owner; mode_t mode; };
    const Case cases[] = {
        {"another user's, owner-only", 65534, 0700},
        {"the user's, group-writable", 0, 0770},
        {"the user's, writable by others", 0, 0707},
    };
    for (const Case& c : cases) {
        std::error_code ignored;
        fs::remove_all(planted, ignored);
        fs::remove_all(last_resort.file(user_folder), ignored);
        ASSERT_EQ(mkdir(planted.c_str(), 0700), 0) << c.name;
        ASSERT_EQ(chown(planted.c_str(), c.owner, c.owner), 0) << c.name;
        ASSERT_EQ(chmod(planted.c_str(), c.mode), 0) << c.name;
        std::vector<unsigned> first = sequences_in_child(folder.path, 1);
        std::vector<unsigned> second = sequences_in_child(folder.path, 1);
        ASSERT_EQ(first.size(), 1u) << c.name;
        ASSERT_EQ(second.size(), 1u) << c.name;
        EXPECT_TRUE(fs::is_empty(planted)) << c.name << ": the planted folder was used";
        struct stat info;
        ASSERT_EQ(lstat(planted.c_str(), &info), 0) << c.name;
        EXPECT_EQ(info.st_uid, c.owner) << c.name;
        EXPECT_EQ(info.st_mode & 07777, c.mode) << c.name;
        // The next place, the folder of the last resort, carries the sequence.
        EXPECT_EQ(state_sequence(state_in(last_resort.file(user_folder + "/uuid.state"))) & 0x3fff, second[0])
            << c.name;
        EXPECT_EQ(second[0], (first[0] + 1) & 0x3fff) << c.name;
    }
}

// Processes started together take their sequences one after the other under
// the state file's lock: the file ends at the highest sequence handed out.
// Without the lock two read the same value, and the one that writes last can
// leave the file below the other's sequence, which the next process takes
// again while it is still in use.
TEST(UuidGenerator, TheStateFileEndsAtTheHighestSequenceOfProcessesStartedTogether) {
    ScratchFolder folder;
    const std::string state = folder.file("uuid.state");
    constexpr int PROCESSES = 48;
    constexpr int ROUNDS = 80;
    // The barrier: every child counts itself in, then all go at once.
    auto* arrived = static_cast<std::atomic<int>*>(
        mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(arrived, MAP_FAILED);
    for (int round = 0; round < ROUNDS; ++round) {
        const std::uint16_t start = static_cast<std::uint16_t>(0x0100 + 0x80 * round);
        write_bytes(state, state_bytes(1, std::string(6, '\0'), start));
        arrived->store(0);
        int taken[2], done[2];
        ASSERT_EQ(pipe(taken), 0);
        ASSERT_EQ(pipe(done), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < PROCESSES; ++i) {
            pid_t pid = fork();
            if (pid == 0) {
                close(done[1]);
                setenv("TMP", folder.path.c_str(), 1);
                unsigned char node[6];
                get_ieee_node_identifier(node, 0);  // the node's look-up before the barrier
                arrived->fetch_add(1);
                while (arrived->load() < PROCESSES) sched_yield();
                std::uint16_t sequence = static_cast<std::uint16_t>(clock_seq_of_text(uuid1mac_text()));
                (void)!write(taken[1], &sequence, sizeof sequence);
                char c;
                (void)!read(done[0], &c, 1);  // holds the sequence until all have theirs
                _exit(0);
            }
            children.push_back(pid);
        }
        close(taken[1]);
        std::set<unsigned> sequences;
        std::uint16_t sequence;
        for (int i = 0; i < PROCESSES && read(taken[0], &sequence, sizeof sequence) == sizeof sequence; ++i)
            sequences.insert(sequence);
        close(done[1]);
        for (pid_t pid : children) waitpid(pid, nullptr, 0);
        for (int fd : {taken[0], done[0]}) close(fd);
        ASSERT_EQ(sequences.size(), static_cast<std::size_t>(PROCESSES)) << "round " << round;
        EXPECT_GT(*sequences.begin(), start) << "round " << round;
        EXPECT_EQ(state_sequence(read_bytes(state)), *sequences.rbegin()) << "round " << round;
    }
    munmap(arrived, sizeof(std::atomic<int>));
}

// The UUID carries 14 bits of the clock sequence, the file 16: sequences
// 0x4001 and 0x0001 give the same UUIDs, so one holds the other.
TEST(UuidGenerator, ASequenceIsHeldByTheFourteenBitsTheUuidCarries) {
    PrivateReservations private_reservations;
    ScratchFolder folder;
    // This process holds the sequence of its UUIDs.
    const unsigned held = clock_seq_of_text(uuid1mac_text());
    for (unsigned high : {0x4000u, 0x8000u, 0xc000u}) {
        write_bytes(folder.file("uuid.state"),
                    state_bytes(1, std::string(6, '\0'), static_cast<std::uint16_t>(high + ((held - 1) & 0x3fff))));
        std::vector<unsigned> taken = sequences_in_child(folder.path, 1);
        ASSERT_EQ(taken.size(), 1u);
        EXPECT_NE(taken[0], held) << std::hex << "stored " << high << " + one below " << held;
        EXPECT_EQ(state_sequence(read_bytes(folder.file("uuid.state"))) & 0x3fff, taken[0]);
    }
}

TEST(UuidGenerator, StateFileFolderComesFromTmpThenTemp) {
    struct Case { const char* tmp; const char* temp; const char* path; };
    const Case cases[] = {
        {"/a", "/b", "/a/uuid.state"}, {nullptr, "/b", "/b/uuid.state"},
        {nullptr, nullptr, "/tmp/uuid.state"}, {"", "/b", "/uuid.state"}, {"/a/", nullptr, "/a//uuid.state"},
    };
    for (const Case& c : cases) {
        std::string answer = in_child("/unused", [&] {
            if (c.tmp) setenv("TMP", c.tmp, 1); else unsetenv("TMP");
            if (c.temp) setenv("TEMP", c.temp, 1); else unsetenv("TEMP");
            return state_file_path();
        });
        EXPECT_EQ(answer, c.path);
    }
    ScratchFolder folder;
    in_child("/unused", [&] {
        unsetenv("TMP");
        setenv("TEMP", folder.path.c_str(), 1);
        return uuid1mac_text();
    });
    EXPECT_EQ(read_bytes(folder.file("uuid.state")).size(), 16u);
}

TEST(UuidGenerator, TwoProcessesSharingOneStateFileNeverRepeat) {
    PrivateReservations private_reservations;
    ScratchFolder folder;
    // Both start from the same stored sequence, as a machine's processes do.
    write_bytes(folder.file("uuid.state"), state_bytes(~0ULL >> 4, std::string(6, '\0'), 0x0500));
    int barrier[2];
    ASSERT_EQ(pipe(barrier), 0);
    std::vector<pid_t> children;
    constexpr int COUNT = 100000;
    for (int child = 0; child < 2; ++child) {
        pid_t pid = fork();
        if (pid == 0) {
            close(barrier[1]);
            setenv("TMP", folder.path.c_str(), 1);
            char go;
            (void)!read(barrier[0], &go, 1);  // returns when the parent closes its end
            std::vector<Record> made(COUNT);
            for (Record& r : made) {
                uuid_record u;
                uuid_create_v1(&u, 0);
                std::memcpy(r.data(), &u, 16);
            }
            std::ofstream(folder.file("made" + std::to_string(child)), std::ios::binary)
                .write(reinterpret_cast<const char*>(made.data()), static_cast<std::streamsize>(made.size() * 16));
            _exit(0);
        }
        children.push_back(pid);
    }
    close(barrier[0]);
    close(barrier[1]);
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::vector<Record> all;
    std::set<unsigned> sequences;
    for (int child = 0; child < 2; ++child) {
        std::string bytes = read_bytes(folder.file("made" + std::to_string(child)));
        ASSERT_EQ(bytes.size(), static_cast<std::size_t>(COUNT) * 16);
        for (std::size_t i = 0; i < bytes.size(); i += 16) {
            Record r;
            std::memcpy(r.data(), bytes.data() + i, 16);
            all.push_back(r);
            uuid_record u;
            std::memcpy(&u, r.data(), 16);
            sequences.insert(((u.clock_seq_hi_and_reserved & 0x3fu) << 8) | u.clock_seq_low);
        }
    }
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << "a UUID was made twice";
    EXPECT_EQ(sequences, (std::set<unsigned>{0x0501, 0x0502}));
}

TEST(UuidGenerator, ASequenceHeldByALiveProcessIsSkipped) {
    PrivateReservations private_reservations;
    ScratchFolder folder;
    const std::string state = folder.file("uuid.state");
    const std::string node(6, '\0');
    write_bytes(state, state_bytes(1, node, 0x0500));
    // The holder takes 0x0501 and keeps running until told to make another.
    int go[2], answer[2];
    ASSERT_EQ(pipe(go), 0);
    ASSERT_EQ(pipe(answer), 0);
    pid_t holder = fork();
    if (holder == 0) {
        setenv("TMP", folder.path.c_str(), 1);
        unsigned sequences[2];
        sequences[0] = clock_seq_of_text(uuid1mac_text());
        (void)!write(answer[1], &sequences[0], sizeof sequences[0]);
        char c;
        (void)!read(go[0], &c, 1);
        sequences[1] = clock_seq_of_text(uuid1mac_text());
        (void)!write(answer[1], &sequences[1], sizeof sequences[1]);
        _exit(0);
    }
    unsigned held = 0;
    ASSERT_EQ(read(answer[0], &held, sizeof held), static_cast<ssize_t>(sizeof held));
    EXPECT_EQ(held, 0x0501u);
    // A process started meanwhile from the same stored sequence steps past it,
    // and so does a child of this process (a generator of its own).
    write_bytes(state, state_bytes(1, node, 0x0500));
    EXPECT_EQ(sequences_in_child(folder.path, 1), std::vector<unsigned>{0x0502});
    write_bytes(state, state_bytes(1, node, 0x0500));
    EXPECT_EQ(sequences_in_child(folder.path, 1), std::vector<unsigned>{0x0502});
    (void)!write(go[1], "x", 1);
    unsigned later = 0;
    ASSERT_EQ(read(answer[0], &later, sizeof later), static_cast<ssize_t>(sizeof later));
    EXPECT_EQ(later, 0x0501u);
    int status = 0;
    waitpid(holder, &status, 0);
    // Once the holder has stopped, its sequence can be taken again.
    write_bytes(state, state_bytes(1, node, 0x0500));
    EXPECT_EQ(sequences_in_child(folder.path, 1), std::vector<unsigned>{0x0501});
    for (int fd : {go[0], go[1], answer[0], answer[1]}) close(fd);
}

namespace {

// A clock the test moves: each pause steps it by one reading (10 units)
// unless frozen, and checks that the generator's lock is free meanwhile.
class TestClock final : public GeneratorClock {
public:
    explicit TestClock(uuid_time_t start) : now(start) {}
    // Readings between two pauses of one call: more than a couple is a spin.
    uuid_time_t read() override {
        ++reads_since_pause;
        most_reads_between_pauses = std::max(most_reads_between_pauses, reads_since_pause);
        // A generator spinning on the clock gets it moving, so the test ends
        // (and fails on the count) instead of hanging.
        if (reads_since_pause % 1000 == 0) now += 100000;
        return now;
    }
    void pause() override {
        ++pauses;
        reads_since_pause = 0;
        if (!lock_held_in_pause) check_lock_is_free();
        if (!frozen) now += 10;
        frozen = false;
    }
    void check_lock_is_free() {
        auto done = std::make_shared<std::atomic<bool>>(false);
        std::thread([done] {
            unsigned char node[6];
            get_ieee_node_identifier(node, 1);  // takes the generator's lock
            *done = true;
        }).detach();
        for (int i = 0; i < 500 && !*done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!*done) lock_held_in_pause = true;
    }
    uuid_time_t now;
    bool frozen = false;  // the next pause leaves the clock where it is once
    int pauses = 0;
    int reads_since_pause = 0;
    int most_reads_between_pauses = 0;
    bool lock_held_in_pause = false;
};

struct Made {
    std::uint64_t timestamp;
    unsigned sequence;
};
// One UUID; the clock counts the readings of this call alone.
Made made_v1(TestClock& clock) {
    clock.reads_since_pause = 0;
    uuid_record u;
    uuid_create_v1(&u, 0);
    Record r;
    std::memcpy(r.data(), &u, 16);
    return {timestamp_of(r), ((u.clock_seq_hi_and_reserved & 0x3fu) << 8) | u.clock_seq_low};
}

// Puts a test clock behind the generator for one test.
struct ClockInUse {
    explicit ClockInUse(GeneratorClock& clock) { use_generator_clock(&clock); }
    ~ClockInUse() { use_generator_clock(nullptr); }
};

}  // namespace

TEST(UuidGenerator, FrozenClockGivesTheCounterThenWaitsWithoutTheLock) {
    const std::uint64_t start = clock_now() / 10 * 10;
    TestClock clock(start);
    ClockInUse in_use(clock);
    // A sequence just taken starts past what an earlier holder may have made
    // on the clock's reading: more than TICK_LIMIT on.
    Made first = made_v1(clock);
    EXPECT_GT(first.timestamp, start + TICK_LIMIT);
    EXPECT_GT(clock.pauses, 0);

    // One reading gives TICK_LIMIT + 1 UUIDs, then the generator waits.
    clock.now += 10;
    const std::uint64_t reading = clock.now;
    clock.pauses = 0;
    std::vector<Made> on_reading;
    while (clock.pauses == 0) on_reading.push_back(made_v1(clock));
    Made after_wait = on_reading.back();
    on_reading.pop_back();  // made once the clock had moved
    ASSERT_EQ(on_reading.size(), TICK_LIMIT + 1u);
    for (std::size_t i = 0; i < on_reading.size(); ++i) {
        EXPECT_EQ(on_reading[i].timestamp, reading + i);
        EXPECT_EQ(on_reading[i].sequence, first.sequence);
    }
    EXPECT_EQ(after_wait.timestamp, reading + TICK_LIMIT + 1);
    EXPECT_EQ(clock.now, reading + 10);

    // Frozen for good at the next pause: still waiting, one reading a pause.
    clock.pauses = 0;
    clock.frozen = true;
    while (clock.pauses < 50) {
        Made m = made_v1(clock);
        EXPECT_LE(m.timestamp, clock.now + TICK_LIMIT);
        if (clock.pauses < 50) clock.frozen = true;
    }
    EXPECT_FALSE(clock.lock_held_in_pause);
    EXPECT_LE(clock.most_reads_between_pauses, 2);
}

TEST(UuidGenerator, ClockSteppedBackTakesANewSequenceAtOnce) {
    PrivateReservations private_reservations;
    ScratchFolder folder;
    TestClock clock(clock_now() / 10 * 10);
    ClockInUse in_use(clock);
    Made before = made_v1(clock);
    for (int i = 0; i < 100; ++i) before = made_v1(clock);

    // An NTP correction of one second back.
    clock.now -= 10000000;
    const std::uint64_t stepped = clock.now;
    clock.pauses = 0;
    clock.most_reads_between_pauses = 0;
    Made after = made_v1(clock);
    EXPECT_NE(after.sequence, before.sequence);
    EXPECT_LT(after.timestamp, before.timestamp);
    EXPECT_GT(after.timestamp, stepped + TICK_LIMIT);
    // It waited for the clock, pausing without the lock, never spinning on it.
    EXPECT_LE(clock.pauses, TICK_LIMIT / 10 + 2);
    EXPECT_FALSE(clock.lock_held_in_pause);
    EXPECT_LE(clock.most_reads_between_pauses, 2);
    Made next = made_v1(clock);
    EXPECT_EQ(next.sequence, after.sequence);
    EXPECT_GT(next.timestamp, after.timestamp);

    // The sequence given up stays reserved until the clock passes its last
    // UUID: a process starting from it steps past it meanwhile, not after.
    auto next_process_from = [&](unsigned stored) {
        write_bytes(folder.file("uuid.state"), state_bytes(1, std::string(6, '\0'), static_cast<std::uint16_t>(stored)));
        std::string made = in_child(folder.path, [] {
            use_generator_clock(nullptr);
            return uuid1mac_text();
        });
        return clock_seq_of_text(made);
    };
    unsigned held = before.sequence;
    unsigned meanwhile = next_process_from((held - 1) & 0x3fff);
    EXPECT_NE(meanwhile, held);
    EXPECT_NE(meanwhile, after.sequence);
    clock.now = before.timestamp + 10;
    made_v1(clock);
    EXPECT_EQ(next_process_from((held - 1) & 0x3fff), held);
}

TEST(UuidGenerator, PythonReadsEveryGeneratedForm) {
    // Each line: generator, text form, compressed form as made, and the clock
    // in nanoseconds before and after the call. Python checks version,
    // variant, node and time from the text, and encodes the compressed form
    // again from the UUID's bytes.
    struct Generator { const char* name; char* (*make)(); bool compressed; };
    const Generator generators[] = {
        {"mac", uuid1mac, false}, {"mac", uuid1maccompr, true}, {"rand", uuid1rand, false},
        {"rand", uuid1randcompr, true}, {"v4", uuid4, false}, {"v4", uuid4compr, true},
    };
    auto now_ns = [] {
        timespec t{};
        clock_gettime(CLOCK_REALTIME, &t);
        return std::to_string(static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
    };
    std::string input;
    for (int i = 0; i < 2000; ++i)
        for (const Generator& g : generators) {
            std::string before = now_ns();
            std::string made = result_text(g.make());
            std::string after = now_ns();
            std::string text = g.compressed ? result_text(expanduuidcompr(made.c_str())) : made;
            std::string compressed = g.compressed ? made : result_text(compressuuid(made.c_str()));
            input += std::string(g.name) + " " + text + " " + compressed + " " + before + " " + after + "\n";
        }
    unsigned char mac[6];
    std::string hardware = get_mac_address(mac) == 0 ? system_hardware_address() : "";
    std::vector<std::string> answers = velmo::test::python_lines(
        "import sys, uuid\n"
        "OFFSET = 0x01B21DD213814000\n"
        "DIGITS = '!*0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz'\n"
        "hardware = sys.argv[1] if len(sys.argv) > 1 else ''\n"
        "random_nodes = set()\n"
        "bad = 0\n"
        "for line in sys.stdin:\n"
        "    kind, text, compressed, before, after = line.split()\n"
        "    u = uuid.UUID(text)\n"
        "    ok = str(u) == text and u.variant == uuid.RFC_4122\n"
        "    b = u.bytes\n"
        "    v = int.from_bytes(b[10:16] + b[9:10] + b[8:9] + b[6:8] + b[4:6] + b[0:4], 'big')\n"
        "    ok = ok and compressed == ''.join(DIGITS[(v >> (6 * (21 - i))) & 63] for i in range(22))\n"
        "    if kind == 'v4':\n"
        "        ok = ok and u.version == 4\n"
        "    else:\n"
        "        low = int(before) // 100 // 10 * 10 + OFFSET\n"
        "        high = int(after) // 100 + OFFSET + 1024\n"
        "        ok = ok and u.version == 1 and low <= u.time <= high\n"
        "        node = '%012x' % u.node\n"
        "        if kind == 'rand' or not hardware:\n"
        "            ok = ok and (u.node >> 40) & 0x80 == 0x80\n"
        "            random_nodes.add(node)\n"
        "        else:\n"
        "            ok = ok and node == hardware\n"
        "    if not ok:\n"
        "        bad += 1\n"
        "        if bad <= 5: print('disagrees: ' + line.strip())\n"
        "print('%d bad, %d random nodes' % (bad, len(random_nodes)))\n",
        input, hardware);
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers.back(), "0 bad, 1 random nodes");
    for (std::size_t i = 0; i + 1 < answers.size(); ++i) ADD_FAILURE() << answers[i];
}
