// Reading text blobs: whole, as windows and lines, through stand-in records
// that serve odd segment sizes and misbehave.
#include "blob/blob_text.hpp"

#include "support/moments.hpp"
#include "unit/blob/blob_double.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <random>

using namespace velmo;
using velmo::test::BlobSource;
using velmo::test::take;

namespace {

// Takes ownership of the returned block and copies its text up to the first zero. A null result
// becomes \"<null>\", which keeps it apart from an empty text.
std::string text_of(char* block) {
    auto owned = take(block);
    return owned ? std::string(owned.get()) : "<null>";
}

// The window as the reading rule defines it, on a plain copy: the blob in a
// zeroed block of its length + 1, a terminator where its trailing whitespace
// begins, the window's bytes moved to the front, up to their first zero.
std::string reference_window(const std::string& blob, long long start, long long count) {
    const auto total = static_cast<long long>(blob.size());
    // The added zero gives the block its length + 1, so the terminator below has a place even when
    // nothing is trimmed.
    std::string block = blob + '\0';
    std::size_t kept = blob.size();
    while (kept > 0 && std::isspace(static_cast<unsigned char>(block[kept - 1]))) --kept;
    // One byte is overwritten and the whitespace after it stays. A window that starts behind the
    // terminator therefore still sees it: \"abc  \" from 4 for 1 gives a blank, while from 2 for 3
    // it gives \"c\".
    block[kept] = '\0';
    // The start is brought into range first because the limit for the count depends on it. A
    // negative start does not shorten the count: -3 for 2 in \"Hello World\" gives \"He\".
    start = std::clamp(start, 0LL, total);
    count = std::clamp(count, 0LL, total - start);
    std::string moved = block.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(count));
    moved = moved.substr(0, moved.find('\0'));
    // The cut to MAX_TEXT comes last, so the limit applies to the window and not to the blob it is
    // taken from.
    return moved.substr(0, MAX_TEXT);
}

// Gives the two numbers an address, since blobmid takes them by pointer.
std::string mid(BlobSource&& blob, int start, int count) { return text_of(blobmid(blob, &start, &count)); }

}  // namespace

TEST(BlobReading, WindowsLinesAndTrimming) {
    using Window = char* (*)(BLOBCALLBACK, const int*, const int*);
    struct Case { Window fn; const char* blob; int start, count; const char* out; };
    // blobmid counts its start from 0 and r_blobmid from 1, so 11 for 1 is the final \"d\". The
    // last row starts at the smallest int, where subtracting one in int arithmetic would overflow.
    // Segments of 3 bytes put most windows across a border.
    const Case windows[] = {
        {blobmid, "Hello World", 6, 5, "World"},   {blobmid, "Hello World", 6, 50, "World"},
        {blobmid, "Hello World", -3, 2, "He"},     {blobmid, "Hello World", 11, 4, ""},
        {blobmid, "Hello World", 40, 4, ""},       {blobmid, "Hello World", 3, -1, ""},
        {blobmid, "abc  ", 4, 1, " "},             {blobmid, "abc  ", 2, 3, "c"},
        {r_blobmid, "Hello World", 1, 11, "Hello World"}, {r_blobmid, "Hello World", 11, 1, "d"},
        {r_blobmid, "Hello World", 0, 5, "Hello"}, {r_blobmid, "Hello World", -2147483647 - 1, 2, "He"},
    };
    for (const Case& c : windows)
        EXPECT_EQ(text_of(c.fn(BlobSource(c.blob, {3}), &c.start, &c.count)), c.out) << c.blob << " " << c.start;

    struct Edge { char* (*fn)(BLOBCALLBACK, const int*); const char* blob; int n; const char* out; };
    const Edge edges[] = {
        {blobleft, "Hello World", 5, "Hello"}, {blobleft, "Hi  ", 4, "Hi"},  {blobleft, "Hi", -1, ""},
        {blobright, "Hello World", 5, "World"}, {blobright, "abc\r\n", 3, "c"}, {blobright, "abc", 9, "abc"},
        {blobright, "abc", -4, ""},
        {blobline, "one\r\ntwo\r\nthree", 1, "one"}, {blobline, "one\r\ntwo\r\nthree", 0, "one"},
        {blobline, "one\r\ntwo\r\nthree", 2, "two"}, {blobline, "one\r\ntwo\r\nthree", 3, "three"},
        {blobline, "one\r\ntwo\r\nthree", 4, ""},    {blobline, "one\ntwo\nthree", 2, "two"},
        {blobline, "a\n\nb\n", 2, ""},              {blobline, "a\n\nb\n", 3, "b"}, {blobline, "a\n\nb\n", 4, ""},
        {blobline, "x\r\r\ny", 1, "x\r"},
    };
    for (const Edge& c : edges) EXPECT_EQ(text_of(c.fn(BlobSource(c.blob, {2}), &c.n)), c.out) << c.blob << " " << c.n;

    EXPECT_EQ(text_of(blobaspchar(BlobSource("abc  \r\n"))), "abc");
    EXPECT_EQ(text_of(blobaspchar(BlobSource(" \t\n"))), "");
    // The explicit length keeps the zero and the bytes after it in the blob. The text still ends
    // at that zero.
    EXPECT_EQ(text_of(blobaspchar(BlobSource(std::string("ab\0cd", 5)))), "ab");
    EXPECT_EQ(text_of(blobaspchar(BlobSource(""))), "");
}

