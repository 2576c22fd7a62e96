#pragma once
// The shape and cell reading shared by the date series.
#include <cstdint>

#include "driver/tables/Table_Display.h"
#include "platform/base/CString.h"
#include "portfolio/ledger/db/CQnAMRecordSet.h"

namespace Qn::AM::OpFn {

inline constexpr const char16_t* kDateTitle = u"日期";

// Adds the int date column and one double value column with the title.
void AddSeriesColumns(Qn::Core::Table_Display& table, const CString& valueTitle);
// Appends a row of date and value; its index.
uint32_t AppendSeriesRow(Qn::Core::Table_Display& table, int32_t date, double value);
// Date and value of a series row.
int32_t SeriesDate(const Qn::Core::Table& table, uint32_t row);
double SeriesValue(const Qn::Core::Table& table, uint32_t row);

// The date yyyymmdd of a "yyyy-mm-dd hh:mm:ss" cell; 0 for an empty one.
int32_t CellDate(const CQnAMRecordSet& result, const char16_t* name, int row);
// The cell as a number; an empty or missing cell reads as 0.
double CellNumber(const CQnAMRecordSet& result, const char16_t* name, int row);

}  // namespace Qn::AM::OpFn
