"""Golden trade prompt lines of the first three demo stocks (places 0 to 2)
over 2024, from the documented records (services/DemoTradeEvents.h), with
Python's own formatting and exact fractions."""
from fractions import Fraction as F


def date(v):
    return "%d" % v if 19000000 <= v <= 29990000 else "-"


def plain(v):
    return "%d" % v if (v & 0xFFFFFFFF) <= 29990000 else "-"


def ratio(v):
    return "%.2f" % v if 0 <= v <= 9999999 else "-"


def amount(v):
    return "%.2f" % v if 0 <= v <= 999999 else "-"


def number(v):
    return "%.2f" % v if v >= 0 else "-"


fps = "除权日:%s, 登记日:%s, 送股比率:%s, 派现数额:%s"
issue = "发行量:%s, 发行价:%s, 发行日:%s, 上市日:%s"
rights = "除权日:%s, 登记日:%s, 送股比率:%s, 配股价格:%s"
# Distributions by entity, then registration date.
for k, extra in [(0, (0, 20241231, F(10**7), F(999999))), (1, (20240101, 20240101, F(-1), F(10**6))), (2, None)]:
    lines = [(20240612, fps % (date(20240613), date(20240612), ratio(F(k % 4, 10)), amount(F(k % 3 + 1, 4))))]
    if extra:
        lines.append((extra[1], fps % (date(extra[0]), date(extra[1]), ratio(extra[2]), amount(extra[3]))))
    for _, line in sorted(lines):
        print(k, line)
# Additional issues of kinds 1 and 15 (places 0 and 1), then first issues.
print(0, issue % (number(F(2 * 10**6) + F(1, 2)), number(8), plain(20240610), plain(20240620)))
print(1, issue % (number(-1), number(8), plain(20240912), plain(0)))
for k in range(3):
    print(k, issue % (number((k + 1) * 10**7), number(5 + F(k % 8, 4)), plain(20240103 + k), plain(20240201 + k)))
print(0, rights % (date(20240318), date(20240315), ratio(F(3, 10)), amount(F(88, 10))))
