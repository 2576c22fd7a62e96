#!/usr/bin/env python3
"""Second route for the golden figures of the statistics tests.

Each section recomputes, with exact fractions or the statistics module and
from the inputs the tests feed in (the demo's records as services/ writes
them and the prices, bars and day quotes the tests set), the figures that
business/tests compare against. Run it and compare its output with the
numbers beside the tests; it never reads our own output.
"""
from fractions import Fraction as F
import math
import statistics


def money(value, places):
    """The finance text: rounded half away from zero, thousands separators."""
    q = F(10) ** places
    scaled = abs(value) * q
    whole = int(scaled)
    if scaled - whole >= F(1, 2):
        whole += 1
    text = f"{whole // int(q):,}"
    if places:
        text += "." + str(whole % int(q)).rjust(places, "0")
    return ("-" if value < 0 and whole else "") + text


def pricing():
    print("== pricing: 1000001 (p 10), 1000002 (p 8, loss), 1000004 (p 5, negative equity)")
    # Stock n of the demo: T = 1e9 (n + 1), F = 0.6 T, C = T, N = 0.2 T,
    # A = 1e9 (n + 2) (the fourth -4e8), E = 1e8 (n + 1) (the second -2e8).
    stocks = []
    for n, p, a, e in [(0, 10, F(2 * 10**9), F(10**8)), (1, 8, F(3 * 10**9), F(-2 * 10**8)),
                       (3, 5, F(-4 * 10**8), F(4 * 10**8))]:
        t = F(10**9 * (n + 1))
        stocks.append(dict(p=F(p), T=t, F=t * F(6, 10), C=t, N=t * F(2, 10), A=a, E=e, k=F(1)))
    markets = {"SH": stocks[:2], "SZ": stocks[2:], "ALL": stocks}
    for name, group in markets.items():
        s = lambda f, cond=lambda x: True: sum((f(x) for x in group if cond(x)), F(0))
        mv = s(lambda x: x["p"] * x["T"]); mf = s(lambda x: x["p"] * x["F"])
        T = s(lambda x: x["T"]); Fr = s(lambda x: x["F"]); C = s(lambda x: x["C"]); N = s(lambda x: x["N"])
        E = s(lambda x: x["E"]); A = s(lambda x: x["A"]); kp = s(lambda x: x["k"] * x["p"])
        gain = lambda x: x["E"] >= 0; eq = lambda x: x["A"] >= 0
        Eg = s(lambda x: x["E"], gain); Cg = s(lambda x: x["C"], gain)
        mvg = s(lambda x: x["p"] * x["T"], gain); mfg = s(lambda x: x["p"] * x["F"], gain)
        ETg = s(lambda x: x["E"] * x["T"] / x["C"], gain); EFg = s(lambda x: x["E"] * x["F"] / x["C"], gain)
        ET = s(lambda x: x["E"] * x["T"] / x["C"]); EF = s(lambda x: x["E"] * x["F"] / x["C"])
        AT = s(lambda x: x["A"] * x["T"] / x["C"]); AF = s(lambda x: x["A"] * x["F"] / x["C"])
        mva = s(lambda x: x["p"] * x["T"], eq); mfa = s(lambda x: x["p"] * x["F"], eq)
        Ta = s(lambda x: x["T"], eq); Aa = s(lambda x: x["A"], eq)
        ATa = s(lambda x: x["A"] * x["T"] / x["C"], eq); AFa = s(lambda x: x["A"] * x["F"] / x["C"], eq)
        both = lambda x: gain(x) and eq(x)
        Eb = s(lambda x: x["E"], both); Ab = s(lambda x: x["A"], both)
        q = lambda a, b: a / b if abs(b) > F(1, 10**6) else F(0)
        pos = lambda a, b: a / b if b > 0 else F(0)
        e8 = F(10**8)
        figures = [(mv / e8, 2), (mf / e8, 2), (q(mv, ET), 2), (q(mvg, ETg), 2), (q(mf, EF), 2), (q(mfg, EFg), 2),
                   (q(mv, AT), 2), (q(mva, ATa), 2), (q(mf, AF), 2), (q(mfa, AFa), 2), (q(E, A) * 100, 2),
                   (q(Eb, Ab) * 100, 2), (pos(kp, len(group)), 3), (pos(mv, T), 3), (pos(mf, Fr), 3),
                   (pos(E, C), 3), (pos(Eg, Cg), 3), (A / e8, 2), (pos(A * N, T) / e8, 2), (pos(Aa, Ta), 2),
                   (T / e8, 2), (N / e8, 2), (Fr / e8, 2)]
        print(name, [money(v, d) for v, d in figures])
        if name == "ALL":
            losses = sum(1 for x in group if x["E"] < 0)
            negative = sum(1 for x in group if x["A"] < 0)
            print(" remark 2:", f" {losses} 家亏损, 累计亏损 {float((Eg - E) / e8):.2f} 亿元")
            print(" remark 6:", f" {negative} 家含负净资产, 累计负净资产 {float((Aa - A) / e8):.2f} 亿元")

    print("== pricing detail (p, per-share e = E / C and b = A / C of the valuation records)")
    rows = [(10, F(10**9), F(2 * 10**9), F(10**8)), (8, F(2 * 10**9), F(3 * 10**9), F(-2 * 10**8)),
            (5, F(4 * 10**9), F(-4 * 10**8), F(4 * 10**8))]
    per = [(F(p), t, a / t, e / t) for p, t, a, e in rows]
    print(" 0:", [float(p * t / 10**8) for p, t, b, e in per])
    print(" 2:", [float(p / e) for p, t, b, e in per])
    print(" 3:", [float(p / e) for p, t, b, e in per if e > 0])
    print(" 7:", [float(p / b) for p, t, b, e in per if b > 0])
    print(" 10:", [float(e / b * 100) for p, t, b, e in per])
    print(" 11:", [float(e / b * 100) for p, t, b, e in per if e >= 0 and b >= 0])
    print(" 17:", [float(t * b / 10**8) for p, t, b, e in per])
    print(" 22:", [float(t * F(6, 10) / 10**8) for p, t, b, e in per])


