// Mathematical and physical constants.
#include "numeric/constants.hpp"

#include "registry/registry.hpp"

double pi() { return velmo::PI; }
double euler() { return velmo::EULER; }
int c() { return velmo::SPEED_OF_LIGHT; }
double g() { return velmo::STANDARD_GRAVITY; }
double k() { return velmo::ABSOLUTE_ZERO_CELSIUS; }

VELMO_FAMILY(numeric_constants, "numeric", "Constants",
    VELMO_FN(pi, .expect = "3.1415926535897931"),
    VELMO_FN(euler, .expect = "2.7182818284590451"),
    VELMO_FN(c, .expect = "299792458"),
    VELMO_FN(g, .expect = "9.8066499999999994"),
    VELMO_FN(k, .expect = "-273.14999999999998"))
