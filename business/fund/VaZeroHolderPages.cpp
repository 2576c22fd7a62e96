// The pages that compare holdings between two report periods: the holder
// structure of listed funds, the funds of one company that hold a stock, and
// the stocks held across one company's funds. A value without an earlier
// counterpart counts as new: its change is the value itself.
#include <climits>
#include <unordered_map>
#include <vector>

#include "business/fund/FundPage.h"
#include "business/fund/FundPageFile.h"
#include "business/fund/PageFigures.h"
#include "business/fund/VaZero.h"
#include "business/stat/StatProgress.h"
#include "data/records/FundHoldingRecords.h"
#include "data/records/FundPeriodRecords.h"
#include "data/securities/SecurityDataKinds.h"
#include "data/securities/SecurityQuotation.h"

namespace Qn::Business {

namespace {

using Core::dtype_double;
using Core::dtype_int4;
using Core::dtype_val_string;

// Compares a current period with an earlier one in three tables: collect the current rows, match
// earlier figures by id, then write the changes. The holder page has two period files open
// together, the single-stock page tells periods apart by record date, and the company page loads
// one file object twice in turn. Rows come from the current period alone, so a holding that has
// since gone is not listed.
constexpr int32_t kHolderFolder = 30250;
constexpr int32_t kCrossHoldingFolder = 30218;
// Must stay equal to the 37 in HeldRecord's cast, which fixes the record type.
constexpr auto kHeldByFundsKind = static_cast<Data::tag_DataFile_type>(37);

double GroupTotal(const Data::FundHolder& holder) {
  // One missing group makes the total missing, since the other alone would pass for a full total.
  if (Core::IsNoValue(holder.firstGroup) || Core::IsNoValue(holder.secondGroup))
    return Core::NOVALUE_DOUBLE;
  return holder.firstGroup + holder.secondGroup;
}

// INT_MIN stands for a missing count; without the test, 5 minus INT_MIN would overflow.
int32_t CountChange(int32_t count, int32_t earlier) {
  return count == INT_MIN || earlier == INT_MIN ? INT_MIN : count - earlier;
}

// Writes the figures of one fund's holder record into a new row of the
// ten-column table, against the earlier record when there is one.
void AppendHolderRow(Core::Table& table, const Data::FundHolder& now, const Data::FundHolder* before) {
  const uint32_t row = table.GetRowCount();
  table.AddRow(1);
  const double total = GroupTotal(now);
  table.SetCell(0, row, int32_t{now.securityId});
  table.SetCell(1, row, total);
  table.SetCell(2, row, before ? PeriodChange(total, GroupTotal(*before)) : total);
  table.SetCell(3, row, int32_t{now.holderCount});
  table.SetCell(4, row, before ? CountChange(now.holderCount, before->holderCount) : int32_t{now.holderCount});
  table.SetCell(5, row, double{now.perHolder});
  table.SetCell(6, row, double{now.firstGroup});
  table.SetCell(7, row, SharePercent(now.firstGroup, total));
  table.SetCell(8, row, double{now.secondGroup});
  table.SetCell(9, row, SharePercent(now.secondGroup, total));
}

// Gives null when the data cannot be had or index reaches the count, and the caller skips that
// index. index must be 0 or more.
Data::StockHeldDetail* HeldRecord(Data::Security& stock, int index) {
  if (!stock.CreateDataFilePointer(kHeldByFundsKind, true))
    return nullptr;
  auto* file = static_cast<Data::SecurityDataFileOf<37>*>(stock.GetDataPointer(kHeldByFundsKind, true));
  return file && index < file->count ? file->GetDataByIndex(index) : nullptr;
}

}  // namespace

// The first entry of periods is the current one, the last the earlier one, and entries between are
// not used. The table must arrive without columns, since cells are addressed from 0.
bool VaZero::HoldPersonStruct(std::vector<int>& funds, Core::Table_Indicator& table, std::vector<int>& periods) {
  if (funds.empty() || periods.empty())
    return false;
  StatProgress progress(u"持有人结构统计...", StatProgress::Cancel::None, true, kStatTimer);
  for (const Core::tagDataType type : {dtype_int4, dtype_double, dtype_double, dtype_int4, dtype_int4})
    table.AddCol(type, false);
  for (int i = 0; i < 5; ++i)
    table.AddCol(dtype_double, false);

  {
    FundPageFile<Data::FundHolder> current(FundPageFile<Data::FundHolder>::Reuse::Yes);
    FundPageFile<Data::FundHolder> earlier(FundPageFile<Data::FundHolder>::Reuse::Yes);
    if (!current.Load(periods.front(), kHolderFolder) || !earlier.Load(periods.back(), kHolderFolder))
      return false;
    // A fund without a current record gets no row; one without an earlier record passes null and
    // counts as new.
    for (const int id : funds)
      if (const Data::FundHolder* now = current.Find(id))
        AppendHolderRow(table, *now, earlier.Find(id));
  }
  progress.SetFraction(0.6);
  // The four text columns push the figures from 1 to 9 up to 5 to 13, so the two appended next are
  // 14 and 15. AppendHolderRow uses the old numbers and must be done by now.
  for (uint32_t col = 1; col <= 4; ++col)
    table.InsertCol(col, dtype_val_string, false);
  table.AddCol(dtype_int4, false);
  table.AddCol(dtype_val_string, false);

  // The rows of each fund id; a fund listed twice has two rows, both filled.
  std::unordered_map<int32_t, std::vector<uint32_t>> rowsOf;
  for (uint32_t row = 0; row < table.GetRowCount(); ++row) {
    int32_t id = 0;
    table.GetCell(0, row, id);
    rowsOf[id].push_back(row);
  }
  const FundCompanies companies;
  for (const int id : funds) {
    Data::Security* fund = GetSecurityNow(id);
    const auto rows = rowsOf.find(id);
    if (!fund || rows == rowsOf.end())
      continue;
    const CString name = fund->GetName(), code = fund->GetCode(false);
    const CString category = OrDashes(fund->GetTypeName(1)), style = OrDashes(fund->GetTypeName(2));
    const int32_t founded = FundBasicFacts::Of(*fund).foundingDate;
    const CString company = companies.NameOf(*fund);
    for (const uint32_t row : rows->second) {
      table.SetCell(1, row, name);
      table.SetCell(2, row, code);
      table.SetCell(3, row, category);
      table.SetCell(4, row, style);
      table.SetCell(14, row, founded);
      table.SetCell(15, row, company);
    }
  }
  progress.SetFraction(1.0);
  return true;
}

// An unknown stock is no failure: the caller gets true and a table with columns but no rows.
bool VaZero::HoldPersonStruct_List(Core::Table_Display& table, int& stockId, int& earlierDate, int& currentDate,
                                   int32_t& companyId) {
  table.Clear();
  StatProgress progress(u"基金公司交叉持股 ...", StatProgress::Cancel::None, true, kStatTimer);
  table.AddCol(dtype_int4, false);
  table.AddCol(dtype_val_string, false);
  for (int i = 0; i < 5; ++i)
    table.AddCol(dtype_double, false);
  Data::Security* stock = GetSecurityNow(stockId);
  if (!stock)
    return true;

  // The earlier period's figures by fund; the first record of a fund counts.
  struct Earlier {
    double shares;
    double tradablePercent;
  };
  std::unordered_map<int32_t, Earlier> earlier;
  // Gives null for an unknown fund and for one of another company, so callers need a single test.
  const auto ofCompany = [this, companyId](int32_t fundId) {
    Data::Security* fund = GetSecurityNow(fundId);
    return fund && fund->GetInstitutionId() == companyId ? fund : nullptr;
  };
  const int count = stock->GetDataCount(kHeldByFundsKind);
  for (int i = 0; i < count; ++i) {
    const Data::StockHeldDetail* record = HeldRecord(*stock, i);
    if (!record)
      continue;
    m_pHolderRecord = record;
    // No continue follows the insert: when both dates are equal, one record serves as earlier
    // figure and as current row.
    if (record->date == earlierDate) {
      if (!ofCompany(record->holderId))
        continue;
      earlier.try_emplace(int32_t{record->holderId}, Earlier{record->shares, record->tradablePercent});
    }
    if (record->date != currentDate)
      continue;
    Data::Security* fund = ofCompany(record->holderId);
    if (!fund)
      continue;
    const uint32_t row = table.GetRowCount();
    table.AddRow(1);
    table.SetCell(0, row, int32_t{record->holderId});
    table.SetCell(1, row, fund->GetName());
    table.SetCell(2, row, double{record->furtherFigure});
    table.SetCell(3, row, double{record->shares});
    table.SetCell(5, row, double{record->tradablePercent});
  }
  // Cleared so that the member does not keep pointing at a record after the scan.
  m_pHolderRecord = nullptr;

  // The changes need a second pass, because an earlier record may turn up after the current row it
  // belongs to. 500 shares without an earlier record give a change of 500.
  for (uint32_t row = 0; row < table.GetRowCount(); ++row) {
    int32_t id = 0;
    double shares = 0, percent = 0;
    table.GetCell(0, row, id);
    table.GetCell(3, row, shares);
    table.GetCell(5, row, percent);
    const auto before = earlier.find(id);
    table.SetCell(4, row, before == earlier.end() ? shares : PeriodChange(shares, before->second.shares));
    table.SetCell(6, row, before == earlier.end() ? percent : PeriodChange(percent, before->second.tradablePercent));
  }
  return true;
}

// Gives false when a load fails or the company has no record in either one of the periods. The
// table may then hold unfinished rows and still has all nine columns.
bool VaZero::FundCompanyCrossHolding(int& companyId, Core::Table_Display& table, int& currentId, int& earlierId) {
  table.Clear();
  table.AddCol(dtype_int4, false);
  table.AddCol(dtype_val_string, false);
  for (int i = 0; i < 7; ++i)
    table.AddCol(dtype_double, false);
  if (!m_pCrossHoldingFile)
    m_pCrossHoldingFile = std::make_unique<CrossHoldingFile>();
  CrossHoldingFile& file = *m_pCrossHoldingFile;
  file.reusable = true;
  // walkRun moves only downwards, so the lookup has to land on the last record of the company's
  // run; an earlier hit would lose the records behind it.
  file.lastKeyWins = true;
  // Destroys the object that file refers to, so nothing may use file afterwards; calling it in a
  // return statement ensures that.
  const auto release = [this] {
    m_pCrossHoldingFile.reset();
    return false;
  };
  // Calls visit for each record of the company's run, from its last record
  // towards the start of the file; false when the company has no record.
  const auto walkRun = [&file, companyId](auto visit) {
    file.EnsureLoaded();
    // Company 0 is not looked up but starts at index 0, so at most the first record is visited.
    const int32_t index = companyId == 0 ? 0 : file.GetIndexByID(companyId);
    if (!file.loaded || index < 0 || index >= file.count)
      return false;
    // Stops at another company's record, which relies on a company's records lying side by side.
    for (int32_t i = index; i >= 0 && file.records[i].institutionId == companyId; --i)
      visit(file.records[i]);
    return true;
  };

  if (!file.Load(true, true, currentId, kCrossHoldingFolder))
    return release();
  std::unordered_map<int32_t, uint32_t> rowOf;  // the first row of each stock
  const bool current = walkRun([&](const Data::FundHoldStockCross& record) {
    const uint32_t row = table.GetRowCount();
    table.AddRow(1);
    rowOf.try_emplace(int32_t{record.stockId}, row);
    table.SetCell(0, row, int32_t{record.stockId});
    if (Data::Security* stock = GetSecurityNow(record.stockId))
      table.SetCell(1, row, stock->GetName());
    table.SetCell(2, row, double{record.firstFigure});
    table.SetCell(4, row, double{record.holding});
    // Seeds the change with the holding itself, which stands if the earlier period lacks the
    // stock. Column 4 keeps the plain holding for the second walk.
    table.SetCell(5, row, double{record.holding});
    table.SetCell(7, row, double{record.holdingValue});
  });
  if (!current)
    return release();

  // The same object now takes the other period and must not still be marked as loaded. The first
  // period's figures are already in the table.
  file.loaded = false;
  file.tries = 0;
  if (!file.Load(true, true, earlierId, kCrossHoldingFolder))
    return release();
  std::vector<bool> held(table.GetRowCount(), false);
  const bool before = walkRun([&](const Data::FundHoldStockCross& record) {
    const auto row = rowOf.find(int32_t{record.stockId});
    if (row == rowOf.end())
      return;
    double holding = 0;
    // Read from column 4, not from the change in 5, so a second earlier record of the stock
    // replaces the result instead of subtracting twice.
    table.GetCell(4, row->second, holding);
    held[row->second] = true;
    table.SetCell(8, row->second, Core::NOVALUE_DOUBLE);
    table.SetCell(5, row->second, PeriodChange(holding, record.holding));
  });
  if (!before)
    return release();
  // Column 8 ends with the full value for newly held stocks and no value for those held before.
  for (uint32_t row = 0; row < table.GetRowCount(); ++row) {
    if (held[row])
      continue;
    double value = 0;
    table.GetCell(7, row, value);
    table.SetCell(8, row, value);
  }
  // The higher column goes first so that 3 still names the right one. Columns 4, 5, 7 and 8 end as
  // 3, 4, 5 and 6.
  table.DeleteCol(6, 1);
  table.DeleteCol(3, 1);
  m_pCrossHoldingFile.reset();
  return true;
}

}  // namespace Qn::Business
