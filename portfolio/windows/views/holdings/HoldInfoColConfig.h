#pragma once
// The holdings page's column choice, kept in "ColConfig.ini" of the
// portfolio folder, section "HoldInfo": the hidden columns, the column order
// and the first sort rule of the page's adapter. Lists are decimal column
// numbers joined by ",".
#include "platform/base/CString.h"

namespace Qn::AM::UI {

class CAdapterTab_AM;

// The folder's "ColConfig.ini"; empty without a portfolio folder.
CString HoldInfoColConfigPath();

// Nothing for an empty path. An empty HideCol empties the hidden list and
// leaves the order and the sort rule as they are; otherwise OrderCol
// replaces the order (an empty one empties it and stops there) and SortCol
// and SortColAsc the sort rules. A missing or negative SortCol reads as no
// column (-1); 0 is the code column.
void ReadHoldInfoColConfig(CAdapterTab_AM& adapter, const CString& path);
// Nothing for an empty path. Writes HideCol and OrderCol unless sortOnly,
// then SortCol and SortColAsc of the first sort rule (-1 and 0 without one).
void WriteHoldInfoColConfig(const CAdapterTab_AM& adapter, const CString& path, bool sortOnly);

}  // namespace Qn::AM::UI
