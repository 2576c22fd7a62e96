/*
 * Implements the column part that has no cells: copying the title, format, user value and
 * extension records, and handing replaced records back to the caller.
 */
#include "formula/table/TColInfo.h"

TColInfo* TColInfo::Clone() const {
  auto* clone = new TColInfo;
  clone->m_title = m_title;
  if (m_format) clone->m_format.reset(m_format->Clone());
  clone->m_colData = m_colData;
  for (const auto& [id, record] : m_extData) clone->m_extData[id].reset(record->Clone());
  return clone;
}

TCellInfo* TColInfo::GetCellInfo(int) const { return nullptr; }

TCellInfo* TColInfo::SetCellInfo(int, TCellInfo* info) { return info; }

TExtData* TColInfo::GetExtData(int id) const {
  const auto found = m_extData.find(id);
  return found == m_extData.end() ? nullptr : found->second.get();
}

TExtData* TColInfo::SetExtData(TExtData* record) {
  if (!record) return nullptr;
  // A new id creates an empty slot here, so the record returned is null.
  std::unique_ptr<TExtData>& slot = m_extData[record->GetDataId()];
  // Released before the slot is refilled; a reset alone would delete the record the caller is to
  // receive.
  TExtData* previous = slot.release();
  slot.reset(record);
  return previous;
}
