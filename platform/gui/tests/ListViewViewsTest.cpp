// The list view's icon, small-icon and list views: where items and their
// parts lie, hit testing, the mouse and keys, scrolling, label editing and
// switching the view at run time.
#include "GuiTestSupport.h"
#include "MemoryBitmap.h"

#include "platform/gui/Input.h"
#include "platform/gui/Paint.h"
#include "platform/gui/Rect.h"
#include "platform/gui/ScrollBars.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/backend/Headless.h"
#include "platform/gui/controls/ImageList.h"
#include "platform/gui/controls/ListView.h"

namespace guitest {
namespace {

// The two image lists are filled with different plain colours, so one pixel taken from the middle
// of an icon tells which list the view drew from.
constexpr COLORREF kLarge = RGB(200, 0, 0);
constexpr COLORREF kSmall = RGB(0, 0, 200);

// The bitmap is as large as the one image the list is created for, so the add yields a single
// image. The caller must destroy the list; for both calls here the fixture's TearDown does so.
HIMAGELIST SolidImages(int size, COLORREF color) {
  HIMAGELIST list = ImageList_Create(size, size, ILC_COLOR32, 1, 1);
  MemoryBitmap image(size, size, color);
  ImageList_Add(list, image.bitmap(), nullptr);
  return list;
}

POINT Middle(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// A test calls Make to create and fill the list view, then asks it for rectangles, hits and
// selection through messages, or drives it with injected input. Tests that go through several
// views destroy the window at the end of a pass, so the next Make starts with a fresh one.
class ListViewViewsTest : public GuiTest {
 protected:
  Window parent{WS_POPUP | WS_VISIBLE, {100, 100, 600, 500}};
  // Null means there is no window to destroy. A test that destroys the list itself must set this
  // back to null, or TearDown would destroy the same handle a second time.
  HWND list = nullptr;
  HIMAGELIST large = SolidImages(32, kLarge);
  HIMAGELIST small = SolidImages(16, kSmall);
  std::vector<CString> ended;  // the texts of LVN_ENDLABELEDITW, "<null>" for a cancel

  void SetUp() override {
    GuiTest::SetUp();
    SetHandler([this](HWND, UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
      if (message != WM_NOTIFY) return false;
      // A notification's structure starts with its NMHDR, so the code can be read through this
      // cast whatever the notification is. The rest of the structure may be read only once the
      // code has matched.
      const auto* nm = reinterpret_cast<const NMLVDISPINFOW*>(lParam);
      if (nm->hdr.code != LVN_ENDLABELEDITW) return false;
      // A cancelled edit arrives with a null text, which must not be turned into a string; the
      // marker keeps it apart from an edit that ended with an empty label.
      ended.push_back(nm->item.pszText ? CString(nm->item.pszText) : CString(u"<null>"));
      *result = TRUE;
      return true;
    });
  }
  void TearDown() override {
    // The window goes before the image lists, so it never has to draw with lists that are already
    // gone.
    if (list) DestroyWindow(list);
    ImageList_Destroy(large);
    ImageList_Destroy(small);
    GuiTest::TearDown();
  }
  // The assertion in here returns from Make alone; the calling test would run on. The default
  // rectangle is 320 by 200, and the count of cells in a row expected below is worked out from
  // that width.
  void Make(DWORD view, int items, RECT r = {0, 0, 320, 200}) {
    // With single selection there is at most one selected item, so Selected gives the whole
    // selection. Label editing is switched on for the tests that open an editor.
    list = CreateWindowEx(0, u"SysListView32", nullptr, WS_CHILD | WS_VISIBLE | view | LVS_EDITLABELS | LVS_SINGLESEL,
                          r.left, r.top, r.right - r.left, r.bottom - r.top, parent, reinterpret_cast<HMENU>(5),
                          nullptr, nullptr);
    ASSERT_NE(list, nullptr);
    SendMessage(list, LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(large));
    SendMessage(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(small));
    for (int i = 0; i < items; ++i) {
      // The string must live until the insert message has returned, because the item merely points
      // to its characters. The numbers make the texts differ: item 39 reads 基金39.
      const CString text = FormatString(u"基金%d", i);
      LVITEM item;
      item.mask = LVIF_TEXT | LVIF_IMAGE;
      item.iItem = i;
      item.pszText = const_cast<LPTSTR>(text.GetString());
      SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
    }
  }
  void SetView(DWORD view) {
    // Just the bits that choose the view are replaced. The child, visible and editing styles stay
    // as they were, and setting the style is what makes the control switch.
    SetWindowLongPtr(list, GWL_STYLE, (GetWindowLongPtr(list, GWL_STYLE) & ~LVS_TYPEMASK) | view);
  }
  RECT Rect(int item, int part = LVIR_BOUNDS) {
    // LVM_GETITEMRECT reads the wanted part from the rectangle's left field and then overwrites
    // the rectangle with the answer, so the part has to be put there before each call.
    RECT r{part, 0, 0, 0};
    EXPECT_TRUE(SendMessage(list, LVM_GETITEMRECT, item, reinterpret_cast<LPARAM>(&r)));
    return r;
  }
  int Hit(POINT pt, UINT* flags = nullptr) {
    // The point goes in as the first member; the message fills in the flags and returns the item,
    // or -1 when the point is on none.
    LVHITTESTINFO info{pt};
    const int item = static_cast<int>(SendMessage(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
    if (flags) *flags = info.flags;
    return item;
  }
  // A start of -1 searches from before the first item, so item 0 can be found too. The result is
  // -1 when nothing is selected.
  int Selected() { return static_cast<int>(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)); }
  void Click(POINT client) {
    // Mouse input is injected in screen coordinates, while the rectangles from Rect are in the
    // list's own. The point is a copy, so the caller's value does not change.
    ClientToScreen(list, &client);
    InjectMouse(WM_LBUTTONDOWN, client);
    InjectMouse(WM_LBUTTONUP, client);
    Pump();
  }
  void Key(UINT vk) {
    InjectKey(WM_KEYDOWN, vk);
    InjectKey(WM_KEYUP, vk);
    Pump();
  }
  // The first item that starts a new row (icon views) or column (list).
  int PerLine(bool columns) {
    const RECT first = Rect(0);
    // The loop has no upper bound, so the list must hold enough items to begin a second line. With
    // four cells in a row, items 1 to 3 share the top of item 0 and the result is 4.
    for (int i = 1;; ++i) {
      const RECT r = Rect(i);
      if (columns ? r.left > first.left : r.top > first.top) return i;
    }
  }
};

TEST_F(ListViewViewsTest, EachViewLaysItsItemsOutAndFindsThemAgain) {
  const struct {
    const char* name;
    DWORD view;
    int icon;
    COLORREF image;
  } views[] = {{"icon", LVS_ICON, 32, kLarge}, {"small icon", LVS_SMALLICON, 16, kSmall}, {"list", LVS_LIST, 16, kSmall}};
  for (const auto& v : views) {
    SCOPED_TRACE(v.name);
    // The extra style keeps a selection drawn even while the list lacks the focus.
    Make(v.view | LVS_SHOWSELALWAYS, 30);
    const bool columns = v.view == LVS_LIST;
    // Cells side by side in rows, or one under the other in columns; no headings above them.
    const RECT first = Rect(0), second = Rect(1);
    EXPECT_EQ(first.left, 0);
    EXPECT_EQ(first.top, 0);
    if (columns) {
      EXPECT_EQ(second.left, first.left);
      EXPECT_EQ(second.top, first.bottom);
    } else {
      EXPECT_EQ(second.left, first.right);
      EXPECT_EQ(second.top, first.top);
    }
    const int perLine = PerLine(columns);
    const RECT wrapped = Rect(perLine);
    EXPECT_EQ(columns ? wrapped.top : wrapped.left, 0);
    EXPECT_EQ(columns ? wrapped.left : wrapped.top, columns ? first.right : first.bottom);
    if (v.view == LVS_ICON) {
      // The default width of 320 divided by 75 gives 4 in whole numbers with 20 pixels over, so
      // item 4 begins the second row.
      EXPECT_EQ(perLine, 320 / 75);
    }

    // The icon of the view's size, and the label under it (icon) or right of it.
    const RECT icon = Rect(5, LVIR_ICON), label = Rect(5, LVIR_LABEL);
    EXPECT_EQ(icon.right - icon.left, v.icon);
    EXPECT_EQ(icon.bottom - icon.top, v.icon);
    if (v.view == LVS_ICON) {
      EXPECT_GE(label.top, icon.bottom);
      EXPECT_LT(label.left, Middle(icon).x);
      EXPECT_GT(label.right, Middle(icon).x);
    } else {
      EXPECT_GE(label.left, icon.right);
      EXPECT_LE(label.top, Middle(icon).y);
      EXPECT_GT(label.bottom, Middle(icon).y);
    }
    RECT both{LVIR_SELECTBOUNDS, 0, 0, 0};
    SendMessage(list, LVM_GETITEMRECT, 5, reinterpret_cast<LPARAM>(&both));
    RECT expected;
    // The selection rectangle must be exactly the icon and the label taken together, with no
    // further part of the cell.
    UnionRect(&expected, &icon, &label);
    EXPECT_TRUE(EqualRect(&both, &expected));

    UINT flags = 0;
    EXPECT_EQ(Hit(Middle(icon), &flags), 5);
    EXPECT_EQ(flags, LVHT_ONITEMICON);
    EXPECT_EQ(Hit(Middle(label), &flags), 5);
    EXPECT_EQ(flags, LVHT_ONITEMLABEL);
    // The last item may lie below or right of the window, and the hit test that follows needs a
    // point inside it.
    SendMessage(list, LVM_ENSUREVISIBLE, 29, FALSE);
    const RECT last = Rect(29);
    // The next free cell is under the last item in columns and to its right in rows. In the icon
    // view 30 items at 4 a row leave item 29 second in its row, with empty cells beside it.
    const POINT pastTheEnd = columns ? POINT{last.left + 2, last.bottom + 2} : POINT{last.right + 2, last.top + 2};
    EXPECT_EQ(Hit(pastTheEnd, &flags), -1);
    EXPECT_EQ(flags, LVHT_NOWHERE);

    // A click on the label selects; the arrows move along and across the lines.
    SendMessage(list, LVM_ENSUREVISIBLE, 5, FALSE);
    Click(Middle(Rect(5, LVIR_LABEL)));
    EXPECT_EQ(Selected(), 5);
    // Each key starts from where the one before it ended, so the order matters. With 4 in a row
    // the icon view goes 5, 6, 10, 9, 5, then 0, stays at 0 on a further Up, and ends at 29. In
    // the list, Right and Left cross a whole column while Down and Up move by one.
    const struct {
      UINT vk;
      int selected;
    } keys[] = {{VK_RIGHT, columns ? 5 + perLine : 6},
                {VK_DOWN, columns ? 6 + perLine : 6 + perLine},
                {VK_LEFT, columns ? 6 : 5 + perLine},
                {VK_UP, 5},
                {VK_HOME, 0},
                {VK_UP, 0},
                {VK_END, 29}};
    for (const auto& k : keys) {
      Key(k.vk);
      EXPECT_EQ(Selected(), k.selected) << k.vk;
      // The focus must travel with the selection, because the next arrow key moves on from it.
      EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), k.selected) << k.vk;
    }

    // The image in its place, the selected label highlighted.
    SendMessage(list, LVM_ENSUREVISIBLE, 5, FALSE);
    SetFocus(list);
    // Home selects item 0, which leaves item 1 as the plain label to compare with.
    Key(VK_HOME);
    UpdateWindow(list);
    const Image shot = CaptureClient(list);
    const RECT selected = Rect(0, LVIR_LABEL), image = Rect(0, LVIR_ICON);
    EXPECT_EQ(shot.At(Middle(image).x, Middle(image).y), v.image);
    EXPECT_EQ(shot.At(selected.left, selected.top + 1), GetSysColor(COLOR_HIGHLIGHT));
    const RECT other = Rect(1, LVIR_LABEL);
    EXPECT_EQ(shot.At(other.left, other.top + 1), GetSysColor(COLOR_WINDOW));
    DestroyWindow(list);
    list = nullptr;
  }
}

TEST_F(ListViewViewsTest, ManyItemsScrollDownInIconViewsAndSidewaysInTheList) {
  for (const DWORD view : {LVS_ICON, LVS_SMALLICON, LVS_LIST}) {
    SCOPED_TRACE(view);
    Make(view, 200);
    const bool columns = view == LVS_LIST;
    const LONG_PTR style = GetWindowLongPtr(list, GWL_STYLE);
    EXPECT_EQ((style & WS_VSCROLL) != 0, !columns);
    EXPECT_EQ((style & WS_HSCROLL) != 0, columns);
    SendMessage(list, LVM_ENSUREVISIBLE, 150, FALSE);
    RECT client, shown;
    GetClientRect(list, &client);
    const RECT item = Rect(150);
    // Clipping the item to the client area must leave it unchanged; if any edge were cut off, the
    // two rectangles would differ.
    ASSERT_TRUE(IntersectRect(&shown, &item, &client));
    EXPECT_TRUE(EqualRect(&shown, &item)) << "wholly in view";
    EXPECT_EQ(Hit(Middle(Rect(150, LVIR_LABEL))), 150);
    // The icon views report 0 as their top index even when scrolled. The list reports an item of
    // the first column in view, which may be partly scrolled off to the left.
    const int top = static_cast<int>(SendMessage(list, LVM_GETTOPINDEX, 0, 0));
    if (columns) {
      ASSERT_GT(top, 0);
      EXPECT_LE(Rect(top).left, 0) << "the first column in view";
      EXPECT_GT(Rect(top).right, 0);
    } else {
      EXPECT_EQ(top, 0);
    }
    // SB_TOP has the same value as SB_LEFT, so one code sends either scroll bar back to its start.
    SendMessage(list, columns ? WM_HSCROLL : WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(Rect(0).top, 0);
    EXPECT_EQ(Rect(0).left, 0);
    DestroyWindow(list);
    list = nullptr;
  }
}

TEST_F(ListViewViewsTest, LabelsAreEditedWhereTheyStand) {
  for (const DWORD view : {LVS_ICON, LVS_SMALLICON, LVS_LIST}) {
    SCOPED_TRACE(view);
    // The handler appends to this vector for the whole test, so without clearing it the second
    // view would also see the first view's text.
    ended.clear();
    Make(view, 6);
    HWND edit = reinterpret_cast<HWND>(SendMessage(list, LVM_EDITLABELW, 5, 0));
    ASSERT_NE(edit, nullptr);
    RECT editor;
    GetWindowRect(edit, &editor);
    // A rectangle passed as two points converts both corners from screen to list coordinates, the
    // ones Rect answers in.
    MapWindowPoints(nullptr, list, reinterpret_cast<POINT*>(&editor), 2);
    const RECT label = Rect(5, LVIR_LABEL);
    EXPECT_EQ(editor.left, label.left);
    EXPECT_EQ(editor.top, label.top);
    EXPECT_LE(editor.bottom, label.bottom);
    for (const char16_t c : std::u16string(u"新")) InjectChar(c);
    // Return ends the edit: the parent's handler records the text and accepts it, and the item
    // then keeps it.
    Key(VK_RETURN);
    EXPECT_EQ(ended, std::vector<CString>{u"新"}) << "typing replaces the whole label";
    char16_t buffer[32] = {};
    LVITEM item;
    item.pszText = buffer;
    item.cchTextMax = 32;
    SendMessage(list, LVM_GETITEMTEXT, 5, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(CString(buffer), u"新");
    DestroyWindow(list);
    list = nullptr;
  }
}

TEST_F(ListViewViewsTest, SwitchingTheViewLaysTheItemsOutAgain) {
  Make(LVS_REPORT, 40);
  LVCOLUMN column;
  column.mask = LVCF_WIDTH;
  column.cx = 120;
  SendMessage(list, LVM_INSERTCOLUMN, 0, reinterpret_cast<LPARAM>(&column));
  // Taken before any scrolling, this is the place of row 1 when the list stands at its top; the
  // last check compares with it.
  const RECT row = Rect(1);
  EXPECT_EQ(row.right - row.left, 120);
  EXPECT_GT(row.top, Rect(0).top);
  // The list must really be scrolled before the switch, or finding item 0 at the top afterwards
  // would prove nothing.
  SendMessage(list, LVM_ENSUREVISIBLE, 39, FALSE);
  ASSERT_GT(SendMessage(list, LVM_GETTOPINDEX, 0, 0), 0);
  // An edit running when the view changes ends as when the focus leaves it.
  ASSERT_NE(SendMessage(list, LVM_EDITLABELW, 39, 0), 0);
  SetView(LVS_ICON);
  // The untouched text is reported rather than the cancel marker, so the edit was completed and
  // not dropped.
  EXPECT_EQ(ended, std::vector<CString>{u"基金39"});
  EXPECT_EQ(SendMessage(list, LVM_GETEDITCONTROL, 0, 0), 0);
  EXPECT_EQ(Rect(0).top, 0) << "from the first row, without headings";
  EXPECT_EQ(Rect(1).left, Rect(0).right);
  EXPECT_EQ(Rect(1, LVIR_ICON).bottom - Rect(1, LVIR_ICON).top, 32);
  SetView(LVS_LIST);
  EXPECT_EQ(Rect(1).top, Rect(0).bottom);
  // The scroll bar changes direction with the view: 40 items run down in icon rows but sideways in
  // list columns.
  EXPECT_FALSE(GetWindowLongPtr(list, GWL_STYLE) & WS_VSCROLL);
  EXPECT_TRUE(GetWindowLongPtr(list, GWL_STYLE) & WS_HSCROLL);
  SetView(LVS_REPORT);
  const RECT again = Rect(1);
  EXPECT_TRUE(EqualRect(&row, &again)) << "the rows as before, from the top";
}

}  // namespace
}  // namespace guitest
