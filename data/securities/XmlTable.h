#pragma once
// Reads one table of an XML table document of the data service into a
// Core::Table. The document's root `data` holds `table` elements, each with a
// `datamean` naming its meaning, a head (`thead` > `columnname` > t1, t2, ...
// with a `datatype` each) and a body of `tr` rows of t1, t2, ... cells.
// Names are compared without regard to case.
#include "core/table/Table.h"
#include "platform/base/CString.h"

namespace Qn::Data {

// The type a column of the document's type number gets: small integers read
// as int4, float and decimal as double, binary and texts as text. Other
// numbers stay as they are, including those no column can hold (12, 14, 15
// and above 20).
Core::tagDataType NormalisedXmlColumnType(int32_t type);

// Clears the table, then fills it from the tables whose meaning equals
// `meaning` (lower case): columns from the first head that gives any, rows
// from every matching body in document order. A child "t%d" whose number is
// not its position, or whose content is not one node, is skipped, and so is
// a head child whose type no column can hold. Any problem leaves the table
// empty or partly filled; nothing is reported or thrown.
void ParseXmlTable(const CString& meaning, const CString& path, Core::Table& table);

}  // namespace Qn::Data
