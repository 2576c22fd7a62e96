/*
 * Builds, looks up and reorders the columns of an indicator table. Owned columns of both kinds are
 * made in AddColumnLike, which creates the column object, copies the settings and enters indicator
 * ids in m_indicatorMap; the factories that take a source description make borrowing descriptions
 * instead. A lookup either scans the columns as they stand or asks one of the two maps, which hold
 * the positions known when they were filled. Sorting moves the descriptions and then rewrites the
 * parameter lists, but not the maps.
 */
#include "driver/tables/Table_Indicator.h"

#include <algorithm>
#include <cassert>
#include <numeric>

#include "driver/tables/PieceFileLocator.h"

namespace Qn::Core {

// The index must be below the column count: operator[] does not check it, while Indicator() goes
// through at().
ColumnInfo_Indicator* Table_Indicator::GetColumn(uint32_t index) {
  return dynamic_cast<ColumnInfo_Indicator*>(m_columns[index]);
}

// The type is checked only in builds with assert active; otherwise the static_cast relies on the
// factories having made the description.
const ColumnInfo_Indicator& Table_Indicator::Indicator(uint32_t col) const {
  const ColumnInfo* info = m_columns.at(col);
  assert(dynamic_cast<const ColumnInfo_Indicator*>(info) && "an indicator table holds indicator descriptions");
  return *static_cast<const ColumnInfo_Indicator*>(info);
}

ColumnInfo_Indicator& Table_Indicator::Indicator(uint32_t col) {
  return const_cast<ColumnInfo_Indicator&>(std::as_const(*this).Indicator(col));
}

// An indicator source goes to the typed overload, which brings ids and parameters along. A plain
// source gives only its column, type and single-cell flag, so the new description keeps its
// default ids and counts as a parameter column.
ColumnInfo* Table_Indicator::ColumnInfoFactory(ColumnInfo* source, StringFormat* format) {
  ColumnInfo_Indicator* info;
  if (auto* indicator = dynamic_cast<ColumnInfo_Indicator*>(source)) {
    info = ColumnInfoFactory(indicator);
  } else {
    info = new ColumnInfo_Indicator;
    info->m_pColumn = source->m_pColumn;
    info->m_type = source->m_type;
    info->m_bBorrowed = true;
    info->m_bSingleCell = source->m_bSingleCell;
  }
  info->m_pFormat = format;
  return info;
}

ColumnInfo* Table_Indicator::ColumnInfoFactory(tagDataType type, uint32_t capacity, bool singleCell,
                                               StringFormat* format) {
  ColumnInfo_Indicator* info = ColumnInfoFactory(type, capacity, singleCell);
  info->m_pFormat = format;
  return info;
}

ColumnInfo_Indicator* Table_Indicator::ColumnInfoFactory(ColumnInfo_Indicator* source) {
  auto* info = new ColumnInfo_Indicator;
  info->m_pColumn = source->m_pColumn;
  info->m_type = source->m_type;
  info->m_bBorrowed = true;
  info->TakeIds(*source);
  info->m_params = source->m_params;
  return info;
}

ColumnInfo_Indicator* Table_Indicator::ColumnInfoFactory(tagDataType type, uint32_t capacity, bool singleCell) {
  Column* column = ColumnInfo::CreateFactory(type, capacity, singleCell);
  auto* info = new ColumnInfo_Indicator;
  info->m_pColumn = column;
  info->m_type = type;
  info->m_bSingleCell = singleCell;
  return info;
}

ColumnInfo_Indicator& Table_Indicator::AddColumnLike(const ColumnInfo_Indicator& like, bool singleCell) {
  ColumnInfo_Indicator* info = ColumnInfoFactory(like.m_type, m_capacity, singleCell);
  info->TakeIds(like);
  info->m_bSingleCell = singleCell;
  info->m_params = like.m_params;
  m_columns.push_back(info);
  // GetColCount() - 1 is the column just pushed, so the push has to come first: a fourth column is
  // entered as 3.
  if (!info->IsParameter()) m_indicatorMap.try_emplace(info->m_iid, GetColCount() - 1);
  return *info;
}

// The default description has the indicator id 0, which makes this a parameter column and keeps it
// out of the indicator map.
void Table_Indicator::AddParameterColumn(tagDataType type, bool singleCell) {
  ColumnInfo_Indicator like;
  like.m_type = type;
  AddColumnLike(like, singleCell);
}

void Table_Indicator::AddIndicatorColumn(uint32_t iid, tagDataType type, const uint32_t* params, uint32_t count) {
  PieceFileLocator& locator = CurrentPieceFileLocator();
  ColumnInfo_Indicator like;
  like.m_type = type;
  like.m_iid = iid;
  // The table id is looked up by file id, so the file id has to be known first. The casts carry a
  // -1 over as 0xFFFFFFFF.
  like.m_fileId = static_cast<uint32_t>(locator.FileIdOf(static_cast<int32_t>(iid)));
  like.m_tableId = static_cast<uint32_t>(locator.TableIdOf(static_cast<int32_t>(like.m_fileId)));
  if (params) like.m_params.assign(params, params + count);
  AddColumnLike(like, false);
}

void Table_Indicator::SetColumnParameter(uint32_t col, bool singleCell) { Indicator(col).m_bSingleCell = singleCell; }

void Table_Indicator::SetColumnIndicator(uint32_t col, uint32_t iid, const uint32_t* params, uint32_t count) {
  ColumnInfo_Indicator& info = Indicator(col);
  info.m_iid = iid;
  // Emptied first, so null params leave the column without parameters instead of with its old
  // ones.
  info.m_params.clear();
  if (params) info.m_params.assign(params, params + count);
}

uint32_t Table_Indicator::GetParameterCount() const {
  uint32_t count = 0;
  for (uint32_t col = 0; col < GetColCount(); ++col) count += Indicator(col).IsParameter() ? 1 : 0;
  return count;
}

// Scans the present order, so the answer still holds after a sort or a delete, when a map entry
// may name another position.
int32_t Table_Indicator::GetColIndex(uint32_t iid) const {
  for (uint32_t col = 0; col < GetColCount(); ++col)
    if (Indicator(col).m_iid == iid) return static_cast<int32_t>(col);
  return -1;
}

uint32_t Table_Indicator::FindIndicatorIndex(uint32_t iid) const {
  auto it = m_indicatorMap.find(iid);
  return it == m_indicatorMap.end() ? NO_ENTRY : it->second;
}

namespace {

// Leaves the map alone and answers false for another element type or an empty column, which lets
// the caller try the next type. Values 7, 9, 7 give 7 -> 0 and 9 -> 1. A negative int is filed
// under its unsigned pattern, so -1 is found as 0xFFFFFFFF.
template <class T>
bool FillValueMap(const Column* column, std::map<uint32_t, uint32_t>& map) {
  auto* typed = dynamic_cast<const TypeColumn<T>*>(column);
  if (!typed || typed->Size() == 0) return false;
  for (uint32_t row = 0; row < typed->Size(); ++row) map.try_emplace(static_cast<uint32_t>(typed->GetValue(row)), row);
  return true;
}

}  // namespace

bool Table_Indicator::MakeReference(uint32_t col) {
  if (!m_valueMap.empty()) return true;
  if (col >= GetColCount()) return false;
  const Column* column = m_columns[col]->m_pColumn;
  return FillValueMap<int32_t>(column, m_valueMap) || FillValueMap<uint32_t>(column, m_valueMap);
}

uint32_t Table_Indicator::FindValueIndex(uint32_t value) const {
  auto it = m_valueMap.find(value);
  return it == m_valueMap.end() ? NO_ENTRY : it->second;
}

void Table_Indicator::Exchange(uint32_t i, uint32_t j, std::vector<uint32_t>& positions) {
  std::swap(m_columns[i], m_columns[j]);
  std::swap(positions[i], positions[j]);
}

// A plain exchange sort: columns with equal keys may change their order.
void Table_Indicator::SortBy(uint32_t ColumnInfo_Indicator::*key) {
  const uint32_t n = GetColCount();
  std::vector<uint32_t> positions(n);
  std::iota(positions.begin(), positions.end(), 0u);
  for (uint32_t i = 0; i < n; ++i) {
    for (uint32_t k = i; k < n; ++k) {
      // After the inner loop column i has the smallest (key, id) pair from i on. Pairs (5,1),
      // (3,9), (3,4) become (3,9), (5,1), (3,4) by the first test, then (3,4), (5,1), (3,9) by the
      // second, and the next round swaps the last two.
      if (Indicator(k).*key < Indicator(i).*key) Exchange(i, k, positions);
      if (Indicator(k).*key == Indicator(i).*key && Indicator(k).m_iid < Indicator(i).m_iid) Exchange(i, k, positions);
    }
  }
  // positions[new] is the old position; parameter lists name old positions.
  std::vector<uint32_t> moved(n);
  // Inverts positions: {2, 0, 1} gives moved {1, 2, 0}, so a parameter entry 2 becomes 0. Entries
  // can be rewritten only after the last swap, when the final places are known.
  for (uint32_t now = 0; now < n; ++now) moved[positions[now]] = now;
  for (uint32_t col = 0; col < n; ++col)
    for (uint32_t& entry : Indicator(col).m_params) entry = entry < n ? moved[entry] : NO_ENTRY;
}

void Table_Indicator::SortByFileID() { SortBy(&ColumnInfo_Indicator::m_fileId); }

void Table_Indicator::SortByTableID() { SortBy(&ColumnInfo_Indicator::m_tableId); }

}  // namespace Qn::Core
