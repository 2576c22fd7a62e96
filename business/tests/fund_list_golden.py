#!/usr/bin/env python3
"""Second route for the golden figures of the fund list page tests.

Recomputes with exact fractions, from the demo's records as services/
writes them (restated here from the generator's rules, never read from our
output), the figures that FundListPagesTest compares against. Periods: 0 is
20231231, 1 is 20240630.
"""
from fractions import Fraction as F


def industry19(key, period, slot):
    return F(10**6) * ((key + slot) % 5 + period + 1)


def fund_net(fund, period):
    return F(10**9) + F(10**8) * (fund % 10) + F(5 * 10**7) * period


def industry_page():
    print("== GetIndustryDistribute_30383: fund 2000001, industry 0 and 18")
    fund = 2000001
    for slot in (0, 18):
        c, e = industry19(fund, 1, slot), industry19(fund, 0, slot)
        share, before = c / fund_net(fund, 1) * 100, e / fund_net(fund, 0) * 100
        print(slot, "value", float(c), "change", float(c - e), "share", float(share), "share change",
              float(share - before))
    print("== fund 2000008 (new), industry 1: value, share")
    c = industry19(2000008, 1, 1)
    print(float(c), float(c / fund_net(2000008, 1) * 100))


def holders():
    print("== HoldPersonStruct: 2000001 (T, change of T, count change, first %, second %)")
    def record(fund, period):
        first = F(10**8) * (fund % 10) + F(10**7) * period
        second = F(5 * 10**7) + F(2 * 10**6) * period
        return first, second, 1000 + 10 * (fund % 100) + 50 * period
    f1, s1, c1 = record(2000001, 1)
    f0, s0, c0 = record(2000001, 0)
    t = f1 + s1
    print(float(t), float(t - f0 - s0), c1 - c0, float(f1 / t * 100), float(s1 / t * 100))


def cross_holding():
    print("== FundCompanyCrossHolding 6000101: per stock (holding, change, value of a new holding)")
    for i in range(4):
        now = F(10**6) * (i + 1) + F(2 * 10**5)
        before = F(10**6) * (i + 1) if i < 3 else None
        print(1000001 + i, float(now), float(now - before) if before is not None else float(now),
              None if before is not None else float(now * 10))


def allocation():
    print("== GetFundAssetAllocation 2000001: net, total, total change; group 1 and 4 value, net %, total %, change")
    def groups(fund, period):
        net = fund_net(fund, period)
        return net, net * F(11, 10), [net * F(6, 10), net * F(2, 10), net * F(5, 100),
                                      net * F(1, 100) + net * F(2, 100) + net * F(3, 100), net * F(4, 100)]
    net1, total1, g1 = groups(2000001, 1)
    net0, total0, g0 = groups(2000001, 0)
    print(float(net1), float(total1), float(total1 - total0))
    for g in (0, 3):
        print(g + 1, float(g1[g]), float(g1[g] / net1 * 100), float(g1[g] / total1 * 100),
              float(g1[g] / total1 * 100 - g0[g] / total0 * 100))
    print("== GetFundCompanyAssetAllocation 6000101: net, total, total change, group 2 value, share, change")
    def company(period):
        net = F(5 * 10**10) + F(10**9) * period
        return net, net * F(11, 10), net * F(2, 10)
    n1, t1, v1 = company(1)
    n0, t0, v0 = company(0)
    print(float(n1), float(t1), float(t1 - t0), float(v1), float(v1 / t1 * 100), float(v1 / t1 * 100 - v0 / t0 * 100))


def company_industries():
    print("== GetFundCompanyIndustryDistribute_30384 6000101 industry 0: value, change, share, share change")
    c, e = industry19(6000101, 1, 0), industry19(6000101, 0, 0)
    n1, n0 = F(5 * 10**10) + F(10**9), F(5 * 10**10)
    print(float(c), float(c - e), float(c / n1 * 100), float(c / n1 * 100 - e / n0 * 100))


if __name__ == "__main__":
    industry_page()
    holders()
    cross_holding()
    allocation()
    company_industries()
