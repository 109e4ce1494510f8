// The floor of the UDR call path for the engine benchmark: the work of a few
// velmo functions written the plain way with the engine's C++ UDR macros,
// reading and writing the messages directly, without velmo's code, its
// adapter or its result blocks. The benchmark declares them as the packages
// VELMO_FLOOR (numbers and dates) and VELMO_FLOOR_<capacity> (the text
// functions, declared as velmo's package of that capacity, their message
// lengths fixed at compile time); the module is libvelmo_bench_floor.so in
// the UDR folder.
#define FB_UDR_STATUS_TYPE ::Firebird::ThrowStatusWrapper
#include <firebird/UdrCppEngine.h>
#include <ibase.h>

#include <cmath>
#include <cstring>
#include <ctime>

// The header's message macros name its types unqualified.
using namespace Firebird;

namespace {

// The message fields' character sets that the benchmark compares (ids of
// the engine's RDB$CHARACTER_SETS).
constexpr unsigned NONE = 0, OCTETS = 1, ISO8859_1 = 21;
// The one velmo's module asks for.
constexpr unsigned MESSAGE_CHARSET = OCTETS;
// Dates are day counts with 17 November 1858 as day 0, so earlier dates are negative. Both limits
// are themselves valid days, which is why floor_addday compares with < and > and not with <= and
// >=.
constexpr ISC_DATE FIRST_DAY = -678575;  // 0001-01-01
constexpr ISC_DATE LAST_DAY = 2973483;   // 9999-12-31

// Accepts the blank and the bytes 9 to 13 (tab to carriage return); a Latin-1 no-break space,
// 0xA0, is not skipped. The ltrim floor tests the index against the field's length before calling
// this, because a VARCHAR field carries a length and has no closing NUL to stop at. A text of
// nothing but spaces therefore ends as an empty string, not as NULL.
bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool is_word_byte(unsigned char c) {
    // Decides where the propercase floor starts a word: the first word byte after a byte that
    // fails this test is raised, the following ones are lowered. Digits count, so "3RD" becomes
    // "3rd", while an apostrophe does not, so "o'neil" becomes "O'Neil". The parameter must be
    // unsigned, or the bytes above 191 would compare as negative where char is signed.
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c > 191;
}
// Latin-1 case: ASCII letters and the accented letters of both halves.
unsigned char to_upper(unsigned char c) {
    // Upper and lower case lie 32 apart in both halves, so 0xE9 becomes 0xC9. The division sign
    // 0xF7 is left out because 32 below it stands the multiplication sign 0xD7. 0xFF stays as it
    // is too, since its capital is not in Latin-1.
    return (c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7) ? c - 32 : c;
}
// The mirror of to_upper, used for the word bytes after the first: in "SCHMIDT" the S goes through
// to_upper and the other six letters come here, giving "Schmidt". 0xD7 is excluded for the same
// reason as 0xF7 above, and the sharp s, 0xDF, lies just outside the range and keeps its value.
unsigned char to_lower(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) ? c + 32 : c;
}

