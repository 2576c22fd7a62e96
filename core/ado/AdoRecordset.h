#pragma once
// ADODB::Recordset: the static, client-side recordset behind a
// CADORecordset. A query's rows are read at once and kept as SQLite holds
// them; a field shows its value as the field's ADO type. Edits go back to
// the fields' base table at Update.
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "core/ado/AdoConnection.h"
#include "core/ado/FieldType.h"
#include "core/ado/Variant.h"

namespace ADODB {

struct Field {
  CString name;
  uint16_t type = adEmpty;
  int32_t definedSize = 0;
  int32_t attributes = 0;
  CString table;   // the base table; empty for an expression
  CString column;  // the column of the base table
  bool key = false;
};

// The rows of one query, shared by a recordset and its clones.
struct RecordData {
  std::vector<Field> fields;
  std::vector<std::vector<_variant_t>> rows;  // as SQLite holds them
  std::vector<bool> deleted;
};

class Recordset {
 public:
  // Runs the statement (Access dialect) with the parameters. One that
  // returns rows opens the recordset on them, on the first record, and
  // gives -1; any other has run, leaves the recordset closed and gives the
  // records it changed. Throws _com_error.
  int32_t Open(const ConnectionPtr& connection, const CString& sql, const std::vector<_variant_t>& parameters = {});
  void Close();
  bool IsOpen() const { return m_data != nullptr; }
  // Runs the statement again; filter and sort stay.
  void Requery();
  // A recordset on the same rows with a position of its own.
  std::shared_ptr<Recordset> Clone() const;

  // The position over the records that pass the filter, in sort order.
  bool IsBOF() const;
  bool IsEOF() const;
  void MoveFirst();
  void MoveNext();
  void MovePrevious();
  void MoveLast();
  int32_t RecordCount() const;
  // 1-based; -2 at BOF, -3 at EOF (ADO's PositionEnum).
  int32_t GetAbsolutePosition() const;
  void SetAbsolutePosition(int32_t position);
  int32_t GetPageSize() const { return m_pageSize; }
  void SetPageSize(int32_t size);
  int32_t GetPageCount() const;
  int32_t GetAbsolutePage() const;
  void SetAbsolutePage(int32_t page);
  _variant_t GetBookmark() const;
  void SetBookmark(const _variant_t& bookmark);

  int32_t FieldCount() const;
  // A field by name without regard to case, or by index; throws when none.
  int32_t FieldIndex(const CString& name) const;
  const Field& FieldAt(int32_t index) const;
  // The current record's value as the field's type; while editing, the
  // value set.
  _variant_t Value(int32_t field) const;
  // The current record's value as stored, before that conversion; null
  // while the field is being edited.
  const _variant_t* StoredValue(int32_t field) const;
  // Sets the field of the current record (starting an edit) or of the new
  // one, converted to the field's type.
  void SetValue(int32_t field, const _variant_t& value);
  // The first chunk of an edit replaces the value, later ones append.
  void AppendChunk(int32_t field, const std::vector<uint8_t>& bytes);

  void AddNew();
  void Update();
  void CancelUpdate();
  void Delete();

  // Moves to the first record from `start` (a bookmark, or the current
  // record when empty), `skip` records on, forward (1) or backward (-1),
  // that meets the criteria (an Access expression over the field names);
  // at EOF or BOF and false when none does.
  bool Find(const CString& criteria, int32_t skip, int32_t direction, const _variant_t& start);
  // An Access expression the shown records meet; empty shows all.
  void SetFilter(const CString& criteria);
  // "name [ASC|DESC], ..."; empty restores the query's order.
  void SetSort(const CString& criteria);
  // Up to `rows` records (all when 0) from the current one as text; the
  // position moves past them.
  CString GetString(const CString& columnDelimiter, const CString& rowDelimiter, const CString& nullText,
                    int32_t rows);

 private:
  enum class Edit { None, Change, Add };

  int32_t Load();
  const RecordData& Data() const;
  // The rows that meet the filter, in sort order.
  std::vector<uint32_t> View(const CString& filter, const CString& sort) const;
  // Shows the view of the filter and sort, from its first record.
  void Show(const CString& filter, const CString& sort);
  uint32_t CurrentRow() const;
  void EndEdit();
  // The base table that the fields `fields` (all fields when empty) share.
  const CString& BaseTable(const std::vector<int32_t>& fields) const;
  void WriteChange();
  void WriteNew();
  void DeleteRow(uint32_t row);

  ConnectionPtr m_connection;
  CString m_sql;
  std::vector<_variant_t> m_parameters;
  std::shared_ptr<RecordData> m_data;
  std::vector<uint32_t> m_view;
  int64_t m_position = 0;  // into m_view: -1 BOF, m_view.size() EOF
  // The record at the position was deleted; the position already names the next.
  bool m_positionDeleted = false;
  int32_t m_pageSize = 10;
  CString m_filter;
  CString m_sort;
  Edit m_edit = Edit::None;
  std::map<int32_t, _variant_t> m_pending;
  std::set<int32_t> m_chunked;
};

using RecordsetPtr = std::shared_ptr<Recordset>;

}  // namespace ADODB
