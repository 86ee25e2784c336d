#!/usr/bin/python3
"""Writes solar_terms.txt: the 24 solar term instants of every year 1880-2079,
computed independently of bn_lunar from the IAU SOFA/ERFA Earth ephemeris
(epv00), IAU 2006/2000A precession-nutation and full aberration, with the
Espenak-Meeus Delta T. Needs Debian's python3-erfa. One line per term:
    <index> <seconds since 1899-12-30 00:00 China time>
index 0 is the 小寒 of 1880; index i has solar longitude 285 + 15 i degrees.
"""
import math
import sys

import erfa
import numpy as np

AU = 149597870700.0
C = 299792458.0


def apparent_longitude(jd_tt):
    pvh, pvb = erfa.epv00(jd_tt, 0.0)
    p = -pvh["p"]
    dist = np.linalg.norm(p, axis=1)
    pn = p / dist[:, None]
    v = pvb["v"] * AU / 86400.0 / C
    bm1 = np.sqrt(1.0 - np.sum(v * v, axis=1))
    pa = erfa.ab(pn, v, dist, bm1)
    q = np.einsum("nij,nj->ni", erfa.pnm06a(jd_tt, 0.0), pa)
    _, deps = erfa.nut06a(jd_tt, 0.0)
    eps = erfa.obl06(jd_tt, 0.0) + deps
    y = q[:, 1] * np.cos(eps) + q[:, 2] * np.sin(eps)
    return np.degrees(np.arctan2(y, q[:, 0])) % 360.0


def delta_t(y):
    if y < 1900:
        t = y - 1860
        return 7.62 + 0.5737 * t - 0.251754 * t**2 + 0.01680668 * t**3 - 0.0004473624 * t**4 + t**5 / 233174
    if y < 1920:
        t = y - 1900
        return -2.79 + 1.494119 * t - 0.0598939 * t**2 + 0.0061966 * t**3 - 0.000197 * t**4
    if y < 1941:
        t = y - 1920
        return 21.20 + 0.84493 * t - 0.076100 * t**2 + 0.0020936 * t**3
    if y < 1961:
        t = y - 1950
        return 29.07 + 0.407 * t - t**2 / 233 + t**3 / 2547
    if y < 1986:
        t = y - 1975
        return 45.45 + 1.067 * t - t**2 / 260 - t**3 / 718
    if y < 2005:
        t = y - 2000
        return 63.86 + 0.3345 * t - 0.060374 * t**2 + 0.0017275 * t**3 + 0.000651814 * t**4 + 0.00002373599 * t**5
    if y < 2050:
        t = y - 2000
        return 62.92 + 0.32217 * t + 0.005589 * t**2
    return -20 + 32 * ((y - 1820) / 100) ** 2 - 0.5628 * (2150 - y)


def main():
    count = 200 * 24
    index = np.arange(count)
    target = (285.0 + 15.0 * index) % 360.0
    jd = 2407721.0 + index * (365.242189 / 24.0)
    for _ in range(12):
        diff = (target - apparent_longitude(jd) + 180.0) % 360.0 - 180.0
        jd = jd + diff / 0.9856
    ole_china = np.array([j - delta_t(2000 + (j - 2451545.0) / 365.25) / 86400.0 for j in jd]) - 2415018.5 + 8 / 24
    out = sys.stdout
    for i, d in zip(index, ole_china):
        out.write("%d %d\n" % (i, round(d * 86400.0)))


if __name__ == "__main__":
    import warnings

    warnings.filterwarnings("ignore")
    main()
