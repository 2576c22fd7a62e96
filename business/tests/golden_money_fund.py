"""Golden figures of the money-market income statistics
(MoneyFundStatsTest.cpp), recomputed with exact fractions. The demo's
money-market fund earns 0.6 + (k % 7) / 100 per 10,000 units on trade day k
(the weekdays of 2020-2024 without the holidays); its seven-day yield is the
mean of seven days over a year. The accumulation case sums a hand-made long
list."""
from fractions import Fraction as F
import importlib.util
import os

found = importlib.util.spec_from_file_location("nav", os.path.join(os.path.dirname(__file__), "golden_nav_series.py"))
nav = importlib.util.module_from_spec(found)
found.loader.exec_module(nav)


def income(day):
    return F(6, 10) + F(nav.index[day] % 7, 100)


def yield7(day):
    k = nav.index[day]
    return sum(F(6, 10) + F(j % 7, 100) for j in range(k - 6, k + 1)) / 7 * 365 / 100


for day in (20240104, 20240105):
    print(day, "income", float(income(day)), "yield", float(yield7(day)))

# The hand-made long list: fund A every weekday from 2010-01-04 to 2010-01-13
# earning 0.5 + d / 100 on the d-th of January, without an income on the 6th;
# fund B only on the 11th and 12th, earning 1.25 each.
a = {d: F(1, 2) + F(d, 100) for d in (4, 5, 7, 8, 11, 12, 13)}
print("A week 1", float(sum(v for d, v in a.items() if d <= 8)), "A week 2", float(sum(v for d, v in a.items() if d > 8)))
print("B week 2", float(F(5, 4) * 2))
