#pragma once
// What the fund list pages of VaZero share: their columns and rows, the fund
// facts several pages show (company, basic information, NAV growth) and
// their progress window. A page builds one ready-made table for a grid: it
// clears the table, defines its columns, appends one row per listed fund
// (column 0 the fund's security id, then usually its name and code) and
// writes the cells; missing figures hold the no-value markers of their type
// and text cells without content "--" where a page says so.
#include <cstdint>
#include <initializer_list>
#include <map>
#include <span>

#include "business/stat/FigureProgress.h"
#include "driver/tables/DisplayColInfo.h"
#include "driver/tables/Table_Display.h"
#include "platform/base/CString.h"

namespace Qn::Data {
class Security;
struct FundNavRaise;
}  // namespace Qn::Data

namespace Qn::Business {

// One column of a page: element type, title and display settings (the
// defaults are those of a new column).
struct PageColumn {
  Core::tagDataType type;
  const char16_t* title = u"";
  int32_t precision = 2;
  Core::tagEnumFormatStyle style = Core::FORMAT_STYLE_PLAIN;
  double ratio = 1.0;
};

// The first three columns of most pages, which AppendFundRow fills: the
// fund's id (no title), name and code.
inline constexpr PageColumn kFundRowColumns[] = {
    {Core::dtype_int4}, {Core::dtype_val_string, u"名称"}, {Core::dtype_val_string, u"代码"}};

// Clears the table and appends the columns in order.
void DefineColumns(Core::Table_Display& table, std::span<const PageColumn> columns);
// The same for columns given in groups, the groups in order.
void DefineColumnGroups(Core::Table_Display& table, std::initializer_list<std::span<const PageColumn>> groups);
// Appends one column after the table's columns.
void AddColumn(Core::Table_Display& table, const PageColumn& column);

// Appends a row with the fund's id in column 0, its name in column 1 and its
// code without suffix in column 2; the row's index.
uint32_t AppendFundRow(Core::Table& table, Data::Security& fund);

// The fund companies of code table 51, read once per page.
class FundCompanies {
 public:
  FundCompanies();
  // The name of the fund's company; `missing` when the table has none.
  CString NameOf(Data::Security& fund, const CString& missing = u"--") const;

 private:
  std::map<int, CString> m_names;
};

// The three fields of a fund's basic-information record the pages show.
struct FundBasicFacts {
  bool known = false;          // the fund has a record
  int32_t foundingDate;        // INT_MIN without a record
  int32_t maturityDate;        // INT_MIN without a record
  CString manager = u"--";     // the fund manager text; "--" without a record

  static FundBasicFacts Of(Data::Security& fund);
};

// The fund's record of the global NAV growth data; null when none.
const Data::FundNavRaise* FundNavRaiseOf(int32_t fundId);

// The progress window of a page: one item without cancel, shown at 10 %
// at once, 100 % with the text followed by ",完成!" at Finish, closed when
// the page returns.
class PageProgress : public FigureProgress {
 public:
  PageProgress(const CString& text, unsigned period);
  // The point between the two stages of a page that builds in two.
  void SecondStage() { SetFraction(0.6); }
};

}  // namespace Qn::Business
