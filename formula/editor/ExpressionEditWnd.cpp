#include "formula/editor/ExpressionEditWnd.h"

#include "formula/parser/ExprParser.h"
#include "platform/base/Clock.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/CDC.h"
#include "widgets/draw/DcStateSaver.h"

IMPLEMENT_DYNAMIC(ExpressionEditWnd, CWnd)

BEGIN_MESSAGE_MAP(ExpressionEditWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

namespace {

// Palette columns, in pixels from the client area's left edge.
constexpr int kArithmeticLeft = 336;
constexpr int kGroupLeft = 480;
constexpr int kFunctionLeft = 544;
constexpr int kFunctionWidth = 64;
constexpr int kFunctionEntry = 34;  // "函数", the last entry

// The floating label's bottom edge stays this far above the insertion point.
constexpr int kLabelLift = 3;

std::vector<ExprEditItem> PaletteEntries() {
  std::vector<ExprEditItem> entries;
  for (int n = 1; n <= 20; ++n) {
    CString name;
    name.Format(u"#%d", n);
    entries.emplace_back(kExprVariable, name);
  }
  for (const char16_t* text : {u"+", u"-", u"*", u"/"}) entries.emplace_back(kExprOperator, text);
  entries.emplace_back(kExprOpen, u"( )");
  for (const char16_t* text : {u"AND", u"OR", u"NOT"}) entries.emplace_back(kExprOperator, text);
  for (const char16_t* text : {u"=", u"!=", u"<", u"<=", u">", u">="}) entries.emplace_back(kExprOperator, text);
  entries.emplace_back(kExprKeyword, u"函数");
  return entries;
}

// Where the button of entry i lies, relative to the client area's top-left corner.
CRect PaletteCell(int i) {
  const int size = ExpressionEditWnd::kButtonSize;
  const auto cell = [size](int x, int row, int width) { return CRect(x, row * size, x + width, row * size + size); };
  if (i < 10) return cell(size * i, 0, size);
  if (i < 20) return cell(size * (i - 10), 1, size);
  if (i < 24) return cell(kArithmeticLeft + size * (i - 20), 0, size);
  if (i < 28) return cell(kGroupLeft + size * (i - 24), 0, size);
  if (i < 34) return cell(kArithmeticLeft + size * (i - 28), 1, size);
  return cell(kFunctionLeft, 1, kFunctionWidth);
}

}  // namespace

ExpressionEditWnd::ExpressionEditWnd() {
  m_font.CreateFont(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, u"宋体");
}

ExpressionEditWnd::~ExpressionEditWnd() {
  // The buttons' objects go after the windows they hold.
  if (m_hWnd) DestroyWindow();
}

// Every press is a click of its own: two quick clicks that place "(" and
// ")" at one spot must not turn into a double click.
BOOL ExpressionEditWnd::PreCreateWindow(CREATESTRUCT& cs) {
  if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW));
  return TRUE;
}

int ExpressionEditWnd::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  m_paletteEntries = PaletteEntries();
  m_buttons.clear();
  for (int i = 0; i < static_cast<int>(m_paletteEntries.size()); ++i) {
    const bool function = i == kFunctionEntry;
    DWORD style = WS_CHILD | BS_AUTORADIOBUTTON | BS_PUSHLIKE | (i == 0 ? WS_GROUP : 0);
    if (!function) style |= WS_VISIBLE;
    auto button = std::make_unique<CButton>();
    button->Create(m_paletteEntries[i].text, style, CRect(), this, kFirstPaletteId + i);
    button->SetFont(&m_font, FALSE);
    // Only the conditions the formula has can be placed; there is no function yet.
    if (function || (i < 20 && i + 1 > m_conditionCount)) button->EnableWindow(FALSE);
    m_buttons.push_back(std::move(button));
  }
  m_floatLabel.Create(u"", WS_CHILD | BS_PUSHBUTTON, CRect(0, 0, kButtonSize, kButtonSize), this, kFloatingLabelId);
  m_floatLabel.SetFont(&m_font, FALSE);
  return 0;
}

