#!/usr/bin/env python3
"""Second route for the concentration figures of HoldingStatisticsTest.

Takes the demo reports and top-ten lists from holding_lists_golden.py and
restates the report table's base value 30901131 (services/DemoFundReports.cpp:
(f + 1) x 50,000,000 + p x 500,000 for a fund holding stocks, 0 for the bond
and money-market funds, f = 2 and 3). A top-ten row's ratio 30901240 is its
market value over the report's net assets (none where they are not above 0).
Prints, with exact fractions, per listed fund and then listed date (the
interim report standing for a date it shares with a second-quarter one):
  StatFundZCGjzd: the top 2, 3, 5 and 10 pairs (ratio sum in percent, market
  value over base value in percent), a ratio sum adding only cells with values;
  StatFundZCGjdbj: per rank the stock, market value, ratio in percent (none
  when not above 0) and shares, for the reports of the date's quarter code.
"""
from fractions import Fraction as F

from holding_lists_golden import reports, top_ten, stock_name, show

QUARTER_CODE = {331: 40040001, 630: 40040002, 930: 40040004, 1231: 40040006}


def base_value(r):
    return F(0) if r["f"] in (2, 3) else F(5 * 10**7) * (r["f"] + 1) + F(5 * 10**5) * r["p"]


def ratio(h, r):
    return h["value"] / r["net"] if r["net"] is not None and r["net"] > 0 else None


def report_of(fund, date):
    """The report standing for a fund and date: the interim one over the second quarter."""
    found = [r for r in reports() if r["fund"] == fund and r["date"] == date]
    return sorted(found, key=lambda r: r["code"] != 40040003)[0] if found else None


def concentration_golden():
    sample, dates = [2000002, 2000001, 2000003, 2000004, 2000006], [20241231, 20240630, 20240331]
    print("== StatFundZCGjzd (fund, date, S1 and S2 for the top 2, 3, 5 and 10)")
    for fund in sample:
        for date in dates:
            r = report_of(fund, date)
            rows = top_ten(r) if r else []
            if not rows:
                continue
            pairs = []
            for top in (2, 3, 5, 10):
                held = [h for h in rows if 1 <= h["rank"] <= top]
                ratios = sum((ratio(h, r) * 100 for h in held if ratio(h, r) is not None), F(0))
                values = sum((h["value"] for h in held), F(0))
                base = base_value(r)
                pairs += [ratios, values * 100 / base if base > 0 else None]
            print(fund, date, r["code"], " ".join(show(x) for x in pairs))


def comparison_golden():
    sample, dates = [2000002, 2000001, 2000003, 2000004], [20240930, 20240630, 20240331]
    print("== StatFundZCGjdbj (fund, year, code; per rank: stock, value, ratio %, shares)")
    for date in dates:
        code = QUARTER_CODE[date % 10000]
        for fund in sample:
            for r in reports():
                if r["fund"] != fund or r["year"] != date // 10000 or r["code"] != code or not top_ten(r):
                    continue
                cells = []
                for h in sorted(top_ten(r), key=lambda h: h["rank"]):
                    x = ratio(h, r)
                    cells.append("%s %s %s %s" % (stock_name(h["stock"]), show(h["value"]),
                                                  show(x * 100 if x is not None and x > 0 else None),
                                                  show(h["shares"])))
                print(fund, r["year"], code, " | ".join(cells))


if __name__ == "__main__":
    concentration_golden()
    comparison_golden()
