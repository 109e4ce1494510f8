// Files loaded into blobs, and the setting that says which files may be.
#include "blob/blob_loading.hpp"

#include "unit/blob/blob_double.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace velmo;
using velmo::test::BlobSink;
using Sizes = std::vector<std::size_t>;
namespace fs = std::filesystem;

namespace {

// A scratch tree: allowed/ with files of several sizes, a link out of it and
// a link within it, outside/ with a secret, and allowedx/ beside allowed/.
class Tree {
public:
    // The process id in the name keeps test programs running side by side apart, and the first
    // remove_all clears what an earlier process with the same id left. Two Trees alive at once in
    // one process would share this root, and the second would wipe the first.
    Tree() : root_(fs::temp_directory_path() / ("velmo-load-" + std::to_string(getpid()))) {
        fs::remove_all(root_);
        fs::create_directories(root_ / "allowed" / "sub");
        fs::create_directories(root_ / "outside");
        fs::create_directories(root_ / "allowedx");
        // The sizes sit around the 4096-byte segment: empty, exactly one, exactly two, and 10000 =
        // 2 * 4096 + 1808, which leaves a part segment.
        for (std::size_t n : {0, 4096, 8192, 10000}) write("allowed/f" + std::to_string(n), std::string(n, 'q'));
        write("outside/secret", "secret");
        write("allowedx/near", "near");
        fs::create_symlink(root_ / "outside" / "secret", root_ / "allowed" / "link_out");
        fs::create_symlink(root_ / "allowed" / "f4096", root_ / "allowed" / "sub" / "link_in");
        fs::create_symlink(root_ / "outside", root_ / "allowed" / "folder_out");
        // A plain blocking open of a FIFO for reading waits until a writer appears, so a loader
        // that opened it that way would hang the test instead of failing it.
        mkfifo((root_ / "allowed" / "fifo").c_str(), 0600);
    }
    // remove_all deletes symbolic links themselves without following them, so link_out and
    // folder_out need no care about order.
    ~Tree() { fs::remove_all(root_); }
    std::string path(const std::string& relative) const { return (root_ / relative).string(); }
    // Replaces a file that already exists. The temporary stream is closed at the end of the
    // statement, so the bytes are in the file before the caller loads it. The folder must exist
    // already.
    void write(const std::string& relative, const std::string& bytes) const {
        std::ofstream(root_ / relative, std::ios::binary) << bytes;
    }

private:
    fs::path root_;
};

// The segment sizes tell two outcomes apart that the joined bytes would not: Sizes{} means nothing
// was written, Sizes{0} means one empty segment was.
Sizes loaded(const std::string& path, const LoadPolicy& policy) {
    BlobSink out;
    load_file(path.c_str(), out, policy);
    return out.sizes();
}

}  // namespace

TEST(BlobLoading, SegmentsOfFourKilobytesAndFilesThatCannotBeRead) {
    Tree tree;
    const LoadPolicy full{FileAccess::Full, {}};
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into more macro arguments; Sizes{0} has no comma and needs none.
    EXPECT_EQ(loaded(tree.path("allowed/f10000"), full), (Sizes{4096, 4096, 1808}));
    // A file that is an exact multiple of 4096 still ends with a segment shorter than 4096, here
    // an empty one.
    EXPECT_EQ(loaded(tree.path("allowed/f8192"), full), (Sizes{4096, 4096, 0}));
    EXPECT_EQ(loaded(tree.path("allowed/f4096"), full), (Sizes{4096, 0}));
    // An empty file yields one empty segment, while the unreadable ones below yield none.
    EXPECT_EQ(loaded(tree.path("allowed/f0"), full), Sizes{0});
    EXPECT_EQ(loaded(tree.path("allowed/missing"), full), Sizes{});
    EXPECT_EQ(loaded(tree.path("allowed"), full), Sizes{});  // a folder
    EXPECT_EQ(loaded(tree.path("allowed/fifo"), full), Sizes{});  // returns at once, nothing to read
    BlobSink out;
    load_file(nullptr, out, full);
    EXPECT_TRUE(out.segments().empty());
    BlobSink no_handle;
    // Only the handle is null; the put callback stays set and would dereference that handle, so
    // the loader has to look at the handle before it writes.
    no_handle.without_handle();
    load_file(tree.path("allowed/f10000").c_str(), no_handle, full);
    EXPECT_TRUE(no_handle.segments().empty());
}

