// The tree view control, driven by messages, injected mouse and keys.
#include "GuiTestSupport.h"

#include <functional>

#include "platform/base/tests/SmallStack.h"
#include "platform/gui/Input.h"
#include "platform/gui/Paint.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/backend/Headless.h"
#include "platform/gui/ScrollBars.h"
#include "platform/gui/controls/TreeView.h"

namespace guitest {
namespace {

struct TreeViewNote {
  UINT code;
  UINT action;
  HTREEITEM item;
  bool operator==(const TreeViewNote& o) const { return code == o.code && action == o.action && item == o.item; }
};

class TreeViewTest : public GuiTest {
 protected:
  Window parent{WS_POPUP | WS_VISIBLE, {100, 100, 500, 500}};
  HWND tree = nullptr;
  std::vector<TreeViewNote> notes;
  bool refuseExpanding = false;
  bool refuseSelecting = false;
  // NM_CUSTOMDRAW: the paint answer, then what each item stage answers and does.
  LRESULT paintAnswer = CDRF_DODEFAULT;
  std::function<LRESULT(NMTVCUSTOMDRAW&)> itemDraw;
  std::vector<std::pair<DWORD, HTREEITEM>> stages;

  bool OnCustomDraw(NMTVCUSTOMDRAW& nm, LRESULT* result) {
    stages.emplace_back(nm.nmcd.dwDrawStage, reinterpret_cast<HTREEITEM>(nm.nmcd.dwItemSpec));
    *result = nm.nmcd.dwDrawStage == CDDS_PREPAINT ? paintAnswer
              : itemDraw && nm.nmcd.dwDrawStage == CDDS_ITEMPREPAINT ? itemDraw(nm)
                                                                     : CDRF_DODEFAULT;
    return true;
  }
  HTREEITEM a = nullptr, a1 = nullptr, a2 = nullptr, b = nullptr, b1 = nullptr;

  void SetUp() override {
    GuiTest::SetUp();
    tree = CreateWindowEx(0, u"SysTreeView32", nullptr,
                          WS_CHILD | WS_VISIBLE | WS_VSCROLL | TVS_HASBUTTONS | TVS_LINESATROOT, 0, 0, 300, 200,
                          parent, reinterpret_cast<HMENU>(7), nullptr, nullptr);
    ASSERT_NE(tree, nullptr);
    SetHandler([this](HWND, UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
      if (message != WM_NOTIFY) return false;
      const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
      if (hdr->code == NM_CUSTOMDRAW) return OnCustomDraw(*reinterpret_cast<NMTVCUSTOMDRAW*>(lParam), result);
      const auto* nm = reinterpret_cast<const NMTREEVIEW*>(lParam);
      const bool tv = hdr->code == TVN_SELCHANGING || hdr->code == TVN_SELCHANGED ||
                      hdr->code == TVN_ITEMEXPANDING || hdr->code == TVN_ITEMEXPANDED;
      notes.push_back({hdr->code, tv ? nm->action : 0u, tv ? nm->itemNew.hItem : nullptr});
      *result = (hdr->code == TVN_ITEMEXPANDING && refuseExpanding) || (hdr->code == TVN_SELCHANGING && refuseSelecting);
      return true;
    });
    a = Insert(u"甲组", TVI_ROOT, 1);
    b = Insert(u"乙组", TVI_ROOT, 2);
    a2 = Insert(u"甲二", a, 12);
    a1 = Insert(u"甲一", a, 11, TVI_FIRST);
    b1 = Insert(u"乙一", b, 21);
  }
  void TearDown() override {
    DestroyWindow(tree);
    GuiTest::TearDown();
  }
  HTREEITEM Insert(const char16_t* text, HTREEITEM under, LPARAM data, HTREEITEM after = TVI_LAST) {
    TVINSERTSTRUCT ins{under, after, {}};
    ins.item.mask = TVIF_TEXT | TVIF_PARAM;
    ins.item.pszText = const_cast<LPTSTR>(text);
    ins.item.lParam = data;
    return reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&ins)));
  }
  HTREEITEM Get(UINT code, HTREEITEM item = nullptr) {
    return reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(item)));
  }
  bool ItemRect(HTREEITEM item, RECT& r, bool textOnly) {
    *reinterpret_cast<HTREEITEM*>(&r) = item;
    return SendMessage(tree, TVM_GETITEMRECT, textOnly, reinterpret_cast<LPARAM>(&r)) != 0;
  }
  TVHITTESTINFO Hit(POINT pt) {
    TVHITTESTINFO info{pt};
    SendMessage(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info));
    return info;
  }
  bool Expanded(HTREEITEM item) {
    TVITEM tv;
    tv.mask = TVIF_STATE;
    tv.hItem = item;
    SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&tv));
    return tv.state & TVIS_EXPANDED;
  }
  void ClickAt(POINT client) {
    ClientToScreen(tree, &client);
    InjectMouse(WM_LBUTTONDOWN, client);
    InjectMouse(WM_LBUTTONUP, client);
    Pump();
  }
};

