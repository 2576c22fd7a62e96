// The menu file and the user's menu file on outside bytes. The menu file
// either loads whole, the same each time, or throws and leaves the model as
// it was. The user's menus that load are saved and load again equal.
#include <string>

#include "core/menu/MenuItemMap.h"
#include "fuzz/FuzzCheck.h"
#include "platform/base/tests/TempFolder.h"
#include "profile/MenuInfo.h"

namespace {

using Qn::Core::MenuItemMap;

const TempFolder& Folder() {
  static const TempFolder folder;
  return folder;
}

CString Shown(const MenuItemMap& map) { return map.GetTestString() + map.GetSwitchString(); }

void CheckMenuFile(const CString& path) {
  MenuItemMap& map = *MenuItemMap::GetInstance();
  const CString before = Shown(map);
  try {
    FUZZ_CHECK(map.Load(path), "the menu file could not be opened");
  } catch (const CArchiveException&) {
    FUZZ_CHECK(Shown(map) == before, "a damaged menu file changed the model");
    return;
  }
  const CString loaded = Shown(map);
  map.Clear();
  FUZZ_CHECK(map.Load(path) && Shown(map) == loaded, "the menu file loads differently the second time");
}

// The user's menus, kept in a file of the fuzz folder.
class UserMenus : public Qn::Core::MenuInfo {
 public:
  CString _GetPath() override { return Folder().Windows(u"UserMenu.dat"); }
};

void CheckUserMenuFile() {
  UserMenus menus;
  menus.Load();
  FUZZ_CHECK(menus.Save(), "the user's menus could not be saved");
  UserMenus reloaded;
  reloaded.Load();
  FUZZ_CHECK(reloaded.GetMenus() == menus.GetMenus(), "saved user's menus load as other menus");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string content(reinterpret_cast<const char*>(data), size);
  Folder().WriteFile("MenuItem_Fund.dat", content);
  CheckMenuFile(Folder().Windows(u"MenuItem_Fund.dat"));
  Folder().WriteFile("UserMenu.dat", content);
  CheckUserMenuFile();
  return 0;
}
