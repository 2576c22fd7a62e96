// The unlocking of restricted shares of the stocks' companies.
#include <map>
#include <set>
#include <vector>

#include "business/stat/StatProgress.h"
#include "business/stock/QnStock.h"
#include "business/stock/StockTables.h"
#include "data/securities/SecurityQuotation.h"

namespace Qn::Business {

namespace {

// Table A's columns: the company, the batch, the kind byte, the unlocking
// date, then 30700006, the shares unlocked, 30700009, 30700010, 30700007.
constexpr uint32_t kUnlockDateCol = 3;
constexpr uint32_t kUnlockedSharesCol = 5;

CString Figure(double value) { return FormatString(u"%.2f", value); }

}  // namespace

bool QnStock::StatLimitedShare(std::set<int>& ids, int from, int to, Core::Table_Indicator& out, bool all) {
  StatProgress progress(u"限售股流通统计...", StatProgress::Cancel::None, true, kStatTimer);
  // The first id of each company labels its rows; the later ones get copies.
  const std::map<int32_t, int> labelling = FirstIdOfCompanies(ids);
  std::vector<std::pair<int, int32_t>> further;
  std::set<int32_t> companies;
  for (const auto& [company, id] : labelling)
    companies.insert(company);
  for (const int id : ids)
    if (GetSecurityNow(id) && labelling.at(m_pSecurity->GetInstitutionId()) != id)
      further.emplace_back(id, m_pSecurity->GetInstitutionId());
  if (!LoadAllRecords({30700006, 30700008, 30700009, 30700010, 30700007},
                      {Core::dtype_int4, Core::dtype_int4, Core::dtype_byte, Core::dtype_int4}))
    return false;
  progress.SetFraction(0.6);
  out.Clear();
  out.CopyColumnInfoFrom(m_tableA);
  if (m_tableA.GetRowCount() == 0)
    return true;
  // The companies' rows come grouped by company, each group by unlocking date.
  Core::Table_Indicator dated = all ? m_tableA : StockTables::InRange(m_tableA, kUnlockDateCol, from, to);
  Core::Table_Indicator result = StockTables::InSet(dated, 0, companies);
  result.InsertCol(1, Core::dtype_int4, false);
  result.InsertCol(2, Core::dtype_val_string, false);
  result.InsertCol(3, Core::dtype_val_string, false);
  // 0 company, 1 to 3 the label, 4 batch, 5 kind, 6 date, 7 30700006, 8 shares, 9 to 11 the texts.
  constexpr uint32_t kTexts = 9;
  for (uint32_t col = kTexts; col < kTexts + 3; ++col)
    result.InsertCol(col, Core::dtype_val_string, false);
  for (uint32_t row = 0; row < result.GetRowCount(); ++row) {
    const int id = labelling.at(StockTables::IntAt(result, 0, row));
    Data::SecurityQuotation* stock = GetSecurityNow(id);
    StockTables::Label(result, row, 1, id, *stock);
    const double shares = StockTables::DoubleAt(result, kUnlockedSharesCol + 3, row);
    const float close = stock->GetClosePrice(false);
    result.SetCell(kTexts, row, Figure(shares / 10000));
    result.SetCell(kTexts + 1, row, close < 0 ? CString(u"--") : Figure(close));
    result.SetCell(kTexts + 2, row, close < 0 ? CString(u"--") : Figure(close * shares / 10000));
  }
  result.DeleteCol(kUnlockedSharesCol + 3, 1);
  // 30700006 into the batch's place, the batch behind 30700010.
  result.SwapColumn(4, 7);
  for (uint32_t col = 7; col < 12; ++col)
    result.SwapColumn(col, col + 1);
  for (const auto& [id, company] : further)
    if (GetSecurityNow(id))
      StockTables::CopyCompanyRows(result, 0, company, 1, id, *m_pSecurity);
  result.DeleteCol(0, 1);
  out.Clone(result);
  progress.SetFraction(1.0);
  return true;
}

}  // namespace Qn::Business
