// The combo box: a face showing the selected item (or, for the editable kind,
// an edit holding the text; ComboBoxEdit.cpp) and a pop-up "ListBox" owned by
// the combo that keeps the items. The height given at creation or in a resize
// is the face's and the open list's together: the window keeps one line's
// height and the rest goes to the list. The pop-up never
// takes the focus; while it is dropped the combo captures the mouse and
// answers it itself: moves highlight the item under the mouse, a release on
// an item chooses it, presses on the list's scroll bar (WS_VSCROLL) scroll it.
#include <algorithm>

#include "platform/gui/controls/ComboBoxState.h"
#include "platform/gui/controls/ControlMessages.h"
#include "platform/gui/controls/ControlSupport.h"
#include "platform/gui/controls/Controls.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/gdi/GdiDraw.h"
#include "platform/gui/gdi/GdiText.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/Paint.h"
#include "platform/gui/Rect.h"
#include "platform/gui/controls/ScrollBarParts.h"
#include "platform/gui/ScrollBarTrack.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/Timer.h"

namespace combobox {
namespace {

LRESULT ToList(const ComboState& st, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return SendMessage(st.list, message, wParam, lParam);
}

}  // namespace

ComboState* ComboStateOf(HWND combo) { return reinterpret_cast<ComboState*>(GetWindowLongPtr(combo, 0)); }
int Selected(const ComboState& st) { return static_cast<int>(ToList(st, LB_GETCURSEL)); }

namespace {

// One line of the list's items inside the face's sunken edge, with a pixel
// of room above and below the text.
int FaceHeight(const ComboState& st) {
  return static_cast<int>(ToList(st, LB_GETITEMHEIGHT)) + 2 + 2 * GetSystemMetrics(SM_CYEDGE);
}

// Resizes keep the face at one line and take the height asked for as the
// face's and the open list's.
void KeepFaceHeight(ComboState& st, WINDOWPOS& pos) {
  if (pos.flags & SWP_NOSIZE) return;
  st.dropHeight = pos.cy;
  pos.cy = FaceHeight(st);
}

// The face's own fitting passes by KeepFaceHeight, keeping the list's room.
void FitFace(HWND hwnd, const ComboState& st) {
  RECT face;
  GetWindowRect(hwnd, &face);
  SetWindowPos(hwnd, nullptr, 0, 0, face.right - face.left, FaceHeight(st),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSENDCHANGING);
}

void SelectComboItem(HWND hwnd, ComboState& st, int index) {
  if (index == Selected(st)) return;
  ToList(st, LB_SETCURSEL, static_cast<WPARAM>(index));
  ShowSelectedText(st);
  InvalidateRect(hwnd, nullptr, TRUE);
  NotifyParent(hwnd, CBN_SELCHANGE);
}

void OpenDropDown(HWND hwnd, ComboState& st) {
  if (st.dropped) return;
  NotifyParent(hwnd, CBN_DROPDOWN);
  RECT face;
  GetWindowRect(hwnd, &face);
  // The list shows the lines that fit below the face, at least one, and no
  // more than it has.
  const int line = std::max(static_cast<int>(ToList(st, LB_GETITEMHEIGHT)), 1);
  const int border = 2 * GetSystemMetrics(SM_CYBORDER);
  const int fits = std::max((st.dropHeight - (face.bottom - face.top) - border) / line, 1);
  const int count = std::clamp(static_cast<int>(ToList(st, LB_GETCOUNT)), 1, fits);
  const int height = count * line + border;
  SetWindowPos(st.list, HWND_TOPMOST, face.left, face.bottom, face.right - face.left, height,
               SWP_SHOWWINDOW | SWP_NOACTIVATE);
  st.dropped = true;
  st.selectedBeforeDrop = Selected(st);
  ToList(st, LB_SETCURSEL, static_cast<WPARAM>(st.selectedBeforeDrop));  // selecting scrolls it into view
  SetCapture(hwnd);
  InvalidateRect(hwnd, nullptr, TRUE);
}

// Ends a press on the list's scroll bar.
void StopScrolling(HWND hwnd, ComboState& st) {
  if (!st.scrolling) return;
  st.scrolling = false;
  KillTimer(hwnd, kScrollRepeatTimer);
  EndScrollTrack();
}

}  // namespace

void CloseDropDown(HWND hwnd, ComboState& st, bool accept) {
  if (!st.dropped) return;
  st.dropped = false;
  StopScrolling(hwnd, st);
  ShowWindow(st.list, SW_HIDE);
  if (GetCapture() == hwnd) ReleaseCapture();
  const int chosen = Selected(st);
  ToList(st, LB_SETCURSEL, static_cast<WPARAM>(st.selectedBeforeDrop));
  NotifyParent(hwnd, accept ? CBN_SELENDOK : CBN_SELENDCANCEL);
  NotifyParent(hwnd, CBN_CLOSEUP);
  // Choosing the item already selected still puts its text back over typed text.
  if (accept && chosen == Selected(st)) ShowSelectedText(st);
  if (accept) SelectComboItem(hwnd, st, chosen);
  InvalidateRect(hwnd, nullptr, TRUE);
}

CString ItemText(const ComboState& st, int index) {
  const int length = static_cast<int>(ToList(st, LB_GETTEXTLEN, static_cast<WPARAM>(index)));
  if (length < 0) return CString();
  CString text;
  ToList(st, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.GetBuffer(length + 1)));
  text.ReleaseBuffer(length);
  return text;
}

