/*
 * Keeps the interest payment days as whole yyyymmdd integers and splits them on reading by their
 * remark. The two selectors use complementary conditions on F_REMARK, so a stored row turns up in
 * one list or the other, and both pass through AppendPayDates.
 */
#include "portfolio/ledger/db/CInterestPayTab.h"

#include "platform/base/NumberParse.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"

namespace Qn::AM::GL {
namespace {

// Appends each row's F_DATE, or only its month and day.
void AppendPayDates(const CQnAMRecordSet& result, bool monthDay, std::vector<int>& days) {
  for (int row = 0; row < result.GetRowCount(); ++row) {
    const int date = ParseDecimalLong(result.GetValue(u"F_DATE", row).View());
    // The remainder drops the year: 20120320 % 10000 is 320, the 20th of March.
    days.push_back(monthDay ? date % 10000 : date);
  }
}

}  // namespace

void CInterestPayTab::GetColDefs(CTableDef& def) const {
  def.SetTableName(GetTableName());
  def.columns.SetSize(2);
  def.columns[0].Set(u"F_DATE", kColInteger, 4);
  def.columns[0].primaryKey = 1;
  def.columns[1].Set(u"F_REMARK", kColVarChar, 255);
}

bool CInterestPayTab::Insert(const CInterestPayTabRow& row) {
  if (row.date <= 0) return false;
  return ExecuteOnTable(u"Insert Into %s (F_DATE,F_REMARK) Values \t\t\t\t\t (?,?)", {row.date, row.remark});
}

bool CInterestPayTab::Delete(int32_t date) {
  if (date <= 0) return false;
  return ExecuteOnTable(u"Delete From %s Where F_DATE=?", {date});
}

bool CInterestPayTab::SelectYearlyDays(std::vector<int>& days) const {
  CQnAMRecordSet result;
  if (!QueryOnTable(u"select * from %s Where F_REMARK = ? order by F_DATE", {CString(kInterestPayYearly)}, result))
    return false;
  // Sorting is by full date, before the year is cut off, so rows 20111220 and 20120320 come out as
  // 1220, 320.
  AppendPayDates(result, true, days);
  return true;
}

bool CInterestPayTab::SelectFixedDays(std::vector<int>& days) const {
  CQnAMRecordSet result;
  // A NULL remark compares as neither equal nor unequal, and such a row is a
  // one-off day as much as one remarked "".
  if (!QueryOnTable(u"select * from %s Where F_REMARK IS NULL OR F_REMARK <> ? order by F_DATE",
                    {CString(kInterestPayYearly)}, result))
    return false;
  AppendPayDates(result, false, days);
  return true;
}

bool CInterestPayTab::InsertDefaultRows() {
  // F_DATE is the key, so leftover rows with the same dates would make the inserts fail.
  DeleteAll();
  // Integer division keeps the year: 20120304 gives 2012, and 2012 * 10000 + 320 is 20120320.
  const int32_t year = GetServerDate() / 10000;
  for (int32_t monthDay : {320, 620, 920, 1220}) {
    if (!Insert({year * 10000 + monthDay, kInterestPayYearly})) {
      DeleteAll();
      return false;
    }
  }
  return true;
}

}  // namespace Qn::AM::GL