TEST_F(TreeViewTest, ItemsNavigateAndExpandWithoutNotifying) {
  EXPECT_EQ(SendMessage(tree, TVM_GETCOUNT, 0, 0), 5);
  const struct {
    const char* name;
    UINT code;
    HTREEITEM from;
    HTREEITEM to;
  } cases[] = {{"root", TVGN_ROOT, nullptr, a},         {"first child", TVGN_CHILD, a, a1},
               {"TVI_FIRST went first", TVGN_NEXT, a1, a2}, {"previous", TVGN_PREVIOUS, b, a},
               {"parent", TVGN_PARENT, a2, a},          {"top level has none", TVGN_PARENT, a, nullptr},
               {"next visible skips collapsed", TVGN_NEXTVISIBLE, a, b},
               {"hidden item has no visible neighbour", TVGN_NEXTVISIBLE, a1, nullptr}};
  for (const auto& c : cases) EXPECT_EQ(Get(c.code, c.from), c.to) << c.name;
  RECT r;
  EXPECT_FALSE(ItemRect(a1, r, false));
  EXPECT_TRUE(SendMessage(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(a)));
  EXPECT_TRUE(Expanded(a));
  EXPECT_EQ(Get(TVGN_NEXTVISIBLE, a), a1);
  ASSERT_TRUE(ItemRect(a1, r, false));
  RECT label;
  ASSERT_TRUE(ItemRect(a1, label, true));
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.right, 300);
  EXPECT_GT(label.left, 2 * 19 - 1);  // two levels in, with lines at the root
  EXPECT_EQ(label.top, r.top);
  EXPECT_FALSE(SendMessage(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(a1)));  // a leaf
  SendMessage(tree, TVM_EXPAND, TVE_TOGGLE, reinterpret_cast<LPARAM>(a));
  EXPECT_FALSE(Expanded(a));
  EXPECT_TRUE(notes.empty());
}

TEST_F(TreeViewTest, TheMouseExpandsSelectsAndClicks) {
  RECT row;
  ASSERT_TRUE(ItemRect(a, row, true));
  const int middle = (row.top + row.bottom) / 2;
  // The button of a top-level item with lines at the root lies in the first indent.
  EXPECT_EQ(Hit({9, middle}).flags, TVHT_ONITEMBUTTON);
  ClickAt({9, middle});
  EXPECT_TRUE(Expanded(a));
  EXPECT_EQ(notes, (std::vector<TreeViewNote>{{TVN_ITEMEXPANDING, TVE_EXPAND, a},
                                              {TVN_ITEMEXPANDED, TVE_EXPAND, a},
                                              {NM_CLICK, 0, nullptr}}));
  notes.clear();
  refuseExpanding = true;
  ClickAt({9, middle});
  EXPECT_TRUE(Expanded(a));  // the parent said no
  refuseExpanding = false;
  notes.clear();
  ASSERT_TRUE(ItemRect(a2, row, true));
  ClickAt({row.left + 3, row.top + 2});
  EXPECT_EQ(notes, (std::vector<TreeViewNote>{
                       {TVN_SELCHANGING, TVC_BYMOUSE, a2}, {TVN_SELCHANGED, TVC_BYMOUSE, a2}, {NM_CLICK, 0, nullptr}}));
  EXPECT_EQ(Get(TVGN_CARET), a2);
  // Collapsing the selected item's parent moves the selection up to it.
  ClickAt({9, middle});
  EXPECT_EQ(Get(TVGN_CARET), a);
}

