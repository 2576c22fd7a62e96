// Dialogs from in-memory templates and the dialog manager's keys.
#include "platform/gui/Dialog.h"

#include <cstring>
#include <vector>

#include "platform/gui/controls/ControlMessages.h"
#include "platform/gui/controls/Controls.h"
#include "platform/gui/controls/ControlSupport.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/gdi/Gdi.h"
#include "platform/gui/gdi/GdiText.h"
#include "platform/gui/Input.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/Monitor.h"
#include "platform/gui/Paint.h"
#include "platform/gui/Rect.h"
#include "platform/gui/SystemMetrics.h"

namespace {

// What the manager keeps for each dialog, in the window's extra bytes.
struct DialogState {
  DLGPROC proc = nullptr;
  HFONT font = nullptr;
  bool ownsFont = false;
  int defId = IDOK;
  HWND savedFocus = nullptr;
};

DialogState* StateOf(HWND hwnd) {
  if (!IsWindow(hwnd) || GetClassLongPtr(hwnd, GCL_CBWNDEXTRA) < static_cast<ULONG_PTR>(DLGWINDOWEXTRA)) return nullptr;
  return reinterpret_cast<DialogState*>(GetWindowLongPtr(hwnd, 0));
}

// Reads a template's bytes in order; they carry no alignment of their own.
class TemplateReader {
 public:
  explicit TemplateReader(const BYTE* base) : m_base(base) {}
  WORD Word() {
    WORD w;
    std::memcpy(&w, m_base + m_at, sizeof w);
    m_at += sizeof w;
    return w;
  }
  template <class T>
  T Struct() {
    T t;
    std::memcpy(&t, m_base + m_at, sizeof t);
    m_at += sizeof t;
    return t;
  }
  CString String() {
    CString s;
    for (WORD w = Word(); w; w = Word()) s += static_cast<char16_t>(w);
    return s;
  }
  // A name or, after 0xFFFF, an ordinal; 0 alone is neither.
  CString NameOrOrdinal(WORD& ordinal) {
    ordinal = 0;
    const WORD first = Word();
    if (first == 0xFFFF) {
      ordinal = Word();
      return CString();
    }
    CString s;
    for (WORD w = first; w; w = Word()) s += static_cast<char16_t>(w);
    return s;
  }
  void Skip(size_t bytes) { m_at += bytes; }
  const BYTE* Here() const { return m_base + m_at; }
  void AlignDword() { m_at = (m_at + 3) & ~size_t{3}; }

