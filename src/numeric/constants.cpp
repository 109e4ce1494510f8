// Mathematical and physical constants.
#include "numeric/constants.hpp"

#include "registry/registry.hpp"

// Exposes compile-time constants from the header as functions without arguments. They read no
// shared state and cannot fail, so calls may come in any order, and each is registered below as
// deterministic.
double pi() { return velmo::PI; }
double euler() { return velmo::EULER; }
int c() { return velmo::SPEED_OF_LIGHT; }
double g() { return velmo::STANDARD_GRAVITY; }
double k() { return velmo::ABSOLUTE_ZERO_CELSIUS; }

// The expected texts of the doubles carry 17 significant digits, enough to identify a double
// exactly, so they differ from the literals: 9.80665 appears as 9.8066499999999994 and -273.15 as
// -273.14999999999998. A changed constant needs its text here changed too.
VELMO_FAMILY(numeric_constants, "numeric", "Constants",
    VELMO_FN(pi, .expect = "3.1415926535897931", .deterministic = true,
             .doc = "π, the double nearest to it (3.141592653589793), returned by value.",
             .search = "pi, PI"),
    VELMO_FN(euler, .expect = "2.7182818284590451", .deterministic = true,
             .doc = "e, the double nearest to it (2.718281828459045), returned by value.",
             .search = "Euler's number, e"),
    VELMO_FN(c, .expect = "299792458", .deterministic = true,
             .doc = "The speed of light in metres per second, 299792458, an integer returned by value.",
             .search = "speed of light"),
    VELMO_FN(g, .expect = "9.8066499999999994", .deterministic = true,
             .doc = "Standard gravity, 9.80665 metres per second squared, returned by value.",
             .search = "gravity"),
    VELMO_FN(k, .expect = "-273.14999999999998", .deterministic = true,
             .doc = "Absolute zero in degrees Celsius, -273.15 (negative), returned by value.",
             .search = "Boltzmann constant"))
