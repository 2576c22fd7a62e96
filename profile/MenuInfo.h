#pragma once
// The user's menu customisation: which items each menu shows, by command
// id, in "UserMenu.dat" in the user folder, with built-in defaults.
#include <cstdint>
#include <map>
#include <vector>

#include "profile/UserConf.h"

namespace Qn::Core {

class MenuInfo : public UserConf {
 public:
  // Menu id to its item ids in display order.
  using Menus = std::map<int32_t, std::vector<int32_t>>;

  MenuInfo() = default;

  const Menus& GetMenus() const { return m_menus; }

  bool _Init() override;
  CString _GetPath() override;
  // One integer per row: 20080507, the menu count, then per menu in
  // ascending id its id, its item count and its items.
  bool MemberToTable() override;
  // A table without the marker 20080507 gives the default menus.
  bool TableToMember() override;
  // Adds the default menus; menus already present keep their items.
  bool LoadDefault() override;

 private:
  Menus m_menus;
};

}  // namespace Qn::Core