 private:
  const BYTE* m_base;
  size_t m_at = 0;
};

// The predefined control classes a template names by atom.
LPCTSTR PredefinedClass(WORD atom) {
  switch (atom) {
    case 0x80: return u"Button";
    case 0x81: return u"Edit";
    case 0x82: return u"Static";
    case 0x83: return u"ListBox";
    case 0x84: return u"ScrollBar";
    case 0x85: return u"ComboBox";
    default: return nullptr;
  }
}

// Dialog base units: the font's average character width and its height.
SIZE BaseUnits(HFONT font) {
  HDC hdc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(hdc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
  SIZE extent{};
  static const char16_t kAlphabet[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  GetTextExtentPoint32(hdc, kAlphabet, 52, &extent);
  TEXTMETRIC tm{};
  GetTextMetrics(hdc, &tm);
  SelectObject(hdc, old);
  ReleaseDC(nullptr, hdc);
  return {(extent.cx / 26 + 1) / 2, tm.tmHeight};
}

RECT ToPixels(const SIZE& base, short x, short y, short cx, short cy) {
  const LONG left = x * base.cx / 4;
  const LONG top = y * base.cy / 8;
  return {left, top, left + cx * base.cx / 4, top + cy * base.cy / 8};
}

bool IsPushButton(HWND hwnd) {
  char16_t name[16] = {};
  if (!GetClassName(hwnd, name, 16) || CString(name).CompareNoCase(u"Button") != 0) return false;
  const DWORD kind = static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE)) & BS_TYPEMASK;
  return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON;
}

bool IsTabStop(HWND hwnd) {
  const DWORD style = static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE));
  return (style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

// A click of the button with the id as the dialog manager makes it; a
// disabled button takes none.
void ClickButton(HWND dialog, int id) {
  HWND button = GetDlgItem(dialog, id);
  if (button && !IsWindowEnabled(button)) return;
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

HWND CreateItems(HWND dialog, TemplateReader& reader, WORD count, const SIZE& base, HINSTANCE instance) {
  for (WORD i = 0; i < count; ++i) {
    reader.AlignDword();
    const auto item = reader.Struct<DLGITEMTEMPLATE>();
    WORD atom = 0;
    const CString className = reader.NameOrOrdinal(atom);
    WORD textOrdinal = 0;
    const CString text = reader.NameOrOrdinal(textOrdinal);
    const WORD dataBytes = reader.Word();
    LPVOID data = dataBytes ? const_cast<BYTE*>(reader.Here()) : nullptr;
    reader.Skip(dataBytes);
    LPCTSTR cls = atom ? PredefinedClass(atom) : className.GetString();
    if (!cls) return nullptr;
    const RECT r = ToPixels(base, item.x, item.y, item.cx, item.cy);
    HWND control = CreateWindowEx(item.dwExtendedStyle, cls, text, item.style | WS_CHILD, r.left, r.top,
                                  r.right - r.left, r.bottom - r.top, dialog,
                                  reinterpret_cast<HMENU>(static_cast<uintptr_t>(item.id)), instance, data);
    if (!control) return nullptr;
    if (DialogState* state = StateOf(dialog)) {
      if ((item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON && IsPushButton(control)) state->defId = item.id;
      if (state->font) SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(state->font), FALSE);
    }
  }
  return dialog;
}

}  // namespace

WNDCLASSEX DialogClass() {
  WNDCLASSEX wc = ControlClass(WC_DIALOG, DefDlgProc, CS_DBLCLKS | CS_SAVEBITS, DLGWINDOWEXTRA, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_3DFACE + 1));
  return wc;
}

