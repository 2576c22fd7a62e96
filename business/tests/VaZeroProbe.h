#pragma once
// What the fund object's tests share: a probe that reaches the protected
// helpers (as the class's statistics do), typed cell reads and small table
// builders.
#include <cstdint>
#include <vector>

#include "business/fund/VaZero.h"
#include "business/tests/CellValues.h"

class VaZeroProbe : public Qn::Business::VaZero {
 public:
  using VaZero::AddUpRow;
  using VaZero::AddUpRow2;
  using VaZero::AddUpRow3;
  using VaZero::ChangeDateColToReportCol;
  using VaZero::CopyRow;
  using VaZero::PlusRow;
  using VaZero::StatisticOnType;
  using VaZero::StatisticsOnType;
  using VaZero::FillColumn;
  using VaZero::GetIndexDat;
  using VaZero::GetReferenceTradeDate;
  using VaZero::IdColToNameAndCode;
  using VaZero::InsertColOfNAV;
  using VaZero::StatCommon;
  using VaZero::TransObjectToSecIns;
  using VaZero::TransReportDateToNormal;
  using VaZero::TransReportDateToNormal2;
  using VaZero::TransReportDateToNormal3;
  using VaZero::TransReportIdToFundId;
};

// Int columns holding the given rows.
inline Qn::Core::Table_Indicator IntTable(const std::vector<std::vector<int>>& rows, uint32_t cols) {
  Qn::Core::Table_Indicator table;
  for (uint32_t col = 0; col < cols; ++col)
    table.AddParameterColumn(Qn::Core::dtype_int4, false);
  table.AddRow(static_cast<uint32_t>(rows.size()));
  for (uint32_t row = 0; row < rows.size(); ++row)
    for (uint32_t col = 0; col < cols; ++col)
      table.SetCell(col, row, rows[row][col]);
  return table;
}
