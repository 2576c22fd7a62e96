// Display settings and the column operations that keep them beside the columns.
#include "driver/tables/Table_Display.h"

#include <algorithm>

namespace Qn::Core {

// The workbook is left out of the copy, so the new table starts with none.
Table_Display::Table_Display(const Table_Display& other) : Table(other), m_colInfos(other.m_colInfos) {}

Table_Display& Table_Display::operator=(const Table_Display& other) {
  if (&other == this) return *this;
  Table::operator=(other);
  m_colInfos = other.m_colInfos;
  return *this;
}

// The getters are const and do not repair the settings. After a base operation has changed the
// columns, they read the old settings by index until a setter or EnsureDisplayInfo runs.
CString Table_Display::GetTitle(uint32_t col) const {
  const DisplayColInfo* setting = Setting(col);
  return setting ? setting->GetTitle() : CString();
}

int32_t Table_Display::GetDefaultWidth(uint32_t col) const {
  const DisplayColInfo* setting = Setting(col);
  return setting ? setting->GetDefaultWidth() : 0;
}

tagEnumFormatStyle Table_Display::GetFormatStyle(uint32_t col) const {
  const DisplayColInfo* setting = Setting(col);
  return setting ? setting->GetFormatStyle() : FORMAT_STYLE_PLAIN;
}

int32_t Table_Display::GetPrecise(uint32_t col) const {
  const DisplayColInfo* setting = Setting(col);
  return setting ? setting->GetPrecise() : DisplayColInfo::kDefaultPrecise;
}

double Table_Display::GetOutputItemRatio(uint32_t col) const {
  const DisplayColInfo* setting = Setting(col);
  return setting ? setting->GetOutputItemRatio() : DisplayColInfo::kDefaultRatio;
}

// The repair makes the settings as many as the columns, so the one check against the column count
// also keeps the index inside m_colInfos.
template <class Set>
void Table_Display::Store(uint32_t col, Set set) {
  EnsureDisplayInfo();
  if (col < GetColCount()) set(m_colInfos[col]);
}

void Table_Display::SetTitle(uint32_t col, const CString& title) {
  Store(col, [&](DisplayColInfo& setting) { setting.SetTitle(title); });
}

void Table_Display::SetDefaultWidth(uint32_t col, int32_t width) {
  Store(col, [&](DisplayColInfo& setting) { setting.SetDefaultWidth(width); });
}

// Changes the setting alone; the column keeps its element type, which is what GetCellString goes
// by.
void Table_Display::SetDataType(uint32_t col, tagDataType type) {
  Store(col, [&](DisplayColInfo& setting) { setting.SetDataType(type); });
}

void Table_Display::SetFormatStyle(uint32_t col, tagEnumFormatStyle style) {
  Store(col, [&](DisplayColInfo& setting) { setting.SetFormatStyle(style); });
}

void Table_Display::SetPrecise(uint32_t col, int32_t precise) {
  Store(col, [&](DisplayColInfo& setting) { setting.SetPrecise(precise); });
}

// Double and decimal cells are divided by the ratio before they are printed: with 10000, a cell of
// 25000 shows the figure 2.5. Float and integer cells ignore it.
void Table_Display::SetOutputItemRatio(uint32_t col, double ratio) {
  Store(col, [&](DisplayColInfo& setting) { setting.SetOutputItemRatio(ratio); });
}

void Table_Display::EnsureDisplayInfo() {
  // Only the counts are compared. A base delete followed by a base add leaves the count right, and
  // the settings then stay with the wrong columns.
  if (m_colInfos.size() != GetColCount()) ResetColInfo();
}

void Table_Display::ResetColInfo() {
  m_colInfos.clear();
  for (uint32_t col = 0; col < GetColCount(); ++col) m_colInfos.emplace_back(GetColType(col));
}

std::vector<DisplayColInfo> Table_Display::SettingsOf(const Table& source, uint32_t first, uint32_t last) {
  const auto* display = dynamic_cast<const Table_Display*>(&source);
  // A display source whose settings are out of step with its columns counts as a plain table,
  // because its settings can no longer be matched by index.
  const bool own = display && display->m_colInfos.size() == source.GetColCount();
  std::vector<DisplayColInfo> settings;
  // Both ends are inclusive, and the column count bounds the loop, so callers pass NOT_FOUND as
  // last to mean every column to the end.
  for (uint32_t col = first; col <= last && col < source.GetColCount(); ++col) {
    if (own)
      settings.push_back(display->m_colInfos[col]);
    else
      settings.emplace_back(source.GetColType(col));
  }
  return settings;
}

template <class Operation>
void Table_Display::TakeSettings(const Table& source, uint32_t first, uint32_t last, Placement placement,
                                 Operation operation) {
  // Taken first: the operation may change the source, or be this table's own.
  std::vector<DisplayColInfo> taken = SettingsOf(source, first, last);
  // Columns that stay in front of the new ones. With 3 columns, 2 asked for and 1 added, the count
  // goes to 4 and 4 - 3 keeps one taken setting.
  const uint32_t before = placement == Placement::Append ? GetColCount() : 0;
  operation();
  // Fewer columns than asked may have come: a join of tables whose row
  // counts differ adds none, an empty source's copy stops at a borrowed one.
  taken.resize(std::min<size_t>(taken.size(), GetColCount() - before));
  if (placement == Placement::Replace) m_colInfos.clear();
  m_colInfos.insert(m_colInfos.end(), std::make_move_iterator(taken.begin()), std::make_move_iterator(taken.end()));
}

void Table_Display::Clear() {
  Table::Clear();
  m_colInfos.clear();
}

void Table_Display::AddCol(tagDataType type, bool singleCell) {
  const uint32_t before = GetColCount();
  Table::AddCol(type, singleCell);
  // The base may decline to add the column; a setting goes in only when the count rose by one.
  if (GetColCount() == before + 1) m_colInfos.emplace_back(type);
}

void Table_Display::InsertCol(uint32_t at, tagDataType type, bool singleCell) {
  const uint32_t before = GetColCount();
  Table::InsertCol(at, type, singleCell);
  // The position is held to the end of the settings, which may be fewer than the columns: with 3
  // settings, an insert at 9 goes in at index 3.
  if (GetColCount() == before + 1)
    m_colInfos.emplace(m_colInfos.begin() + std::min<size_t>(at, m_colInfos.size()), type);
}

void Table_Display::DeleteCol(uint32_t first, uint32_t count) {
  // Added in 64 bits, since a 32-bit sum could wrap: first 4294967295 with count 2 would give 1
  // and pass.
  if (uint64_t{first} + count > GetColCount()) return;
  const uint32_t before = GetColCount();
  Table::DeleteCol(first, count);
  // Settings are erased only if the base removed exactly count columns and there are settings from
  // first on.
  if (GetColCount() != before - count || first >= m_colInfos.size()) return;
  m_colInfos.erase(m_colInfos.begin() + first, m_colInfos.begin() + std::min<size_t>(first + count, m_colInfos.size()));
}

void Table_Display::CloneFrom(Table& source) {
  // The qualified call matters: CloneFrom is virtual, and a plain call would come back here
  // without end.
  TakeSettings(source, 0, NOT_FOUND, Placement::Replace, [&] { Table::CloneFrom(source); });
}

void Table_Display::CopyColumnInfoFrom(const Table& source) {
  TakeSettings(source, 0, NOT_FOUND, Placement::Replace, [&] { Table::CopyColumnInfoFrom(source); });
}

void Table_Display::CopyColumnInfoFrom(const Table& source, const uint32_t* columns, uint32_t count) {
  std::vector<uint32_t> listed;
  std::vector<DisplayColInfo> taken;
  // Builds two parallel lists, so that a skipped index drops out of both and a repeated one has
  // its setting twice. A null columns pointer gives empty lists.
  for (uint32_t i = 0; columns && i < count; ++i) {
    if (columns[i] >= source.GetColCount()) continue;
    listed.push_back(columns[i]);
    // The index was checked above, so SettingsOf answers exactly one setting and front() is valid.
    taken.push_back(SettingsOf(source, columns[i], columns[i]).front());
  }
  Table::CopyColumnInfoFrom(source, listed.data(), static_cast<uint32_t>(listed.size()));
  // The copy stops at the source's first borrowed column.
  taken.resize(std::min<size_t>(taken.size(), GetColCount()));
  m_colInfos = std::move(taken);
}

void Table_Display::Attach(Table& source, bool join) {
  // A join keeps this table's columns and puts the source's after them; otherwise the source's
  // settings replace all of this table's.
  TakeSettings(source, 0, NOT_FOUND, join ? Placement::Append : Placement::Replace,
               [&] { Table::Attach(source, join); });
}

void Table_Display::AttachColumn(Table& source, uint32_t first, uint32_t last, bool join) {
  TakeSettings(source, first, last, join ? Placement::Append : Placement::Replace,
               [&] { Table::AttachColumn(source, first, last, join); });
}

void Table_Display::AppendColumn(Table& source, uint32_t first, uint32_t last, bool share) {
  TakeSettings(source, first, last, Placement::Append, [&] { Table::AppendColumn(source, first, last, share); });
}

void Table_Display::AppendTableByColumn(Table& source, bool share) {
  TakeSettings(source, 0, NOT_FOUND, Placement::Append, [&] { Table::AppendTableByColumn(source, share); });
}

void Table_Display::SubDrill(uint32_t firstCol, uint32_t firstRow, uint32_t lastCol, uint32_t lastRow,
                             Table& target, bool share) {
  // The base drills nothing for these; the target's settings stay too.
  if (lastRow < firstRow || lastCol < firstCol || lastCol >= GetColCount() || lastRow >= GetRowCount() ||
      &target == this)
    return;
  Table::SubDrill(firstCol, firstRow, lastCol, lastRow, target, share);
  // The target's settings are replaced whole: columns 2 to 4 here become its settings 0 to 2. A
  // target that is a plain Table has none to fill, and the cast skips it.
  if (auto* display = dynamic_cast<Table_Display*>(&target)) display->m_colInfos = SettingsOf(*this, firstCol, lastCol);
}

}  // namespace Qn::Core
