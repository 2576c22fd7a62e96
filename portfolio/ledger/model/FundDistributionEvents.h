#pragma once
// Fund distributions, which change a holding without a trade:
// - CFundDividendEvent: a cash dividend, type 30 "基金现金分红" (paid into
//   cash) or type 31 "基金红利再投资" (recorded now; its shares are booked
//   later from the type-32 row it leaves a day on);
// - CFundReinvestExtendEvent, type 32: books a reinvested dividend as new
//   shares at the fund's net value of the dividend day;
// - CFundSplitEvent, type 34 "基金份额拆分": a split or consolidation.
// All three store their records in the account's bonus table.
#include <cstdint>
#include <optional>

#include "platform/base/CString.h"
#include "portfolio/ledger/db/CBonusTab.h"
#include "portfolio/ledger/model/CAssetChangeEvent.h"

namespace Qn::AM::LC {

struct CInvestItemRow;

class CFundDividendEvent : public CAssetChangeEvent {
 public:
  static constexpr int kCashDividend = 30;
  static constexpr int kReinvestDividend = 31;

  CFundDividendEvent(int date, int time, int type, CAssetDetails* details);

  void SetRecord(int securityId, int registerDate, double dividendPerShare, const CString& remark);

  // The dividend on the saleable shares. Type 30 pays it into both cash
  // figures (kResultMuddled when a cash figure would go below 0), lowers the
  // cost price and adds it to the realised profit; type 31 changes nothing.
  // A fund not held clears the found flag. kResultDatabaseError when the
  // state record cannot be written.
  int Execute() override;
  // Nothing when the fund was not held. Type 30: a bonus row at the first
  // free second from the stamp; type 31: a type-32 row a day after that
  // second, the source of the later reinvestment.
  bool Save() override;
  // Type 30 only (type 31 writes none); with the found flag clear, only the
  // record at the stamp is deleted.
  bool SaveStateRecord();
  CString GetErrorText(int code) const override;

  int GetSecurityId() const { return m_securityId; }
  double GetEntitledShares() const { return m_entitledShares; }
  double GetCash() const { return m_cash; }
  bool IsFound() const { return m_found != 0; }

 private:
  int32_t m_securityId = 0;
  int32_t m_registerDate = 0;
  double m_dividendPerShare = 0;
  CString m_remark;
  double m_entitledShares = 0;
  double m_cash = 0;
  uint8_t m_found = 1;
};

class CFundReinvestExtendEvent : public CAssetChangeEvent {
 public:
  static constexpr int kType = 32;

  CFundReinvestExtendEvent(int date, int time, int type, CAssetDetails* details);

  // Shares = cash / net value, 0 when the net value is not above 0.00001.
  void SetRecord(int securityId, double cash, double netValue, const CString& remark);
  // The stored row the event books: the pending type-32 row at its stamp,
  // or a type-31 row a day before it that a rebuild books again, whose
  // stored shares the event takes. Save writes the type-31 row from it.
  void SetStoredRow(const GL::CBonusTabRow& row);

  // kResultMuddled when the fund is no longer held; otherwise the shares
  // join both numbers with the holding's cost spread over them.
  int Execute() override;
  // Turns the type-32 row at the stamp (the stored row given, else the one
  // read at the stamp) into a type-31 row a day earlier carrying the
  // shares, in place of a type-31 row of the fund there. Rewriting a
  // type-32 row asks the running rebuild to book the account again from
  // the stamp (CAssetEventManagerProxy::RebookFromBefore).
  bool Save() override;
  bool SaveStateRecord();
  CString GetErrorText(int code) const override;

  int GetSecurityId() const { return m_securityId; }
  double GetShares() const { return m_shares; }

 private:
  int32_t m_securityId = 0;
  double m_cash = 0;
  double m_netValue = 0;
  CString m_remark;
  double m_shares = 0;
  std::optional<GL::CBonusTabRow> m_storedRow;
};

class CFundSplitEvent : public CAssetChangeEvent {
 public:
  static constexpr int kType = 34;

  CFundSplitEvent(int date, int time, int type, CAssetDetails* details);

  // Ratio: new shares per old share.
  void SetRecord(int securityId, double ratio, const CString& remark);

  // Both numbers times the ratio, both prices divided by it; kResultMuddled
  // when the new number is below 0.0001. A fund not held clears the found
  // flag.
  int Execute() override;
  // Nothing when the fund was not held; else a bonus row with the old and
  // the added shares.
  bool Save() override;
  bool SaveStateRecord();
  CString GetErrorText(int code) const override;

  int GetSecurityId() const { return m_securityId; }
  double GetOldShares() const { return m_oldShares; }
  double GetAddedShares() const { return m_addedShares; }
  bool IsFound() const { return m_found != 0; }

 private:
  int32_t m_securityId = 0;
  double m_ratio = 0;
  CString m_remark;
  double m_oldShares = 0;
  double m_addedShares = 0;
  uint8_t m_found = 1;
};

}  // namespace Qn::AM::LC
