"""Golden figures of the fund report statistics (FundReportStatsTest.cpp),
recomputed with exact fractions from the demo's rules (services/DemoFundEvents.cpp):
a fund's share (its NAV growth weight) is (id % 5 + 1) / 10 units before
trade day 600 and 0.05 more from it; the entity of fund id holds
1.5e9 units (0 when id % 10 is 3) and 2e9 + (id % 10) * 1e8 shares; odd
funds pay 0.5 and 0.3 per 10 units on trade days 200 and 400, and the fund
whose id ends in 5 also 0.2 on day 300 without a base. Amount = units x cash
/ base / 10000."""
from fractions import Fraction as F
import importlib.util
import os

found = importlib.util.spec_from_file_location("nav", os.path.join(os.path.dirname(__file__), "golden_nav_series.py"))
nav = importlib.util.module_from_spec(found)
found.loader.exec_module(nav)
days = nav.days

for fund in (2000001, 2000002, 2000009):
    base = F(fund % 5 + 1, 10)
    print(fund, "share before / 1e8", float(base / 10**8), "after", float((base + F(1, 20)) / 10**8))
print("days 0, 5, 200, 300, 400, 600, 700, 800, 900:", [days[k] for k in (0, 5, 200, 300, 400, 600, 700, 800, 900)])
for fund in (2000001, 2000003, 2000005):
    n = fund % 10
    held = 0 if n == 3 else F(15 * 10**8)
    shares = F(2 * 10**9 + n * 10**8)
    for cash in (F(1, 2), F(3, 10)):
        a = "-" if held <= 0 else "%.2f" % (held * cash / 10 / 10000)
        print(fund, "cash", float(cash), "A", a, "B", "%.2f" % (shares * cash / 10 / 10000))
