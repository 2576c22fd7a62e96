#!/usr/bin/env python3
"""Second route for the group rows of HoldingStatisticsTest's group summaries.

Table A holds funds 2000001 + f for f = 0 to 5 with a = f + 1 and
b = 10 (f + 1) (no value for f = 2); the grouping keys per place f come from
holding_lists_golden.py (style, company, custodian). Prints, per group kind,
the groups in the order of their first fund: that fund, and the sums of a and
b over the group, a sum adding only cells with values (none without any).
"""
from fractions import Fraction as F

from holding_lists_golden import GROUPS, show

FUNDS = range(6)


def a(f):
    return F(f + 1)


def b(f):
    return None if f == 2 else F(10 * (f + 1))


def groups(column):
    order, members = [], {}
    for f in FUNDS:
        key = GROUPS[f][column] if column is not None else 0
        if key not in members:
            order.append(key)
            members[key] = []
        members[key].append(f)
    for key in order:
        fs = members[key]
        sums = [sum((v(f) for f in fs if v(f) is not None), F(0)) if any(v(f) is not None for f in fs) else None
                for v in (a, b)]
        print(key, 2000001 + fs[0], show(sums[0]), show(sums[1]))


if __name__ == "__main__":
    for title, column in (("company", 1), ("style", 0), ("custodian", 2), ("total", None)):
        print("==", title, "(group, first fund, a, b)")
        groups(column)
