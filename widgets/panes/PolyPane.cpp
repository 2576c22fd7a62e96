// The pane's controls: making them from the description file, their first
// values, layout, painting and the routing of their notifications.
#include "widgets/panes/PolyPane.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/base/Clock.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/controls/DateTime.h"
#include "platform/mfc/CButton.h"
#include "platform/mfc/CComboBox.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CDateTimeCtrl.h"
#include "platform/mfc/CEdit.h"
#include "platform/mfc/CListCtrl.h"
#include "widgets/controls/ColorControls.h"
#include "widgets/draw/GDIResource.h"
#include "widgets/draw/MemDC.h"

namespace Qn::UI {

IMPLEMENT_DYNAMIC(PolyPane, CWnd)

BEGIN_MESSAGE_MAP(PolyPane, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kControlBack = RGB(230, 228, 224);

// Takes 64 bits so that callers can add a position and a size without overflow before the clamp;
// 40000 becomes 32767.
int Edge(int64_t at) { return static_cast<int>(std::clamp<int64_t>(at, INT16_MIN, INT16_MAX)); }

int FirstInt(const PolyPaneControl& control) { return control.intValues.empty() ? 0 : control.intValues.front(); }

// A handle or record pointer that arrives with a store request may not fit
// in 32 bits; it still asks for a store, so it is passed on as 1.
LONG Argument(LPARAM lParam) {
  const bool fits = lParam >= std::numeric_limits<LONG>::min() && lParam <= std::numeric_limits<LONG>::max();
  return fits ? static_cast<LONG>(lParam) : 1;
}

// The data type picks the list the text comes from. An empty list or another data type gives an
// empty text.
CString FirstValueText(const PolyPaneControl& control) {
  CString text;
  if (control.dataType == 0 && !control.intValues.empty()) text.Format(u"%d", control.intValues.front());
  if (control.dataType == 1 && !control.longValues.empty()) text.Format(u"%d", control.longValues.front());
  if (control.dataType == 2 && !control.textValues.empty()) text = control.textValues.front();
  return text;
}

// The control's window when it was made, else null.
template <class W, class... Args>
std::unique_ptr<CWnd> Made(Args&&... args) {
  // A null result still takes its slot in ctrlWnds, so the indices keep matching
  // parameter->controls; code that walks the windows must therefore skip null entries.
  auto wnd = std::make_unique<W>();
  if (!wnd->Create(std::forward<Args>(args)...)) return nullptr;
  return wnd;
}

}  // namespace

PolyPane::PolyPane(CString folder) : settingFolder(std::move(folder)) {}

PolyPane::~PolyPane() { Empty(); }

// Only notes the names. The file is read when the window is created, so this has to be called
// before that.
void PolyPane::ReadSettingFile(CString folder, CString name) {
  settingFolder = std::move(folder);
  settingName = std::move(name);
}

// The pane fills a table of its own. A null source leaves the column counts as they were, while a
// source without rows still yields one row to write into.
void PolyPane::SetDataSource(Core::Table* source) {
  if (!dataTable) dataTable = std::make_unique<Core::Table>();
  if (!source) return;
  dataTable->Clone(*source);
  colCount = colRemaining = dataTable->GetColCount();
  if (dataTable->GetRowCount() == 0) dataTable->AddRow(1);
}

void PolyPane::Empty() {
  // The windows go first, while the records are still there for messages that their destruction
  // sends to this pane.
  ctrlWnds.clear();
  ctrlRects.clear();
  // The parameter holds plain pointers, so its records are deleted here before it is released.
  if (parameter)
    for (PolyPaneControl* control : parameter->controls) delete control;
  parameter.reset();
  ctrlCount = 0;
  dataTable.reset();
}

void PolyPane::CreateControlFromFile(CString name, UINT id) {
  // An id of 0 keeps the one the window was created with.
  if (id > 0 && m_hWnd) SetWindowLongPtr(m_hWnd, GWLP_ID, static_cast<LONG_PTR>(id));
  settingName = std::move(name);
  // A second file replaces the controls of the first.
  auto table = std::move(dataTable);
  Empty();
  // Empty also drops the table, which is why it was moved aside: data set before the window was
  // created survives the loading.
  dataTable = std::move(table);
  parameter = std::make_unique<PolyPaneParameter>();
  parameter->ReadControlAttribute(settingFolder + settingName + u".xml");
  ctrlCount = ControlCount();
  if (ctrlCount > 0) {
    // Both lists get their full length first, because SetUpControl writes by index and messages
    // can arrive while the windows are being made; they then meet null entries, not missing ones.
    ctrlWnds.resize(static_cast<size_t>(ctrlCount));
    ctrlRects.assign(static_cast<size_t>(ctrlCount), CRect());
    for (int i = 0; i < ctrlCount; ++i) SetUpControl(i, parameter->controls[static_cast<size_t>(i)]);
  }
  // Posted, so the first layout runs only after the creation handler has returned.
  // GroupControlPane relies on this delay to shift its rectangles below the caption.
  PostMessage(WM_SIZE, SIZE_RESTORED, 0);
}

// The file's style is combined with the bits each kind needs. Types not listed give null, and
// their slot stays without a window. Type 16 is a combo box here, whereas GroupPolyPane, which
// replaces SetUpControl, treats it as a sub-pane.
std::unique_ptr<CWnd> PolyPane::MakeWindow(const PolyPaneControl& c, const CRect& rect) {
  constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
  const DWORD style = c.style;
  switch (c.type) {
    case 0: return Made<colButton>(c.windowName, style | kChild | WS_TABSTOP, rect, this, c.id);
    case 1: return Made<CEdit>(style | kChild | WS_BORDER | WS_TABSTOP | ES_WANTRETURN, rect, this, c.id);
    case 2: return Made<colStatic>(c.windowName, style | kChild | WS_TABSTOP, rect, this, c.id);
    case 3:
    case 10:
    case 12:
    case 16:
      return Made<CComboBox>(style | kChild | WS_BORDER | WS_VSCROLL | WS_HSCROLL | CBS_AUTOHSCROLL | CBS_DROPDOWNLIST,
                             rect, this, c.id);
    case 5: {
      auto list = Made<CListCtrl>(style | kChild | WS_BORDER | WS_TABSTOP, rect, this, c.id);
      if (auto* view = static_cast<CListCtrl*>(list.get())) {
        view->ModifyStyle(0, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_CLIPSIBLINGS);
        view->SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_TRACKSELECT);
        view->ModifyStyleEx(0, WS_EX_TOOLWINDOW);
      }
      return list;
    }
    case 6: return Made<CDateTimeCtrl>(style | kChild | WS_BORDER | DTS_LONGDATEFORMAT, rect, this, c.id);
    case 13: return Made<CButton>(c.windowName, style | kChild | WS_TABSTOP, rect, this, c.id);
    default: return nullptr;
  }
}

