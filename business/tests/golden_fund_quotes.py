#!/usr/bin/env python3
"""Second route for the golden figures of business/tests/FundQuotesTest.cpp.

The premium of the demo's closed-end fund (2000009) over its NAV at the
demo trade dates the test serves bars on: the NAV of trade day k is
1 + (id mod 10) / 100 + (k mod 250) / 1000 (services/DemoDataFiles.cpp),
the close the float the test writes. Exact fractions; never reads our output.
"""
from fractions import Fraction as F
import struct


def f32(x):
    return F(struct.unpack("<f", struct.pack("<f", x))[0])


def nav(day):
    return F(9, 10) + F(day % 250, 1000)


def premium():
    print("== premium of 2000009: (close - nav) / nav")
    for day, close in ((10, 1.001), (20, 0.828)):
        n = nav(day)
        print(day, float((f32(close) - n) / n))


if __name__ == "__main__":
    premium()
