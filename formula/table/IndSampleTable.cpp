/*
 * Adds samples and indicator parameter sets to the general table. A row leads to its sample
 * through the pointer in its row data, and a column leads to its set through an extension record
 * that owns it. Both hidden columns and the printed text are taken from the sample, while the ids
 * and the printed lines follow the display order.
 */
#include "formula/table/IndSampleTable.h"

#include <memory>

#include "formula/indicator/IndicatorInfo.h"
#include "formula/indparam/Ind_Param.h"
#include "formula/sample/IndSample.h"

namespace {

TExtData_IndCol* IndColRecord(const TableTemp& table, int col) {
  // The cast gives null both for a column without a record and for a record of another kind under
  // this id.
  return dynamic_cast<TExtData_IndCol*>(table.GetColExtData(col, TExtData_IndCol::kDataId));
}

}  // namespace

TExtData_IndCol::~TExtData_IndCol() { delete m_param; }

// The parameter set is cloned too, since each record deletes its own set.
TExtData* TExtData_IndCol::Clone() const { return new TExtData_IndCol(m_param ? m_param->Clone() : nullptr); }

Ind_Param* TExtData_IndCol::SetParam(Ind_Param* param) {
  Ind_Param* previous = m_param;
  m_param = param;
  return previous;
}

int IndSampleTable::GetHideColDataType(int col) const {
  const int count = GetColCount();
  // With three visible columns, column 3 is the code and column 4 the short name. The numbers move
  // when a visible column is added.
  return col == count || col == count + 1 ? kTypeText : kTypeNone;
}

CString IndSampleTable::GetHideCellAsString(int row, int col) {
  const IndSample* sample = SampleOf(row);
  if (!sample) return CString();
  if (col == GetColCount()) return sample->GetCode();
  if (col == GetColCount() + 1) return sample->GetName();
  return CString();
}

void IndSampleTable::GetTableString(CString& out, const CString& colSep, const CString& rowSep,
                                    const CString& quote) const {
  out.Empty();
  out += quote + u"代码" + quote + colSep + quote + u"简称" + quote;
  for (int col = 0; col < GetColCount(); ++col) out += colSep + quote + GetColTitle(col) + quote;
  out += rowSep;
  auto* table = const_cast<IndSampleTable*>(this);
  const int rows = GetRowCount();
  // The two extra columns are the code and the short name.
  ReserveTableText(out, colSep, rowSep, quote, GetColCount() + 2);
  for (int position = 0; position < rows; ++position) {
    // The position counts lines as shown; the sample and the cells are read by the stored row.
    const int row = DisplayRow(position);
    const IndSample* sample = SampleOf(row);
    out += quote + (sample ? sample->GetCode() : CString()) + quote + colSep + quote +
           (sample ? sample->GetName() : CString()) + quote;
    for (int col = 0; col < GetColCount(); ++col) out += colSep + quote + table->GetCellString(row, col) + quote;
    out += rowSep;
  }
}

bool IndSampleTable::AppendCol(int type, uintptr_t data) {
  int pos = GetColCount();
  if (!InsertCol(pos, type, 1)) return false;
  // The insertion may have changed pos, so the column is looked up by the value it wrote back.
  GetColInfo(pos)->m_colData = data;
  return true;
}

bool IndSampleTable::AppendCol(Ind_Param* param) {
  int pos = GetColCount();
  return InsertCol(pos, param);
}

bool IndSampleTable::InsertCol(int& pos, Ind_Param* param) {
  // Checked before inserting, so a refused set leaves no empty column behind.
  if (!param || !param->indicator) return false;
  if (!InsertCol(pos, param->indicator->GetDataType(), 1)) return false;
  SetColInd(pos, param);
  return true;
}

Ind_Param* IndSampleTable::GetColInd(int col) const {
  const TExtData_IndCol* record = IndColRecord(*this, col);
  return record ? record->GetParam() : nullptr;
}

Ind_Param* IndSampleTable::SetColInd(int col, Ind_Param* param) {
  // Getting its own set back tells the caller that the table did not take it and that it must
  // still free it.
  if (col < 0 || col >= GetColCount()) return param;
  // An existing record is reused. A null set then empties the record, and the caller receives the
  // old set.
  if (TExtData_IndCol* record = IndColRecord(*this, col)) return record->SetParam(param);
  // Without a record there is nothing to detach, so no empty one is created.
  if (!param) return nullptr;
  // A record of another kind filed under the same id gives way.
  std::unique_ptr<TExtData> replaced(SetColExtData(col, new TExtData_IndCol(param)));
  return nullptr;
}

std::vector<int> IndSampleTable::GetShownSampleIds() const {
  std::vector<int> ids;
  for (int position = 0; position < GetRowCount(); ++position)
    if (const IndSample* sample = SampleOf(DisplayRow(position))) ids.push_back(sample->GetId());
  return ids;
}

const IndSample* IndSampleTable::SampleOf(int row) const {
  if (row < 0 || row >= GetRowCount()) return nullptr;
  return reinterpret_cast<const IndSample*>(GetRowData(row));
}
