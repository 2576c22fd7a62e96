#pragma once
// A year of an account's entries as its windows make them: deposits and
// withdrawals, listed-fund buys and sells, open-end fund purchases and
// redemptions (some confirmed days later, some still waiting for their net
// value at the year's end), money-market fund trades, across a fund split
// and a fund dividend of the demo's data, and a dividend to reinvest that
// the ledger brings from before. Shared by the replayed-year test and by
// tests that enter the same entries another way (a process killed
// mid-entry). The entries need the demo's data layer, the account created
// at kCreateTime, and the server's clock moved to EnteredAt(n) before
// entry n.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "platform/base/SimulatedClock.h"
#include "platform/base/SystemTime.h"
#include "platform/base/TextConvert.h"
#include "portfolio/ledger/db/CBonusTab.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/ledger/db/CQnAMRecordSet.h"
#include "portfolio/ledger/db/CTradeTab.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CAssetDetails.h"
#include "portfolio/ledger/model/CAssetEventManagerProxy.h"
#include "portfolio/ledger/model/CCashInOutEvent.h"
#include "portfolio/ledger/model/CCompositeAssetEvent.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/ledger/model/FundDistributionEvents.h"
#include "portfolio/tests/LedgerAccountTables.h"

namespace Qn::AM::ScriptedYear {

// The year 2020 of the demo's calendar: the account is created before the
// first entry and the year is read at 16:00 of its last day.
inline constexpr int kFirstDay = 20200102;
inline constexpr int kLastDay = 20201231;
inline constexpr const char16_t* kCreateTime = u"2020-01-02 09:00:00";

struct Entry {
  // A cash movement (0 in, 1 out), a trade record code (9 to 22) or a
  // dividend to reinvest (32).
  int code = 0;
  int date = 0;  // yyyymmdd
  int time = 0;  // hhmmss
  int securityId = 0;
  double volume = 0;  // trades: shares, or for fund purchases the money net of the fee
  double price = 0;   // trades: price, 1 for fund purchases
  double charge = 0;  // trades: the fee
  double amount = 0;  // cash movements and dividends: the sum
};

inline constexpr int kOpenFund = 2000001;   // its split and dividend fall in the year
inline constexpr int kOtherFund = 2000006;  // no distributions
inline constexpr int kMoneyFund = 2000004;
inline constexpr int kEtf = 2000008;        // no distributions

// A listed fund's fee by the default charge rows: commission of 0.003 (a
// single-precision rate) on the amount, at least 5; no stamp tax, no
// transfer fee.
constexpr double ListedFee(double price, double volume) {
  const double commission = price * volume * static_cast<double>(0.003f);
  return commission < 5 ? 5 : commission;
}

constexpr Entry Cash(int code, int date, int time, double amount) { return {code, date, time, 0, 0, 0, 0, amount}; }
constexpr Entry Listed(int code, int date, int time, int id, double volume, double price) {
  return {code, date, time, id, volume, price, ListedFee(price, volume), 0};
}
constexpr Entry Fund(int code, int date, int time, int id, double volume, double price, double charge) {
  return {code, date, time, id, volume, price, charge, 0};
}
// A dividend to reinvest, stored at 00:00:17 of its day as a ledger kept
// before brings it; its shares are priced at the net value of the day before.
constexpr Entry Reinvestment(int date, int id, double cash) { return {32, date, 17, id, 0, 0, 0, cash}; }

// In date order, as a user enters them on their days. The split of
// 2020-05-29 and the dividend registered 2020-10-21 (paid 2020-10-23) fall
// on the open fund; the pay days are 20 March, June, September and
// December. The pending purchase of August and redemption of September are
// confirmed the next day; the last three are still waiting for their
// confirmation or net value at the year's end. One fund traded with
// distributions: those of several funds share their second, and the rows
// they store can take the following seconds in either order, so the two
// ways would not compare whole.
inline constexpr Entry kEntries[] = {
    Cash(0, 20200102, 100000, 1000000),
    Fund(19, 20200103, 100000, kMoneyFund, 100000, 1, 0),  // confirmed on the fund's opening day
    Fund(11, 20200117, 100000, kOpenFund, 200000, 1, 2000),
    Fund(11, 20200120, 100000, kOtherFund, 100000, 1, 1000),
    Fund(11, 20200121, 140000, kOtherFund, 150000, 1, 1500),
    Listed(9, 20200203, 100000, kEtf, 50000, 1.234),
    Fund(20, 20200206, 100000, kMoneyFund, 50000, 1, 0),
    Listed(10, 20200217, 100000, kEtf, 20000, 1.30),
    Listed(10, 20200302, 100000, kEtf, 30000, 1.28),
    Cash(1, 20200316, 100000, 50000),
    Fund(14, 20200401, 100000, kOtherFund, 30000, 1, 150),
    Fund(21, 20200415, 100000, kMoneyFund, 30000, 1, 0),
    Cash(0, 20200506, 100000, 200000),
    Fund(14, 20200601, 100000, kOtherFund, 100000, 1, 300),
    Reinvestment(20200616, kOtherFund, 3000),
    Fund(11, 20200701, 143000, kOpenFund, 100000, 1, 1000),
    Fund(22, 20200715, 100000, kMoneyFund, 0, 1, 0),
    Fund(20, 20200803, 100000, kMoneyFund, 80000, 1, 0),
    Fund(12, 20200805, 140000, kOtherFund, 50000, 1, 500),  // confirmed on the 6th
    Listed(9, 20200901, 100000, kEtf, 80000, 1.05),
    Fund(15, 20200916, 103000, kOpenFund, 30000, 1, 150),  // confirmed on the 17th
    Listed(9, 20201012, 100000, kEtf, 20000, 1.08),
    Listed(10, 20201102, 100000, kEtf, 100000, 1.12),
    Cash(1, 20201116, 100000, 100000),
    Fund(14, 20201201, 100000, kOpenFund, 50000, 1, 250),
    Fund(21, 20201231, 100000, kMoneyFund, 20000, 1, 0),
    Fund(15, 20201231, 103000, kOpenFund, 20000, 1, 100),
    Fund(12, 20201231, 140000, kOtherFund, 50000, 1, 500),
};
inline constexpr size_t kEntryCount = std::size(kEntries);

// The trade row of a trade entry.
inline GL::CTradeTabRow TradeRowOf(const Entry& entry) {
  GL::CTradeTabRow row;
  row.date = entry.date;
  row.time = entry.time;
  row.type = entry.code;
  row.kind = GL::TradeKindOfType(entry.code);
  row.securityId = entry.securityId;
  row.volume = entry.volume;
  row.price = entry.price;
  row.charge = entry.charge;
  return row;
}

// Stores the dividend to reinvest, then the user logs on: the rebuild books
// its shares. Both or neither: -1 when the row is not stored.
inline int EnterReinvestment(LC::CAssetAccount& account, const Entry& entry) {
  GL::CBonusTabRow row;
  row.date = CQnAMDateTime(entry.date, entry.time).Format();
  row.type = LC::CFundReinvestExtendEvent::kType;
  row.securityId = entry.securityId;
  row.registerDate = entry.date;
  row.cash = entry.amount;
  CDBConnection::CTransaction transaction;
  if (!GL::CBonusTab(account.GetEventTableName(LC::CFundReinvestExtendEvent::kType)).Insert(row)) return -1;
  const int result = LC::CAssetEventManagerProxy(&account).RecalculateFromLastState();
  if (result == kResultOk && !transaction.Commit()) return kResultDatabaseError;
  return result;
}

// Enters the entry through the event manager as the cash or trade window
// does; the manager's answer, -1 when the trade made no events.
inline int Enter(LC::CAssetAccount& account, const Entry& entry) {
  if (entry.code == LC::CCashInOutEvent::kCashIn || entry.code == LC::CCashInOutEvent::kCashOut)
    return Testing::EnterCash(account, entry.code, entry.amount, entry.date, entry.time);
  if (entry.code == LC::CFundReinvestExtendEvent::kType) return EnterReinvestment(account, entry);
  LC::CCompositeAssetEvent composite(entry.date, entry.time, account.GetDetails());
  LC::CAssetEventManagerProxy proxy(&account);
  if (!proxy.OrganizeTradeEvents({TradeRowOf(entry)}, composite) || composite.GetEvents().empty()) {
    composite.DeleteEvents();
    return -1;
  }
  const int result = proxy.AddEvents(composite, LC::CAssetEventManager::kTradeEvents);
  composite.DeleteEvents();
  return result;
}

// Enters entry n of the year.
inline int EnterEntry(LC::CAssetAccount& account, size_t n) { return Enter(account, kEntries[n]); }

// The moment a user enters entry n: a minute after its stamp. Entry
// kEntryCount is the year's end, 16:00 of its last day.
inline SYSTEMTIME EnteredAt(size_t n) {
  const int date = n < kEntryCount ? kEntries[n].date : kLastDay;
  const int time = n < kEntryCount ? kEntries[n].time + 100 : 160000;
  return SYSTEMTIME{static_cast<WORD>(date / 10000), static_cast<WORD>(date / 100 % 100), 0,
                    static_cast<WORD>(date % 100),    static_cast<WORD>(time / 10000),    static_cast<WORD>(time / 100 % 100),
                    static_cast<WORD>(time % 100),    0};
}

// Moves the clock forward to the local time; a time already passed leaves it.
inline void AdvanceClockTo(SimulatedClock& clock, const SYSTEMTIME& local) {
  const SYSTEMTIME now = clock.LocalTime();
  FILETIME from{}, to{};
  if (!SystemTimeToFileTime(&now, &from) || !SystemTimeToFileTime(&local, &to)) return;
  const auto ticks = [](const FILETIME& t) { return (uint64_t{t.dwHighDateTime} << 32) | t.dwLowDateTime; };
  if (ticks(to) > ticks(from)) clock.Advance((ticks(to) - ticks(from)) / 10000);
}

// Dumps of an account's ledger, to compare ledgers made different ways.

// A cell's text, a decimal fraction to 12 significant digits: a replay
// rebuilds a purchase's outlay as net value x shares + fee, which may differ
// from the amount entered in the last bit.
inline std::string Cell(const CString& cell) {
  const std::string text = ToUtf8(cell.View());
  if (text.find('.') == std::string::npos) return text;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size()) return text;
  char rounded[40];
  std::snprintf(rounded, sizeof rounded, "%.12g", value);
  return rounded;
}

