#!/usr/bin/env python3
"""Golden figures of LedgerBondsTest.cpp: the last coupon date and the accrued
interest of the demo bonds, worked out here with datetime alone.

Rules: coupon dates run from the value date in steps of the coupon period and
keep the value date's day (31 August plus six months is "20210231"), which
counts as the month's last day; the last coupon date is the last one strictly
before the date, or the value date when the first coupon is on or after it
and, past maturity, the value date again. Accrued interest is par value x
daily rate x the days from the last coupon date to the day after the date,
nothing after maturity. The daily rate is the coupon rate in force / 36500, or
for a discount bond (kind 5) (par - issue price) / par / the days from value
date to maturity.

Run: python3 portfolio/tests/ledger_bond_golden.py, and paste the rows.
"""
import calendar
import datetime

# services/DemoBondInfo.cpp: id -> (kind, value date, maturity, months, par, issue price)
BONDS = {
    3000001: (1, 20200315, 20300315, 12, 100.0, 100.0),
    3000002: (1, 20200831, 20250831, 6, 100.0, 100.0),
    3000003: (5, 20240101, 20241231, 0, 100.0, 97.5),
}
# services/DemoSecurityRecords.cpp: (rate, first day, last day or 0 for open);
# the first one covering a date wins; the one not in force is left out.
PERIODS = [(3.0, 20200101, 20221231), (3.5, 20220101, 0)]

CASES = [
    # 12-month coupons from 15 March
    (3000001, 20200101),  # before the value date
    (3000001, 20200601),  # before the first coupon
    (3000001, 20210315),  # on a coupon date
    (3000001, 20210316),
    (3000001, 20220601),  # both rate periods cover it: the first wins
    (3000001, 20230601),
    (3000001, 20300315),  # on maturity
    (3000001, 20300316),  # after maturity
    # 6-month coupons on the 31st: 31 August and "31 February"
    (3000002, 20201130),
    (3000002, 20210228),
    (3000002, 20210301),
    (3000002, 20240229),
    (3000002, 20240301),
    (3000002, 20240831),
    (3000002, 20250831),
    (3000002, 20250901),
    # discount bond without coupons
    (3000003, 20231231),
    (3000003, 20240101),
    (3000003, 20240701),
    (3000003, 20241231),
    (3000003, 20250101),
    # no bond record: a stock and an absent id
    (1000001, 20240701),
    (1999999, 20240701),
]


def to_date(value):
    """A yyyymmdd integer as a date; a day past the month's end is its last day."""
    year, month, day = value // 10000, value // 100 % 100, value % 100
    return datetime.date(year, month, min(day, calendar.monthrange(year, month)[1]))


def coupon(value_date, months, k):
    """The k-th coupon date as the integer that keeps the value date's day."""
    year, month = value_date // 10000, value_date // 100 % 100 - 1 + k * months
    return (year + month // 12) * 10000 + (month % 12 + 1) * 100 + value_date % 100


def coupon_rate(date):
    for rate, first, last in PERIODS:
        if first <= date and (last == 0 or date <= last):
            return rate
    return 0.0


def last_coupon_date(bond_id, date):
    if bond_id not in BONDS:
        return 0
    _, value, maturity, months, _, _ = BONDS[bond_id]
    if months <= 0:
        return value
    day, mature = to_date(date), to_date(maturity)
    k = 0
    while True:
        if to_date(coupon(value, months, k)) >= mature:
            if to_date(coupon(value, months, k)) >= day:
                return coupon(value, months, k - 1)
            return value
        k += 1
        if to_date(coupon(value, months, k)) >= day:
            return coupon(value, months, k - 1)


def accrued_interest(bond_id, date):
    if bond_id not in BONDS:
        return 0.0
    kind, value, maturity, _, par, issue = BONDS[bond_id]
    if date > maturity:
        return 0.0
    if kind == 5:
        span = (to_date(maturity) - to_date(value)).days
        daily = (par - issue) / par / span
    else:
        daily = coupon_rate(date) / 36500
    last = last_coupon_date(bond_id, date)
    if last < value or last <= 19700101:
        return 0.0
    days = (to_date(date) + datetime.timedelta(days=1) - to_date(last)).days
    return par * daily * days if days > 0 else 0.0


for bond_id, date in CASES:
    print("      {%d, %d, %d, %r}," % (bond_id, date, last_coupon_date(bond_id, date), accrued_interest(bond_id, date)))
