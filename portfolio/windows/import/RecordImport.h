#pragma once
// The import of a whole text into trade rows or cash entries: the limits,
// the order in which lines are read, the defaults filled in for a missing
// date or time, the checks of each row and the question asked about each
// refused line ("no" stops the import). The rows go to the caller, which
// records them; nothing here writes to the ledger.
#include <vector>

#include "portfolio/windows/import/ImportLines.h"

namespace Qn::AM::UI::DLG {

inline constexpr int kMaxImportLines = 3000;
inline constexpr int kMaxImportLineLength = 3000;

// The lines of the text, cut at each line break ("\r\n" or "\n").
std::vector<CString> SplitImportText(const CString& text);

// Rows without a time get the default time moved back 5 seconds per row
// before them, counted across the process (one count for trades, one for
// cash) so that rows of separate imports do not share a moment; tests start
// from 0.
void ResetImportTimeCounters();

// Whether the lines are within the limits; otherwise false after a message
// naming the first line beyond them, so that nothing is imported.
bool CheckImportLimits(const std::vector<CString>& lines);

// Trade and combo import (`kind` kImportTrade or kImportCombo): lines from
// the last to the first. `rows` is emptied first and holds the accepted rows
// in reading order; true when the import went through to the end, false when
// the user stopped it or the limits refused the text.
bool ImportTradeRecords(const std::vector<CString>& lines, int kind, const CImportDef& def,
                        ImportLookupTables& tables, std::vector<GL::CTradeTabRow>& rows);
// Cash import: lines from the first to the last; otherwise the same.
bool ImportCashRecords(const std::vector<CString>& lines, const CImportDef& def, std::vector<CCashEntry>& entries);

}  // namespace Qn::AM::UI::DLG
