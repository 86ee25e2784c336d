/*
 * Finds the instants of solar terms and new moons. For a solar term, solar_longitude_instant
 * repeatedly evaluates apparent_solar_longitude, a sum of periodic series, until the Sun stands at
 * the wanted longitude. For a new moon, new_moon_jd takes a mean lunation and adds periodic
 * corrections. Both work in Terrestrial Time and convert to UT as their last step, through
 * delta_t_seconds. Nothing here keeps state between calls, and angles are in degrees except where
 * they enter a sine or cosine.
 */
#include "platform/lunar/astro.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bn::lunar::astro {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180.0;
constexpr double kArcsec = 1.0 / 3600.0;  // in degrees
constexpr double kJ2000 = 2451545.0;
constexpr double kTropicalYear = 365.242189;
// Julian Day (UT) of 1899-12-30 00:00 UT, and the offset of China Standard Time from UT in days.
constexpr double kLinearOriginJd = 2415018.5;
constexpr double kChinaOffsetDays = 8.0 / 24.0;

// One periodic term, a * cos(b + c * tau): amplitude, phase in radians, and radians per unit of
// tau. A term with c = 0 is a constant.
struct Term {
  double a, b, c;
};

// N is deduced from the table, so rows can be added or removed without keeping a count in step.
template <std::size_t N>
double series(const Term (&terms)[N], double tau) {
  double sum = 0.0;
  for (const Term& t : terms) sum += t.a * std::cos(t.b + t.c * tau);
  return sum;
}

