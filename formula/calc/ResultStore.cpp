#include "formula/calc/ResultStore.h"

#include <optional>

#include "formula/calc/CalcReply.h"
#include "formula/config/CalcConfig.h"
#include "formula/sample/IndSample.h"
#include "widgets/panes/DecimalText.h"

namespace {

// Null for a row without a sample.
const IndSample* ResultStoreSampleOf(const TableTemp& table, int row) {
  return reinterpret_cast<const IndSample*>(table.GetRowData(row));
}

// A valid cell as the store keeps it.
CString ResultStoreCellText(IndSampleTable& table, int row, int column, int type) {
  switch (type) {
    case kTypeInteger:
    case kTypeBool:
    case kTypeDate: return FormatString(u"%d", table.GetCellAsInteger(row, column));
    case kTypeReal: return FormatString(u"%f", table.GetCellAsDouble(row, column));
    default: return table.GetCellAsString(row, column);
  }
}

}  // namespace

ResultStore* ResultStore::Instance() {
  static ResultStore store;
  return &store;
}

ResultStore::ResultStore()
    : ResultStore(*IndSampleManager::GetInstance(), ReadCalcConfig(kResultStoreSwitch) != 0,
                  ReadCalcConfig(kResultStoreMax)) {}

ResultStore::ResultStore(const IndSampleManager& samples, bool enabled, int max) : m_max(max), m_enabled(enabled) {
  // One row per sample id, in the list's row order; the list's own row
  // numbers may have gaps, so they are not the store's.
  for (const IndSample* sample : samples.GetSamples()) {
    const int row = m_table.GetRowCount();
    if (!m_rows.try_emplace(sample->GetId(), row).second) continue;
    m_table.AppendRow(1);
    m_table.SetRowData(row, reinterpret_cast<uintptr_t>(sample));
  }
}

int ResultStore::FindColumn(const CString& key, bool add) {
  const std::lock_guard guard(m_lock);
  return FindColumnLocked(key, add);
}

int ResultStore::FindColumnLocked(const CString& key, bool add) {
  if (!m_enabled) return -1;
  if (const auto found = m_columns.find(key); found != m_columns.end()) return found->second;
  if (!add || m_table.GetColCount() > m_max) return -1;
  const int column = AppendTextColumn();
  m_columns.emplace(key, column);
  return column;
}

int ResultStore::Put(int sampleId, int column, const CString& text) {
  const BusyScope busy(m_busy, m_lock);
  if (!busy.taken()) return 0;
  int row = RowOf(sampleId);
  if (row < 0) {
    row = m_table.GetRowCount();
    m_table.AppendRow(1);
    m_rows.emplace(sampleId, row);
  }
  m_table.SetCell(row, column, text);
  return row;
}

CString ResultStore::Get(int sampleId, int column) {
  const BusyScope busy(m_busy, m_lock);
  CString text;
  if (busy.taken()) m_table.GetCell(RowOf(sampleId), column, text);
  return text;
}

std::vector<int> ResultStore::RowsOf(const std::vector<int>& sampleIds) {
  const std::lock_guard guard(m_lock);
  std::vector<int> rows;
  rows.reserve(sampleIds.size());
  for (const int id : sampleIds) rows.push_back(RowOf(id));
  return rows;
}

bool ResultStore::ReadColumn(int column, const std::vector<int>& rows,
                             const std::function<void(size_t index, const CString& text)>& visit) {
  const BusyScope busy(m_busy, m_lock);
  if (!busy.taken()) return false;
  const auto* values = column >= 0 && column < m_table.GetColCount()
                           ? dynamic_cast<const TColInfo_string_vector*>(m_table.GetColInfo(column))
                           : nullptr;
  if (!values) return true;
  for (size_t index = 0; index < rows.size(); ++index) {
    const int row = rows[index];
    if (row < 0 || row >= m_table.GetRowCount()) continue;
    const CString& text = values->Value(row);
    if (!text.IsEmpty()) visit(index, text);
  }
  return true;
}

bool ResultStore::Clear() {
  const BusyScope busy(m_busy, m_lock);
  if (!busy.taken()) return false;
  m_columns.clear();
  m_rows.clear();
  m_table.ClearTable();
  return true;
}

bool ResultStore::FillColumn(const CString& key, IndSampleTable* target, int column) {
  const BusyScope busy(m_busy, m_lock);
  if (!busy.taken() || !target) return false;
  const int storeColumn = FindColumnLocked(key, false);
  if (storeColumn < 0) return false;
  const int type = target->GetColDataType(column);
  for (int row = 0; row < target->GetRowCount(); ++row) {
    const IndSample* sample = ResultStoreSampleOf(*target, row);
    if (!sample) continue;
    CString text;
    m_table.GetCell(RowOf(sample->GetId()), storeColumn, text);
    if (text.IsEmpty()) continue;
    switch (type) {
      case kTypeInteger:
      case kTypeBool:
      case kTypeDate: target->SetCell(row, column, static_cast<int>(Qn::UI::DecimalInt(text))); break;
      case kTypeReal: {
        const std::optional<double> value = CalcReplyReal(text.View());
        if (!value) continue;
        target->SetCell(row, column, *value);
        break;
      }
      default: target->SetCell(row, column, text); break;
    }
    target->ClearCellInvalid(row, column);
  }
  return true;
}

bool ResultStore::StoreColumn(const CString& key, IndSampleTable* source, int column) {
  const BusyScope busy(m_busy, m_lock);
  if (!busy.taken() || !source || !m_enabled || m_columns.count(key)) return false;
  const int storeColumn = AppendTextColumn();
  const int type = source->GetColDataType(column);
  for (int row = 0; row < source->GetRowCount(); ++row) {
    const IndSample* sample = ResultStoreSampleOf(*source, row);
    const int storeRow = sample ? RowOf(sample->GetId()) : -1;
    if (storeRow < 0) continue;
    // An invalid cell is kept as its reason.
    CString text;
    if (!source->IsCellInvalid(row, column, text)) text = ResultStoreCellText(*source, row, column, type);
    m_table.SetCell(storeRow, storeColumn, text);
  }
  m_columns.emplace(key, storeColumn);
  return true;
}

int ResultStore::AppendTextColumn() {
  const int column = m_table.GetColCount();
  m_table.AppendCol(kTypeText, uintptr_t{0});
  return column;
}

int ResultStore::RowOf(int sampleId) const {
  const auto found = m_rows.find(sampleId);
  return found == m_rows.end() ? -1 : found->second;
}
