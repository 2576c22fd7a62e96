#pragma once
// The web pages the menu names: an item of window mode kWebPageMode opens a
// web page at the server list's setting of the row its number gives, or at
// the user's ExUrl for kExUrlPage. An address that is not set opens nothing
// and tells the user.
#include <cstdint>

#include "app/MainFrame.h"
#include "core/menu/MenuItem.h"

namespace Qn::App {

inline constexpr UINT kWebPageMode = 1;
inline constexpr int32_t kExUrlPage = -1;

// The page's address; empty when it is not set.
CString MenuPageUrl(const Core::MenuItem& item);
// Routes every web page item of the frame's menu.
void JoinWebPages(MainFrame& frame);

}  // namespace Qn::App
