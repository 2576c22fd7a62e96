/*
 * Fills a ledger with one user whose account holds a fixed table of cash movements and fund
 * trades. CheckAndSeed opens the ledger, moves the clock on and calls Seed, which creates the
 * user, logs in to its account, enters the table in order and logs out. An entry becomes a
 * composite event handed to the account's event manager, whose result code decides whether the run
 * goes on. The login session singleton carries the account from Seed's login to EnterAll. A failed
 * run deletes the user, because the user's presence alone marks a ledger as seeded.
 */
#include "tools/demoportfolio/DemoPortfolio.h"

#include <iterator>

#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/app/login/UserServices.h"
#include "portfolio/app/module/CQnAMModule.h"
#include "portfolio/ledger/datamanage/LedgerDatabaseUpkeep.h"
#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/db/CSysUserTab.h"
#include "portfolio/ledger/db/CTradeTab.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CAssetEventManagerProxy.h"
#include "portfolio/ledger/model/CCashInOutEvent.h"
#include "portfolio/ledger/model/CCompositeAssetEvent.h"
#include "portfolio/ledger/model/LedgerCalendar.h"
#include "portfolio/ledger/model/LedgerPrices.h"
#include "portfolio/ledger/model/TradeCharge.h"
#include "services/KeptClock.h"

