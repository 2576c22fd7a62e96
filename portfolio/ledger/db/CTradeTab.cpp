/*
 * Stores and reads an account's trades through parameterised statements run by the base class.
 * Writers turn a row's date and time into one stamp text, which is the row's key; readers hand
 * their result to ReadTradeRows, which splits the stamp again and derives the kind from the type.
 * The time-bounded readers differ in whether the bounding stamp itself belongs to the range, and
 * the replay depends on those bounds fitting together.
 */
#include "portfolio/ledger/db/CTradeTab.h"

#include <cstdint>

#include "platform/base/NumberParse.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"

namespace Qn::AM::GL {
namespace {

// A row the writers refuse: no date, no type or no valid security.
bool IsWritableTrade(const CTradeTabRow& row) { return row.date != 0 && row.type != 0 && row.securityId >= 1; }

// Insert stores this text as the key and Update searches by it, so both have to format the stamp
// in the same way.
CString TradeStampOf(const CTradeTabRow& row) { return CQnAMDateTime(row.date, row.time).Format(); }

void ReadTradeRows(const CQnAMRecordSet& result, std::vector<CTradeTabRow>& rows) {
  // Columns are found by name once per result, not once per cell.
  const int dateColumn = result.GetColIndex(u"F_DATE");
  const int idColumn = result.GetColIndex(u"F_ID");
  const int typeColumn = result.GetColIndex(u"F_TYPE");
  const int priceColumn = result.GetColIndex(u"F_PRICE");
  const int volumeColumn = result.GetColIndex(u"F_VOLUME");
  const int chargeColumn = result.GetColIndex(u"F_CHARGE");
  const int remarkColumn = result.GetColIndex(u"F_REMARK");
  const int count = result.GetRowCount();
  // Counts the rows already there, because the readers append.
  rows.reserve(rows.size() + static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    CTradeTabRow& row = rows.emplace_back();
    const CQnAMDateTime stamp(result.GetCell(dateColumn, i));
    row.date = stamp.GetDate();
    row.time = stamp.GetTime();
    row.securityId = ParseDecimalLong(result.GetCell(idColumn, i).View());
    row.type = ParseDecimalLong(result.GetCell(typeColumn, i).View());
    // The kind has no column of its own. The type has to be read first.
    row.kind = TradeKindOfType(row.type);
    row.price = ParseDouble(result.GetCell(priceColumn, i).View());
    row.volume = ParseDouble(result.GetCell(volumeColumn, i).View());
    row.charge = ParseDouble(result.GetCell(chargeColumn, i).View());
    row.remark = result.GetCell(remarkColumn, i);
  }
}

}  // namespace

// 0 is also the kind of a purchase, so the answer alone does not tell a listed buy from an
// unlisted code: 13 gives 0 as well.
int TradeKindOfType(int type) {
  switch (type) {
    case 3: case 5: case 7: case 10: return 1;
    case 8: case 19: return 2;
    case 11: case 12: case 20: return 3;
    case 14: case 15: case 21: return 4;
    case 22: return 5;
    default: return 0;
  }
}

void CTradeTab::GetColDefs(CTableDef& def) const {
  def.SetTableName(GetTableName());
  def.columns.SetSize(7);
  def.columns[0].Set(u"F_DATE", kColDateTime, 0);
  // Set clears the key mark, so it is made afterwards. This is the table's single key column,
  // which limits the table to one trade per second.
  def.columns[0].primaryKey = 1;
  def.columns[1].Set(u"F_TYPE", kColInteger, 4);
  def.columns[2].Set(u"F_ID", kColInteger, 4);
  // Double precision: single precision would turn a volume of 1,234,567.89
  // into 1,234,567.875 and every replay would book the wrong cash.
  def.columns[3].Set(u"F_PRICE", kColFloat, 0);
  def.columns[4].Set(u"F_VOLUME", kColFloat, 0);
  def.columns[5].Set(u"F_CHARGE", kColFloat, 0);
  def.columns[6].Set(u"F_REMARK", kColVarChar, 255);
}

bool CTradeTab::Insert(const CTradeTabRow& row) {
  if (!IsWritableTrade(row)) return false;
  // The values follow the column list named here, with F_ID before F_TYPE; the table definition
  // has these two the other way round.
  return ExecuteOnTable(
      u"Insert Into %s \t\t\t\t\t (F_DATE, F_ID, F_TYPE, F_PRICE, F_VOLUME, F_CHARGE, F_REMARK)\t\t\t\t\t "
      u"Values (?, ?, ?, ?, ?, ?, ?)",
      {TradeStampOf(row), int32_t{row.securityId}, int32_t{row.type}, row.price, row.volume, row.charge, row.remark});
}

bool CTradeTab::Update(const CTradeTabRow& row) {
  if (!IsWritableTrade(row)) return false;
  // The stamp comes last because its placeholder is in the where clause. It selects the row and is
  // not changed itself, so moving a trade to another time takes a delete and an insert.
  return ExecuteOnTable(
      u"Update %s \t\t\t\t\t Set F_ID=?, F_TYPE=?, F_PRICE=?,\t\t\t\t\t F_VOLUME=?, F_CHARGE=?, F_REMARK=? \t\t\t\t\t "
      u"where F_DATE=?",
      {int32_t{row.securityId}, int32_t{row.type}, row.price, row.volume, row.charge, row.remark, TradeStampOf(row)});
}

bool CTradeTab::SelectAll(std::vector<CTradeTabRow>& rows) const {
  CQnAMRecordSet result;
  // A failed query also passes this test and adds no rows, so unchanged `rows` do not prove that
  // the table is empty.
  if (!QueryOnTable(u"select * from %s  order by F_Date", {}, result)) return false;
  ReadTradeRows(result, rows);
  return true;
}

bool CTradeTab::SelectAfterExcluding(const CString& afterText, std::vector<CTradeTabRow>& rows) const {
  CQnAMRecordSet result;
  // These six types are the ones SelectAfterOnly asks for. The two lists have to stay the same
  // set: a code missing from one of them would make its trades be read twice, or not at all.
  if (!QueryOnTable(u"select * from %s  where F_TYPE<>? and F_TYPE<>? and F_TYPE<>? and F_TYPE<>? and F_TYPE<>? "
                    u"and F_TYPE<>? and F_Date>? order by F_Date",
                    {int32_t{20}, int32_t{21}, int32_t{22}, int32_t{12}, int32_t{15}, int32_t{19}, afterText},
                    result)) {
    return false;
  }
  ReadTradeRows(result, rows);
  return true;
}

bool CTradeTab::SelectAfterOnly(const CString& afterText, std::vector<CTradeTabRow>& rows) const {
  CQnAMRecordSet result;
  // The brackets matter: "and" binds tighter than "or", so without them the date bound would apply
  // to type 19 alone.
  if (!QueryOnTable(u"select * from %s  where (F_TYPE=? or F_TYPE=? or F_TYPE=? or F_TYPE=? or F_TYPE=? or F_TYPE=?) "
                    u"and F_Date>? order by F_Date",
                    {int32_t{20}, int32_t{22}, int32_t{21}, int32_t{12}, int32_t{15}, int32_t{19}, afterText},
                    result)) {
    return false;
  }
  ReadTradeRows(result, rows);
  return true;
}

bool CTradeTab::SelectOfTypeUpTo(int type, const CString& upToText, std::vector<CTradeTabRow>& rows) const {
  CQnAMRecordSet result;
  // Includes a row exactly at the stamp, which the two "after" readers leave out. Reading up to a
  // stamp and then after it therefore meets no row twice.
  if (!QueryOnTable(u"select * from %s where F_TYPE=? and F_Date<=? order by F_Date", {int32_t{type}, upToText},
                    result))
    return false;
  ReadTradeRows(result, rows);
  return true;
}

bool CTradeTab::DeleteBetween(const CString& fromText, const CString& toText) {
  // Open at the start, closed at the end: from 10:00:00 to 10:00:05 the row at 10:00:00 stays and
  // the one at 10:00:05 goes. Adjoining ranges neither overlap nor leave a gap.
  return ExecuteOnTable(u"Delete From %s Where F_DATE>? and F_DATE<=?", {fromText, toText});
}

bool CTradeTab::HasTradeBefore(int securityId, const CString& beforeText) const {
  CQnAMRecordSet result;
  // The row count has to decide, as a failed query can pass the first test. False therefore means
  // "none found", which includes a query that did not run.
  return QueryOnTable(u"select * from %s where F_ID=? and  F_DATE<?", {int32_t{securityId}, beforeText}, result) &&
         result.GetRowCount() > 0;
}

bool CTradeTab::HoldsAt(const CString& dateTime, int type, int securityId) const {
  CQnAMRecordSet result;
  // At most one row can match, as F_DATE is the key. A stamp taken by another type or security
  // gives false, so this does not tell whether a stamp is free.
  return QueryOnTable(u"select F_DATE from %s where F_DATE=? and F_TYPE=? and F_ID=?",
                      {dateTime, int32_t{type}, int32_t{securityId}}, result) &&
         result.GetRowCount() > 0;
}

}  // namespace Qn::AM::GL