// Heliocentric ecliptic longitude of the Earth, VSOP87 (version D, equinox of
// date), abridged to the terms that matter at the arc-second level.
// Amplitudes in 1e-8 radians; tau in Julian millennia from J2000 (TT).
constexpr Term kL0[] = {
    {175347046, 0, 0},
    {3341656, 4.6692568, 6283.0758500},
    {34894, 4.62610, 12566.15170},
    {3497, 2.7441, 5753.3849},
    {3418, 2.8289, 3.5231},
    {3136, 3.6277, 77713.7715},
    {2676, 4.4181, 7860.4194},
    {2343, 6.1352, 3930.2097},
    {1324, 0.7425, 11506.7698},
    {1273, 2.0371, 529.6910},
    {1199, 1.1096, 1577.3435},
    {990, 5.233, 5884.927},
    {902, 2.045, 26.298},
    {857, 3.508, 398.149},
    {780, 1.179, 5223.694},
    {753, 2.533, 5507.553},
    {505, 4.583, 18849.228},
    {492, 4.205, 775.523},
    {357, 2.920, 0.067},
    {317, 5.849, 11790.629},
    {284, 1.899, 796.298},
    {271, 0.315, 10977.079},
    {243, 0.345, 5486.778},
    {206, 4.806, 2544.314},
    {205, 1.869, 5573.143},
    {202, 2.458, 6069.777},
    {156, 0.833, 213.299},
    {132, 3.411, 2942.463},
    {126, 1.083, 20.775},
    {115, 0.645, 0.980},
    {103, 0.636, 4694.003},
    {102, 0.976, 15720.839},
    {102, 4.267, 7.114},
    {99, 6.21, 2146.17},
    {98, 0.68, 155.42},
    {86, 5.98, 161000.69},
    {85, 1.30, 6275.96},
    {85, 3.67, 71430.70},
    {80, 1.81, 17260.15},
    {79, 3.04, 12036.46},
    {75, 1.76, 5088.63},
    {74, 3.50, 3154.69},
    {74, 4.68, 801.82},
    {70, 0.83, 9437.76},
    {62, 3.98, 8827.39},
    {61, 1.82, 7084.90},
    {57, 2.78, 6286.60},
    {56, 4.39, 14143.50},
    {56, 3.47, 6279.55},
    {52, 0.19, 12139.55},
    {52, 1.33, 1748.02},
    {51, 0.28, 5856.48},
    {49, 0.49, 1194.45},
    {41, 5.37, 8429.24},
    {41, 2.40, 19651.05},
    {38, 2.17, 10447.39},
    {37, 0.86, 4690.48},
};
// Multiplied by tau. The first entry is the mean motion: 628331966747e-8 is 6283.3197 radians per
// millennium, about 1000.02 turns, or one turn in 365.2422 days.
constexpr Term kL1[] = {
    {628331966747.0, 0, 0},     {206059, 2.678235, 6283.075850},
    {4303, 2.6351, 12566.1517}, {425, 1.590, 3.523},
    {119, 5.796, 26.298},       {109, 2.966, 1577.344},
    {93, 2.59, 18849.23},       {72, 1.14, 529.69},
    {68, 1.87, 398.15},         {67, 4.41, 5507.55},
    {59, 2.89, 5223.69},        {56, 2.17, 155.42},
    {45, 0.40, 796.30},         {36, 0.47, 775.52},
    {29, 2.65, 7.11},           {21, 5.34, 0.98},
    {19, 1.85, 5486.78},        {19, 4.97, 213.30},
    {17, 2.99, 6275.96},        {16, 0.03, 2544.31},
    {16, 1.43, 2146.17},        {15, 1.21, 10977.08},
    {12, 2.83, 1748.02},        {12, 3.26, 5088.63},
    {12, 5.27, 1194.45},        {12, 2.08, 4694.00},
    {11, 0.77, 553.57},         {10, 1.30, 6286.60},
    {10, 4.24, 1349.87},        {9, 2.70, 242.73},
    {9, 5.64, 951.72},          {8, 5.30, 2352.87},
    {6, 2.65, 9437.76},         {6, 4.67, 4690.48},
};
// This table and the three after it multiply tau to the powers 2, 3, 4 and 5, so they matter more
// the further the date lies from 2000.
constexpr Term kL2[] = {
    {52919, 0, 0},      {8720, 1.0721, 6283.0758}, {309, 0.867, 12566.152}, {27, 0.05, 3.52},   {16, 5.19, 26.30},
    {16, 3.68, 155.42}, {10, 0.76, 18849.23},      {9, 2.06, 77713.77},     {7, 0.83, 775.52},  {5, 4.66, 1577.34},
    {4, 1.03, 7.11},    {4, 3.44, 5573.14},        {3, 5.14, 796.30},       {3, 6.05, 5507.55}, {3, 1.19, 242.73},
    {3, 6.12, 529.69},  {3, 0.31, 398.15},         {3, 2.28, 553.57},       {2, 4.38, 5223.69}, {2, 3.75, 0.98},
};
constexpr Term kL3[] = {
    {289, 5.844, 6283.076}, {35, 0, 0},          {17, 5.49, 12566.15}, {3, 5.20, 155.42},
    {1, 4.72, 3.52},        {1, 5.30, 18849.23}, {1, 5.97, 242.73},
};
constexpr Term kL4[] = {
    {114, 3.142, 0},
    {8, 4.13, 6283.08},
    {1, 3.84, 12566.15},
};
constexpr Term kL5[] = {
    {1, 3.14, 0},
};

