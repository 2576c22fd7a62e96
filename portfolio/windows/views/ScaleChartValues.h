#pragma once
// The unit scaling of the portfolio's chart tables: column 0 holds the
// category or date, the double columns after it the values, which are
// divided in place so that the charts show 元, 万元 or 亿元.
#include "platform/base/CString.h"

namespace Qn::Core {
class Table;
}

namespace Qn::AM::UI {

// Divides every value by 10000 per two of the answered unit index: 0 when
// the values lie within ±100000 (or the table has fewer than two columns, no
// rows or no values), 2 up to ±1000000000, else 4. No-value cells neither
// count for the range nor change.
int ScaleChartValues(Qn::Core::Table& table);

// "元", "千元", "万元", "百万元", "亿元" for 0 to 4; empty otherwise.
CString ChartUnitText(int index);

}  // namespace Qn::AM::UI
