// The company industry distribution pages (per fund company the market value
// its funds hold in each industry and its share of the company's net assets,
// against the previous period) and the list of every stock held by funds.
#include <iterator>
#include <map>
#include <set>
#include <vector>

#include "business/fund/CompanyAssetTotals.h"
#include "business/fund/FundPage.h"
#include "business/fund/FundPageFile.h"
#include "business/fund/PageFigures.h"
#include "business/fund/VaZero.h"
#include "business/stat/FigureConstants.h"
#include "data/records/FundHoldingRecords.h"
#include "data/records/FundPeriodRecords.h"
#include "data/securities/SecurityQuotation.h"

namespace Qn::Business {

namespace {

using Core::dtype_double;
using Core::dtype_int4;
using Core::dtype_val_string;
using Core::FORMAT_STYLE_MONEY;
using Core::NOVALUE_DOUBLE;

// The first two folders hold industry values in different record types, so each must be paired
// with its own record in CompanyIndustryPage.
constexpr int32_t kCompanyIndustry23Folder = 30214;
constexpr int32_t kCompanyIndustry19Folder = 30384;
constexpr int32_t kCompanyAssetFolder = 30216;
constexpr int32_t kHeldStockFolder = 30122;
// The 19-industry classification has no file of this period.
constexpr int kPeriodWithout19Industries = 20120006;

// The company's net assets from its kind-4 totals; no value without them or below 1e-6.
double CompanyNetAssets(FundPageFile<Data::FundAssetCfg>& file, int32_t id) {
  const Data::FundAssetCfg* totals = CompanyAssetTotals(file, id);
  // The threshold keeps a net value near 0 from becoming the divisor of a share. The page skips a
  // company that gets no value here.
  return totals && totals->netAssetValue >= kTiny ? double{totals->netAssetValue} : NOVALUE_DOUBLE;
}

// Shared by both classifications; the record type decides how many industries there are. With
// previousExists false, the previous industry file is neither loaded nor searched and both change
// columns get no value.
template <class Record>
bool CompanyIndustryPage(std::map<int, CString>& companies, int previousId, int currentId, Core::Table_Display& table,
                         int32_t folder, bool previousExists) {
  // Read from the record's array, so columns and loops follow its length: 19 industries give 2 + 4
  // * 19 = 78 columns.
  constexpr int n = static_cast<int>(std::size(Record{}.industryValue));
  std::vector<PageColumn> columns = {{dtype_int4}, {dtype_val_string, u"基金公司"}};
  for (int k = 0; k < n; ++k) {
    columns.push_back({dtype_double, u"市值(万元)", 2, FORMAT_STYLE_MONEY, 10000});
    columns.push_back({dtype_double, u"市值增减(万元)", 2, FORMAT_STYLE_MONEY, 10000});
    columns.push_back({dtype_double, u"占净值比例%"});
    columns.push_back({dtype_double, u"占净值比例增减%"});
  }
  // Done before loading, so the headings are set even when a file fails and the page returns
  // false.
  DefineColumns(table, columns);

  using Reuse = typename FundPageFile<Record>::Reuse;
  FundPageFile<Record> previous(Reuse::Yes), current(Reuse::Yes);
  FundPageFile<Data::FundAssetCfg> currentAssets(FundPageFile<Data::FundAssetCfg>::Reuse::Yes);
  FundPageFile<Data::FundAssetCfg> previousAssets(FundPageFile<Data::FundAssetCfg>::Reuse::Yes);
  // The previous asset file is required even when previousExists is false, because the rows below
  // need net assets of both periods.
  if ((previousExists && !previous.Load(previousId, folder)) || !current.Load(currentId, folder) ||
      !currentAssets.Load(currentId, kCompanyAssetFolder) || !previousAssets.Load(previousId, kCompanyAssetFolder))
    return false;

  for (const auto& [id, name] : companies) {
    const Record* before = previousExists ? previous.Find(id) : nullptr;
    const Record* now = current.Find(id);
    const double net = CompanyNetAssets(currentAssets, id);
    const double earlierNet = CompanyNetAssets(previousAssets, id);
    // Missing net assets in either period drop the company, whereas a missing previous industry
    // record only leaves its changes without a value.
    if (!now || Core::IsNoValue(net) || Core::IsNoValue(earlierNet))
      continue;
    const uint32_t row = table.GetRowCount();
    table.AddRow(1);
    table.SetCell(0, row, int32_t{id});
    table.SetCell(1, row, name);
    for (int k = 0; k < n; ++k) {
      const double value = now->industryValue[k];
      const double share = SharePercent(value, net);
      // Four columns per industry behind id and name: the first starts at 2, the second at 6.
      const uint32_t col = 2 + 4 * k;
      table.SetCell(col, row, value);
      table.SetCell(col + 1, row, before ? PeriodChange(value, before->industryValue[k]) : NOVALUE_DOUBLE);
      table.SetCell(col + 2, row, share);
      // The earlier share uses the net assets of its own period, so this change also reflects
      // growth or shrinkage of the company and not just of the holding.
      table.SetCell(col + 3, row,
                    before ? PeriodChange(share, SharePercent(before->industryValue[k], earlierNet)) : NOVALUE_DOUBLE);
    }
  }
  return true;
}

// A held-stock figure counts when it is above -1.
bool Present(double value) { return value > -1; }

}  // namespace

// Takes the previous period before the current one, the reverse of the asset allocation pages;
// both are plain ints, so swapped arguments would still compile.
bool VaZero::GetFundCompanyIndustryDistribute(std::map<int, CString> companies, int previousId, int currentId,
                                              Core::Table_Display& table, GridAdapterTable_Display&) {
  return CompanyIndustryPage<Data::FundIndexInvestmentIndustryDistribute>(companies, previousId, currentId, table,
                                                                          kCompanyIndustry23Folder, true);
}

bool VaZero::GetFundCompanyIndustryDistribute_30384(std::map<int, CString> companies, int previousId, int currentId,
                                                    Core::Table_Display& table, GridAdapterTable_Display&) {
  // For the period without a file, the page still shows current values and shares.
  return CompanyIndustryPage<Data::data_struct_30384>(companies, previousId, currentId, table, kCompanyIndustry19Folder,
                                                      previousId != kPeriodWithout19Industries);
}

bool VaZero::GetHeldStockAll(int currentId, int previousId, Core::Table_Display& table, GridAdapterTable_Display&) {
  // Rejects negative ids and a previous period that is not earlier, before the table is touched.
  if (currentId < 0 || previousId < 0 || previousId >= currentId)
    return false;
  PageProgress progress(u"持股一览...", 15);
  static constexpr PageColumn kColumns[] = {
      {dtype_int4},
      {dtype_val_string, u"名称"},
      {dtype_val_string, u"代码"},
      {dtype_int4, u"持有基金家数"},
      {dtype_double, u"持股总数(万股)", 2, FORMAT_STYLE_MONEY, 10000},
      {dtype_double, u"占流通股比例%"},
      {dtype_val_string, u"持股变化"},
      {dtype_double, u"持股变动数值(万元)", 2, FORMAT_STYLE_MONEY, 10000},
      {dtype_double, u"持股变动比例%"},
  };
  DefineColumns(table, kColumns);
  // These two text columns follow the nine above and so become columns 9 and 10.
  for (const char16_t* title : {u"持仓变动", u"持仓明细"}) {
    table.AddCol(dtype_val_string, true);
    table.SetTitle(table.GetColCount() - 1, title);
  }

  using File = FundPageFile<Data::StockHeldSum>;
  File current, previous;
  if (!current.Load(currentId, kHeldStockFolder, File::Records::Optional) ||
      !previous.Load(previousId, kHeldStockFolder, File::Records::Optional))
    return false;
  // One period with records is enough; the page fails only when both files are empty.
  if (current.Count() == 0 && previous.Count() == 0)
    return false;
  // Collects the stocks of both periods, so one that was sold off entirely still gets a row. The
  // set also removes duplicates and orders the rows by id.
  std::set<int32_t> stocks;
  for (File* file : {&current, &previous})
    for (int32_t i = 0; i < file->Count(); ++i)
      stocks.insert(int32_t{file->At(i)->key});

  for (const int32_t id : stocks) {
    Data::Security* stock = GetSecurityNow(id);
    if (!stock)
      continue;
    // Each stock's record is looked up by its id, so a gap or an extra
    // record in one file never moves figures onto another stock.
    const Data::StockHeldSum* now = id == 0 ? nullptr : current.Find(id);
    const Data::StockHeldSum* before = id == 0 ? nullptr : previous.Find(id);
    // A stock missing from one period counts as 0, not as no value. Newly held with 500 shares it
    // shows an increase of 500, and when dropped a decrease of 500.
    const double total = now ? double{now->shares} : 0, share = now ? double{now->tradablePercent} : 0;
    const double earlierTotal = before ? double{before->shares} : 0;
    const double earlierShare = before ? double{before->tradablePercent} : 0;

    const uint32_t row = AppendFundRow(table, *stock);
    table.SetCell(3, row, now ? int32_t{now->funds} : 0);
    table.SetCell(4, row, total);
    table.SetCell(5, row, share);
    // Both totals must be present: if either is -1 or lower, the direction gets the empty text and
    // the change no value.
    if (Present(total) && Present(earlierTotal)) {
      const double change = total - earlierTotal;
      table.SetCell(6, row, CString(change > 0 ? u"增仓" : change < 0 ? u"减仓" : u"不变"));
      table.SetCell(7, row, change);
    } else {
      table.SetCell(6, row, CString(Core::EMPTY_TEXT));
      table.SetCell(7, row, NOVALUE_DOUBLE);
    }
    // Tested apart from the totals, since a share can be absent while the share count is known.
    // The result is in percentage points: 3.2 after 2.5 gives 0.7.
    table.SetCell(8, row, Present(share) && Present(earlierShare) ? share - earlierShare : NOVALUE_DOUBLE);
  }
  table.SetCell(9, 0, CString(u"持仓变动"));
  table.SetCell(10, 0, CString(u"持仓明细"));
  progress.Finish();
  return true;
}

}  // namespace Qn::Business