// Refinement of the abridged series: the next largest periodic terms of the
// Earth's longitude, with amplitudes and phases fitted by least squares
// against a high-precision ephemeris over 1858-2110, plus a slow polynomial
// for the frame difference (tests/lunar/reference holds the fitting script).
// Amplitudes in 1e-8 radians, like kL0.
constexpr Term kL0Refinement[] = {
    {70.0, 5.7521, 10447.61}, {61.6, 3.8391, 4692.06},  {36.5, 6.0413, 10213.23}, {36.4, 2.5460, 1059.16},
    {35.9, 1.7161, 2352.88},  {35.3, 1.7601, 6812.07},  {33.3, 0.5987, 17789.95}, {30.4, 0.4433, 83996.81},
    {29.8, 2.7374, 1349.64},  {23.6, 0.4830, 8031.07},  {23.4, 5.5442, 553.51},   {23.3, 2.0669, 3340.30},
    {22.8, 3.6526, 952.54},   {22.7, 0.3621, 282.23},   {21.4, 1.4266, 16730.61}, {20.6, 5.7455, 6311.19},
    {19.8, 5.2169, 12168.69}, {19.3, 5.6572, 4714.81},  {19.2, 3.8487, 23581.21}, {18.9, 5.3865, 149854.44},
    {17.9, 2.2158, 13368.06}, {17.6, 4.6073, 137.32},   {16.0, 4.4168, 6261.30},  {15.8, 3.2160, 7236.45},
    {15.7, 5.9752, 11769.89}, {13.6, 1.8852, 7632.75},  {13.3, 4.4115, 6682.62},  {11.6, 5.9416, 422.86},
    {11.5, 1.0130, 633.08},   {11.4, 0.1788, 4163.60},  {10.4, 6.1463, 6438.79},  {10.2, 4.3481, 46.89},
    {10.1, 5.2352, 1592.46},  {10.1, 0.9371, 11926.49}, {10.0, 3.0945, 6284.12},  {10.0, 0.2146, 106.13},
    {9.8, 1.0415, 11372.97},  {9.8, 5.2445, 27511.44},  {9.2, 4.5981, 4292.35},   {9.0, 4.0512, 239.98},
    {8.6, 5.2251, 6386.70},   {8.4, 4.5233, 25132.12},  {8.3, 4.0823, 7055.48},   {7.9, 0.2922, 521.24},
    {7.8, 2.9622, 23013.31},  {6.9, 4.4863, 314.63},    {6.8, 5.9109, 90955.55},  {6.7, 3.6292, 17297.91},
    {6.5, 5.7909, 18073.20},  {5.2, 4.2670, 6214.52},
};
// Arc seconds in tau, for |tau| within the fitted span.
constexpr double kRefinementPoly[] = {-0.00778383, -2.92198242, -0.93885458};

// Radius vector (AU, 1e-8): only needed for the aberration, so a short series.
constexpr Term kR0[] = {
    {100013989, 0, 0},
    {1670700, 3.0984635, 6283.0758500},
    {13956, 3.05525, 12566.15170},
    {3084, 5.1985, 77713.7715},
    {1628, 1.1739, 5753.3849},
    {1576, 2.8469, 7860.4194},
    {925, 5.453, 11506.770},
    {542, 4.564, 3930.210},
    {472, 3.661, 5884.927},
    {346, 0.964, 5507.553},
    {329, 5.900, 5223.694},
    {307, 0.299, 5573.143},
    {243, 4.273, 11790.629},
    {212, 5.847, 1577.344},
    {186, 5.022, 10977.079},
    {175, 3.012, 18849.228},
};
constexpr Term kR1[] = {
    {103019, 1.107490, 6283.075850},
    {1721, 1.0644, 12566.1517},
    {702, 3.142, 0},
};
constexpr Term kR2[] = {
    {4359, 5.7846, 6283.0758},
    {124, 5.579, 12566.152},
};

