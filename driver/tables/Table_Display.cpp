// Display settings and the column operations that keep them beside the columns.
#include "driver/tables/Table_Display.h"

#include <algorithm>

namespace Qn::Core {

Table_Display::Table_Display(const Table_Display& other) : Table(other), m_colInfos(other.m_colInfos) {}

Table_Display& Table_Display::operator=(const Table_Display& other) {
  if (&other == this) return *this;
  Table::operator=(other);
  m_colInfos = other.m_colInfos;
  return *this;
}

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

void Table_Display::SetDataType(uint32_t col, tagDataType type) {
  Store(col, [&](DisplayColInfo& setting) { setting.SetDataType(type); });
}

void Table_Display::SetFormatStyle(uint32_t col, tagEnumFormatStyle style) {
  Store(col, [&](DisplayColInfo& setting) { setting.SetFormatStyle(style); });
}

void Table_Display::SetPrecise(uint32_t col, int32_t precise) {
  Store(col, [&](DisplayColInfo& setting) { setting.SetPrecise(precise); });
}

void Table_Display::SetOutputItemRatio(uint32_t col, double ratio) {
  Store(col, [&](DisplayColInfo& setting) { setting.SetOutputItemRatio(ratio); });
}

void Table_Display::EnsureDisplayInfo() {
  if (m_colInfos.size() != GetColCount()) ResetColInfo();
}

void Table_Display::ResetColInfo() {
  m_colInfos.clear();
  for (uint32_t col = 0; col < GetColCount(); ++col) m_colInfos.emplace_back(GetColType(col));
}

std::vector<DisplayColInfo> Table_Display::SettingsOf(const Table& source, uint32_t first, uint32_t last) {
  const auto* display = dynamic_cast<const Table_Display*>(&source);
  const bool own = display && display->m_colInfos.size() == source.GetColCount();
  std::vector<DisplayColInfo> settings;
  for (uint32_t col = first; col <= last && col < source.GetColCount(); ++col) {
    if (own)
      settings.push_back(display->m_colInfos[col]);
    else
      settings.emplace_back(source.GetColType(col));
  }
  return settings;
}

void Table_Display::Replace(std::vector<DisplayColInfo> taken, uint32_t count) {
  taken.resize(std::min<size_t>(taken.size(), count));
  m_colInfos = std::move(taken);
}

void Table_Display::Append(std::vector<DisplayColInfo> taken, uint32_t count) {
  m_colInfos.insert(m_colInfos.end(), taken.begin(), taken.begin() + std::min<size_t>(taken.size(), count));
}

void Table_Display::Clear() {
  Table::Clear();
  m_colInfos.clear();
}

void Table_Display::AddCol(tagDataType type, bool singleCell) {
  const uint32_t before = GetColCount();
  Table::AddCol(type, singleCell);
  if (GetColCount() == before + 1) m_colInfos.emplace_back(type);
}

void Table_Display::InsertCol(uint32_t at, tagDataType type, bool singleCell) {
  const uint32_t before = GetColCount();
  Table::InsertCol(at, type, singleCell);
  if (GetColCount() == before + 1)
    m_colInfos.emplace(m_colInfos.begin() + std::min<size_t>(at, m_colInfos.size()), type);
}

void Table_Display::DeleteCol(uint32_t first, uint32_t count) {
  if (uint64_t{first} + count > GetColCount()) return;
  const uint32_t before = GetColCount();
  Table::DeleteCol(first, count);
  if (GetColCount() != before - count || first >= m_colInfos.size()) return;
  m_colInfos.erase(m_colInfos.begin() + first, m_colInfos.begin() + std::min<size_t>(first + count, m_colInfos.size()));
}

void Table_Display::Clone(Table& source) {
  auto taken = SettingsOf(source, 0, NOT_FOUND);
  Table::Clone(source);
  // A source without rows gives its columns only up to the first borrowed one.
  Replace(std::move(taken), GetColCount());
}

void Table_Display::CopyColumnInfoFrom(const Table& source) {
  auto taken = SettingsOf(source, 0, NOT_FOUND);
  Table::CopyColumnInfoFrom(source);
  Replace(std::move(taken), GetColCount());
}

void Table_Display::CopyColumnInfoFrom(const Table& source, const uint32_t* columns, uint32_t count) {
  std::vector<uint32_t> listed;
  std::vector<DisplayColInfo> taken;
  for (uint32_t i = 0; columns && i < count; ++i) {
    if (columns[i] >= source.GetColCount()) continue;
    listed.push_back(columns[i]);
    taken.push_back(SettingsOf(source, columns[i], columns[i]).front());
  }
  Table::CopyColumnInfoFrom(source, listed.data(), static_cast<uint32_t>(listed.size()));
  Replace(std::move(taken), GetColCount());
}

template <class Borrow>
void Table_Display::Borrowed(Table& source, uint32_t first, uint32_t last, bool join, Borrow borrow) {
  auto taken = SettingsOf(source, first, last);
  const uint32_t before = join ? GetColCount() : 0;
  borrow();
  // Joining adds nothing when the row counts differ.
  const uint32_t added = GetColCount() - before;
  if (join)
    Append(std::move(taken), added);
  else
    Replace(std::move(taken), added);
}

void Table_Display::Attach(Table& source, bool join) {
  Borrowed(source, 0, NOT_FOUND, join, [&] { Table::Attach(source, join); });
}

void Table_Display::AttachColumn(Table& source, uint32_t first, uint32_t last, bool join) {
  Borrowed(source, first, last, join, [&] { Table::AttachColumn(source, first, last, join); });
}

void Table_Display::AppendColumn(Table& source, uint32_t first, uint32_t last, bool share) {
  auto taken = SettingsOf(source, first, last);
  const uint32_t before = GetColCount();
  Table::AppendColumn(source, first, last, share);
  Append(std::move(taken), GetColCount() - before);
}

void Table_Display::AppendTableByColumn(Table& source, bool share) {
  auto taken = SettingsOf(source, 0, NOT_FOUND);
  const uint32_t before = GetColCount();
  Table::AppendTableByColumn(source, share);
  Append(std::move(taken), GetColCount() - before);
}

void Table_Display::SubDrill(uint32_t firstCol, uint32_t firstRow, uint32_t lastCol, uint32_t lastRow,
                             Table& target, bool share) {
  // The base drills nothing for these; the target's settings stay too.
  if (lastRow < firstRow || lastCol < firstCol || lastCol >= GetColCount() || lastRow >= GetRowCount() ||
      &target == this)
    return;
  Table::SubDrill(firstCol, firstRow, lastCol, lastRow, target, share);
  if (auto* display = dynamic_cast<Table_Display*>(&target))
    display->Replace(SettingsOf(*this, firstCol, lastCol), display->GetColCount());
}

}  // namespace Qn::Core
