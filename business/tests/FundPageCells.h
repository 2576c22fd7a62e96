#pragma once
// What the fund list page tests share: the demo's fund company, typed cell
// reads, the row of an id, and the fixture with a fund object and the unused
// grid adapter.
#include <gtest/gtest.h>

#include <cstdint>

#include "business/fund/VaZero.h"
#include "business/tests/StatWorld.h"
#include "core/table/NoValue.h"
#include "core/table/Table.h"
#include "services/DemoFundListFiles.h"
#include "widgets/grid/GridAdapterTable.h"

namespace FundPageCells {

inline constexpr int32_t kCompany = Qn::Services::kDemoFundCompany;

template <class T>
T At(const Qn::Core::Table& table, uint32_t col, uint32_t row) {
  T value{};
  table.GetCell(col, row, value);
  return value;
}
inline double D(const Qn::Core::Table& table, uint32_t col, uint32_t row) { return At<double>(table, col, row); }
inline float F(const Qn::Core::Table& table, uint32_t col, uint32_t row) { return At<float>(table, col, row); }
inline int32_t I(const Qn::Core::Table& table, uint32_t col, uint32_t row) { return At<int32_t>(table, col, row); }
inline CString S(const Qn::Core::Table& table, uint32_t col, uint32_t row) { return At<CString>(table, col, row); }
inline bool NoValue(const Qn::Core::Table& table, uint32_t col, uint32_t row) {
  return Qn::Core::IsNoValue(D(table, col, row));
}

// The first row whose column 0 holds the id; fails the test without one.
inline uint32_t RowOf(const Qn::Core::Table& table, int32_t id) {
  for (uint32_t row = 0; row < table.GetRowCount(); ++row)
    if (I(table, 0, row) == id)
      return row;
  ADD_FAILURE() << "no row of " << id;
  return 0;
}

}  // namespace FundPageCells

class FundPagesTest : public StatWorldTest {
 protected:
  static constexpr int kEarlier = 20231231;
  static constexpr int kCurrent = 20240630;
  static constexpr int kNoFile = 20990101;
  static constexpr int kUnknown = 1999999;

  Qn::Business::VaZero fund;
  GridAdapterTable_Display adapter;
};