// Nutation in longitude (IAU 1980), terms down to 0.0005".
// Multipliers of D, M, M', F, Omega; coefficient and its rate per century
// in units of 0.0001".
struct NutationTerm {
  // The multipliers can be negative, and whether plain char is signed depends on the platform, so
  // signed is spelled out.
  signed char d, m, mp, f, om;
  double psi, psi_t;
};
// In the first row only Omega counts: -171996 stands for -17.1996", changing by -0.01742" a
// century. The columns must keep the order of the struct's fields.
constexpr NutationTerm kNutation[] = {
    {0, 0, 0, 0, 1, -171996, -174.2},
    {-2, 0, 0, 2, 2, -13187, -1.6},
    {0, 0, 0, 2, 2, -2274, -0.2},
    {0, 0, 0, 0, 2, 2062, 0.2},
    {0, 1, 0, 0, 0, 1426, -3.4},
    {0, 0, 1, 0, 0, 712, 0.1},
    {-2, 1, 0, 2, 2, -517, 1.2},
    {0, 0, 0, 2, 1, -386, -0.4},
    {0, 0, 1, 2, 2, -301, 0},
    {-2, -1, 0, 2, 2, 217, -0.5},
    {-2, 0, 1, 0, 0, -158, 0},
    {-2, 0, 0, 2, 1, 129, 0.1},
    {0, 0, -1, 2, 2, 123, 0},
    {2, 0, 0, 0, 0, 63, 0},
    {0, 0, 1, 0, 1, 63, 0.1},
    {2, 0, -1, 2, 2, -59, 0},
    {0, 0, -1, 0, 1, -58, -0.1},
    {0, 0, 1, 2, 1, -51, 0},
    {-2, 0, 2, 0, 0, 48, 0},
    {0, 0, -2, 2, 1, 46, 0},
    {2, 0, 0, 2, 2, -38, 0},
    {0, 0, 2, 2, 2, -31, 0},
    {0, 0, 2, 0, 0, 29, 0},
    {-2, 0, 1, 2, 2, 29, 0},
    {0, 0, 0, 2, 0, 26, 0},
    {-2, 0, 0, 2, 0, -22, 0},
    {0, 0, -1, 2, 1, 21, 0},
    {0, 2, 0, 0, 0, 17, -0.1},
    {2, 0, -1, 0, 1, 16, 0},
    {-2, 2, 0, 2, 2, -16, 0.1},
    {0, 1, 0, 0, 1, -15, 0},
    {-2, 0, 1, 0, 1, -13, 0},
    {0, -1, 0, 0, 1, -12, 0},
    {0, 0, 2, -2, 0, 11, 0},
    {2, 0, -1, 2, 1, -10, 0},
    {2, 0, 1, 2, 2, -8, 0},
    {0, 1, 0, 2, 2, 7, 0},
    {-2, 1, 1, 0, 0, -7, 0},
    {0, -1, 0, 2, 2, -7, 0},
    {2, 0, 0, 2, 1, -7, 0},
    {2, 0, 1, 0, 0, 6, 0},
    {-2, 0, 2, 2, 2, 6, 0},
    {-2, 0, 1, 2, 1, 6, 0},
    {2, 0, -2, 0, 1, -6, 0},
    {2, 0, 0, 0, 1, -6, 0},
    {0, -1, 1, 0, 0, 5, 0},
    {-2, -1, 0, 2, 1, -5, 0},
    {-2, 0, 0, 0, 1, -5, 0},
    {0, 0, 2, 2, 1, -5, 0},
};

// fmod keeps the sign of its first argument, so a negative remainder is lifted by a full turn: -30
// gives 330, and 725 gives 5.
double normalize_degrees(double x) {
  x = std::fmod(x, 360.0);
  return x < 0 ? x + 360.0 : x;
}

// Difference a - b folded into (-180, 180].
double angle_difference(double a, double b) {
  // Crossing 0 degrees is no jump: 1 - 359 is -358, normalised to 2, while 359 - 1 gives 358 and
  // then -2. Exactly 180 stays positive.
  double d = normalize_degrees(a - b);
  return d > 180.0 ? d - 360.0 : d;
}

// A year of 365.25 days is only approximate on the calendar, but the result just selects and feeds
// the delta T formulas, where a day more or less hardly shows.
double decimal_year_of_jd(double jd) { return 2000.0 + (jd - kJ2000) / 365.25; }

// Delta T is looked up by the TT date rather than the UT one. The two differ by about a minute in
// modern times, too little to change delta T noticeably, so no iteration is needed.
double ut_from_tt(double jde) { return jde - delta_t_seconds(decimal_year_of_jd(jde)) / 86400.0; }

}  // namespace

