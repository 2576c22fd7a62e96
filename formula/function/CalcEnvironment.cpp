#include "formula/function/CalcEnvironment.h"

#include <utility>

#include "formula/table/TableTemp.h"
#include "platform/gui/gdi/GdiText.h"
#include "platform/mfc/CGdiObject.h"

CalcEnvironment::CalcEnvironment() : m_table(std::make_unique<TableTemp>()), m_exprTextFont(std::make_unique<CFont>()) {
  m_exprTextFont->CreateFont(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, u"宋体");
}

CalcEnvironment::~CalcEnvironment() = default;

CalcEnvironment* CalcEnvironment::GetInstance() {
  static CalcEnvironment instance;
  return &instance;
}

int CalcEnvironment::GetRowCount() const { return m_table->GetRowCount(); }

void CalcEnvironment::InitEnvironment(int rowCount) {
  // Nodes still holding handles of the ended calculation read no column.
  for (auto& entry : m_variables) entry.second->index = -1;
  m_variables.clear();
  m_table->ClearCol();
  m_table->ClearRow();
  m_table->AppendRow(rowCount);
}

CString CalcEnvironment::GetAutoName() const {
  for (int n = 1;; ++n) {
    CString name;
    name.Format(u"#%d", n);
    if (!m_variables.count(name)) return name;
  }
}

CString CalcEnvironment::GetFuncRefName(int functionId) const {
  for (int n = 1;; ++n) {
    CString name;
    name.Format(u"##%d_%d", functionId, n);
    if (!m_variables.count(name)) return name;
  }
}

bool CalcEnvironment::AddNewVar(int dataType, CString& name) {
  if (name.IsEmpty()) name = GetAutoName();
  if (m_variables.count(name)) return false;
  int column = -1;
  if (dataType != 0 && m_table->AppendCol(dataType, 1)) column = m_table->GetColCount() - 1;
  m_variables.emplace(name, std::make_shared<CalcColumn>(CalcColumn{column}));
  return true;
}

void CalcEnvironment::DropColumn(int column) {
  m_table->RemoveCol(column, 1);
  ShiftColumnsAfter(column);
}

void CalcEnvironment::ShiftColumnsAfter(int removed) {
  for (auto& entry : m_variables)
    if (entry.second->index > removed) --entry.second->index;
}

bool CalcEnvironment::RemoveVar(const CString& name) {
  auto found = m_variables.find(name);
  if (found == m_variables.end()) return false;
  const int column = found->second->index;
  found->second->index = -1;
  m_variables.erase(found);
  if (column >= 0) DropColumn(column);
  return true;
}

bool CalcEnvironment::ReleaseVar(const CString& name, const CalcColumn* held) {
  auto found = m_variables.find(name);
  if (found == m_variables.end() || found->second.get() != held) return false;
  return RemoveVar(name);
}

bool CalcEnvironment::RenameVar(const CString& oldName, const CString& newName) {
  auto found = m_variables.find(oldName);
  if (found == m_variables.end() || m_variables.count(newName)) return false;
  std::shared_ptr<CalcColumn> column = std::move(found->second);
  m_variables.erase(found);
  m_variables.emplace(newName, std::move(column));
  return true;
}

bool CalcEnvironment::ChangeDataType(const CString& name, int dataType) {
  auto found = m_variables.find(name);
  if (found == m_variables.end()) return false;
  int& column = found->second->index;
  const int current = column < 0 ? 0 : m_table->GetColDataType(column);
  if (current == dataType) return true;
  if (column < 0) {
    column = m_table->AppendCol(dataType, 1) ? m_table->GetColCount() - 1 : -1;
    return true;
  }
  // The new column takes the old one's place; when the table refuses the
  // type the variable is left without column, as for type 0.
  const int removed = column;
  m_table->RemoveCol(removed, 1);
  int position = removed;
  if (dataType != 0 && m_table->InsertCol(position, dataType, 1)) return true;
  column = -1;
  ShiftColumnsAfter(removed);
  return true;
}

bool CalcEnvironment::GetVarInfo(const CString& name, int& dataType, int& column) const {
  auto found = m_variables.find(name);
  if (found == m_variables.end()) return false;
  column = found->second->index;
  dataType = column < 0 ? 0 : m_table->GetColDataType(column);
  return true;
}

std::shared_ptr<const CalcColumn> CalcEnvironment::GetColumn(const CString& name) const {
  auto found = m_variables.find(name);
  return found == m_variables.end() ? nullptr : found->second;
}

void CalcEnvironment::GetVariableNames(std::vector<CString>& names) const {
  names.clear();
  for (const auto& entry : m_variables)
    if (entry.first.Find(u"##") < 0) names.push_back(entry.first);
}
