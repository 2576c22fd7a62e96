/*
 * Moves one cell between a table and a VariantData through VariantCell: reads follow the column's
 * type, writes the value's own.
 */
#include "core/table/Table.h"
#include "core/table/VariantCell.h"

namespace Qn::Core {

void Table::GetCell(uint32_t col, uint32_t row, VariantData& value) const {
  VariantCell<Table>::Read(*this, col, row, GetColType(col), value);
}

void Table::SetCell(uint32_t col, uint32_t row, const VariantData& value) {
  VariantCell<Table>::Write(*this, col, row, value.m_type, value);
}

}  // namespace Qn::Core
