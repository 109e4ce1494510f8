/*
 * Reduces a positive integer to a sum over its decimal digits. One template walks the digits from
 * the units upward and asks a weight function for the factor at each place. The exported functions
 * differ in the weight they pass, except the iterated one, which repeats the plain sum. Each hands
 * a null argument on as a null result before reading the number.
 */
#include "numeric/cross_sums.hpp"

#include "registry/registry.hpp"

namespace velmo {
namespace {

// Sum of weight(place) * digit over the digits, units first (place 0).
template <class Weight>
int digit_sum(int n, Weight weight) {
    int sum = 0;
    // n % 10 reads the units digit and n /= 10 drops it. Zero and negative numbers never enter the
    // loop, so the sum stays 0.
    for (int place = 0; n > 0; n /= 10, ++place) sum += weight(place) * (n % 10);
    return sum;
}

int plain_sum(int n) {
    return digit_sum(n, [](int) { return 1; });
}

}  // namespace
}  // namespace velmo

using namespace velmo;

int* crosssum(const int* n) {
    if (any_null(n)) return nullptr;
    return result(plain_sum(*n));
}

int* crossdiff(const int* n) {
    if (any_null(n)) return nullptr;
    // The result can be negative: 90 gives 0 - 9 = -9.
    return result(digit_sum(*n, [](int place) { return place % 2 == 0 ? 1 : -1; }));
}

int* weightcrosssum(const int* n) {
    if (any_null(n)) return nullptr;
    return result(digit_sum(*n, [](int place) { return place + 1; }));
}

int* iteratecrosssum(const int* n) {
    if (any_null(n)) return nullptr;
    // 1999999999 gives 82 here, then the loop takes it to 10 and to 1.
    int sum = plain_sum(*n);
    while (sum > 9) sum = plain_sum(sum);
    return result(sum);
}

VELMO_FAMILY(numeric_cross_sums, "numeric", "Cross sums",
    VELMO_FN(crosssum, .sample = "1234", .expect = "10",
             .params = "number",
             .doc = "The sum of the decimal digits (1234 gives 10). 0 and negative numbers give 0.",
             .search = "digit sum, cross sum"),
    VELMO_FN(crossdiff, .sample = "1234", .expect = "2",
             .params = "number",
             .doc = "The alternating sum of the decimal digits, + at the units digit, - at the tens, and so on (1234 gives 4 - 3 + 2 - 1 = 2). 0 and negative numbers give 0.",
             .search = "alternating digit sum"),
    VELMO_FN(weightcrosssum, .sample = "1234", .expect = "20",
             .params = "number",
             .doc = "The weighted sum of the decimal digits, weight 1 at the units digit, 2 at the tens, and so on (1234 gives 4 + 6 + 6 + 4 = 20). 0 and negative numbers give 0.",
             .search = "weighted digit sum"),
    VELMO_FN(iteratecrosssum, .sample = "2147483647", .expect = "1",
             .params = "number",
             .doc = "The digit sum taken again until one digit is left (the digital root, 1 to 9). 0 and negative numbers give 0.",
             .search = "digital root, digit sum"))
