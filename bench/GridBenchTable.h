#pragma once
// The display table the grid benchmarks show: columns cycle through double,
// integer and Chinese text; every seventh cell holds the no-value sentinel
// (or an empty text).
#include <limits>

#include "driver/tables/Table_Display.h"

namespace gridbench {

inline void Fill(Qn::Core::Table_Display& table, uint32_t rows, uint32_t cols) {
  static const char16_t* const kNames[] = {u"华夏成长", u"嘉实增长", u"南方积配", u"易方达", u"博时价值", u"广发稳健"};
  for (uint32_t c = 0; c < cols; ++c)
    table.AddCol(c % 3 == 0 ? Qn::Core::dtype_double : c % 3 == 1 ? Qn::Core::dtype_int4 : Qn::Core::dtype_val_string,
                 false);
  table.AddRow(rows);
  uint32_t seed = 12345;
  for (uint32_t r = 0; r < rows; ++r)
    for (uint32_t c = 0; c < cols; ++c) {
      seed = seed * 1103515245u + 12345u;
      const bool none = (seed >> 16) % 7 == 0;
      if (c % 3 == 0)
        table.SetCell(c, r, none ? -std::numeric_limits<double>::max() : (seed >> 8) / 1000.0);
      else if (c % 3 == 1)
        table.SetCell(c, r, none ? std::numeric_limits<int32_t>::min() : static_cast<int32_t>(seed >> 12));
      else
        table.SetCell(c, r, none ? CString() : CString(kNames[(seed >> 16) % 6]));
    }
}

}  // namespace gridbench