// Files whose size says nothing or that never end are not read at all; a
// file is never read past the size it had when opened, however it grows.
TEST(BlobLoading, OnlyOrdinaryStoredFilesAndNeverPastTheirSize) {
    Tree tree;
    const LoadPolicy full{FileAccess::Full, {}};
    for (const char* special : {"/proc/self/pagemap", "/proc/self/status", "/proc/self/maps",
                                "/sys/kernel/mm/transparent_hugepage/enabled", "/dev/zero", "/dev/null"}) {
        // Not every kernel or container offers all of these paths, so those that cannot be read
        // here are passed over.
        if (access(special, R_OK) != 0) continue;
        EXPECT_EQ(loaded(special, full), Sizes{}) << special;
    }
    const std::string fifo = tree.path("allowed/fifo");
    EXPECT_EQ(loaded(fifo, full), Sizes{});
    // A writer holding the FIFO open changes nothing: still no read.
    int writer = open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    // The three bytes stay waiting in the FIFO while the writer is open, so a loader that did read
    // it would deliver a segment and break the next expectation.
    ASSERT_EQ(write(writer, "xyz", 3), 3);
    EXPECT_EQ(loaded(fifo, full), Sizes{});
    close(writer);

    // Every segment the loader writes makes the file 4096 bytes longer.
    struct GrowingSink {
        // The record's handle points back at the sink itself, so a GrowingSink must stay where it
        // is once the handle is set.
        blobcallback record{};
        std::string file;
        std::vector<std::size_t> sizes;
        static void put(void* handle, const ISC_UCHAR*, ISC_USHORT length) {
            auto* self = static_cast<GrowingSink*>(handle);
            self->sizes.push_back(length);
            // The file grows during the load, between one segment and the next. The limit stops
            // the growth after 999 appends, so a loader that chased the end of the file would
            // still finish and fail the comparison rather than run forever.
            if (self->sizes.size() < 1000) std::ofstream(self->file, std::ios::binary | std::ios::app) << std::string(4096, 'g');
        }
    };
    // An empty file, one ending in a part segment and an exact multiple. With 8192 the file has
    // reached 16384 bytes after two segments, yet the third must still be the empty one.
    for (std::size_t start : {0, 5000, 8192}) {
        SCOPED_TRACE(start);
        tree.write("allowed/growing", std::string(start, 'q'));
        GrowingSink sink;
        sink.record.blob_handle = &sink;
        sink.record.blob_put_segment = &GrowingSink::put;
        sink.file = tree.path("allowed/growing");
        load_file(sink.file.c_str(), &sink.record, full);
        BlobSink still;  // what the same file of that size gives
        tree.write("allowed/still", std::string(start, 'q'));
        load_file(tree.path("allowed/still").c_str(), still, full);
        EXPECT_EQ(sink.sizes, still.sizes());
    }
}

// BlobLoadMaxSize: a file above it loads nothing, as an unreadable one.
TEST(BlobLoading, FilesAboveTheCeilingLoadNothing) {
    Tree tree;
    // The limit is inclusive: 8192 bytes pass a limit of 8192. A larger file is refused whole, not
    // cut off at the limit.
    LoadPolicy capped{FileAccess::Full, {}, 8192};
    EXPECT_EQ(loaded(tree.path("allowed/f8192"), capped), (Sizes{4096, 4096, 0}));
    EXPECT_EQ(loaded(tree.path("allowed/f10000"), capped), Sizes{});
    // Zero is a real limit and not "unlimited": only the empty file still loads.
    capped.max_bytes = 0;
    EXPECT_EQ(loaded(tree.path("allowed/f0"), capped), Sizes{0});
    EXPECT_EQ(loaded(tree.path("allowed/f4096"), capped), Sizes{});

    struct Case { const char* settings; std::uint64_t max_bytes; };
    // The suffixes count in powers of 1024, in either case, so 8k is 8 * 1024 = 8192, and the last
    // line wins. Values that do not parse give the default, as do those beyond 64 bits:
    // 17179869184G is 2^34 * 2^30 = 2^64, which would wrap round to 0.
    const Case cases[] = {
        {"", DEFAULT_LOAD_LIMIT},
        {"BlobLoadMaxSize = 1000", 1000},
        {"bloblOADmaxsize=8k", 8192},
        {"BlobLoadMaxSize = 3 M # three", 3u << 20},
        {"BlobLoadMaxSize = 2G", std::uint64_t{2} << 30},
        {"BlobLoadMaxSize = 0", 0},
        {"BlobLoadMaxSize = 1000\nBlobLoadMaxSize = 5", 5},
        {"BlobLoadMaxSize = lots", DEFAULT_LOAD_LIMIT},
        {"BlobLoadMaxSize = -1", DEFAULT_LOAD_LIMIT},
        {"BlobLoadMaxSize = 12T", DEFAULT_LOAD_LIMIT},
        {"BlobLoadMaxSize = 99999999999999999999", DEFAULT_LOAD_LIMIT},
        {"BlobLoadMaxSize = 17179869184G", DEFAULT_LOAD_LIMIT},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_load_policy(c.settings, "/").max_bytes, c.max_bytes) << c.settings;
    // Each setting leaves the other alone.
    const LoadPolicy both = parse_load_policy("BlobLoadMaxSize = 10\nBlobLoadAccess = Full\n", "/");
    EXPECT_EQ(both.access, FileAccess::Full);
    EXPECT_EQ(both.max_bytes, 10u);
}