TEST_F(TreeViewTest, TheSelectedLabelIsHighlightedWhileFocused) {
  SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(b));
  RECT label;
  ASSERT_TRUE(ItemRect(b, label, true));
  for (const bool focused : {true, false}) {
    SetFocus(focused ? tree : static_cast<HWND>(parent));
    UpdateWindow(tree);
    const Image shot = CaptureClient(tree);
    EXPECT_EQ(shot.At(label.left + 1, label.top + 1),
              focused ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_WINDOW)) << focused;
    // The collapsed group's button shows a plus: a vertical bar through the box's middle.
    RECT row;
    ItemRect(a, row, true);
    const int middle = (row.top + row.bottom) / 2;
    EXPECT_EQ(shot.At(9, middle - 2), GetSysColor(COLOR_WINDOWTEXT)) << focused;
    EXPECT_EQ(shot.At(9, middle), GetSysColor(COLOR_WINDOWTEXT)) << focused;
  }
}

TEST_F(TreeViewTest, HitTestParts) {
  SendMessage(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(a));
  RECT label;
  ASSERT_TRUE(ItemRect(a1, label, true));
  const int y = (label.top + label.bottom) / 2;
  const int rows = 4 * static_cast<int>(SendMessage(tree, TVM_GETITEMHEIGHT, 0, 0));
  const struct {
    const char* name;
    POINT pt;
    UINT flags;
    HTREEITEM item;
  } cases[] = {{"indent", {3, y}, TVHT_ONITEMINDENT, a1},
               {"label", {label.left + 1, y}, TVHT_ONITEMLABEL, a1},
               {"right of the label", {label.right + 5, y}, TVHT_ONITEMRIGHT, a1},
               {"below the last row", {50, rows + 2}, TVHT_NOWHERE, nullptr},
               {"above", {50, -1}, TVHT_ABOVE, nullptr},
               {"left", {-1, y}, TVHT_TOLEFT, nullptr},
               {"right and below", {400, 300}, TVHT_TORIGHT | TVHT_BELOW, nullptr}};
  for (const auto& c : cases) {
    const TVHITTESTINFO info = Hit(c.pt);
    EXPECT_EQ(info.flags, c.flags) << c.name;
    EXPECT_EQ(info.hItem, c.item) << c.name;
  }
}

TEST_F(TreeViewTest, KeysMoveTheSelection) {
  SetFocus(tree);
  SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(a));
  const struct {
    UINT vk;
    HTREEITEM selected;
    bool aExpanded;
  } steps[] = {{VK_DOWN, b, false},  {VK_UP, a, false},  {VK_RIGHT, a, true}, {VK_RIGHT, a1, true},
               {VK_DOWN, a2, true},  {VK_LEFT, a, true}, {VK_LEFT, a, false}, {VK_END, b, false},
               {VK_HOME, a, false}};
  for (const auto& s : steps) {
    InjectKey(WM_KEYDOWN, s.vk);
    InjectKey(WM_KEYUP, s.vk);
    Pump();
    EXPECT_EQ(Get(TVGN_CARET), s.selected) << s.vk;
    EXPECT_EQ(Expanded(a), s.aExpanded) << s.vk;
  }
}

