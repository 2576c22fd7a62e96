// Trade prompts: the distribution, share-issue, listing and rights-issue
// records of the stocks' entities in a date window, and one readable line
// per event built from them.
#include <map>
#include <set>
#include <vector>

#include "business/stat/StatProgress.h"
#include "business/stock/QnStock.h"
#include "business/stock/StockTables.h"
#include "data/dictionary/FunctionDataManager.h"
#include "data/securities/LogicalBusiness.h"
#include "data/securities/Security.h"

namespace Qn::Business {

namespace {

// TradePromptRecords does the loading and filtering for four kinds of event, and the
// ColligationTradePrompt methods only supply its indicators, kind codes, date column and entity
// column. BlockTradePrompt runs the four in turn and turns each record into one row with name,
// code, kind, description and security id. Every load overwrites the shared m_tableA, so each
// source hands its rows over in a table of its own. The column numbers used in the descriptions
// depend on the order of the indicator lists.
constexpr uint32_t kPromptKindCol = 4;
constexpr uint32_t kParameterEntity = 1;
constexpr int kDistributionKinds = 18;

// Shared by the issue and listing prompts, which therefore have the same column layout and can
// share one description.
const std::vector<int32_t>& IssueIndicators() {
  static const std::vector<int32_t> ids{30300135, 30300136, 30300145, 30300146, 30300147};
  return ids;
}

// The value formats of the descriptions; "-" for a value out of range.
CString PromptDate(int32_t value) {
  // A date of 0 falls outside the range and becomes "-".
  return value >= 19000000 && value <= 29990000 ? FormatString(u"%d", value) : CString(u"-");
}

CString PromptPlainDate(int32_t value) {
  // The unsigned cast turns negative numbers into huge ones, so a single comparison rejects both
  // ends. Unlike PromptDate, 0 passes and prints as "0".
  return static_cast<uint32_t>(value) <= 29990000u ? FormatString(u"%d", value) : CString(u"-");
}

CString PromptRatio(double value) {
  // The lower bound also catches a NaN, which fails every comparison and so prints "-".
  return value >= 0 && value <= 9999999 ? FormatString(u"%.2f", value) : CString(u"-");
}

CString PromptAmount(double value) {
  // Same format as PromptRatio but with a lower ceiling: 1000000 prints as a ratio and gives "-"
  // here.
  return value >= 0 && value <= 999999 ? FormatString(u"%.2f", value) : CString(u"-");
}

// No ceiling, as issue volumes can be large.
CString PromptNumber(double value) { return value >= 0 ? FormatString(u"%.2f", value) : CString(u"-"); }

}  // namespace

// False means that no entity was found or the load failed, and `out` is then untouched. When
// nothing passes the filters the result is true, with the loaded columns and no rows. dateCol and
// entityCol count in the loaded layout.
bool QnStock::TradePromptRecords(const std::set<int>& ids, int from, int to, Core::Table_Indicator& out, bool all,
                                 const std::vector<int32_t>& indicators, const std::set<int32_t>& kinds,
                                 uint32_t dateCol, uint32_t entityCol) {
  std::set<int> entities;
  if (!TransObjectToSecIns(ids, entities, 1) || entities.empty())
    return false;
  if (!LoadAllRecords(indicators))
    return false;
  out.Clear();
  out.CopyColumnInfoFrom(m_tableA);
  if (m_tableA.GetRowCount() == 0)
    return true;
  // An empty set of kinds switches this filter off instead of matching nothing.
  Core::Table_Indicator kept = kinds.empty() ? m_tableA : StockTables::InSet(m_tableA, kPromptKindCol, kinds);
  if (!all)
    kept = StockTables::InRange(kept, dateCol, from, to);
  if (kept.GetRowCount() > 0)
    out.Clone(StockTables::InSet(kept, entityCol, {entities.begin(), entities.end()}));
  return true;
}

// The window applies to column 5, which the description prints as the registration date. The
// entity sits in column 2 here, not in kParameterEntity.
bool QnStock::ColligationTradePromptFPS(std::set<int> ids, int from, int to, Core::Table_Indicator& out, bool all) {
  return TradePromptRecords(ids, from, to, out, all, {30300159, 30300160, 30300161, 30300164, 30300171, 30300172},
                            {}, 5, 2);
}

// Kinds 1 and 15, windowed by the issue date in column 5.
bool QnStock::ColligationTradePromptFXZF(std::set<int> ids, int from, int to, Core::Table_Indicator& out,
                                         bool all) {
  return TradePromptRecords(ids, from, to, out, all, IssueIndicators(), {1, 15}, 5, kParameterEntity);
}

// Kind 2 from the same indicators, windowed by the listing date in column 6.
bool QnStock::ColligationTradePromptFXSS(std::set<int> ids, int from, int to, Core::Table_Indicator& out,
                                         bool all) {
  return TradePromptRecords(ids, from, to, out, all, IssueIndicators(), {2}, 6, kParameterEntity);
}

bool QnStock::ColligationTradePromptPG(std::set<int> ids, int from, int to, Core::Table_Indicator& out, bool all,
                                       bool byRegisterDate, bool byThirdDate) {
  // The registration date wins if both flags are set; with neither, the window applies to the
  // ex-rights date in column 3.
  const uint32_t dateCol = byRegisterDate ? 2 : byThirdDate ? 10 : 3;
  return TradePromptRecords(
      ids, from, to, out, all,
      {30300149, 30300150, 30300151, 30300152, 30300153, 30300155, 30300158, 30300198, 30300157}, {}, dateCol,
      kParameterEntity);
}

// Adds five columns and appends one row per record, source by source. A source that fails leaves
// its table empty and adds no rows, without failing the run. False is returned only on cancelling.
bool QnStock::BlockTradePrompt(std::set<int> ids, int from, int to, Core::Table_Indicator& out) {
  // The prompt columns follow whatever the caller's table already has.
  const uint32_t first = out.GetColCount();
  for (int col = 0; col < 4; ++col)
    out.AddCol(Core::dtype_val_string, false);
  out.AddCol(Core::dtype_int4, false);
  const CString text = u"交易提示...";
  StatProgress progress(text, StatProgress::Cancel::Offered);
  progress.SetFraction(0.1);
  Data::LogicalBusiness::DoSecurityInsituttion();
  std::map<int, CString> distributionKinds;
  std::map<int, CString> issueKinds;
  GetIndexDat(kDistributionKinds, distributionKinds);
  GetIndexDat(kIssueKinds, issueKinds);
  // Looks up a code and falls back to the given text: nothing for distributions, a general issue
  // label for the others.
  const auto kindText = [](const std::map<int, CString>& texts, int32_t code, const CString& missing) {
    const auto found = texts.find(code);
    return found == texts.end() ? missing : found->second;
  };
  enum Source { kFPS, kFXZF, kFXSS, kPG };
  // Progress after each source, indexed by the enum, so both must keep the same order.
  const double kDone[] = {0.3, 0.6, 0.9, 1.0};
  // Deletes every row, including those the table held on entry; the added columns stay.
  const auto cancel = [&] {
    out.DeleteRow(0, out.GetRowCount());
    progress.SetFraction(1.0);
    progress.SetText(text);
    progress.Hide();
    progress.DisableCancel();
    return false;
  };
  for (const Source source : {kFPS, kFXZF, kFXSS, kPG}) {
    Core::Table_Indicator records;
    if (source == kFPS)
      ColligationTradePromptFPS(ids, from, to, records, false);
    else if (source == kFXZF)
      ColligationTradePromptFXZF(ids, from, to, records, false);
    else if (source == kFXSS)
      ColligationTradePromptFXSS(ids, from, to, records, false);
    else
      ColligationTradePromptPG(ids, from, to, records, false, false, false);
    // Must agree with the entity column that each ColligationTradePrompt method filters on.
    const uint32_t entityCol = source == kFPS ? 2 : kParameterEntity;
    for (uint32_t row = 0; row < records.GetRowCount(); ++row) {
      if (progress.Cancelled())
        return cancel();
      const uint32_t at = out.GetRowCount();
      out.AddRow(1);
      // The entity's lowest security labels the row; an entity without
      // securities leaves the labels empty, a first id without a security
      // leaves the whole row empty.
      std::set<int> items;
      m_pFunctionDataManager->GetItems(StockTables::IntAt(records, entityCol, row), items, true);
      if (!items.empty()) {
        if (!GetSecurityNow(*items.begin()))
          continue;
        out.SetCell(first, at, m_pSecurity->GetSecurity1Name());
        out.SetCell(first + 1, at, m_pSecurity->GetCode(false));
        // The id is stored behind the four texts, so a row can be traced back to its security.
        out.SetCell(first + 4, at, int32_t{*items.begin()});
      }
      CString kind;
      CString description;
      // The column numbers in each branch follow that source's own layout; only the two issue
      // sources share one.
      if (source == kFPS) {
        kind = kindText(distributionKinds, StockTables::IntAt(records, 3, row), CString());
        description = FormatString(u"除权日:%s, 登记日:%s, 送股比率:%s, 派现数额:%s",
                           PromptDate(StockTables::IntAt(records, 4, row)),
                           PromptDate(StockTables::IntAt(records, 5, row)),
                           PromptRatio(StockTables::DoubleAt(records, 6, row)),
                           PromptAmount(StockTables::DoubleAt(records, 7, row)));
      } else if (source == kPG) {
        kind = u"配股";
        description = FormatString(u"除权日:%s, 登记日:%s, 送股比率:%s, 配股价格:%s",
                           PromptDate(StockTables::IntAt(records, 3, row)),
                           PromptDate(StockTables::IntAt(records, 2, row)),
                           PromptRatio(StockTables::DoubleAt(records, 9, row)),
                           PromptAmount(StockTables::DoubleAt(records, 6, row)));
      } else {
        kind = kindText(issueKinds, StockTables::IntAt(records, kPromptKindCol, row), u"增发");
        description = FormatString(u"发行量:%s, 发行价:%s, 发行日:%s, 上市日:%s",
                           PromptNumber(StockTables::DoubleAt(records, 2, row)),
                           PromptNumber(StockTables::DoubleAt(records, 3, row)),
                           PromptPlainDate(StockTables::IntAt(records, 5, row)),
                           PromptPlainDate(StockTables::IntAt(records, 6, row)));
      }
      out.SetCell(first + 2, at, kind);
      out.SetCell(first + 3, at, description);
    }
    progress.SetFraction(kDone[source]);
    // Not checked after the last source, so a cancel arriving once all rows are built does not
    // discard them.
    if (source != kPG && progress.Cancelled())
      return cancel();
  }
  progress.SetText(text);
  progress.DisableCancel();
  return true;
}

}  // namespace Qn::Business