// TT minus UT in seconds for a decimal year. The tests run upwards, so each branch relies on the
// earlier ones having taken the smaller years; reordering them would pick wrong polynomials. Years
// outside 1800 to 2150 use a plain parabola.
double delta_t_seconds(double y) {
  if (y < 1800.0 || y >= 2150.0) {
    const double u = (y - 1820.0) / 100.0;
    return -20.0 + 32.0 * u * u;
  }
  if (y < 1860.0) {
    const double t = y - 1800.0;
    return 13.72 - 0.332447 * t + 0.0068612 * t * t + 0.0041116 * std::pow(t, 3) - 0.00037436 * std::pow(t, 4) +
           0.0000121272 * std::pow(t, 5) - 0.0000001699 * std::pow(t, 6) + 0.000000000875 * std::pow(t, 7);
  }
  if (y < 1900.0) {
    const double t = y - 1860.0;
    return 7.62 + 0.5737 * t - 0.251754 * t * t + 0.01680668 * std::pow(t, 3) - 0.0004473624 * std::pow(t, 4) +
           std::pow(t, 5) / 233174.0;
  }
  if (y < 1920.0) {
    const double t = y - 1900.0;
    return -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * std::pow(t, 3) - 0.000197 * std::pow(t, 4);
  }
  if (y < 1941.0) {
    const double t = y - 1920.0;
    return 21.20 + 0.84493 * t - 0.076100 * t * t + 0.0020936 * std::pow(t, 3);
  }
  // t counts from the epoch of the polynomial, not from the start of the branch: here it runs from
  // -9 to 11. Moving a branch limit must leave the epoch alone.
  if (y < 1961.0) {
    const double t = y - 1950.0;
    return 29.07 + 0.407 * t - t * t / 233.0 + std::pow(t, 3) / 2547.0;
  }
  if (y < 1986.0) {
    const double t = y - 1975.0;
    return 45.45 + 1.067 * t - t * t / 260.0 - std::pow(t, 3) / 718.0;
  }
  if (y < 2005.0) {
    const double t = y - 2000.0;
    return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * std::pow(t, 3) + 0.000651814 * std::pow(t, 4) +
           0.00002373599 * std::pow(t, 5);
  }
  if (y < 2050.0) {
    const double t = y - 2000.0;
    return 62.92 + 0.32217 * t + 0.005589 * t * t;
  }
  // The last term bends the long-range parabola to meet its neighbours. At 2050 it gives 149.28 -
  // 56.28 = 93.0, the same as the branch before; at 2150 it vanishes, which leaves the parabola
  // used from there on.
  const double u = (y - 1820.0) / 100.0;
  return -20.0 + 32.0 * u * u - 0.5628 * (2150.0 - y);
}

// Takes a Julian Day in TT and returns degrees. t is in Julian centuries, unlike the millennia of
// the longitude series.
double nutation_in_longitude(double jde) {
  const double t = (jde - kJ2000) / 36525.0;
  const double t2 = t * t, t3 = t2 * t;
  const double d = (297.85036 + 445267.111480 * t - 0.0019142 * t2 + t3 / 189474.0) * kDeg;
  const double m = (357.52772 + 35999.050340 * t - 0.0001603 * t2 - t3 / 300000.0) * kDeg;
  const double mp = (134.96298 + 477198.867398 * t + 0.0086972 * t2 + t3 / 56250.0) * kDeg;
  const double f = (93.27191 + 483202.017538 * t - 0.0036825 * t2 + t3 / 327270.0) * kDeg;
  const double om = (125.04452 - 1934.136261 * t + 0.0020708 * t2 + t3 / 450000.0) * kDeg;
  double psi = 0.0;  // 0.0001"
  for (const NutationTerm& n : kNutation) {
    // At J2000 the first row has arg = 125.04 degrees, whose sine is 0.8187, so it adds about
    // -14.08", or -0.0039 degrees.
    const double arg = n.d * d + n.m * m + n.mp * mp + n.f * f + n.om * om;
    psi += (n.psi + n.psi_t * t) * std::sin(arg);
  }
  return psi * 1e-4 * kArcsec;
}

// Takes a Julian Day in TT. The result is the Sun's longitude as seen from the Earth, referred to
// the true equinox of date, which is what defines the solar terms.
double apparent_solar_longitude(double jde) {
  const double tau = (jde - kJ2000) / 365250.0;
  // Nested form of L0 + L1 * tau + L2 * tau^2 and so on up to tau^5; the common scale of 1e-8 is
  // applied once at the end, giving radians.
  const double l =
      (series(kL0, tau) +
       tau *
           (series(kL1, tau) +
            tau * (series(kL2, tau) + tau * (series(kL3, tau) + tau * (series(kL4, tau) + tau * series(kL5, tau)))))) *
      1e-8;
  const double r = (series(kR0, tau) + tau * (series(kR1, tau) + tau * series(kR2, tau))) * 1e-8;
  // These limits are 1858 and 2110, the ends of the fitted span. Beyond them the polynomial is
  // held at its end value, since it would otherwise grow without bound; the periodic refinement
  // terms are bounded and keep the real tau.
  const double tc = std::clamp(tau, -0.142, 0.11);
  const double refinement = series(kL0Refinement, tau) * 1e-8 / kDeg +
                            (kRefinementPoly[0] + tc * (kRefinementPoly[1] + tc * kRefinementPoly[2])) * kArcsec;
  // Geocentric longitude, to the FK5 frame, then nutation and aberration.
  double lon = l / kDeg + 180.0 + refinement;
  lon += -0.09033 * kArcsec;
  lon += nutation_in_longitude(jde);
  // Aberration shrinks with distance: about 20.84" in early January at r = 0.983, and 20.15" in
  // early July at r = 1.017.
  lon += -20.4898 * kArcsec / r;
  return normalize_degrees(lon);
}

