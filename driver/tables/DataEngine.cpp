/*
 * Fills an indicator table by turning each row's key into a record position and reading that
 * position from the file of each indicator column. Process and ProcessKeysOf arrange the caller's
 * table, attach a working table that shares its columns, and end in Process_All, which takes the
 * positions from the int key index where it can and otherwise from a text key map. In full-data
 * mode the keys supply the positions instead: rows are added for them and the parameter cells are
 * filled too. The direct modes look up typed parameter cells in maps of their own.
 */
#include "driver/tables/DataEngine.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "core/base/Exception.h"
#include "core/table/NoValue.h"
#include "driver/tables/FileEngine.h"
#include "driver/tables/IntKeyIndex.h"

namespace Qn::Core {

namespace {

// The positions of the keys whose first part has an id's text, in the map's
// order: the keys of one first part are one run of the map, and the runs of
// two first parts follow each other in the order of the parts' texts.
void AppendKeysOf(const Unique_Pos_Map& keys, const std::vector<int32_t>& ids, PositionList& positions) {
  std::vector<CString> prefixes;
  // The dash closes the first part: id 12 gives "12-", which the key "123-5-" does not start with.
  for (const int32_t id : ids) prefixes.push_back(FormatString(u"%d-", id));
  // Sorted as text, not as numbers, so "10-" comes before "9-", just as in the map.
  std::sort(prefixes.begin(), prefixes.end());
  // An id given twice would otherwise add its rows twice.
  prefixes.erase(std::unique(prefixes.begin(), prefixes.end()), prefixes.end());
  for (const CString& prefix : prefixes) {
    const std::u16string_view first(prefix.GetString(), static_cast<size_t>(prefix.GetLength()));
    // Starts at the first key not below the prefix and stops at the first one that does not begin
    // with it, so the rest of the map is not visited.
    for (auto it = keys.lower_bound(prefix); it != keys.end(); ++it) {
      const std::u16string_view key(it->first.GetString(), static_cast<size_t>(it->first.GetLength()));
      if (key.substr(0, first.size()) != first) break;
      positions.push_back(it->second);
    }
  }
}

}  // namespace

DataEngine* DataEngine::GetInstance() {
  static DataEngine engine;
  return &engine;
}

// Full-data mode treats the table as one group, because its rows come from a single set of keys.
// The keyed mode splits the indicators by table id and fills one group at a time, so a table's
// keys are looked up once for all its columns.
void DataEngine::Process(Table_Indicator& table, bool fullData, Cache* cache) {
  // The working tables share the caller's column objects only while its
  // rows are in stored order (otherwise arranging them would copy).
  table.Arrange();
  Table_Indicator work;
  work.Attach(table, false);
  if (fullData) {
    Process_FullData(work, cache);
    work.FinishAttach(table);
    return;
  }

  // The loops below find groups by comparing neighbours and skip id 0 only at the start, so the
  // columns must be in table id order first.
  work.SortByTableID();
  const uint32_t columns = work.GetColCount();
  const uint32_t params = work.GetParameterCount();
  Table_Indicator group;
  // The parameter columns keep the same indexes in the group as in the working table, so the
  // indicators' parameter lists stay valid there.
  for (uint32_t col = 0; col < params; ++col) group.AttachColumn(work, col, col + 1, true);
  // Indicator columns without a table are not filled.
  uint32_t col = params;
  while (col < columns && work.GetTableID(col) == 0) ++col;
  while (col < columns) {
    // Finds the end of the run of equal table ids: indicators with the ids 0, 7, 7, 9 give one
    // group of two columns and then one of a single column.
    uint32_t end = col + 1;
    while (end < columns && work.GetTableID(end) == work.GetTableID(col)) ++end;
    group.AttachColumn(work, col, end, true);
    Process_All(group, false, cache);
    // Leaves the parameter columns in place, so the next group's indicators follow them directly.
    group.DetachAllIndicators(params);
    col = end;
  }
}

// Passes no cache, which lets Process_All try the int key index before it builds a text map.
void DataEngine::ProcessKeysOf(Table_Indicator& table, const std::vector<int32_t>& ids) {
  table.Arrange();
  Table_Indicator work;
  work.Attach(table, false);
  Process_FullData(work, nullptr, &ids);
  // Called after the paths that may add rows; the keyed path of Process adds none and does without
  // it.
  work.FinishAttach(table);
}

void DataEngine::Process_FullData(Table_Indicator& table, Cache* cache, const std::vector<int32_t>* ids) {
  table.SortByTableID();
  uint32_t col = table.GetParameterCount();
  while (col < table.GetColCount() && table.GetTableID(col) == 0) ++col;
  // Without an indicator that has a table id there is no key index to take rows from, so the table
  // stays as it is.
  if (col >= table.GetColCount()) return;
  Process_All(table, true, cache, ids);
}

// Needs the columns sorted by table id. It builds a list of positions parallel to the table's rows
// and then hands that one list to ColumnRead for each indicator column.
void DataEngine::Process_All(Table_Indicator& table, bool fullData, Cache* cache, const std::vector<int32_t>* ids) {
  const uint32_t columns = table.GetColCount();
  const uint32_t params = table.GetParameterCount();
  if (params >= columns) return;
  // Read from the last column because columns with table id 0 are sorted to the front and may
  // still be present in full-data mode.
  const int tableId = static_cast<int>(table.GetTableID(columns - 1));
  FileEngine& files = *FileEngine::GetInstance();

  PositionList positions;
  // A caller's cache holds text key maps, so the int index is tried only when there is no cache.
  if (!cache && IntKeyPositions(table, fullData, positions, ids)) {
    if (fullData) {
      // The list already has an entry for each row the table had, so the difference is the number
      // of new rows: 300 positions and no rows add 300.
      table.AddRow(static_cast<uint32_t>(positions.size()) - table.GetRowCount());
      files.FillParamCol(table, positions);
    }
    for (uint32_t col = params; col < columns; ++col)
      files.ColumnRead(static_cast<int>(table.GetFileID(col)), table.GetRowCount(), positions.data(),
                       table.GetColumn(col));
    return;
  }

  // Frees a map built for this call alone on each way out. A map from the cache is reached through
  // the plain pointer and stays with the caller.
  std::unique_ptr<Unique_Pos_Map> own;
  Unique_Pos_Map* keys = nullptr;
  if (cache) {
    // A cache is only read once the caller has put a map into it.
    if (cache->empty()) return;
    auto it = cache->find(tableId);
    // A null result is stored as well, so a table whose map could not be built is not tried again
    // with the same cache.
    keys = it != cache->end() ? it->second : cache->emplace(tableId, files.Build_Unique_Pos_Map(tableId)).first->second;
  } else {
    own.reset(files.Build_Unique_Pos_Map(tableId));
    keys = own.get();
  }
  if (!keys) return;

  // In full-data mode these entries stand for the rows already there and the keys are appended
  // after them; in keyed mode the loop below overwrites each one.
  positions.assign(table.GetRowCount(), tag_Pos_Info{0, 0, 0, 0});
  if (fullData) {
    if (ids)
      AppendKeysOf(*keys, *ids, positions);
    else
      for (const auto& entry : *keys) positions.push_back(entry.second);
    table.AddRow(static_cast<uint32_t>(positions.size()) - table.GetRowCount());
    files.FillParamCol(table, positions);
  } else {
    if (table.GetRowCount() == 0) return;
    // Every indicator of the group is keyed like the first.
    const ColumnInfo_Indicator& first = *table.GetColumn(params);
    CString key;
    CString cell;
    for (uint32_t row = 0; row < table.GetRowCount(); ++row) {
      // Builds the key in the form of the map's texts, with a dash after each part, the last
      // included: the cells 12 and 20240331 give "12-20240331-". The order is that of the
      // parameter list, not of the columns in the table.
      key.Empty();
      for (uint32_t n = 0; n < first.GetParaCount(); ++n) {
        cell.Empty();
        table.GetCellString(first.GetParaIndex(n), row, cell);
        key += cell;
        key += u"-";
      }
      auto it = keys->find(key);
      // The list must keep one entry per row, so an unknown key gets the default position rather
      // than being left out.
      positions[row] = it == keys->end() ? tag_Pos_Info{} : it->second;
    }
  }
  for (uint32_t col = params; col < columns; ++col)
    files.ColumnRead(static_cast<int>(table.GetFileID(col)), table.GetRowCount(), positions.data(),
                     table.GetColumn(col));
}

// Gives the same rows in the same order as the text map would, without formatting key texts. On
// false, Process_All goes on to the text map.
bool DataEngine::IntKeyPositions(Table_Indicator& table, bool fullData, PositionList& positions,
                                 const std::vector<int32_t>* ids) {
  const uint32_t columns = table.GetColCount();
  const uint32_t params = table.GetParameterCount();
  // The shared pointer keeps this index alive until the method returns.
  const std::shared_ptr<const IntKeyIndex> index =
      IntKeyIndex::Current(static_cast<int>(table.GetTableID(columns - 1)));
  if (!index) return false;
  if (fullData) {
    // After the rows the table has, as the text map's fill places them.
    positions = ids ? index->InTextOrder(*ids) : index->InTextOrder();
    positions.insert(positions.begin(), table.GetRowCount(), tag_Pos_Info{0, 0, 0, 0});
    return true;
  }
  // The keyed fill reads int parameter cells of the key's part count; a
  // no-value cell's text ("" then "-") matches no key.
  const ColumnInfo_Indicator& first = *table.GetColumn(params);
  // The index can answer only for keys with its own number of parts; other lists go the way of the
  // text map.
  if (first.GetParaCount() != index->Parts()) return false;
  for (uint32_t n = 0; n < first.GetParaCount(); ++n)
    if (first.GetParaIndex(n) >= columns || table.GetColType(first.GetParaIndex(n)) != dtype_int4) return false;
  positions.assign(table.GetRowCount(), tag_Pos_Info{});
  IntKeyIndex::Key parts{};
  for (uint32_t row = 0; row < table.GetRowCount(); ++row) {
    bool empty = false;
    for (uint32_t n = 0; n < first.GetParaCount(); ++n) {
      // Starts as no value, so a cell that GetCell leaves unset counts as empty too.
      int32_t value = NOVALUE_INT4;
      table.GetCell(first.GetParaIndex(n), row, value);
      parts[n] = value;
      empty = empty || value == NOVALUE_INT4;
    }
    // One empty part is enough to leave the row at its default position, whatever the other parts
    // hold.
    if (!empty) positions[row] = index->Find(parts);
  }
  return true;
}

void DataEngine::UndefineIndicatorException(int iid) {
  throw MorLib::Exception(FormatString(u"错误：未定义的指标(%d)！", iid));
}

namespace {

constexpr const char16_t* kWrongMode = u"错误：该指标的参数模式与不正确！";

// The two overloads let FillDirect walk both kinds of map in key order without knowing which one
// it has.
template <class Key>
const std::map<Key, tag_Pos_Info>& PositionsOf(const OrderedPosMap<Key>& map) { return map; }
template <size_t N>
const std::map<int32_t, tag_Pos_Info>& PositionsOf(const SortedKeyPosMap<N>& map) { return map.positions; }

// The parameter columns of the first indicator column, when their element
// types are `mode` in order; empty otherwise.
std::vector<uint32_t> ModeParams(Table_Indicator& table, std::initializer_list<tagDataType> mode) {
  const ColumnInfo_Indicator* first = table.GetColumn(table.GetParameterCount());
  if (!first || first->GetParaCount() != mode.size()) return {};
  std::vector<uint32_t> params;
  for (tagDataType type : mode) {
    // The number of parameters accepted so far is also the index of the next one, so the n-th type
    // is checked against the n-th parameter.
    const uint32_t col = first->GetParaIndex(static_cast<uint32_t>(params.size()));
    if (col >= table.GetColCount() || table.GetColType(col) != type) return {};
    params.push_back(col);
  }
  return params;
}

int32_t IntCell(const Table_Indicator& table, uint32_t col, uint32_t row) {
  int32_t value = 0;
  table.GetCell(col, row, value);
  return value;
}

// These keys hold the date and time as text, so the cell must be written in exactly this form,
// such as "2024-03-31 09:30:00".
CString DateTimeCell(const Table_Indicator& table, uint32_t col, uint32_t row) {
  COleDateTime value;
  table.GetCell(col, row, value);
  return value.Format(u"%Y-%m-%d %H:%M:%S");
}

// Fills like Process_All with the parameter cells as the map's keys (in
// full-data mode, a row for each of the map's positions).
template <class Map, class KeyOf>
void FillDirect(Table_Indicator& table, bool fullData, Map* built, std::initializer_list<tagDataType> mode,
                KeyOf keyOf) {
  // Takes over the map from the builder, so it is freed on the early return and when the mode
  // check throws.
  std::unique_ptr<Map> map(built);
  // Comes before the mode check, so a table without a map is left alone even when its parameters
  // do not fit the mode.
  if (!map || map->empty()) return;
  const std::vector<uint32_t> params = ModeParams(table, mode);
  if (params.empty()) throw MorLib::Exception(CString(kWrongMode));
  std::vector<tag_Pos_Info> positions(table.GetRowCount());
  if (fullData) {
    // Appended after the entries of the existing rows, and the same number of rows is added, which
    // keeps positions and rows parallel.
    for (const auto& entry : PositionsOf(*map)) positions.push_back(entry.second);
    table.AddRow(static_cast<uint32_t>(PositionsOf(*map).size()));
  } else {
    for (uint32_t row = 0; row < table.GetRowCount(); ++row) positions[row] = map->Find(keyOf(params, row));
  }
  FileEngine& files = *FileEngine::GetInstance();
  for (uint32_t col = table.GetParameterCount(); col < table.GetColCount(); ++col)
    files.ColumnRead(static_cast<int>(table.GetFileID(col)), table.GetRowCount(), positions.data(),
                     table.GetColumn(col));
}

int LastTableId(const Table_Indicator& table) {
  return table.GetColCount() == 0 ? 0 : static_cast<int>(table.GetTableID(table.GetColCount() - 1));
}

}  // namespace

// In the direct modes the type list fixes the number of parameters. ModeParams returns that many
// or none, and none throws, so the indexes into p in the key functions stay in range.
void DataEngine::Process_ID_Direct(Table_Indicator& table, bool fullData) {
  FillDirect(table, fullData, FileEngine::GetInstance()->Build_ID_Pos_Map(LastTableId(table)), {dtype_int4},
             [&](const std::vector<uint32_t>& p, uint32_t row) { return IntCell(table, p[0], row); });
}

void DataEngine::Process_ID_Date_Direct(Table_Indicator& table, bool fullData) {
  FillDirect(table, fullData, FileEngine::GetInstance()->Build_ID_and_Date_Pos_Map(LastTableId(table)),
             {dtype_int4, dtype_int4}, [&](const std::vector<uint32_t>& p, uint32_t row) {
               return std::pair{IntCell(table, p[0], row), IntCell(table, p[1], row)};
             });
}

// The second part is compared as text, unlike the int parts of the other direct modes.
void DataEngine::Process_ID_DateTime_Direct(Table_Indicator& table, bool fullData) {
  FillDirect(table, fullData, FileEngine::GetInstance()->Build_ID_and_DateTime_Pos_Map(LastTableId(table)),
             {dtype_int4, dtype_qndatetime}, [&](const std::vector<uint32_t>& p, uint32_t row) {
               return std::pair{IntCell(table, p[0], row), DateTimeCell(table, p[1], row)};
             });
}

void DataEngine::Process_ID_Begin_End_Direct(Table_Indicator& table, bool fullData) {
  FillDirect(table, fullData, FileEngine::GetInstance()->Build_ID_Begin_End_Pos_Map(LastTableId(table)),
             {dtype_int4, dtype_int4, dtype_int4}, [&](const std::vector<uint32_t>& p, uint32_t row) {
               return ID_Begin_End_Pos_Map::Key{IntCell(table, p[0], row), IntCell(table, p[1], row),
                                                IntCell(table, p[2], row)};
             });
}

void DataEngine::Process_ID_Four_Param_Direct(Table_Indicator& table, bool fullData) {
  FillDirect(table, fullData, FileEngine::GetInstance()->Build_Four_Param_Pos_Map(LastTableId(table)),
             {dtype_int4, dtype_int4, dtype_int4, dtype_int4}, [&](const std::vector<uint32_t>& p, uint32_t row) {
               return Four_Param_Info{IntCell(table, p[0], row), IntCell(table, p[1], row), IntCell(table, p[2], row),
                                      IntCell(table, p[3], row)};
             });
}

}  // namespace Qn::Core