TEST(BlobLoading, OnlyFilesInsideTheAllowedFoldersAreRead) {
    Tree tree;
    // A default policy loads nothing, so every file below is also tried without any permission.
    const LoadPolicy none{};
    const LoadPolicy restrict = parse_load_policy("BlobLoadAccess = Restrict " + tree.path("allowed"), "/");
    // Stops here if the setting was not understood, since a policy that refuses everything would
    // satisfy the rows that expect no segments.
    ASSERT_EQ(restrict.access, FileAccess::Restrict);
    struct Case { const char* file; Sizes restricted; };
    // The rows with ".." and with links show that the resolved path decides, not its spelling:
    // allowed/../outside/secret begins with the allowed folder's name and is still refused.
    const Case cases[] = {
        {"allowed/f10000", {4096, 4096, 1808}},
        {"allowed/sub/link_in", {4096, 0}},           // a link that stays inside
        {"allowed/sub/../f0", {0}},
        {"allowed/link_out", {}},                     // a link out of the folder
        {"allowed/folder_out/secret", {}},            // through a linked folder
        {"allowed/../outside/secret", {}},
        {"allowedx/near", {}},                        // a name that merely starts alike
        {"outside/secret", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(loaded(tree.path(c.file), restrict), c.restricted) << c.file;
        EXPECT_EQ(loaded(tree.path(c.file), none), Sizes{}) << c.file;
    }
    // The folder itself given through a link counts as the folder it names.
    fs::create_symlink(tree.path("allowed"), tree.path("alias"));
    const LoadPolicy via_alias = parse_load_policy("BlobLoadAccess=Restrict " + tree.path("alias"), "/");
    EXPECT_EQ(loaded(tree.path("allowed/f0"), via_alias), Sizes{0});
}

TEST(BlobLoading, SettingsText) {
    Tree tree;
    // The parsed folders are compared as canonical paths, and the temporary folder may itself be
    // reached through a link, so the expected ones are resolved too.
    const std::string allowed = fs::canonical(tree.path("allowed")).string();
    const std::string outside = fs::canonical(tree.path("outside")).string();
    fs::create_directory(tree.path("hash#folder"));
    const std::string hashed = fs::canonical(tree.path("hash#folder")).string();
    struct Case { std::string settings; FileAccess access; std::vector<std::string> folders; };
    // A value with an unknown or surplus word gives None, and a later line replaces an earlier
    // one. Restrict without folders stays Restrict with an empty list, and a folder that does not
    // exist is dropped from the list while its neighbours stay.
    const Case cases[] = {
        {"", FileAccess::None, {}},
        {"# BlobLoadAccess = Full\n", FileAccess::None, {}},
        {"BlobLoadAccess = Full", FileAccess::Full, {}},
        {"  bloblOADaccess=full  \r\n", FileAccess::Full, {}},
        {"BlobLoadAccess = Full /tmp", FileAccess::None, {}},
        {"BlobLoadAccess = Everything", FileAccess::None, {}},
        {"BlobLoadAccess = Full\nBlobLoadAccess = None", FileAccess::None, {}},
        {"OtherSetting = Full", FileAccess::None, {}},
        {"BlobLoadAccess = Restrict", FileAccess::Restrict, {}},
        {"BlobLoadAccess = Restrict " + allowed + " ; " + outside + ";/no/such/folder", FileAccess::Restrict,
         {allowed, outside}},
        {"BlobLoadAccess = Restrict allowed", FileAccess::Restrict, {allowed}},  // from the settings' folder
        // A trailing comment ends the line's value; a '#' inside a word does not.
        {"BlobLoadAccess = Restrict " + allowed + " # the import folder", FileAccess::Restrict, {allowed}},
        {"BlobLoadAccess = Restrict " + allowed + ";" + outside + "\t# two folders", FileAccess::Restrict,
         {allowed, outside}},
        {"BlobLoadAccess = Full # for the migration", FileAccess::Full, {}},
        {"BlobLoadAccess = Full#no blank before it", FileAccess::None, {}},
        {"BlobLoadAccess = Restrict hash#folder", FileAccess::Restrict, {hashed}},
        {"BlobLoadAccess = Full\n  # BlobLoadAccess = None", FileAccess::Full, {}},
    };
    for (const Case& c : cases) {
        // The tree's root stands for the settings' folder, against which the relative names
        // "allowed" and "hash#folder" are resolved.
        LoadPolicy policy = parse_load_policy(c.settings, tree.path(""));
        EXPECT_EQ(policy.access, c.access) << c.settings;
        // Vector equality also checks that the folders keep the order in which the setting lists
        // them.
        EXPECT_EQ(policy.folders, c.folders) << c.settings;
    }
}
