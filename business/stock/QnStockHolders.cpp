// The shareholder statistics: share-capital and holder records as the
// loaders leave them in table A, and the top-ten holders of given stocks.
#include <vector>

#include "business/stat/StatProgress.h"
#include "business/stock/QnStock.h"
#include "business/stock/StockTables.h"
#include "core/table/RowSelection.h"
#include "data/securities/LogicalBusiness.h"
#include "data/securities/Security.h"

namespace Qn::Business {

// One of the two top-ten forms: its progress text, its indicators over
// (company, report date, rank) and, after the label columns went in, the
// column of the rank code, how to read it, the holder name and the
// percentages; after the code column and the company column went out, the
// double column that becomes int.
struct TopTenForm {
  const char16_t* text;
  std::vector<int32_t> indicators;
  uint32_t codeCol;
  bool byteCode;
  uint32_t nameCol;
  std::vector<uint32_t> percentCols;
  int sharesCol;
};

namespace {

const TopTenForm kAllHolders{u"十大股东统计...", {30600018, 30600019, 30600020, 30600021, 30600023, 30600024, 30600025},
                             7, true, 5, {12}, 8};
const TopTenForm kTradableHolders{u"十大流通股东统计...",
                                  {30600026, 30600027, 30600028, 30600030, 30600033, 30600035},
                                  7, false, 5, {10, 11}, 7};

constexpr uint32_t kRecordDateCol = 3;  // the first indicator, before the labels

// The words of a keyword search: blanks, however many, separate them.
std::vector<CString> Words(CString text) {
  while (text.Replace(u"  ", u" ") > 0) {
  }
  std::vector<CString> words;
  int start = 0;
  for (CString word = text.Tokenize(u" ", start); start >= 0; word = text.Tokenize(u" ", start))
    if (!word.IsEmpty())
      words.push_back(word);
  return words;
}

}  // namespace

const std::vector<int32_t>& QnStock::VariantShareIndicators() {
  static const std::vector<int32_t> ids{30300014, 30300019};
  return ids;
}

const std::vector<int32_t>& QnStock::TenShareHolderIndicators() {
  static const std::vector<int32_t> ids{30100019, 30100014, 30100011, 30100012, 30100013,
                                        30100022, 30100023, 30300019, 30300014};
  return ids;
}

const std::vector<int32_t>& QnStock::TenTradableHolderIndicators() {
  static const std::vector<int32_t> ids{30100025, 30100018, 30100015, 30100016, 30100017,
                                        30100028, 30100029, 30100024, 30300019, 30300014};
  return ids;
}

bool QnStock::TableAHolds(const std::vector<int32_t>& indicators) const {
  if (m_tableA.GetColCount() != indicators.size() + 2 || m_tableA.GetParameterCount() != 2)
    return false;
  for (size_t n = 0; n < indicators.size(); ++n)
    if (m_tableA.GetIID(static_cast<uint32_t>(n + 2)) != static_cast<uint32_t>(indicators[n]))
      return false;
  return true;
}

bool QnStock::SelectLoadedRecords(const std::vector<int32_t>& indicators, bool reload, int from, int to,
                                  const std::set<int>& ids, Core::Table_Indicator& out, uint32_t dateCol) {
  if (to < from)
    return false;
  // Table A may hold another loader's records: those are reloaded too.
  if (reload || !TableAHolds(indicators))
    LoadAllRecords(indicators);
  if (m_tableA.GetRowCount() == 0)
    return false;
  Core::Table_Indicator dated = StockTables::InRange(m_tableA, dateCol, from, to);
  if (ids.empty())
    out.Clone(dated);
  else
    out.Clone(StockTables::InSet(dated, 0, std::set<int32_t>(ids.begin(), ids.end())));
  return true;
}

bool QnStock::StatVariantShare(bool reload, int from, int to, std::set<int>& ids, Core::Table_Indicator& out) {
  return SelectLoadedRecords(VariantShareIndicators(), reload, from, to, ids, out, 1);
}

bool QnStock::StatTenShareHolders(bool reload, int from, int to, std::set<int>& ids, Core::Table_Indicator& out,
                                  bool tradable, bool bySecondDate) {
  return SelectLoadedRecords(tradable ? TenTradableHolderIndicators() : TenShareHolderIndicators(), reload, from,
                             to, ids, out, bySecondDate ? 2 : 1);
}

int QnStock::GetTopTenShareHolder(Core::Table_Indicator& out, std::set<int>& ids, int from, int to,
                                  const CString& holder, bool allDates, int exactMatch) {
  return TopTenHolders(kAllHolders, out, ids, from, to, holder, allDates, exactMatch);
}

int QnStock::GetTopTenShareHolder_Tradable(Core::Table_Indicator& out, std::set<int>& ids, int from, int to,
                                           const CString& holder, bool allDates, int exactMatch) {
  return TopTenHolders(kTradableHolders, out, ids, from, to, holder, allDates, exactMatch);
}

int QnStock::TopTenHolders(const TopTenForm& form, Core::Table_Indicator& out, const std::set<int>& ids, int from,
                           int to, const CString& holder, bool allDates, int exactMatch) {
  StatProgress progress(form.text, StatProgress::Cancel::None, true, kStatTimer);
  if (!LoadAllRecords(form.indicators, 3))
    return 0;
  std::vector<int> companies;
  TransObjectToSecIns(std::set<int>(ids.begin(), ids.end()), companies, 2);
  out.Clear();
  Core::Table_Indicator result = StockTables::InVector(m_tableA, 0, {companies.begin(), companies.end()});
  if (!allDates)
    result = StockTables::InRange(result, kRecordDateCol, from, to);
  if (result.GetRowCount() == 0) {
    out.CopyColumnInfoFrom(m_tableA);
    progress.SetFraction(1.0);
    return 0;
  }
  progress.SetFraction(0.6);
  CString wanted = holder;
  wanted.Trim();
  if (!wanted.IsEmpty()) {
    // Both forms look for the holder in the name column.
    const uint32_t nameCol = form.nameCol;
    const std::vector<CString> words = Words(wanted);
    StockTables::KeepRows(result, [&](uint32_t row) {
      CString name;
      result.GetCellString(nameCol, row, name);
      if (exactMatch != 0)
        return name == wanted;
      for (const CString& word : words)
        if (name.Find(word.GetString()) < 0)
          return false;
      return true;
    });
    if (result.GetRowCount() == 0)
      return 0;
  }
  result.InsertCol(1, Core::dtype_int4, false);
  result.InsertCol(2, Core::dtype_val_string, false);
  result.InsertCol(3, Core::dtype_val_string, false);
  // Ids without a security are left out rather than spoiling the result.
  LabelByCompany(result, ids);
  constexpr uint32_t kRankCol = 5;  // the third parameter, after the labels
  for (uint32_t row = 0; row < result.GetRowCount(); ++row) {
    int32_t code = StockTables::IntAt(result, form.codeCol, row);
    if (form.byteCode) {
      uint8_t byte = 0;
      result.GetCell(form.codeCol, row, byte);
      code = byte;
    }
    result.SetCell(kRankCol, row, code);
  }
  for (const uint32_t col : form.percentCols)
    StockTables::Scale(result, col, 100.0);
  result.DeleteCol(form.codeCol, 1);
  result.DeleteCol(0, 1);
  out.Clone(result);
  ChangeDoubleColToInt(out, form.sharesCol);
  progress.SetFraction(1.0);
  return 1;
}

}  // namespace Qn::Business
