"""Second route to the holder structure statistic over the demo reports.

Restates the demo's holder figures (services/DemoFundReports.cpp) and
recomputes with exact fractions the rows of StatFundHoldingStructure with
mode 31 over the dates 20240630 and 20241231: fund rows, then company, style
and custodian rows, then totals. Writes them, in the form of
HoldingStatisticsTest's table, to holder_structure_golden.inc beside this file.
"""
from fractions import Fraction as F

from holding_values_golden import GROUPS, NAMES, KIND_TEXT

SERIES = {20231231: 0, 20240630: 2, 20241231: 4}  # the report's place in the fund's series


def holders(f, date):
    p = SERIES[date]
    parts = (None if (f, date) == (1, 20240630) else (f + 1) * F(3 * 10**7) + p * F(10**6),
             (f + 1) * F(7 * 10**7) + p * F(2 * 10**6))
    return 1000 * (f + 1) + p, (f + 1) * F(10**4), parts


def add(values):
    return sum((v for v in values if v is not None and v >= 0), F(0))


def share(v, total):
    return None if v is None or total <= 0 else v * 100 / total


def rows(requested):
    records = [(f, d) for f in range(8) for d in SERIES if not (f == 7 and d == 20241231)]
    out = []
    for date in requested:
        for f, d in records:
            if d == date:
                count, average, parts = holders(f, d)
                total = add(parts)
                out.append((2000001 + f, "", "", date, total, count, average, *parts,
                            share(parts[0], total), share(parts[1], total)))
    groups = []
    for kind, index in (("Company", 1), ("Style", 0), ("Custodian", 2)):
        for key in sorted({g[index] for g in GROUPS}):
            for date in requested:
                members = [r for r in records if r[1] == date and GROUPS[r[0]][index] == key]
                if members:
                    name = NAMES[kind].get(key, "未知类型" if kind == "Style" else "")
                    groups.append((name, KIND_TEXT[kind], date, members))
    for date in requested:
        members = [r for r in records if r[1] == date]
        if members:
            groups.append(("样本汇总", "全部汇总", date, members))
    for name, code, date, members in groups:
        figures = [holders(f, d) for f, d in members]
        total = add(add(h[2]) for h in figures)
        parts = [add(h[2][i] for h in figures) for i in (0, 1)]
        out.append((0, name, code, date, total, sum(h[0] for h in figures), add(h[1] for h in figures), *parts,
                    share(parts[0], total), share(parts[1], total)))
    return out


def num(v):
    return "kNo" if v is None else repr(float(v))


lines = [f'    {{{r[0]}, u"{r[1]}", u"{r[2]}", {r[3]}, {{{", ".join(num(v) for v in r[4:])}}}}},\n'
         for r in rows([20240630, 20241231])]
with open(__file__.replace(".py", ".inc"), "w", encoding="utf-8") as out:
    out.write("// Written by holder_structure_golden.py.\n" + "".join(lines))
