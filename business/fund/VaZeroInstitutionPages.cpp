// The pages about the institutions around funds: the managers and
// classification of listed funds, the custodian banks, the fund pool and the
// fund pool of the user's sales institution.
#include <climits>
#include <map>
#include <vector>

#include "business/fund/FundPage.h"
#include "business/fund/FundPageFile.h"
#include "business/fund/PageFigures.h"
#include "business/fund/VaZero.h"
#include "business/stat/FigureConstants.h"
#include "data/dictionary/TypeMapManage.h"
#include "data/records/FieldText.h"
#include "data/records/FundInstitutionRecords.h"
#include "data/records/FundRecords.h"
#include "data/securities/SecurityQuotation.h"
#include "profile/UserInfo.h"

namespace Qn::Business {

namespace {

using Core::dtype_double;
using Core::dtype_int4;
using Core::dtype_val_string;

constexpr int kFundKindTable = 23;
constexpr int kFundRiskTable = 60;
constexpr int kBankTable = 31;
constexpr int32_t kCustodianBankFileId = 30222;
constexpr int32_t kBankPoolFolder = 30320;

// Takes the field as an array of N characters rather than a pointer, so that fields of different
// lengths can be passed without giving their size.
template <size_t N>
CString TextOrDashes(const char (&field)[N]) {
  return OrDashes(Data::FieldText(field));
}

// The no-value marker is passed through undivided, so the cell still counts as having no value.
// Otherwise 250000 with divisor 10000 gives 25.
double Scaled(double value, double divisor) { return Core::IsNoValue(value) ? value : value / divisor; }

// The fund category, followed by "-" and the fund style when it has one.
CString Classification(Data::Security& fund) {
  const CString style = fund.GetTypeName(2);
  return style.IsEmpty() ? fund.GetTypeName(1) : fund.GetTypeName(1) + u"-" + style;
}

CString NameIn(const std::map<int, CString>& table, int id, const CString& missing) {
  const auto name = table.find(id);
  return name == table.end() ? missing : name->second;
}

}  // namespace

// Adds seven columns, the id and six texts, to the table as it is passed in, then one row for each
// fund that can be resolved. Kind and risk names are looked up in two dictionaries read once
// before the loop.
bool VaZero::FundManager(std::vector<int>& funds, Core::Table_Display& table) {
  if (funds.empty())
    return false;
  PageProgress progress(u"基金经理...", 1000);
  for (int i = 0; i < 7; ++i)
    AddColumn(table, {i == 0 ? dtype_int4 : dtype_val_string});
  std::map<int, CString> kinds, risks;
  Data::TypeMapManage::GetInstance()->GetTypeMap(kFundKindTable, kinds);
  Data::TypeMapManage::GetInstance()->GetTypeMap(kFundRiskTable, risks);
  const FundCompanies companies;
  size_t handled = 0;
  for (const int id : funds) {
    Data::Security* fund = GetSecurityNow(id);
    if (!fund)
      continue;
    const uint32_t row = AppendFundRow(table, *fund);
    const CString company = companies.NameOf(*fund, CString());
    // An empty name leaves the cell unset instead of storing an empty text; the kind below is
    // treated the same way.
    if (!company.IsEmpty())
      table.SetCell(3, row, company);
    if (const Data::FundNewInfo* info = fund->GetFundNewInfo()) {
      const CString kind = NameIn(kinds, info->code23Id, CString());
      if (!kind.IsEmpty())
        table.SetCell(4, row, kind);
      // A risk code of INT_MIN, meaning none is set, shows as QDII; a code that the dictionary
      // does not know shows as "--".
      table.SetCell(5, row, info->code60Id == INT_MIN ? CString(u"QDII") : NameIn(risks, info->code60Id, u"--"));
      table.SetCell(6, row, FundBasicFacts::Of(*fund).manager);
    } else {
      // Without the fund information the kind, risk and manager cells get EMPTY_TEXT, which keeps
      // them apart from the cells left unset above.
      for (uint32_t col = 4; col <= 6; ++col)
        table.SetCell(col, row, CString(Core::EMPTY_TEXT));
    }
    // Skipped funds are not counted, so the fraction may stop short of 1 and Finish completes it.
    // The casts avoid integer division: 3 of 4 gives 0.75, not 0.
    progress.SetFraction(static_cast<double>(++handled) / static_cast<double>(funds.size()));
  }
  progress.Finish();
  return true;
}

// Walks the bank dictionary rather than the file, so the rows come in ascending bank id and a
// record whose id is not in the dictionary does not appear. The table is cleared and given its ten
// columns first; if the file cannot be loaded it stays without rows.
bool VaZero::TrusteeBank(Core::Table_Display& table) {
  table.Clear();
  PageProgress progress(u"基金托管银行...", 1000);
  for (const Core::tagDataType type : {dtype_int4, dtype_val_string, dtype_double, dtype_double, dtype_int4,
                                       dtype_val_string, dtype_val_string, dtype_val_string, dtype_double,
                                       dtype_val_string})
    AddColumn(table, {type});
  std::map<int, CString> banks;
  Data::TypeMapManage::GetInstance()->GetTypeMap(kBankTable, banks);
  FundPageFile<Data::FundCustodianBank> file(FundPageFile<Data::FundCustodianBank>::Reuse::Yes);
  if (!file.Load(kCustodianBankFileId, kSharedFolder)) {
    progress.Finish();
    return false;
  }
  size_t done = 0;
  for (const auto& [id, name] : banks) {
    // Counts skipped banks as well, since it measures the position in the dictionary and not the
    // rows added.
    progress.Step(done++, banks.size());
    const Data::FundCustodianBank* bank = file.Find(id);
    if (!bank)
      continue;
    const uint32_t row = table.GetRowCount();
    table.AddRow(1);
    table.SetCell(0, row, int32_t{id});
    table.SetCell(1, row, name);
    table.SetCell(2, row, Scaled(bank->firstAmount, kHundredMillion));
    table.SetCell(3, row, Scaled(bank->secondAmount, kHundredMillion));
    table.SetCell(4, row, int32_t{bank->count});
    // The record's texts and amounts are not placed in their numbered order: the second to fourth
    // texts come first, then the third amount, then the first text. Column 8 is a double for that
    // reason, and a change of order has to be made in the type list above too.
    table.SetCell(5, row, TextOrDashes(bank->secondText));
    table.SetCell(6, row, TextOrDashes(bank->thirdText));
    table.SetCell(7, row, TextOrDashes(bank->fourthText));
    table.SetCell(8, row, Scaled(bank->thirdAmount, kHundredMillion));
    table.SetCell(9, row, TextOrDashes(bank->firstText));
  }
  progress.Finish();
  return true;
}

// Shows those of the given funds that have a record in the pool file, in the order of the list.
// File and folder ids are looked up by name on each call.
bool VaZero::FundPooL(Core::Table_Display& table, std::vector<int>& funds) {
  table.Clear();
  for (int i = 0; i < 9; ++i)
    AddColumn(table, {i == 0 ? dtype_int4 : i == 5 ? dtype_double : dtype_val_string});
  FundPageFile<Data::FundPool> file(FundPageFile<Data::FundPool>::Reuse::Yes);
  if (!file.Load(ExFileIdOf(u"fund_pool"), ExFileIdOf(u"dir_30007")))
    return false;
  const FundCompanies companies;
  for (const int id : funds) {
    Data::Security* fund = GetSecurityNow(id);
    // One null pointer stands for both an unknown fund and a fund outside the pool. The lookup
    // uses the listed id itself, unlike the industry pages, which use Security1Id.
    const Data::FundPool* pooled = fund ? file.Find(id) : nullptr;
    if (!pooled)
      continue;
    const CString status = TextOrDashes(pooled->status);
    // Funds with the status for removed are passed over before a row is added.
    if (status == u"剔除")
      continue;
    const uint32_t row = AppendFundRow(table, *fund);
    table.SetCell(3, row, Classification(*fund));
    table.SetCell(4, row, companies.NameOf(*fund));
    table.SetCell(5, row, Scaled(pooled->amount, kTenThousand));
    table.SetCell(6, row, status);
    table.SetCell(7, row, TextOrDashes(pooled->firstText));
    table.SetCell(8, row, TextOrDashes(pooled->secondText));
  }
  return true;
}

// The rows come from the pool file and not from the fund list: the user's bank id selects the
// file, and its records are shown in file order.
bool VaZero::FundPooLEx_SalesInstitution(Core::Table_Display& table, std::vector<int>&) {
  static constexpr PageColumn kColumns[] = {
      {dtype_int4},
      {dtype_val_string, u"名称"},
      {dtype_val_string, u"代码"},
      {dtype_val_string, u"基金风格"},
      {dtype_val_string, u"基金公司"},
      {dtype_double, u"资产净值(万元)", 2, Core::FORMAT_STYLE_MONEY},
      {dtype_val_string, u"风险评价"},
      {dtype_val_string, u"理由"},
  };
  DefineColumns(table, kColumns);
  FundPageFile<Data::FundPoolEx> file(FundPageFile<Data::FundPoolEx>::Reuse::Yes);
  if (!file.Load(Core::UserInfo::GetInstance()->GetBankId(), kBankPoolFolder))
    return false;
  const FundCompanies companies;
  for (int32_t index = 0; index < file.Count(); ++index) {
    const Data::FundPoolEx& pooled = *file.At(index);
    Data::Security* fund = GetSecurityNow(pooled.securityId);
    // A record whose security is unknown keeps a row with just its id, so the page has one row per
    // record; FundPooL leaves such funds out.
    if (!fund) {
      const uint32_t row = table.GetRowCount();
      table.AddRow(1);
      table.SetCell(0, row, int32_t{pooled.securityId});
      continue;
    }
    const uint32_t row = AppendFundRow(table, *fund);
    table.SetCell(3, row, Classification(*fund));
    table.SetCell(4, row, companies.NameOf(*fund));
    // The title gives the unit as ten thousand, and unlike the industry columns this one carries
    // no factor, so the division is done here.
    table.SetCell(5, row, Scaled(pooled.netAssetValue, kTenThousand));
    table.SetCell(6, row, TextOrDashes(pooled.riskEvaluation));
    table.SetCell(7, row, TextOrDashes(pooled.reason));
  }
  return true;
}

}  // namespace Qn::Business
