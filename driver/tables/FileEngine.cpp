/*
 * Reads piece files for the data engine: an index file gives the map from key text to record
 * position and the key parts for parameter cells, while a data file gives the values of one
 * indicator column. The order is to get the positions, call FillParamCol if rows were added for
 * them, and then call ColumnRead per column with the same list. Positions belong to rows by index,
 * so a list must be as long as the row count. Binary fields go straight into columns of the
 * matching element type; texts are parsed by FillColumn.
 */
#include "driver/tables/FileEngine.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "core/base/Exception.h"
#include "core/table/NoValue.h"
#include "driver/engine/ClientDataEngine.h"
#include "driver/engine/FileUpdateEngineException.h"
#include "driver/tables/PieceFileLocator.h"
#include "platform/base/BadCast.h"
#include "platform/base/NumberParse.h"

namespace Qn::Core {

namespace {

constexpr int kNoTable = 0x7FFFFFFF;

// A record of -1 marks a row whose key was not found; the readers skip it and its cell keeps its
// value.
bool HasPosition(const tag_Pos_Info& pos) { return pos.record != -1; }

// Stores into stored row `row` of a per-row column, or into the one value
// of a single-cell column; the column's kind is looked up once.
template <class T>
class Target {
 public:
  // Both casts give null when the column holds another element type, and Put then does nothing.
  explicit Target(Column* column)
      : m_single(dynamic_cast<TypeColumn_SingleCell<T>*>(column)), m_rows(dynamic_cast<TypeColumn<T>*>(column)) {}

  // A single-cell column ignores the row, so the last value put is the one that stays. A row
  // beyond the column's size is dropped.
  void Put(uint32_t row, const T& value) {
    if (m_single)
      m_single->SetValue(value);
    else if (m_rows && row < m_rows->Size())
      m_rows->SetValue(row, value);
  }

