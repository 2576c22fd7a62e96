/*
 * Reads a query's whole result into memory and offers ADO's cursor, bookmarks and editing on it.
 * Load fills a RecordData, which clones share; each Recordset has its own m_view, the row numbers
 * it shows in order, and m_position within that. Edits gather in m_pending until Update writes
 * them, and the moves call EndEdit first, so leaving a record saves it. After a delete,
 * m_positionDeleted says that the cursor stands in the gap the row left.
 */
#include "core/ado/AdoRecordset.h"

#include <sqlite3.h>

#include "core/ado/ComError.h"
#include "core/ado/SqliteStatement.h"
#include "platform/base/TextConvert.h"

namespace ADODB {

namespace {

[[noreturn]] void NoCurrentRecord() {
  ThrowAdoError(AdoCode::NoCurrentRecord,
                u"Either BOF or EOF is True, or the current record has been deleted. Requested operation requires a "
                u"current record.");
}

// The field's base table and column, key flag and attributes.
void DescribeBase(sqlite3* db, sqlite3_stmt* statement, int index, Field& field) {
  field.attributes = adFldIsNullable | adFldMayBeNull;
  const char* table = sqlite3_column_table_name(statement, index);
  const char* column = sqlite3_column_origin_name(statement, index);
  // An expression has no base column. Its table name stays empty, by which SetValue and
  // AppendChunk know that it cannot be updated.
  if (!table || !column) return;
  field.table = FromUtf8(table);
  field.column = FromUtf8(column);
  const char* declared = nullptr;
  const char* collation = nullptr;
  int notNull = 0, key = 0, autoIncrement = 0;
  if (sqlite3_table_column_metadata(db, sqlite3_column_database_name(statement, index), table, column, &declared,
                                    &collation, &notNull, &key, &autoIncrement) != SQLITE_OK)
    return;
  field.key = key != 0;
  field.attributes = adFldUpdatable | (notNull ? 0 : adFldIsNullable | adFldMayBeNull) | (key ? adFldKeyColumn : 0);
}

}  // namespace

int32_t Recordset::Open(const ConnectionPtr& connection, const CString& sql,
                       const std::vector<_variant_t>& parameters) {
  Close();
  m_connection = connection;
  m_sql = sql;
  m_parameters = parameters;
  // A new statement starts without the old filter and sort. Requery calls Load alone and so keeps
  // them.
  m_filter.Empty();
  m_sort.Empty();
  return Load();
}

int32_t Recordset::Load() {
  if (!m_connection) ThrowAdoError(AdoCode::ObjectClosed, u"The recordset has no connection.");
  sqlite3* db = m_connection->Handle();
  Statement statement = Statement::FromAccess(db, m_sql);
  statement.Bind(m_parameters);
  const int count = statement.ColumnCount();
  // No columns means no rows: the statement is run for its effect, the recordset stays closed and
  // the records changed are returned.
  if (count == 0) {
    m_data.reset();
    return statement.Run();
  }
  // Filled apart and put into m_data at the end, so a read that throws halfway leaves the earlier
  // rows in place, and clones keep the data they share.
  auto data = std::make_shared<RecordData>();
  data->fields.resize(count);
  for (int i = 0; i < count; ++i) {
    Field& field = data->fields[i];
    field.name = statement.Name(i);
    const FieldType type = statement.DeclaredType(i);
    field.type = type.type;
    field.definedSize = type.definedSize;
    DescribeBase(db, statement.Handle(), i, field);
  }
  while (statement.Step()) {
    std::vector<_variant_t>& row = data->rows.emplace_back();
    row.reserve(count);
    for (int i = 0; i < count; ++i) row.push_back(statement.Column(i));
  }
  data->deleted.assign(data->rows.size(), false);
  for (int i = 0; i < count; ++i) {
    Field& field = data->fields[i];
    // Without a declared type the values decide, so this has to wait until all rows are read. The
    // two flags below need the final type and come after it.
    if (field.type == adEmpty) {
      ValueTypeSurvey survey;
      for (const std::vector<_variant_t>& row : data->rows) survey.Add(row[i]);
      const FieldType type = survey.Result();
      field.type = type.type;
      field.definedSize = type.definedSize;
    }
    if (IsFixedType(field.type)) field.attributes |= adFldFixed;
    if (IsLongType(field.type)) field.attributes |= adFldLong;
  }
  m_data = data;
  Show(m_filter, m_sort);
  return -1;
}

void Recordset::Close() {
  m_data.reset();
  m_view.clear();
  m_position = 0;
  m_positionDeleted = false;
  CancelUpdate();
}

void Recordset::Requery() {
  // Drops a pending edit, where the moves would save it.
  CancelUpdate();
  Load();
}

std::shared_ptr<Recordset> Recordset::Clone() const {
  // Called for its check: a closed recordset throws.
  Data();
  // The copy shares m_data, so a row deleted through one is marked deleted for both, while view,
  // position and edit are its own.
  auto clone = std::make_shared<Recordset>(*this);
  clone->CancelUpdate();
  clone->m_position = 0;
  clone->m_positionDeleted = false;
  return clone;
}

const RecordData& Recordset::Data() const {
  if (!m_data) ThrowAdoError(AdoCode::ObjectClosed, u"Operation is not allowed when the object is closed.");
  return *m_data;
}

// An empty view is at both ends at once, whatever m_position holds.
bool Recordset::IsBOF() const { return m_view.empty() || m_position < 0; }

bool Recordset::IsEOF() const { return m_view.empty() || m_position >= static_cast<int64_t>(m_view.size()); }

void Recordset::MoveFirst() {
  // The edit has to be saved before m_position moves off the record it belongs to.
  EndEdit();
  Data();
  if (m_view.empty()) NoCurrentRecord();
  m_position = 0;
  m_positionDeleted = false;
}

void Recordset::MoveLast() {
  EndEdit();
  Data();
  if (m_view.empty()) NoCurrentRecord();
  m_position = static_cast<int64_t>(m_view.size()) - 1;
  m_positionDeleted = false;
}

void Recordset::MoveNext() {
  EndEdit();
  Data();
  // The deleted row has left m_view, so m_position already names the one after it: with B deleted
  // from A, B, C, position 1 is C, and a step would skip it.
  if (m_positionDeleted) {
    m_positionDeleted = false;
    return;
  }
  if (IsEOF()) NoCurrentRecord();
  ++m_position;
}

void Recordset::MovePrevious() {
  EndEdit();
  Data();
  // Once the only row is deleted the view is empty and IsBOF holds, yet one step back from the gap
  // is still allowed.
  if (IsBOF() && !m_positionDeleted) NoCurrentRecord();
  m_positionDeleted = false;
  --m_position;
}

int32_t Recordset::RecordCount() const {
  int32_t count = 0;
  // A row deleted through a clone is still in this view, so it is left out here.
  for (uint32_t row : m_view) count += Data().deleted[row] ? 0 : 1;
  return count;
}

int32_t Recordset::GetAbsolutePosition() const {
  Data();
  // These are ADO's adPosBOF and adPosEOF. BOF is asked first, so an empty view gives -2.
  if (IsBOF()) return -2;
  if (IsEOF()) return -3;
  return static_cast<int32_t>(m_position) + 1;
}

void Recordset::SetAbsolutePosition(int32_t position) {
  EndEdit();
  if (position < 1 || position > static_cast<int32_t>(m_view.size()))
    ThrowAdoError(AdoCode::InvalidArgument, u"The position is outside the recordset.");
  m_position = position - 1;
  m_positionDeleted = false;
}

void Recordset::SetPageSize(int32_t size) {
  // The page methods divide by the size, so it must not be 0.
  if (size < 1) ThrowAdoError(AdoCode::InvalidArgument, u"The page size must be at least 1.");
  m_pageSize = size;
}

int32_t Recordset::GetPageCount() const {
  Data();
  // Rounds up: 21 rows in pages of 10 give (21 + 9) / 10 = 3.
  return (static_cast<int32_t>(m_view.size()) + m_pageSize - 1) / m_pageSize;
}

int32_t Recordset::GetAbsolutePage() const {
  Data();
  if (IsBOF()) return -2;
  if (IsEOF()) return -3;
  return static_cast<int32_t>(m_position) / m_pageSize + 1;
}

void Recordset::SetAbsolutePage(int32_t page) {
  if (page < 1 || page > GetPageCount()) ThrowAdoError(AdoCode::InvalidArgument, u"The page is outside the recordset.");
  // With pages of 10, page 3 starts at (3 - 1) * 10 + 1 = 21.
  SetAbsolutePosition((page - 1) * m_pageSize + 1);
}

// The row's number in the loaded data, not its place in the view, so it names the same row when
// the view changes and in clones.
_variant_t Recordset::GetBookmark() const { return _variant_t(static_cast<int32_t>(CurrentRow())); }

void Recordset::SetBookmark(const _variant_t& bookmark) {
  EndEdit();
  Data();
  // A variant of another type matches nothing and ends in the error below, as does a row that is
  // not in the view.
  for (size_t i = 0; bookmark.Type() == VT_I4 && i < m_view.size(); ++i) {
    if (m_view[i] == static_cast<uint32_t>(bookmark.Int64())) {
      m_position = static_cast<int64_t>(i);
      m_positionDeleted = false;
      return;
    }
  }
  ThrowAdoError(AdoCode::InvalidArgument, u"The bookmark is invalid.");
}

int32_t Recordset::FieldCount() const { return static_cast<int32_t>(Data().fields.size()); }

int32_t Recordset::FieldIndex(const CString& name) const {
  const std::vector<Field>& fields = Data().fields;
  // The exact name first: callers mostly give the name the field reports.
  for (size_t i = 0; i < fields.size(); ++i)
    if (fields[i].name == name) return static_cast<int32_t>(i);
  // Names that differ only in case are told apart by the exact search above; here the first match
  // wins.
  for (size_t i = 0; i < fields.size(); ++i)
    if (fields[i].name.GetLength() == name.GetLength() && fields[i].name.CompareNoCase(name) == 0)
      return static_cast<int32_t>(i);
  ThrowAdoError(AdoCode::ItemNotFound,
                u"Item cannot be found in the collection corresponding to the requested name or ordinal.");
}

const Field& Recordset::FieldAt(int32_t index) const {
  const std::vector<Field>& fields = Data().fields;
  if (index < 0 || index >= static_cast<int32_t>(fields.size()))
    ThrowAdoError(AdoCode::ItemNotFound,
                  u"Item cannot be found in the collection corresponding to the requested name or ordinal.");
  return fields[index];
}

uint32_t Recordset::CurrentRow() const {
  const RecordData& data = Data();
  // Tested before the view is read, because m_position now names the row after the deleted one.
  if (m_positionDeleted) ThrowAdoError(AdoCode::RowDeleted, u"The current record has been deleted.");
  if (IsBOF() || IsEOF()) NoCurrentRecord();
  const uint32_t row = m_view[m_position];
  // A clone may have deleted the row, which leaves it in this view.
  if (data.deleted[row]) ThrowAdoError(AdoCode::RowDeleted, u"The current record has been deleted.");
  return row;
}

_variant_t Recordset::Value(int32_t field) const {
  const Field& description = FieldAt(field);
  // Pending values win over the stored row. A new record has no row yet, so its unset fields read
  // as Null.
  const auto pending = m_pending.find(field);
  if (pending != m_pending.end()) return pending->second;
  if (m_edit == Edit::Add) return _variant_t::Null();
  return FieldValue(Data().rows[CurrentRow()][field], description.type);
}

const _variant_t* Recordset::StoredValue(int32_t field) const {
  FieldAt(field);
  // Null means that no stored value stands for the field, because it has been edited or the record
  // is new. Otherwise the pointer leads into the loaded rows and is good only as long as they are.
  if (m_pending.count(field) || m_edit == Edit::Add) return nullptr;
  return &Data().rows[CurrentRow()][field];
}

void Recordset::SetValue(int32_t field, const _variant_t& value) {
  const Field& description = FieldAt(field);
  if (description.table.IsEmpty()) ThrowAdoError(AdoCode::NotUpdatable, u"The field cannot be updated.");
  _variant_t converted = value;
  const VARTYPE type = VariantTypeOf(description.type);
  // Converted before the edit begins, so a value that does not fit throws and leaves the edit as
  // it was.
  if (!converted.IsEmptyOrNull() && type != VT_EMPTY) converted.ChangeType(type);
  if (m_edit == Edit::None) {
    // Called for its checks: without a current record no edit may start.
    CurrentRow();
    m_edit = Edit::Change;
  }
  m_pending[field] = converted;
  // A later AppendChunk then starts afresh instead of adding to this value.
  m_chunked.erase(field);
}

void Recordset::AppendChunk(int32_t field, const std::vector<uint8_t>& bytes) {
  const Field& description = FieldAt(field);
  if (VariantTypeOf(description.type) != VT_BYTES) ThrowAdoError(AdoCode::TypeMismatch, u"Type mismatch.");
  if (description.table.IsEmpty()) ThrowAdoError(AdoCode::NotUpdatable, u"The field cannot be updated.");
  if (m_edit == Edit::None) {
    CurrentRow();
    m_edit = Edit::Change;
  }
  // The insert succeeds for the field's first chunk in this edit, which starts from nothing and so
  // replaces the old value; later chunks add to the pending one.
  std::vector<uint8_t> value = m_chunked.insert(field).second ? std::vector<uint8_t>() : m_pending[field].Bytes();
  value.insert(value.end(), bytes.begin(), bytes.end());
  m_pending[field] = _variant_t(std::move(value));
}

void Recordset::AddNew() {
  EndEdit();
  Data();
  // Sets only the mode; values gather in m_pending until Update writes the record.
  m_edit = Edit::Add;
}

void Recordset::Update() {
  if (m_edit == Edit::Change) WriteChange();
  if (m_edit == Edit::Add) WriteNew();
  // Reached only when the write did not throw, so after a failure the edit and its values are
  // still there.
  CancelUpdate();
}

void Recordset::CancelUpdate() {
  m_edit = Edit::None;
  m_pending.clear();
  m_chunked.clear();
}

// Moving off a record that is being edited saves it, as ADO does.
void Recordset::EndEdit() {
  if (m_edit != Edit::None) Update();
}

void Recordset::Delete() {
  CancelUpdate();
  const uint32_t row = CurrentRow();
  // Goes first: if it throws, the row is neither marked nor taken out of the view.
  DeleteRow(row);
  // Marked and not erased, so the row numbers in clones' views and in bookmarks stay right.
  m_data->deleted[row] = true;
  // m_position stays and now names the following row; the flag below keeps MoveNext from stepping
  // over it.
  m_view.erase(m_view.begin() + m_position);
  m_positionDeleted = true;
}

}  // namespace ADODB
