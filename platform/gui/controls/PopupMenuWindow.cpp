// The windows that show native pop-up menus and the loop that tracks them.
// Every level of an open cascade is one window; the loop holds the capture,
// so all mouse input comes to it, and reads the keys before anyone else.
#include <algorithm>
#include <vector>

#include "platform/gui/Cursor.h"
#include "platform/gui/Input.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/Monitor.h"
#include "platform/gui/Paint.h"
#include "platform/gui/Rect.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/controls/ControlSupport.h"
#include "platform/gui/controls/Controls.h"
#include "platform/gui/controls/PopupMenuData.h"
#include "platform/gui/gdi/GdiDraw.h"
#include "platform/gui/gdi/GdiText.h"

namespace {

constexpr int kBorder = 3;
constexpr int kLeftMargin = 20;   // the check mark
constexpr int kRightMargin = 24;  // the submenu arrow
constexpr int kSeparatorHeight = 8;

// One open level: its window, menu, item rectangles (client) and hot item.
struct Level {
  HWND hwnd = nullptr;
  MenuData* menu = nullptr;
  // Runs parallel to menu->entries: the same index names the entry, its rectangle and the hot
  // item. A hot value of -1 means none.
  std::vector<RECT> items;
  int hot = -1;
};

struct Tracker {
  // The front is the menu that was asked for; each further level is a submenu of the one before
  // it.
  std::vector<Level> levels;
  HWND owner = nullptr;
  // 0 stands for no choice, so an entry with id 0 closes the menu but is reported as nothing
  // chosen.
  UINT_PTR chosen = 0;
  bool done = false;
};

// Points to a local of TrackPopupMenu, so it is set only while that call runs.
Tracker* g_tracker = nullptr;  // the menu being tracked on the UI thread

// The pointer is good only until levels changes. A window still being created is not in the list
// yet and gets null.
Level* LevelOf(HWND hwnd) {
  if (!g_tracker) return nullptr;
  for (Level& level : g_tracker->levels)
    if (level.hwnd == hwnd) return &level;
  return nullptr;
}

HFONT MenuFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

// Lays the items out; answers the window's size.
SIZE MeasureLevel(Level& level) {
  // Text is measured in a memory DC because the window, whose size depends on the result, does not
  // exist yet.
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, MenuFont());
  int width = 0;
  SIZE text{};
  GetTextExtentPoint32(dc, u"M", 1, &text);
  const int itemHeight = std::max<int>(text.cy + 6, 19);
  int y = kBorder;
  for (const MenuEntry& entry : level.menu->entries) {
    const int height = entry.Separator() ? kSeparatorHeight : itemHeight;
    if (!entry.Separator()) {
      GetTextExtentPoint32(dc, entry.text, entry.text.GetLength(), &text);
      width = std::max<int>(width, text.cx);
    }
    // The right edge stays 0 until the widest text is known; the loop at the end fills it in.
    level.items.push_back(RECT{kBorder, y, 0, y + height});
    y += height;
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  // With a widest text of 60 the window is 6 + 20 + 60 + 24 = 110 wide and the items run from 3 to
  // 107.
  const int total = kBorder * 2 + kLeftMargin + width + kRightMargin;
  for (RECT& r : level.items) r.right = total - kBorder;
  return SIZE{total, y + kBorder};
}

void PaintLevel(HWND hwnd, HDC dc) {
  const Level* level = LevelOf(hwnd);
  RECT client;
  GetClientRect(hwnd, &client);
  FillSolid(dc, client, GetSysColor(COLOR_MENU));
  DrawEdge(dc, &client, EDGE_RAISED, BF_RECT);
  if (!level) return;
  HGDIOBJ oldFont = SelectObject(dc, MenuFont());
  SetBkMode(dc, TRANSPARENT);
  for (size_t i = 0; i < level->items.size(); ++i) {
    const MenuEntry& entry = level->menu->entries[i];
    RECT r = level->items[i];
    if (entry.Separator()) {
      RECT line{r.left + 1, (r.top + r.bottom) / 2 - 1, r.right - 1, (r.top + r.bottom) / 2 + 1};
      DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
      continue;
    }
    const bool hot = static_cast<int>(i) == level->hot;
    if (hot) FillSolid(dc, r, GetSysColor(COLOR_HIGHLIGHT));
    const COLORREF ink = !entry.Enabled() ? GetSysColor(COLOR_GRAYTEXT)
                                          : GetSysColor(hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
    SetTextColor(dc, ink);
    RECT text{r.left + kLeftMargin, r.top, r.right - kRightMargin, r.bottom};
    DrawText(dc, entry.text, entry.text.GetLength(), &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    const int middle = (r.top + r.bottom) / 2;
    if (entry.flags & MF_CHECKED) {
      // A tick: down three rows, then up five.
      for (int k = 0; k < 7; ++k) {
        // For k from 0 to 6 the offsets are 0, 1, 2, 1, 0, -1, -2, so the lowest point is the
        // third column. Each column is 3 pixels high.
        const int y = middle - 1 + (k < 3 ? k : 4 - k);
        FillSolid(dc, RECT{r.left + 5 + k, y, r.left + 6 + k, y + 3}, ink);
      }
    }
    if (entry.submenu) {
      // Four columns of 7, 5, 3 and 1 pixels make a triangle pointing right.
      for (int k = 0; k < 4; ++k)
        FillSolid(dc, RECT{r.right - 12 + k, middle - 3 + k, r.right - 11 + k, middle + 4 - k}, ink);
    }
  }
  SelectObject(dc, oldFont);
}

LRESULT CALLBACK PopupMenuProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      return PaintControl(hwnd, PaintLevel);
    case WM_ERASEBKGND:
      return 1;
    case WM_MOUSEACTIVATE:
      // A click on the menu must not take the activation from the owner's window.
      return MA_NOACTIVATE;
    case MN_GETHMENU: {
      const Level* level = LevelOf(hwnd);
      return level ? reinterpret_cast<LRESULT>(level->menu) : 0;
    }
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

RECT WorkAreaAt(POINT pt) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfo(MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST), &info);
  return info.rcWork;
}

// Opens a level of menu at a screen rectangle's corner.
void OpenLevel(MenuData* menu, int x, int y, UINT flags, const RECT* beside) {
  Level level;
  level.menu = menu;
  const SIZE size = MeasureLevel(level);
  // For a submenu, x and y serve only to pick the monitor; its position is worked out from beside.
  const RECT work = WorkAreaAt(POINT{x, y});
  if (beside) {
    // A submenu: right of its item, or left of its menu when there is no room.
    x = beside->right - kBorder;
    // With a menu from 400 to 510, a submenu 110 wide and a work area ending at 600, x = 507 would
    // reach 617, so it becomes 400 - 110 + 3 = 293. Either way the two windows overlap by one
    // border.
    if (x + size.cx > work.right) x = beside->left - size.cx + kBorder;
    // Raised by the border so that the submenu's first item lines up with the item that opened it.
    y = beside->top - kBorder;
  } else {
    if (flags & TPM_RIGHTALIGN)
      x -= size.cx;
    else if (flags & TPM_CENTERALIGN)
      x -= size.cx / 2;
    if (flags & TPM_BOTTOMALIGN)
      y -= size.cy;
    else if (flags & TPM_VCENTERALIGN)
      y -= size.cy / 2;
  }
  // The left limit is applied last, so a menu wider than the work area keeps its left edge
  // visible. The top is treated the same way below.
  x = std::max<int>(work.left, std::min<int>(x, work.right - size.cx));
  if (y + size.cy > work.bottom) y = work.bottom - size.cy;
  y = std::max<int>(work.top, y);
  level.hwnd = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, u"#32768", nullptr, WS_POPUP, x, y,
                              size.cx, size.cy, g_tracker->owner, nullptr, nullptr, nullptr);
  if (!level.hwnd) return;
  // Entered before it is shown, so that PaintLevel finds the level when the window is first
  // painted.
  g_tracker->levels.push_back(std::move(level));
  ShowWindow(g_tracker->levels.back().hwnd, SW_SHOWNOACTIVATE);
}

