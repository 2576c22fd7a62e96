// Table_ADO::ExecSQL: a query's columns read straight from the statement
// into the typed columns the table then takes.
#include <cassert>
#include <memory>
#include <optional>
#include <type_traits>
#include <typeinfo>

#include "core/ado/AdoConnection.h"
#include "core/ado/CADODatabase.h"
#include "core/ado/CADORecordset.h"
#include "core/ado/DbDateTime.h"
#include "core/ado/SqliteStatement.h"
#include "core/ado/VariantRead.h"
#include "core/table/NoValue.h"
#include "core/table/Table_ADO.h"
#include "platform/base/TextConvert.h"

namespace Qn::Core {

namespace {

using ADODB::Statement;
using Stored = Statement::Stored;

// The column type of an ADO field type; false for a type without one.
bool ColumnTypeOf(uint16_t fieldType, tagDataType& type) {
  switch (fieldType) {
    case 2: type = dtype_int2; return true;
    case 3: type = dtype_int4; return true;
    case 4:
    case 5:
    case 6:
    case 14:
    case 131: type = dtype_double; return true;
    case 7:
    case 133:
    case 134:
    case 135: type = dtype_qndatetime; return true;
    case 8:
    case 129:
    case 130:
    case 200:
    case 201:
    case 202:
    case 203:
    case 204:
    case 205: type = dtype_val_string; return true;
    case 11: type = dtype_bool; return true;
    case 16: type = dtype_char; return true;
    case 17: type = dtype_byte; return true;
    case 18: type = dtype_uint2; return true;
    case 19: type = dtype_uint4; return true;
    case 20: type = dtype_int8; return true;
    case 21: type = dtype_uint8; return true;
    case 128: type = dtype_rowversion; return true;
    default: return false;
  }
}

// The cell of a field value (the value as the field's type gives it), read
// as Value; a NULL is the no-value sentinel. False for a value the reader
// refuses: the cell keeps what it has.
// The no-value comes by reference: clang 14 takes no floating-point template values.
template <class Value, class Cell, const Cell& NoValue>
bool NumberCell(const _variant_t& field, Cell& cell) {
  Value value{};
  if (!ReadValue(field, value)) return false;
  cell = field.IsNull() ? NoValue : static_cast<Cell>(value);
  return true;
}

bool CurrencyCell(const _variant_t& field, double& cell) {
  // A NULL amount reads as 0.
  COleCurrency value;
  if (!ReadValue(field, value)) return false;
  cell = static_cast<double>(value.m_cur.int64) / 10000.0;
  return true;
}

// A NULL is kept as the null date-time: it shows as "--" and is written back as NULL.
bool DateTimeCell(const _variant_t& field, COleDateTime& cell) {
  COleDateTime value;
  if (!ReadValue(field, value) || value.GetStatus() == COleDateTime::invalid) return false;
  cell = value;
  return true;
}

bool BoolCell(const _variant_t& field, bool& cell) { return ReadValue(field, cell) != 0; }

bool Int64Cell(const _variant_t& field, int64_t& cell) {
  if (!field.IsNull() && !field.IsInteger()) return false;
  cell = field.IsNull() ? NOVALUE_INT8 : field.Int64();
  return true;
}

bool UInt64Cell(const _variant_t& field, uint64_t& cell) {
  if (field.IsNull())
    cell = NOVALUE_UINT8;
  else if (field.IsInteger())
    cell = field.UInt64();
  else if (field.Type() == VT_BYTES)
    cell = RowVersionOf(field.Bytes());
  else
    return false;
  return true;
}

bool TextCell(const _variant_t& field, CString& cell) {
  CString text;
  if (!ReadValue(field, text, CString())) return false;
  cell = field.IsNull() ? CString(EMPTY_TEXT) : text.TrimRight();
  return true;
}

// The common stored forms read without a variant, each giving exactly what
// its field reader gives; false for any other form.
bool StoredInt32(const Statement& row, int index, int32_t& cell) {
  if (row.Kind(index) != Stored::Integer) return false;
  cell = static_cast<int32_t>(row.Integer(index));
  return true;
}

bool StoredInt64(const Statement& row, int index, int64_t& cell) {
  if (row.Kind(index) != Stored::Integer) return false;
  cell = row.Integer(index);
  return true;
}

bool StoredDouble(const Statement& row, int index, double& cell) {
  if (row.Kind(index) != Stored::Real) return false;
  cell = row.Real(index);
  return true;
}

bool StoredDateTime(const Statement& row, int index, COleDateTime& cell) {
  COleDateTime value;
  if (row.Kind(index) != Stored::Text || !ParseStoredDbDateTime(row.Text(index), value)) return false;
  cell = value;
  return true;
}

bool StoredText(const Statement& row, int index, CString& cell) {
  if (row.Kind(index) != Stored::Text) return false;
  cell = FromUtf8(row.Text(index));
  cell.TrimRight();
  return true;
}

// One result column on its way into the table: the column the table takes,
// grown by a row at each step, so that every cell is written once.
class FieldCells {
 public:
  virtual ~FieldCells() = default;
  // Reads the statement's current row.
  virtual void Read(const Statement& row, int index) = 0;
  // Reads a value as the field's type gives it.
  virtual void ReadField(const _variant_t& field) = 0;
  // The filled column, for the table to own.
  virtual Column* Release() = 0;
  // The rows whose value the reader refused, in order: they hold the zero
  // value, or no value for a date-time, whose zero is a real date.
  const std::vector<uint32_t>& Refused() const { return m_refused; }