// The query's rows as "a|b|c" lines, sorted: the dump does not depend on
// the order rows of equal keys come back in.
inline std::string Rows(const CString& table) {
  CQnAMRecordSet result;
  CDBConnection::Query(static_cast<const WCHAR*>(u"select * from " + table), result);
  std::vector<std::string> lines;
  for (int row = 0; row < result.GetRowCount(); ++row) {
    std::string line;
    for (int column = 0; column < result.GetColCount(); ++column) {
      if (column > 0) line += '|';
      line += Cell(result.GetCell(column, row));
    }
    lines.push_back(line);
  }
  std::sort(lines.begin(), lines.end());
  std::string text;
  for (const std::string& line : lines) text += line + '\n';
  return text;
}

// The first line where the two dumps part.
inline std::string FirstDifference(const std::string& a, const std::string& b) {
  size_t start = 0;
  while (start < a.size() && start < b.size()) {
    const size_t endA = a.find('\n', start), endB = b.find('\n', start);
    const std::string lineA = a.substr(start, endA - start), lineB = b.substr(start, endB - start);
    if (lineA != lineB) return lineA + "\n  became\n" + lineB;
    if (endA == std::string::npos || endB == std::string::npos) break;
    start = endA + 1;
  }
  return a.size() < b.size() ? "lines added at the end" : "lines missing at the end";
}

