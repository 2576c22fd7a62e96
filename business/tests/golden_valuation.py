#!/usr/bin/env python3
"""Second route for the golden figures of QnStockValuationTest.

Recomputes, with exact fractions, PE and PB of the demo's six stocks and the
block's ratio of sums from the records services/DemoStockFigures.h documents
and the closes of the demo's daily bars at the sample dates (listed below as
inputs). It never reads our own output.
"""
from fractions import Fraction as F
import struct

TINY = F(1, 10**6)
TINY_RATIO = F(1, 10**9)
LOSS_MAKER, LATE_SHARES = 1, 2
QUARTERS = {1: 1, 3: 2, 5: 3, 9: 4}


def f32(x):
    """The exact value of a close stored as a 32-bit float."""
    return F(struct.unpack("<f", struct.pack("<f", x))[0])


# Closes of stocks 1000001..1000006 at the sample dates (the bars' float closes).
CLOSES = {
    1000001: {20200103: 10.0807867, 20200110: 9.65384865, 20230630: 10.3142042, 20230731: 11.0253344,
              20230831: 11.9672432, 20231031: 11.5653067, 20231130: 13.1620426, 20231229: 13.5306082},
    1000002: {20200103: 9.9049778, 20200110: 9.85689449, 20230630: 6.89305639, 20230731: 6.65829754,
              20230831: 6.66228867, 20231031: 7.44847918, 20231130: 7.25141048, 20231229: 7.4259901},
    1000003: {20200103: 9.88896847, 20200110: 9.647439, 20230630: 10.2926836, 20230731: 10.6473188,
              20230831: 10.5371809, 20231031: 9.1163311, 20231130: 8.8783741, 20231229: 8.09281158},
    1000004: {20200103: 10.0133467, 20200110: 9.891572, 20230630: 11.2009315, 20230731: 10.7774706,
              20230831: 9.98546505, 20231031: 10.7852268, 20231130: 11.8759966, 20231229: 12.2935905},
    1000005: {20200103: 10.1609516, 20200110: 10.0173998, 20230630: 4.59318209, 20230731: 4.50513744,
              20230831: 3.81784606, 20231031: 4.14358902, 20231130: 4.35421038, 20231229: 4.51777697},
    1000006: {20200103: 10.2247305, 20200110: 9.87046909, 20230630: 8.16625977, 20230731: 7.20475292,
              20230831: 7.63284016, 20231031: 7.87153006, 20231130: 8.10519695, 20231229: 7.55143023},
}


def earnings(k, year, period, variant=11):
    e = F((k + 1) * 10**6 * (year - 2000) * QUARTERS[period])
    if k == LOSS_MAKER:
        e = -e
    return e * F(4, 5) if variant == 10 else e


def book(k, year, period):
    return F((k + 1) * 10**8 * (year - 2000) + QUARTERS[period] * 10**6)


def shares(k, date):
    """(total, tradable) on the date."""
    if k == LATE_SHARES:
        return (F(0), F(0)) if date < 20250106 else (F(300 * 10**6), F(240 * 10**6))
    if date < 20190101:
        return F(0), F(0)
    if date < 20230703:
        return F((k + 1) * 10**8), F((k + 1) * 50 * 10**6)
    return F((k + 1) * 150 * 10**6), F((k + 1) * 120 * 10**6)


def report_at(date, mask):
    year, md = date // 10000, date % 10000
    ends = [(9, 1231, 4), (5, 930, 1), (3, 630, 2), (1, 331, 1)]
    for p, end, bit in ends:
        if mask & bit and end <= md:
            return year, p
    for p, end, bit in ends:
        if mask & bit:
            return year - 1, p
    return year, 0


def value(k, y, p, method, pb):
    get = (lambda yy, pp: book(k, yy, pp)) if pb else (lambda yy, pp: earnings(k, yy, pp))
    if p == 0:
        return F(0)
    cur, prev_annual, prev_same = get(y, p), get(y - 1, 9), get(y - 1, p)
    big = all(abs(v) > TINY for v in (cur, prev_annual, prev_same))
    if method == 1:
        return cur if pb else cur * {1: 4, 3: 2, 5: F(4, 3), 9: 1}[p]
    if method == 2:
        return cur + prev_annual - prev_same if big else F(0)
    if method == 3:
        ok = all(v > 0 for v in (cur, prev_annual, prev_same)) if pb else big
        return cur * prev_annual / prev_same if ok else F(0)
    return F(0)


def block(dates, weighting, loss_mode, figure, min_per_share=F(0)):
    """figure(k, date) -> the stock's value V; prints the stock ratios and the block ratio per date."""
    rows = []
    sums = [[F(0), F(0)] for _ in dates]
    for k in range(6):
        row = []
        for i, d in enumerate(dates):
            p = f32(CLOSES[1000001 + k][d])
            total, tradable = shares(k, d)
            w, s = (total, total) if weighting == 0 else (tradable, total)
            v = figure(k, d)
            if loss_mode == 1 and v < 0:
                v = F(0)
            if loss_mode == 2 and w * min_per_share > v:
                v = F(0)
            if abs(v) > TINY:
                if weighting == 0:
                    sums[i][0] += p * w
                    sums[i][1] += v
                elif weighting == 1:
                    sums[i][0] += p * s
                    if abs(w) > TINY:
                        sums[i][1] += v * s / w
            row.append(p * w / v if abs(v) > TINY_RATIO and w != 0 else None)
        rows.append(row)
    rows.append([n / d if abs(n) > TINY and abs(d) > TINY else None for n, d in sums])
    return rows


def show(title, rows):
    print("==", title)
    for row in rows:
        print("{" + ", ".join("kNone" if x is None else repr(float(x)) for x in row) + "},")


MONTH_ENDS = [20230630, 20230731, 20230831, 20231031, 20231130, 20231229]

if __name__ == "__main__":
    show("PE, total shares, all reports, annualised",
         block(MONTH_ENDS, 0, 0, lambda k, d: value(k, *report_at(d, 7), 1, False)))
    show("PE, total shares, below 0.8 per share dropped, annualised",
         block(MONTH_ENDS[:2], 0, 2, lambda k, d: value(k, *report_at(d, 7), 1, False), F(8, 10)))
    show("PE, tradable shares, losses dropped, rolling",
         block(MONTH_ENDS, 1, 1, lambda k, d: value(k, *report_at(d, 7), 2, False)))
    show("PB, total shares, all reports, by growth",
         block(MONTH_ENDS, 0, 0, lambda k, d: value(k, *report_at(d, 7), 3, True)))
    # The 2007 interim report fixed, rolling: the 2006 annual earnings rescaled by
    # the 2006 interim report as restated (variant 11) over as published (10).
    restated = lambda k: (earnings(k, 2007, 3) + earnings(k, 2006, 9) * earnings(k, 2006, 3)
                          / earnings(k, 2006, 3, 10) - earnings(k, 2006, 3))
    show("PE of the fixed 2007 interim report, rolling",
         block([20200103, 20200110], 0, 0, lambda k, d: restated(k)))
    show("PB of the fixed 2007 interim report",
         block([20200103, 20200110], 0, 0, lambda k, d: book(k, 2007, 3)))