void ExpressionEditWnd::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  CRect client;
  GetClientRect(&client);
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    CRect cell = PaletteCell(static_cast<int>(i));
    cell.OffsetRect(client.left, client.top);
    m_buttons[i]->MoveWindow(&cell);
  }
  m_exprRect.SetRect(client.left, client.top + kPaletteHeight, client.right, client.bottom);
  LayoutItems();
  // The items may wrap differently now: the caret follows its place in the text.
  PlaceCaretAgain();
}

int ExpressionEditWnd::CheckedEntry() const {
  for (size_t i = 0; i < m_buttons.size(); ++i)
    if (m_buttons[i]->m_hWnd && m_buttons[i]->GetCheck() == BST_CHECKED) return static_cast<int>(i);
  return -1;
}

BOOL ExpressionEditWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED && id >= kFirstPaletteId && id <= kLastCommandId) {
    BeginPlacing(id);
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}

void ExpressionEditWnd::BeginPlacing(UINT id) {
  m_lastClick = ::GetTickCount();
  const HWND button = ::GetDlgItem(m_hWnd, static_cast<int>(id));
  CString text = ::GetWindowTextString(button);
  if (text.Find(u'(') >= 0) text = u"(";
  m_floatLabel.SetWindowText(text);
  SetCapture();
  m_placing = true;
}

void ExpressionEditWnd::EndPlacing(Uncheck uncheck) {
  if (uncheck == Uncheck::Yes) {
    const int checked = CheckedEntry();
    if (checked >= 0) m_buttons[checked]->SetCheck(BST_UNCHECKED);
  }
  m_floatLabel.ShowWindow(SW_HIDE);
  if (GetCapture() == this) ::ReleaseCapture();
  m_placing = false;
}

std::unique_ptr<ExprEditItem> ExpressionEditWnd::ItemToPlace() const {
  const int checked = CheckedEntry();
  if (checked < 0) return nullptr;
  return std::make_unique<ExprEditItem>(m_paletteEntries[checked].kind, m_floatLabel.GetWindowTextString());
}

void ExpressionEditWnd::OnMouseMove(UINT flags, CPoint point) {
  CWnd::OnMouseMove(flags, point);
  if (!m_placing) return;
  CRect client;
  GetClientRect(&client);
  if (!client.PtInRect(point) || point.y < client.top + kTrackTop) return;
  const CaretPlace hit = HitTest(point);
  SetCaret(hit.side, hit.index);
  MoveFloatingLabel();
}

// The label stands on the insertion point, or on the selected item, or on
// the area's corner while there is nothing to point at.
void ExpressionEditWnd::MoveFloatingLabel() {
  const int checked = CheckedEntry();
  CSize size(kButtonSize, kButtonSize);
  if (checked >= 0) {
    CRect button;
    m_buttons[checked]->GetWindowRect(&button);
    size = button.Size();
  }
  CPoint anchor = m_exprRect.TopLeft();
  if (!m_caretRect.IsRectEmpty())
    anchor = m_caretRect.TopLeft();
  else if (m_caretIndex >= 0 && m_caretIndex < static_cast<int>(m_items.size()))
    anchor = m_items[m_caretIndex]->rect.TopLeft();
  m_floatLabel.SetWindowPos(nullptr, anchor.x, anchor.y - kLabelLift - size.cy, size.cx, size.cy,
                            SWP_NOZORDER | SWP_NOACTIVATE);
  if (!m_floatLabel.IsWindowVisible()) m_floatLabel.ShowWindow(SW_SHOWNA);
}