# ---- risk: the bars RiskTest serves (closes exact in float32) ----
RISK_DATES = [20240304 + d for d in range(5)] + [20240311 + d for d in range(5)] + \
             [20240318 + d for d in range(5)] + [20240325 + d for d in range(5)] + [20240401 + d for d in range(5)]
BENCH = [100, 101, 102, 100, 99, 101, 103, 104, 102, 105, 106, 104, 103, 105, 107, 108, 106, 107, 109, 110, 108,
         111, 112, 110, 113]
STOCK = [F(x) for x in ["20", "20.5", "20.25", "20.75", "20", "21", "21.25", "21.5", "21", "21.75", "22", "21.75",
                        "21.5", "22", "22.5", "22.75", "22.25", "22.5", "23", "23.25", "22.75", "23.5", "24", "23.5",
                        "24.25"]]
FUND = [F(x, 64) for x in [64, 65, 66, 64, 63, 65, 66, 67, 66, 68, 0, 0, 0, 0, 0, 70, 69, 71, 72, 70, 73, 74, 72, 75,
                           76]]
SKIPPED = range(10, 15)  # the fund misses the third week


def bars_of(closes, spread, skipped=()):
    """(date, close, volume, amount) of the days traded; the average price is close - spread."""
    return [(RISK_DATES[i], F(c), F(1000 * (i + 1)), F(1000 * (i + 1)) * (F(c) - spread))
            for i, c in enumerate(closes) if i not in skipped]


def periods(dates, weekly):
    """The period ends of a calendar: every day, or each calendar week's last day."""
    if not weekly:
        return list(dates)
    ends = []
    for d in dates:
        if ends and week_of(d) == week_of(ends[-1]):
            ends[-1] = d
        else:
            ends.append(d)
    return ends


