// Buttons: pressed while the mouse is held on it, BN_CLICKED to the parent
// when released on it or pressed with the space bar. Push, check box and
// radio styles (the automatic ones check themselves) and owner drawing; a
// push-like check box or radio button looks like a push button that stays
// sunk while checked. A group box only draws its frame and caption: it
// leaves its inside to the controls it frames and lets the mouse through to
// them (HTTRANSPARENT).
#include <algorithm>

#include "platform/gui/controls/ControlMessages.h"
#include "platform/gui/controls/ControlSupport.h"
#include "platform/gui/controls/Controls.h"

#include "platform/gui/Cursor.h"
#include "platform/gui/gdi/GdiDraw.h"
#include "platform/gui/gdi/GdiText.h"
#include "platform/gui/MessageQueue.h"
#include "platform/gui/Paint.h"
#include "platform/gui/Rect.h"
#include "platform/gui/SystemMetrics.h"

namespace {

// Window extra bytes: the BST_* state, then the font.
constexpr int kStateOffset = 0;
// The font follows the state's LONG_PTR; ButtonClass reserves room for both.
constexpr int kFontOffset = static_cast<int>(sizeof(LONG_PTR));

UINT ButtonState(HWND hwnd) { return static_cast<UINT>(GetWindowLongPtr(hwnd, kStateOffset)); }

// Sets or clears one or more flags at once. An unchanged state causes no repaint, so repeated
// mouse moves or key repeats cost nothing.
void SetButtonState(HWND hwnd, UINT flag, bool on) {
  const UINT old = ButtonState(hwnd);
  const UINT now = on ? (old | flag) : (old & ~flag);
  if (now == old) return;
  SetWindowLongPtr(hwnd, kStateOffset, now);
  InvalidateRect(hwnd, nullptr, FALSE);
}

// The button types are numbers in the style's low bits, not separate flags, so they are masked out
// and compared as a whole.
DWORD Kind(HWND hwnd) { return static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE)) & BS_TYPEMASK; }
bool IsCheckBox(DWORD kind) { return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX; }
bool IsRadio(DWORD kind) { return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON; }
bool IsPushLike(HWND hwnd) { return (GetWindowLongPtr(hwnd, GWL_STYLE) & BS_PUSHLIKE) != 0; }

// An automatic radio button clears the other automatic ones of its group
// (the siblings between WS_GROUP marks).
void CheckRadioInGroup(HWND hwnd) {
  HWND first = hwnd;
  // Walks back to the sibling that starts the group, or to the first sibling if none is marked.
  // With A (marked), B, C and D (marked), a click on C starts at A, clears A and B, and stops at
  // D.
  while (!(GetWindowLongPtr(first, GWL_STYLE) & WS_GROUP)) {
    HWND previous = GetWindow(first, GW_HWNDPREV);
    if (!previous) break;
    first = previous;
  }
  for (HWND w = first; w; w = GetWindow(w, GW_HWNDNEXT)) {
    // The first button may carry the mark itself, so only a later mark ends the group.
    if (w != first && (GetWindowLongPtr(w, GWL_STYLE) & WS_GROUP)) break;
    // BM_SETCHECK changes the state without notifying the parent, so the cleared buttons send no
    // BN_CLICKED.
    if (w != hwnd && Kind(w) == BS_AUTORADIOBUTTON) SendMessage(w, BM_SETCHECK, BST_UNCHECKED, 0);
  }
  SendMessage(hwnd, BM_SETCHECK, BST_CHECKED, 0);
}

void NotifyButton(HWND hwnd, WORD code) {
  if (code == BN_CLICKED) {
    // The automatic kinds change their check before the parent is told, so its handler already
    // reads the new state. The negation gives 1 or 0, which are BST_CHECKED and BST_UNCHECKED.
    if (Kind(hwnd) == BS_AUTOCHECKBOX) SendMessage(hwnd, BM_SETCHECK, !(ButtonState(hwnd) & BST_CHECKED), 0);
    if (Kind(hwnd) == BS_AUTORADIOBUTTON) CheckRadioInGroup(hwnd);
  }
  NotifyParent(hwnd, code);
}