// The weekday names of a few languages, Monday first, and the answer to an
// unknown code.
struct Language {
    const char* code;
    // Indexed by the weekday that the cdowlonglang floor computes, 0 for Monday to 6 for Sunday.
    // Day 0 gives (0 + 7 + 2) % 7 = 2, the Wednesday entry; day -1 gives (-1 + 7 + 2) % 7 = 1,
    // Tuesday. The added 7 keeps the index from going negative for dates before 1858.
    const char* days[7];
};
// The search runs through the whole table without stopping at a match, so with two rows of the
// same code the later one would win. A new row needs a two-byte code and names of at most 32
// bytes, the size of the result field, or put would cut them.
constexpr Language LANGUAGES[] = {
    {"de", {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"}},
    {"en", {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"}},
    {"fr", {"Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi", "Dimanche"}},
};

// Writes `n` bytes into a VARCHAR message field of `capacity` bytes, cut at
// the capacity (the benchmark stays below it).
template <class VarChar>
void put(VarChar& field, unsigned capacity, const char* bytes, unsigned n) {
    // The cut must come before both uses of n below, as the copy would otherwise run past the
    // field. The capacity has to equal the length the field was declared with: LEN for ltrim, 32
    // for the weekday names.
    if (n > capacity) n = capacity;
    // The narrowing to 16 bits loses nothing, because n is at most the capacity by now and the
    // largest one used is 32765.
    field.length = static_cast<ISC_USHORT>(n);
    // No NUL is added, since the length alone marks the end. With n = 0 nothing is copied and the
    // field holds an empty string.
    std::memcpy(field.str, bytes, n);
}

}  // namespace

// ltrim in a module whose messages are VARCHAR(LEN) of character set CS.
#define FLOOR_LTRIM(NAME, LEN, CS)                                               \
    FB_UDR_BEGIN_FUNCTION(NAME)                                                  \
        FB_UDR_MESSAGE(InMessage, (FB_INTL_VARCHAR(LEN, CS), s));                \
        FB_UDR_MESSAGE(OutMessage, (FB_INTL_VARCHAR(LEN, CS), result));          \
        FB_UDR_EXECUTE_FUNCTION {                                                \
            out->resultNull = in->sNull;                                         \
            if (in->sNull) return;                                               \
            unsigned i = 0;                                                      \
            while (i < in->s.length && is_space(in->s.str[i])) ++i;             \
            put(out->result, LEN, in->s.str + i, in->s.length - i);              \
        }                                                                        \
    FB_UDR_END_FUNCTION

// The text functions the benchmark measures, declared with texts of LEN
// bytes, their messages in velmo's character set.
#define TEXT_FUNCTIONS_FOR(LEN)                                                                   \
    FLOOR_LTRIM(floor_ltrim_##LEN, LEN, MESSAGE_CHARSET)                                          \
    FLOOR_LTRIM(floor_ltrim_none_##LEN, LEN, NONE)                                                \
    FLOOR_LTRIM(floor_ltrim_octets_##LEN, LEN, OCTETS)                                            \
    FLOOR_LTRIM(floor_ltrim_latin1_##LEN, LEN, ISO8859_1)                                         \
                                                                                                  \
    FB_UDR_BEGIN_FUNCTION(floor_padleft_##LEN)                                                    \
        FB_UDR_MESSAGE(InMessage, (FB_INTL_VARCHAR(LEN, MESSAGE_CHARSET), s)                      \
                                  (FB_INTL_VARCHAR(LEN, MESSAGE_CHARSET), fill)(FB_INTEGER, n));  \
        FB_UDR_MESSAGE(OutMessage, (FB_INTL_VARCHAR(LEN, MESSAGE_CHARSET), result));              \
        FB_UDR_EXECUTE_FUNCTION {                                                                 \
            out->resultNull = in->sNull || in->fillNull || in->nNull;                             \
            if (out->resultNull) return;                                                          \
            const unsigned length = in->s.length;                                                 \
            const unsigned want = in->n < 0 ? 0 : (static_cast<unsigned>(in->n) > LEN ? LEN : static_cast<unsigned>(in->n)); \
            const unsigned pad = in->fill.length == 0 || want <= length ? 0 : want - length;     \
            /* The fill's cycle ends right before the text. */                                   \
            for (unsigned p = 0; p < pad; ++p)                                                    \
                out->result.str[p] = in->fill.str[(in->fill.length - (pad - p) % in->fill.length) % in->fill.length]; \
            std::memcpy(out->result.str + pad, in->s.str, length);                                \
            out->result.length = static_cast<ISC_USHORT>(pad + length);                           \
        }                                                                                         \
    FB_UDR_END_FUNCTION                                                                           \
                                                                                                  \
    FB_UDR_BEGIN_FUNCTION(floor_replace_##LEN)                                                    \
        FB_UDR_MESSAGE(InMessage, (FB_INTL_VARCHAR(LEN, MESSAGE_CHARSET), s)                      \
                                  (FB_INTL_VARCHAR(LEN, MESSAGE_CHARSET), pattern)                \
                                  (FB_INTL_VARCHAR(LEN, MESSAGE_CHARSET), replacement));          \
        FB_UDR_MESSAGE(OutMessage, (FB_INTL_VARCHAR(LEN, MESSAGE_CHARSET), result));              \
        FB_UDR_EXECUTE_FUNCTION {                                                                 \
            out->resultNull = in->sNull || in->patternNull || in->replacementNull;               \
            if (out->resultNull) return;                                                          \
            const unsigned n = in->s.length, m = in->pattern.length, r = in->replacement.length; \
            unsigned length = 0;                                                                  \
            for (unsigned i = 0; i < n && length < LEN;) {                                        \
                if (m && i + m <= n && std::memcmp(in->s.str + i, in->pattern.str, m) == 0) {     \
                    const unsigned k = r < LEN - length ? r : LEN - length;                       \
                    std::memcpy(out->result.str + length, in->replacement.str, k);                \
                    length += k;                                                                  \
                    i += m;                                                                       \
                } else {                                                                          \
                    out->result.str[length++] = in->s.str[i++];                                   \
                }                                                                                 \
            }                                                                                     \
            out->result.length = static_cast<ISC_USHORT>(length);                                 \
        }                                                                                         \
    FB_UDR_END_FUNCTION                                                                           \
                                                                                                  \
    FB_UDR_BEGIN_FUNCTION(floor_propercase_##LEN)                                                 \
        FB_UDR_MESSAGE(InMessage, (FB_INTL_VARCHAR(LEN, MESSAGE_CHARSET), s));                    \
        FB_UDR_MESSAGE(OutMessage, (FB_INTL_VARCHAR(LEN, MESSAGE_CHARSET), result));              \
        FB_UDR_EXECUTE_FUNCTION {                                                                 \
            out->resultNull = in->sNull;                                                          \
            if (in->sNull) return;                                                                \
            bool word_start = true;                                                               \
            for (unsigned i = 0; i < in->s.length; ++i) {                                         \
                const auto c = static_cast<unsigned char>(in->s.str[i]);                          \
                const bool word = is_word_byte(c);                                                \
                out->result.str[i] = static_cast<char>(!word ? c : word_start ? to_upper(c) : to_lower(c)); \
                word_start = !word;                                                               \
            }                                                                                     \
            out->result.length = in->s.length;                                                    \
        }                                                                                         \
    FB_UDR_END_FUNCTION                                                                           \
                                                                                                  \
    FB_UDR_BEGIN_FUNCTION(floor_cdowlonglang_##LEN)                                               \
        FB_UDR_MESSAGE(InMessage, (FB_TIMESTAMP, t)(FB_INTL_VARCHAR(LEN, MESSAGE_CHARSET), code));\
        FB_UDR_MESSAGE(OutMessage, (FB_INTL_VARCHAR(32, MESSAGE_CHARSET), result));               \
        FB_UDR_EXECUTE_FUNCTION {                                                                 \
            out->resultNull = in->tNull || in->codeNull;                                          \
            if (out->resultNull) return;                                                          \
            const char* name = "???";                                                             \
            ISC_TIMESTAMP ts;                                                                     \
            std::memcpy(&ts, &in->t, sizeof ts);                                                  \
            /* Day 0 (17 November 1858) was a Wednesday: Monday-based weekday 2. */              \
            const int weekday = static_cast<int>(((ts.timestamp_date % 7) + 7 + 2) % 7);         \
            for (const Language& l : LANGUAGES)                                                   \
                if (in->code.length == 2 && std::memcmp(in->code.str, l.code, 2) == 0) name = l.days[weekday]; \
            put(out->result, 32, name, static_cast<unsigned>(std::strlen(name)));                 \
        }                                                                                         \
    FB_UDR_END_FUNCTION

// The name in this macro is the one that the package body's EXTERNAL NAME gives after the
// exclamation mark, so the two must change together.
FB_UDR_BEGIN_FUNCTION(floor_addday)
    FB_UDR_MESSAGE(InMessage, (FB_TIMESTAMP, t)(FB_INTEGER, n));
    // The message macro also adds a flag, resultNull, beside the field; the body has to set it on
    // every path, as the engine reads it to tell NULL from a value.
    FB_UDR_MESSAGE(OutMessage, (FB_TIMESTAMP, result));

    // The result starts as NULL and is cleared to a value in the last step, so the early returns
    // for a NULL argument or a day out of range need no code of their own. The sum is taken in 64
    // bits: 2973483 + 2147483647 would overflow an INTEGER before the range test could reject it.
    // One day after 31 December 9999 gives 2973484 and so NULL. Times count ten-thousandths of a
    // second: 12:34:56.7890 is 452967890, and taking off the remainder 7890 leaves 452960000.
    FB_UDR_EXECUTE_FUNCTION {
        out->resultNull = FB_TRUE;
        if (in->tNull || in->nNull) return;
        ISC_TIMESTAMP ts;
        std::memcpy(&ts, &in->t, sizeof ts);
        long long day = static_cast<long long>(ts.timestamp_date) + in->n;
        if (day < FIRST_DAY || day > LAST_DAY) return;
        ts.timestamp_date = static_cast<ISC_DATE>(day);
        ts.timestamp_time -= ts.timestamp_time % 10000;  // whole seconds, as velmo's addday
        std::memcpy(&out->result, &ts, sizeof ts);
        out->resultNull = FB_FALSE;
    }
FB_UDR_END_FUNCTION

FB_UDR_BEGIN_FUNCTION(floor_modulo)
    FB_UDR_MESSAGE(InMessage, (FB_INTEGER, a)(FB_INTEGER, b));
    // The remainder is smaller in magnitude than the divisor, so it fits the INTEGER field after
    // the 64-bit step.
    FB_UDR_MESSAGE(OutMessage, (FB_INTEGER, result));

    // The zero divisor is turned into NULL before the remainder is taken, as % by zero is
    // undefined. Widening to 64 bits covers -2147483648 % -1, whose quotient does not fit 32 bits;
    // here it simply gives 0. The sign follows the dividend: -1000 % 97 is -30.
    FB_UDR_EXECUTE_FUNCTION {
        out->resultNull = in->aNull || in->bNull || in->b == 0;
        if (!out->resultNull)
            out->result = static_cast<ISC_LONG>(static_cast<long long>(in->a) % static_cast<long long>(in->b));
    }
FB_UDR_END_FUNCTION

FB_UDR_BEGIN_FUNCTION(floor_kalenderwoche)
    FB_UDR_MESSAGE(InMessage, (FB_TIMESTAMP, t));
    // The result is the ISO week number, without the year it belongs to, which can differ from the
    // date's own year around New Year.
    FB_UDR_MESSAGE(OutMessage, (FB_INTEGER, result));

    // A week belongs to the year that holds its Thursday, so the date is moved there first and the
    // day of the year, counted from 0, is divided by 7. Friday 1 January 2010 has weekday 4 and
    // moves to 31 December 2009, day 364: 364 / 7 + 1 = 53. Monday 4 January 2010 moves to 7
    // January, day 6, and gives week 1. The move stays within the valid dates, as 1 January 0001
    // is a Monday and 31 December 9999 a Friday.
    FB_UDR_EXECUTE_FUNCTION {
        out->resultNull = in->tNull;
        if (in->tNull) return;
        ISC_TIMESTAMP ts;
        std::memcpy(&ts, &in->t, sizeof ts);
        // Day 0 (17 November 1858) was a Wednesday: Monday-based weekday 2.
        const int weekday = static_cast<int>(((ts.timestamp_date % 7) + 7 + 2) % 7);
        const ISC_DATE thursday = ts.timestamp_date - weekday + 3;
        std::tm t{};
        isc_decode_sql_date(&thursday, &t);
        out->result = t.tm_yday / 7 + 1;
    }
FB_UDR_END_FUNCTION

FB_UDR_BEGIN_FUNCTION(floor_zahlrunden)
    FB_UDR_MESSAGE(InMessage, (FB_DOUBLE, x)(FB_INTEGER, n));
    FB_UDR_MESSAGE(OutMessage, (FB_DOUBLE, result));

    // Shifts the wanted decimals in front of the point, rounds to a whole number and shifts back:
    // 1234.5678 with 2 becomes 123456.78, then 123457, then 1234.57. std::round takes halves away
    // from zero, so -2.5 with 0 decimals gives -3. A negative count rounds before the point: with
    // -2 the scale is 0.01 and 1234.5678 ends as about 1200.
    FB_UDR_EXECUTE_FUNCTION {
        out->resultNull = in->xNull || in->nNull;
        if (out->resultNull) return;
        const double scale = std::pow(10.0, in->n);
        out->result = std::round(in->x * scale) / scale;
    }
FB_UDR_END_FUNCTION

TEXT_FUNCTIONS_FOR(32765)
TEXT_FUNCTIONS_FOR(8191)

FB_UDR_IMPLEMENT_ENTRY_POINT
