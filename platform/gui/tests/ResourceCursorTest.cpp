// Cursors registered by a library's module and loaded by id.
#include <gtest/gtest.h>

#include "platform/gui/Cursor.h"
#include "platform/gui/Resource.h"
#include "platform/gui/gdi/Gdi.h"

namespace {

// Builds a cursor on demand for a module's resource table, then checks the way from registration
// through lookup and loading to GetIconInfo. Registration has to come first, since both the module
// search and LoadCursor go by the registered id.
CursorImage Cross() {
  return {CreateBitmap(32, 64, 1, 1, nullptr), POINT{15, 16}};
}

TEST(ResourceCursorTest, LoadsOnceFromItsModuleAndDescribesItself) {
  HINSTANCE module = RegisterResourceModule("CursorTestModule");
  RegisterCursorResource(module, 4711, &Cross);
  EXPECT_EQ(FindCursorModule(MAKEINTRESOURCE(4711)), module);
  EXPECT_EQ(FindCursorModule(MAKEINTRESOURCE(4712)), nullptr);
  const HCURSOR cursor = LoadCursor(module, MAKEINTRESOURCE(4711));
  ASSERT_NE(cursor, nullptr);
  // A second load must return the same handle, not another cursor.
  EXPECT_EQ(LoadCursor(module, MAKEINTRESOURCE(4711)), cursor);
  EXPECT_EQ(SystemCursorId(cursor), 0u);
  EXPECT_EQ(LoadCursor(module, MAKEINTRESOURCE(4712)), nullptr);
  EXPECT_EQ(LoadCursor(nullptr, MAKEINTRESOURCE(4711)), nullptr);  // not a system cursor
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(cursor, &info));
  EXPECT_FALSE(info.fIcon);
  EXPECT_EQ(info.xHotspot, 15u);
  EXPECT_EQ(info.yHotspot, 16u);
  EXPECT_EQ(info.hbmColor, nullptr);
  BITMAP bm{};
  GetObject(info.hbmMask, sizeof bm, &bm);
  // Monochrome cursors stack the AND mask on the XOR mask, so 32 rows need 64.
  EXPECT_EQ(bm.bmHeight, 64);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  DeleteObject(info.hbmMask);
  EXPECT_FALSE(GetIconInfo(LoadCursor(nullptr, IDC_ARROW), &info));
}

}  // namespace