HWND CreateDialogIndirectParam(HINSTANCE instance, LPCDLGTEMPLATE dialogTemplate, HWND owner, DLGPROC proc,
                               LPARAM param) {
  if (!dialogTemplate) return nullptr;
  TemplateReader reader(reinterpret_cast<const BYTE*>(dialogTemplate));
  const auto header = reader.Struct<DLGTEMPLATE>();
  WORD ordinal = 0;
  reader.NameOrOrdinal(ordinal);  // menus of dialogs are not drawn here
  WORD classAtom = 0;
  const CString className = reader.NameOrOrdinal(classAtom);
  const CString caption = reader.String();
  HFONT font = nullptr;
  if (header.style & DS_SETFONT) {
    const auto points = static_cast<short>(reader.Word());
    const CString face = reader.String();
    const int height = points < 0 ? points : -(points * 96 + 36) / 72;
    font = CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
  }
  const SIZE base = BaseUnits(font);
  RECT r = ToPixels(base, header.x, header.y, header.cx, header.cy);
  AdjustWindowRectEx(&r, header.style, FALSE, header.dwExtendedStyle);
  if (owner && !(header.style & (DS_ABSALIGN | WS_CHILD))) {
    POINT origin{0, 0};
    ClientToScreen(owner, &origin);
    OffsetRect(&r, origin.x, origin.y);
  }
  LPCTSTR cls = className.IsEmpty() ? WC_DIALOG : className.GetString();
  HWND dialog = CreateWindowEx(header.dwExtendedStyle, cls, caption, header.style & ~WS_VISIBLE, r.left, r.top,
                               r.right - r.left, r.bottom - r.top, owner, nullptr, instance,
                               reinterpret_cast<LPVOID>(param));
  DialogState* state = StateOf(dialog);
  if (!state) {
    if (dialog) DestroyWindow(dialog);
    if (font) DeleteObject(font);
    return nullptr;
  }
  state->proc = proc;
  state->ownsFont = font != nullptr;
  if (font) SendMessage(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  if (!CreateItems(dialog, reader, header.cdit, base, instance)) {
    DestroyWindow(dialog);
    return nullptr;
  }
  HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
  if (SendMessage(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param) && first && IsWindow(first))
    SetFocus(first);
  if (!IsWindow(dialog)) return nullptr;
  if (header.style & DS_CENTER) {
    RECT area = GetMonitorWorkArea(dialog);
    if (owner && IsWindowVisible(owner)) GetWindowRect(owner, &area);
    RECT own;
    GetWindowRect(dialog, &own);
    SetWindowPos(dialog, nullptr, area.left + (area.right - area.left - (own.right - own.left)) / 2,
                 area.top + (area.bottom - area.top - (own.bottom - own.top)) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (header.style & WS_VISIBLE) ShowWindow(dialog, SW_SHOWNORMAL);
  return dialog;
}

LRESULT DefDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCDESTROY)
    if (DialogState* going = StateOf(hwnd); going && going->ownsFont && going->font) DeleteObject(going->font);
  LRESULT result = 0;
  DialogState* state = ControlState<DialogState>(hwnd, message, wParam, lParam, result);
  if (!state) return result;
  if (state->proc) {
    const INT_PTR answer = state->proc(hwnd, message, wParam, lParam);
    // The answers to WM_INITDIALOG and the colour requests are the procedure's own.
    const bool ownAnswer = message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
    if (message == WM_INITDIALOG || (answer && ownAnswer)) return answer;
    if (answer) return 0;
  }
  switch (message) {
    case WM_SETFONT:
      if (state->ownsFont && state->font && state->font != reinterpret_cast<HFONT>(wParam)) {
        DeleteObject(state->font);
        state->ownsFont = false;
      }
      state->font = reinterpret_cast<HFONT>(wParam);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(state->font);
    case DM_GETDEFID: return MAKELRESULT(static_cast<WORD>(state->defId), DC_HASDEFID);
    case DM_SETDEFID:
      state->defId = static_cast<int>(wParam);
      return TRUE;
    case WM_CLOSE:
      ClickButton(hwnd, IDCANCEL);
      return 0;
    case WM_ACTIVATE: {
      HWND focus = GetFocus();
      const bool inside = focus && IsChild(hwnd, focus);
      if (LOWORD(wParam) == WA_INACTIVE) {
        if (inside) state->savedFocus = focus;
      } else if (!inside) {
        HWND target = state->savedFocus && IsChild(hwnd, state->savedFocus) ? state->savedFocus
                                                                             : GetNextDlgTabItem(hwnd, nullptr, FALSE);
        if (target) SetFocus(target);
      }
      return 0;
    }
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

BOOL IsDialogMessage(HWND dialog, LPMSG msg) {
  if (!msg || !dialog || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))) return FALSE;
  if (msg->message == WM_KEYDOWN) {
    const LRESULT code = SendMessage(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
    if (!(code & DLGC_WANTALLKEYS)) {
      switch (msg->wParam) {
        case VK_TAB:
          if (code & DLGC_WANTTAB) break;
          if (HWND next = GetNextDlgTabItem(dialog, GetFocus(), GetKeyState(VK_SHIFT) < 0)) SetFocus(next);
          return TRUE;
        case VK_RETURN: {
          HWND focus = GetFocus();
          const int id = focus && IsChild(dialog, focus) && IsPushButton(focus)
                             ? GetDlgCtrlID(focus)
                             : LOWORD(SendMessage(dialog, DM_GETDEFID, 0, 0));
          ClickButton(dialog, id);
          return TRUE;
        }
        case VK_ESCAPE: ClickButton(dialog, IDCANCEL); return TRUE;
        default: break;
      }
    }
  }
  TranslateMessage(msg);
  DispatchMessage(msg);
  return TRUE;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> stops;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (IsTabStop(child)) stops.push_back(child);
  if (stops.empty()) return nullptr;
  size_t at = stops.size();
  for (size_t i = 0; i < stops.size(); ++i)
    if (stops[i] == control || (control && IsChild(stops[i], control))) at = i;
  if (at == stops.size()) return previous ? stops.back() : stops.front();
  return stops[(at + (previous ? stops.size() - 1 : 1)) % stops.size()];
}

BOOL MapDialogRect(HWND dialog, LPRECT rect) {
  if (!IsWindow(dialog) || !rect) return FALSE;
  const SIZE base = BaseUnits(reinterpret_cast<HFONT>(SendMessage(dialog, WM_GETFONT, 0, 0)));
  *rect = {rect->left * base.cx / 4, rect->top * base.cy / 8, rect->right * base.cx / 4, rect->bottom * base.cy / 8};
  return TRUE;
}
