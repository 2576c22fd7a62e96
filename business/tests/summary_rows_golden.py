"""Second route to the group and total rows of the value statistics.

Recomputes, with exact fractions, the rows AddUpRow appends to the fixture of
SummaryRowsTest.ValueKinds for each summary kind; run it to print the
expected rows in the test's table form. A sum adds only cells at or above 0.
"""
from fractions import Fraction as F

NO = None  # a no-value cell
# fund, date, company, style, bank, holders, A, B
ROWS = [
    (1, 20130630, 101, 0, 301, 100, F("10.5"), NO),
    (2, 20130630, 101, 201, 302, NO, F("20.25"), F(3)),
    (3, 20130630, 102, 201, 301, 50, NO, F("4.5")),
    (1, 20131231, 101, 0, 301, 120, F(11), F(1)),
    (2, 20131231, 101, 201, 302, 80, F(0), NO),
    (3, 20131231, 102, 201, 301, 60, F(-5), F(2)),
    (1, 20130331, 101, 0, 301, 7, F(7), F(7)),
]
DATES = [20131231, 20130630, 20130930]
GROUP = {"Company": 2, "Style": 3, "Custodian": 4}


def sums(rows):
    return [sum((r[c] for r in rows if r[c] is not None and r[c] >= 0), F(0)) for c in (5, 6, 7)]


def appended(kind):
    if kind % 2 == 0 or not 3 <= kind <= 31:
        return []
    out = []
    if kind <= 15 or kind >= 19:
        for name, bit in (("Company", 2), ("Style", 4), ("Custodian", 8)):
            if not kind & bit:
                continue
            col = GROUP[name]
            for key in sorted({r[col] for r in ROWS}):
                for d in DATES:
                    rows = [r for r in ROWS if r[col] == key and r[1] == d]
                    if rows:
                        out.append((name, key, d, *sums(rows)))
    if kind >= 17:
        for d in DATES:
            rows = [r for r in ROWS if r[1] == d]
            if rows:
                out.append(("Total", 0, d, *sums(rows)))
    return out


for kind in (1, 2, 3, 16, 17, 19, 31):
    print(f"  {{{kind}, {{")
    for name, key, d, h, a, b in appended(kind):
        print(f"      {{K::{name}, {key}, {d}, {h}, {float(a)!r}, {float(b)!r}}},")
    print("  }},")


"""Holdings lists: the rows of SummaryRowsTest.HoldingKinds, with one listed
date and with two. Each row: fund, date, company, style, base, key, market
value (the sort column), shares. Rows of an unlisted date keep their holder
cell (None here: the test leaves it 0)."""
HOLD = [
    (1, 20130630, 101, 0, F(100), 600, F(10), F(1)),
    (1, 20130630, 101, 0, F(100), 601, F(5), F(2)),
    (2, 20130630, 101, 201, F(200), 600, F(20), F(3)),
    (2, 20130630, 101, 201, F(200), 602, NO, F(4)),
    (3, 20130630, 102, 201, NO, 600, F(7), F(5)),
    (1, 20131231, 101, 0, F(100), 600, F(12), F(1)),
    (2, 20131231, 101, 201, F(200), 601, F(31), F(6)),
]


def merge(rows):
    """Rows sharing a key merge in first-appearance order; a lone row keeps
    its cells, a merged one sums the cells at or above 0."""
    out = {}
    for r in rows:
        out.setdefault(r[5], []).append(r)
    merged = []
    for key, rs in out.items():
        if len(rs) == 1:
            mv, sh = rs[0][6], rs[0][7]
        else:
            mv, sh = (sum((x[c] for x in rs if x[c] is not None and x[c] >= 0), F(0)) for c in (6, 7))
        merged.append((rs[0], key, len(rs), mv, sh))
    return merged


def desc(v):
    return -(v if v is not None else F(-10**400))


def holding(kind, dates):
    out = []
    if kind <= 15 or kind >= 19:
        for name, col, bit in (("Company", 2, 2), ("Style", 3, 4)):
            if not kind & bit:
                continue
            batches = [[d] for d in dates] if len(dates) > 1 else [dates]
            for batch in batches:
                rows = []
                for key in sorted({r[col] for r in HOLD}):
                    for d in batch:
                        these = [r for r in HOLD if r[col] == key and r[1] == d]
                        firsts = {}
                        for r in these:
                            firsts.setdefault(r[0], r[4])
                        base = sum((b for b in firsts.values() if b is not None and b >= 0), F(0))
                        rows += [(key, d, base, m) for m in merge(these)]
                    if len(dates) <= 1:  # one date: the other dates' rows pass as they stand
                        rows += [(key, r[1], r[4], (r, r[5], None, r[6], r[7]))
                                 for r in HOLD if r[col] == key and r[1] not in dates]
                rows.sort(key=lambda x: (x[0], desc(x[3][3])))
                rank, last = 0, None
                for key, d, base, (first, k, n, mv, sh) in rows:
                    rank = rank + 1 if key == last else 1
                    last = key
                    out.append((name, key, d, rank, k, n, base, mv, sh))
    if kind >= 17:
        rows = []
        for d in sorted(set(dates)):
            rows += [(d, m) for m in merge([r for r in HOLD if r[1] == d])]
        rows.sort(key=lambda x: (x[0], desc(x[1][3])))
        rank, last = 0, None
        for d, (first, k, n, mv, sh) in rows:
            rank = rank + 1 if d == last else 1
            last = d
            out.append(("Total", 0, d, rank, k, n, F(0), mv, sh))
    return out


def show(v):
    return "kNo" if v is None else repr(float(v))


for kind, dates in ((3, [20130630]), (17, [20130630, 20131231]), (23, [20131231, 20130630])):
    print(f"  {{{kind}, {{{', '.join(map(str, dates))}}}, {{")
    for name, g, d, rank, k, n, base, mv, sh in holding(kind, dates):
        print(f"      {{K::{name}, {g}, {d}, {rank}, {k}, {n or 0}, {show(base)}, {show(mv)}, {show(sh)}}},")
    print("  }},")
