/*
 * Records the account's figures after each asset event and answers questions about them: the
 * newest state, the state at a stamp, the states after it, and two profit sums. Single-row reads
 * share SelectOne, which insists on exactly one result row, while SelectAfter collects a list;
 * both convert through ReadStateRow. The key is stamp plus type, so one stamp can hold several
 * rows, and the methods that filter by F_DATE alone act on all of them.
 */
#include "portfolio/ledger/db/CAssetStateTab.h"

#include "platform/base/NumberParse.h"

namespace Qn::AM::GL {
namespace {

// Text and numbers are both looked up by column name, so the reader does not depend on the column
// order of select *.
CAssetStateTabRow ReadStateRow(const CQnAMRecordSet& result, int row) {
  auto text = [&](const char16_t* name) { return result.GetValue(name, row); };
  auto number = [&](const char16_t* name) { return ParseDouble(text(name).View()); };
  CAssetStateTabRow out;
  out.securityId = ParseDecimalLong(text(u"F_ID").View());
  out.costPrice = number(u"F_COSTPRICE");
  out.storage = number(u"F_STORAGE");
  out.profit = number(u"F_PROFIT");
  out.money = number(u"F_MONEY");
  out.usableCash = number(u"F_USEABLE_CASH");
  out.stockValue = number(u"F_STOCK_VALUE");
  out.date = text(u"F_DATE");
  out.type = ParseDecimalLong(text(u"F_TYPE").View());
  out.remark = text(u"F_REMARK");
  return out;
}

}  // namespace

void CAssetStateTab::GetColDefs(CTableDef& def) const {
  def.SetTableName(GetTableName());
  def.columns.SetSize(10);
  def.columns[0].Set(u"F_DATE", kColDateTime, 0);
  def.columns[0].primaryKey = 1;
  def.columns[1].Set(u"F_TYPE", kColInteger, 4);
  // F_TYPE is part of the key and F_ID is not: two events at one stamp must differ in type, even
  // when they concern different securities.
  def.columns[1].primaryKey = 1;
  def.columns[2].Set(u"F_ID", kColInteger, 4);
  def.columns[3].Set(u"F_COSTPRICE", kColFloat,
                     0);  // REAL lost cost prices beyond 7 digits
  def.columns[4].Set(u"F_STORAGE", kColFloat, 0);
  def.columns[5].Set(u"F_PROFIT", kColFloat, 0);
  def.columns[6].Set(u"F_MONEY", kColFloat, 0);
  def.columns[7].Set(u"F_USEABLE_CASH", kColFloat, 0);
  def.columns[8].Set(u"F_STOCK_VALUE", kColFloat, 0);
  def.columns[9].Set(u"F_REMARK", kColVarChar, 255);
}

bool CAssetStateTab::Insert(const CAssetStateTabRow& row) {
  if (row.date.IsEmpty()) return false;
  return ExecuteOnTable(
      u"Insert Into %s (F_DATE,F_TYPE,F_ID,F_COSTPRICE,F_STORAGE,F_PROFIT,F_MONEY,F_USEABLE_CASH,"
      u"F_STOCK_VALUE,F_REMARK) Values \t\t\t\t\t (?,?, ?, ?, ?,?,?,?,?,?)",
      {row.date, row.type, row.securityId, row.costPrice, row.storage, row.profit, row.money, row.usableCash,
       row.stockValue, row.remark});
}

bool CAssetStateTab::Update(const CAssetStateTabRow& row) {
  if (row.date.IsEmpty()) return false;
  return ExecuteOnTable(
      u"Update %s Set F_TYPE=?,F_ID=?,F_COSTPRICE=?,F_STORAGE=?,F_PROFIT=?,F_MONEY=?,F_USEABLE_CASH=?,"
      u"F_STOCK_VALUE=?,F_REMARK=? \t\t\t\t\t  Where F_DATE=?",
      {row.type, row.securityId, row.costPrice, row.storage, row.profit, row.money, row.usableCash, row.stockValue,
       row.remark, row.date});
}

// Removes the rows of every type and security at the stamp; DeleteAtFor is the narrower form.
bool CAssetStateTab::DeleteAt(const CString& dateTime) {
  return ExecuteOnTable(u"Delete From %s Where F_DATE=?", {dateTime});
}

bool CAssetStateTab::DeleteAtFor(const CString& dateTime, int32_t securityId) {
  return ExecuteOnTable(u"Delete From %s Where F_DATE=? and F_ID=?", {dateTime, securityId});
}

// Cash rows carry id 0 and so count as another. With rows for ids 0 and 600 at the stamp, asking
// for 600 gives true; with only the row of 600 it gives false.
bool CAssetStateTab::HoldsOtherAt(const CString& dateTime, int32_t securityId) const {
  CQnAMRecordSet result;
  return QueryOnTable(u"select F_ID from %s where F_DATE=? and F_ID<>?", {dateTime, securityId}, result) &&
         result.GetRowCount() > 0;
}

bool CAssetStateTab::SelectLast(CAssetStateTabRow& row) const {
  return SelectOne(u"Select Top 1, * from %s order by F_DATE desc", {}, row);
}

// False means either that a row exists or that the query failed, so it must not be read as proof
// of saved state.
bool CAssetStateTab::HoldsNoRow() const {
  CQnAMRecordSet result;
  return QueryAnswer(u"Select Top 1, F_DATE from %s", {}, result) && result.GetRowCount() == 0;
}

bool CAssetStateTab::SelectAt(const CString& dateTime, CAssetStateTabRow& row) const {
  return SelectOne(u"Select Top 1, * from %s where F_DATE=? order by F_DATE desc", {dateTime}, row);
}

bool CAssetStateTab::SelectOne(const WCHAR* format, const std::vector<_variant_t>& values,
                               CAssetStateTabRow& row) const {
  row = CAssetStateTabRow();
  CQnAMRecordSet result;
  // Several rows are refused just like none, as there would be no rule for choosing between them.
  // The row then keeps the defaults set above, not the caller's old figures.
  if (!QueryAnswer(format, values, result) || result.GetRowCount() != 1) return false;
  row = ReadStateRow(result, 0);
  return true;
}

bool CAssetStateTab::SelectAfter(const CString& dateTime, std::vector<CAssetStateTabRow>& rows) const {
  CQnAMRecordSet result;
  if (!QueryOnTable(u"select * from %s where F_Date>? order by F_Date", {dateTime}, result)) return false;
  for (int row = 0; row < result.GetRowCount(); ++row) rows.push_back(ReadStateRow(result, row));
  return true;
}

namespace {

// Adds up in code rather than in SQL, so a result without rows simply gives 0.
double SumStateProfit(const CQnAMRecordSet& result) {
  double sum = 0;
  for (int row = 0; row < result.GetRowCount(); ++row) sum += ParseDouble(result.GetValue(u"F_PROFIT", row).View());
  return sum;
}

}  // namespace

// Interest rows also use F_PROFIT, so they are filtered out by type. Rows of type 3 with 150, type
// 24 with 2 and type 25 with 4 give 150 here and 4 from SumInterestToCash.
double CAssetStateTab::SumRealizedProfit() const {
  CQnAMRecordSet result;
  QueryOnTable(u"select F_PROFIT from %s as A where (A.F_TYPE<>? and A.F_TYPE<>?)",
               {kInterestCalculation, kInterestSettlement}, result);
  return SumStateProfit(result);
}

// Type 24 rows are left out: they record interest calculated, and only the settlement rows count
// as paid into cash.
double CAssetStateTab::SumInterestToCash() const {
  CQnAMRecordSet result;
  QueryOnTable(u"select F_PROFIT from %s as A where A.F_TYPE = ?", {kInterestSettlement}, result);
  return SumStateProfit(result);
}

}  // namespace Qn::AM::GL
