"""Golden holder-count changes of the share statistics, from the documented
demo records (services/DemoShareChanges.h) with exact fractions."""
from fractions import Fraction as F

for k in range(2):
    start, end = F((k + 1) * 10000), F((k + 1) * 10000 + 2000)
    holders = (end - start) / start * 100
    average = (F(10**8) / end - F(10**8) / start) / (F(10**8) / start) * 100
    print(f"place {k}: holders {float(holders)!r} %, average holding {float(average)!r} %")
print("share change, kind 4 of place 0: 30300177 / 10000 =", F(4 * 10**6 * 7, 10**4))
