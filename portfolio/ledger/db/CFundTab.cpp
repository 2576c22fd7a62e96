/*
 * Stores cash movements and reads them back as typed rows. Insert binds a row's fields to the
 * statement, while the three readers share one path: a query fills a record set of texts, and
 * ReadFundRow parses one row of it by column name. Nothing is cached between calls.
 */
#include "portfolio/ledger/db/CFundTab.h"

#include "platform/base/NumberParse.h"

namespace Qn::AM::GL {
namespace {

CFundTabRow ReadFundRow(const CQnAMRecordSet& result, int i) {
  CFundTabRow row;
  row.date = result.GetValue(u"F_DATE", i);
  row.type = ParseDecimalLong(result.GetValue(u"F_TYPE", i).View());
  row.sum = ParseDouble(result.GetValue(u"F_SUM", i).View());
  row.remark = result.GetValue(u"F_REMARK", i);
  return row;
}

// Appends without clearing, so a caller that reuses its vector keeps the earlier rows in front.
void ReadFundRows(const CQnAMRecordSet& result, std::vector<CFundTabRow>& rows) {
  for (int i = 0; i < result.GetRowCount(); ++i) rows.push_back(ReadFundRow(result, i));
}

}  // namespace

void CFundTab::GetColDefs(CTableDef& def) const {
  def.SetTableName(GetTableName());
  def.columns.SetSize(4);
  def.columns[0].Set(u"F_DATE", kColDateTime, 0);
  def.columns[0].primaryKey = 1;
  def.columns[1].Set(u"F_TYPE", kColInteger, 4);
  def.columns[2].Set(u"F_SUM", kColFloat, 0);
  def.columns[3].Set(u"F_REMARK", kColVarChar, 255);
}

// The values are bound by position and must stay in the order of the column list.
bool CFundTab::Insert(const CFundTabRow& row) {
  if (row.date.IsEmpty()) return false;
  return ExecuteOnTable(u"Insert Into %s (F_DATE, F_TYPE, F_SUM, F_REMARK) Values \t\t\t\t\t (?, ?, ?, ?)",
                        {row.date, row.type, row.sum, row.remark});
}

bool CFundTab::SelectAfter(const CString& dateTime, std::vector<CFundTabRow>& rows) const {
  CQnAMRecordSet result;
  if (!QueryOnTable(u"select * from %s where F_Date>? order by F_Date", {dateTime}, result)) return false;
  ReadFundRows(result, rows);
  return true;
}

bool CFundTab::SelectAll(std::vector<CFundTabRow>& rows) const {
  CQnAMRecordSet result;
  if (!QueryOnTable(u"select * from %s order by F_Date", {}, result)) return false;
  ReadFundRows(result, rows);
  return true;
}

bool CFundTab::SelectFirst(CFundTabRow& row) const {
  CQnAMRecordSet result;
  // An empty table and a failed query both give a row count of 0, so testing for exactly one row
  // covers them before row 0 is read.
  if (!QueryOnTable(u"select Top 1, * from %s order by F_Date", {}, result) || result.GetRowCount() != 1) {
    return false;
  }
  row = ReadFundRow(result, 0);
  return true;
}

}  // namespace Qn::AM::GL
