/*
 * Prints the apparent solar longitude and the nutation in longitude for every number read from
 * standard input, stopping at the first input that is not a number.
 */
#include <cstdio>

#include "platform/lunar/astro.h"
using namespace bn::lunar::astro;
int main() {
  double jd;
  while (scanf("%lf", &jd) == 1) printf("%.10f %.10f\n", apparent_solar_longitude(jd), nutation_in_longitude(jd));
}