void CloseLevelsAfter(size_t keep) {
  // Closes from the deepest level up. Passing depth + 1 keeps the level at depth and closes its
  // submenus.
  while (g_tracker->levels.size() > keep) {
    DestroyWindow(g_tracker->levels.back().hwnd);
    g_tracker->levels.pop_back();
  }
}

void SetHot(size_t depth, int item) {
  Level& level = g_tracker->levels[depth];
  if (level.hot == item) return;
  level.hot = item;
  InvalidateRect(level.hwnd, nullptr, TRUE);
}

// Opens the hot item's submenu, if it has one and it is not open already.
bool OpenHotSubmenu(size_t depth) {
  Level& level = g_tracker->levels[depth];
  if (level.hot < 0) return false;
  const MenuEntry& entry = level.menu->entries[level.hot];
  // An entry without a submenu has a null handle, which is never in the set of live menus, so one
  // lookup covers both that and a submenu already destroyed.
  MenuData* sub = entry.Enabled() ? MenuFromHandle(entry.submenu) : nullptr;
  if (!sub) return false;
  // Mouse moves within the same item arrive here again and again; the open submenu is kept instead
  // of being rebuilt.
  if (g_tracker->levels.size() > depth + 1 && g_tracker->levels[depth + 1].menu == sub) return true;
  CloseLevelsAfter(depth + 1);
  RECT r = level.items[level.hot];
  MapWindowPoints(level.hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
  RECT window;
  GetWindowRect(level.hwnd, &window);
  // The item gives the height, but the submenu goes beside the whole window, so the horizontal
  // edges come from there.
  r.left = window.left;
  r.right = window.right;
  // Adding a level may move the vector's contents, so the level reference must not be used after
  // this call.
  OpenLevel(sub, r.left, r.top, 0, &r);
  return true;
}

void Choose(const MenuEntry& entry) {
  // A disabled entry or one with a submenu is ignored, and the menu stays open.
  if (!entry.Enabled() || entry.submenu) return;
  g_tracker->chosen = entry.id;
  g_tracker->done = true;
}

// The deepest level and item under a screen point; false when outside every level.
bool HitAt(POINT screen, size_t& depth, int& item) {
  // Searched from the deepest level because a submenu lies over the edge of its parent and wins
  // where they overlap.
  for (size_t d = g_tracker->levels.size(); d-- > 0;) {
    const Level& level = g_tracker->levels[d];
    RECT window;
    GetWindowRect(level.hwnd, &window);
    if (!PtInRect(&window, screen)) continue;
    depth = d;
    // Stays -1 on the border or a separator: the point is inside the menu but on no item.
    item = -1;
    POINT client = screen;
    ScreenToClient(level.hwnd, &client);
    for (size_t i = 0; i < level.items.size(); ++i)
      if (PtInRect(&level.items[i], client) && level.menu->entries[i].Selectable()) item = static_cast<int>(i);
    return true;
  }
  return false;
}

void OnMouse(const MSG& msg, UINT flags) {
  POINT screen{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
  // The coordinates are relative to the window that got the message, usually the root that holds
  // the capture, while the point may lie over another level.
  ClientToScreen(msg.hwnd, &screen);
  size_t depth = 0;
  int item = -1;
  const bool inside = HitAt(screen, depth, item);
  const bool pick = msg.message == WM_LBUTTONUP || (msg.message == WM_RBUTTONUP && (flags & TPM_RIGHTBUTTON));
  switch (msg.message) {
    case WM_MOUSEMOVE:
      // Leaving the menu changes nothing, so the highlight and open submenus stay as they were.
      if (!inside) return;
      SetHot(depth, item);
      // Moving to an item without a submenu, or to none, closes whatever was open below this
      // level.
      if (!OpenHotSubmenu(depth)) CloseLevelsAfter(depth + 1);
      return;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      // A click outside closes the menu without a choice.
      if (!inside) g_tracker->done = true;
      return;
    default:
      // The choice falls on release, so a press can be dragged to an item. A release outside is
      // ignored and leaves the menu open.
      if (pick && inside && item >= 0) Choose(g_tracker->levels[depth].menu->entries[item]);
      return;
  }
}

// Moves the hot item of the deepest level to the next selectable one.
void StepHotItem(int direction) {
  Level& level = g_tracker->levels.back();
  const int count = static_cast<int>(level.items.size());
  int item = level.hot;
  for (int tries = 0; tries < count; ++tries) {
    // Without a hot item, down starts at the first and up at the last. Otherwise it wraps: of 5
    // items, up from 0 gives (0 - 1 + 5) % 5 = 4. The limit on tries ends the search when there
    // are only separators.
    item = item < 0 ? (direction > 0 ? 0 : count - 1) : (item + direction + count) % count;
    if (level.menu->entries[item].Selectable()) {
      SetHot(g_tracker->levels.size() - 1, item);
      return;
    }
  }
}

void OnMenuKey(UINT vk) {
  const size_t deepest = g_tracker->levels.size() - 1;
  Level& level = g_tracker->levels[deepest];
  switch (vk) {
    case VK_ESCAPE:
      if (deepest == 0)
        g_tracker->done = true;
      else
        CloseLevelsAfter(deepest);
      break;
    case VK_LEFT:
      if (deepest > 0) CloseLevelsAfter(deepest);
      break;
    case VK_UP:
      StepHotItem(-1);
      break;
    case VK_DOWN:
      StepHotItem(1);
      break;
    case VK_RIGHT:
    case VK_RETURN:
      if (OpenHotSubmenu(deepest)) {
        // The submenu is now the deepest level, so this highlights its first selectable item. The
        // size is checked because its window may have failed to open.
        if (g_tracker->levels.size() > deepest + 1) StepHotItem(1);
      } else if (vk == VK_RETURN && level.hot >= 0) {
        // level is still valid here: OpenHotSubmenu answers false only before it has touched the
        // list of levels.
        Choose(level.menu->entries[level.hot]);
      }
      break;
    default:
      break;
  }
}

}  // namespace

WNDCLASSEX PopupMenuClass() { return ControlClass(u"#32768", PopupMenuProc, CS_SAVEBITS, 0, IDC_ARROW); }

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  MenuData* data = MenuFromHandle(menu);
  // One menu at a time, as with the system's menus.
  if (!data || data->entries.empty() || g_tracker) return FALSE;
  Tracker tracker;
  tracker.owner = owner;
  // Must be set before OpenLevel, which takes the owner from it and adds the new level to it.
  g_tracker = &tracker;
  OpenLevel(data, x, y, flags, nullptr);
  if (tracker.levels.empty()) {
    g_tracker = nullptr;
    return FALSE;
  }
  HWND previousCapture = GetCapture();
  SetCapture(tracker.levels.front().hwnd);
  while (!tracker.done && !tracker.levels.empty()) {
    MSG msg;
    if (!GetMessage(&msg, nullptr, 0, 0)) {
      // This loop has consumed the quit message, so it is posted again with its exit code for the
      // loop outside.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST && msg.message != WM_MOUSEWHEEL) {
      OnMouse(msg, flags);
    } else if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
      // Handled here and not dispatched, so the window with the focus does not see keys meant for
      // the menu. Key releases and characters are dropped below for the same reason.
      OnMenuKey(static_cast<UINT>(msg.wParam));
    } else if (msg.message != WM_KEYUP && msg.message != WM_SYSKEYUP && msg.message != WM_CHAR) {
      TranslateMessage(&msg);
      // Everything else goes on as usual, so paints and timers keep working while the menu is
      // open.
      DispatchMessage(&msg);
    }
    // A level whose window went away ends the tracking.
    for (const Level& level : tracker.levels)
      if (!IsWindow(level.hwnd)) tracker.done = true;
  }
  ReleaseCapture();
  if (previousCapture && IsWindow(previousCapture)) SetCapture(previousCapture);
  for (const Level& level : tracker.levels)
    if (IsWindow(level.hwnd)) DestroyWindow(level.hwnd);
  // Cleared before the result is reported, so the owner can open another menu when it handles the
  // command.
  g_tracker = nullptr;
  const UINT_PTR chosen = tracker.chosen;
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
  if (!chosen) return FALSE;
  // Posted, so the command runs after this call has returned. With TPM_NONOTIFY alone, the caller
  // learns only that something was chosen.
  if (!(flags & TPM_NONOTIFY) && IsWindow(owner)) PostMessage(owner, WM_COMMAND, chosen, 0);
  return TRUE;
}
