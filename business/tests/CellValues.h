#pragma once
// Typed cell reads of the tests: a cell of the asked type as the base table
// reads it, or as an indicator table reads it (its single-cell indicator
// columns too); `value`, by default T{}, when nothing is read. And the
// no-value double an expected cell holds.
#include <cstdint>

#include "core/table/NoValue.h"
#include "core/table/Table.h"
#include "driver/tables/Table_Indicator.h"

template <class T>
T Cell(const Qn::Core::Table& table, uint32_t col, uint32_t row, T value = T{}) {
  table.GetCell(col, row, value);
  return value;
}

template <class T>
T IndicatorCell(const Qn::Core::Table_Indicator& table, uint32_t col, uint32_t row, T value = T{}) {
  table.GetCell(col, row, value);
  return value;
}

inline constexpr double kNo = Qn::Core::NOVALUE_DOUBLE;
