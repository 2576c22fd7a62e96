#pragma once
// The fund-portfolio alerts: portfolios of funds (each holding a start date
// and units) with a lower and an upper bound on the portfolio's return in
// percent. The configuration is "\Fund_warncfg.xml" of the user's warning
// folder; the hits of a day go to the result file "\yyyymmdd.xml" there.
//
// Configuration: a root (written "Data") with Config (last: pop-up seconds,
// pause), Warn (Fund per portfolio: id, name, stop; Item per bound: id 1
// lower / 2 upper, limit in percent) and WarnSub (Fund per portfolio: id;
// Item per holding: id, date yyyymmdd, value = units). The n-th element Fund
// of Warn and of WarnSub are one portfolio: only elements are counted, so
// comments and layout do not break the pairs.
//
// The main window runs Alert on its message WM_CHECK_FUND_WARNINGS, shows the
// current hits for the pop-up seconds and then moves the day's hits into the
// result file (SaveResult). The settings dialog edits the two node members
// in place and saves them (SaveExt). Everything runs on the UI thread.
#include <map>
#include <set>

#include "core/table/Table.h"
#include "data/xml/CXmlNodeWrapper.h"
#include "platform/base/CString.h"

namespace Qn::Business {

class FundDeriveData;

class CFundWarn_Cfg {
 public:
  // Columns of both hit tables (text): the key is "%s|%d|%s" of portfolio
  // name, day yyyymmdd and message.
  enum HitColumn : uint32_t { kHitName, kHitMessage, kHitLimit, kHitFunds, kHitDate, kHitKey, kHitColumns };

  // The process-wide instance, made on first use, destroyed at exit.
  static CFundWarn_Cfg* GetInstance();

  CFundWarn_Cfg(const CFundWarn_Cfg&) = default;
  CFundWarn_Cfg& operator=(const CFundWarn_Cfg&) = default;
  virtual ~CFundWarn_Cfg() = default;

  // The keys of today's result file become the recorded keys.
  void LoadFlag();
  // Reads the configuration into the members; the Warn element's XML text,
  // empty (with empty nodes) when the file does not load.
  CString LoadExt();
  CString LoadExt(CString path);
  // Writes the configuration, adding Config, Warn or WarnSub where the file
  // lacks them; true when the document was saved.
  bool SaveExt();
  bool SaveExt(CString path);
  void NotifyChange() { m_bChanged = true; }
  // Checks every portfolio's return against its bounds; true when a new hit
  // was recorded (in both hit tables). A portfolio whose data is missing is
  // skipped, with a line in the system log.
  bool Alert();
  // The records of a result file as five text columns (name, description,
  // limit, fundnames, date). An empty name is today's file; any other name
  // must be "yyyymmdd.xml", with or without a leading backslash.
  bool LoadRes(Core::Table& table, CString name);
  // Moves the first `count` rows (0 or too many: all) into the result file
  // as Records before the existing ones; the rows leave the table only when
  // the file was saved. A result file that does not parse is kept as
  // "<name>.bad" and started anew. Names as for LoadRes.
  bool SaveResult(Core::Table& table, int count, CString name);
  bool SaveResult() { return SaveResult(m_dayHits, 0, CString()); }

  Data::CXmlNodeWrapper m_warnNode;  // Warn: portfolios and bounds
  Data::CXmlNodeWrapper m_subNode;   // WarnSub: holdings
  Core::Table m_curHits;             // hits of the latest check
  Core::Table m_dayHits;             // hits not yet in a result file
  std::set<CString> m_keys;          // keys recorded on the current day
  int m_nLast = 5;                   // pop-up seconds
  int m_nPause = 0;                  // nonzero suspends the checks
  int m_nDay = 0;                    // yyyymmdd of the keys and the day's hits
  bool m_bBusy = false;
  bool m_bChanged = true;                 // reread the configuration before the next check
  std::map<int, int> m_disclosureStarts;  // fund id -> first NAV disclosure date

 protected:
  // Today's day, both hit tables with their text columns, then LoadFlag.
  // Protected so that a test can make instances of its own.
  CFundWarn_Cfg();

 private:
  // One portfolio's check, counting its new hits; false when its data is
  // missing (logged) or its value is 0.
  bool CheckPortfolio(FundDeriveData& growth, Data::CXmlNodeWrapper& portfolio, Data::CXmlNodeWrapper& holdings,
                      int today, int& newHits);
  // Appends a new hit to both hit tables unless its key is recorded.
  bool RecordHit(const CString& name, const CString& message, const CString& limit, const CString& funds,
                 int today);
};

}  // namespace Qn::Business
