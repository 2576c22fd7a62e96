#!/usr/bin/env python3
"""Second route for the golden figures of HoldingListsTest.

Restates, from the generators' rules (services/DemoFundReports.cpp and
services/DemoFundHoldingLists.cpp), the demo funds' reports and report lists,
and recomputes with exact fractions the rows the holdings lists give: ranks,
percentages of net assets and of tradable shares, net amounts, group and
total rows, and the per-stock pivot. Stocks are printed by their place k
among the demo's stocks (1000001 + k), "U" for the stock without a security.
"""
from fractions import Fraction as F

STOCKS = [1000001 + k for k in range(6)]
UNKNOWN_STOCK = 1000777
SERIES = [(2023, 40040009, 20231231), (2024, 40040001, 20240331), (2024, 40040003, 20240630),
          (2024, 40040004, 20240930), (2024, 40040006, 20241231)]
SECOND_QUARTER = (2024, 40040002, 20240630)
GROUPS = [(1, 6000101, 6000101), (2, 6000101, 6000102), (3, 6000102, 6000101), (0, 6000102, 6000102),
          (4, 6000101, 6000101), (1, 6000103, 0), (1, 6000101, 6000101), (2, 6000102, 6000102)]
MONEY_FUND = 3  # place of 2000004


def tradable(stock):
    return F(6 * 10**8) * (STOCKS.index(stock) + 1) if stock in STOCKS else None


def net_assets(f, p):
    if f == 2 and p == 1:
        return None
    if f == 5 and p == 2:
        return F(0)
    return F(10**8) * (f + 1) + F(10**6) * p


def reports():
    out = []

    def add(f, p, period):
        out.append(dict(fund=2000001 + f, f=f, p=p, year=period[0], code=period[1], date=period[2],
                        key=800001 + len(out), net=net_assets(f, p)))
    for f in range(8):
        for p, period in enumerate(SERIES):
            if f == 7 and p == 4:
                continue
            if f == 0 and period[1] == 40040003:
                add(0, 5, SECOND_QUARTER)
            add(f, p, period)
    return out


def half_year(r):
    return r["code"] in (40040003, 40040009)


def top_ten(r):
    if r["f"] == MONEY_FUND:
        return []
    f, p = r["f"], r["p"]
    rows = []
    for j in range(4):
        stock = UNKNOWN_STOCK if (f == 0 and p == 1 and j == 3) else STOCKS[(f + p + j) % 6]
        value = F(10**5) * (40 - 10 * j + f + p)
        rows.append(dict(rank=j + 1, stock=stock, value=value, shares=value / 10))
    return rows


def portfolio(r):
    if r["f"] == MONEY_FUND or not half_year(r):
        return []
    f, p = r["f"], r["p"]
    # One market value is missing: f = 1, p = 0, j = 5.
    return [dict(rank=j + 1, stock=UNKNOWN_STOCK if (f == 0 and j == 5) else STOCKS[(f + j) % 6],
                 value=None if (f == 1 and p == 0 and j == 5) else F(10**5) * (60 - 10 * j + f + p),
                 shares=F(10**4) * (60 - 10 * j + f + p)) for j in range(6)]


def trades(r, first_half_year):
    if r["f"] == MONEY_FUND or not half_year(r):
        return [], []
    f, p = r["f"], r["p"]
    bought = [] if (f == 2 and first_half_year) else [
        (STOCKS[(f + p + j) % 6], F(10**5) * (30 - 5 * j + f)) for j in range(3)]
    sold = [(STOCKS[(f + p + 1) % 6], F(10**5) * (12 + f)), (STOCKS[(f + p + 4) % 6], F(10**5) * (8 + f))]
    if f == 0:
        sold.append((UNKNOWN_STOCK, F(5 * 10**5)))
    if f == 1:
        sold.append((STOCKS[(f + p + 1) % 6], F(3 * 10**5)))
    return bought, sold


