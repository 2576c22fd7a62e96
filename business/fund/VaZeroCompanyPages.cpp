// The pages that list institutions rather than funds: the fund companies
// with their basic facts, the institutions that sell funds and those that
// offer fixed-investment plans.
#include <map>

#include "business/fund/FundPage.h"
#include "business/fund/FundPageFile.h"
#include "business/fund/PageFigures.h"
#include "business/fund/VaZero.h"
#include "business/stat/FigureConstants.h"
#include "data/records/FieldText.h"
#include "data/records/FundInstitutionRecords.h"

namespace Qn::Business {

namespace {

using Core::dtype_double;
using Core::dtype_int4;
using Core::dtype_val_string;
using Core::FORMAT_STYLE_DATE;
using Core::FORMAT_STYLE_MONEY;

// Fills display tables with fund institutions read from record files: the selling and
// fixed-investment pages follow the records of a file, the company page follows a map of known
// companies. InstitutionPage does the work of the first two, and Listing picks its source file,
// one heading and the extra filter. Each page defines its columns, loads its file and then appends
// rows. Cells are addressed by position, so a column moved in a definition must be moved in the
// SetCell calls too.
enum class Listing { SalesAgencies, FixedInvestment };

// The two institution pages: every record in file order that the key (0:
// all) selects; the fixed-investment page also leaves out records with a
// negative key or without a name.
bool InstitutionPage(Core::Table_Display& table, int key, Listing listing) {
  const bool fixed = listing == Listing::FixedInvestment;
  // Built on each call, unlike the constant array of the company page, because one heading depends
  // on the listing.
  const PageColumn columns[] = {
      {dtype_int4},
      {dtype_val_string, u"机构名称"},
      {dtype_double, u"基金总份额（亿份）", 2, FORMAT_STYLE_MONEY, kHundredMillion},
      {dtype_double, u"基金资产净值（亿元）", 2, FORMAT_STYLE_MONEY, kHundredMillion},
      {dtype_int4, fixed ? u"定投基金数" : u"代销基金数"},
      {dtype_val_string, u"网站地址"},
      {dtype_val_string, u"客服电话"},
      {dtype_val_string, u"总经理"},
      {dtype_double, u"注册资本(万元)", 2, FORMAT_STYLE_MONEY, kTenThousand},
      {dtype_val_string, u"注册地"},
  };
  DefineColumns(table, columns);
  FundPageFile<Data::FundSalesAgency> file;
  // A failed load returns false with the columns already defined and no row added here.
  if (!file.Load(ExFileIdOf(fixed ? u"fund_invest_direction_fixed" : u"fund_sales_agency"), ExFileIdOf(u"dir_30007")))
    return false;
  for (int32_t index = 0; index < file.Count(); ++index) {
    const Data::FundSalesAgency& institution = *file.At(index);
    if (key != 0 && institution.filterKey != key)
      continue;
    const CString name = Data::FieldText(institution.name);
    // The name is read before this test because an empty one also drops the record. A negative key
    // is dropped even when asked for: with key -3 a record of key -3 passes the first filter and
    // ends here.
    if (fixed && (institution.filterKey < 0 || name.IsEmpty()))
      continue;
    // The count before AddRow is the index of the new row.
    const uint32_t row = table.GetRowCount();
    table.AddRow(1);
    // The braces name the cell's type and would not compile if the conversion lost range or
    // precision.
    table.SetCell(0, row, int32_t{institution.institutionId});
    table.SetCell(1, row, name);
    // Amounts go in undivided; the units stand in the column definitions.
    table.SetCell(2, row, double{institution.totalShares});
    table.SetCell(3, row, double{institution.netAssetValue});
    table.SetCell(4, row, int32_t{institution.funds});
    table.SetCell(5, row, OrDashes(Data::FieldText(institution.website)));
    table.SetCell(6, row, OrDashes(Data::FieldText(institution.serviceTelephone)));
    table.SetCell(7, row, OrDashes(Data::FieldText(institution.generalManager)));
    table.SetCell(8, row, double{institution.registeredCapital});
    table.SetCell(9, row, OrDashes(Data::FieldText(institution.registeredPlace)));
  }
  return true;
}

}  // namespace

bool VaZero::GetFundCompanyInformation(std::map<int, CString> companies, Core::Table_Display& table,
                                       GridAdapterTable_Display&) {
  PageProgress progress(u"基金公司一览...", 15);
  static constexpr PageColumn kColumns[] = {
      {dtype_int4},
      {dtype_val_string, u"基金公司名称"},
      {dtype_int4, u"成立时间", 2, FORMAT_STYLE_DATE},
      {dtype_double, u"资产净值（万元）", 2, FORMAT_STYLE_MONEY, kTenThousand},
      {dtype_double, u"总份额（亿份）", 2, FORMAT_STYLE_MONEY, kHundredMillion},
      {dtype_double, u"注册资本（万元）", 2, FORMAT_STYLE_MONEY, kTenThousand},
      {dtype_int4, u"旗下基金数"},
      {dtype_val_string, u"网站地址"},
      {dtype_val_string, u"客服电话"},
      {dtype_val_string, u"总经理"},
      {dtype_val_string, u"注册地"},
  };
  DefineColumns(table, kColumns);
  FundPageFile<Data::FundInstitutionBasicInfo> file;
  if (!file.Load(ExFileIdOf(u"fund_institution_basic_info"), ExFileIdOf(u"dir_30007")))
    return false;
  // The map gives the rows in ascending company id. A company without a record gets no row, and
  // neither does one whose found record carries another id.
  for (const auto& [id, name] : companies) {
    const Data::FundInstitutionBasicInfo* company = file.Find(id);
    if (!company || company->institutionId != id)
      continue;
    const uint32_t row = table.GetRowCount();
    table.AddRow(1);
    table.SetCell(0, row, int32_t{id});
    table.SetCell(1, row, name);
    table.SetCell(2, row, int32_t{company->foundingDate});
    table.SetCell(3, row, double{company->netAssetValue});
    table.SetCell(4, row, double{company->totalShares});
    table.SetCell(5, row, double{company->registeredCapital});
    table.SetCell(6, row, int32_t{company->funds});
    // These texts are written as read, without the OrDashes step of the institution pages.
    table.SetCell(7, row, Data::FieldText(company->website));
    table.SetCell(8, row, Data::FieldText(company->serviceTelephone));
    table.SetCell(9, row, Data::FieldText(company->generalManager));
    table.SetCell(10, row, Data::FieldText(company->registeredPlace));
  }
  // Reached only on success; a failed load returns before it.
  progress.Finish();
  return true;
}

bool VaZero::GetFundSaleInstitutionInformation(Core::Table_Display& table, GridAdapterTable_Display&, int key) {
  return InstitutionPage(table, key, Listing::SalesAgencies);
}

// Differs from the sales page in its listing and in showing progress, which is finished only when
// the page was filled.
bool VaZero::GetFundFormatInvest(Core::Table_Display& table, GridAdapterTable_Display&, int key) {
  PageProgress progress(u"基金定投一览...", 15);
  if (!InstitutionPage(table, key, Listing::FixedInvestment))
    return false;
  progress.Finish();
  return true;
}

}  // namespace Qn::Business
