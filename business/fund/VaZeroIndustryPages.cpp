// The industry distribution pages: per listed fund the market value held in
// each industry at the current report period, its change, its share of the
// fund's net assets and the change of that share against an earlier period.
// The two pages differ only in the classification's file and size.
#include <iterator>
#include <vector>

#include "business/fund/FundPage.h"
#include "business/fund/FundPageFile.h"
#include "business/fund/PageFigures.h"
#include "business/fund/VaZero.h"
#include "data/records/FundHoldingRecords.h"
#include "data/records/FundPeriodRecords.h"
#include "data/securities/SecurityQuotation.h"

namespace Qn::Business {

namespace {

using Core::dtype_double;
using Core::dtype_int4;
using Core::dtype_val_string;

constexpr int32_t kIndustry23Folder = 30155;
constexpr int32_t kIndustry19Folder = 30383;
constexpr const char16_t* kProgressText = u"基金行业分布...";

// Taken from the record's own array at compile time, so the column list, the loop and the trailing
// positions follow the record type.
template <class Record>
constexpr int kIndustries = static_cast<int>(std::size(Record{}.industryValue));

// id, name, code, category, style; four columns per industry; founding date and company.
template <class Record>
std::vector<PageColumn> IndustryColumns() {
  std::vector<PageColumn> columns = {{dtype_int4},
                                     {dtype_val_string, u"名称"},
                                     {dtype_val_string, u"代码"},
                                     {dtype_val_string, u"投资类型"},
                                     {dtype_val_string, u"投资风格"}};
  // Industry k starts at column 5 + 4k, so k = 2 takes 13 to 16. IndustryPage computes the same
  // positions; the order of the four columns here and the cells written there must stay in step.
  for (int k = 0; k < kIndustries<Record>; ++k) {
    // The 10000 belongs to the unit in the title; IndustryPage stores the value as read, without
    // dividing it.
    columns.push_back({dtype_double, u"市值(万元)", 2, Core::FORMAT_STYLE_MONEY, 10000});
    columns.push_back({dtype_double, u"市值增减(万元)", 2, Core::FORMAT_STYLE_MONEY, 10000});
    columns.push_back({dtype_double, u"占净值比例%"});
    columns.push_back({dtype_double, u"占净值比例增减%"});
  }
  columns.push_back({dtype_int4, u"成立日期", 2, Core::FORMAT_STYLE_DATE});
  columns.push_back({dtype_val_string, u"基金公司"});
  return columns;
}

// Loads the records of both periods, then adds one row for each listed fund that has a current
// record. The table gets its columns before the files are loaded, so a failed load returns false
// with the columns defined and no rows; an empty fund list returns false before that.
template <class Record>
bool IndustryPage(QnBusiness& stat, std::vector<int>& funds, int earlierId, int currentId, Core::Table_Display& table,
                  int32_t folder) {
  if (funds.empty())
    return false;
  PageProgress progress(kProgressText, 15);
  const std::vector<PageColumn> columns = IndustryColumns<Record>();
  DefineColumns(table, columns);
  FundPageFile<Record> earlier(FundPageFile<Record>::Reuse::Yes);
  FundPageFile<Record> current(FundPageFile<Record>::Reuse::Yes);
  if (!earlier.Load(earlierId, folder) || !current.Load(currentId, folder))
    return false;

  const FundCompanies companies;
  constexpr int n = kIndustries<Record>;
  for (const int id : funds) {
    Data::Security* fund = stat.GetSecurityNow(id);
    if (!fund)
      continue;
    // The records are looked up by Security1Id, not by the id in the list.
    const int32_t key = fund->GetSecurity1Id();
    const Record* before = earlier.Find(key);
    const Record* now = current.Find(key);
    // A fund without a current record is left out, and the test comes before AppendFundRow so that
    // no half-filled row remains. A missing earlier record is no reason to skip: the two change
    // columns then hold no value.
    if (!now)
      continue;
    const uint32_t row = AppendFundRow(table, *fund);
    table.SetCell(3, row, fund->GetTypeName(1));
    table.SetCell(4, row, OrDashes(fund->GetTypeName(2)));
    for (int k = 0; k < n; ++k) {
      const double value = now->industryValue[k];
      // Each period's share is measured against the net assets of that same period, so the share
      // can change while the market value stays the same. Reusing the current net assets for the
      // earlier share would hide this.
      const double share = SharePercent(value, now->netAssetValue);
      const uint32_t col = 5 + 4 * k;
      table.SetCell(col, row, value);
      table.SetCell(col + 1, row, before ? PeriodChange(value, before->industryValue[k]) : Core::NOVALUE_DOUBLE);
      table.SetCell(col + 2, row, share);
      table.SetCell(col + 3, row,
                    before ? PeriodChange(share, SharePercent(before->industryValue[k], before->netAssetValue))
                           : Core::NOVALUE_DOUBLE);
    }
    // The two closing columns follow the last industry; for three industries they would be 17 and
    // 18. The company cell stays unset when no name is found.
    table.SetCell(5 + 4 * n, row, FundBasicFacts::Of(*fund).foundingDate);
    const CString company = companies.NameOf(*fund, CString());
    if (!company.IsEmpty())
      table.SetCell(6 + 4 * n, row, company);
  }
  progress.Finish();
  return true;
}

}  // namespace

bool VaZero::GetIndustryDistribute(std::vector<int>& funds, int earlierId, int currentId, Core::Table_Display& table,
                                   GridAdapterTable_Display&) {
  // The record type fixes the number of industries and the layout read from the folder, so type
  // and folder have to be changed as a pair.
  return IndustryPage<Data::FundCombineInvestmentIndustryDistribute>(*this, funds, earlierId, currentId, table,
                                                                     kIndustry23Folder);
}

bool VaZero::GetIndustryDistribute_30383(std::vector<int>& funds, int earlierId, int currentId,
                                         Core::Table_Display& table, GridAdapterTable_Display&) {
  return IndustryPage<Data::data_struct_30383>(*this, funds, earlierId, currentId, table, kIndustry19Folder);
}

}  // namespace Qn::Business