TEST(BlobReading, NullHandleIsNullAndTheReaderGivesTheEmptyText) {
    int one = 1;
    EXPECT_EQ(text_of(blobaspchar(BlobSource::null())), "<null>");
    EXPECT_EQ(text_of(blobmid(BlobSource::null(), &one, &one)), "<null>");
    EXPECT_EQ(text_of(blobline(BlobSource::null(), &one)), "<null>");
    EXPECT_EQ(text_of(blobleft(BlobSource("abc"), nullptr)), "<null>");
    // Unlike blobaspchar, this function gives an empty text for a null handle, under both values
    // of its second argument and also when the record pointer itself is null.
    EXPECT_EQ(text_of(intern_blobaspchar(BlobSource::null(), 1)), "");
    EXPECT_EQ(text_of(intern_blobaspchar(BlobSource::null(), 0)), "");
    EXPECT_EQ(text_of(intern_blobaspchar(nullptr, 0)), "");
}

TEST(BlobReading, WindowsAgreeWithTheReadingRuleOverRandomBlobsAndSegments) {
    std::mt19937 random(5);
    // The length of 7 takes in the final zero, so random blobs also have zeros inside, where the
    // text has to end early.
    const std::string alphabet("ab \n\t\r\0", 7);
    for (int round = 0; round < 4000; ++round) {
        std::string bytes(random() % 40, ' ');
        for (char& c : bytes) c = alphabet[random() % alphabet.size()];
        // In every third round up to four blanks are added, which makes longer runs of trailing
        // whitespace common.
        if (round % 3 == 0) bytes += std::string(random() % 5, ' ');
        std::vector<std::size_t> sizes{1 + random() % 7, 1 + random() % 3};
        // Both run from -5 to 44, so they fall before, inside and past blobs of at most 43 bytes.
        // The cast comes before the subtraction because the unsigned remainder would wrap below
        // zero.
        int start = static_cast<int>(random() % 50) - 5, count = static_cast<int>(random() % 50) - 5;
        SCOPED_TRACE(testing::PrintToString(bytes) + " start " + std::to_string(start) + " count " + std::to_string(count));
        ASSERT_EQ(mid(BlobSource(bytes, sizes), start, count), reference_window(bytes, start, count));
        int n = count;
        // The last n bytes are the window that starts n before the end. For n above the length the
        // start is negative and is clamped to 0. For a negative n it lies past the end and the
        // window is empty.
        ASSERT_EQ(text_of(blobright(BlobSource(bytes, sizes), &n)),
                  reference_window(bytes, static_cast<long long>(bytes.size()) - n, n));
        std::string whole = reference_window(bytes, 0, static_cast<long long>(bytes.size()));
        ASSERT_EQ(text_of(blobaspchar(BlobSource(bytes, sizes))), whole);
        BlobText working(BlobSource(bytes, sizes));
        ASSERT_EQ(working.view(), whole);
    }
}