RECT DropButtonRect(HWND combo) {
  RECT client;
  GetClientRect(combo, &client);
  const int edge = GetSystemMetrics(SM_CXEDGE);
  RECT inner{client.left + edge, client.top + edge, client.right - edge, client.bottom - edge};
  inner.left = std::max(inner.left, inner.right - GetSystemMetrics(SM_CXVSCROLL));
  return inner;
}

namespace {

void PaintComboBox(HWND hwnd, HDC hdc) {
  const ComboState& st = *ComboStateOf(hwnd);
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(hdc, &client, GetSysColorBrush(COLOR_WINDOW));
  RECT frame = client;
  DrawEdge(hdc, &frame, EDGE_SUNKEN, BF_RECT);
  RECT button = DropButtonRect(hwnd);
  FillRect(hdc, &button, GetSysColorBrush(COLOR_BTNFACE));
  DrawEdge(hdc, &button, st.dropped ? BDR_SUNKENOUTER : EDGE_RAISED, BF_RECT);
  DrawArrowGlyph(hdc, button, ArrowDirection::kDown, IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
  if (st.edit) return;  // the edit shows the text
  RECT item{client.left + GetSystemMetrics(SM_CXEDGE), button.top, button.left, button.bottom};
  const int index = Selected(st);
  const bool focused = GetFocus() == hwnd && !st.dropped;
  if (ControlStyle(hwnd) & CBS_OWNERDRAWFIXED) {
    if (index < 0 && !focused) return;
    DRAWITEMSTRUCT dis{
        ODT_COMBOBOX,
        static_cast<UINT>(GetDlgCtrlID(hwnd)),
        static_cast<UINT>(index),
        ODA_DRAWENTIRE,
        ODS_COMBOBOXEDIT | (focused ? ODS_SELECTED | ODS_FOCUS : 0u) | (IsWindowEnabled(hwnd) ? 0u : ODS_DISABLED),
        hwnd,
        hdc,
        item,
        static_cast<ULONG_PTR>(ToList(st, LB_GETITEMDATA, static_cast<WPARAM>(index)))};
    SendMessage(GetParent(hwnd), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    return;
  }
  if (focused) FillRect(hdc, &item, GetSysColorBrush(COLOR_HIGHLIGHT));
  if (index < 0) return;
  const CString text = ItemText(st, index);
  HGDIOBJ old = SelectObject(hdc, ControlFont(st.font));
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, GetSysColor(!IsWindowEnabled(hwnd) ? COLOR_GRAYTEXT
                                : focused              ? COLOR_HIGHLIGHTTEXT
                                                       : COLOR_WINDOWTEXT));
  RECT textRect = item;
  textRect.left += 2;
  DrawText(hdc, text, text.GetLength(), &textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(hdc, old);
}

}  // namespace

void OnComboKeyDown(HWND hwnd, ComboState& st, UINT vk) {
  const int count = static_cast<int>(ToList(st, LB_GETCOUNT));
  const int selected = Selected(st);
  switch (vk) {
    case VK_UP:
    case VK_DOWN: {
      if (!count) return;
      const int to = selected < 0 ? 0 : std::clamp(selected + (vk == VK_UP ? -1 : 1), 0, count - 1);
      if (st.dropped) {
        ToList(st, LB_SETCURSEL, static_cast<WPARAM>(to));
        return;
      }
      SelectComboItem(hwnd, st, to);
      return;
    }
    case VK_F4:
      if (st.dropped)
        CloseDropDown(hwnd, st, true);
      else
        OpenDropDown(hwnd, st);
      return;
    case VK_RETURN:
      CloseDropDown(hwnd, st, true);
      return;
    case VK_ESCAPE:
      CloseDropDown(hwnd, st, false);
      return;
  }
}

namespace {

POINT OnScreen(HWND hwnd, LPARAM lParam) {
  POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ClientToScreen(hwnd, &pt);
  return pt;
}

// The list's item under a screen point, or -1.
int ItemUnder(const ComboState& st, POINT pt) {
  ScreenToClient(st.list, &pt);
  RECT list;
  GetClientRect(st.list, &list);
  if (!PtInRect(&list, pt)) return -1;
  const auto hit = static_cast<uintptr_t>(ToList(st, LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y)));
  return HIWORD(hit) ? -1 : static_cast<int>(LOWORD(hit));
}

// A press while dropped: outside the list closes it, on an item highlights
// it, on the list's scroll bar scrolls it.
void OnDroppedPress(HWND hwnd, ComboState& st, POINT pt) {
  RECT list;
  GetWindowRect(st.list, &list);
  if (!PtInRect(&list, pt)) {
    CloseDropDown(hwnd, st, false);
    return;
  }
  const int item = ItemUnder(st, pt);
  if (item >= 0) {
    ToList(st, LB_SETCURSEL, static_cast<WPARAM>(item));
    return;
  }
  const int hit = static_cast<int>(SendMessage(st.list, WM_NCHITTEST, 0, MAKEPOINTLPARAM(pt.x, pt.y)));
  st.scrolling = BeginScrollTrack(st.list, hit, pt);
  if (st.scrolling) SetTimer(hwnd, kScrollRepeatTimer, kScrollRepeatDelay, nullptr);
}

// Moving while dropped highlights the item under the mouse, as releasing
// there would choose it.
void OnDroppedMove(ComboState& st, POINT pt) {
  if (st.scrolling) {
    MoveScrollTrack(pt);
    return;
  }
  const int item = ItemUnder(st, pt);
  if (item >= 0 && item != Selected(st)) ToList(st, LB_SETCURSEL, static_cast<WPARAM>(item));
}

// A release on an item chooses it; anywhere else the list stays open.
void OnDroppedRelease(HWND hwnd, ComboState& st, POINT pt) {
  if (st.scrolling) {
    StopScrolling(hwnd, st);
    return;
  }
  const int item = ItemUnder(st, pt);
  if (item < 0) return;
  ToList(st, LB_SETCURSEL, static_cast<WPARAM>(item));
  CloseDropDown(hwnd, st, true);
}

// The list's item drawing goes to the combo's parent as the combo's.
LRESULT ForwardDrawItem(HWND hwnd, LPARAM lParam) {
  auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
  dis->CtlType = ODT_COMBOBOX;
  dis->CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
  return SendMessage(GetParent(hwnd), WM_DRAWITEM, dis->CtlID, lParam);
}

// The list is owned by the combo itself, so that its owner-draw requests
// come here; owner drawing is switched on only once that is so, and the
// fixed height is asked for on the combo's behalf.
bool CreateList(HWND hwnd, ComboState& st) {
  st.list = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, u"ListBox", u"",
                           WS_POPUP | WS_BORDER | (ControlStyle(hwnd) & WS_VSCROLL), 0, 0, 0, 0, hwnd, nullptr, nullptr,
                           nullptr);
  if (!st.list) return false;
  SetWindowLongPtr(st.list, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(hwnd));
  if (!(ControlStyle(hwnd) & CBS_OWNERDRAWFIXED)) return true;
  // The list's bar shows only while it has more items than it shows.
  const DWORD listStyle = WS_POPUP | WS_BORDER | LBS_OWNERDRAWFIXED |
                          (ControlStyle(hwnd) & CBS_HASSTRINGS ? LBS_HASSTRINGS : 0u) |
                          (static_cast<DWORD>(GetWindowLongPtr(st.list, GWL_STYLE)) & WS_VSCROLL);
  SetWindowLongPtr(st.list, GWL_STYLE, static_cast<LONG_PTR>(listStyle));
  MEASUREITEMSTRUCT mis{
      ODT_COMBOBOX, static_cast<UINT>(GetDlgCtrlID(hwnd)), 0, 0, static_cast<UINT>(ToList(st, LB_GETITEMHEIGHT)), 0};
  SendMessage(GetParent(hwnd), WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
  ToList(st, LB_SETITEMHEIGHT, 0, MAKELPARAM(static_cast<WORD>(mis.itemHeight), 0));
  return true;
}

// A drop-down list's text is its selected item's, empty without one; the
// editable kind's is its edit's.
LRESULT FaceText(const ComboState& st, UINT message, WPARAM wParam, LPARAM lParam) {
  if (st.edit) return SendMessage(st.edit, message, wParam, lParam);
  const CString text = ItemText(st, Selected(st));
  if (message == WM_GETTEXTLENGTH) return text.GetLength();
  auto* buffer = reinterpret_cast<LPTSTR>(lParam);
  const int room = static_cast<int>(wParam);
  if (!buffer || room <= 0) return 0;
  const int copied = std::min(text.GetLength(), room - 1);
  std::copy_n(static_cast<LPCTSTR>(text), copied, buffer);
  buffer[copied] = 0;
  return copied;
}

bool Editable(HWND hwnd) { return (ControlStyle(hwnd) & CBS_DROPDOWNLIST) == CBS_DROPDOWN; }

LRESULT CALLBACK ComboBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result;
  ComboState* state = ControlState<ComboState>(hwnd, message, wParam, lParam, result);
  if (!state) return result;
  ComboState& st = *state;
  switch (message) {
    case WM_CREATE:
      if (!CreateList(hwnd, st)) return -1;
      if (Editable(hwnd) && !CreateComboEdit(hwnd, st, reinterpret_cast<const CREATESTRUCT*>(lParam)->lpszName))
        return -1;
      st.dropHeight = reinterpret_cast<const CREATESTRUCT*>(lParam)->cy;
      FitFace(hwnd, st);
      // The scroll styles are the list's; the face shows no bars.
      if (ControlStyle(hwnd) & (WS_VSCROLL | WS_HSCROLL)) {
        SetWindowLongPtr(hwnd, GWL_STYLE, static_cast<LONG_PTR>(ControlStyle(hwnd) & ~(WS_VSCROLL | WS_HSCROLL)));
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
      return 0;
    case WM_DESTROY:
      DestroyWindow(st.list);
      st.edit = nullptr;  // a child, destroyed with the combo
      return 0;
    case WM_SIZE:
      PlaceComboEdit(hwnd, st);
      return 0;
    case WM_PAINT:
      return PaintControl(hwnd, PaintComboBox);
    case WM_ERASEBKGND:
      return 1;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFONT:
      st.font = reinterpret_cast<HFONT>(wParam);
      ToList(st, WM_SETFONT, wParam, lParam);
      if (st.edit) SendMessage(st.edit, WM_SETFONT, wParam, lParam);
      FitFace(hwnd, st);
      if (lParam) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(st.font);
    case WM_SETFOCUS:
      if (st.edit) {
        SetFocus(st.edit);
        SendMessage(st.edit, EM_SETSEL, 0, -1);
        return 0;
      }
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_KILLFOCUS:
      if (st.edit && reinterpret_cast<HWND>(wParam) == st.edit) return 0;  // passed on to the edit
      CloseDropDown(hwnd, st, false);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_ENABLE:
      if (st.edit) EnableWindow(st.edit, static_cast<BOOL>(wParam));
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_COMMAND:
      if (st.edit && reinterpret_cast<HWND>(lParam) == st.edit) ForwardEditChange(hwnd, st, HIWORD(wParam));
      return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
      // The edit's colours are the combo's parent's to give, as for any edit in a dialog.
      return SendMessage(GetParent(hwnd), message, wParam, lParam);
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lParam) != hwnd) CloseDropDown(hwnd, st, false);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (st.dropped) {
        OnDroppedPress(hwnd, st, OnScreen(hwnd, lParam));
        return 0;
      }
      SetFocus(hwnd);
      OpenDropDown(hwnd, st);
      return 0;
    case WM_MOUSEMOVE:
      if (st.dropped) OnDroppedMove(st, OnScreen(hwnd, lParam));
      return 0;
    case WM_LBUTTONUP:
      if (st.dropped) OnDroppedRelease(hwnd, st, OnScreen(hwnd, lParam));
      return 0;
    case WM_TIMER:
      if (wParam != kScrollRepeatTimer || !st.scrolling) break;
      RepeatScrollTrack();
      SetTimer(hwnd, kScrollRepeatTimer, kScrollRepeatPeriod, nullptr);
      return 0;
    case WM_MOUSEWHEEL:
      if (!st.dropped) break;
      ToList(st, message, wParam, lParam);
      return 0;
    case WM_KEYDOWN:
      OnComboKeyDown(hwnd, st, static_cast<UINT>(wParam));
      return 0;
    case WM_SYSKEYDOWN:
      // Alt+Up and Alt+Down open and close the list as F4 does.
      if (wParam != VK_UP && wParam != VK_DOWN) break;
      OnComboKeyDown(hwnd, st, VK_F4);
      return 0;
    case WM_WINDOWPOSCHANGING:
      KeepFaceHeight(st, *reinterpret_cast<WINDOWPOS*>(lParam));
      return 0;
    case WM_DRAWITEM:
      return ForwardDrawItem(hwnd, lParam);
    case CB_ADDSTRING:
      return ToList(st, LB_ADDSTRING, 0, lParam);
    case CB_INSERTSTRING:
      return ToList(st, LB_INSERTSTRING, wParam, lParam);
    case CB_DELETESTRING:
    case CB_RESETCONTENT: {
      const LRESULT answer = ToList(st, message == CB_DELETESTRING ? LB_DELETESTRING : LB_RESETCONTENT, wParam);
      if (message == CB_RESETCONTENT) ShowSelectedText(st);  // empties the edit
      InvalidateRect(hwnd, nullptr, TRUE);
      return answer;
    }
    case CB_GETCOUNT:
      return ToList(st, LB_GETCOUNT);
    case CB_GETCURSEL:
      return Selected(st);
    case CB_SETCURSEL: {
      const LRESULT answer = ToList(st, LB_SETCURSEL, wParam);
      ShowSelectedText(st);
      InvalidateRect(hwnd, nullptr, TRUE);
      return answer;
    }
    case CB_GETLBTEXT:
      return ToList(st, LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN:
      return ToList(st, LB_GETTEXTLEN, wParam);
    case CB_GETITEMDATA:
      return ToList(st, LB_GETITEMDATA, wParam);
    case CB_SETITEMDATA:
      return ToList(st, LB_SETITEMDATA, wParam, lParam);
    case CB_FINDSTRINGEXACT:
      return ToList(st, LB_FINDSTRINGEXACT, wParam, lParam);
    case CB_GETITEMHEIGHT: {
      // -1 asks for the face's height, any other index for the list's items.
      if (static_cast<int>(wParam) != -1) return ToList(st, LB_GETITEMHEIGHT);
      RECT face;
      GetClientRect(hwnd, &face);
      return face.bottom - face.top;
    }
    case CB_SHOWDROPDOWN:
      if (wParam)
        OpenDropDown(hwnd, st);
      else
        CloseDropDown(hwnd, st, false);
      return TRUE;
    case CB_GETDROPPEDSTATE:
      return st.dropped;
    case CB_GETEDITSEL:
      return st.edit ? SendMessage(st.edit, EM_GETSEL, wParam, lParam) : CB_ERR;
    case CB_SETEDITSEL: {
      // The words of lParam are the start and end; -1 in either keeps its meaning for EM_SETSEL.
      if (!st.edit) return CB_ERR;
      const auto words = static_cast<uintptr_t>(lParam);
      SendMessage(st.edit, EM_SETSEL, static_cast<WPARAM>(static_cast<short>(LOWORD(words))),
                  static_cast<LPARAM>(static_cast<short>(HIWORD(words))));
      return TRUE;
    }
    case WM_SETTEXT:
      if (!st.edit) break;
      return SetComboEditText(st, reinterpret_cast<LPCTSTR>(lParam));
    case WM_GETTEXTLENGTH:
    case WM_GETTEXT:
      return FaceText(st, message, wParam, lParam);
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace
}  // namespace combobox

WNDCLASSEX ComboBoxClass() {
  return ControlClass(u"ComboBox", combobox::ComboBoxProc, CS_DBLCLKS, static_cast<int>(sizeof(LONG_PTR)), IDC_ARROW);
}
