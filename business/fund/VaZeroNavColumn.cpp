// The unit NAV of each row's fund entity or company at the row's report date.
#include <map>

#include "business/fund/VaZero.h"
#include "data/securities/LogicalBusiness.h"
#include "data/securities/Security.h"

namespace Qn::Business {

namespace {

// Fills one column of a caller's table by joining it to a separately loaded NAV table on entity id
// and report date. The loaded rows go into a map under one combined key, and each table row is
// looked up there once its security id is exchanged for the kind of id the loaded rows use. Rows
// without a match keep the value they had.
constexpr int32_t kReportNav = 30901140;

// Entity id and report date in one key.
int64_t NavKey(int id, int date) { return static_cast<int64_t>(id) * 100000000 + date; }

}  // namespace

bool VaZero::InsertColOfNAV(Core::Table_Indicator& table, int valueCol, int idCol, int dateCol) {
  const auto inRange = [&table](int col) { return col >= 0 && static_cast<uint32_t>(col) < table.GetColCount(); };
  if (!inRange(valueCol) || !inRange(idCol) || !inRange(dateCol))
    return false;

  Core::Table_Indicator nav;
  for (int i = 0; i < 3; ++i)
    nav.AddParameterColumn(Core::dtype_int4, false);
  if (!m_pLogicalBusiness->SetIndicatorIntoTable(GetIndicatorDataNow(kReportNav), m_parameterColumns, 3, nav))
    return false;
  m_pLogicalBusiness->GetData(nav, true, nullptr);
  // Must run before the map is built, because column 1 becomes the date part of each key.
  TransReportDateToNormal(nav, 1);

  std::map<int64_t, double> values;
  for (uint32_t row = 0; row < nav.GetRowCount(); ++row) {
    int id = 0;
    int date = 0;
    double value = 0;
    nav.GetCell(0, row, id);
    nav.GetCell(1, row, date);
    nav.GetCell(2, row, value);
    // On a repeated id and date, emplace keeps the first row's value.
    values.emplace(NavKey(id, date), value);
  }
  int lastId = 0;
  if (nav.GetRowCount() > 0)
    nav.GetCell(0, nav.GetRowCount() - 1, lastId);
  // The last row alone decides the kind of id for the whole table.
  const bool institutions = lastId >= kFirstInstitutionId;

  for (uint32_t row = 0; row < table.GetRowCount(); ++row) {
    int id = 0;
    int date = 0;
    table.GetCell(idCol, row, id);
    table.GetCell(dateCol, row, date);
    if (id < kLastSecurityId && GetSecurityNow(id))
      id = institutions ? m_pSecurity->GetInstitutionId() : m_pSecurity->GetSecurity1Id();
    if (const auto value = values.find(NavKey(id, date)); value != values.end())
      table.SetCell(valueCol, row, value->second);
  }
  return true;
}

}  // namespace Qn::Business
