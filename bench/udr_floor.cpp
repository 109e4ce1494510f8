// The floor of the UDR call path for the engine benchmark: the work of a few
// velmo functions written the plain way with the engine's C++ UDR macros,
// reading and writing the messages directly, without velmo's code, its
// adapter or its result blocks. Declared as the package VELMO_FLOOR by the
// benchmark; the module is libvelmo_bench_floor.so in the UDR folder.
#define FB_UDR_STATUS_TYPE ::Firebird::ThrowStatusWrapper
#include <firebird/UdrCppEngine.h>
#include <ibase.h>

#include <cmath>
#include <cstring>
#include <ctime>

// The header's message macros name its types unqualified.
using namespace Firebird;

namespace {

// velmo's package lengths, and its messages in character set NONE (the
// declared ISO8859_1 parameters transliterate; long ISO8859_1 message fields
// take a slow path in the engine).
constexpr unsigned ARG = 32765;
constexpr unsigned TEXT = 32765;
constexpr ISC_DATE FIRST_DAY = -678575;  // 0001-01-01
constexpr ISC_DATE LAST_DAY = 2973483;   // 9999-12-31

bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

FB_UDR_BEGIN_FUNCTION(floor_addday)
    FB_UDR_MESSAGE(InMessage, (FB_TIMESTAMP, t)(FB_INTEGER, n));
    FB_UDR_MESSAGE(OutMessage, (FB_TIMESTAMP, result));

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
    FB_UDR_MESSAGE(OutMessage, (FB_INTEGER, result));

    FB_UDR_EXECUTE_FUNCTION {
        out->resultNull = in->aNull || in->bNull || in->b == 0;
        if (!out->resultNull)
            out->result = static_cast<ISC_LONG>(static_cast<long long>(in->a) % static_cast<long long>(in->b));
    }
FB_UDR_END_FUNCTION

FB_UDR_BEGIN_FUNCTION(floor_ltrim)
    FB_UDR_MESSAGE(InMessage, (FB_INTL_VARCHAR(ARG, 0), s));
    FB_UDR_MESSAGE(OutMessage, (FB_INTL_VARCHAR(TEXT, 0), result));

    FB_UDR_EXECUTE_FUNCTION {
        out->resultNull = in->sNull;
        if (in->sNull) return;
        unsigned i = 0;
        while (i < in->s.length && is_space(in->s.str[i])) ++i;
        out->result.length = static_cast<ISC_USHORT>(in->s.length - i);
        std::memcpy(out->result.str, in->s.str + i, out->result.length);
    }
FB_UDR_END_FUNCTION

FB_UDR_BEGIN_FUNCTION(floor_kalenderwoche)
    FB_UDR_MESSAGE(InMessage, (FB_TIMESTAMP, t));
    FB_UDR_MESSAGE(OutMessage, (FB_INTEGER, result));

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

    FB_UDR_EXECUTE_FUNCTION {
        out->resultNull = in->xNull || in->nNull;
        if (out->resultNull) return;
        const double scale = std::pow(10.0, in->n);
        out->result = std::round(in->x * scale) / scale;
    }
FB_UDR_END_FUNCTION

FB_UDR_BEGIN_FUNCTION(floor_padleft)
    FB_UDR_MESSAGE(InMessage, (FB_INTL_VARCHAR(ARG, 0), s)(FB_INTL_VARCHAR(ARG, 0), fill)(FB_INTEGER, n));
    FB_UDR_MESSAGE(OutMessage, (FB_INTL_VARCHAR(TEXT, 0), result));

    FB_UDR_EXECUTE_FUNCTION {
        out->resultNull = in->sNull || in->fillNull || in->nNull;
        if (out->resultNull) return;
        const unsigned length = in->s.length;
        const unsigned want = in->n < 0 ? 0 : (static_cast<unsigned>(in->n) > TEXT ? TEXT : static_cast<unsigned>(in->n));
        const unsigned pad = in->fill.length == 0 || want <= length ? 0 : want - length;
        // The fill's cycle ends right before the text.
        for (unsigned p = 0; p < pad; ++p)
            out->result.str[p] = in->fill.str[(in->fill.length - (pad - p) % in->fill.length) % in->fill.length];
        std::memcpy(out->result.str + pad, in->s.str, length);
        out->result.length = static_cast<ISC_USHORT>(pad + length);
    }
FB_UDR_END_FUNCTION

FB_UDR_IMPLEMENT_ENTRY_POINT
