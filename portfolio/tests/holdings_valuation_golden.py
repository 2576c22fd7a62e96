#!/usr/bin/env python3
"""Golden figures of HoldingsPageTest.cpp's valuation table: each holding and
the totals row of the holdings page, worked out here from the rules alone.

A holding is (shares q, average cost price A, diluted cost price D, realised
profit H) with its pricer's (price P, previous price P0, selling fee F); None
is a missing figure. Per holding: day change (P-P0)q, day rate (P-P0)/P0 when
P0 > 0, average cost qA and diluted cost qD (none without A or D), market
value Pq, break-even F/q + D (0 without D), floating profit (P-A)q and rate
P/A - 1 (none without A, the rate none for A = 0). Totals add these up
(missing costs count nothing); the totals row's prices are value per share.
Shares of the totals are each row's cost, value, realised and floating
profit over the total, 0 for a total near 0 or a missing figure.

Run: python3 portfolio/tests/holdings_valuation_golden.py, and paste the rows.
"""
import math

CASES = [
    ("one holding and its totals row",
     [(1000, 1.1, 1.05, 30, 1.25, 1.2, 12.5)]),
    ("fractional shares, a missing diluted cost and a realised total of 0",
     [(1000.55, 2.0, None, -50, 2.2, 2.1, 9.0),
      (500, 10.0, 9.5, 50, 9.0, 9.5, 20.0)]),
    ("a missing average cost and one of 0",
     [(200, None, 3.0, 10, 4.0, 4.0, 5.0),
      (100, 0.0, 0.5, 0, 1.0, 1.0, 1.0)]),
]


def share(value, total, least):
    if abs(total) < least or value is None:
        return 0.0
    result = value / total
    return 0.0 if abs(result) < 0.0000001 else result


def value_rows(holdings):
    rows = []
    t = dict(q=0.0, mv=0.0, prev=0.0, avg=0.0, cost=0.0, real=0.0, fee=0.0)
    for q, a, d, h, p, p0, f in holdings:
        r = {3: q, 5: p, 6: p0, 8: a, 10: d, 13: h}
        r[7] = (p - p0) / p0 if p0 > 0 else 0.0
        r[9] = None if a is None else q * a
        r[11] = None if d is None else q * d
        r[12] = p * q
        r[4] = (p - p0) * q
        r[15] = 0.0 if d is None else f / q + d
        r[16] = None if a is None else (p - a) * q
        r[18] = None if a is None or a == 0 else p / a - 1
        t["q"] += q
        t["mv"] += r[12]
        t["prev"] += q * p0
        t["avg"] += r[9] or 0.0
        t["real"] += h
        t["cost"] += r[11] or 0.0
        t["fee"] += 0.0 if d is None else f
        rows.append(r)
    tot = {3: t["q"]}
    has = t["q"] > 0
    tot[5] = t["mv"] / t["q"] if has else 0.0
    tot[6] = t["prev"] / t["q"] if has else 0.0
    tot[8] = t["avg"] / t["q"] if has else 0.0
    tot[10] = t["cost"] / t["q"] if has else 0.0
    tot[7] = (tot[5] - tot[6]) / tot[6] if tot[6] > 0.000001 else 0.0
    tot[9], tot[11], tot[12] = t["avg"], t["cost"], t["mv"]
    tot[4] = t["mv"] - t["prev"]
    tot[13] = t["real"]
    floating = t["mv"] - t["avg"]
    tot[16] = floating
    tot[18] = floating / t["avg"] if t["avg"] > 0.000001 else 0.0
    tot[15] = t["fee"] / t["q"] + tot[10] if has else 0.0
    rows.append(tot)
    for r in rows:
        r[19] = 0.0 if abs(t["avg"]) < 0.00001 or r[9] is None else r[9] / t["avg"]
        r[20] = 0.0 if abs(t["cost"]) < 0.000001 or r[11] is None else r[11] / t["cost"]
        r[21] = r[12] / t["mv"] if t["mv"] > 0.00001 else 0.0
        r[14] = share(r[13], t["real"], 0.00001)
        r[17] = share(r[16], floating, 0.00001)
    return rows


def cell(v):
    return "kNone" if v is None else repr(float(v))


for name, holdings in CASES:
    print(f'// {name}')
    for r in value_rows(holdings):
        print("{" + ", ".join(cell(r[c]) for c in range(3, 22)) + "},")
