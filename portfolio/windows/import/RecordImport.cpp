/*
 * Turns the lines of an import text into checked trade rows or cash entries for the caller to
 * record. Both imports first test the limits, then parse a line, fill in its missing date and
 * time, check the result and append it. A refused line leads to a question, and "no" ends the
 * import at once. The counters of default times live outside the calls, so they run on from one
 * import to the next.
 */
#include "portfolio/windows/import/RecordImport.h"

#include "data/securities/DataLayer.h"
#include "data/securities/Security.h"
#include "platform/mfc/AfxMessageBox.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/ledger/model/LedgerPrices.h"
#include "portfolio/ledger/model/LedgerSecurityKinds.h"
#include "portfolio/ledger/model/TradeCharge.h"
#include "portfolio/windows/FundTradeRules.h"

namespace Qn::AM::UI::DLG {

namespace recordimport {

// Each counts the rows that were given a default time, including those refused afterwards.
int g_tradeRowsTimed = 0;
int g_cashRowsTimed = 0;

constexpr int kLatestTime = 235959;
constexpr int kMarketClose = 150000;
constexpr int kEpochDate = 19700101;

// Answers "yes" to go on with the next line.
bool GoOn(const WCHAR* format, int lineNumber) {
  return AfxMessageBox(FormatString(format, lineNumber), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// What a row without a date or time gets: the server's now one day back
// (two for trades after the close), and the server's date for the checks.
struct Defaults {
  explicit Defaults(bool trade) : stamp(GetServerNowText()) {
    today = stamp.GetDate();
    stamp.AddDays(-1);
    // For an import at 15:30 on the 10th, one day back would be the 9th after the close, which
    // IsReasonable refuses for an ordinary fund; the 8th passes.
    if (trade && stamp.GetTime() > kMarketClose) stamp.AddDays(-1);
  }

  // Date and time are replaced independently, so a row may keep its own date and get only a
  // default time. With a stamp at 10:00:00 and a counter of 2 the time becomes 09:59:50 and the
  // counter 3. Only the time of the shifted stamp is used, so a shift past midnight does not
  // change the date.
  void Fill(int& date, int& time, int& counter) const {
    if (date <= kEpochDate || date > today) date = stamp.GetDate();
    if (time <= 0 || time > kLatestTime) {
      CQnAMDateTime shifted = stamp;
      shifted.AddSeconds(-5 * counter++);
      time = shifted.GetTime();
    }
  }

  CQnAMDateTime stamp;
  int today = 0;
};

// Runs after Defaults::Fill, and for a combo after FillFromMarket, so a value still out of range
// here could not be filled in.
bool IsReasonable(const GL::CTradeTabRow& row, int today) {
  if (row.date <= kEpochDate || row.time < 0 || row.time > kLatestTime || row.kind < 0 || row.kind > 5 ||
      row.securityId <= 0 || row.price <= 0.0000001 || row.volume <= 0.001)
    return false;
  // An ordinary fund's trade is priced at a net value not yet published.
  if (IsOpenNonCurrencyFund(::GetSecurity(row.securityId)))
    return row.date != today && !(row.date == SubtractOneDay(today) && row.time > kMarketClose);
  return true;
}

// A missing fee is left to the import's own fee rules.
void FillFromMarket(GL::CTradeTabRow& row, bool navForListed) {
  // A kind outside 1 to 5 becomes 0, a buy, so a combo line needs no kind of its own.
  if (row.kind < 1 || row.kind > 5) row.kind = 0;
  // The price is that of the row's date, which must therefore be filled in before this.
  if (row.price < 0.0000001)
    row.price = GetPriceOnDate(GetExRateLoadDates(), row.date, row.securityId, false, navForListed);
}

}  // namespace recordimport

// Empty lines are kept, so that an index plus one is the line number shown to the user.
// "a\r\nb\r\n" gives "a" and "b": a line end closing the text starts no further line.
std::vector<CString> SplitImportText(const CString& text) {
  std::vector<CString> lines;
  int start = 0;
  for (int at = text.Find(u'\n'); at >= 0; at = text.Find(u'\n', start)) {
    // The test of `at` against `start` keeps an empty line from looking at the character before
    // its own start.
    const int end = at > start && text[at - 1] == u'\r' ? at - 1 : at;
    lines.push_back(text.Mid(start, end - start));
    start = at + 1;
  }
  if (start < text.GetLength()) lines.push_back(text.Mid(start));
  return lines;
}

void ResetImportTimeCounters() {
  recordimport::g_tradeRowsTimed = 0;
  recordimport::g_cashRowsTimed = 0;
}

bool CheckImportLimits(const std::vector<CString>& lines) {
  if (static_cast<int>(lines.size()) > kMaxImportLines) {
    AfxMessageBox(FormatString(u"第%d行超出了导入上限(最多%d行), 请分批导入!", kMaxImportLines + 1, kMaxImportLines));
    return false;
  }
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    if (lines[i].GetLength() <= kMaxImportLineLength) continue;
    AfxMessageBox(FormatString(u"第%d行超过了%d个字符, 无法导入!", i + 1, kMaxImportLineLength));
    return false;
  }
  return true;
}

bool ImportTradeRecords(const std::vector<CString>& lines, int kind, const CImportDef& def,
                        ImportLookupTables& tables, std::vector<GL::CTradeTabRow>& rows) {
  using namespace recordimport;
  rows.clear();
  if (!CheckImportLimits(lines)) return false;
  tables.Prepare(def);
  // Taken once, so all rows count back from the same moment however long the user takes to answer
  // the questions.
  const Defaults defaults(true);
  // The account's fund trade mode is decided on a copy: the ledger fixes it
  // when the rows are recorded, and not at all when they are not.
  int fundTradeMode = CurrentFundTradeMode();
  std::vector<GL::CChargeRateTabRow> rates;
  if (def.autoCalcFee) LoadCurrentChargeRates(rates);

  // Going from the last line up gives the lowest line the latest default time and each line above
  // it an earlier one, so the default times rise down the text.
  for (int i = static_cast<int>(lines.size()) - 1; i >= 0; --i) {
    const CString& line = lines[i];
    if (line.IsEmpty()) continue;
    const int number = i + 1;
    GL::CTradeTabRow row;
    if (!ParseTradeLine(line, def, kind, tables, row)) {
      // On "no" the rows accepted so far stay in `rows`; only the return value tells the caller
      // that the import was stopped.
      if (!GoOn(u"第%d行数据格式不正确, 是否继续插入其他记录?", number)) return false;
      continue;
    }
    defaults.Fill(row.date, row.time, g_tradeRowsTimed);
    if (kind == kImportCombo) FillFromMarket(row, fundTradeMode == 2);
    if (!IsReasonable(row, defaults.today)) {
      if (!GoOn(u"第%d行交易记录存在不合理数据, 是否继续插入其他记录?", number)) return false;
      continue;
    }
    if (row.charge < 0.001) row.charge = 0;
    row.type = row.GetTradeTypeCode(row.kind);
    if (!LC::FixFundTradeMode(fundTradeMode, row.type, row.securityId)) {
      if (!GoOn(u"第%d行交易记录不被当前账户支持, 是否继续插入其他记录?", number)) return false;
      continue;
    }
    // This replaces a fee read from the line too, and needs the final price, which for a combo may
    // have come from the market.
    if (def.autoCalcFee) row.charge = CalcTradeCharge(rates, row.securityId, row.kind == 1, row.price, row.volume);
    row.remark = kind == kImportCombo ? u"组合导入" : u"外部导入";
    rows.push_back(row);
  }
  return true;
}

bool ImportCashRecords(const std::vector<CString>& lines, const CImportDef& def, std::vector<CCashEntry>& entries) {
  using namespace recordimport;
  entries.clear();
  if (!CheckImportLimits(lines)) return false;
  const Defaults defaults(false);
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    const CString& line = lines[i];
    if (line.IsEmpty()) continue;
    const int number = i + 1;
    CCashEntry entry;
    if (!ParseCashLine(line, def, entry)) {
      if (!GoOn(u"第%d行数据格式不正确, 是否继续插入其他记录?", number)) return false;
      continue;
    }
    defaults.Fill(entry.date, entry.time, g_cashRowsTimed);
    // Fill has already replaced a time of zero or less. Unlike a trade, a cash entry may carry
    // today's date.
    if (entry.date <= kEpochDate || entry.time > kLatestTime || (entry.type != 0 && entry.type != 1) ||
        entry.amount <= 0.00001) {
      if (!GoOn(u"第%d行交易记录所需数据不全, 是否继续插入其他记录?", number)) return false;
      continue;
    }
    entry.remark = u"外部导入";
    entries.push_back(entry);
  }
  return true;
}

}  // namespace Qn::AM::UI::DLG
