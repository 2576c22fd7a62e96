"""Golden texts of the dividend statistic, from the documented demo records
(services/DemoCorporateActions.h) with exact fractions, rounded half up as
"%.2f" / "%.3f" print them (no value here lies on a half)."""
from fractions import Fraction as F


def fixed(value, places):
    scaled = value * 10**places
    whole = int(scaled + F(1, 2))
    return f"{whole // 10**places}.{whole % 10**places:0{places}d}"


records = {
    "base cash": (F(5, 10), F(10**8), F(2 * 10**8)),
    "second stock cash": (F(37, 100), F(123456789), None),
}
for name, (cash, b1, b2) in records.items():
    print(name, "1:" + fixed(cash, 3), fixed(b2 * cash, 2) if b2 is not None else "-", fixed(b1 * cash, 2))
print("base bonus", "1:" + fixed(F(2, 10), 3))
print("third stock bonus", "1:" + fixed(F(3, 10), 3))
print("rights", "1:" + fixed(F(3, 10), 3), "1:" + fixed(F(25, 100), 3))