def brokers(r):
    if not half_year(r):
        return []
    f, p = r["f"], r["p"]
    out = []
    for j in range(4 if f == 0 else 3):
        broker = 20000199 if j == 3 else 20000101 + (f + j) % 3
        value = F(10**5) * (50 - 10 * j + f + p)
        out.append((broker, value, value / 2, F(1000) * (j + 1), F(10**4) * (f + 1)))
    return out


def pct(value, base):
    return None if base is None or base <= 0 or value is None else value * 100 / base


def show(x):
    if x is None:
        return "none"
    if isinstance(x, F):
        return repr(float(x))
    return str(x)


def stock_name(stock):
    return "U" if stock == UNKNOWN_STOCK else str(STOCKS.index(stock))


def fund_rows(sample, dates, lister):
    """Per-fund rows of a stock list: (fund, date, net, rank, stock, value, shares)."""
    funds = [s for s in sample]
    rows = []
    for r in reports():
        if r["fund"] in funds and r["date"] in dates:
            for h in lister(r):
                rows.append(dict(fund=r["fund"], date=r["date"], net=r["net"], **h))
    return rows


def totals(rows, dates, sums, sort):
    """Total rows per date: one per stock (first-seen order), ranked by `sort` descending (stable)."""
    out = []
    for date in dates:
        merged = {}
        order = []
        for row in rows:
            if row["date"] != date:
                continue
            if row["stock"] not in merged:
                merged[row["stock"]] = dict(row, funds=0, **{s: F(0) for s in sums})
                order.append(row["stock"])
            m = merged[row["stock"]]
            for s in sums:
                m[s] += row[s] if row[s] is not None else 0  # sums skip cells without a value
            m["funds"] += 1
        ranked = sorted((merged[s] for s in order), key=lambda m: -m[sort])
        nets = {}
        for row in rows:
            if row["date"] == date and row["net"] is not None and row["net"] >= 0:
                nets.setdefault(row["fund"], row["net"])
        for rank, m in enumerate(ranked, 1):
            out.append(dict(m, rank=rank, net=sum(nets.values(), F(0))))
    return out


def print_stock_rows(title, rows):
    print("==", title)
    for row in rows:
        t = tradable(row["stock"])
        share = pct(row["shares"], t) if t else None
        print(row.get("fund", 0), row["date"], row["rank"], stock_name(row["stock"]), show(row["value"]),
              show(row["net"]), show(pct(row["value"], row["net"])), show(share))


def top_ten_golden():
    sample, dates = [2000002, 2000001], [20240331, 20240930]
    rows = fund_rows(sample, dates, top_ten)
    rows.sort(key=lambda r: (r["fund"], r["rank"]))
    print_stock_rows("StatStockHoldingTopTen kind 0 (fund, date, rank, stock, value, net, %net, %tradable)", rows)
    print_stock_rows("kind 16 totals", totals(fund_rows(sample, dates, top_ten), dates, ["value", "shares"], "value"))


def portfolio_golden():
    sample, dates = [2000001, 2000002, 2000006], [20231231, 20240630]
    rows = fund_rows(sample, dates, portfolio)
    print_stock_rows("StatStockHolding kind 16 totals", totals(rows, dates, ["value", "shares"], "value"))


def joined_trades(funds, date):
    """Per report of the funds on the date (in report order): its net assets and rows
    (sequence, stock, bought, sold), the bought stocks matched with a sale first."""
    seen, out = {}, []
    for r in reports():
        first = r["fund"] not in seen
        if half_year(r):
            seen[r["fund"]] = True
        if r["fund"] not in funds or r["date"] != date:
            continue
        bought, sold = trades(r, first)
        left, rows = list(sold), []
        for stock, amount in bought:
            match = next((x for x in left if x[0] == stock), None)
            if match:
                left.remove(match)
            rows.append((stock, amount, match[1] if match else None))
        rows += [(stock, None, amount) for stock, amount in left]
        out.append((r["fund"], r["net"], rows))
    return out


