#pragma once
// A loaded ledger account: its SysAssetAccount row, the names of its event
// and setting tables, and its state (CAssetDetails, owned), with the backup
// copy of that state the event manager takes before a recalculation. The
// login session of the portfolio windows creates one per opened account and
// unloads it when the account is closed; used on the windows' thread only.
#include <array>
#include <memory>

#include "platform/base/CString.h"
#include "portfolio/ledger/model/CAssetDetails.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"

namespace Qn::AM::LC {

class CAssetAccount {
 public:
  static constexpr int kEventTableCount = 42;
  static constexpr int kSettingTableCount = 4;
  // Setting-table indexes.
  static constexpr int kInterestRateTable = 0;
  static constexpr int kInterestPayTable = 1;
  static constexpr int kChargeRateTable = 2;
  static constexpr int kMainSettingTable = 3;
  // Event-type codes whose tables others read: cash, trades, asset states.
  static constexpr int kCashEventCode = 0;
  static constexpr int kTradeEventCode = 3;
  static constexpr int kAssetStateEventCode = 40;

  // Every text empty, times and mode 0, no details, no backup.
  explicit CAssetAccount(const CString& name);
  CAssetAccount(const CAssetAccount&) = delete;
  CAssetAccount& operator=(const CAssetAccount&) = delete;
  virtual ~CAssetAccount();

  // The loads of CheckLoad with their logged failures, then the visit (the
  // server's now and the visitor) and a rebuild from the last saved state
  // through the event manager; the row is stored after a good rebuild. An
  // account that has no saved state yet (nothing ever entered) has nothing
  // to rebuild. False on any failure; a failed rebuild leaves the account
  // loaded and its row unwritten.
  bool LoginLoad(const CString& visitor);
  // LoadRow, LoadDetails, LoadEventTableNames, LoadSettingTableNames in turn,
  // each failure logged; true when all four succeed. No visit data, no
  // recalculation.
  bool CheckLoad();
  // Saves and frees the details, then writes the account row; the visit data
  // is cleared in memory. False when the details or the row could not be
  // stored (the details are freed all the same).
  bool Unload();

  // Reads the row of the name; false unless its account, detail, event and
  // setting keys are all there.
  bool LoadRow();
  // Writes every field back; answers the update's result.
  bool SaveRow();
  // Loads the details of the detail key; on failure the account holds none.
  bool LoadDetails();
  // The backup becomes a copy of the current details (none without details).
  void BackupDetails();
  // The current details take the backup's state and the account keeps no
  // separate backup. The details object stays the same, so events built over
  // it stay valid; without current details the backup becomes them. Nothing
  // without a backup.
  void RestoreBackupDetails();
  // Fill the 42 event-table and the 4 setting-table names from the rows of
  // the event and setting keys; false unless every column is there.
  bool LoadEventTableNames();
  bool LoadSettingTableNames();

  // Empty for a code outside 0-41 and for the codes without a table.
  CString GetEventTableName(int code) const;
  // Empty for an index outside 0-3.
  CString GetSettingTableName(int index) const;

  const CString& GetName() const { return m_name; }
  CString GetDetailKey() const { return m_detailKey; }
  CString GetEventKey() const { return m_eventKey; }
  CString GetSettingKey() const { return m_settingKey; }
  // "yyyy-mm-dd hh:mm:ss"; empty while unset.
  CString GetModifyTime() const;
  // The modify time equals the create time (date and time).
  bool IsUnmodified() const;
  CQnAMDateTime GetCreateDateTime() const;
  CQnAMDateTime GetModifyDateTime() const;
  // In memory; SaveRow stores them.
  void SetCreateDateTime(const CQnAMDateTime& value);
  void SetModifyDateTime(const CQnAMDateTime& value);
  void SetLastVisit(int date, int time, const CString& visitor);
  CString GetLastVisitor() const { return m_lastVisitor; }
  int GetFundTradeMode() const { return m_fundTradeMode; }

  // FixFundTradeMode on this account's mode, in memory.
  bool SetFundTradeMode(int eventTypeCode, int securityId);
  // Stores the mode in the account's row alone; the event manager calls it
  // inside the transaction of each change the ledger takes, so the mode a
  // trade fixed survives a crash before SaveRow. True when the statement ran.
  bool SaveFundTradeMode() const;

  CAssetDetails* GetDetails() const { return m_details.get(); }
  CAssetDetails* GetBackupDetails() const { return m_backupDetails.get(); }

 private:
  friend class FundTradeModeGuard;

  // LoadDetails, LoadEventTableNames and LoadSettingTableNames in turn, each
  // failure logged with its key.
  bool LoadTables();

  CString m_name;        // F_ACCOUNT
  CString m_detailKey;   // F_ACCOUNTDETAIL
  CString m_eventKey;    // F_ASSETCHANGEEVENT
  CString m_settingKey;  // F_SETTING
  int m_createDate = 0;
  int m_createTime = 0;
  CString m_creator;
  int m_modifyDate = 0;
  int m_modifyTime = 0;
  int m_lastVisitDate = 0;
  int m_lastVisitTime = 0;
  CString m_lastVisitor;
  int m_fundTradeMode = 0;  // F_TYPE: 0 not fixed, 1 ETF/LOF as listed, 2 as open-end funds
  std::unique_ptr<CAssetDetails> m_details;
  std::unique_ptr<CAssetDetails> m_backupDetails;
  std::array<CString, kEventTableCount> m_eventTables;
  std::array<CString, kSettingTableCount> m_settingTables;
};

// Puts the account's fund trade mode back to its value at construction when
// the scope ends without Keep(). The trade rows organized for a change fix
// the mode before the ledger has taken the change, and a change the ledger
// refuses leaves the mode as it was. A null account is allowed.
class FundTradeModeGuard {
 public:
  explicit FundTradeModeGuard(CAssetAccount* account)
      : m_account(account), m_mode(account ? account->m_fundTradeMode : 0) {}
  ~FundTradeModeGuard() {
    if (m_account) m_account->m_fundTradeMode = m_mode;
  }
  FundTradeModeGuard(const FundTradeModeGuard&) = delete;
  FundTradeModeGuard& operator=(const FundTradeModeGuard&) = delete;
  // The ledger took the change: the mode its rows fixed stays.
  void Keep() { m_account = nullptr; }

 private:
  CAssetAccount* m_account;
  int m_mode;
};

// Fixes or checks how ETFs and LOFs are traded under the fund trade mode
// `mode`: mode 0 becomes 1 for a listed-fund buy or sell (codes 9, 10), else
// 2; mode 1 refuses every other code, mode 2 refuses 9 and 10. Any other
// security, or one the data layer does not know, is true and changes nothing.
// A dialog checking several trades before any is recorded runs it on a copy.
bool FixFundTradeMode(int& mode, int eventTypeCode, int securityId);

}  // namespace Qn::AM::LC
