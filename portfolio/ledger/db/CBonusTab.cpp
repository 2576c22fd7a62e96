/*
 * Stores bonus events of securities, with the shares and cash they brought, and reads them back
 * singly or as lists by type. A row is identified by stamp and security, which is what Delete and
 * Select ask for. The two list reads append in time order and differ only in the type and the
 * start of the range.
 */
#include "portfolio/ledger/db/CBonusTab.h"

#include "platform/base/NumberParse.h"

namespace Qn::AM::GL {
namespace {

// The F_TYPE value that SelectReinvestments filters on; changing it would hide the rows already
// stored under 32.
constexpr int32_t kFundReinvestment = 32;

// F_REGISTER_DATE is a whole number, unlike the date-time F_DATE, and is therefore parsed and not
// kept as text.
CBonusTabRow ReadBonusRow(const CQnAMRecordSet& result, int row) {
  auto text = [&](const char16_t* name) { return result.GetValue(name, row); };
  auto number = [&](const char16_t* name) { return ParseDouble(text(name).View()); };
  CBonusTabRow out;
  out.date = text(u"F_DATE");
  out.registerDate = ParseDecimalLong(text(u"F_REGISTER_DATE").View());
  out.type = ParseDecimalLong(text(u"F_TYPE").View());
  out.securityId = ParseDecimalLong(text(u"F_ID").View());
  out.oldShares = number(u"F_OLD_SHARES");
  out.shares = number(u"F_SHARES");
  out.cash = number(u"F_CASHS");
  out.remark = text(u"F_REMARK");
  return out;
}

}  // namespace

void CBonusTab::GetColDefs(CTableDef& def) const {
  def.SetTableName(GetTableName());
  def.columns.SetSize(8);
  def.columns[0].Set(u"F_DATE", kColDateTime, 0);
  def.columns[0].primaryKey = 1;
  def.columns[1].Set(u"F_TYPE", kColInteger, 4);
  def.columns[2].Set(u"F_ID", kColInteger, 4);
  // The key is F_DATE with F_ID, leaving out F_TYPE: one security cannot have two rows at the same
  // stamp, even of different types.
  def.columns[2].primaryKey = 1;
  def.columns[3].Set(u"F_REGISTER_DATE", kColInteger, 4);
  // Double precision: single precision lost shares and cash beyond 7 digits.
  def.columns[4].Set(u"F_OLD_SHARES", kColFloat, 0);
  def.columns[5].Set(u"F_SHARES", kColFloat, 0);
  def.columns[6].Set(u"F_CASHS", kColFloat, 0);
  def.columns[7].Set(u"F_REMARK", kColVarChar, 255);
}

// Only the stamp is checked; the security id is stored as given, although it is part of the key.
bool CBonusTab::Insert(const CBonusTabRow& row) {
  if (row.date.IsEmpty()) return false;
  return ExecuteOnTable(
      u"Insert Into %s (F_DATE, F_TYPE, F_ID, F_REGISTER_DATE,F_OLD_SHARES, F_SHARES,F_CASHS,"
      u"F_REMARK) Values \t\t\t\t\t (?, ?, ?,?,?, ?, ?, ?)",
      {row.date, row.type, row.securityId, row.registerDate, row.oldShares, row.shares, row.cash, row.remark});
}

bool CBonusTab::Delete(const CString& dateTime, int32_t securityId) {
  return ExecuteOnTable(u"Delete From %s Where F_DATE=? and F_ID=?", {dateTime, securityId});
}

bool CBonusTab::Select(const CString& dateTime, int32_t securityId, CBonusTabRow& row) const {
  // Cleared before the query, so a false answer leaves default values and not the figures of an
  // earlier call.
  row = CBonusTabRow();
  CQnAMRecordSet result;
  if (!QueryAnswer(u"Select * from %s where F_DATE=? and F_ID=?", {dateTime, securityId}, result) ||
      result.GetRowCount() != 1)
    return false;
  row = ReadBonusRow(result, 0);
  return true;
}

// Covers the whole history; SelectOfTypeAfter with type 32 gives just the part after a stamp.
bool CBonusTab::SelectReinvestments(std::vector<CBonusTabRow>& rows) const {
  CQnAMRecordSet result;
  if (!QueryOnTable(u"select * from %s where F_TYPE=? order by F_DATE", {kFundReinvestment}, result)) return false;
  for (int row = 0; row < result.GetRowCount(); ++row) rows.push_back(ReadBonusRow(result, row));
  return true;
}

// An event exactly at the stamp is left out, so passing the stamp of the last handled row does not
// return that row again.
bool CBonusTab::SelectOfTypeAfter(int32_t type, const CString& dateTime, std::vector<CBonusTabRow>& rows) const {
  CQnAMRecordSet result;
  if (!QueryOnTable(u"select * from %s where F_TYPE=? and F_DATE>? order by F_DATE", {type, dateTime}, result))
    return false;
  for (int row = 0; row < result.GetRowCount(); ++row) rows.push_back(ReadBonusRow(result, row));
  return true;
}

}  // namespace Qn::AM::GL
