#!/usr/bin/env python3
"""Second route for the figures of VaZeroReportTest.

Rebuilds, with exact fractions, the demo's fund report rows as
services/DemoFundReportFigures.cpp defines them (funds 2000001-2000009, the
money-market fund 2000004, the last fund without its 2024 third-quarter
report; report ids from 800001 in table order) and prints what the test
compares against.
"""
from fractions import Fraction as F

FUNDS = range(2000001, 2000010)
MONEY_MARKET = 2000004
REPORTS = [(2023, 40040009, 1231), (2024, 40040001, 331), (2024, 40040003, 630), (2024, 40040004, 930)]


def rows():
    out = []
    for fund in FUNDS:
        for r, (year, code, md) in enumerate(REPORTS):
            if fund == FUNDS[-1] and r == len(REPORTS) - 1:
                continue
            nav = F(fund % 1000) * 10**8 + (r + 1) * 10**6
            terms = [F(fund % 10) + F(k + 1, 2) + F(r, 8) for k in range(8)] if fund == MONEY_MARKET else None
            out.append(dict(id=800001 + len(out), fund=fund, year=year, code=code, date=year * 10000 + md,
                            nav=nav, terms=terms))
    return out


ROWS = rows()
print("rows", len(ROWS))
for row in ROWS:
    if row["terms"] is not None and row["code"] == 40040003:
        print("terms of", row["fund"], row["year"], row["code"], [float(t) for t in row["terms"]])
for fund, date in [(2000004, 20240630), (2000009, 20240630), (2000001, 20231231), (2000002, 20240331)]:
    print("nav", fund, date, [float(r["nav"]) for r in ROWS if r["fund"] == fund and r["date"] == date])
for report_id in [800001, 800014, 800035]:
    r = next(r for r in ROWS if r["id"] == report_id)
    print("report", report_id, r["fund"], r["year"], r["code"])
