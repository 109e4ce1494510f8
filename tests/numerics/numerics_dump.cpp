// Prints the result bytes of every entry point with a numeric or date result
// (and of every one that takes a double), one line per call, for the same
// inputs on every build: each row's sample call, then generated argument sets
// with the extremes decode_arguments produces (NaN, infinities, subnormals,
// -0, the integer bounds, days and ticks beyond the engine's range). The
// 32-bit and the 64-bit build's outputs are compared line by line
// (tests/numerics/compare_builds.sh).
//   velmo_numerics_dump [SETS_PER_ENTRY]
#include "support/entry_calls.hpp"
#include "support/moments.hpp"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace velmo;
using namespace velmo::test;

namespace {

bool compared(const Entry& e) {
    if (e.passing == Passing::BlobParameter) return false;
    switch (e.result) {
        case Kind::Integer: case Kind::Smallint: case Kind::Double:
        case Kind::Timestamp: case Kind::Date: case Kind::Time:
            return true;
        default:
            for (Kind k : e.args)
                if (k == Kind::Double) return true;
            return false;
    }
}

// The arguments of a sample call written with literals only: numbers,
// 'text', TIMESTAMP/DATE/TIME 'text', NULL; nullopt for anything else.
class SampleReader {
public:
    explicit SampleReader(const char* s) : s_(s) {}
    std::optional<std::vector<Argument>> read(const Entry& e) {
        std::vector<Argument> args;
        for (std::size_t i = 0; i < e.args.size(); ++i) {
            if (i > 0 && !take(",")) return std::nullopt;
            Argument a;
            a.kind = e.args[i];
            if (!value(a)) return std::nullopt;
            args.push_back(a);
        }
        skip();
        if (s_[at_] != '\0') return std::nullopt;
        return args;
    }

private:
    void skip() { while (std::isspace(static_cast<unsigned char>(s_[at_]))) ++at_; }
    bool take(const std::string& word) {
        skip();
        if (std::string(s_ + at_).compare(0, word.size(), word) != 0) return false;
        at_ += word.size();
        return true;
    }
    std::optional<std::string> quoted() {
        skip();
        if (s_[at_] != '\'') return std::nullopt;
        std::string out;
        for (++at_; s_[at_]; ++at_) {
            if (s_[at_] == '\'') {
                if (s_[at_ + 1] != '\'') { ++at_; return out; }
                ++at_;
            }
            out += s_[at_];
        }
        return std::nullopt;
    }
    bool value(Argument& a) {
        if (take("NULL")) return a.null = true;
        if (take("TIMESTAMP") || take("DATE") || take("TIME")) {
            auto text = quoted();
            int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0, frac = 0;
            if (!text) return false;
            if (a.kind == Kind::Time) {
                if (std::sscanf(text->c_str(), "%d:%d:%d.%d", &h, &mi, &sec, &frac) < 2) return false;
                a.time = time(h, mi, sec, frac);
                return true;
            }
            if (std::sscanf(text->c_str(), "%d-%d-%d %d:%d:%d.%d", &y, &mo, &d, &h, &mi, &sec, &frac) < 3) return false;
            a.timestamp = ts(y, mo, d, h, mi, sec, frac);
            a.date = date(y, mo, d);
            return a.kind == Kind::Timestamp || a.kind == Kind::Date;
        }
        if (auto text = quoted()) {
            if (a.kind != Kind::Text && a.kind != Kind::AnyValue) return false;
            a.text = *text;
            return a.text.find('\0') == std::string::npos;
        }
        skip();
        char* end = nullptr;
        const double number = std::strtod(s_ + at_, &end);
        if (end == s_ + at_) return false;
        at_ = static_cast<std::size_t>(end - s_);
        if (a.kind == Kind::Double) a.real = number;
        else if (a.kind == Kind::Integer || a.kind == Kind::Smallint) a.integer = static_cast<int>(number);
        else return false;
        return true;
    }
    const char* s_;
    std::size_t at_ = 0;
};

std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) out += {digits[c >> 4], digits[c & 15]};
    return out;
}

std::string shown(const Argument& a) {
    if (a.null) return "N";
    char buf[64];
    switch (a.kind) {
        case Kind::Integer: case Kind::Smallint: std::snprintf(buf, sizeof buf, "%d", a.integer); return buf;
        case Kind::Double: std::snprintf(buf, sizeof buf, "%a", a.real); return buf;
        case Kind::Timestamp: std::snprintf(buf, sizeof buf, "%d/%u", a.timestamp.timestamp_date, a.timestamp.timestamp_time); return buf;
        case Kind::Date: std::snprintf(buf, sizeof buf, "%d", a.date.day); return buf;
        case Kind::Time: std::snprintf(buf, sizeof buf, "%u", a.time.ticks); return buf;
        default: return "'" + hex(a.text.substr(0, 16)) + (a.text.size() > 16 ? "..'" : "'");
    }
}

// FNV-1a of the name: the same seed on every build (std::hash is not).
std::uint32_t seed_of(const char* name) {
    std::uint32_t h = 2166136261u;
    for (; *name; ++name) h = (h ^ static_cast<unsigned char>(*name)) * 16777619u;
    return h;
}

void print_call(const Entry& e, const std::vector<Argument>& args) {
    CallReport r = run_call(e, args);
    std::string line = e.entry_point;
    for (const Argument& a : args) line += " " + shown(a);
    line += " -> " + (r.error.empty() ? (r.null ? std::string("NULL") : hex(r.value)) : "error " + r.error);
    std::puts(line.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const int sets = argc > 1 ? std::atoi(argv[1]) : 3000;
    // Each random-number function seeds the run-time generator from the clock
    // on its first call; after one call of each the sequence is seeded here.
    for (const Family* family : catalogue())
        for (const Entry& e : family->entries)
            if (compared(e)) run_call(e, ordinary_arguments(e));
    std::srand(20090128);

    int samples = 0, unread = 0;
    for (const Family* family : catalogue())
        for (const Entry& e : family->entries) {
            if (!compared(e) || !e.options.sample) continue;
            if (auto args = SampleReader(e.options.sample).read(e)) {
                print_call(e, *args);
                ++samples;
            } else {
                ++unread;
            }
        }
    long long calls = 0;
    int entries = 0;
    for (const Family* family : catalogue())
        for (const Entry& e : family->entries) {
            if (!compared(e)) continue;
            ++entries;
            std::mt19937_64 random(seed_of(e.entry_point));
            for (int i = 0; i < (e.args.empty() ? 1 : sets); ++i, ++calls) {
                std::vector<std::uint8_t> bytes(64);
                for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
                ByteSource source(bytes.data(), bytes.size());
                print_call(e, decode_arguments(e, source));
            }
        }
    std::fprintf(stderr, "numerics: %d entry points, %d sample calls (%d samples not plain literals), %lld generated calls\n",
                 entries, samples, unread, calls);
}
