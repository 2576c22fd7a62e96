#pragma once
// The screening table of the benchmarks: 10,000 funds by 60 real indicator
// columns with two-line titles, every cell valid, in load order.
#include <cstdint>
#include <memory>
#include <vector>

#include "formula/sample/IndSample.h"
#include "formula/table/IndSampleTable.h"

namespace bench {

struct ScreeningBenchTable {
  static constexpr int kFunds = 10000;
  static constexpr int kColumns = 60;

  ScreeningBenchTable() {
    for (int i = 0; i < kFunds; ++i) {
      CString code;
      CString name;
      code.Format(u"%06d", 100000 + i);
      name.Format(u"华夏成长%d号", i % 97);
      samples.push_back(std::make_unique<IndSample>(i + 1, code, name));
    }
    for (int col = 0; col < kColumns; ++col) {
      table.AppendCol(kTypeReal, uintptr_t{0});
      CString title;
      title.Format(u"单位净值%d\n(元)", col);
      table.SetColTitle(col, title);
    }
    table.AppendRow(kFunds);
    for (int row = 0; row < kFunds; ++row) {
      table.SetRowData(row, reinterpret_cast<uintptr_t>(samples[row].get()));
      for (int col = 0; col < kColumns; ++col) table.SetCell(row, col, 1.0 + row * 0.001 + col);
    }
    for (int col = 0; col < kColumns; ++col) table.SetColInvalid(col, u"");
    table.ClearCellInvalid();
    table.UnSort();
  }

  std::vector<std::unique_ptr<IndSample>> samples;
  IndSampleTable table;
};

}  // namespace bench
