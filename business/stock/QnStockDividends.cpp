// Realised dividends, bonus shares and rights issues from each security's
// own distribution and rights-issue records.
#include <algorithm>

#include "business/stat/StatProgress.h"
#include "business/stock/QnStock.h"
#include "data/records/CorporateActionRecords.h"
#include "data/records/FieldText.h"
#include "data/securities/Security.h"

namespace Qn::Business {

namespace {

// Bits, so one value can ask for several kinds: 5 is cash and bonus shares together.
enum DividendKind : unsigned { kCash = 1, kRights = 2, kBonus = 4 };

// "%d" of the year value (negatives as 0) cut to four characters; "--" for 0.
CString YearText(int32_t value) {
  // A period stored as a full date is cut to its year: 20231231 gives "2023".
  const CString text = FormatString(u"%d", std::max(value, 0)).Left(4);
  return text == u"0" ? CString(u"--") : text;
}

// A per-share figure of 0.5 reads "1:0.500"; below 0.0005 the three decimals show as zero.
CString Ratio(double perShare) { return FormatString(u"1:%.3f", perShare); }

// A negative base has no amount and shows "-", while a zero base gives "0.00". A base of 1000 at
// 0.25 a share gives "250.00".
CString Amount(double base, double perShare) {
  return base < 0 ? CString(u"-") : FormatString(u"%.2f", base * perShare);
}

}  // namespace

// The cells go in by fixed position, so their order and types must match the columns StatDivident
// lays out. The second amount comes before the first, in the parameters as in the row.
void QnStock::AppendDividendRow(Core::Table_Indicator& out, int id, Data::Security& security, const CString& kind,
                                const CString& year, int32_t firstDate, int32_t secondDate, const CString& ratio,
                                const CString& secondAmount, const CString& firstAmount) {
  // The count before AddRow is the index of the new row.
  const uint32_t row = out.GetRowCount();
  out.AddRow(1);
  out.SetCell(0, row, int32_t{id});
  out.SetCell(1, row, security.GetName());
  out.SetCell(2, row, security.GetCode(false));
  out.SetCell(3, row, kind);
  out.SetCell(4, row, year);
  out.SetCell(5, row, firstDate);
  out.SetCell(6, row, secondDate);
  out.SetCell(7, row, ratio);
  out.SetCell(8, row, secondAmount);
  out.SetCell(9, row, firstAmount);
  out.SetCell(10, row, security.GetRegisterProvance());
  out.SetCell(11, row, security.GetCSRCIndustryCode(2));
}

bool QnStock::StatDivident(std::set<int> ids, int from, int to, Core::Table_Indicator& out, bool all,
                           unsigned kinds) {
  StatProgress progress(u"分红送配统计...", StatProgress::Cancel::None, true, kStatTimer);
  // A caller's rows would be overwritten in part: the table starts empty.
  out.Clear();
  // Twelve columns, one for each cell of AppendDividendRow: 0, 5 and 6 hold integers (id and two
  // dates), the others text.
  out.AddCol(Core::dtype_int4, false);
  for (int col = 1; col < 5; ++col)
    out.AddCol(Core::dtype_val_string, false);
  out.AddCol(Core::dtype_int4, false);
  out.AddCol(Core::dtype_int4, false);
  for (int col = 7; col < 12; ++col)
    out.AddCol(Core::dtype_val_string, false);
  // Both ends of the range count, as in the other statistics.
  const auto inRange = [&](int32_t date) { return all || (from <= date && date <= to); };
  // The whole value is compared, not single bits, so 0 or a value above 7 selects no kind and the
  // table keeps only its columns.
  const bool cash = kinds == kCash || kinds == (kCash | kRights) || kinds == (kCash | kBonus) ||
                    kinds == (kCash | kBonus | kRights);
  const bool bonus = kinds == kBonus || kinds == (kBonus | kRights) || kinds == (kCash | kBonus) ||
                     kinds == (kCash | kBonus | kRights);
  const bool rights = kinds == kRights || kinds == (kCash | kRights) || kinds == (kBonus | kRights) ||
                      kinds == (kCash | kBonus | kRights);
  // Cash and bonus rows of one record stay together only when both are asked for.
  const bool byRecord = cash && bonus;
  size_t done = 0;
  for (const int id : ids) {
    // Steps before the lookup, so that skipped ids count towards the total as well.
    progress.Step(++done, ids.size());
    if (!GetSecurityNow(id))
      continue;
    Data::Security& security = *m_pSecurity;
    // One pass over the security's bonus records. The ex-rights date decides whether a record
    // counts, not the record date. A record with both figures positive gives a bonus row, then a
    // cash row with the same year and dates.
    const auto bonusRows = [&](bool withCash, bool withBonus) {
      for (int n = 0; n < security.GetStockBonusDataCount(); ++n) {
        const Data::StockBonusData* record = security.GetStockBonusDataByIndex(n);
        if (!record || !inRange(record->exRightsDate))
          continue;
        const CString year = YearText(record->period);
        if (withBonus && record->bonusPerShare > 0)
          AppendDividendRow(out, id, security, u"送股", year, record->recordDate, record->exRightsDate,
                            Ratio(record->bonusPerShare), u"-", u"-");
        if (withCash && record->cashPerShare > 0)
          AppendDividendRow(out, id, security, u"分红", year, record->recordDate, record->exRightsDate,
                            Ratio(record->cashPerShare), Amount(record->secondShareBase, record->cashPerShare),
                            Amount(record->firstShareBase, record->cashPerShare));
      }
    };
    if (byRecord) {
      bonusRows(true, true);
    } else {
      // At most one of these two passes runs, since asking for both takes the branch above.
      if (cash)
        bonusRows(true, false);
      if (bonus)
        bonusRows(false, true);
    }
    // Rights rows follow the bonus and cash rows of the same security. Their kind is the record's
    // own text, and the ratio is written without a test for a positive figure.
    if (rights)
      for (int n = 0; n < security.GetStockRightIssueCount(); ++n) {
        const Data::StockRightIssue* record = security.GetStockRightIssueByIndex(n);
        if (record && inRange(record->exRightsDate))
          AppendDividendRow(out, id, security, Data::FieldText(record->eventKind), u"-", record->recordDate,
                            record->exRightsDate, Ratio(record->sharesPerShare), u"-", u"-");
      }
  }
  progress.SetFraction(1.0);
  return true;
}

}  // namespace Qn::Business
