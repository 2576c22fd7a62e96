"""Golden holder-count changes of the share statistics, from the documented
demo records (services/DemoShareChanges.h) with exact fractions."""
from fractions import Fraction as F

for k in range(2):
    start, end = F((k + 1) * 10000), F((k + 1) * 10000 + 2000)
    holders = (end - start) / start * 100
    average = (F(10**8) / end - F(10**8) / start) / (F(10**8) / start) * 100
    print(f"place {k}: holders {float(holders)!r} %, average holding {float(average)!r} %")
print("share change, kind 4 of place 0: 30300177 / 10000 =", F(4 * 10**6 * 7, 10**4))

# Restricted shares (services/DemoRestrictedShares.h): batch n of place k
# unlocks (k + 1) * 1,234,567 + 100n shares; the shares text is shares / 10000
# and the value text close * shares / 10000, both "%.2f" (no value is near a
# rounding tie, so exact fractions and the binary route agree).
closes = {0: F(21, 2), 1: F(49, 4)}  # 10.50 and 12.25; place 2 has no close
for k in range(3):
    for n in (1, 2):
        shares = F((k + 1) * 1234567 + 100 * n)
        close = closes.get(k)
        price = "--" if close is None else f"{float(close):.2f}"
        value = "--" if close is None else f"{float(close * shares / 10000):.2f}"
        print(f"restricted place {k} batch {n}: shares {float(shares / 10000):.2f} price {price} value {value}")
