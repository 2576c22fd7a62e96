/*
 * Turns one line of text into one trade row or cash entry. The line is cut at the separator, and
 * the pieces are matched by position to the definition's columns, each read by its role and data
 * type. Columns are read from left to right into the same row, so a code column sees the kind read
 * before it. The first unreadable piece ends the line with false, and the row may then hold values
 * from earlier columns. ImportLookupTables::Prepare must have run for the definition before trade
 * lines are parsed, because the parser only searches the tables.
 */
#include "portfolio/windows/import/ImportLines.h"

#include <iterator>

#include "platform/base/NumberParse.h"
#include "portfolio/ledger/datamanage/LedgerConstants.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/ledger/model/LedgerTextChecks.h"

namespace Qn::AM::UI::DLG {

namespace importlines {

constexpr int kCodeDigits = 6;
constexpr const WCHAR* kCashTypeDigits[2] = {u"0", u"1"};

// "yyyy-mm-dd hh:mm:ss" from the text; false when it does not normalise or a
// part holds other than digits (the stamp would read "2x" as 2 and "ab" as 0).
bool ReadStamp(CString text, CQnAMDateTime& stamp) {
  if (!NormalizeDateTimeText(text)) return false;
  for (int i = 0; i < text.GetLength(); ++i) {
    // In "2008-05-01 09:32:40" indexes 4 and 7 are the dashes, 10 the space, 13 and 16 the colons.
    const bool separator = i == 4 || i == 7 || i == 10 || i == 13 || i == 16;
    if (!separator && (text[i] < u'0' || text[i] > u'9')) return false;
  }
  stamp = CQnAMDateTime(text);
  return true;
}

// The date or time of a column of type 整数 or 字符串; a 浮点数 column
// leaves `value` alone. The parts are read by position, so "2008-13-45"
// would read as 20081345: a value that names no day or no moment of a day
// refuses the line.
bool ReadDate(const CString& piece, int dataType, int& value) {
  if (dataType == kTypeInteger) {
    if (!IsDigitText(piece) || piece.GetLength() != 8) return false;
    value = ParseDecimalLong(piece.View());
  } else if (dataType == kTypeText) {
    CQnAMDateTime stamp;
    // Noon only completes the stamp so that it can be normalised; just the date is taken from it.
    if (!ReadStamp(piece + u" 12:00:00", stamp)) return false;
    value = stamp.GetDate();
  } else {
    return true;
  }
  return IsCalendarDate(value);
}

bool ReadTime(const CString& piece, int dataType, int& value) {
  if (dataType == kTypeInteger) {
    // Unlike the date, no length is required, so "93240" and "093240" both read as 93240.
    if (!IsDigitText(piece)) return false;
    value = ParseDecimalLong(piece.View());
  } else if (dataType == kTypeText) {
    CQnAMDateTime stamp;
    if (!ReadStamp(u"2008-08-25 " + piece, stamp)) return false;
    value = stamp.GetTime();
  } else {
    return true;
  }
  return IsClockTime(value);
}

// The number after every character of `drop` is removed.
bool ReadNumber(CString piece, const WCHAR* drop, double& value) {
  // The dropped characters go before the check, so "1,200.50" with "," dropped reads as 1200.5.
  for (const WCHAR* c = drop; *c; ++c) piece.Remove(*c);
  if (!IsDecimalText(piece)) return false;
  value = ParseDouble(piece.View());
  return true;
}

int IndexOf(const CString& text, const WCHAR* const* names, int count) {
  for (int i = 0; i < count; ++i)
    if (text == names[i]) return i;
  return -1;
}

bool ReadTradeKind(const CString& piece, int dataType, int& kind) {
  if (dataType == kTypeInteger) {
    if (!IsDigitText(piece)) return false;
    const int value = ParseDecimalLong(piece.View());
    if (value > 5) return false;
    kind = value;
  } else if (dataType == kTypeText) {
    // Full names are tried before short ones; both lists are indexed by kind, so either index is
    // the kind itself.
    int index = IndexOf(piece, TradeKindNames, 6);
    if (index < 0) index = IndexOf(piece, kShortTradeKindNames, 6);
    // A full money-market redemption is taken by its digit only; a text
    // naming no kind is a format error rather than a buy.
    if (index < 0 || index > 4) return false;
    kind = index;
  }
  return true;
}

// The code upper-cased and padded with "0" to six characters before its
// suffix, looked up by the definition's form and the kind read so far.
bool ReadCode(const CString& piece, const CImportDefItem& item, int importKind, const ImportLookupTables& tables,
              GL::CTradeTabRow& row) {
  if (!IsSecurityCodeText(piece)) return false;
  CString code = piece;
  code.MakeUpper();
  const int dot = code.Find(u'.');
  const int digits = dot < 0 ? code.GetLength() : dot;
  // "1.sz" has its dot at 1, so one digit is counted and five zeros are added: "000001.SZ".
  if (digits < kCodeDigits) code = CString(u'0', kCodeDigits - digits) + code;

  int id = 0;
  // The sample format of the column decides the table, not the piece: a format such as "000001.SZ"
  // selects the full codes, one without a dot the fund tables.
  if (HasMarketSuffix(item)) {
    id = FindSecurityByCode(code, tables.fullCodes);
  } else if (row.kind >= 2 && row.kind <= 5) {
    id = FindSecurityByCode(code, tables.openFunds);
  } else if (row.kind == 0 || row.kind == 1) {
    // Both tables are searched because the choice depends on which of them know the code. If both
    // do and the kind is 0, a trade takes the listed fund and keeps kind 0, while a combo takes
    // the open-end fund and the kind becomes 3.
    const int listed = FindSecurityByCode(code, tables.listedFunds);
    const int open = FindSecurityByCode(code, tables.openFunds);
    // A trade looks for a listed fund first, a portfolio for an open-end one.
    const bool isOpen = importKind == kImportCombo ? open > 0 : listed <= 0 && open > 0;
    id = isOpen ? open : listed;
    // An open-end fund is bought and sold by purchase and redemption.
    if (isOpen) row.kind += 3;
  }
  // An id of 0 or less counts as not found. The kind is raised only when the open-end id is
  // positive, so a refused code leaves the row's kind as it was.
  if (id <= 0) return false;
  row.securityId = id;
  return true;
}

bool ReadTradeColumn(const CString& piece, const CImportDefItem& item, int importKind,
                     const ImportLookupTables& tables, GL::CTradeTabRow& row) {
  switch (item.role) {
    case kRoleDate:
      return ReadDate(piece, item.dataType, row.date);
    case kRoleTime:
      return ReadTime(piece, item.dataType, row.time);
    case kRoleType:
      return ReadTradeKind(piece, item.dataType, row.kind);
    case kRoleCode:
      return ReadCode(piece, item, importKind, tables, row);
    case kRoleName: {
      const int id = FindSecurityByName(piece, tables.names);
      if (id <= 0) return false;
      // Code and name columns set the same field, so with both present the one further right
      // decides.
      row.securityId = id;
      return true;
    }
    case kRolePrice:
      return ReadNumber(piece, u",", row.price);
    case kRoleVolume:
      // The minus sign is dropped along with the commas: "-1,200" is stored as 1200.
      return ReadNumber(piece, u",-", row.volume);
    case kRoleCharge:
      return ReadNumber(piece, u",", row.charge);
    default:
      return true;
  }
}

bool ReadCashColumn(const CString& piece, const CImportDefItem& item, CCashEntry& entry) {
  switch (item.role) {
    case kRoleDate:
      return ReadDate(piece, item.dataType, entry.date);
    case kRoleTime:
      return ReadTime(piece, item.dataType, entry.time);
    case kRoleType: {
      if (item.dataType == kTypeFloat) return true;
      // The index found becomes the type. In digit form the match is exact, so "0" and "1" pass
      // but "01" does not.
      const WCHAR* const* names = item.dataType == kTypeInteger ? kCashTypeDigits : TransferNames;
      const int index = IndexOf(piece, names, 2);
      if (index < 0) return false;
      entry.type = index;
      return true;
    }
    case kCashRoleAmount:
      return ReadNumber(piece, u",", entry.amount);
    default:
      return true;
  }
}

}  // namespace importlines

CImportDef BuiltInImportDef(int kind) {
  CImportDef def;
  if (kind == kImportCombo) {
    def.items = {{kRoleCode, kTypeText, u"000001"}, {kRoleVolume, kTypeFloat, u"200.00"}};
  } else if (kind == kImportCash) {
    def.items = {{kRoleDate, kTypeText, u"2008-05-01"},
                 {kRoleTime, kTypeText, u"09:32:40"},
                 {kRoleType, kTypeText, u"转入"},
                 {kCashRoleAmount, kTypeFloat, u"20000.00"}};
  } else {
    // The type stands before the code, as CheckImportDef demands. The code sample has no dot, so
    // codes are looked up in the fund tables.
    def.items = {{kRoleDate, kTypeText, u"2008-05-01"}, {kRoleTime, kTypeText, u"09:32:40"},
                 {kRoleType, kTypeText, u"买入"},       {kRoleCode, kTypeText, u"000001"},
                 {kRolePrice, kTypeFloat, u"11.740"},   {kRoleVolume, kTypeFloat, u"200.00"},
                 {kRoleCharge, kTypeFloat, u"12.740"}};
  }
  return def;
}

// The result serves both as file name and as the name stored inside the file, so changing one of
// these constants leaves earlier saved definitions unread.
const WCHAR* ImportDefName(int kind) {
  if (kind == kImportCombo) return kComboImportDefName;
  return kind == kImportCash ? kCashImportDefName : kTradeImportDefName;
}

// The search starts at index 1, so a dot in first place does not count: "000001.SZ" is found at 6,
// "000001" gives no match.
bool HasMarketSuffix(const CImportDefItem& item) { return item.format.Find(u'.', 1) > 0; }

// Builds just the tables that the definition's columns need. An empty table is taken as not built
// yet, so repeated calls with the same tables reuse what is filled.
void ImportLookupTables::Prepare(const CImportDef& def) {
  for (const CImportDefItem& item : def.items) {
    if (item.role == kRoleCode && HasMarketSuffix(item)) {
      if (fullCodes.empty()) BuildSecurityCodeMap(fullCodes);
    } else if (item.role == kRoleCode) {
      if (listedFunds.empty() || openFunds.empty()) BuildFundCodeMaps(listedFunds, openFunds);
    } else if (item.role == kRoleName && names.empty()) {
      BuildSecurityNameMap(names);
    }
  }
}

std::vector<CString> SplitImportLine(const CString& line, const CString& separator) {
  std::vector<CString> pieces;
  if (separator.IsEmpty()) return pieces;
  // The added separator closes the last piece, which the loop below would otherwise miss.
  CString text = line + separator;
  text.Replace(u"\r\n", u"");
  // A line that begins with the separator yields no pieces, and so does an empty line, which now
  // consists of the separator alone.
  if (text.Find(separator.GetString()) == 0) return pieces;
  int start = 0;
  for (int at = text.Find(separator.GetString()); at >= 0; at = text.Find(separator.GetString(), start)) {
    // Adjacent separators count as one, so "a\t\tb" gives two pieces, as the doubled tab in the
    // dialog's label requires. An empty column is therefore not kept as a piece; a blank one, as
    // in "a, ,b", is, and trims to an empty text.
    if (at > start) {
      CString piece = text.Mid(start, at - start);
      piece.Trim();
      pieces.push_back(piece);
    }
    start = at + separator.GetLength();
  }
  return pieces;
}

bool ParseTradeLine(const CString& line, const CImportDef& def, int kind, const ImportLookupTables& tables,
                    GL::CTradeTabRow& row) {
  const std::vector<CString> pieces = SplitImportLine(line, def.separator);
  // Pieces have no names, so a count that differs in either direction refuses the line before a
  // value could land in the wrong column.
  if (pieces.size() != def.items.size()) return false;
  for (size_t i = 0; i < pieces.size(); ++i)
    if (!importlines::ReadTradeColumn(pieces[i], def.items[i], kind, tables, row)) return false;
  return true;
}

bool ParseCashLine(const CString& line, const CImportDef& def, CCashEntry& entry) {
  const std::vector<CString> pieces = SplitImportLine(line, def.separator);
  if (pieces.size() != def.items.size()) return false;
  for (size_t i = 0; i < pieces.size(); ++i)
    if (!importlines::ReadCashColumn(pieces[i], def.items[i], entry)) return false;
  return true;
}

}  // namespace Qn::AM::UI::DLG