// Never answers an inverted rectangle: x 10 with width -5 gives left and right 10. The sums are
// made in 64 bits and then limited, so x 32000 with width 1000 ends at 32767.
CRect PolyPane::DescribedRect(const PolyPaneControl& control) {
  const int left = Edge(control.x);
  const int top = Edge(control.y);
  return CRect(left, top, std::max(left, Edge(int64_t{control.x} + control.width)),
               std::max(top, Edge(int64_t{control.y} + control.height)));
}

void PolyPane::SetUpControl(int index, PolyPaneControl* control) {
  const auto at = static_cast<size_t>(index);
  ctrlRects[at] = DescribedRect(*control);
  ctrlWnds[at] = MakeWindow(*control, ctrlRects[at]);
  CWnd* wnd = ctrlWnds[at].get();
  // A control that could not be made keeps its rectangle but gets no values and no message.
  if (!wnd) return;
  if (control->type != 6) InitializeControlData(wnd, control);
  // Handled only after the remaining controls have been made, since it waits in the queue. WM_APP
  // lies above WM_USER, so WindowProc gives it to BusinessProc with this control's id.
  PostMessage(WM_APP, LOWORD(control->id), 0);
  wnd->SetFont(GDIResource::Font(0), TRUE);
}

void PolyPane::InitializeControlData(CWnd* wnd, PolyPaneControl* control) {
  switch (control->type) {
    case 0:
    case 13:
      // Type 13 is made as a plain CButton, so the cast fails there and only type 0 gets the
      // background colour.
      if (auto* button = dynamic_cast<colButton*>(wnd)) button->SetBkColor(kControlBack);
      if (FirstInt(*control) > 0) {
        wnd->SendMessage(BM_SETCHECK, static_cast<WPARAM>(FirstInt(*control)));
        // BM_SETCHECK sends no click notification. This posted command has notification code 0, so
        // WindowProc runs the button's function as if it had been clicked.
        PostMessage(WM_COMMAND, LOWORD(control->id), 0);
      }
      break;
    case 1: wnd->SetWindowText(FirstValueText(*control)); break;
    case 2:
      if (auto* label = dynamic_cast<colStatic*>(wnd)) label->SetBkColor(kControlBack);
      break;
    case 3:
    case 10:
      if (control->dataType != 2) break;
      for (const CString& text : control->textValues)
        wnd->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(text)));
      wnd->SendMessage(CB_SETCURSEL, 0);
      break;
    case 12: {
      SYSTEMTIME now{};
      GetLocalTime(&now);
      // The newest year comes first: in 2024 the list runs from 2024 down to 2000, and index 1
      // selects 2023.
      for (int year = now.wYear; year >= 2000; --year) {
        CString text;
        text.Format(u"%d", year);
        wnd->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(text)));
      }
      wnd->SendMessage(CB_SETCURSEL, 1);  // the previous year, not the current one
      break;
    }
    default: break;
  }
}

