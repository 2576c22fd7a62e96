"""Golden figures of the issue statistic for the first three demo stocks,
from the documented records (services/DemoTradeEvents.h) with exact
fractions; the amounts with Python's own "%.0f" (round half to even)."""
from fractions import Fraction as F


def whole(v):
    return "-" if v < 0 else "%.0f" % v


for k in range(3):
    n = k + 1
    amount, price = F(n * 10**7), 5 + F(k % 8, 4)
    raised = amount * price
    costs = raised * F(2, 100)
    print(f"place {k} first issue: amount {whole(amount)} raised {raised} net {raised - costs} costs {costs}")
    amount2 = F(-1) if k == 1 else F(n * 2 * 10**6) + F(1, 2)
    costs2 = F(-1) if k == 0 else F(n * 3 * 10**5)
    raised2 = F(n * 16 * 10**6)
    net2 = raised2 - costs2 if costs2 >= 0 else raised2
    print(f"place {k} later issue: amount {whole(amount2)} raised {raised2} net {net2} costs {costs2}")
shares, price = F(3 * 10**6) + F(1, 2), F(88, 10)
print(f"place 0 rights issue 1: shares {whole(shares)} raised {shares * price} = {float(shares * price)!r}")
print("place 0 rights issue 2: shares", whole(F(-1)), "raised", -1)