 private:
  TypeColumn_SingleCell<T>* m_single;
  TypeColumn<T>* m_rows;
};

template <class T>
void Store(Column* column, uint32_t row, const T& value) {
  // Repeats the casts for each value, which suits single cells; the loops over many rows keep one
  // Target instead.
  Target<T>(column).Put(row, value);
}

// Past this many rows a file is read whole; fewer read only their records.
constexpr uint32_t kFewRows = 1u << 16;

// Opens the file for the rows' positions: the positions to read it by (for
// a few rows `local`, renumbered to the records read), or null when the file
// is missing or invalid.
const tag_Pos_Info* OpenFor(CQnPieceFile& file, const CString& path, uint32_t count, const tag_Pos_Info* positions,
                            std::vector<tag_Pos_Info>& local) {
  // Exactly 65536 rows still go by records; from 65537 on the whole file is opened and the
  // caller's positions serve unchanged.
  if (count > kFewRows)
    return file.Open(path) ? positions : nullptr;
  std::vector<int32_t> records(count);
  for (uint32_t row = 0; row < count; ++row) records[row] = positions[row].record;
  if (!file.OpenRecords(path, records)) return nullptr;
  // The new record numbers go into a copy, because the caller uses its own list again for the next
  // column, which lies in another file.
  local.assign(positions, positions + count);
  for (uint32_t row = 0; row < count; ++row) local[row].record = records[row];
  return local.data();
}

// Column 1 of each position's record, taken as a T; a value file whose
// column 1 has another width fills nothing.
template <class T, class Stored = T>
void ReadValues(const CQnPieceFile& file, uint32_t count, const tag_Pos_Info* positions, Column* column) {
  unsigned size = 0;
  // Tests the width on record 0 before the loop, since the copy below takes sizeof(T) bytes. The
  // record count comes first, as an empty file has no record 0.
  if (file.GetRecordCount() == 0 || !file.GetField(0, 1, size) || size != sizeof(T)) return;
  Target<Stored> target(column);
  for (uint32_t row = 0; row < count; ++row) {
    if (!HasPosition(positions[row])) continue;
    const uint8_t* field = file.GetField(positions[row].record, 1, size);
    if (!field) continue;  // the key index file names a record this file lacks
    T value;
    // Copied as bytes because a field inside a record need not be aligned for T.
    std::memcpy(&value, field, sizeof value);
    target.Put(row, static_cast<Stored>(value));
  }
}

void ReadTexts(const CQnPieceFile& file, uint32_t count, const tag_Pos_Info* positions, Column* column) {
  Target<CString> target(column);
  for (uint32_t row = 0; row < count; ++row) {
    const tag_Pos_Info& pos = positions[row];
    // The range is tested before the call because the whole position is passed on here, not just a
    // record number that GetField could refuse.
    if (HasPosition(pos) && pos.record >= 0 && pos.record < file.GetRecordCount())
      target.Put(row, file.GetRecordValue(pos));
  }
}

// The magnitude of the leading decimal integer of a text (blanks and a
// sign first; 0 when it starts with none), saturating at UINT64_MAX.
uint64_t LeadingMagnitude(const CString& text, bool& negative) {
  const std::u16string_view view(text.GetString(), static_cast<size_t>(text.GetLength()));
  size_t i = 0;
  while (i < view.size() && (view[i] == u' ' || (view[i] >= u'\t' && view[i] <= u'\r'))) ++i;
  negative = i < view.size() && view[i] == u'-';
  if (i < view.size() && (view[i] == u'-' || view[i] == u'+')) ++i;
  uint64_t magnitude = 0;
  for (; i < view.size() && view[i] >= u'0' && view[i] <= u'9'; ++i) {
    const unsigned digit = view[i] - u'0';
    // Tested before multiplying, so the sum cannot overflow: 1844674407370955161 followed by 5
    // still gives UINT64_MAX exactly, while a following 6 saturates.
    if (magnitude > (UINT64_MAX - digit) / 10) return UINT64_MAX;
    magnitude = magnitude * 10 + digit;
  }
  return magnitude;
}

// Saturates at the 64-bit limits, as the C runtime's 64-bit parse does.
int64_t LeadingInteger(const CString& text) {
  bool negative = false;
  const uint64_t magnitude = LeadingMagnitude(text, negative);
  // The negative side reaches one further: 2^63 against 2^63 - 1.
  const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
  const uint64_t kept = magnitude < limit ? magnitude : limit;
  // Negated while still unsigned, because 2^63 has no positive int64_t to negate.
  return negative ? static_cast<int64_t>(0 - kept) : static_cast<int64_t>(kept);
}

// An unsigned 64-bit value may pass INT64_MAX; a negative one wraps.
uint64_t LeadingUnsigned(const CString& text) {
  bool negative = false;
  const uint64_t magnitude = LeadingMagnitude(text, negative);
  // "-1" gives 18446744073709551615.
  return negative ? 0 - magnitude : magnitude;
}

double LeadingNumber(const CString& text) {
  return ParseDouble(std::u16string_view(text.GetString(), static_cast<size_t>(text.GetLength())));
}

// The direct modes' maps come from the file named by the history-day call,
// which names none.
template <class Map, class Fill>
Map* BuildDirect(int tableId, Fill fill) {
  CQnPieceFile file;
  // Null here makes the data engine's direct modes leave the table untouched.
  if (!file.Open(CQnClientDataEngine::GetInstance()->GetHisDayFile(tableId))) return nullptr;
  // Held by a unique_ptr until the fill succeeds, so a failed or throwing fill leaks nothing;
  // release then hands the map to the caller, who must delete it.
  auto map = std::make_unique<Map>();
  if (!fill(file, *map)) return nullptr;
  return map.release();
}

// The two fillers match the two kinds of map: a plain ordered map is filled by itself, while the
// other kind has its positions and its key list filled together.
const auto kByKey = [](const CQnPieceFile& file, auto& map) { return file.GetIdToPosMaps(map); };
const auto kByKeyList = [](const CQnPieceFile& file, auto& map) {
  return file.GetIdToPosMaps(map.positions, map.keys);
};

}  // namespace

FileEngine* FileEngine::GetInstance() {
  static FileEngine engine;
  return &engine;
}

// The caller owns the returned map. Null covers the reserved table id, a file that does not open
// and keys that cannot be read.
Unique_Pos_Map* FileEngine::Build_Unique_Pos_Map(int tableId) {
  if (tableId == kNoTable) return nullptr;
  // A file that cannot be read throws on to the caller.
  CQnPieceFile file;
  if (!file.Open(CurrentPieceFileLocator().IndexFilePath(tableId))) return nullptr;
  // Opening stays outside the try, so its exceptions reach the caller, whereas a failure while the
  // keys are read counts as having no map.
  try {
    auto map = std::make_unique<Unique_Pos_Map>();
    if (!file.GetStrToPosMaps(*map)) return nullptr;
    return map.release();
  } catch (const CQnFileUpdateEngineException&) {
  } catch (const MorLib::Exception&) {
  }
  return nullptr;
}

// The positions come from the index file of the column's table but are applied to the column's own
// data file, so the two must number their records alike.
void FileEngine::ColumnRead(int fileId, uint32_t count, tag_Pos_Info* positions, ColumnInfo_Indicator* column) {
  if (count == 0 || !column) return;
  CQnPieceFile file;
  // Must live as long as read, which points into it when only single records were loaded.
  std::vector<tag_Pos_Info> local;
  const tag_Pos_Info* const read = OpenFor(file, CurrentPieceFileLocator().DataFilePath(fileId), count, positions, local);
  if (!read) return;
  Column* target = column->m_pColumn;
  // The type chosen here must agree with both the field width in the file and the column's element
  // type; otherwise ReadValues stores nothing.
  switch (column->m_type) {
    // These types are not read from data files: the cells keep their values and nothing is thrown.
    case dtype_bool:
    case dtype_qndate:
    case dtype_qntime:
    case dtype_qndatetime: break;
    // The value file keeps one byte per character.
    case dtype_char: ReadValues<uint8_t, WCHAR>(file, count, read, target); break;
    case dtype_byte: ReadValues<uint8_t>(file, count, read, target); break;
    case dtype_int2: ReadValues<int16_t>(file, count, read, target); break;
    case dtype_uint2: ReadValues<uint16_t>(file, count, read, target); break;
    case dtype_int4: ReadValues<int32_t>(file, count, read, target); break;
    case dtype_uint4: ReadValues<uint32_t>(file, count, read, target); break;
    case dtype_int8: ReadValues<int64_t>(file, count, read, target); break;
    case dtype_uint8:
    case dtype_rowversion: ReadValues<uint64_t>(file, count, read, target); break;
    case dtype_float: ReadValues<float>(file, count, read, target); break;
    case dtype_double:
    case dtype_decimal: ReadValues<double>(file, count, read, target); break;
    // An 8-bit text column holds CString cells, so its field reads as the other texts do.
    case dtype_val_binary:
    case dtype_val_string:
    case dtype_val_ansi_string:
    case dtype_val_unic_string: ReadTexts(file, count, read, target); break;
    default: throw BadCast();
  }
}

// Writes the key parts of position k's record into row k, so the rows must have been added before.
// Failures of the two caught kinds end the fill quietly, and cells written up to then stay.
void FileEngine::FillParamCol(Table_Indicator& table, PositionList& positions) {
  const uint32_t columns = table.GetColCount();
  const uint32_t first = table.GetParameterCount();
  if (columns == 0 || first >= columns) return;
  CQnPieceFile file;
  std::vector<tag_Pos_Info> local;
  const uint32_t count = static_cast<uint32_t>(positions.size());
  const tag_Pos_Info* const read =
      OpenFor(file, CurrentPieceFileLocator().IndexFilePath(static_cast<int>(table.GetTableID(columns - 1))), count,
              positions.data(), local);
  if (!read) return;
  try {
    // The first indicator's parameter list stands for the whole group, whose columns share one
    // key.
    const ColumnInfo_Indicator* indicator = table.GetColumn(first);
    if (!indicator) return;
    CString text;
    for (uint32_t j = 0; j < indicator->GetParaCount(); ++j) {
      const uint32_t param = indicator->GetParaIndex(j);
      // The key parts start at file column 2: parameter 0 is read from column 2, parameter 1 from
      // column 3.
      const int keyColumn = static_cast<int>(j) + 2;
      // A parameter without a column in the table or in the file is passed over, and the others
      // are still filled.
      if (param >= columns || keyColumn >= file.GetColumnCount()) continue;
      ColumnInfo_Indicator* target = table.GetColumn(param);
      if (file.GetColumnType(keyColumn) == 'I' && target && target->m_type == dtype_int4) {
        // An int part into an int column: the value its text would parse back to.
        Target<int32_t> ints(target->m_pColumn);
        unsigned size = 0;
        // The field from the if's condition is still in scope in the else branch, where an int
        // field that is not 4 bytes wide goes through its text instead.
        for (uint32_t k = 0; k < count; ++k)
          if (const uint8_t* field = file.GetField(read[k].record, keyColumn, size); field && size == 4) {
            int32_t value;
            std::memcpy(&value, field, sizeof value);
            ints.Put(k, value);
          } else if (field && file.GetRecordValue(read[k].record, keyColumn, text)) {
            FillColumn(target, k, text);
          }
        continue;
      }
      for (uint32_t k = 0; k < count; ++k)
        if (file.GetRecordValue(read[k].record, keyColumn, text)) FillColumn(target, k, text);
    }
  } catch (const CQnFileUpdateEngineException&) {
  } catch (const MorLib::Exception&) {
  }
}

// Parses a text by the column's type, and an empty text becomes the type's no-value constant. The
// date and time types, which ColumnRead passes over, reach the default here and throw BadCast.
void FileEngine::FillColumn(ColumnInfo_Indicator* column, uint32_t row, CString& text) {
  if (!column) return;
  Column* target = column->m_pColumn;
  const bool empty = text.IsEmpty();
  switch (column->m_type) {
    case dtype_bool: break;
    case dtype_char: Store<WCHAR>(target, row, empty ? NOVALUE_CHAR : text.GetAt(0)); break;
    // The narrower integers keep just the low bits of the parsed value: "300" in a byte column
    // gives 44.
    case dtype_byte: Store<uint8_t>(target, row, empty ? NOVALUE_BYTE : static_cast<uint8_t>(LeadingInteger(text))); break;
    case dtype_int2: Store<int16_t>(target, row, empty ? NOVALUE_INT2 : static_cast<int16_t>(LeadingInteger(text))); break;
    case dtype_uint2:
      Store<uint16_t>(target, row, empty ? NOVALUE_UINT2 : static_cast<uint16_t>(LeadingInteger(text)));
      break;
    case dtype_int4: {
      const int64_t value = LeadingInteger(text);
      // Unlike the narrower types, this one is held at its limits: "3000000000" gives 2147483647.
      const int64_t clamped = std::clamp<int64_t>(value, INT32_MIN, INT32_MAX);
      Store<int32_t>(target, row, empty ? NOVALUE_INT4 : static_cast<int32_t>(clamped));
      break;
    }
    case dtype_uint4:
      Store<uint32_t>(target, row, empty ? NOVALUE_UINT4 : static_cast<uint32_t>(LeadingInteger(text)));
      break;
    case dtype_int8: Store<int64_t>(target, row, empty ? NOVALUE_INT8 : LeadingInteger(text)); break;
    case dtype_uint8:
    // Uses the unsigned parse because LeadingInteger would stop at INT64_MAX and lose the upper
    // half of the range.
    case dtype_rowversion: Store<uint64_t>(target, row, empty ? NOVALUE_UINT8 : LeadingUnsigned(text)); break;
    case dtype_float:
      Store<float>(target, row, empty ? NOVALUE_FLOAT : static_cast<float>(LeadingNumber(text)));
      break;
    case dtype_double:
    case dtype_decimal: Store<double>(target, row, empty ? NOVALUE_DOUBLE : LeadingNumber(text)); break;
    case dtype_val_binary:
    case dtype_val_string:
    case dtype_val_ansi_string:
    case dtype_val_unic_string: Store<CString>(target, row, empty ? CString(EMPTY_TEXT) : text); break;
    default: throw BadCast();
  }
}

// File j belongs to table column firstCol + j, so a column without a file needs a null entry to
// keep the others in step. The files must be open already, and positions needs count entries.
void FileEngine::AllColumnRead(std::vector<CQnPieceFile*>& files, uint32_t count, tag_Pos_Info* positions,
                               Table_Indicator& table, uint32_t firstCol) {
  CString text;
  for (uint32_t row = 0; row < count; ++row) {
    for (uint32_t j = 0; j < files.size(); ++j) {
      if (!files[j] || firstCol + j >= table.GetColCount()) continue;
      text = files[j]->GetRecordValue(positions[row]);
      // FillColumn would write the no-value constant for an empty text; skipping it keeps the
      // cell's present value.
      if (!text.IsEmpty()) FillColumn(table.GetColumn(firstCol + j), row, text);
    }
  }
}

// This and the builders below return a map that the caller must delete, or null when the file does
// not open or its keys cannot be read.
ID_Pos_Map* FileEngine::Build_ID_Pos_Map(int tableId) { return BuildDirect<ID_Pos_Map>(tableId, kByKey); }

ID_and_Date_Pos_Map* FileEngine::Build_ID_and_Date_Pos_Map(int tableId) {
  return BuildDirect<ID_and_Date_Pos_Map>(tableId, kByKey);
}

ID_and_DateTime_Pos_Map* FileEngine::Build_ID_and_DateTime_Pos_Map(int tableId) {
  return BuildDirect<ID_and_DateTime_Pos_Map>(tableId, kByKey);
}

// Uses the filler for maps that keep a key list beside the positions, as the four-parameter
// builder does.
ID_Begin_End_Pos_Map* FileEngine::Build_ID_Begin_End_Pos_Map(int tableId) {
  return BuildDirect<ID_Begin_End_Pos_Map>(tableId, kByKeyList);
}

Four_Param_Map* FileEngine::Build_Four_Param_Pos_Map(int tableId) {
  return BuildDirect<Four_Param_Map>(tableId, kByKeyList);
}

}  // namespace Qn::Core
