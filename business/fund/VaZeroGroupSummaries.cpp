// Group summaries of a per-fund result in table A: one row per fund company,
// fund style and custodian bank, and one for the whole sample, each holding
// the first fund's cells and the sums of the double columns over the group.
#include <map>

#include "business/fund/VaZero.h"
#include "business/indicators/IndicatorFile.h"
#include "core/table/NoValue.h"
#include "data/dictionary/Collection.h"
#include "data/dictionary/FunctionDataManager.h"
#include "data/securities/Security.h"

namespace Qn::Business {

namespace {

// Folds table A into group rows and appends them to the caller's table. StatisticsOnType builds
// the fund-to-group lookup in m_statTable, then has StatisticOnType fill a work table for a chosen
// kind, labels its rows and appends it. A group's first fund goes in through CopyRow and later
// ones through PlusRow, which both refuse tables of differing layout.
constexpr int kCompanyKind = 1, kStyleKind = 2, kCustodianKind = 3, kTotalKind = 4;
constexpr uint32_t kFirstSummedCol = 3;  // id, group id and table A's first column are copied, not summed

bool SameLayout(const Core::Table& a, const Core::Table& b) {
  if (a.GetColCount() != b.GetColCount()) return false;
  for (uint32_t col = 0; col < a.GetColCount(); ++col)
    if (a.GetColType(col) != b.GetColType(col)) return false;
  return true;
}

// Integer and text columns fail this test, so a group row keeps its first fund's values there.
bool IsDouble(Core::tagDataType type) { return type == Core::dtype_double || type == Core::dtype_decimal; }

// The lookup table's column of a group kind.
int LookupColumn(int kind) { return kind == kCompanyKind ? 2 : kind == kStyleKind ? 4 : 3; }

}  // namespace

// The checks come before the first write, so a refused call leaves dst untouched. Negative indices
// are tested before the casts, which would turn them into huge row numbers.
bool VaZero::CopyRow(Core::Table_Indicator& dst, Core::Table_Indicator& src, int dstRow, int srcRow) {
  if (!SameLayout(dst, src) || dstRow < 0 || srcRow < 0 || uint32_t(dstRow) >= dst.GetRowCount() ||
      uint32_t(srcRow) >= src.GetRowCount())
    return false;
  Core::VariantData value;
  for (uint32_t col = 0; col < src.GetColCount(); ++col) {
    src.GetCell(col, uint32_t(srcRow), value);
    dst.SetCell(col, uint32_t(dstRow), value);
  }
  return true;
}

bool VaZero::PlusRow(Core::Table_Indicator& dst, Core::Table_Indicator& src, int dstRow, int srcRow) {
  if (!SameLayout(dst, src) || dstRow < 0 || srcRow < 0 || uint32_t(dstRow) >= dst.GetRowCount() ||
      uint32_t(srcRow) >= src.GetRowCount())
    return false;
  for (uint32_t col = kFirstSummedCol; col < src.GetColCount(); ++col) {
    if (!IsDouble(src.GetColType(col))) continue;
    double sum = Core::NOVALUE_DOUBLE, add = Core::NOVALUE_DOUBLE;
    dst.GetCell(col, uint32_t(dstRow), sum);
    src.GetCell(col, uint32_t(srcRow), add);
    // A missing figure does not spoil the sum: none and 2 give 2, and 2 and none stay 2.
    if (Core::IsNoValue(add)) continue;
    dst.SetCell(col, uint32_t(dstRow), Core::IsNoValue(sum) ? add : sum + add);
  }
  return true;
}

// work must arrive with table A's columns plus an int column at 1. The same column is put into
// table A here, or SameLayout would fail and nothing be copied. No path returns before the
// DeleteCol that restores table A for the next kind.
bool VaZero::StatisticOnType(Core::Table_Indicator& work, int type) {
  m_tableA.InsertCol(1, Core::dtype_int4, false);
  bool complete = true;
  if (type >= kCompanyKind && type <= kCustodianKind) {
    std::map<int, uint32_t> lookup;  // fund entity to its first lookup row
    for (uint32_t row = 0; row < m_statTable.GetRowCount(); ++row) {
      int id = 0;
      m_statTable.GetCell(0, row, id);
      lookup.emplace(id, row);
    }
    std::map<int, uint32_t> groupRow;
    for (uint32_t row = 0; row < m_tableA.GetRowCount(); ++row) {
      // The lookup is by entity, which a fund's further share classes share.
      int id = 0;
      m_tableA.GetCell(0, row, id);
      // GetSecurityNow leaves the fund it finds in m_pSecurity. An id without a security is looked
      // up as it stands.
      if (GetSecurityNow(id)) id = m_pSecurity->GetSecurity1Id();
      const auto found = lookup.find(id);
      if (found == lookup.end()) {
        complete = false;  // left out of this kind's groups
        continue;
      }
      int group = 0;
      m_statTable.GetCell(uint32_t(LookupColumn(type)), found->second, group);
      // The row count before AddRow is the new row's index: with 2 rows present, a new group lands
      // in row 2. Groups thus follow the order in which table A first meets them.
      const auto [at, fresh] = groupRow.try_emplace(group, work.GetRowCount());
      if (fresh) {
        work.AddRow(1);
        CopyRow(work, m_tableA, int(at->second), int(row));
        // Set after CopyRow, which has just copied table A's unfilled group column over this cell.
        work.SetCell(1, at->second, group);
      } else {
        PlusRow(work, m_tableA, int(at->second), int(row));
      }
    }
  } else if (type == kTotalKind && m_tableA.GetRowCount() > 0) {
    const uint32_t total = work.GetRowCount();
    work.AddRow(1);
    CopyRow(work, m_tableA, int(total), 0);
    for (uint32_t row = 1; row < m_tableA.GetRowCount(); ++row) PlusRow(work, m_tableA, int(total), int(row));
  }
  m_tableA.DeleteCol(1, 1);
  return complete;
}

// Judges a group by its member with the smallest id, since the set is ordered. A later match
// replaces an earlier one: a fund that is both pure bond and currency is named 货币型. With no match
// the name is empty.
CString VaZero::StyleNameOfGroup(int groupId) {
  std::set<int> members;
  m_pFunctionDataManager->GetItems(groupId, members, true, false);
  if (members.empty() || !GetSecurityNow(*members.begin())) return CString();
  Data::Security& fund = *m_pSecurity;
  CString name;
  if (fund.IsFundStyle_StockActive() || fund.IsFundStyle_StockSteady() || fund.IsFundStyle_StockIndex() ||
      fund.IsFundStyle_StockIndexEnhance())
    name = u"股票型";
  if (fund.IsFundStyle_FlexibleCombination() || fund.IsFundStyle_FundCombination() ||
      fund.IsFundStyle_CareCombination() || fund.IsFundStyle_PreserCombination() ||
      fund.IsFundStyle_SpecialCombination())
    name = u"混合型";
  if (fund.IsFundStyle_PureBond() || fund.IsFundStyle_LeanBond()) name = u"债券型";
  if (fund.IsFund_Currency()) name = u"货币型";
  if (fund.IsFund_Breakeven()) name = u"保本型";
  if (fund.IsFundStyle_Unknown()) name = u"未知类型";
  return name;
}

// Bit 0 of flags asks for the fund rows, bits 1 to 4 for company, style, custodian and total: 18
// is 2 + 16, companies and the total. out must come in with table A's columns, as the work tables
// take their layout from it.
bool VaZero::StatisticsOnType(Core::Table_Indicator& out, int flags) {
  // The lookup: fund id, then the company, custodian and style group ids at 2, 3 and 4.
  m_statTable.Clear();
  m_indicatorList.clear();
  std::vector<int> ids = {30001016, 30001020, 30001021, 30001232};
  IndicatorFile::GetInstance()->SetIWAP(m_indicatorList, ids);
  m_indicatorList.StatFull();
  Core::Table_Indicator& found = m_indicatorList.GetTableIndicator();
  if (found.GetRowCount() > 0)
    m_statTable.Clone(found);
  else
    m_statTable.CopyColumnInfoFrom(found);
  // The right column goes first, so that index 0 still means the same column.
  m_statTable.DeleteCol(2, 1);
  m_statTable.DeleteCol(0, 1);

  Core::Table_Indicator works[4];
  for (Core::Table_Indicator& work : works) work.CopyColumnInfoFrom(out);
  out.Clear();
  if (flags & 1) {
    if (m_tableA.GetRowCount() > 0)
      out.Clone(m_tableA);
    else
      out.CopyColumnInfoFrom(m_tableA);
    IdColToNameAndCode(out, 0, 1, 0);
  } else {
    out.CopyColumnInfoFrom(m_tableA);
    out.InsertCol(1, Core::dtype_val_string, false);
    out.InsertCol(2, Core::dtype_val_string, false);
  }
  bool complete = true;
  const int kinds[] = {kCompanyKind, kStyleKind, kCustodianKind, kTotalKind};
  for (int i = 0; i < 4; ++i) {
    if (!(flags & (2 << i))) continue;
    Core::Table_Indicator& work = works[i];
    work.InsertCol(1, Core::dtype_int4, false);
    // The call stands left of &&, so a kind is still built after an earlier one came out
    // incomplete.
    complete = StatisticOnType(work, kinds[i]) && complete;
    // These wait until after the summing, which needs the work table laid out like table A. Once
    // the group column is dropped, they sit at 1 and 2, as the text columns in out do.
    work.InsertCol(2, Core::dtype_val_string, false);
    work.InsertCol(3, Core::dtype_val_string, false);
    for (uint32_t row = 0; row < work.GetRowCount(); ++row) {
      int group = 0;
      work.GetCell(1, row, group);
      CString name, kind;
      if (kinds[i] == kStyleKind) {
        name = StyleNameOfGroup(group);
        kind = u"基金风格";
      } else if (kinds[i] == kTotalKind) {
        name = u"样本汇总";
        kind = u"全部样本";
      } else {
        const Data::Collection* collection = m_pFunctionDataManager->GetCollection(group);
        name = collection ? collection->GetName() : CString(u"-");
        kind = kinds[i] == kCompanyKind ? u"基金公司" : u"托管银行";
      }
      work.SetCell(2, row, name);
      work.SetCell(3, row, kind);
    }
    work.DeleteCol(1, 1);
    out.AppendTableByRow(work, false);
  }
  return complete;
}

}  // namespace Qn::Business
