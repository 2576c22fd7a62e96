// Finding, filtering and sorting a recordset's records, and its text.
#include <sqlite3.h>

#include <algorithm>
#include <optional>

#include "core/ado/AccessSql.h"
#include "core/ado/AdoRecordset.h"
#include "core/ado/ComError.h"
#include "core/ado/SqliteStatement.h"
#include "platform/base/TextConvert.h"

namespace ADODB {

namespace {

// Tells whether a record meets criteria written in Access SQL over the
// field names; SQLite evaluates them on the record's values, text compared
// without regard to case as Access does.
class RowTest {
 public:
  // The statement is prepared once and run again for each row. Criteria that SQLite cannot parse
  // therefore fail here, before a row is tested.
  RowTest(sqlite3* db, const std::vector<Field>& fields, const CString& criteria)
      : m_statement(db, Sql(fields, criteria)) {}

  bool Meets(const std::vector<_variant_t>& row) {
    // SQLite refuses new bindings on a statement that has been stepped, so the reset comes first.
    // `row` must have one value for each field, in field order.
    m_statement.Reset();
    for (size_t i = 0; i < row.size(); ++i) m_statement.BindAt(static_cast<int>(i) + 1, row[i]);
    if (!m_statement.Step()) return false;
    const _variant_t result = m_statement.Column(0);
    // A comparison with NULL gives NULL, which is neither number type, so such a record does not
    // meet the criteria. A text or binary result counts as not met too.
    return (result.Type() == VT_I8 && result.Int64() != 0) || (result.Type() == VT_R8 && result.Double() != 0.0);
  }

 private:
  // Presents the row as a one-row subquery whose columns carry the field names. For fields Name
  // and Age and the criteria Age > 30 the shape is SELECT (Age > 30) FROM (SELECT ?1 COLLATE
  // NOCASE AS Name, ?2 COLLATE NOCASE AS Age), with the names quoted.
  static std::string Sql(const std::vector<Field>& fields, const CString& criteria) {
    std::string sql = "SELECT (" + ToUtf8(TranslateAccessSql(criteria).View()) + ") FROM (SELECT ";
    for (size_t i = 0; i < fields.size(); ++i)
      sql += (i ? ", ?" : "?") + std::to_string(i + 1) + " COLLATE NOCASE AS " + QuotedName(fields[i].name);
    return sql + ")";
  }

