#pragma once
// Reading one line of import text into a trade row or a cash entry by an
// import definition. Lines are outside input: a line that does not fit its
// definition is refused as a whole (false), and the row may then hold
// whatever was read before the failing column.
//
//   ImportLookupTables tables;
//   tables.Prepare(def);
//   GL::CTradeTabRow row;
//   if (ParseTradeLine(line, def, kImportTrade, tables, row)) ...
#include <vector>

#include "portfolio/ledger/datamanage/CCashEntry.h"
#include "portfolio/ledger/db/CTradeTab.h"
#include "portfolio/ledger/model/LedgerSecurityMaps.h"
#include "portfolio/windows/import/ImportDef.h"

namespace Qn::AM::UI::DLG {

// What a record import produces: trade rows for the batch entry, cash entries
// for the cash page, a portfolio of trade rows for the trade page.
enum ImportKind { kImportTrade = 0, kImportCash = 1, kImportCombo = 2 };

// The definition used when the kind's file cannot be read, and the name of
// that file.
CImportDef BuiltInImportDef(int kind);
const WCHAR* ImportDefName(int kind);

// The short names the import also accepts for the trade kinds (0 buy to 5
// money-market redemption in full); the long ones are TradeKindNames.
inline constexpr const WCHAR* kShortTradeKindNames[6] = {u"买", u"卖", u"认购", u"申购", u"赎回", u"货币基金全部赎回"};

// The security lookups of an import, each built from every visible security
// on first need and kept.
class ImportLookupTables {
 public:
  // Builds the tables the definition's code and name columns use.
  void Prepare(const CImportDef& def);

  SecurityKeyMap fullCodes;    // "000001.SZ" -> id
  SecurityKeyMap names;        // normalised name -> id
  SecurityKeyMap listedFunds;  // code without suffix -> id
  SecurityKeyMap openFunds;    // open-end, ETF and LOF funds by code without suffix
};

// The line cut at the separator: pieces trimmed of blanks, the empty ones
// between two separators dropped; nothing at all for a line that starts
// with the separator.
std::vector<CString> SplitImportLine(const CString& line, const CString& separator);

// A code column's sample asks for codes with a market suffix.
bool HasMarketSuffix(const CImportDefItem& item);

// Reads the pieces of the line into `row` column by column; false when the
// line does not fit. `kind` is kImportTrade or kImportCombo (the order of
// the fund tables for a plain code).
bool ParseTradeLine(const CString& line, const CImportDef& def, int kind, const ImportLookupTables& tables,
                    GL::CTradeTabRow& row);
bool ParseCashLine(const CString& line, const CImportDef& def, CCashEntry& entry);

}  // namespace Qn::AM::UI::DLG
