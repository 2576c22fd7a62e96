#pragma once
// The world of the stock statistics tests: the statistics world with the
// demo's indicator tables served in place, one stock object and the display
// text of a cell.
#include <string>

#include "business/stock/QnStock.h"
#include "business/tests/StatWorld.h"
#include "data/tests/ServedPieceFiles.h"
#include "platform/base/TextConvert.h"

class StockStatTest : public StatWorldTest {
 protected:
  static std::string Text(const Qn::Core::Table_Indicator& table, uint32_t col, uint32_t row) {
    CString text;
    table.GetCellString(col, row, text);
    return ToUtf8(text.GetString());
  }

  ServedPieceFiles pieces{universe, Served()};
  Qn::Business::QnStock stock;
};