 protected:
  std::vector<uint32_t> m_refused;
};

template <class T>
class TypedCells : public FieldCells {
 public:
  using FieldReader = bool (*)(const _variant_t&, T&);
  using StoredReader = bool (*)(const Statement&, int, T&);

  TypedCells(uint16_t fieldType, FieldReader field, StoredReader stored = nullptr)
      : m_fieldType(fieldType), m_field(field), m_stored(stored) {}

  void Read(const Statement& row, int index) override {
    T cell{};
    if (m_stored && m_stored(row, index, cell))
      Append(std::move(cell));
    else
      ReadField(ADODB::FieldValue(row.Column(index), m_fieldType));
  }
  void ReadField(const _variant_t& field) override {
    T cell{};
    if (m_field(field, cell))
      Append(std::move(cell));
    else
      Append(std::nullopt);
  }
  Column* Release() override { return m_column.release(); }

 private:
  void Append(std::optional<T> cell) {
    const uint32_t row = m_column->Size();
    m_column->Resize(row + 1);
    if (cell) {
      m_column->SetValue(row, std::move(*cell));
      return;
    }
    if constexpr (std::is_same_v<T, COleDateTime>) m_column->SetValue(row, NoValueDateTime());
    m_refused.push_back(row);
  }

  uint16_t m_fieldType;
  FieldReader m_field;
  StoredReader m_stored;
  // What ColumnInfo::CreateFactory makes for the field's column type.
  std::unique_ptr<TypeColumn<T>> m_column = std::make_unique<TypeColumn<T>>(0);
};

// The cells of a field type; null for a type without a column type.
std::unique_ptr<FieldCells> CellsOf(uint16_t fieldType) {
  switch (fieldType) {
    case 2: return std::make_unique<TypedCells<int16_t>>(fieldType, NumberCell<int32_t, int16_t, NOVALUE_INT2>);
    case 3:
      return std::make_unique<TypedCells<int32_t>>(fieldType, NumberCell<int32_t, int32_t, NOVALUE_INT4>, StoredInt32);
    case 5:
      return std::make_unique<TypedCells<double>>(fieldType, NumberCell<double, double, NOVALUE_DOUBLE>, StoredDouble);
    case 4:
    case 14:
    case 131: return std::make_unique<TypedCells<double>>(fieldType, NumberCell<double, double, NOVALUE_DOUBLE>);
    case 6: return std::make_unique<TypedCells<double>>(fieldType, CurrencyCell);
    case 7:
    case 133:
    case 134:
    case 135: return std::make_unique<TypedCells<COleDateTime>>(fieldType, DateTimeCell, StoredDateTime);
    case 11: return std::make_unique<TypedCells<bool>>(fieldType, BoolCell);
    case 16: return std::make_unique<TypedCells<WCHAR>>(fieldType, NumberCell<int32_t, WCHAR, NOVALUE_CHAR>);
    case 17: return std::make_unique<TypedCells<uint8_t>>(fieldType, NumberCell<int32_t, uint8_t, NOVALUE_BYTE>);
    case 18: return std::make_unique<TypedCells<uint16_t>>(fieldType, NumberCell<uint32_t, uint16_t, NOVALUE_UINT2>);
    case 19: return std::make_unique<TypedCells<uint32_t>>(fieldType, NumberCell<uint32_t, uint32_t, NOVALUE_UINT4>);
    case 20: return std::make_unique<TypedCells<int64_t>>(fieldType, Int64Cell, StoredInt64);
    case 21:
    case 128: return std::make_unique<TypedCells<uint64_t>>(fieldType, UInt64Cell);
    default: {
      tagDataType type;
      if (!ColumnTypeOf(fieldType, type)) return nullptr;
      return std::make_unique<TypedCells<CString>>(fieldType, TextCell, StoredText);
    }
  }
}

// One result column: its name and type, and its cells.
struct ResultField {
  CString name;
  ADODB::FieldType type;
  std::unique_ptr<FieldCells> cells;
  // The values of a column without a declared type, until its type is known.
  std::vector<_variant_t> undeclared;
};

}  // namespace

int Table_ADO::ExecSQL(const CString& statement) {
  Clear();
  if (!m_pDatabase || statement.IsEmpty()) return -1;
  const std::shared_ptr<ADODB::Connection> connection = m_pDatabase->GetActiveConnection();
  CString sql = statement;
  sql.TrimLeft();
  try {
    if (!connection) ThrowAdoError(AdoCode::ObjectClosed, u"The recordset has no connection.");
    Statement query = Statement::FromAccess(connection->Handle(), sql);
    query.Bind(std::vector<_variant_t>());
    const int count = query.ColumnCount();
    // A statement without rows runs, and the recordset it would open stays closed.
    if (count == 0) {
      query.Run();
      return -1;
    }
    if (!SameName(statement.Left(6).View(), u"select")) {
      query.Run();
      return 0;
    }
    std::vector<ResultField> fields(count);
    for (int i = 0; i < count; ++i) {
      fields[i].name = query.Name(i);
      fields[i].type = query.DeclaredType(i);
      if (fields[i].type.type != ADODB::adEmpty) fields[i].cells = CellsOf(fields[i].type.type);
    }
    uint32_t records = 0;
    for (; query.Step(); ++records) {
      for (int i = 0; i < count; ++i) {
        if (fields[i].cells)
          fields[i].cells->Read(query, i);
        else if (fields[i].type.type == ADODB::adEmpty)
          fields[i].undeclared.push_back(query.Column(i));
      }
    }
    if (records < 1) return 0;
    // The columns go in before the rows, so that the table takes the filled
    // columns instead of growing empty ones; the cells are announced after,
    // column by column.
    std::vector<const ResultField*> written;
    for (ResultField& field : fields) {
      if (field.type.type == ADODB::adEmpty) {
        ADODB::ValueTypeSurvey survey;
        for (const _variant_t& value : field.undeclared) survey.Add(value);
        field.type = survey.Result();
        field.cells = CellsOf(field.type.type);
        for (const _variant_t& value : field.undeclared)
          if (field.cells) field.cells->ReadField(ADODB::FieldValue(value, field.type.type));
      }
      tagDataType type;
      if (!field.cells || !ColumnTypeOf(field.type.type, type)) continue;
      AddCol(type, CString());
      const uint32_t col = GetColCount() - 1;
      ColumnInfo* info = m_columns[col];
      Column* filled = field.cells->Release();
      assert(typeid(*filled) == typeid(*info->m_pColumn) && "the cells' column is not the type's column");
      delete info->m_pColumn;
      info->m_pColumn = filled;
      // A field's name is known by its first 49 characters, as CADOFieldInfo keeps it.
      SetFiledName(col, field.name.Left(49));
      written.push_back(&field);
    }
    InsertRow(0, records);
    for (uint32_t col = 0; col < written.size(); ++col) {
      const std::vector<uint32_t>& refused = written[col]->cells->Refused();
      size_t next = 0;
      for (uint32_t row = 0; row < records; ++row) {
        if (next < refused.size() && refused[next] == row)
          ++next;
        else
          RaiseNotify(NOTIFY_CELL, col, row);
      }
    }
    return static_cast<int>(records);
  } catch (const _com_error&) {
    Clear();
    return -1;
  }
}

}  // namespace Qn::Core