// Secant iteration on the longitude. The guess is in TT and the result in UT. Each step takes the
// shorter way round the circle, so the search heads for the crossing nearest the guess, which
// therefore has to lie well within half a year of the wanted one.
double solar_longitude_instant(double longitude_deg, double jd_guess) {
  double jde = jd_guess;
  double rate = 360.0 / kTropicalYear;  // degrees per day, refined below
  double prev_jde = 0.0, prev_lon = 0.0;
  for (int iter = 0; iter < 20; ++iter) {
    const double lon = apparent_solar_longitude(jde);
    if (iter > 0) {
      const double dj = jde - prev_jde;
      // A double near 2.45 million resolves only about 5e-10 day, so a rate measured over a
      // smaller step than this would be rounding noise.
      if (std::fabs(dj) > 1e-9) {
        const double observed = angle_difference(lon, prev_lon) / dj;
        // The Sun really moves between about 0.95 and 1.02 degrees a day. A rate outside this band
        // is discarded and the previous one stays in use.
        if (observed > 0.9 && observed < 1.1) rate = observed;
      }
    }
    // With target 0 and the Sun at 359, the difference is +1 degree, and the first rate of 0.98565
    // makes it a step of about 1.0146 days forward.
    const double step = angle_difference(longitude_deg, lon) / rate;
    prev_jde = jde;
    prev_lon = lon;
    jde += step;
    // 1e-8 day is under a millisecond, far below the whole seconds solar_term_seconds rounds to.
    // The step has already been added when the loop ends.
    if (std::fabs(step) < 1e-8) break;
  }
  return ut_from_tt(jde);
}

double china_seconds_of_jd(double jd_ut) { return (jd_ut - kLinearOriginJd + kChinaOffsetDays) * 86400.0; }

double jd_of_china_seconds(double seconds) { return seconds / 86400.0 + kLinearOriginJd - kChinaOffsetDays; }

// Index 0 is the term at longitude 285 in January 1880, and each further index is 15 degrees on;
// index 5 reaches 360, that is 0, the March equinox of that year.
std::int64_t solar_term_seconds(std::int64_t index) {
  // 1880-01-06, close to the 小寒 of 1880.
  constexpr double kFirstGuess = 2407721.0;
  // Even spacing of 15.2184 days is only a start, as the real gaps run from about 14.7 to 15.7
  // days; the solver removes the difference.
  const double guess = kFirstGuess + static_cast<double>(index) * (kTropicalYear / 24.0);
  // The remainder is negative for a negative index, which normalising absorbs: index -1 gives 270,
  // the term before index 0.
  const double lon = normalize_degrees(285.0 + 15.0 * static_cast<double>(index % 24));
  return std::llround(china_seconds_of_jd(solar_longitude_instant(lon, guess)));
}

