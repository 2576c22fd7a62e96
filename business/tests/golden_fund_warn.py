#!/usr/bin/env python3
"""Second route for the portfolio returns of FundWarnTest.

A portfolio's return in percent is the sum over its holdings of the
holding's cost share (units x unit NAV on the start date, 1 for the
money-market fund) times the growth the test sets on the stand-in, x 100.
Unit NAVs come from the demo's formula (golden_fund_derive.nav, day k of the
demo calendar); the growth rates are exact binary fractions.
"""
from fractions import Fraction as F

from golden_fund_derive import nav


def portfolio_return(holdings):
    """holdings: (units, unit value, growth) per holding."""
    costs = [units * value for units, value, _ in holdings]
    total = sum(costs)
    return sum(cost / total * growth for cost, (_, _, growth) in zip(costs, holdings)) * 100


def show(r):
    return "%.2f" % float(r)


# 甲: 2000001 from day 100, 2000002 from day 300, the money-market fund from day 100.
first = portfolio_return([(1000, nav(2000001, 100), F(1, 8)),
                          (2000, nav(2000002, 300), F(-5, 128)),
                          (600, F(1), F(1, 64))])
# 戊: 2000001 alone.
alone = portfolio_return([(1, nav(2000001, 100), F(1, 8))])
# 己: 2000002 bought on day 100, first disclosed on day 300.
disclosed = portfolio_return([(5, nav(2000002, 300), F(-5, 128))])

for name, r in (("甲", first), ("戊", alone), ("己", disclosed)):
    print(name, r, show(r))
