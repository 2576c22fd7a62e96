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


if __name__ == "__main__":
    pricing()
