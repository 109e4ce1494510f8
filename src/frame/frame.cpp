#include "frame/frame.hpp"

namespace velmo {

ISC_TIMESTAMP* timestamp_result(const ISC_TIMESTAMP& ts) {
    if (!in_engine_range(ts.timestamp_date)) return nullptr;
    return result(ts);
}

ISC_TIMESTAMP* timestamp_result(const std::tm& t) {
    // The encoder's day arithmetic is only trusted inside a generous year
    // window; beyond it the moment is out of range anyway.
    if (t.tm_year < -1900 - 2 || t.tm_year > 9999 - 1900 + 2) return nullptr;
    return timestamp_result(encode_timestamp(t));
}

}  // namespace velmo

ISC_TIMESTAMP* gen_ib_date(std::tm* t) {
    if (!t) return nullptr;
    return velmo::timestamp_result(*t);
}
