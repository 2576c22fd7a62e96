#pragma once
// Dated indicator values: for each security of a list and each date of a
// list, the indicator row that was current on that date (the row of the date,
// else the last row before it; the last row for a date after it).
//
// The caller's table holds the column definitions and no rows: column 0 the
// int32 security id, `dateColumn` an int32 yyyymmdd date, the rest the
// indicators wanted. The result has D rows per id, in list order, the row of
// id i and date j at i * D + j: column 0 the id, columns 1 and on the values
// of the source row used (its date, not the requested one). A date before a
// security's first row has no source row: its cells hold the no-values of
// their types. A security without rows, or a date column that is not int32,
// leaves only the ids (numbers 0).
#include <cstdint>
#include <vector>

#include "driver/tables/Table_Indicator.h"

namespace Qn::Business {

// Reads every row of the table's indicators once through the data engine
// (an undefined indicator throws MorLib::Exception, which passes through).
// False, with the table unchanged, for no ids, no dates or no rows at all.
bool FillIndicatorAtDates(Core::Table_Indicator& table, const std::vector<int>& ids, const std::vector<int>& dates,
                          int dateColumn);

// The read alone: every row of the ids' keys of the indicators of `table` (its
// column definitions) into `rows`, for a caller that fills several tables from
// one read. False when there is no row at all or a file cannot be read.
bool ReadIndicatorRows(Core::Table_Indicator& rows, const Core::Table_Indicator& table, const std::vector<int>& ids);

// The step after the read: fills the table from `rows`, whose columns match
// the table's. Rows are grouped by security once, so the work grows with the
// rows plus ids x dates, not with their product. False for no ids or dates.
bool FillIndicatorAtDatesFrom(Core::Table_Indicator& table, const Core::Table_Indicator& rows,
                              const std::vector<int>& ids, const std::vector<int>& dates, int dateColumn);

}  // namespace Qn::Business
