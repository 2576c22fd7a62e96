#!/usr/bin/env python3
"""Second route for the rate texts of FundFeeRateTest.

Restates the demo's fee schedules from the generator's rules (the 2024
rates; the 2023 version adds 0.25; fund 2000003 has no rate in its last
redemption tier) with exact fractions, orders each fund's rows by serial,
largest first, and prints the rate texts: "%.2f", "--" for none or 0.
"""
from fractions import Fraction as F

# (serial within a version, kind, tier, rate in percent) in serial order.
TIERS = [(1, 0, 1, F("1.2")), (2, 0, 2, F("0.8")), (3, 1, 1, F("1.5")), (4, 1, 2, F("1.0")),
         (5, 1, 1, F("1.8")), (6, 2, 1, F("1.5")), (7, 2, 2, F(0))]


def rows(fund, index, year):
    extra = F("0.25") if year == 2023 else F(0)
    out = []
    for serial, kind, tier, rate in TIERS:
        value = None if (index == 2 and kind == 2 and tier == 2) else rate + extra
        out.append((year % 100 * 100 + serial, kind, value))
    return out


def text(value):
    if value is None or value == 0:
        return "--"
    # Half-up at the second decimal; no rate here lies on a half.
    return "%d.%02d" % divmod(int(value * 100 + F(1, 2)), 100)


def show(title, selected):
    print("==", title)
    for fund, serial, kind, value in selected:
        print(fund, serial, kind, text(value))


if __name__ == "__main__":
    latest = []
    for fund, index in ((2000001, 0), (2000002, 1)):
        latest += sorted(((fund, s, k, v) for s, k, v in rows(fund, index, 2024)), key=lambda r: -r[1])
    show("latest versions, every kind", latest)
    ranged = []
    for fund, index in ((2000001, 0), (2000003, 2)):
        ranged += sorted(((fund, s, k, v) for s, k, v in rows(fund, index, 2023) if k == 2), key=lambda r: -r[1])
    show("2023 versions, redemption", ranged)
    both = []
    for fund, index in ((2000001, 0),):
        for year in (2024, 2023):
            both += [(fund, s, k, v) for s, k, v in rows(fund, index, year) if k in (0, 1)]
    show("2000001, both versions, subscription and purchase", sorted(both, key=lambda r: -r[1]))