void ExpressionEditWnd::OnLButtonDown(UINT flags, CPoint point) {
  CWnd::OnLButtonDown(flags, point);
  if (!m_placing) {
    const CaretPlace hit = HitTest(point);
    SetCaret(hit.side, hit.index);
    SetFocus();
    return;
  }
  if (m_exprRect.PtInRect(point)) {
    std::unique_ptr<ExprEditItem> item = ItemToPlace();
    if (!item) return EndPlacing(Uncheck::Yes);
    const bool opening = item->text == u"(";
    if (m_caretIndex < 0)
      InsertItem(-1, std::move(item));
    else if (m_caretSide == 0)
      ReplaceItem(m_caretIndex, std::move(item));
    else
      InsertItem(m_caretIndex + m_caretSide, std::move(item));
    // An opening parenthesis is followed by its closing one.
    if (opening) {
      m_floatLabel.SetWindowText(u")");
      return;
    }
    return EndPlacing(Uncheck::Yes);
  }
  // A second click on the same button, quickly, appends the item at the end.
  const int checked = CheckedEntry();
  bool quick = false;
  if (checked >= 0) {
    CRect button;
    m_buttons[checked]->GetWindowRect(&button);
    ScreenToClient(&button);
    quick = button.PtInRect(point) && ::GetTickCount() - m_lastClick < kQuickClickMs;
  }
  std::unique_ptr<ExprEditItem> item = quick ? ItemToPlace() : nullptr;
  EndPlacing(Uncheck::Yes);
  if (!item) return;
  const bool opening = item->text == u"(";
  InsertItem(static_cast<int>(m_items.size()), std::move(item));
  if (opening) InsertItem(static_cast<int>(m_items.size()), std::make_unique<ExprEditItem>(kExprClose, u")"));
}

BOOL ExpressionEditWnd::PreTranslateMessage(MSG* msg) {
  if (msg->message != WM_KEYDOWN || !m_hWnd) return FALSE;
  if (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd)) return FALSE;
  switch (msg->wParam) {
    case VK_DELETE:
      if (m_caretSide == 0 && m_caretIndex >= 0) DeleteItem(m_caretIndex);
      return FALSE;
    // The palette buttons never toggle from the keyboard.
    case VK_SPACE: return TRUE;
    // Escape goes on to the dialog, which closes on it.
    case VK_ESCAPE: EndPlacing(Uncheck::Yes); return FALSE;
  }
  return FALSE;
}

void ExpressionEditWnd::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key == VK_ESCAPE) EndPlacing(Uncheck::No);
  CWnd::OnKeyDown(key, repeat, flags);
}

BOOL ExpressionEditWnd::OnEraseBkgnd(CDC*) { return TRUE; }

void ExpressionEditWnd::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
  dc.FillSolidRect(&m_exprRect, ::GetSysColor(COLOR_INFOBK));
  DcStateSaver saved(&dc);
  dc.SelectObject(&m_font);
  dc.SetBkMode(TRANSPARENT);
  for (size_t i = 0; i < m_items.size(); ++i) {
    const ExprEditItem& item = *m_items[i];
    if (item.rect.IsRectEmpty()) continue;
    item.Draw(&dc, m_caretSide == 0 && m_caretIndex == static_cast<int>(i));
  }
  DrawCaret(dc);
}

// An I-beam: red caps at top and bottom joined by a red bar down the middle.
void ExpressionEditWnd::DrawCaret(CDC& dc) const {
  if (m_caretRect.IsRectEmpty()) return;
  constexpr COLORREF kRed = RGB(255, 0, 0);
  constexpr int kCap = 2;
  constexpr int kBar = 2;
  dc.FillSolidRect(&m_caretRect, kRed);
  CRect inner = m_caretRect;
  inner.DeflateRect(0, kCap);
  dc.FillSolidRect(&inner, ::GetSysColor(COLOR_INFOBK));
  const int barLeft = inner.left + (inner.Width() - kBar) / 2;
  const CRect bar(barLeft, inner.top, barLeft + kBar, inner.bottom);
  dc.FillSolidRect(&bar, kRed);
}
