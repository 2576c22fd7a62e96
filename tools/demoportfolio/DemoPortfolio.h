#pragma once
// The demo portfolio: a portfolio user with one account that holds a year of
// entries on the demo universe (deposits and a withdrawal, buys and sells of
// listed funds, open-end fund purchases and a redemption), entered through
// the ledger's event manager as the cash and trade windows enter them. The
// run script seeds it into a fresh program folder's ledger; the portfolio's
// window tests seed it into theirs.
#include <cstdint>
#include <span>

#include "platform/base/SimulatedClock.h"

#include "platform/base/CString.h"

namespace Qn::DemoPortfolio {

// The user (its password doubles as the password protector) and its account,
// the default account that comes with every user.
inline constexpr const char16_t* kUserName = u"demo";
inline constexpr const char16_t* kPassword = u"demo";
inline constexpr const char16_t* kAccountName = u"demo_default";

// The demo calendar's last trading day, a Tuesday: the ledger's "today" when
// it is seeded, and the day the stand-in's quote clock first starts on for the
// terminal (services/KeptClock.h kFirstStart), so that every entry lies in the
// terminal's past.
inline constexpr int32_t kSeedDate = 20241231;
inline constexpr int32_t kSeedTime = 100000;

// The demo securities the account trades.
inline constexpr int32_t kGrowthFund = 2000001;  // open-end, stock
inline constexpr int32_t kOtherFund = 2000006;   // open-end, other
inline constexpr int32_t kLof = 2000007;         // listed open-end, Shenzhen
inline constexpr int32_t kEtf = 2000008;         // exchange-traded, Shanghai
inline constexpr int32_t kClosedFund = 2000009;  // closed-end, Shenzhen

enum class EntryKind { kDeposit, kWithdrawal, kBuy, kSell, kPurchase, kRedemption };

// One entry, stamped at 10:00 of a trading day of the demo calendar.
struct Entry {
  EntryKind kind;
  int32_t date;  // yyyymmdd
  int32_t securityId;
  // Deposits and withdrawals: the sum. Buys and sells: shares, at the day's
  // close with the account's own fee. Purchases: the money net of the fee.
  // Redemptions: shares.
  double amount;
  double fee;  // purchases and redemptions only
};

// In date order.
std::span<const Entry> Entries();

enum class SeedResult {
  kSeeded,
  kAlreadySeeded,  // the ledger has the user: nothing was changed
  kFailed,         // nothing of the user or its account is left
};

// Creates the user (and so its account) and enters the entries, then logs the user
// in and out again so that the user's last account is the demo account (the
// session's user, if any, is logged out). Needs the ledger's connection open
// on a database with its system tables, the demo's data layer started, and
// the server's date at or after kSeedDate. On kFailed, `error` says why.
SeedResult Seed(CString& error);

// The moment a new ledger is checked: an hour before the seeding moment. The
// ledger's server clock stands still in a seeding process, and a user's
// system rows are keyed by the clock's millisecond, so the ledger's default
// user (made by the check) and the demo user must not share one reading.
SYSTEMTIME LedgerCheckTime();
// With `clock` standing at LedgerCheckTime() and the demo's data layer
// started: checks the ledger (made from its template on first use) and opens
// it, moves the clock on to the seeding moment and seeds. The connection is
// left open.
SeedResult CheckAndSeed(SimulatedClock& clock, CString& error);

}  // namespace Qn::DemoPortfolio
