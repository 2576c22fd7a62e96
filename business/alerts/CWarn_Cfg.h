#pragma once
// The user's price alerts on funds with three settings, kept in
// "\warncfg.dat" of the user's warning folder, and the history of their hits
// in "\warnresult.dat" there. Both files are archives of plain values: an
// int32 count, the settings (alert file only), then the records in their
// 113-byte form (CStockWarn).
//
// The alert settings dialog owns one object: the constructor loads the
// alerts, the dialog edits them through the public members and saves. A
// checking caller calls Check at a fixed beat of 20 seconds.
//
// A file that cannot be opened, is shorter than its count promises or has a
// negative count reads as false and changes nothing.
#include <cstdint>
#include <vector>

#include "business/alerts/CStockWarn.h"
#include "platform/base/CString.h"

namespace Qn::Core {
class Table;
}

namespace Qn::Business {

class CWarn_Cfg {
 public:
  struct Settings {
    int32_t m_nInterval = 20;  // seconds between checks: 20, 60 or 300
    int32_t m_nDuration = 5;   // seconds: 5, 10 or 20
    bool m_bSound = false;
  };
  // Each call of Check stands for this many seconds.
  static constexpr int32_t kBeatSeconds = 20;

  // Empty lists and default settings, then Load().
  CWarn_Cfg();
  CWarn_Cfg(const CWarn_Cfg&) = default;
  CWarn_Cfg& operator=(const CWarn_Cfg&) = default;
  virtual ~CWarn_Cfg() = default;

  // Reads "\warncfg.dat" into the alerts and the settings.
  bool Load();
  // Reads a record file (no settings) named relative to the warning folder.
  bool Load(std::vector<CStockWarn>& list, CString name);
  // Writes "\warncfg.dat" and clears modified.
  bool Save();
  // Writes a record file, only when modified (false otherwise); clears it.
  bool Save(std::vector<CStockWarn> list, CString name);

  // Rereads the alerts and, when the pacing lets the call through, checks
  // every alert that is not stopped against its fund's latest NAV: one row
  // (name, message) per hit in `out`, the further of each kind of hit kept
  // per security in "\warnresult.dat". Always false (the hits are in `out`).
  bool Check(Core::Table& out);
  // Sets modified; false when the security has an alert already.
  bool AddNewSample(int securityId);
  // False for an index outside the list.
  bool DeleteSample(int index);
  // The hit history as a text table of 12 columns under a title row; false,
  // with the title row only, when the file cannot be read. Hits of a
  // security that does not exist are left out.
  bool LoadResult(Core::Table& out);
  void NotifyChange() { m_bChangeNotice = true; }

  bool m_bModified = false;
  std::vector<CStockWarn> m_vecWarn;    // the alerts, in list order
  std::vector<CStockWarn> m_vecResult;  // the hit history as LoadResult read it
  Settings m_settings;
  int32_t m_nLastInterval = 0;  // the interval the last check saw
  int32_t m_nCountdown = 0;     // seconds until the next real check
  bool m_bChangeNotice = false;

 private:
  enum class Kind { High, Low, Change };
  // Whether the pacing lets this call check.
  bool DueNow();
  // Keeps the further hit of a kind per security in `history`.
  void Record(std::vector<CStockWarn>& history, int32_t securityId, Kind kind, double value);
};

}  // namespace Qn::Business
