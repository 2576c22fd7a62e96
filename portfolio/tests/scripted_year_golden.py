#!/usr/bin/env python3
"""The year-end figures of the scripted year (ScriptedYear.h), computed a
second way: by hand from the same entries, the demo's calendar and net
values, the account's default interest rate, pay days and charge rows, and
the ledger's booking rules. ScriptedYearTest.cpp holds the figures it prints.

Run: python3 portfolio/tests/scripted_year_golden.py
"""
import datetime
import struct

# The demo's trading calendar: weekdays of 2020 to 2024 without 1 January,
# 1 to 3 May, 1 to 7 October and the spring festival weeks.
SPRING = [datetime.date(2020, 1, 24), datetime.date(2021, 2, 11), datetime.date(2022, 1, 31),
          datetime.date(2023, 1, 21), datetime.date(2024, 2, 10)]


def holiday(day):
    if (day.month, day.day) == (1, 1) or (day.month == 5 and day.day <= 3) or (day.month == 10 and day.day <= 7):
        return True
    return any(0 <= (day - first).days < 7 for first in SPRING)


TRADE_DATES = []
_day = datetime.date(2020, 1, 1)
while _day <= datetime.date(2024, 12, 31):
    if _day.weekday() < 5 and not holiday(_day):
        TRADE_DATES.append(int(_day.strftime('%Y%m%d')))
    _day += datetime.timedelta(days=1)
INDEX = {date: i for i, date in enumerate(TRADE_DATES)}


def nav(fund, date):
    """An open-end fund's net value on a trade date: its accumulated value,
    which climbs 0.001 a trade date, less the cash its dividend paid."""
    paid = DIVIDEND[2] if fund == DIVIDEND[1] and date >= DIVIDEND[0] else 0.0
    return (1.0 + (fund % 10) / 100.0) + INDEX[date] / 1000.0 - paid


def single(value):
    return struct.unpack('f', struct.pack('f', value))[0]


# The default settings: the benchmark deposit rate in force (1.50 - 0.30 in
# percent, stored single precision) over 365 days; yearly pay days.
DAILY_RATE = single(1.50 - 0.30) / 100.0 / 365
PAY_DAYS = {320, 620, 920, 1220}
COMMISSION = single(0.003)  # the default charge rows: at least 5, nothing else


def listed_fee(price, volume):
    return max(price * volume * COMMISSION, 5.0)


OPEN_FUND, OTHER_FUND, MONEY_FUND, ETF = 2000001, 2000006, 2000004, 2000008
SUBSCRIPTION_SHARES_DAY = TRADE_DATES[10]  # the money fund's opening day
SPLIT = (20200529, OPEN_FUND, 2.0)  # the first three open-end funds, 2020-05-29
DIVIDEND = (20201023, OPEN_FUND, 500 / 10000)  # ex-dividend date, registered 2020-10-21

# code, date, time, security, volume, price, fee or amount (as ScriptedYear.h;
# code 32 is a dividend to reinvest)
ENTRIES = [
    (0, 20200102, 100000, 0, 0, 0, 1000000),
    (19, 20200103, 100000, MONEY_FUND, 100000, 1, 0),
    (11, 20200117, 100000, OPEN_FUND, 200000, 1, 2000),
    (11, 20200120, 100000, OTHER_FUND, 100000, 1, 1000),
    (11, 20200121, 140000, OTHER_FUND, 150000, 1, 1500),
    (9, 20200203, 100000, ETF, 50000, 1.234, None),
    (20, 20200206, 100000, MONEY_FUND, 50000, 1, 0),
    (10, 20200217, 100000, ETF, 20000, 1.30, None),
    (10, 20200302, 100000, ETF, 30000, 1.28, None),
    (1, 20200316, 100000, 0, 0, 0, 50000),
    (14, 20200401, 100000, OTHER_FUND, 30000, 1, 150),
    (21, 20200415, 100000, MONEY_FUND, 30000, 1, 0),
    (0, 20200506, 100000, 0, 0, 0, 200000),
    (14, 20200601, 100000, OTHER_FUND, 100000, 1, 300),
    (32, 20200616, 17, OTHER_FUND, 0, 0, 3000),
    (11, 20200701, 143000, OPEN_FUND, 100000, 1, 1000),
    (22, 20200715, 100000, MONEY_FUND, 0, 1, 0),
    (20, 20200803, 100000, MONEY_FUND, 80000, 1, 0),
    (12, 20200805, 140000, OTHER_FUND, 50000, 1, 500),
    (9, 20200901, 100000, ETF, 80000, 1.05, None),
    (15, 20200916, 103000, OPEN_FUND, 30000, 1, 150),
    (9, 20201012, 100000, ETF, 20000, 1.08, None),
    (10, 20201102, 100000, ETF, 100000, 1.12, None),
    (1, 20201116, 100000, 0, 0, 0, 100000),
    (14, 20201201, 100000, OPEN_FUND, 50000, 1, 250),
    (21, 20201231, 100000, MONEY_FUND, 20000, 1, 0),
    (15, 20201231, 103000, OPEN_FUND, 20000, 1, 100),
    (12, 20201231, 140000, OTHER_FUND, 50000, 1, 500),
]
YEAR_END = (20201231, 160000)
# A pending purchase or redemption whose net value is out within the year is
# booked as one priced on its own day: the net value of a trade day is out
# the next day.
PRICED = {12: 11, 15: 14}


def next_trading_day(date):
    return next(d for d in TRADE_DATES if d > date)


class Holding:
    def __init__(self):
        self.number = self.saleable = self.average = 0.0


