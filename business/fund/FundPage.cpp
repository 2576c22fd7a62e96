/*
 * Turns column descriptions into display table columns and looks up the fund facts that go into
 * the rows. A page defines its columns first, since that clears the table, and then appends one
 * row per fund and writes the remaining cells by the returned row index. Company names are loaded
 * once into an object the page keeps, while the other facts are fetched fund by fund, with markers
 * standing in for a missing record.
 */
#include "business/fund/FundPage.h"

#include <climits>

#include "business/fund/FundPageFile.h"
#include "data/dictionary/TypeMapManage.h"
#include "data/records/FieldText.h"
#include "data/records/FundRecords.h"
#include "data/securities/GlobalRecordOnDemand.h"
#include "data/securities/Security.h"
#include "data/status/DataStatus.h"
#include "profile/SystemPath.h"

namespace Qn::Business {

namespace {
constexpr int kFundCompanyTable = 51;
constexpr int kNavRaiseKind = 12;
constexpr size_t kManagerBytes = sizeof(Data::FundNewInfo::managers);
}  // namespace

int32_t ExFileIdOf(const char16_t* key) {
  return Data::DataStatus::GetExFileIdFromIni(Core::SystemPath::GetInstance()->GetSystemDataPath(), key);
}

// The column count taken before the append is the new column's index, which the setters below
// need.
void AddColumn(Core::Table_Display& table, const PageColumn& column) {
  const uint32_t col = table.GetColCount();
  table.AddCol(column.type, false);
  table.SetTitle(col, column.title);
  table.SetPrecise(col, column.precision);
  table.SetFormatStyle(col, column.style);
  table.SetOutputItemRatio(col, column.ratio);
}

void DefineColumns(Core::Table_Display& table, std::span<const PageColumn> columns) {
  DefineColumnGroups(table, {columns});
}

// Clearing comes first, so rows added earlier are lost; AddColumn can still extend the table
// afterwards.
void DefineColumnGroups(Core::Table_Display& table, std::initializer_list<std::span<const PageColumn>> groups) {
  table.Clear();
  for (const std::span<const PageColumn> group : groups)
    for (const PageColumn& column : group)
      AddColumn(table, column);
}

// Columns 0 to 2 must already exist with the types of kFundRowColumns.
uint32_t AppendFundRow(Core::Table& table, Data::Security& fund) {
  const uint32_t row = table.GetRowCount();
  table.AddRow(1);
  table.SetCell(0, row, fund.GetId());
  table.SetCell(1, row, fund.GetName());
  table.SetCell(2, row, fund.GetCode(false));
  return row;
}

FundCompanies::FundCompanies() { Data::TypeMapManage::GetInstance()->GetTypeMap(kFundCompanyTable, m_names); }

// `missing` replaces only an absent company; an empty name in the map is returned as it is.
CString FundCompanies::NameOf(Data::Security& fund, const CString& missing) const {
  const auto name = m_names.find(fund.GetInstitutionId());
  return name == m_names.end() ? missing : name->second;
}

FundBasicFacts FundBasicFacts::Of(Data::Security& fund) {
  // The manager is left out here, so it takes its member default "--".
  FundBasicFacts facts{false, INT_MIN, INT_MIN};
  if (const Data::FundNewInfo* info = fund.GetFundNewInfo()) {
    facts.known = true;
    facts.foundingDate = info->establishDate;
    facts.maturityDate = info->maturityDate;
    facts.manager = Data::FieldText(info->managers, kManagerBytes);
  }
  return facts;
}

const Data::FundNavRaise* FundNavRaiseOf(int32_t fundId) { return Data::GlobalRecordOnDemand<kNavRaiseKind>(fundId); }

PageProgress::PageProgress(const CString& text, unsigned period) : FigureProgress(text, true, period) {
  SetFraction(0.1);
}

}  // namespace Qn::Business
