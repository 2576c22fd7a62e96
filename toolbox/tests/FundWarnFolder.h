#pragma once
// What the warning dialogs' tests share: the user's warning folder emptied,
// an instance of the fund-portfolio alerts of the test's own (the
// process-wide one stays untouched), files read and written as bytes, and
// the rows of a list view as UTF-8 text.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "business/alerts/CFundWarn_Cfg.h"
#include "driver/tests/EngineHome.h"
#include "platform/base/PathConvert.h"
#include "platform/base/TextConvert.h"
#include "platform/mfc/CListCtrl.h"
#include "profile/SystemPath.h"

class FreshFundWarn : public Qn::Business::CFundWarn_Cfg {};

inline std::string EmptyWarningFolder() {
  EngineHome();
  auto* paths = Qn::Core::SystemPath::GetInstance();
  paths->SetUserName(u"warndialogs");
  paths->CreateUserPath();
  const std::string folder = ToLinuxPath(paths->GetWarningPath().GetString());
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    std::filesystem::remove_all(entry.path());
  return folder;
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Each row's cells, from the list view that is the dialog's control `id`.
inline std::vector<std::vector<std::string>> ListRows(HWND dialog, int id) {
  auto* list = dynamic_cast<CListCtrl*>(CWnd::FromHandlePermanent(::GetDlgItem(dialog, id)));
  std::vector<std::vector<std::string>> rows;
  if (!list)
    return rows;
  int columns = 0;
  for (LVCOLUMN column{LVCF_WIDTH}; list->GetColumn(columns, &column);)
    ++columns;
  for (int row = 0; row < list->GetItemCount(); ++row) {
    rows.emplace_back();
    for (int col = 0; col < columns; ++col)
      rows.back().push_back(ToUtf8(std::u16string_view(list->GetItemText(row, col))));
  }
  return rows;
}
