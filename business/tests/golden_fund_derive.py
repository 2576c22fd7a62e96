#!/usr/bin/env python3
"""Second route for the golden figures of FundDeriveDataTest.

Recomputes, with exact fractions, from the demo's fund figures as
services/DemoFundNavs.cpp and DemoDataFiles.cpp define them and from the bars
and rates the test sets, the figures the test compares against. Day k is the
k-th trade date of the demo calendar (from 0).
"""
from fractions import Fraction as F
import math
import struct


def f32(x):
    """A close price as the bars hold it: single precision."""
    return F(struct.unpack("<f", struct.pack("<f", x))[0])


# The demo calendar's length in trade dates (2020-2024).
CALENDAR_DAYS = 1242


def payouts(fund):
    """(day, cash per unit) of the fund's dividends (services/DemoFundDistributions.cpp)."""
    if fund not in (2000001, 2000003, 2000005):
        return []
    scale = F(2, 5) if fund == 2000003 else 1
    return [(k, cash * scale) for k, cash in ((200, F(5, 100)), (400, F(3, 100)), (CALENDAR_DAYS - 8, F(4, 100)))]


def nav(fund, k):
    """An open-end fund's NAV on day k: its accumulated NAV, which climbs 0.001 a
    day, less the cash paid so far; the closed-end fund's weekly NAV is current
    from k - k % 5."""
    if fund == 2000009:
        k -= k % 5
        return F(9, 10) + F(k, 1000)
    return 1 + F(fund % 10, 100) + F(k, 1000) - sum(cash for day, cash in payouts(fund) if day <= k)


def weight(fund, k):
    return F(fund % 5 + 1, 10) + (F(5, 100) if k >= 600 else 0)


def dividends(fund):
    """(day, ratio) of a paying fund; 2000001's zero-denominator row at day 500 counts 1."""
    return [(k, (nav(fund, k) + cash) / nav(fund, k)) for k, cash in payouts(fund)]


def adjusted(fund, start, end, end_nav_day):
    factor = F(1)
    for day, ratio in dividends(fund):
        if start < day <= end:
            factor *= ratio
    return nav(fund, end_nav_day) * factor


def service():
    print("== service growth (demo): funds 2000001, 2000002 over (100, 300), (300, 800)")
    for fund in (2000001, 2000002):
        print(fund, [float(adjusted(fund, s, e, e) / nav(fund, s) - 1) for s, e in ((100, 300), (300, 800))])


def close_fund_nav():
    print("== CalCloseFundNav NAV route: periods (before, 10), (100, 300), (400, 800); end NAV at the next start")
    for fund in (2000001, 2000002):
        rows = []
        for s, e, next_day in ((100, 300, 400), (400, 800, 800)):
            k = adjusted(fund, s, e, next_day)
            rows.append((float(k / nav(fund, s) - 1), math.log(k) - math.log(nav(fund, s))))
        print(fund, rows)
    print("== price route, 2000009 with closes 1, 0.875, 0.9 on days 1000, 1001, 1005: period (1000, 1005)")
    print(float(f32(0.9) - 1), math.log(f32(0.9)))
    print("== NAV route for every fund: 2000009's weekly NAVs over (1000, 1005)")
    print(float(nav(2000009, 1005) / nav(2000009, 1000) - 1), math.log(nav(2000009, 1005)) - math.log(nav(2000009, 1000)))


def premium():
    print("== premium of 2000009 with closes 1, 0.875, 0.9 on days 1000, 1001, 1005: the last close on or before the day")
    closes = {1000: f32(1), 1001: f32(0.875), 1005: f32(0.9)}
    for k in (1000, 1001, 1003, 1005, 1008):
        close = closes[max(day for day in closes if day <= k)]
        n = nav(2000009, k)
        print(k, float((close - n) / n * 100))


def weighted():
    print("== weighted growth: rates 0.125, -0.25 (2000001) and 0.5, 0.0625 (2000002) over (100, 300), (300, 700)")
    rates = {2000001: (F(1, 8), F(-1, 4)), 2000002: (F(1, 2), F(1, 16))}
    for j, end in enumerate((300, 700)):
        print(float(sum(weight(f, end) * rates[f][j] for f in rates)))


if __name__ == "__main__":
    service()
    close_fund_nav()
    premium()
    weighted()
