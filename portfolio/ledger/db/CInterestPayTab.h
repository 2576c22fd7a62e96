#pragma once
// The days on which an account's accrued cash interest is paid in. A row
// remarked "PER_YEAR" recurs every year on its month and day; any other row
// is a one-off date. A new table starts with the 20th of March, June,
// September and December of the server's current year, all yearly.
#include <cstdint>
#include <vector>

#include "portfolio/ledger/db/CDataTab.h"

namespace Qn::AM::GL {

// The remark of a yearly payment day.
inline constexpr const char16_t* kInterestPayYearly = u"PER_YEAR";

struct CInterestPayTabRow {
  int32_t date = 0;  // yyyymmdd
  CString remark;
};

class CInterestPayTab : public CDataTab {
 public:
  CInterestPayTab() = default;
  explicit CInterestPayTab(const CString& tableName) : CDataTab(tableName) {}

  void GetColDefs(CTableDef& def) const override;
  CString GetNamePrefix() const override { return u"IPay_"; }
  // Y0320, Y0620, Y0920 and Y1220 of the server date's year Y, each yearly; a
  // failed insert empties the table again and answers false.
  bool InsertDefaultRows() override;

  // Both refused for a date of 0 or less.
  bool Insert(const CInterestPayTabRow& row);
  bool Delete(int32_t date);
  // Appends month * 100 + day of each yearly row, by stored date.
  bool SelectYearlyDays(std::vector<int>& days) const;
  // Appends the whole date of each other row, by date, also of a row whose
  // remark is NULL.
  bool SelectFixedDays(std::vector<int>& days) const;
};

}  // namespace Qn::AM::GL