TEST_F(TreeViewTest, ScrollingKeepsTheSelectionInView) {
  SendMessage(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
  EXPECT_EQ(SendMessage(tree, TVM_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(Get(TVGN_CARET), nullptr);
  std::vector<HTREEITEM> items;
  for (int i = 0; i < 100; ++i) items.push_back(Insert(u"行", TVI_ROOT, i));
  const int page = static_cast<int>(SendMessage(tree, TVM_GETVISIBLECOUNT, 0, 0));
  ASSERT_GT(page, 3);
  ASSERT_LT(page, 100);
  SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(items[99]));
  EXPECT_EQ(Get(TVGN_FIRSTVISIBLE), items[static_cast<size_t>(100 - page)]);
  SendMessage(tree, WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(Get(TVGN_FIRSTVISIBLE), items[0]);
  SendMessage(tree, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(Get(TVGN_FIRSTVISIBLE), items[1]);
  SendMessage(tree, WM_VSCROLL, SB_LINEUP, 0);
  SendMessage(tree, WM_VSCROLL, SB_LINEUP, 0);
  EXPECT_EQ(Get(TVGN_FIRSTVISIBLE), items[0]);
  // A deleted item is no longer an item.
  SendMessage(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(items[99]));
  EXPECT_EQ(Get(TVGN_CARET), nullptr);
  EXPECT_FALSE(SendMessage(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(items[99])));
  EXPECT_FALSE(SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(items[99])));
  EXPECT_EQ(Insert(u"x", items[99], 0), nullptr);
}

TEST_F(TreeViewTest, ARefusedSelectionChangeKeepsTheSelection) {
  SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(a));
  notes.clear();
  refuseSelecting = true;
  EXPECT_FALSE(SendMessage(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(b)));
  RECT label;
  ItemRect(b, label, true);
  ClickAt({label.left + 2, label.top + 2});
  EXPECT_EQ(Get(TVGN_CARET), a);
  EXPECT_EQ(notes, (std::vector<TreeViewNote>{{TVN_SELCHANGING, TVC_UNKNOWN, b},
                                              {TVN_SELCHANGING, TVC_BYMOUSE, b},
                                              {NM_CLICK, 0, nullptr}}));
}

TEST_F(TreeViewTest, CustomDrawAsksPerItemAndTakesTheParentsColours) {
  RECT aLabel;
  RECT bLabel;
  ItemRect(a, aLabel, true);
  ItemRect(b, bLabel, true);
  // Without item drawing asked for, only the paint stage is sent.
  InvalidateRect(tree, nullptr, TRUE);
  UpdateWindow(tree);
  EXPECT_EQ(stages, (std::vector<std::pair<DWORD, HTREEITEM>>{{CDDS_PREPAINT, nullptr}}));
  stages.clear();
  paintAnswer = CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
  itemDraw = [&](NMTVCUSTOMDRAW& nm) -> LRESULT {
    if (reinterpret_cast<HTREEITEM>(nm.nmcd.dwItemSpec) == a) return CDRF_SKIPDEFAULT;
    nm.clrTextBk = RGB(200, 0, 0);
    nm.clrText = RGB(200, 0, 0);
    return CDRF_NOTIFYPOSTPAINT;
  };
  InvalidateRect(tree, nullptr, TRUE);
  UpdateWindow(tree);
  EXPECT_EQ(stages, (std::vector<std::pair<DWORD, HTREEITEM>>{{CDDS_PREPAINT, nullptr},
                                                              {CDDS_ITEMPREPAINT, a},
                                                              {CDDS_ITEMPREPAINT, b},
                                                              {CDDS_ITEMPOSTPAINT, b},
                                                              {CDDS_POSTPAINT, nullptr}}));
  const Image shot = CaptureClient(tree);
  // The skipped item shows nothing: neither its button nor its text.
  for (int x = 0; x < aLabel.right; ++x)
    for (int y = aLabel.top; y < aLabel.bottom; ++y)
      ASSERT_EQ(shot.At(x, y), GetSysColor(COLOR_WINDOW)) << x << "," << y;
  EXPECT_EQ(shot.At(bLabel.left + 1, bLabel.top + 1), RGB(200, 0, 0));
}

TEST_F(TreeViewTest, CheckBoxesAreStateImagesThatClicksAndSpaceCycle) {
  HWND boxes = CreateWindowEx(0, u"SysTreeView32", nullptr, WS_CHILD | WS_VISIBLE | TVS_CHECKBOXES, 0, 220, 300, 100,
                              parent, nullptr, nullptr, nullptr);
  ASSERT_NE(boxes, nullptr);
  auto* list = reinterpret_cast<HIMAGELIST>(SendMessage(boxes, TVM_GETIMAGELIST, TVSIL_STATE, 0));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(ImageList_GetImageCount(list), 3);
  TVINSERTSTRUCT ins{TVI_ROOT, TVI_LAST, {}};
  ins.item.mask = TVIF_TEXT;
  ins.item.pszText = const_cast<LPTSTR>(u"一");
  auto* item = reinterpret_cast<HTREEITEM>(SendMessage(boxes, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&ins)));
  const auto check = [&] {
    TVITEM tv;
    tv.mask = TVIF_STATE;
    tv.hItem = item;
    tv.stateMask = TVIS_STATEIMAGEMASK;
    SendMessage(boxes, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&tv));
    return tv.state >> 12;
  };
  EXPECT_EQ(check(), 1u);
  RECT label;
  *reinterpret_cast<HTREEITEM*>(&label) = item;
  SendMessage(boxes, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&label));
  const POINT box{label.left - 8, (label.top + label.bottom) / 2};
  TVHITTESTINFO info{box};
  SendMessage(boxes, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.flags, TVHT_ONITEMSTATEICON);
  EXPECT_EQ(info.hItem, item);
  const auto click = [&] {
    POINT pt = box;
    ClientToScreen(boxes, &pt);
    InjectMouse(WM_LBUTTONDOWN, pt);
    InjectMouse(WM_LBUTTONUP, pt);
    Pump();
  };
  click();
  EXPECT_EQ(check(), 2u);
  UpdateWindow(boxes);
  // The checked box shows its tick in the button-text colour.
  const Image shot = CaptureClient(boxes);
  int ink = 0;
  for (int x = label.left - 16; x < label.left; ++x)
    for (int y = label.top; y < label.bottom; ++y) ink += shot.At(x, y) == GetSysColor(COLOR_BTNTEXT);
  EXPECT_GT(ink, 5);
  click();
  EXPECT_EQ(check(), 1u);
  SendMessage(boxes, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
  SetFocus(boxes);
  InjectKey(WM_KEYDOWN, VK_SPACE);
  InjectKey(WM_KEYUP, VK_SPACE);
  Pump();
  EXPECT_EQ(check(), 2u);
  DestroyWindow(boxes);
  // Switching check boxes on later gives the tree its images too.
  SetWindowLongPtr(tree, GWL_STYLE, GetWindowLongPtr(tree, GWL_STYLE) | TVS_CHECKBOXES);
  EXPECT_NE(SendMessage(tree, TVM_GETIMAGELIST, TVSIL_STATE, 0), 0);
}