def trades_golden():
    print("== StatBuyInSellOutStock 2000001, 2000002, 2000003 on 20231231 (seq, stock, bought, %, sold, %, net)")
    for fund, net, rows in joined_trades((2000001, 2000002, 2000003), 20231231):
        print("report", fund, "net", show(net))
        for seq, (stock, bought, sold) in enumerate(rows, 1):
            b, s = bought or F(0), sold or F(0)
            print(seq, stock_name(stock), show(b), show(pct(b, net)) if bought else 0, show(s),
                  show(pct(s, net)) if sold else 0, show(b - s))


def trade_totals_golden():
    print("== StatBuyInSellOutStock kind 16, 2000001 to 2000003 on 20231231 (rank, stock, funds, bought, %, sold, %, net)")
    merged, order, total = {}, [], F(0)
    for fund, net, rows in joined_trades((2000001, 2000002, 2000003), 20231231):
        total += net
        for stock, bought, sold in rows:
            if stock not in merged:
                merged[stock] = dict(stock=stock, funds=0, bought=F(0), sold=F(0))
                order.append(stock)
            m = merged[stock]
            m["bought"] += bought or 0
            m["sold"] += sold or 0
            m["funds"] += 1
    for rank, m in enumerate(sorted((merged[x] for x in order), key=lambda m: -m["bought"]), 1):
        print(rank, stock_name(m["stock"]), m["funds"], show(m["bought"]), show(pct(m["bought"], total)),
              show(m["sold"]), show(pct(m["sold"], total)), show(m["bought"] - m["sold"]))


def bonds_golden():
    print("== StatBondHoldingTopFive kind 16, sample 2000001, 2000002, 2000001 on 20240331 (rank, bond, value, net, %)")
    date = 20240331
    merged, order, nets = {}, [], {}
    for fund in (2000001, 2000002, 2000001):
        for r in reports():
            if r["fund"] != fund or r["date"] != date:
                continue
            nets[fund] = r["net"]
            f, p = r["f"], r["p"]
            for j in range(3 if f == 1 else 2):
                bond = 3000777 if j == 2 else 3000001 + j
                value = F(10**5) * (20 - 5 * j + f + p)
                if bond not in merged:
                    merged[bond] = F(0)
                    order.append(bond)
                merged[bond] += value
    net = sum(nets.values(), F(0))
    for rank, bond in enumerate(sorted(order, key=lambda b: -merged[b]), 1):
        print(rank, bond, show(merged[bond]), show(net), show(pct(merged[bond], net)))


def brokers_golden():
    print("== StatTradeCommission kind 16, 2000001 and 2000002 on 20231231 and 20240630 (date, rank, broker, sums)")
    for date in (20231231, 20240630):
        merged, order = {}, []
        for r in reports():
            if r["fund"] in (2000001, 2000002) and r["date"] == date:
                for b in brokers(r):
                    if b[0] not in merged:
                        merged[b[0]] = [F(0)] * 4
                        order.append(b[0])
                    merged[b[0]] = [a + v for a, v in zip(merged[b[0]], b[1:])]
        for rank, broker in enumerate(sorted(order, key=lambda b: -merged[b][0]), 1):
            print(date, rank, broker, *[show(v) for v in merged[broker]])


def pivot_golden():
    print("== StatFundStockHolding full list, funds 2000001, 2000002, dates 20231231, 20240630: per stock and date")
    funds, dates = (2000001, 2000002), (20231231, 20240630)
    for stock in STOCKS[:3]:
        for date in dates:
            value, shares, count = F(0), F(0), 0
            for r in reports():
                if r["fund"] in funds and r["date"] == date:
                    for h in portfolio(r):
                        if h["stock"] == stock:
                            value += h["value"] or 0  # a cell without a value adds nothing
                            shares += h["shares"]
                            count += 1
            # The share capital in force at both dates has 900,000,000 tradable shares.
            print(stock_name(stock), date, show(value), show(shares), show(pct(shares, F(9 * 10**8))), count)


if __name__ == "__main__":
    top_ten_golden()
    portfolio_golden()
    trades_golden()
    trade_totals_golden()
    bonds_golden()
    brokers_golden()
    pivot_golden()
