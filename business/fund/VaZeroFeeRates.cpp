// The fee schedules of listed funds from the fee-rate indicator table: every
// version announced within a key range, or each fund's latest, narrowed to
// the fee kinds of a mask.
#include <set>
#include <unordered_map>
#include <vector>

#include "business/fund/RowCopies.h"
#include "business/fund/SummaryColumns.h"
#include "business/fund/VaZero.h"
#include "business/stat/StatProgress.h"
#include "core/table/NoValue.h"
#include "core/table/RowSelection.h"
#include "data/securities/LogicalBusiness.h"
#include "data/securities/SecurityQuotation.h"
#include "platform/mfc/AfxMessageBox.h"

namespace Qn::Business {

namespace {

using Core::dtype_byte;
using Core::dtype_int4;
using Core::dtype_val_string;

constexpr int32_t kFeeIndicators[] = {31000001, 31000002, 31000003, 31000004, 31000006, 31000007};
constexpr uint32_t kKeyColumns = 5;
// Columns of the work table: the keys, then the indicators in order.
constexpr uint32_t kFundCol = 0, kSerialCol = 1, kKindCol = 2, kVersionCol = 5;

// The fee kinds of the mask: bit 0 subscription (0), bit 1 purchase (1),
// bit 2 redemption (2); empty for a mask outside 1 to 7.
std::set<uint8_t> KindsOf(int mask) {
  std::set<uint8_t> kinds;
  if (mask < 1 || mask > 7)
    return kinds;
  for (uint8_t kind = 0; kind < 3; ++kind)
    if (mask & (1 << kind))
      kinds.insert(kind);
  return kinds;
}

CString KindText(uint8_t kind) {
  switch (kind) {
    case 0:
      return u"认购类型";
    case 1:
      return u"申购类型";
    case 2:
      return u"赎回类型";
    default:
      return CString();
  }
}

CString ModeText(const CString& mode) {
  if (mode == u"f")
    return u"前端收费";
  if (mode == u"b")
    return u"后端收费";
  return CString();
}

CString RateText(double rate) { return rate == Core::NOVALUE_DOUBLE || rate == 0 ? CString(u"--") : FormatString(u"%.2f", rate); }

// Each listed fund's rows of its latest version (the largest version key),
// funds in list order. The rows of one fund are found through a map, not a
// scan per fund, and all are copied at once: a copy per fund would grow the
// table ten thousand times.
void SelectLatestVersions(Core::Table& rows, const std::vector<int>& funds, Core::Table& local) {
  Core::MultiSortRule order;
  order.AddRule(kFundCol, true);
  order.AddRule(kVersionCol, false);
  rows.SortInMultiCol(order);
  std::unordered_map<int32_t, std::vector<uint32_t>> rowsOf;
  for (uint32_t row = 0; row < rows.GetRowCount(); ++row)
    rowsOf[CellOf<int32_t>(rows, kFundCol, row)].push_back(row);
  std::vector<uint32_t> selected;
  for (const int fund : funds) {
    const auto found = rowsOf.find(fund);
    if (found == rowsOf.end())
      continue;
    const int32_t latest = CellOf<int32_t>(rows, kVersionCol, found->second.front());
    for (const uint32_t row : found->second)
      if (CellOf<int32_t>(rows, kVersionCol, row) == latest)
        selected.push_back(row);
  }
  const std::vector<uint32_t> columns = AllColumnsOf(rows);
  Core::CopyRows(rows, local, columns.data(), static_cast<uint32_t>(columns.size()), selected);
}

}  // namespace

bool VaZero::StatFundFeeRate(Core::Table_Indicator& result, std::vector<int>& funds, int firstKey, int lastKey,
                             int kindMask, bool latestOnly) {
  StatProgress progress(u"申购赎回费率统计...", StatProgress::Cancel::None, true, kStatTimer);
  Core::Table_Indicator& work = m_tableA;
  work.Clear();
  for (const Core::tagDataType type : {dtype_int4, dtype_int4, dtype_byte, dtype_val_string, dtype_byte})
    work.AddParameterColumn(type, false);
  for (const int32_t id : kFeeIndicators)
    if (!m_pLogicalBusiness->SetIndicatorIntoTable(GetIndicatorDataNow(id), m_parameterColumns, kKeyColumns, work))
      return false;
  if (!m_pLogicalBusiness->GetData(work, true, nullptr) || work.GetRowCount() == 0) {
    progress.SetFraction(1.0);
    return false;
  }

  const std::vector<uint32_t> columns = AllColumnsOf(work);
  const auto count = static_cast<uint32_t>(columns.size());
  result.CopyColumnInfoFrom(work);
  Core::Table_Indicator local;
  local.CopyColumnInfoFrom(work);
  Core::SelectRowsInVector(kFundCol, work, result, columns.data(), count, funds);
  if (result.GetRowCount() == 0) {
    progress.SetFraction(1.0);
    return false;
  }
  if (latestOnly)
    SelectLatestVersions(result, funds, local);
  else
    Core::SelectRowsInRange(kVersionCol, result, local, columns.data(), count, firstKey, lastKey, true);
  if (local.GetRowCount() == 0) {
    progress.SetFraction(1.0);
    return false;
  }
  progress.SetFraction(0.6);

  const std::set<uint8_t> kinds = KindsOf(kindMask);
  if (kinds.empty())
    AfxMessageBox(u"费率类型出错", MB_OK);
  result.CopyColumnInfoFrom(local);
  Core::SelectRowsInSet(kKindCol, local, result, columns.data(), count, kinds);
  Core::MultiSortRule order;
  order.AddRule(kFundCol, true);
  order.AddRule(kSerialCol, false);
  result.SortInMultiCol(order);

  // 0 id, 1 name, 2 code, 3 serial, 4 kind, 5 mode, 6 tier, 7-8 the first two
  // indicators, 9 kind text, 10 mode text, 11 tier, 12-15 the other four, 16 rate text.
  result.InsertCol(1, dtype_val_string, false);
  result.InsertCol(2, dtype_val_string, false);
  result.InsertCol(9, dtype_val_string, false);
  result.InsertCol(10, dtype_val_string, false);
  result.InsertCol(11, dtype_byte, false);
  result.AddCol(dtype_val_string, false);
  // A fund's rows are together: its name and code are read once for them.
  Data::Security* fund = nullptr;
  int32_t fundId = 0;
  CString name, code;
  for (uint32_t row = 0; row < result.GetRowCount(); ++row) {
    const int32_t id = CellOf<int32_t>(result, 0, row);
    if (row == 0 || id != fundId) {
      fundId = id;
      fund = GetSecurityNow(id);
      if (fund) {
        name = fund->GetName();
        code = fund->GetCode(false);
      }
    }
    if (!fund)
      continue;
    result.SetCell(1, row, name);
    result.SetCell(2, row, code);
    result.SetCell(16, row, RateText(CellOf<double>(result, 15, row)));
    result.SetCell(11, row, CellOf<uint8_t>(result, 6, row));
    result.SetCell(9, row, KindText(CellOf<uint8_t>(result, 4, row)));
    result.SetCell(10, row, ModeText(CellOf<CString>(result, 5, row)));
  }
  result.DeleteCol(15, 1);
  result.DeleteCol(3, 4);
  progress.SetFraction(1.0);
  return !kinds.empty();
}

}  // namespace Qn::Business