  Statement m_statement;
};

struct SortKey {
  int32_t field;
  bool descending;
};

// SQLite's order: NULL, numbers, text (without regard to case), binary.
int CompareStored(const _variant_t& a, const _variant_t& b) {
  auto rank = [](const _variant_t& v) {
    switch (v.Type()) {
      case VT_NULL: return 0;
      case VT_I8:
      case VT_R8: return 1;
      case VT_BSTR: return 2;
      default: return 3;
    }
  };
  if (rank(a) != rank(b)) return rank(a) < rank(b) ? -1 : 1;
  switch (rank(a)) {
    case 1: {
      // Two integers are compared as integers, because a double cannot tell apart all values
      // beyond 2^53. The result is -1, 1 or 0, as the second comparison yields 1 or 0.
      if (a.Type() == VT_I8 && b.Type() == VT_I8) return a.Int64() < b.Int64() ? -1 : a.Int64() > b.Int64();
      const double x = a.Type() == VT_I8 ? static_cast<double>(a.Int64()) : a.Double();
      const double y = b.Type() == VT_I8 ? static_cast<double>(b.Int64()) : b.Double();
      return x < y ? -1 : x > y;
    }
    case 2: return a.Text().CompareNoCase(b.Text());
    case 3: return a.Bytes() < b.Bytes() ? -1 : a.Bytes() > b.Bytes();
    default: return 0;
  }
}

CString ValueText(const _variant_t& value, const CString& nullText) {
  if (value.IsNull()) return nullText;
  if (value.Type() == VT_BYTES) return CString();
  // ChangeType converts in place, so it works on a copy and the caller's value keeps its type.
  _variant_t text = value;
  text.ChangeType(VT_BSTR);
  return text.Text();
}

}  // namespace

// Works on the shared rows but changes nothing, so a throw from the filter or from an unknown sort
// field has no effect on the recordset. The result holds indexes into the rows, not copies.
std::vector<uint32_t> Recordset::View(const CString& filter, const CString& sort) const {
  const RecordData& data = Data();
  std::optional<RowTest> test;
  if (!filter.IsEmpty()) test.emplace(m_connection->Handle(), data.fields, filter);
  std::vector<SortKey> keys;
  int start = 0;
  for (CString item = sort.Tokenize(u",", start); start >= 0; item = sort.Tokenize(u",", start)) {
    item.Trim();
    SortKey key{0, false};
    const int blank = item.ReverseFind(u' ');
    const CString order = item.Mid(blank + 1);
    // ReverseFind gives -1 when there is no blank, and `order` is then the whole item. The test
    // for blank > 0 lets a field named Desc be sorted by. "[Name] DESC" has its blank at 6, leaves
    // "[Name]" and sorts descending.
    if (blank > 0 && (order.CompareNoCase(u"DESC") == 0 || order.CompareNoCase(u"ASC") == 0)) {
      key.descending = order.CompareNoCase(u"DESC") == 0;
      item = item.Left(blank).Trim();
    }
    if (item.GetLength() > 1 && item[0] == u'[' && item[item.GetLength() - 1] == u']') item = item.Mid(1, item.GetLength() - 2);
    key.field = FieldIndex(item);
    keys.push_back(key);
  }

  std::vector<uint32_t> view;
  for (uint32_t row = 0; row < data.rows.size(); ++row)
    if (!data.deleted[row] && (!test || test->Meets(data.rows[row]))) view.push_back(row);
  // The view starts in row order, and the stable sort keeps that order for records equal in all
  // keys. With no keys, every pair counts as equal and the query's order remains.
  std::stable_sort(view.begin(), view.end(), [&](uint32_t a, uint32_t b) {
    for (const SortKey& key : keys) {
      const int order = CompareStored(data.rows[a][key.field], data.rows[b][key.field]);
      if (order != 0) return key.descending ? order > 0 : order < 0;
    }
    return false;
  });
  return view;
}

void Recordset::SetFilter(const CString& criteria) { Show(criteria, m_sort); }

void Recordset::SetSort(const CString& criteria) { Show(m_filter, criteria); }

void Recordset::Show(const CString& filter, const CString& sort) {
  EndEdit();
  // Built first: criteria that fail leave the view as it was.
  m_view = View(filter, sort);
  m_filter = filter;
  m_sort = sort;
  // In an empty view 0 equals the size, so the position is at EOF.
  m_position = 0;
  m_positionDeleted = false;
}

bool Recordset::Find(const CString& criteria, int32_t skip, int32_t direction, const _variant_t& start) {
  EndEdit();
  // Prepared before any move, so criteria that fail to parse leave the position where it was.
  RowTest test(m_connection->Handle(), Data().fields, criteria);
  if (!start.IsEmptyOrNull()) SetBookmark(start);
  const int64_t size = static_cast<int64_t>(m_view.size());
  // After a deletion the position already names the next record.
  const int64_t step = direction < 0 ? -1 : 1;
  // From position 4 with skip 1, a forward search starts at 5. If the record at 4 was just
  // deleted, 4 already names the next one, so one step is taken off and the search starts at 4.
  // Backward needs no correction: 3 is the previous record either way.
  int64_t at = m_position + step * (m_positionDeleted && step > 0 ? std::max(skip - 1, 0) : skip);
  // Brings a start at BOF, or for a backward search at EOF, onto the first or last record. Without
  // this the loop would end at once.
  if (step > 0 && at < 0) at = 0;
  if (step < 0 && at >= size) at = size - 1;
  m_positionDeleted = false;
  for (; at >= 0 && at < size; at += step) {
    if (test.Meets(m_data->rows[m_view[at]])) {
      m_position = at;
      return true;
    }
  }
  m_position = step > 0 ? size : -1;
  return false;
}

CString Recordset::GetString(const CString& columnDelimiter, const CString& rowDelimiter, const CString& nullText,
                             int32_t rows) {
  EndEdit();
  CurrentRow();
  CString text;
  for (int32_t n = 0; !IsEOF() && (rows <= 0 || n < rows); ++n) {
    const std::vector<_variant_t>& row = m_data->rows[CurrentRow()];
    for (size_t i = 0; i < row.size(); ++i) {
      if (i) text += columnDelimiter;
      // Stored values are first turned into the field's ADO type, so the text follows that type
      // and not SQLite's storage.
      text += ValueText(FieldValue(row[i], m_data->fields[i].type), nullText);
    }
    text += rowDelimiter;
    ++m_position;
  }
  return text;
}

}  // namespace ADODB
