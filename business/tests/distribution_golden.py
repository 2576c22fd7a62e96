"""Second route to the industry and bond distribution totals of 2024年二季报.

Restates the demo's industry and bond figures (services/DemoFundReports.cpp)
and recomputes with exact fractions the total row of 20240630: net assets,
industry 0 and bond kind 0 with their percentages. The figures are copied
into HoldingStatisticsTest.DistributionTotals.
"""
from fractions import Fraction as F

from holding_values_golden import figures

P = 2  # 20240630: the interim report, third in each fund's series
STOCK_FUNDS = [0, 1, 4, 5, 6, 7]  # the bond and money-market funds list no industries


def industry(f, k):
    return (k + 1) * F(10**6) + f * F(10**5) + P * F(10**4)


def bond(f, k):
    return (k + 1) * F(2 * 10**6) + f * F(10**5) + P * F(10**4)


def nav(f):
    return figures(f, P)[0]


industry_nav = sum(nav(f) for f in STOCK_FUNDS)
industry_value = sum(industry(f, 0) for f in STOCK_FUNDS)
bond_nav = sum(nav(f) for f in range(8))
bond_value = sum(bond(f, 0) for f in range(8))
print("industries: net assets", float(industry_nav), "industry 0", float(industry_value),
      "percent", float(industry_value * 100 / industry_nav))
print("bonds: net assets", float(bond_nav), "kind 0", float(bond_value), "percent", float(bond_value * 100 / bond_nav))