int PolyPane::OnCreate(LPCREATESTRUCT) {
  if (Default() == -1) return -1;
  // Uses the name given to ReadSettingFile; id 0 leaves the window's own id alone.
  CreateControlFromFile(settingName, 0);
  return 0;
}

void PolyPane::OnSize(UINT, int, int) {
  Default();
  // The size is read from the window because the WM_SIZE that CreateControlFromFile posts carries
  // none. It must be current before SetCtrlPos, which reads clientRect.
  GetClientRect(&clientRect);
  for (int i = 0; i < ControlCount(); ++i) SetCtrlPos(static_cast<UINT>(i));
}

void PolyPane::SetCtrlPos(UINT index) {
  if (index >= ctrlWnds.size() || !ctrlWnds[index]) return;
  CRect& rect = ctrlRects[index];
  // A control that starts below the visible area is left as it is; a later WM_SIZE places it once
  // the pane is high enough.
  if (rect.top >= clientRect.bottom) return;
  const PolyPaneControl& control = *parameter->controls[index];
  switch (control.type) {
    case 0:
    case 2:
    case 3:
    case 10:
    case 12:
    // Only the right edge comes from the description again, since a derived class may have moved
    // the stored top.
    case 13: rect.right = DescribedRect(control).right; break;
    default:
      // The other kinds stretch to 10 pixels before the client's right edge: in a client 300 wide,
      // a control at left 20 ends at 290. Below minCtrlWidth they keep that width and run past the
      // edge.
      rect.right = clientRect.Width() < minCtrlWidth ? rect.left + minCtrlWidth : clientRect.right - 10;
      break;
  }
  ctrlWnds[index]->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                SWP_SHOWWINDOW | SWP_NOACTIVATE | (fixedSize ? SWP_NOSIZE : 0));
}

void PolyPane::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  MemDC dc(&paint, client, GetSysColor(COLOR_BTNFACE));
}

// The first record with the id wins when the file repeats one; null when no file has been read or
// no record matches.
PolyPaneControl* PolyPane::Record(UINT id) const {
  if (!parameter) return nullptr;
  for (PolyPaneControl* control : parameter->controls)
    if (control->id == id) return control;
  return nullptr;
}

// Records and windows are matched by their position in the two lists. The answer is also null for
// a control whose window was not made.
CWnd* PolyPane::Window(const PolyPaneControl* control) const {
  if (!parameter) return nullptr;
  for (size_t i = 0; i < parameter->controls.size() && i < ctrlWnds.size(); ++i)
    if (parameter->controls[i] == control) return ctrlWnds[i].get();
  return nullptr;
}