TEST_F(TreeViewTest, ItemHeightIndentAndInsertMarkColourAreSettable) {
  SendMessage(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(a));
  RECT before;
  ItemRect(a1, before, true);
  const LRESULT natural = SendMessage(tree, TVM_GETITEMHEIGHT, 0, 0);
  EXPECT_EQ(SendMessage(tree, TVM_SETITEMHEIGHT, 30, 0), natural);
  EXPECT_EQ(SendMessage(tree, TVM_GETITEMHEIGHT, 0, 0), 30);
  RECT tall;
  ItemRect(a1, tall, true);
  EXPECT_EQ(tall.top, 30);
  EXPECT_EQ(tall.bottom - tall.top, 30);
  SendMessage(tree, TVM_SETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
  EXPECT_EQ(SendMessage(tree, TVM_GETITEMHEIGHT, 0, 0), natural);
  const LRESULT indent = SendMessage(tree, TVM_GETINDENT, 0, 0);
  SendMessage(tree, TVM_SETINDENT, static_cast<WPARAM>(indent + 10), 0);
  EXPECT_EQ(SendMessage(tree, TVM_GETINDENT, 0, 0), indent + 10);
  RECT wide;
  ItemRect(a1, wide, true);
  EXPECT_EQ(wide.left, before.left + 20);  // a child with lines at the root stands two indents in
  SendMessage(tree, TVM_SETINDENT, 1, 0);
  EXPECT_GT(SendMessage(tree, TVM_GETINDENT, 0, 0), 1);  // never narrower than the button
  const auto old = static_cast<COLORREF>(SendMessage(tree, TVM_SETINSERTMARKCOLOR, 0, RGB(1, 2, 3)));
  EXPECT_EQ(SendMessage(tree, TVM_SETINSERTMARKCOLOR, 0, old), RGB(1, 2, 3));
  EXPECT_EQ(static_cast<COLORREF>(SendMessage(tree, TVM_GETINSERTMARKCOLOR, 0, 0)), old);
}

TEST_F(TreeViewTest, TheScrollStateFollowsTheRows) {
  for (int i = 0; i < 40; ++i) Insert(u"行", b, i);
  SendMessage(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(b));
  SCROLLINFO si{sizeof si, SIF_ALL};
  ASSERT_TRUE(GetScrollInfo(tree, SB_VERT, &si));
  EXPECT_EQ(si.nMin, 0);
  EXPECT_EQ(si.nMax, 2 + 41 - 1);
  EXPECT_EQ(static_cast<LRESULT>(si.nPage), SendMessage(tree, TVM_GETVISIBLECOUNT, 0, 0));
  SendMessage(tree, WM_VSCROLL, SB_LINEDOWN, 0);
  GetScrollInfo(tree, SB_VERT, &si);
  EXPECT_EQ(si.nPos, 1);
}

// An item freed its children through their own destructors, one call
// deeper per level, so deleting a tree thousands of levels deep ran off a
// small stack (a 5,000-deep indicator tree under ThreadSanitizer). A chain
// 10,000 deep is deleted, and made again and destroyed with the control, on
// a thread of 128 KiB, far less than a frame per level takes.
TEST(TreeViewDepthTest, AChainThousandsDeepGoesWithoutRecursion) {
  constexpr int kDepth = 10000;
  RunOnSmallStack(128 * 1024, [&] {
    HWND tree = CreateWindowEx(0, u"SysTreeView32", nullptr, WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr,
                               nullptr);
    ASSERT_NE(tree, nullptr);
    const auto makeChain = [&] {
      HTREEITEM parent = TVI_ROOT;
      for (int level = 0; level < kDepth; ++level) {
        TVINSERTSTRUCT ins{parent, TVI_LAST, {}};
        ins.item.mask = TVIF_TEXT;
        ins.item.pszText = const_cast<LPTSTR>(u"层");
        parent = reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&ins)));
      }
    };
    makeChain();
    EXPECT_EQ(SendMessage(tree, TVM_GETCOUNT, 0, 0), kDepth);
    EXPECT_TRUE(SendMessage(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT)));
    EXPECT_EQ(SendMessage(tree, TVM_GETCOUNT, 0, 0), 0);
    makeChain();
    EXPECT_TRUE(DestroyWindow(tree));
  });
}

}  // namespace
}  // namespace guitest
