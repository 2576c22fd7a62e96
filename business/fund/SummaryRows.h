#pragma once
// The summary rows the fund holding statistics append to their tables: group
// rows per fund company, fund style or custodian bank and report date, and
// total rows per report date over the sample. The summing members of VaZero
// report what each appended row stands for, and the statistics label the rows
// by that report, never by counting rows (a listed date without data has no
// total row).
#include <cstdint>
#include <map>
#include <vector>

#include "core/table/Table.h"
#include "platform/base/CString.h"

namespace Qn::Business {

// Bits of the summary kind the holding statistics take as their last argument.
inline constexpr int kKeepFundRows = 1;
inline constexpr int kGroupByCompany = 2;
inline constexpr int kGroupByStyle = 4;
inline constexpr int kGroupByCustodian = 8;
inline constexpr int kSampleTotals = 16;

enum class SummaryRowKind : uint8_t { Company, Style, Custodian, Total };

// A group key column of the work table and the kind of group its keys name.
struct GroupColumn {
  int column;
  SummaryRowKind kind;
};
using GroupColumns = std::vector<GroupColumn>;

// What one appended row stands for: a group row names the column holding its
// key; a total row has the column -1.
struct SummaryRow {
  SummaryRowKind kind;
  int column;
  bool operator==(const SummaryRow&) const = default;
};
using SummaryRows = std::vector<SummaryRow>;

// The group columns a summary kind asks for, always in the order company,
// style, custodian.
GroupColumns GroupColumnsOf(int summaryKind, int companyCol, int styleCol, int custodianCol);

// The texts summary rows are labelled with: group names from code tables 27
// (companies), 60 (styles) and 31 (custodian banks), loaded once.
class SummaryLabels {
 public:
  // `unknownStyle` names a style id code table 60 lacks (empty elsewhere).
  explicit SummaryLabels(const CString& unknownStyle = CString());

  // Writes into the name and code columns of the rows from firstRow on, one
  // per entry of `rows`: the group's name and kind ("基金公司", "基金风格",
  // "托管银行"), or "样本汇总" and `totalKind` on a total row. An id a code
  // table lacks gives an empty name.
  void Label(Core::Table& table, uint32_t firstRow, const SummaryRows& rows, uint32_t nameCol, uint32_t codeCol,
             const CString& totalKind = CString(u"全部汇总")) const;

  CString GroupName(SummaryRowKind kind, int key) const;
  static CString KindText(SummaryRowKind kind);

 private:
  std::map<int, CString> m_companies, m_styles, m_banks;
  CString m_unknownStyle;
};

}  // namespace Qn::Business
