#pragma once
// A ledger account of ten years over the ledger benchmarks' market: 50
// holdings (45 exchange-traded funds and the universe's 5 open-end funds that
// are neither listed nor money-market; the ledger keeps no holding of a stock
// bought on the exchange), a deposit and 1,000 stored trades (exchange buys
// and sells, fund purchases and redemptions). Kept as two ledger files: the
// stored rows with nothing replayed (Stored.mdb), and the same replayed up to
// the logon save day, 30 days before the calendar's end (Saved.mdb).
#include <filesystem>
#include <optional>
#include <vector>

#include "bench/LedgerBenchWorld.h"
#include "data/tests/DayClock.h"
#include "platform/base/SimulatedClock.h"
#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/db/CDBConnection.h"
#include "portfolio/ledger/db/CFundTab.h"
#include "portfolio/ledger/db/CTradeTab.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CAssetEventManagerProxy.h"
#include "portfolio/ledger/model/CStockExchangeEvent.h"
#include "portfolio/ledger/model/FundPurchaseEvents.h"
#include "portfolio/ledger/model/FundRedemptionEvents.h"
#include "portfolio/ledger/model/LedgerPrices.h"
#include "portfolio/tests/LedgerAccountTables.h"

namespace LedgerBench {

inline constexpr int kTrades = 1'000;
inline constexpr const char16_t* kCreated = u"2015-01-01 09:00:00";
// The logon account was last saved this many days before the calendar's end.
inline constexpr int kLogonLead = 30;

inline World& TheWorld() {
  static World world({.openFunds = 5, .listedFunds = 45, .records = true});
  return world;
}

inline int AddDays(int date, int days) { return MorLib::Date::CalculateDateOffsetDays(date, days); }

// The ledger files: the account with its deposit and trade rows and nothing
// replayed (Stored.mdb), and the same replayed up to the logon save day
// (Saved.mdb). Each run copies one to Asset.mdb, the file the connection opens.
struct Ledger {
  explicit Ledger(const World& world) {
    connection = Qn::AM::Testing::MakeLedgerDatabase(folder);
    saveDay = AddDays(world.calendar.days.back(), -kLogonLead);
    ready = Open() &&
            Qn::AM::Testing::CreateAccountWithSysTables(Qn::AM::Testing::kAccountName, kCreated) && Fill(world);
    Qn::AM::CDBConnection::GetInstance()->Close();
    ready = ready && Keep("Stored.mdb");
    // The logon account: replayed up to 10:00 of the save day.
    if (ready) {
      SimulatedClock clock(LocalTimeOf(saveDay, 10));
      ready = Use("Stored.mdb") && Rebuild() == Qn::AM::kResultOk;
      Qn::AM::CDBConnection::GetInstance()->Close();
      ready = ready && Keep("Saved.mdb");
    }
  }

  bool Open() { return Qn::AM::CDBConnection::GetInstance()->Open(connection) != 0; }
  bool Keep(const char* name) {
    std::error_code error;
    return std::filesystem::copy_file(folder.Linux("Asset.mdb"), folder.Linux(name), std::filesystem::copy_options::overwrite_existing, error);
  }
  // Copies the kept file to the connection's and loads the account from it.
  bool Use(const char* name) {
    Qn::AM::CDBConnection::GetInstance()->Close();
    std::error_code error;
    if (!std::filesystem::copy_file(folder.Linux(name), folder.Linux("Asset.mdb"), std::filesystem::copy_options::overwrite_existing, error))
      return false;
    account.emplace(Qn::AM::Testing::kAccountName);
    return Open() && account->CheckLoad();
  }
  int Rebuild() { return Qn::AM::LC::CAssetEventManagerProxy(&*account).RecalculateFromModifyTime(); }

  // A deposit, then 1,000 trades on trading days up to the week before the
  // save day: first a buy or purchase of each holding, then round the
  // holdings in turn, buys and sells, purchases and redemptions.
  bool Fill(const World& world) {
    Qn::AM::LC::CAssetAccount stored(Qn::AM::Testing::kAccountName);
    if (!stored.CheckLoad()) return false;
    Qn::AM::CDBConnection::CTransaction transaction;
    Qn::AM::GL::CFundTabRow deposit;
    deposit.date = u"2015-01-01 09:30:00";
    deposit.sum = 1e8;
    if (!Qn::AM::GL::CFundTab(stored.GetEventTableName(0)).Insert(deposit)) return false;

    std::vector<int32_t> dates;
    for (const int32_t date : world.calendar.tradeDates)
      if (date > LedgerBench::kFirstDay && date < AddDays(saveDay, -7)) dates.push_back(date);
    Qn::AM::GL::CTradeTab trades(stored.GetEventTableName(Qn::AM::LC::CAssetAccount::kTradeEventCode));
    Qn::AM::ExRateLoadDates& rateDates = Qn::AM::GetExRateLoadDates();
    const std::vector<int32_t>& listed = world.listedFunds;
    const std::vector<int32_t>& open = world.openFunds;
    for (int i = 0; i < kTrades; ++i) {
      Qn::AM::GL::CTradeTabRow row;
      row.date = dates[dates.size() * i / kTrades];
      row.time = 100000 + i % 50 * 100;
      row.charge = 5;
      const int round = i < 50 ? 0 : 1 + (i - 50) / 50;
      const int slot = i % 50;
      if (i < 45 || (i >= 50 && slot < 35)) {
        // Listed funds: 10,000 shares first, then 1,000 bought or 500 sold.
        row.securityId = listed[static_cast<size_t>(slot) % listed.size()];
        row.type = round % 2 == 1 ? Qn::AM::LC::CStockExchangeEvent::kSell : Qn::AM::LC::CStockExchangeEvent::kBuy;
        row.volume = round == 0 ? 10'000 : row.type == Qn::AM::LC::CStockExchangeEvent::kSell ? 500 : 1'000;
        row.price = Qn::AM::GetPriceOnDate(rateDates, row.date, row.securityId, false, false);
      } else {
        // Open-end funds: 100,000 yuan first, then 10,000 yuan or 3,000 units.
        row.securityId = open[static_cast<size_t>(slot) % open.size()];
        const bool redeem = round % 2 == 1;
        row.type = redeem ? Qn::AM::LC::CFundRedemptionEvent::kPriced : Qn::AM::LC::CFundPurchaseEvent::kPriced;
        row.volume = round == 0 ? 100'000 : redeem ? 3'000 : 10'000;
        row.price = redeem ? 0 : 1;
      }
      if (!trades.Insert(row)) return false;
      tradeDays.push_back(row.date);
    }
    return transaction.Commit() != 0;
  }

  TempFolder folder;
  CString connection;
  int saveDay = 0;
  std::vector<int32_t> tradeDays;
  std::optional<Qn::AM::LC::CAssetAccount> account;
  bool ready = false;
};

inline Ledger& TheLedger() {
  static Ledger ledger(TheWorld());
  return ledger;
}

}  // namespace LedgerBench