def week_of(date):
    import datetime
    return datetime.date(date // 10000, date // 100 % 100, date % 100).isocalendar()[:2]


def ratio(a, b, log):
    if a == b or a == 0:
        return F(0)
    if log:
        return F(0) if b == 0 else math.log(b) - math.log(a)
    return (b - a) / a


def days_between(a, b):
    import datetime
    to = lambda d: datetime.date(d // 10000, d // 100 % 100, d % 100)
    return (to(b) - to(a)).days


def risk_case(weekly, rf_type, rf_at_date, price_mode, log=False, deviation=0, start=0):
    bench = bars_of(BENCH, F(1, 8))
    ends = periods([b[0] for b in bench], weekly)
    bench_at = {b[0]: b for b in bench}
    bb = [bench_at[d] for d in ends]
    count = len(bb) - 1
    b = [ratio(bb[j][1], bb[j + 1][1], log) for j in range(count)]
    rate = {1: F(275, 100), 2: F(365, 100)}.get(rf_type, F(0))
    f = []
    for j in range(count):
        date, previous = ends[j + 1], ends[j]
        f.append(rate / 100 / 365 * (1 if rf_at_date else days_between(previous, date)))
    rows = {}
    for name, closes, spread, skipped in [("1000005", STOCK, F(1, 8), ()), ("2000008", FUND, F(1, 128), SKIPPED)]:
        own = bars_of(closes, spread, skipped)
        own_ends = periods([o[0] for o in own], weekly)
        at = {o[0]: o for o in own}
        slots = []
        for d in ends:  # the security's period holding d, or the latest before it
            o = max(e for e in own_ends if e <= d)
            bar = at[o]
            slots.append(bar if o == d else (d, bar[1], F(0), F(0)))
        r = []
        for j in range(count):
            to = slots[j + 1]
            if price_mode:
                r.append(ratio(slots[j][1], to[1], log))
            elif to[2] > 0:
                k = own_ends.index(to[0])
                before = at[own_ends[k - 1]] if k > 0 else None
                p0 = before[3] / before[2] if before and before[2] > 0 else F(0)
                r.append(ratio(p0, to[3] / to[2], log))
            else:
                r.append(F(0))
        rows[name] = six_figures(r, f, b, deviation, start)
    return rows


def six_figures(r, f, b, deviation, start):
    n = len(r)
    idx = range(start, n)
    m = n - start
    div = m if deviation == 1 else m - 1
    mean = lambda xs: sum((xs[i] for i in idx), F(0)) / m
    x = [F(v) for v in r]
    fr = [F(v) for v in f]
    bm = [F(v) for v in b]
    ar = mean(x)
    std = math.sqrt(sum(((x[i] - ar) ** 2 for i in idx), F(0)) / div)
    a = mean([x[i] - fr[i] for i in range(n)])
    c = mean([bm[i] - fr[i] for i in range(n)])
    num = sum(((x[i] - fr[i] - a) * (bm[i] - fr[i] - c) for i in idx), F(0))
    den = sum(((bm[i] - fr[i] - c) ** 2 for i in idx), F(0))
    beta = num / den if den else F(0)
    alpha = a - beta * c
    excess = ar - mean(fr)
    sharpe = float(excess) / std if std else 0.0
    treynor = excess / beta if beta else F(0)
    d = mean([x[i] - bm[i] for i in range(n)])
    te = math.sqrt(sum(((x[i] - bm[i] - d) ** 2 for i in idx), F(0)) / div)
    return [std, float(alpha), float(beta), sharpe, float(treynor), te]


def risk():
    print("== risk (RiskTest): rows 1000005 and 2000008, figures std, alpha, beta, Sharpe, Treynor, tracking error")
    cases = [("daily none", False, 0, False, True), ("daily table", False, 1, False, True),
             ("daily fixed", False, 2, False, True), ("daily fixed at date", False, 2, True, True),
             ("weekly none", True, 0, False, True), ("weekly table", True, 1, False, True),
             ("weekly fixed", True, 2, False, True), ("daily average price", False, 0, False, False),
             ("weekly average price", True, 2, False, False)]
    for name, weekly, rf, at_date, price in cases:
        rows = risk_case(weekly, rf, at_date, price)
        for sec, figures in rows.items():
            print(f"{name:22s} {sec}", ", ".join(repr(v) for v in figures))
    for name, kwargs in [("daily log", dict(log=True)), ("daily population from 2", dict(deviation=1, start=2))]:
        rows = risk_case(False, 0, False, True, **kwargs)
        for sec, figures in rows.items():
            print(f"{name:22s} {sec}", ", ".join(repr(v) for v in figures))


# ---- period performance: the day quotes PeriodsTest serves ----
# (prev, open, close, adjusted close, trade days, volume, amount, running volume, running amount,
#  running turnover, turnover)
QUOTES = {
    "1000001": {"W0": ("12.5", "12.75", "12.75", "12.75", 100, 1000, 12750, 100000, 1250000, 20, "0.5"),
                "W5": ("12", "12.125", "12.25", "12.75", 105, 2000, 24500, 108000, 1350000, 22, "0.25")},
    "1000003": {"W0": ("15.5", "0", "15.5", "15.5", 99, 0, 0, 50000, 750000, 10, "0"),
                "W1": ("15.5", "15.25", "15", "15", 100, 3000, 45000, 53000, 795000, "10.5", "0.5"),
                "W5": ("14.25", "14.5", "14.75", "15.25", 104, 1000, 14750, 60000, 900000, 12, "0.25")},
}
# The first ex-dividend event of each stock (on W3): price before (the close of the demo's bar before it, a float)
# and reference price (3 % less, in whole fen), as the stand-in's records give them.
EVENTS = {"1000001": (F(11.555617332458496), F(11.205617332458496)),
          "1000003": (F(8.4913969039916992), F(8.2413969039916992))}


def period(sec, adjustment, calendar_days):
    q = QUOTES[sec]
    start = q["W1"] if sec == "1000003" else q["W0"]  # no trade on W0: its next own day
    from_next = sec == "1000003"
    end = q["W5"]
    prev, open_, base = F(start[0]), F(start[1]), F(start[0])
    close = F(end[2])
    before, reference = EVENTS[sec]
    if adjustment == 1:
        k = reference / before
        prev, open_, base = prev * k, open_ * k, base * k
    elif adjustment == 2:
        k = before / reference
        close *= k
        if from_next:
            prev, open_, base = prev * k, open_ * k, base * k
    elif adjustment == 3:
        base, close = F(start[3]), F(end[3])
        k = F(start[3]) / F(start[2])
        prev, open_ = prev * k, open_ * k
    volume = F(end[7]) - F(start[7]) + F(start[5])
    amount = F(end[8]) - F(start[8]) + F(start[6])
    turnover = F(end[9]) - F(start[9]) + F(start[10])
    days = end[4] - start[4] + 1
    assert 0 < days <= calendar_days
    return [float((close - base) / base * 100), float(close - prev), float(prev), float(open_), float(close),
            float(volume / 10000), float(amount / 10000), float(turnover), days, float(turnover / days),
            float(amount / volume), float(volume / days / 10000), float(amount / days / 10000)]


def periods_table():
    print("== periods (PeriodsTest): columns 3 to 15 of 1000001 and 1000003 from W0 to W5")
    for adjustment in range(4):
        for sec in ("1000001", "1000003"):
            print(adjustment, sec, ", ".join(repr(v) for v in period(sec, adjustment, 10**6)))


def money_flow():
    print("== money flow (MoneyFlowTest): M1 to M3 of the last five trade dates")
    # The demo: on the d-th date (from 0) a stock buys 100 + 10 d + id % 10 and sells 80 + 5 d.
    ids = [1000001, 1000002, 1000004]
    rows = []
    for i in ids:
        buying = sum(100 + 10 * d + i % 10 for d in (1, 2, 3))
        selling = sum(80 + 5 * d for d in (1, 2, 3))
        rows.append((i, F(buying, selling), buying - selling, buying, selling))
        print(i, float(F(buying, selling)), buying - selling, buying, selling)
    total_in = sum(r[3] for r in rows)
    total_out = sum(r[4] for r in rows)
    print("total", float(F(total_in, total_out)), sum(r[2] for r in rows), total_in, total_out)


def sector_pe():
    print("== sector-analysis PE (StockBlockAnalysisTest): data year 2025, fiscal year 25")
    # Stock n of the demo: company shares 1e9 (n + 1), annual earnings E = 1e8 (n + 1)
    # (the second -2e8), trailing EPS at 88 = E / 2 / shares; price at 16 = 10 + n;
    # report year 2025 (the fifth 2024) of a period that is not annual, so the
    # forecast at 60 (0.25 + 0.05 n, the second 0) counts only for a report of 2025.
    for n in range(6):
        e = F(-2 * 10**8) if n == 1 else F(10**8 * (n + 1))
        trailing = e / 2 / (10**9 * (n + 1))
        forecast = F(0) if n == 1 else F(1, 4) + F(5, 100) * n
        year = 2024 if n == 4 else 2025
        if year != 2025:
            pe, shown = "none", 0
        elif forecast == 0:
            pe, shown = "none", 2025
        else:
            pe, shown = float((10 + n) / forecast), 2025
        print(1000001 + n, "trailing EPS", trailing, "forecast PE", pe, "year", shown)


if __name__ == "__main__":
    pricing()
    risk()
    periods_table()
    money_flow()
    sector_pe()
