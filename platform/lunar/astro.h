// Astronomy behind the lunar calendar: apparent solar longitude, solar term
// instants and new moons. Internal to bn_lunar (tests include it too).
#pragma once

#include <cstdint>

namespace bn::lunar::astro {

// China Standard Time (UT+8) on the linear scale of platform/text/datetime.h, seconds since
// 1899-12-30 00:00 China time, of a Julian Day in UT, and back. The one place where Julian Days
// meet the program's time scale.
double china_seconds_of_jd(double jd_ut);
double jd_of_china_seconds(double seconds);

// Delta T = TT - UT in seconds for a decimal year (Espenak-Meeus polynomials).
double delta_t_seconds(double decimal_year);

// Apparent geocentric ecliptic longitude of the Sun in degrees [0, 360),
// referred to the true equinox of date, at a Julian Ephemeris Day (TT).
double apparent_solar_longitude(double jde);

// Mean obliquity and nutation in longitude (degrees) at a Julian Ephemeris Day.
double nutation_in_longitude(double jde);

// The instant (Julian Day, UT) at which the apparent solar longitude reaches
// `longitude_deg`, searched near `jd_guess` (within a few days of it).
double solar_longitude_instant(double longitude_deg, double jd_guess);

// Solar terms are numbered from 0 = the 小寒 of 1880 (longitude 285°), each one
// 15° further: index i has longitude 285 + 15 i (mod 360) and falls in
// Gregorian year 1880 + floor(i / 24). Returns the instant in China time on the
// linear scale (whole seconds since 1899-12-30 00:00), rounded to the second.
std::int64_t solar_term_seconds(std::int64_t index);

// The k-th new moon after the one of 2000-01-06 (k may be negative), as a
// Julian Day in UT (lunation theory with periodic and planetary terms).
double new_moon_jd(std::int64_t k);

// k of the first new moon at or after a Julian Day (UT).
std::int64_t new_moon_index_after(double jd_ut);

}  // namespace bn::lunar::astro