namespace Qn::DemoPortfolio {

// The stand-in's first clock may not come before the seeded entries.
static_assert(kSeedDate < Services::kFirstStart.date ||
              (kSeedDate == Services::kFirstStart.date && kSeedTime <= Services::kFirstStart.time));

namespace {

using AM::LC::CAssetAccount;
using AM::LC::CAssetEventManager;
using AM::LC::CAssetEventManagerProxy;
using AM::LC::CCashInOutEvent;
using AM::LC::CCompositeAssetEvent;

// The order matters as well as the dates: a sale must follow the purchase it draws on. For kLof,
// 100000 shares bought less 40000 sold leaves 60000; for kEtf, 200000 less 50000 leaves 150000.
constexpr Entry kEntries[] = {
    {EntryKind::kDeposit, 20240102, 0, 1000000, 0},
    {EntryKind::kBuy, 20240103, kLof, 100000, 0},
    {EntryKind::kBuy, 20240205, kEtf, 200000, 0},
    {EntryKind::kPurchase, 20240301, kGrowthFund, 200000, 3000},
    {EntryKind::kPurchase, 20240401, kOtherFund, 100000, 1500},
    {EntryKind::kSell, 20240603, kLof, 40000, 0},
    {EntryKind::kBuy, 20240701, kClosedFund, 50000, 0},
    {EntryKind::kRedemption, 20240902, kGrowthFund, 50000, 300},
    {EntryKind::kWithdrawal, 20241008, 0, 100000, 0},
    {EntryKind::kSell, 20241101, kEtf, 50000, 0},
    {EntryKind::kDeposit, 20241202, 0, 50000, 0},
};
constexpr int32_t kEntryTime = 100000;
static_assert(kSeedTime >= 10000, "the ledger is checked an hour before the seeding");
// Times are hhmmss numbers, so taking off 10000 is one whole hour: 100000 becomes 90000, or
// 09:00:00. kHour must stay the same span in milliseconds, or CheckAndSeed would not land on
// kSeedTime.
constexpr int32_t kCheckTime = kSeedTime - 10000;
constexpr uint64_t kHour = 3'600'000;  // ms

// The trade kinds of the trade window (TradeKindNames).
int TradeKindOf(EntryKind kind) {
  switch (kind) {
    case EntryKind::kSell: return 1;
    case EntryKind::kPurchase: return 3;
    case EntryKind::kRedemption: return 4;
    // A buy gives 0. Deposits and withdrawals don't get here, since EnterAll sends them to
    // EnterCash.
    default: return 0;
  }
}

int EnterCash(CAssetAccount& account, const Entry& entry) {
  // The direction lies in the type alone; the table's amounts are positive for withdrawals too.
  const int type = entry.kind == EntryKind::kDeposit ? CCashInOutEvent::kCashIn : CCashInOutEvent::kCashOut;
  CCompositeAssetEvent composite(entry.date, kEntryTime, account.GetDetails());
  auto* cash = new CCashInOutEvent(entry.date, kEntryTime, type, account.GetDetails());
  cash->SetRecord(u"", entry.amount);
  composite.AddEvent(cash);
  const int result = CAssetEventManagerProxy(&account).AddEvents(composite, CAssetEventManager::kCashEvents);
  // Left with the caller when the manager refused them early.
  composite.DeleteEvents();
  return result;
}

// The trade row as the trade window fills it: its type from the kind and the
// security, a listed fund at the day's close with the account's fee, a fund
// purchase as its money at price 1.
AM::GL::CTradeTabRow TradeRowOf(const Entry& entry) {
  AM::GL::CTradeTabRow row;
  row.date = entry.date;
  row.time = kEntryTime;
  row.securityId = entry.securityId;
  row.kind = TradeKindOf(entry.kind);
  // Set after the security and the kind, which the type code depends on.
  row.type = row.GetTradeTypeCode(row.kind);
  row.volume = entry.amount;
  if (entry.kind == EntryKind::kBuy || entry.kind == EntryKind::kSell) {
    row.price = AM::GetClosePriceOnDate(AM::GetExRateLoadDates(), entry.date, entry.securityId);
    row.charge = AM::CalcTradeCharge(entry.securityId, entry.kind == EntryKind::kSell, row.price, row.volume);
  } else {
    // The kGrowthFund purchase becomes volume 200000 at price 1 with charge 3000, so the fee stays
    // apart from the money invested. A redemption takes this branch too, but its volume is shares.
    row.price = 1;
    row.charge = entry.fee;
  }
  return row;
}

int EnterTrade(CAssetAccount& account, const Entry& entry) {
  const AM::GL::CTradeTabRow row = TradeRowOf(entry);
  // Without a positive close for the day, a listed trade stops here before any event is built.
  // Purchases and redemptions pass, their price being 1.
  if (row.price <= 0) return AM::kResultBadArgument;
  CCompositeAssetEvent composite(entry.date, kEntryTime, account.GetDetails());
  CAssetEventManagerProxy proxy(&account);
  // Success with no events counts as a refusal too; otherwise the entry could go missing
  // unnoticed.
  if (!proxy.OrganizeTradeEvents({row}, composite) || composite.GetEvents().empty()) {
    composite.DeleteEvents();
    return AM::kResultBadArgument;
  }
  const int result = proxy.AddEvents(composite, CAssetEventManager::kTradeEvents);
  composite.DeleteEvents();
  return result;
}

// Enters the entries into the session's current account; the first refusal
// is told in `error`.
bool EnterAll(CString& error) {
  AM::CLoginSession* session = AM::CLoginSession::GetInstance();
  // Taken before the account is fetched and kept until return, so it spans every use of the
  // account pointer.
  const auto hold = session->Hold();
  CAssetAccount* account = session->GetCurrentAccount();
  if (!account) {
    error = u"the demo account did not load";
    return false;
  }
  // Entries made before a refusal are not undone here; Seed removes them along with the user.
  for (const Entry& entry : kEntries) {
    const bool listed = entry.kind == EntryKind::kBuy || entry.kind == EntryKind::kSell;
    if (listed && !AM::CanTradeOnDate(entry.date, entry.securityId)) {
      error = FormatString(u"%d does not trade on %d", entry.securityId, entry.date);
      return false;
    }
    const bool cash = entry.kind == EntryKind::kDeposit || entry.kind == EntryKind::kWithdrawal;
    const int result = cash ? EnterCash(*account, entry) : EnterTrade(*account, entry);
    if (result != AM::kResultOk) {
      // The code indexes ResultTexts only when it is in range; otherwise the message shows the
      // number with no text.
      const bool known = result > 0 && result < static_cast<int>(AM::ResultTexts.size());
      error = FormatString(u"the entry of %d was refused (%d %s)", entry.date, result,
                           known ? AM::ResultTexts[static_cast<size_t>(result)] : u"");
      return false;
    }
  }
  return true;
}

bool UserExists() {
  AM::GL::CSysUserTabRow row;
  // The row starts out blank, so a user name still empty afterwards means that no such user was
  // found.
  AM::GL::CSysUserTab().Select(kUserName, row);
  return !row.userName.IsEmpty();
}

// The user with its default account, the demo account.
bool CreateDemoUser(CString& error) {
  AM::CUserInfo user;
  user.userName = kUserName;
  user.password = kPassword;
  user.secondPassword = kPassword;
  const int result = AM::CreateUser(user);
  if (result != 0) error = FormatString(u"the user was not created (%d)", result);
  return result == 0;
}

}  // namespace

std::span<const Entry> Entries() { return kEntries; }

SeedResult Seed(CString& error) {
  // Tested before the logout, so a ledger already seeded leaves the current session as it was.
  if (UserExists()) return SeedResult::kAlreadySeeded;
  AM::CLoginSession* session = AM::CLoginSession::GetInstance();
  session->Logout();
  bool seeded = CreateDemoUser(error);
  // LoginUser reports success as 0, LoginAccount as true; the account is tried only once the user
  // is in.
  if (seeded && (session->LoginUser(kUserName, kPassword) != 0 || !session->LoginAccount(kUserName, kAccountName))) {
    error = u"the demo user could not log in to its account";
    seeded = false;
  }
  // Skipped after an earlier failure, which keeps that failure's message in `error`.
  seeded = seeded && EnterAll(error);
  // The logout stores the account as the user's last, which the login dialog opens.
  session->Logout();
  if (seeded) return SeedResult::kSeeded;
  // A half-made demo user would be taken as seeded next time; its account goes with it.
  AM::DeleteUser(kUserName);
  return SeedResult::kFailed;
}

SYSTEMTIME LedgerCheckTime() {
  // Splits the numbers by place: 20241231 gives 2024, 12 and 31, and 90000 gives 9, 0 and 0.
  // SYSTEMTIME has the day of the week between month and day, hence the 0 there.
  return {static_cast<WORD>(kSeedDate / 10000), static_cast<WORD>(kSeedDate / 100 % 100), 0,
          static_cast<WORD>(kSeedDate % 100),   static_cast<WORD>(kCheckTime / 10000),
          static_cast<WORD>(kCheckTime / 100 % 100), static_cast<WORD>(kCheckTime % 100), 0};
}

SeedResult CheckAndSeed(SimulatedClock& clock, CString& error) {
  if (!AM::CheckLocalDatabase() || !Portfolio::CQnAMModule::GetInstance()->DBOpen()) {
    error = u"the ledger could not be opened";
    return SeedResult::kFailed;
  }
  // Reached only with the ledger open, so a failed check or open leaves the clock at 09:00:00.
  clock.Advance(kHour);
  return Seed(error);
}

}  // namespace Qn::DemoPortfolio