// Instant in UT of new moon number kk, where 0 is the one of 6 January 2000 and earlier ones are
// negative. The argument is an integer because this formula gives new moons at whole numbers only.
double new_moon_jd(std::int64_t kk) {
  const double k = static_cast<double>(kk);
  // Centuries from 2000, at 1236.85 lunations a century.
  const double t = k / 1236.85;
  const double t2 = t * t, t3 = t2 * t, t4 = t3 * t;
  double jde = 2451550.09766 + 29.530588861 * k + 0.00015437 * t2 - 0.000000150 * t3 + 0.00000000073 * t4;
  // Scales the larger terms containing m, squared for 2 * m, because the eccentricity of the
  // Earth's orbit slowly decreases.
  const double e = 1.0 - 0.002516 * t - 0.0000074 * t2;
  const double m = (2.5534 + 29.10535670 * k - 0.0000014 * t2 - 0.00000011 * t3) * kDeg;
  const double mp = (201.5643 + 385.81693528 * k + 0.0107582 * t2 + 0.00001238 * t3 - 0.000000058 * t4) * kDeg;
  const double f = (160.7108 + 390.67050284 * k - 0.0016118 * t2 - 0.00000227 * t3 + 0.000000011 * t4) * kDeg;
  const double om = (124.7746 - 1.56375588 * k + 0.0020672 * t2 + 0.00000215 * t3) * kDeg;

  // Corrections in days from the mean to the true new moon. The first two alone can shift it by
  // nearly 14 hours, so the mean instant can't settle the calendar day.
  jde += -0.40720 * std::sin(mp) + 0.17241 * e * std::sin(m) + 0.01608 * std::sin(2 * mp) + 0.01039 * std::sin(2 * f) +
         0.00739 * e * std::sin(mp - m) - 0.00514 * e * std::sin(mp + m) + 0.00208 * e * e * std::sin(2 * m) -
         0.00111 * std::sin(mp - 2 * f) - 0.00057 * std::sin(mp + 2 * f) + 0.00056 * e * std::sin(2 * mp + m) -
         0.00042 * std::sin(3 * mp) + 0.00042 * e * std::sin(m + 2 * f) + 0.00038 * e * std::sin(m - 2 * f) -
         0.00024 * e * std::sin(2 * mp - m) - 0.00017 * std::sin(om) - 0.00007 * std::sin(mp + 2 * m) +
         0.00004 * std::sin(2 * mp - 2 * f) + 0.00004 * std::sin(3 * m) + 0.00003 * std::sin(mp + m - 2 * f) +
         0.00003 * std::sin(2 * mp + 2 * f) - 0.00003 * std::sin(mp + m + 2 * f) + 0.00003 * std::sin(mp - m + 2 * f) -
         0.00002 * std::sin(mp - m - 2 * f) - 0.00002 * std::sin(3 * mp + m) + 0.00002 * std::sin(4 * mp);

  // Planetary arguments.
  constexpr double kA[14][3] = {
      {299.77, 0.107408, 0.000325},  {251.88, 0.016321, 0.000165}, {251.83, 26.651886, 0.000164},
      {349.42, 36.412478, 0.000126}, {84.66, 18.206239, 0.000110}, {141.74, 53.303771, 0.000062},
      {207.14, 2.453732, 0.000060},  {154.84, 7.306860, 0.000056}, {34.52, 27.261239, 0.000047},
      {207.19, 0.121824, 0.000042},  {291.34, 1.844379, 0.000040}, {161.72, 24.198154, 0.000037},
      {239.56, 25.513099, 0.000035}, {331.55, 3.592518, 0.000023},
  };
  // Columns are phase in degrees, degrees per lunation and amplitude in days; the largest
  // amplitude, 0.000325, is 28 seconds. Only the first argument has a quadratic part.
  for (int i = 0; i < 14; ++i) {
    double arg = kA[i][0] + kA[i][1] * k;
    if (i == 0) arg -= 0.009173 * t2;
    jde += kA[i][2] * std::sin(arg * kDeg);
  }
  return ut_from_tt(jde);
}

// Number of the first new moon at or after jd_ut; one exactly at jd_ut counts. The mean month
// gives an estimate and the loops correct it both ways, since the true moon may fall on either
// side of the mean one.
std::int64_t new_moon_index_after(double jd_ut) {
  // For jd_ut = 2451550.0 the quotient is -0.0033 and floor gives -1. That moon is in December
  // 1999, so the first loop moves to 0, which falls later the same day, and the second loop leaves
  // it there.
  auto k = static_cast<std::int64_t>(std::floor((jd_ut - 2451550.09766) / 29.530588861));
  while (new_moon_jd(k) < jd_ut) ++k;
  while (new_moon_jd(k - 1) >= jd_ut) --k;
  return k;
}

}  // namespace bn::lunar::astro
