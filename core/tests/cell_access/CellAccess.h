#pragma once
// Cell access compiled in a library of its own.
#include "core/table/Table.h"

namespace CellAccess {

void WriteCells(Qn::Core::Table& table, uint32_t row, int32_t number, double figure, const CString& text);
bool ReadCells(const Qn::Core::Table& table, uint32_t row, int32_t& number, double& figure, CString& text);

}  // namespace CellAccess