TEST(BlobReading, LongBlobsAreCutAtTheLongestTextAndWindowsReachTheirEnd) {
    // 40000 bytes in odd segments: the text is cut at MAX_TEXT, while windows
    // far into the blob and at its end still see the right bytes.
    std::string bytes;
    // The numbered lines come to exactly 40000 bytes, the last being a line feed. Making that byte
    // a 'Z' leaves the blob without trailing whitespace.
    for (int i = 0; bytes.size() < 40000; ++i) bytes += "line " + std::to_string(i) + "\n";
    bytes.resize(40000);
    bytes.back() = 'Z';
    // The blob arrives as 4093 bytes, 1 byte and the remaining 35906, since the third size is more
    // than what is left.
    const std::vector<std::size_t> odd{4093, 1, 65535, 777};
    for (int cut : {0, 1, 2}) {
        std::string blob = bytes;
        if (cut == 1) blob[MAX_TEXT - 1] = ' ';  // whitespace at the cut is no trailing whitespace
        // From ten bytes before the cut on, everything becomes blank and the length stays 40000.
        // The trailing whitespace now begins before the cut, so the text must end there and be
        // shorter than MAX_TEXT.
        if (cut == 2) blob.replace(MAX_TEXT - 10, std::string::npos, std::string(40000 - MAX_TEXT + 10, ' '));
        SCOPED_TRACE(cut);
        EXPECT_EQ(text_of(blobaspchar(BlobSource(blob, odd))), reference_window(blob, 0, 40000));
        // The windows run past the end, lie far inside, ask for more than the blob has left, and
        // take just the last byte.
        for (auto [start, count] : {std::pair{39990, 20}, {33000, 5000}, {100, 40000}, {32760, 10}, {39999, 1}}) {
            EXPECT_EQ(mid(BlobSource(blob, odd), start, count), reference_window(blob, start, count)) << start;
        }
        int n = 7;
        EXPECT_EQ(text_of(blobright(BlobSource(blob, odd), &n)), reference_window(blob, 40000 - 7, 7));
    }
    BlobText working(BlobSource(bytes, odd));
    // The working copy holds all 40000 bytes. The limit of MAX_TEXT applies to the returned text
    // above and not to it.
    EXPECT_EQ(working.view(), bytes);
    int last = 4000;
    EXPECT_EQ(text_of(blobline(BlobSource(bytes, odd), &last)), "line 3999");
}

TEST(BlobReading, MisbehavingRecordsNeverMoveTheTextPastItsBlock) {
    // Under the sanitizers any write or read past a block fails the test; the
    // texts must in any case be prefixes of what the blob holds.
    const std::string bytes = std::string(70000, 'x') + "tail";
    // How much text survives depends on the misbehaviour, so the length is only bounded here.
    // Comparing against the start of the true bytes shows that whatever came back is in order and
    // holds no stray bytes.
    auto check = [&](BlobSource& blob, const char* what) {
        SCOPED_TRACE(what);
        std::string whole = text_of(blobaspchar(blob));
        EXPECT_LE(whole.size(), MAX_TEXT);
        EXPECT_EQ(bytes.compare(0, whole.size(), whole), 0);
    };
    {
        BlobSource b(bytes, {999, 3});
        b.zero_status_after(5);
        check(b, "zero status early");
    }
    {
        BlobSource b(bytes, {32768});
        b.misreport_length(+5000);
        check(b, "reports more than it delivers");
    }
    {
        BlobSource b(bytes, {40000, 1});
        b.misreport_length(-7);
        check(b, "reports less than it delivers");
    }
    {
        BlobSource b(bytes, {1000});
        // The total is almost three times the 70004 bytes present, so reading has to end when the
        // source runs dry and not when the declared total is reached.
        b.declare_total(200000);
        check(b, "declares more than it holds");
    }
    {
        BlobSource b(bytes, {1000});
        // A negative total has to count as an empty blob. Turned into an unsigned size it would be
        // enormous.
        b.declare_total(-5);
        EXPECT_EQ(text_of(blobaspchar(b)), "");
    }
    {
        BlobSource b(bytes);
        b.deliver_nothing();
        EXPECT_EQ(text_of(blobaspchar(b)), "");
        // A source that keeps delivering nothing could hold a reader in a loop for ever. The bound
        // on the calls shows that the reader gives up soon.
        EXPECT_LT(b.calls(), 10u);
    }
    // Both values of the second argument go through the same misbehaviour.
    for (int form : {0, 1}) {
        BlobSource more(bytes, {1 << 15});
        more.misreport_length(+40000);
        std::string text = text_of(intern_blobaspchar(more, form));
        EXPECT_EQ(bytes.compare(0, text.size(), text), 0) << form;
        BlobSource early(bytes, {10});
        early.zero_status_after(3);
        // The status turns zero after three segments of 10 bytes, and those 30 bytes are kept.
        EXPECT_EQ(text_of(intern_blobaspchar(early, form)), std::string(30, 'x')) << form;
    }
    // Windows past what a short blob delivers are empty, whatever it declared.
    BlobSource shorter("abc");
    // The window from 10 for 20 lies within the declared 50 bytes but past the 3 delivered.
    // Trusting the total would return bytes of the block that were not filled.
    shorter.declare_total(50);
    EXPECT_EQ(mid(std::move(shorter), 10, 20), "");
}
