// Null substitution: the engine passes SQL NULL as a null pointer, and these
// functions answer with a value in every case (the empty text, 0 or 0.0 when
// nothing can be chosen).
#include "cond/null_substitution.hpp"

#include "registry/registry.hpp"

using namespace velmo;

namespace {

// Reads through the pointer only when there is one; a null pointer gives T{}, which is 0 for int
// and 0.0 for double. The four numeric functions pass their choice through here last, so a null
// choice becomes a number.
template <class T>
T value_or_zero(const T* p) {
    return p ? *p : T{};
}

// Decides by the pointer, not by the value behind it: a present 0 or a present empty text wins
// over second. The outcome is still null when both are null, so each caller has to put its own
// default in place afterwards.
template <class T>
const T* first_present(const T* first, const T* second) {
    return first ? first : second;
}

}  // namespace

// A null argument is ordinary input here, so there is no any_null test at the top as in the
// conversions; adding one would turn NULL, 'b' into NULL instead of "b".
char* snvl(const char* first, const char* second) {
    const char* chosen = first_present(first, second);
    return text_result(chosen ? chosen : "");
}

// Only whether test is null counts; what it points to is not read. The choice does not fall back
// on the other text: a present test with a null first gives the empty text even when second has a
// value.
char* snvl2(const AnyValue* test, const char* first, const char* second) {
    const char* chosen = test ? first : second;
    return text_result(chosen ? chosen : "");
}

int* invl(const int* first, const int* second) { return result(value_or_zero(first_present(first, second))); }

// For NULL, 1, NULL the null test selects second, which is null too, so the answer is 0 and the 1
// plays no part.
int* invl2(const AnyValue* test, const int* first, const int* second) {
    return result(value_or_zero(test ? first : second));
}

double* dnvl(const double* first, const double* second) {
    return result(value_or_zero(first_present(first, second)));
}

double* dnvl2(const AnyValue* test, const double* first, const double* second) {
    return result(value_or_zero(test ? first : second));
}

// Every entry sets null_tolerant, matching bodies that accept a null pointer in each position; a
// function added here must do the same.
VELMO_FAMILY(cond_null_substitution, "cond", "Null substitution",
    VELMO_FN(snvl, .sample = "NULL, 'b'", .expect = "b", .null_tolerant = true,
             .params = "first, second",
             .doc = "The first text that is not NULL; the empty text when both are NULL. Never NULL.",
             .search = "NULL, COALESCE, default"),
    VELMO_FN(snvl2, .sample = "DATE '2009-02-28', 'a', 'b'", .expect = "a", .null_tolerant = true,
             .params = "test, first, second",
             .doc = "first when test (of any type) is not NULL, otherwise second; the empty text for a NULL choice. Never NULL.",
             .search = "NULL, COALESCE"),
    VELMO_FN(invl, .sample = "NULL, 7", .expect = "7", .null_tolerant = true,
             .params = "first, second",
             .doc = "The first integer that is not NULL; 0 when both are NULL. Never NULL.",
             .search = "NULL, COALESCE, default"),
    VELMO_FN(invl2, .sample = "NULL, 1, NULL", .expect = "0", .null_tolerant = true,
             .params = "test, first, second",
             .doc = "first when test (of any type) is not NULL, otherwise second; 0 for a NULL choice. Never NULL.",
             .search = "NULL, COALESCE"),
    VELMO_FN(dnvl, .sample = "NULL, 2.5", .expect = "2.5", .null_tolerant = true,
             .params = "first, second",
             .doc = "The first double that is not NULL; 0 when both are NULL. Never NULL.",
             .search = "NULL, COALESCE, default"),
    VELMO_FN(dnvl2, .sample = "'x', 2.5, 9.0", .expect = "2.5", .null_tolerant = true,
             .params = "test, first, second",
             .doc = "first when test (of any type) is not NULL, otherwise second; 0 for a NULL choice. Never NULL.",
             .search = "NULL, COALESCE"))
