#pragma once
// The description of an indicator table's column: a parameter column (the
// keys of a question) when its indicator id is 0, otherwise the column of
// one indicator with the data file and table that hold its values and the
// parameter columns that key it.
#include <cstdint>
#include <vector>

#include "core/table/ColumnInfo.h"

namespace Qn::Core {

class ColumnInfo_Indicator : public ColumnInfo {
 public:
  ColumnInfo_Indicator() = default;
  ~ColumnInfo_Indicator() override = default;

  // Owns a copy of stored rows first to last with the same ids and
  // single-cell flag and an empty parameter list; null for a range the column
  // refuses. The copy is never borrowed: it owns its column.
  ColumnInfo* SubClone(uint32_t first, uint32_t last) override;
  // Owns a copy of the whole column with every setting, parameters included.
  ColumnInfo* Clone() const override;

  uint32_t GetParaCount() const { return static_cast<uint32_t>(m_params.size()); }
  // The n-th parameter column; n must be below GetParaCount.
  uint32_t GetParaIndex(uint32_t n) const { return m_params[n]; }
  bool IsParameter() const { return m_iid == 0; }

  uint32_t m_iid = 0;
  uint32_t m_fileId = 0;
  uint32_t m_tableId = 0;
  std::vector<uint32_t> m_params;  // column indexes, in key order

  // Copies the ids and the single-cell flag of another description.
  void TakeIds(const ColumnInfo_Indicator& other);
};

}  // namespace Qn::Core