bool PointInside(HWND hwnd, LPARAM lParam) {
  RECT client;
  GetClientRect(hwnd, &client);
  // The coordinates are taken as signed, since a captured mouse left of or above the button gives
  // negative ones. PtInRect counts the right and bottom edges as outside.
  return PtInRect(&client, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
}

// Leaves the whole drawing to the parent and translates the button's state into the item flags it
// expects.
void DrawOwner(HWND hwnd, HDC hdc, const RECT& r, UINT state) {
  DRAWITEMSTRUCT dis{ODT_BUTTON,
                     static_cast<UINT>(GetDlgCtrlID(hwnd)),
                     0,
                     ODA_DRAWENTIRE,
                     ((state & BST_PUSHED) ? ODS_SELECTED : 0u) | ((state & BST_CHECKED) ? ODS_CHECKED : 0u) |
                         ((state & BST_FOCUS) && GetFocus() == hwnd ? ODS_FOCUS : 0u) |
                         (IsWindowEnabled(hwnd) ? 0u : ODS_DISABLED),
                     hwnd,
                     hdc,
                     r,
                     0};
  // The structure lives on this stack frame, which is enough because SendMessage returns only
  // after the parent has handled it.
  SendMessage(GetParent(hwnd), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

// The 13-pixel box of a check box, or the ring of a radio button, with its mark.
void DrawMark(HDC hdc, const RECT& client, DWORD kind, UINT state) {
  // Centres the box vertically: in a client area 23 pixels high it starts 5 pixels down.
  const int top = client.top + (client.bottom - client.top - 13) / 2;
  RECT box{client.left, top, client.left + 13, top + 13};
  FillRect(hdc, &box, GetSysColorBrush((state & BST_PUSHED) ? COLOR_BTNFACE : COLOR_WINDOW));
  HGDIOBJ oldPen = SelectObject(hdc, CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)));
  if (IsRadio(kind)) {
    // An eight-sided outline. Polyline does not close a figure, so the ninth point repeats the
    // first.
    const POINT ring[] = {{box.left + 4, box.top},      {box.left + 8, box.top},      {box.right - 1, box.top + 4},
                          {box.right - 1, box.top + 8}, {box.left + 8, box.bottom - 1}, {box.left + 4, box.bottom - 1},
                          {box.left, box.top + 8},      {box.left, box.top + 4},      {box.left + 4, box.top}};
    Polyline(hdc, ring, 9);
  } else {
    FrameRect(hdc, &box, GetSysColorBrush(COLOR_BTNSHADOW));
  }
  // Selecting the old pen back returns the one created above, which may be deleted only once it is
  // no longer selected.
  DeleteObject(SelectObject(hdc, oldPen));
  if (!(state & BST_CHECKED)) return;
  if (IsRadio(kind)) {
    // A 5-pixel dot with 4 pixels free on either side, 13 in all.
    RECT dot{box.left + 4, box.top + 4, box.left + 9, box.top + 9};
    FillRect(hdc, &dot, GetSysColorBrush(COLOR_WINDOWTEXT));
    return;
  }
  HGDIOBJ oldMark = SelectObject(hdc, CreatePen(PS_SOLID, 2, GetSysColor(COLOR_WINDOWTEXT)));
  const POINT tick[] = {{box.left + 3, box.top + 6}, {box.left + 5, box.top + 9}, {box.left + 10, box.top + 3}};
  Polyline(hdc, tick, 3);
  DeleteObject(SelectObject(hdc, oldMark));
}

void PaintButton(HWND hwnd, HDC hdc) {
  RECT r;
  GetClientRect(hwnd, &r);
  const UINT state = ButtonState(hwnd);
  const DWORD kind = Kind(hwnd);
  // Returns before anything is filled, so the parent has to paint the background too.
  if (kind == BS_OWNERDRAW) return DrawOwner(hwnd, hdc, r, state);
  const bool checkable = IsCheckBox(kind) || IsRadio(kind);
  // True for the kinds drawn as a mark with text beside it; the others take the push button's path
  // below.
  const bool marked = checkable && !IsPushLike(hwnd);
  // A push-like check box or radio button shows its check as a press.
  const bool sunken = (state & BST_PUSHED) || (checkable && !marked && (state & BST_CHECKED));
  // The parent's WM_CTLCOLORSTATIC may choose a check box's text colour too.
  SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
  SetBkColor(hdc, GetSysColor(COLOR_BTNFACE));
  // Asked only after the default colours are set, which would otherwise overwrite the parent's
  // choice.
  HBRUSH brush = marked ? ParentBrush(hwnd, hdc, WM_CTLCOLORSTATIC) : nullptr;
  FillRect(hdc, &r, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
  RECT edge = r;
  if (marked) {
    DrawMark(hdc, r, kind, state);
    // The text begins after the 13-pixel box and a gap of 4.
    r.left += 17;
  } else {
    if (kind == BS_DEFPUSHBUTTON) {
      FrameRect(hdc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
      InflateRect(&r, -1, -1);
    }
    // Taken after the default button's frame has shrunk r, so the raised edge lies inside that
    // frame.
    edge = r;
    DrawEdge(hdc, &edge, sunken ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  }
  const CString text = GetWindowTextString(hwnd);
  HFONT font = reinterpret_cast<HFONT>(GetWindowLongPtr(hwnd, kFontOffset));
  HGDIOBJ old = SelectObject(hdc, ControlFont(font));
  SetBkMode(hdc, TRANSPARENT);
  // Set after the parent was asked, so a disabled button is grey whatever text colour the parent
  // chose.
  if (!IsWindowEnabled(hwnd)) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
  // Moving the text by a pixel makes it follow the sunken edge.
  if (sunken && !marked) OffsetRect(&r, 1, 1);
  DrawText(hdc, text, text.GetLength(), &r, (marked ? DT_LEFT : DT_CENTER) | DT_VCENTER | DT_SINGLELINE);
  SelectObject(hdc, old);
  // Needs both the flag and the actual focus, so a stale flag alone draws no focus rectangle.
  if ((state & BST_FOCUS) && GetFocus() == hwnd) {
    RECT focus = marked ? r : edge;
    // Beside a mark the rectangle surrounds the text area; on a push button it lies 3 pixels
    // inside the edge.
    InflateRect(&focus, marked ? 0 : -3, marked ? 0 : -3);
    DrawFocusRect(hdc, &focus);
  }
}

// An etched frame whose top runs through the middle of the caption, on the
// parent's WM_CTLCOLORSTATIC background behind the caption only.
void PaintGroupBox(HWND hwnd, HDC hdc) {
  RECT r;
  GetClientRect(hwnd, &r);
  SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
  SetBkColor(hdc, GetSysColor(COLOR_BTNFACE));
  HBRUSH brush = ParentBrush(hwnd, hdc, WM_CTLCOLORSTATIC);
  HGDIOBJ old = SelectObject(hdc, ControlFont(reinterpret_cast<HFONT>(GetWindowLongPtr(hwnd, kFontOffset))));
  TEXTMETRIC tm{};
  GetTextMetrics(hdc, &tm);
  // The frame starts at half the text height: with a 16-pixel font, its top line is 8 pixels down.
  RECT frame{r.left, r.top + tm.tmHeight / 2, r.right, r.bottom};
  DrawEdge(hdc, &frame, EDGE_ETCHED, BF_RECT);
  const CString text = GetWindowTextString(hwnd);
  if (!text.IsEmpty()) {
    SIZE size{};
    GetTextExtentPoint32(hdc, text, text.GetLength(), &size);
    // Room for the text and 2 pixels on each side, cut off at the box's right edge. A text 60
    // pixels wide gives a caption from 8 to 72, with the text itself starting at 10.
    RECT caption{r.left + 8, r.top, std::min(r.left + 8 + size.cx + 4, r.right), r.top + tm.tmHeight};
    // Drawn after the frame, so that it wipes out the top line behind the text.
    FillRect(hdc, &caption, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
    if (!IsWindowEnabled(hwnd)) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    SetBkMode(hdc, TRANSPARENT);
    caption.left += 2;
    DrawText(hdc, text, text.GetLength(), &caption, DT_LEFT | DT_TOP | DT_SINGLELINE);
  }
  SelectObject(hdc, old);
}

// A group box takes no input: it only paints and keeps its font and text.
LRESULT GroupBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: return PaintControl(hwnd, PaintGroupBox);
    // Claims the background as erased without painting it, so the inside is not filled over by the
    // group box.
    case WM_ERASEBKGND: return 1;
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_GETDLGCODE: return DLGC_STATIC;
  }
  LRESULT result;
  if (FontAndTextMessage(hwnd, message, wParam, lParam, kFontOffset, result)) return result;
  // Swallows keys, mouse and button messages after the font and text messages had their turn.
  // BM_GETCHECK therefore answers 0, unchecked, and BM_CLICK notifies nobody.
  if ((message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
      (message >= BM_GETCHECK && message <= BM_CLICK))
    return 0;
  return DefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The kind is read from the style at each message, so a style changed later takes effect at
  // once.
  if (Kind(hwnd) == BS_GROUPBOX) return GroupBoxProc(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_PAINT: return PaintControl(hwnd, PaintButton);
    // PaintButton fills the whole client area itself; erasing it first would only flicker.
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
    // With CS_DBLCLKS the second of two quick presses arrives as a double click and must count as
    // a press as well.
    case WM_LBUTTONDBLCLK:
      // The capture brings moves and the release here even when the mouse has left the button.
      SetCapture(hwnd);
      SetFocus(hwnd);
      SetButtonState(hwnd, BST_PUSHED, true);
      return 0;
    case WM_MOUSEMOVE:
      // Dragging off the button lets it rise and dragging back presses it again, as long as it
      // holds the capture.
      if (GetCapture() == hwnd) SetButtonState(hwnd, BST_PUSHED, PointInside(hwnd, lParam));
      return 0;
    case WM_LBUTTONUP: {
      if (GetCapture() != hwnd) return 0;
      // Decided before ReleaseCapture, which sends WM_CAPTURECHANGED and so clears BST_PUSHED.
      const bool click = (ButtonState(hwnd) & BST_PUSHED) && PointInside(hwnd, lParam);
      ReleaseCapture();
      // Comes last, since the parent's handler may destroy the button.
      if (click) NotifyButton(hwnd, BN_CLICKED);
      return 0;
    }
    case WM_CAPTURECHANGED: SetButtonState(hwnd, BST_PUSHED, false); return 0;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE) SetButtonState(hwnd, BST_PUSHED, true);
      return 0;
    case WM_KEYUP:
      // A release counts only if the press is still held here: a space bar pressed elsewhere, or
      // before the focus was lost, does not click.
      if (wParam == VK_SPACE && (ButtonState(hwnd) & BST_PUSHED)) {
        SetButtonState(hwnd, BST_PUSHED, false);
        NotifyButton(hwnd, BN_CLICKED);
      }
      return 0;
    case WM_SETFOCUS: SetButtonState(hwnd, BST_FOCUS, true); return 0;
    // Clears the press together with the focus, so a space bar still held down no longer clicks on
    // release.
    case WM_KILLFOCUS: SetButtonState(hwnd, BST_FOCUS | BST_PUSHED, false); return 0;
    case BM_CLICK:
      // Goes straight to the notification without showing a press; a disabled button ignores it.
      if (IsWindowEnabled(hwnd)) NotifyButton(hwnd, BN_CLICKED);
      return 0;
    case BM_GETSTATE: return ButtonState(hwnd);
    case BM_GETCHECK: return ButtonState(hwnd) & BST_CHECKED;
    // Changes the look only and sends no notification. Any value other than BST_CHECKED clears the
    // check.
    case BM_SETCHECK: SetButtonState(hwnd, BST_CHECKED, wParam == BST_CHECKED); return 0;
    case BM_SETSTATE: SetButtonState(hwnd, BST_PUSHED, wParam != 0); return 0;
  }
  LRESULT result;
  if (FontAndTextMessage(hwnd, message, wParam, lParam, kFontOffset, result)) return result;
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

// The extra bytes hold the state and the font. The redraw styles repaint the whole button on a
// resize, as its edge and centred text depend on the size.
WNDCLASSEX ButtonClass() {
  return ControlClass(u"Button", ButtonProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, 2 * static_cast<int>(sizeof(LONG_PTR)),
                      IDC_ARROW);
}
