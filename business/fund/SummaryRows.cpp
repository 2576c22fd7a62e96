/*
 * Turns the report of appended summary rows into the name and kind texts those rows show. The
 * constructor loads three code tables into maps; Label then walks the report in step with the
 * table, reads each group's key from its own row and gets the texts from GroupName and KindText.
 */
#include "business/fund/SummaryRows.h"

#include "data/dictionary/TypeMapManage.h"

namespace Qn::Business {

SummaryLabels::SummaryLabels(const CString& unknownStyle) : m_unknownStyle(unknownStyle) {
  Data::TypeMapManage* tables = Data::TypeMapManage::GetInstance();
  tables->GetTypeMap(27, m_companies);
  tables->GetTypeMap(60, m_styles);
  tables->GetTypeMap(31, m_banks);
}

CString SummaryLabels::KindText(SummaryRowKind kind) {
  switch (kind) {
    case SummaryRowKind::Company: return u"基金公司";
    case SummaryRowKind::Style: return u"基金风格";
    case SummaryRowKind::Custodian: return u"托管银行";
    case SummaryRowKind::Total: break;
  }
  return u"样本汇总";
}

CString SummaryLabels::GroupName(SummaryRowKind kind, int key) const {
  const std::map<int, CString>* names = kind == SummaryRowKind::Company ? &m_companies
                                        : kind == SummaryRowKind::Style ? &m_styles
                                        : kind == SummaryRowKind::Custodian ? &m_banks
                                                                            : nullptr;
  // A total has no code table, so its kind text serves as its name.
  if (!names) return KindText(kind);
  const auto found = names->find(key);
  if (found != names->end()) return found->second;
  return kind == SummaryRowKind::Style ? m_unknownStyle : CString();
}

void SummaryLabels::Label(Core::Table& table, uint32_t firstRow, const SummaryRows& rows, uint32_t nameCol,
                          uint32_t codeCol, const CString& totalKind) const {
  for (size_t i = 0; i < rows.size(); ++i) {
    // Entry i describes row firstRow + i: with firstRow 40, rows[2] labels row 42.
    const uint32_t row = firstRow + uint32_t(i);
    const SummaryRow& summary = rows[i];
    if (summary.kind == SummaryRowKind::Total) {
      table.SetCell(nameCol, row, KindText(SummaryRowKind::Total));
      table.SetCell(codeCol, row, totalKind);
      continue;
    }
    int key = 0;
    // Label before columns shift, since the key is read at the recorded index; a key not read
    // stays 0.
    if (summary.column >= 0) table.GetCell(uint32_t(summary.column), row, key);
    table.SetCell(nameCol, row, GroupName(summary.kind, key));
    table.SetCell(codeCol, row, KindText(summary.kind));
  }
}

}  // namespace Qn::Business