class Account:
    def __init__(self):
        self.total = self.usable = self.units = self.interest = 0.0
        self.paid = self.profit = 0.0
        self.holdings = {}

    def value(self, date):
        # Open-end funds at the day's net value, the money fund at 1 (no
        # listed fund is held on a day cash moves).
        return sum(h.number * (1.0 if fund == MONEY_FUND else nav(fund, date))
                   for fund, h in self.holdings.items() if h.number)

    def buy(self, fund, shares, outlay, saleable):
        h = self.holdings.setdefault(fund, Holding())
        base = h.saleable if fund == ETF else h.number  # a listed buy weights the settled shares
        h.average = (base * h.average + outlay) / (h.number + shares)
        h.number += shares
        if saleable:
            h.saleable += shares

    def run(self, kind, date, entry):
        code, _, _, fund, volume, price, fee = entry if entry else (None,) * 7
        if kind == 'interest':
            if self.usable > 0:
                self.interest += self.usable * DAILY_RATE
        elif kind == 'pay':
            self.total += self.interest
            self.usable += self.interest
            self.paid += self.interest
            self.interest = 0.0
        elif kind == 'split':
            h = self.holdings[fund]
            h.number *= price
            h.saleable = h.saleable + (h.saleable * price - h.saleable)
            h.average /= price
        elif kind == 'dividend':
            cash = self.holdings[fund].saleable * price
            self.total += cash
            self.usable += cash
            self.profit += cash
        elif kind == 'confirm':
            h = self.holdings.get(fund)
            if h is None:
                return
            if code == 22:
                del self.holdings[fund]
            else:
                h.saleable += volume if code != 21 else -volume
        elif code in (0, 1):
            amount = fee if code == 0 else -fee
            unit = (self.value(date) + self.total) / self.units if self.units > 1e-7 else 1.0
            self.units += amount / unit
            self.total += amount
            self.usable += amount
        elif code == 11:
            amount = price * volume + fee
            self.buy(fund, (amount - fee) / nav(fund, date), amount, True)
            self.total -= amount
            self.usable -= amount
        elif code == 12:
            self.usable -= price * volume + fee
            self.holdings.setdefault(fund, Holding())
        elif code in (14, 15):
            h = self.holdings[fund]
            h.saleable -= volume
            if code == 14:
                value = nav(fund, date)
                proceeds = value * volume - fee
                self.profit += (value - h.average) * volume - fee
                h.number -= volume
                self.total += proceeds
                self.usable += proceeds
        elif code == 32:
            # A reinvested dividend: new shares at the net value of the day
            # before, the holding's cost spread over them.
            day = datetime.datetime.strptime(str(date), '%Y%m%d') - datetime.timedelta(days=1)
            self.buy(fund, fee / nav(fund, int(day.strftime('%Y%m%d'))), 0.0, True)
        elif code == 9:
            fee = listed_fee(price, volume)
            cost = price * volume + fee
            self.buy(fund, volume, cost, True)
            self.total -= cost
            self.usable -= cost
        elif code == 10:
            fee = listed_fee(price, volume)
            h = self.holdings[fund]
            self.profit += (price - h.average) * volume - fee
            h.number -= volume
            h.saleable -= volume
            self.total += price * volume - fee
            self.usable += price * volume - fee
            if h.number < 1e-5:
                del self.holdings[fund]
        elif code in (19, 20):
            cost = price * volume + fee
            self.buy(fund, volume, cost, False)
            self.total -= cost
            self.usable -= cost
        elif code == 21:
            h = self.holdings[fund]
            self.profit += (price - h.average) * volume - fee
            h.number -= volume
            self.total += price * volume - fee
            self.usable += price * volume - fee
        elif code == 22:
            h = self.holdings[fund]
            shares = h.number
            self.profit += shares * (price - h.average) - fee
            h.number = 0.0
            self.total += shares * price - fee
            self.usable += shares * price - fee


def events():
    """Every event of the year as (date, time, type, kind, entry), in the
    ledger's order."""
    found = []
    day = datetime.date(2020, 1, 3)  # the day after the account's start
    while int(day.strftime('%Y%m%d')) <= YEAR_END[0]:
        date = int(day.strftime('%Y%m%d'))
        found.append((date, 0, 24, 'interest', None))
        if date % 10000 in PAY_DAYS:
            found.append((date, 0, 25, 'pay', None))
        day += datetime.timedelta(days=1)
    found.append((SPLIT[0], 17, 34, 'split', (None, 0, 0, SPLIT[1], 0, SPLIT[2], 0)))
    found.append((DIVIDEND[0], 17, 30, 'dividend', (None, 0, 0, DIVIDEND[1], 0, DIVIDEND[2], 0)))
    for entry in ENTRIES:
        code, date, time = entry[:3]
        if code in PRICED and (next_trading_day(date), time) <= YEAR_END:
            code = PRICED[code]
            entry = (code,) + entry[1:]
        found.append((date, time, code, 'entry', entry))
        if code in (19, 20, 21, 22):
            confirm = SUBSCRIPTION_SHARES_DAY if code == 19 else next_trading_day(date)
            if (confirm, 100) <= YEAR_END:
                found.append((confirm, 100, 36, 'confirm', entry))
    return sorted(found, key=lambda e: e[:3])


def main():
    account = Account()
    for date, _, _, kind, entry in events():
        account.run(kind, date, entry)
    print('cash %.6f' % account.total)
    print('usable %.6f' % account.usable)
    print('units %.6f' % account.units)
    print('accrued interest %.6f' % account.interest)
    print('interest paid %.6f' % account.paid)
    print('realised profit %.6f' % account.profit)
    for fund in sorted(account.holdings):
        h = account.holdings[fund]
        print('holding %d number %.6f saleable %.6f' % (fund, h.number, h.saleable))


if __name__ == '__main__':
    main()
