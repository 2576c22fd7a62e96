#!/usr/bin/env python3
"""Second route for the golden figures of Nav2DaysTest.

Two-day changes: the page's inputs are float32 NAVs; the change and percent
are worked out exactly with fractions and then rounded to double once per
step as the page stores them. NAV estimates: every single-precision step is
rounded to float32 (through an exact fraction, then the nearest double,
then the nearest float32). It never reads our own output.
"""
from fractions import Fraction as F
import struct


def f32(x):
    return struct.unpack("<f", struct.pack("<f", float(x)))[0]


def d(x):
    return float(x)


def change(a, b):
    a, b = F(f32(a)), F(f32(b))
    if a <= 0 or b <= 0:
        return None, None
    c = d(a - b)                      # float32 - float32 in double: exact here
    return c, d(F(d(F(c) / b)) * 100)  # (c / b) rounded to double, then times 100


def two_day_changes():
    print("== two-day changes (change, percent)")
    for a, b in [(1.2345, 1.2288), (1.12, 1.0), (0.0, 1.0), (1.375, 1.25), (1.08, 1.0), (1.0, -1.0), (2.5, 1.0),
                 (3.0, 1.5)]:
        c, p = change(a, b)
        print(f"a={a} b={b}: change={c!r} percent={p!r}")


def estimates():
    print("== NAV estimate of 2000002: scaled growth 25 of 10000; first 1.25, second 1.23, e 0.015")
    g = f32(F(f32(25)) / F(f32(10000)))
    first, second, e = F(f32(1.25)), F(f32(1.23)), F(f32(0.015))
    one_g = F(f32(1 + F(g)))
    for name, base in [("from second", second), ("from first", first)]:
        print(f"estimate {name}: {f32(one_g * base)!r}")
    print(f"growth %: {f32(F(g) * 100)!r}")
    print(f"day growth %: {f32(F(f32(F(f32(first - second)) / second)) * 100)!r}")
    one_e = F(f32(1 + e))
    estimated = F(f32(one_e * second))
    print(f"estimate of the first day: {f32(estimated)!r}")
    dev = F(f32(estimated - first))
    print(f"deviation %: {f32(F(f32(dev / first)) * 100)!r}")


two_day_changes()
estimates()