inline std::string Number(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

// The figures and holdings of the account, the holdings by security: a
// rebuild from a snapshot loads them in the snapshot's order, a replay from
// the start makes them in the order they were first bought.
inline std::string Figures(const LC::CAssetDetails& d) {
  std::string text = "cash " + Number(d.F_TOTALCASH) + " usable " + Number(d.F_USEABLECASH) + " units " +
                     Number(d.F_ASSETSHARES) + " interest " + Number(d.F_CASHINTEREST) + " value " +
                     Number(d.F_STOCKVALUE) + '\n';
  std::vector<LC::CInvestItemRow> holdings = d.holdings;
  std::sort(holdings.begin(), holdings.end(), [](const LC::CInvestItemRow& a, const LC::CInvestItemRow& b) {
    return a.F_SECURITIES_ID < b.F_SECURITIES_ID;
  });
  for (const LC::CInvestItemRow& row : holdings)
    text += std::to_string(row.F_SECURITIES_ID) + ' ' + Number(row.F_NUMBER) + ' ' + Number(row.F_SALEABLE_NUMBER) +
            ' ' + Number(row.F_AVERAGE_BUY_PRICE) + ' ' + Number(row.F_COST_PRICE) + ' ' +
            Number(row.F_HIS_PROFIT) + '\n';
  return text;
}

// The thirteen tables of the account (cash, trades, interest paid, bonuses,
// rights, states, holdings, the two history tables and the four settings),
// then its figures and holdings.
inline std::string Dump(LC::CAssetAccount& account) {
  const LC::CAssetDetails& d = *account.GetDetails();
  std::string text;
  const CString tables[] = {account.GetEventTableName(0),
                            account.GetEventTableName(LC::CAssetAccount::kTradeEventCode),
                            account.GetEventTableName(25),
                            account.GetEventTableName(26),
                            account.GetEventTableName(27),
                            account.GetEventTableName(LC::CAssetAccount::kAssetStateEventCode),
                            d.GetInvestItemTableName(),
                            d.GetHisOutlineTableName(),
                            d.GetHisDetailTableName(),
                            account.GetSettingTableName(LC::CAssetAccount::kInterestRateTable),
                            account.GetSettingTableName(LC::CAssetAccount::kInterestPayTable),
                            account.GetSettingTableName(LC::CAssetAccount::kChargeRateTable),
                            account.GetSettingTableName(LC::CAssetAccount::kMainSettingTable)};
  for (const CString& table : tables) {
    EXPECT_FALSE(table.IsEmpty());
    text += "[" + ToUtf8(table.View()) + "]\n" + Rows(table);
  }
  return text + Figures(d);
}

}  // namespace Qn::AM::ScriptedYear
