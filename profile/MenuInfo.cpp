/*
 * Flattens the menu map into a single integer column and parses it back, with ArchiveTableMethod
 * moving that column to and from the file. Both directions must keep the same sequence of marker,
 * counts and ids, since position alone gives a row its meaning.
 */
#include "profile/MenuInfo.h"

#include "core/table/Table_ADO.h"
#include "profile/ArchiveTableMethod.h"
#include "profile/SystemPath.h"

namespace Qn::Core {

namespace {

constexpr int32_t kMarker = 20080507;

const MenuInfo::Menus kDefaultMenus = {
    {10200, {12602, 12603, 12604, 12605, 12606, 12607, 12608, 12609, 12610, 12611}},
    {10400, {12620, 12621, 12622, 12623, 12624, 12616}},
    {10600, {12617}},
    {11000, {12618}},
    {11200, {12619}},
};

}  // namespace

bool MenuInfo::_Init() {
  if (!m_bInit)
    InitStorage(std::make_unique<ArchiveTableMethod>(), {dtype_int4}, 0);
  return true;
}

// The user path has no trailing separator, so the name brings its own.
CString MenuInfo::_GetPath() { return SystemPath::GetInstance()->GetUserPath() + u"\\UserMenu.dat"; }

bool MenuInfo::MemberToTable() {
  m_pTable->DeleteRow(0, m_pTable->GetRowCount());
  m_pTable->Arrange();
  // A single menu 10600 with item 12617 becomes five rows: 20080507, 1, 10600, 1, 12617.
  std::vector<int32_t> values{kMarker, static_cast<int32_t>(m_menus.size())};
  for (const auto& [id, items] : m_menus) {
    values.push_back(id);
    values.push_back(static_cast<int32_t>(items.size()));
    values.insert(values.end(), items.begin(), items.end());
  }
  m_pTable->AddRow(static_cast<uint32_t>(values.size()));
  for (uint32_t row = 0; row < values.size(); ++row)
    m_pTable->SetCell(0, row, values[row]);
  return true;
}

bool MenuInfo::TableToMember() {
  m_menus.clear();
  const uint32_t rows = m_pTable->GetRowCount();
  uint32_t row = 0;
  // A missing row reads as -1.
  auto next = [&] {
    int32_t value = -1;
    m_pTable->GetCell(0, row++, value);
    return value;
  };
  // An empty table ends here too, as its first read gives -1; m_menus is already cleared, so the
  // defaults arrive complete.
  if (next() != kMarker)
    return LoadDefault();
  // Counts from a damaged file stop at the table's end rather than reading
  // billions of missing rows.
  for (int32_t menu = 0, menus = next(); menu < menus && row < rows; ++menu) {
    const int32_t id = next();
    const int32_t count = next();
    std::vector<int32_t> items;
    for (int32_t item = 0; item < count && row < rows; ++item)
      items.push_back(next());
    // emplace keeps the first menu when an id occurs twice.
    m_menus.emplace(id, std::move(items));
  }
  return true;
}

bool MenuInfo::LoadDefault() {
  m_menus.insert(kDefaultMenus.begin(), kDefaultMenus.end());
  return true;
}

}  // namespace Qn::Core
