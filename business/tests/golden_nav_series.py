"""Golden figures of the NAV series statistics (NavSeriesStatsTest.cpp),
recomputed with exact fractions from the demo's rules: trade dates are the
weekdays of 2020-2024 without the holidays; an open-end fund's accumulated
NAV on trade day k is 1 + (id % 10) / 100 + k / 1000, its unit NAV that less
the cash its dividends paid per unit so far (services/DemoFundDistributions.cpp:
the off-exchange open-end funds 2000001, 2000003 and 2000005 pay 0.05, 0.03
and 0.04 on trade days 200, 400 and the eighth last, the bond fund 2000003
two fifths of that); growth without dividends is NAV(end) / NAV(start) - 1."""
from datetime import date, timedelta
from fractions import Fraction as F

SPRING = [date(2020, 1, 24), date(2021, 2, 11), date(2022, 1, 31), date(2023, 1, 21), date(2024, 2, 10)]


def holiday(d):
    if (d.month, d.day) == (1, 1) or (d.month == 5 and d.day <= 3) or (d.month == 10 and d.day <= 7):
        return True
    return any(0 <= (d - s).days < 7 for s in SPRING)


days = []
d = date(2020, 1, 1)
while d <= date(2024, 12, 31):
    if d.weekday() < 5 and not holiday(d):
        days.append(int(d.strftime("%Y%m%d")))
    d += timedelta(days=1)
index = {x: k for k, x in enumerate(days)}


def payouts(fund):
    """(trade day, cash per unit) of the fund's dividends."""
    if fund not in (2000001, 2000003, 2000005):
        return []
    scale = F(2, 5) if fund == 2000003 else 1
    return [(k, cash * scale) for k, cash in ((200, F(5, 100)), (400, F(3, 100)), (len(days) - 8, F(4, 100)))]


def accumulated(fund, day):
    return 1 + F(fund % 10, 100) + F(index[day], 1000)


def nav(fund, day):
    return accumulated(fund, day) - sum(cash for k, cash in payouts(fund) if k <= index[day])


def last_trade(lo, hi):
    """The last trade date in [lo, hi]."""
    return max(x for x in days if lo <= x <= hi)


if __name__ == "__main__":
    # Half-years of 2023-2024: the last trade date of each half.
    half = [last_trade(20230101, 20230630), last_trade(20230701, 20231231), last_trade(20240101, 20240630),
            last_trade(20240701, 20241231)]
    print("half-year dates", half)
    for fund in (2000001, 2000002):
        print(fund, "unit", [float(nav(fund, x)) for x in half], "accumulated", [float(accumulated(fund, x)) for x in half])
    # Weeks of September 2024: the Fridays, and the week before for the growth.
    weeks = [last_trade(20240826, 20240830), 20240906, 20240913, 20240920, 20240927]
    print("weekly dates", weeks)
    print(2000002, "accumulated", [float(accumulated(2000002, x)) for x in weeks[1:]])
    print(2000002, "growth %", [float((nav(2000002, b) / nav(2000002, a) - 1) * 100) for a, b in zip(weeks, weeks[1:])])

    # The NAV analysis (NavAnalysisTest.cpp): shares in 100 million 21, 22 and 29
    # for funds 2000001, 2000002 and 2000009; growth in percent per period, None
    # for no value; averages weigh by all the counted funds' shares.
    shares = {2000001: F(21), 2000002: F(22), 2000009: F(29)}
    later = {2000001: F(25, 2), 2000002: F(25), 2000009: None}
    earlier = {2000001: F(25, 4), 2000002: None, 2000009: F(50)}

    def weighted(growth, funds):
        values = [(growth[f], shares[f]) for f in funds]
        if all(v is None for v, _ in values):
            return None
        return float(sum(v * s for v, s in values if v is not None) / sum(s for _, s in values))

    for label, funds in (("all", shares), ("style 1", (2000001, 2000009)), ("style 2", (2000002,))):
        print("analysis", label, "later", weighted(later, funds), "earlier", weighted(earlier, funds))