LRESULT PolyPane::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Messages above WM_USER end here and do not reach the message map.
  if (message > WM_USER) return BusinessProc(message, static_cast<UINT>(wParam), Argument(lParam));
  if (message == WM_NOTIFY && lParam && reinterpret_cast<const NMHDR*>(lParam)->code == DTN_DATETIMECHANGE) {
    // The notification record is valid only while WM_NOTIFY is being handled. The posted lParam is
    // later used only as a number, where a positive value asks for a store.
    PostMessage(WM_APP, wParam, lParam);
    return 0;
  }
  if (message == WM_COMMAND) {
    const WORD code = HIWORD(wParam);
    if (code == 0) {
      // Lower numbers would be system messages carrying a click's arguments.
      const PolyPaneControl* control = Record(LOWORD(wParam));
      // The high word of a function id is the message to post, while GroupPolyPane reads the low
      // word as a column: 0x80000003 posts 0x8000 and names column 3.
      if (control && HIWORD(control->funcId) > WM_USER) PostMessage(HIWORD(control->funcId), wParam, lParam);
    } else if (code == 1 || code == EN_KILLFOCUS || code == EN_CHANGE) {
      // Code 1 is a combo box's CBN_SELCHANGE. Posting lets the control finish its own change
      // before the pane reads it.
      PostMessage(WM_APP, wParam, lParam);
    }
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

// The message number is itself a set of function bits. The stat bit excludes the others; a store
// can be followed by a show or by enabling, and a show ends the call. Stat, store and show run
// even when no record has the id, so their handlers can receive a null control.
LRESULT PolyPane::BusinessProc(UINT message, UINT wParam, LONG lParam) {
  PolyPaneControl* control = Record(LOWORD(wParam));
  if (message & POLYPANE_FN_STAT) {
    FuncProc(control, POLYPANE_FN_STAT, LOWORD(wParam));
    return 1;
  }
  if (message & POLYPANE_FN_STORE) FuncProc(control, POLYPANE_FN_STORE, lParam);
  if (message & POLYPANE_FN_SHOW) {
    FuncProc(control, POLYPANE_FN_SHOW, 0);
    return 1;
  }
  if (!control) return 1;
  const bool enable = message & POLYPANE_FN_ENABLE;
  const bool disable = message & POLYPANE_FN_DISABLE;
  if (enable && disable) {
    const CWnd* wnd = Window(control);
    // With both bits set the button acts as a switch: its check state enables the marked controls
    // or disables them.
    const bool checked = wnd && wnd->SendMessage(BM_GETCHECK) > 0;
    EnableOthers(*control, POLYPANE_FN_ENABLE | POLYPANE_FN_DISABLE, checked, false);
  } else if (enable) {
    EnableOthers(*control, POLYPANE_FN_ENABLE, true, false);
  } else if (disable) {
    // Skipping type 13 leaves the other buttons of that kind as they were, so the user can still
    // choose one of them.
    EnableOthers(*control, POLYPANE_FN_DISABLE, false, true);
  }
  return 1;
}

void PolyPane::EnableOthers(const PolyPaneControl& control, UINT bits, bool enable, bool skipButtons) {
  for (int i = 0; i < ControlCount(); ++i) {
    const PolyPaneControl& other = *parameter->controls[static_cast<size_t>(i)];
    CWnd* wnd = ctrlWnds[static_cast<size_t>(i)].get();
    // A control takes part when the high word of its own function id has one of the bits; the one
    // that sent the message is left out.
    if (other.id == control.id || !wnd || !(HIWORD(other.funcId) & bits)) continue;
    if (skipButtons && other.type == 13) continue;
    wnd->EnableWindow(enable);
  }
}

void PolyPane::FuncProc(PolyPaneControl* control, UINT function, LONG argument) {
  switch (function) {
    case POLYPANE_FN_STAT: FooFuncStat(static_cast<UINT>(argument)); break;
    case POLYPANE_FN_SHOW: FooFuncShow(control); break;
    case POLYPANE_FN_STORE: UpDateTableData(control, argument > 0); break;
    default: break;
  }
}

// Does nothing in a plain pane; GroupPolyPane overrides it to collect its children's tables.
void PolyPane::FooFuncStat(UINT) {}

void PolyPane::FooFuncShow(PolyPaneControl*) {}

}  // namespace Qn::UI
