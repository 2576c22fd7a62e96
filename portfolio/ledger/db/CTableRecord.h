#pragma once
// The records through which the system tables' rows move: one per row of
// SysAssetAccount, SysAccountDetail, SysAssetEvent and SysSetting. A record is
// empty while its key text is empty; the creation cascades report failure by
// leaving the key empty. Times are "yyyy-mm-dd hh:mm:ss" texts.
#include <vector>

#include "platform/base/CString.h"

namespace Qn::AM::GL {

class CTableRecord {
 public:
  virtual ~CTableRecord() = default;
  // Empties every text and sets every number to 0.
  virtual void Clear() = 0;
  // True while the key text is empty.
  virtual bool IsEmpty() const = 0;
  // Fills the record from one row's texts in column order, as an imported or
  // rebuilt database hands them over. Needs exactly the record's number of
  // values, or answers false and reads nothing; numbers read as _wtoi/_wtof
  // do (an empty text is 0). True when the record is not empty afterwards.
  virtual bool FromValues(const std::vector<CString>& /*values*/) { return true; }

 protected:
  CTableRecord() = default;
  CTableRecord(const CTableRecord&) = default;
  CTableRecord& operator=(const CTableRecord&) = default;
};

// A SysAssetAccount row; the account name is the key.
class CSysAccountTabRec : public CTableRecord {
 public:
  static constexpr size_t kValueCount = 10;

  void Clear() override;
  bool IsEmpty() const override { return account.IsEmpty(); }
  // An empty modify time takes the create time.
  bool FromValues(const std::vector<CString>& values) override;

  CString account;
  int type = 0;
  CString detailKey;   // F_ACCOUNTDETAIL: the SysAccountDetail row
  CString eventKey;    // F_ASSETCHANGEEVENT: the SysAssetEvent row
  CString settingKey;  // F_SETTING: the SysSetting row
  CString createTime;
  CString creator;
  CString modifyTime;
  CString lastVisitor;
  CString lastVisitTime;
};

// A SysAccountDetail row: the account's cash figures and the names of its
// holdings and history tables.
class CSysAccountDetailTabRec : public CTableRecord {
 public:
  static constexpr size_t kValueCount = 9;

  void Clear() override;
  bool IsEmpty() const override { return key.IsEmpty(); }
  bool FromValues(const std::vector<CString>& values) override;

  CString key;
  double totalCash = 0.0;
  double usableCash = 0.0;
  double stockValue = 0.0;
  double cashInterest = 0.0;
  double assetShares = 0.0;
  CString investItems;  // CInvestItemTab
  CString hisOutline;   // CAssetHisOutlineTab
  CString hisDetail;    // CAssetHisDetailTab
};

// A SysAssetEvent row: the names of the account's event tables.
class CSysAssetEventTabRec : public CTableRecord {
 public:
  static constexpr size_t kValueCount = 7;

  void Clear() override;
  bool IsEmpty() const override { return key.IsEmpty(); }
  bool FromValues(const std::vector<CString>& values) override;

  CString key;
  CString fund;            // CFundTab
  CString trade;           // CTradeTab
  CString interestToCash;  // CInterestToCashTab
  CString bonus;           // CBonusTab
  CString right;           // CRightTab
  CString assetState;      // CAssetStateTab
};

// A SysSetting row: the names of the account's settings tables.
class CSysSettingTabRec : public CTableRecord {
 public:
  static constexpr size_t kValueCount = 5;

  void Clear() override;
  bool IsEmpty() const override { return key.IsEmpty(); }
  bool FromValues(const std::vector<CString>& values) override;

  CString key;
  CString mainSetting;   // CConfigTab
  CString interestRate;  // CInterestRateTab
  CString interestPay;   // CInterestPayTab
  CString chargeRate;    // CChargeRateTab
};

}  // namespace Qn::AM::GL
