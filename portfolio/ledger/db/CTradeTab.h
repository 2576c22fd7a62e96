#pragma once
// An account's trade table: one row per recorded transaction (purchases,
// sales, fund subscriptions and redemptions, and the other events that carry
// a security, a price, a volume and a charge), keyed by its moment to the
// second. The asset events write rows when saved; the event manager reads
// them back in date order to replay the account.
//
// Price, volume and charge are FLOAT (double precision): an amount such as
// 1,234,567.89 comes back exactly, so a replay books the cash it was given.
#include <vector>

#include "platform/base/CString.h"
#include "portfolio/ledger/db/CEventDataTab.h"

namespace Qn::AM::GL {

// One trade row in memory. A new row is all zero except the security id.
struct CTradeTabRow {
  int date = 0;  // yyyymmdd
  int time = 0;  // hhmmss
  int type = 0;  // event-type code (Qn::AM::EventTypeNames)
  // Trade-kind index into Qn::AM::TradeKindNames (0 buy ... 5 money-market
  // redemption in full); rows read from the table derive it from the type.
  int kind = 0;
  int securityId = 2000013;
  double volume = 0.0;
  double price = 0.0;
  double charge = 0.0;
  CString remark;

  // Sets the kind to the index of the matching trade-kind name (unchanged
  // when none matches, exact and case-sensitive), then the type to
  // GetTradeTypeCode(kind).
  CTradeTabRow& SetTradeKind(const CString& tradeKindName);
  // The event-type code the row's security, date and time give for a kind
  // (0-5); the row is not changed. Needs the data layer for the security and,
  // for ordinary funds, the server clock.
  int GetTradeTypeCode(int tradeKind) const;

  // Date, time, type and security equal, prices exactly equal, volumes and
  // charges within 0.00001; kind and remark are not compared.
  bool operator==(const CTradeTabRow& other) const;
};

// The trade-kind index of a stored event-type code: 3, 5, 7, 10 sell (1);
// 8, 19 subscription (2); 11, 12, 20 purchase (3); 14, 15, 21 redemption (4);
// 22 money-market redemption in full (5); any other 0.
int TradeKindOfType(int type);

class CTradeTab : public CEventDataTab {
 public:
  CTradeTab() = default;
  explicit CTradeTab(const CString& tableName) : CEventDataTab(tableName) {}

  // F_DATE (key), F_TYPE, F_ID, F_PRICE, F_VOLUME, F_CHARGE, F_REMARK.
  void GetColDefs(CTableDef& def) const override;
  CString GetNamePrefix() const override { return u"TRADE_"; }

  // Refused (false, nothing run) when unbound, the date or the type is 0 or
  // the security id is below 1. A taken stamp fails on the key.
  bool Insert(const CTradeTabRow& row);
  // Same refusals; changes the row with the same stamp.
  bool Update(const CTradeTabRow& row);

  // Readers append to `rows` in date order (not cleared first) and answer
  // true, also when the query fails; false only when unbound.
  bool SelectAll(std::vector<CTradeTabRow>& rows) const;
  // The types whose follow-ups come days after the trade (a pending fund
  // trade's net value, a money-market trade's confirmation, a subscription's
  // shares on the fund's opening day) are read apart.
  // Rows strictly after the stamp except types 20, 21, 22, 12, 15 and 19.
  bool SelectAfterExcluding(const CString& afterText, std::vector<CTradeTabRow>& rows) const;
  // Rows strictly after the stamp of types 20, 22, 21, 12, 15 and 19 only.
  bool SelectAfterOnly(const CString& afterText, std::vector<CTradeTabRow>& rows) const;
  // Rows of the type at or before the stamp.
  bool SelectOfTypeUpTo(int type, const CString& upToText, std::vector<CTradeTabRow>& rows) const;

  // Deletes the rows after `fromText` up to and including `toText`.
  bool DeleteBetween(const CString& fromText, const CString& toText);
  // Whether a row of the security lies strictly before the stamp.
  bool HasTradeBefore(int securityId, const CString& beforeText) const;
  // Whether the row at the stamp is of the type and the security; false when
  // the query fails.
  bool HoldsAt(const CString& dateTime, int type, int securityId) const;
};

}  // namespace Qn::AM::GL
