"""Second route to the holding value statistics over the demo reports.

Restates the demo's report figures (services/DemoFundReports.cpp) and
recomputes with exact fractions the rows of StatFundHoldingStatistics with
summary kind 31 over the dates 20241231, 20240630 and 20250331 (no data):
the fund rows, then company, style and custodian rows, then the totals.
Writes them, in the form of HoldingStatisticsTest's table, to
holding_values_golden.inc beside this file.
"""
from fractions import Fraction as F

NONE = None
DATES = [20231231, 20240331, 20240630, 20240930, 20241231]
GROUPS = [(1, 6000101, 6000101), (2, 6000101, 6000102), (3, 6000102, 6000101), (0, 6000102, 6000102),
          (4, 6000101, 6000101), (1, 6000103, 0), (1, 6000101, 6000101), (2, 6000102, 6000102)]
NAMES = {"Company": {6000101: "演示基金管理有限公司", 6000102: "示范基金管理有限公司"},
         "Style": {1: "低风险", 2: "中风险", 3: "高风险"},
         "Custodian": {6000101: "中国演示银行", 6000102: "示范商业银行"}}
KIND_TEXT = {"Company": "基金公司", "Style": "基金风格", "Custodian": "托管银行"}


def figures(f, p):
    nav = NONE if (f, p) == (2, 1) else F(0) if (f, p) == (5, 2) else (f + 1) * F(10**8) + p * F(10**6)
    v32 = (f + 1) * F(25 * 10**6) + p * F(250000)
    v31 = F(0) if f in (2, 3) else (f + 1) * F(5 * 10**7) + p * F(500000)
    v343 = NONE if f == 1 else v31 / 2
    return nav, v32, v31, v343


def reports():
    out = []
    for f in range(8):
        for p, date in enumerate(DATES):
            if f == 7 and p == 4:
                continue
            out.append((f, date, figures(f, p)))  # the first fund's second quarter gives way to its interim report
    return out


def fund_pct(v, base):
    if v is None or base is None or base <= 0:
        return None
    q = v * 100 / base
    return q if q > 0 else None


def sum_pct(v, base):
    if v is None or base is None or base <= 0:
        return None
    q = v * 100 / base
    return None if q < 0 else q


def add(values):
    return sum((v for v in values if v is not None and v >= 0), F(0))


def rows(requested):
    reps = reports()
    out = []
    for date in requested:
        for f, d, (nav, v32, v31, v343) in reps:
            if d == date:
                out.append(("Fund", 2000001 + f, date, nav, v32, fund_pct(v32, nav), v31, fund_pct(v31, nav), v343,
                            fund_pct(v343, nav), fund_pct(v343, v31)))
    summed = []
    for kind, index in (("Company", 1), ("Style", 0), ("Custodian", 2)):
        for key in sorted({g[index] for g in GROUPS}):
            for date in requested:
                members = [r for r in reps if r[1] == date and GROUPS[r[0]][index] == key]
                if members:
                    summed.append((kind, key, date, members))
    for date in requested:
        members = [r for r in reps if r[1] == date]
        if members:
            summed.append(("Total", 0, date, members))
    for kind, key, date, members in summed:
        nav, v32, v31, v343 = (add(m[2][i] for m in members) for i in range(4))
        out.append((kind, key, date, nav, v32, sum_pct(v32, nav), v31, sum_pct(v31, nav), v343, sum_pct(v343, nav),
                    sum_pct(v343, v31)))
    return out


def num(v):
    return "kNo" if v is None else repr(float(v))


if __name__ == "__main__":
    lines = []
    for kind, key, date, *values in rows([20241231, 20240630, 20250331]):
        if kind == "Fund":
            name, code = "", ""
        elif kind == "Total":
            name, code = "样本汇总", "全部汇总"
        else:
            name, code = NAMES[kind].get(key, ""), KIND_TEXT[kind]
        lines.append(f'    {{{key if kind == "Fund" else 0}, u"{name}", u"{code}", {date}, '
                     f'{{{", ".join(num(v) for v in values)}}}}},\n')
    with open(__file__.replace(".py", ".inc"), "w", encoding="utf-8") as out:
        out.write("// Written by holding_values_golden.py.\n" + "".join(lines))
