// The pop-up's life outside drawing and animation: creation, settings, the
// day's messages, placing a new message, and the mouse.
#include "widgets/popups/CQNPopWnd.h"

#include <algorithm>

#include "platform/base/Clock.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/Input.h"
#include "platform/gui/LoadImage.h"
#include "platform/gui/Resource.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/CWinThread.h"
#include "widgets/draw/GDIResource.h"

namespace {

// Packs the local date into one decimal number: 7 March 2024 gives 2024 * 10000 + 3 * 100 + 7 =
// 20240307. Two such values differ exactly when the day does.
int Today() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return now.wYear * 10000 + now.wMonth * 100 + now.wDay;
}

// The primary monitor's desktop less the task bar. Its origin is not (0, 0) when the bar lies at
// the left or top, so corners are counted from work.left and work.top.
CRect WorkArea() {
  CRect work;
  SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
  return work;
}

LPCTSTR PopClass() { return AfxRegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW), GetSysColorBrush(COLOR_WINDOW)); }

}  // namespace

BEGIN_MESSAGE_MAP(CQNPopWnd, CWnd)
ON_WM_CREATE()
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_TIMER()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CQNPopWnd::CQNPopWnd()
    : m_font(GDIResource::Font()),
      m_underlineFont(GDIResource::Font(0, 0, false, false, true)),
      m_bkColor(GetSysColor(COLOR_INFOBK)),
      m_textColor(GetSysColor(COLOR_WINDOWTEXT)),
      m_today(Today()),
      m_adapter(std::make_unique<WarnShowAdapter>()),
      m_grid(std::make_unique<GridWnd>()),
      m_table(std::make_unique<Qn::Core::Table_Display>()),
      m_workArea(WorkArea()) {
  m_memDC.CreateCompatibleDC(&m_screenDC);
  m_memDC.SetBkMode(TRANSPARENT);
  m_grid->SetShowMenuBar(false);
}

CQNPopWnd::~CQNPopWnd() {
  // The grid goes before the adapter it shows.
  if (m_grid->m_hWnd) m_grid->DestroyWindow();
  m_grid.reset();
  // Members go in reverse order of declaration, so m_surface is destroyed before m_memDC. GDI does
  // not delete a bitmap still selected into a DC, so the first one is put back here.
  if (m_firstSurface) m_memDC.SelectObject(m_firstSurface);
}

BOOL CQNPopWnd::On_Create(CWnd* parent) {
  return CreateEx(0, PopClass(), u"", WS_POPUP, 0, 0, 0, 0, parent ? parent->m_hWnd : nullptr, nullptr);
}

void CQNPopWnd::PopMessage(const CString& text, CWnd* notify) {
  if (!::IsWindow(m_hWnd)) {
    CWnd* main = AfxGetMainWnd();
    if (!CreateEx(WS_EX_LAYERED | WS_EX_TOPMOST, PopClass(), u"", WS_POPUP | WS_CLIPSIBLINGS, 0, 0, 320, 240,
                  main ? main->m_hWnd : nullptr, nullptr))
      return;
    SetLayeredWindowAttributes(0, kAlpha, LWA_ALPHA);
  }
  // Must follow the creation: OnCreate sets m_notify to the parent, and this replaces it, even
  // with null.
  m_notify = notify;
  // The empty rectangle leaves the size to the skin or, without one, to a fifth of the work area.
  On_PopWnd(text, m_mode, m_position, CRect(0, 0, 0, 0));
}

// Each call starts the show cycle again: a visible window is drawn anew and
// jumps to its new place at the first show step; a hidden one gets a fresh
// drawing surface and starts from its animation's starting place.
void CQNPopWnd::On_PopWnd(const CString& text, int mode, int position, CRect rect) {
  // The day is compared only when a call comes in, so yesterday's rows stay until the first call
  // of the new day, which drops them before its own text is added.
  if (const int today = Today(); today != m_today) {
    m_msgText.Empty();
    m_lines.Clear();
    m_today = today;
  }
  if (!text.IsEmpty()) {
    // The line parser is handed the whole accumulated text, not just the new piece. An empty text
    // adds nothing and shows the existing rows again.
    m_msgText += text;
    m_lines.Follow(m_msgText);
  }
  if (mode) m_mode = mode;
  if (position) m_position = position;

  const CRect work = WorkArea();
  // The size is chosen in the order skin, given rectangle, fifth of the work area: 1920 x 1040
  // without the first two gives 384 x 208.
  CSize size(work.Width() / 5, work.Height() / 5);
  if (m_skinLoaded && m_skinWidth > 0 && m_skinHeight > 0) size = CSize(m_skinWidth, m_skinHeight);
  else if (!rect.IsRectEmpty()) size = rect.Size();
  // Every placement below stores m_remembered, so once one has been made, later calls take their
  // corner from it and the position argument no longer counts. Only the corner is used, as the
  // size is already settled.
  if (!m_remembered.IsRectNull()) {
    rect = m_remembered;
    m_position = POP_POSITION_GIVEN;
  }

  CPoint corner = rect.TopLeft();
  switch (m_position) {
    case POP_POSITION_TOP_LEFT: corner = work.TopLeft(); break;
    case POP_POSITION_BOTTOM_LEFT: corner = CPoint(work.left, work.bottom - size.cy); break;
    case POP_POSITION_TOP_RIGHT: corner = CPoint(work.right - size.cx, work.top); break;
    case POP_POSITION_BOTTOM_RIGHT: corner = CPoint(work.right - size.cx - kBottomRightGap, work.bottom - size.cy); break;
    case POP_POSITION_CENTRE:
      corner = CPoint(work.left + (work.Width() - size.cx) / 2, work.top + (work.Height() - size.cy) / 2);
      break;
    default: break;
  }
  // A shown pop-up whose work area changed (a task bar moved, a monitor
  // went) is brought back inside the new one wherever that area starts.
  if (IsWindowVisible() && m_position == POP_POSITION_GIVEN && work != m_workArea) {
    // The inner min pulls the right edge in and the outer max then guards the left one, so a
    // window wider than the area keeps its left edge visible. With an area from 0 to 1920 and a
    // width of 384, a corner at 1700 moves to 1536.
    corner.x = std::max<int>(std::min<int>(corner.x, work.right - size.cx), work.left);
    corner.y = std::max<int>(std::min<int>(corner.y, work.bottom - size.cy), work.top);
    m_workArea = work;
  }
  m_final = CRect(corner, size);
  m_current = m_final;
  m_remembered = m_final;
  if (!::IsWindow(m_hWnd)) return;  // nothing to show yet: the text and place are kept

  if (IsWindowVisible()) {
    On_Draw(&m_memDC);
  } else {
    // ShowStart and NewSurface both read m_final, and On_Draw needs the new surface in the memory
    // DC, so this order matters.
    m_current = ShowStart();
    NewSurface();
    On_Draw(&m_memDC);
    // Except in mode 6, the window is parked at full size just beyond the origin, 384 x 208 at
    // (-384, -208), until the first show step places it. Mode 6 begins with its small starting
    // rectangle.
    const CRect hiddenAt = m_mode == POP_MODE_GROW ? m_current : CRect(CPoint(-size.cx, -size.cy), size);
    SetWindowPos(nullptr, hiddenAt.left, hiddenAt.top, hiddenAt.Width(), hiddenAt.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // A display or hide tick left over from the previous message would otherwise hide the new one
  // early.
  for (const UINT_PTR id : {kShowTimer, kDisplayTimer, kHideTimer}) KillTimer(id);
  SetTimer(kShowTimer, m_showStep);
}

// Only hides: the window, the day's text and the remembered place survive, so the next On_PopWnd
// can show it again.
void CQNPopWnd::CloseWindow() {
  for (const UINT_PTR id : {kShowTimer, kDisplayTimer, kHideTimer}) KillTimer(id);
  ShowWindow(SW_HIDE);
  m_displaying = false;
}

// Takes ownership of the handle and frees the previous skin first. On null the old width and
// height stay behind, which is why their readers check m_skinLoaded as well.
BOOL CQNPopWnd::TakeSkin(HBITMAP bitmap) {
  m_skin.DeleteObject();
  m_skinLoaded = bitmap != nullptr;
  if (!bitmap) return FALSE;
  m_skin.Attach(bitmap);
  BITMAP bm{};
  m_skin.GetBitmap(&bm);
  m_skinWidth = bm.bmWidth;
  m_skinHeight = bm.bmHeight;
  return TRUE;
}

BOOL CQNPopWnd::SetSkin(UINT bitmapId) { return TakeSkin(LoadBitmap(nullptr, MAKEINTRESOURCE(bitmapId))); }

BOOL CQNPopWnd::SetSkin(LPCTSTR path) {
  return TakeSkin(static_cast<HBITMAP>(LoadImage(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)));
}

// Times are in milliseconds and step is in pixels per tick. A timer already running keeps its
// period; the new step counts from the next tick. A display time of 0 means the pop-up does not
// hide by itself.
void CQNPopWnd::Set_TimerElapse(UINT showStep, UINT displayTime, UINT hideStep, int step) {
  m_showStep = showStep;
  m_displayTime = displayTime;
  m_hideStep = hideStep;
  m_step = step;
}

void CQNPopWnd::Set_Font(LOGFONT* font) {
  if (!font) return;
  auto plain = std::make_unique<CFont>();
  auto underlined = std::make_unique<CFont>();
  plain->CreateFontIndirect(font);
  font->lfUnderline = TRUE;
  underlined->CreateFontIndirect(font);
  // Assigning frees the earlier pair, which m_font and m_underlineFont may still point to, so both
  // pointers are set again right after.
  m_ownFont = std::move(plain);
  m_ownUnderlineFont = std::move(underlined);
  m_font = m_ownFont.get();
  m_underlineFont = m_ownUnderlineFont.get();
}

void CQNPopWnd::Set_Font(CFont* font) {
  if (!font) return;
  LOGFONT lf{};
  font->GetLogFont(&lf);
  // Works on a local copy of the description, so the caller's font is left alone and passing
  // Get_Font() is fine: it is read before it is replaced.
  Set_Font(&lf);
}

void CQNPopWnd::Set_MsgText(const CString& text) {
  m_msgText = text;
  // Without the Clear, rows of the replaced text would remain beside the new ones. The grid shows
  // the change at the next On_Draw.
  m_lines.Clear();
  m_lines.Follow(m_msgText);
}

CSize CQNPopWnd::Get_TextExtent(CDC* dc, const CString& text) {
  CSize size = dc->GetTextExtent(text);
  // The width is that of the whole string measured as one line. A line height of 16 with two "\n"
  // gives 48.
  size.cy *= 1 + static_cast<int>(std::count(text.View().begin(), text.View().end(), u'\n'));
  return size;
}

int CQNPopWnd::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  m_notify = GetParent();
  m_hand = LoadCursor(nullptr, IDC_HAND);
  // Created with no size; On_Draw moves it into the content area.
  if (!m_grid->m_hWnd)
    m_grid->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this, kGridId);
  return 0;
}

// Dragging is polled by a timer instead of capturing the mouse. Both the rectangle and the cursor
// are in screen coordinates, and each drag tick shifts the first by the movement of the second.
void CQNPopWnd::OnLButtonDown(UINT, CPoint) {
  GetWindowRect(&m_remembered);
  GetCursorPos(&m_dragPoint);
  SetTimer(kDragTimer, 10);
}

void CQNPopWnd::OnLButtonUp(UINT, CPoint point) {
  GetWindowRect(&m_remembered);
  GetCursorPos(&m_dragPoint);
  KillTimer(kDragTimer);
  // The IsWindow check covers a notify window that was destroyed while its object lives on.
  // Posting returns before the command is handled.
  if (m_notify && ::IsWindow(m_notify->m_hWnd)) m_notify->PostMessage(WM_COMMAND, CommandAt(point), 0);
}

UINT CQNPopWnd::CommandAt(CPoint point) const {
  // Where rectangles overlap, the one added first wins. PtInRect leaves out the right and bottom
  // edges, so a rectangle from 10 to 30 holds x from 10 to 29.
  const auto hot = std::find_if(m_hotRects.begin(), m_hotRects.end(), [&](const rect_cmd& r) { return r.rect.PtInRect(point); });
  return hot == m_hotRects.end() ? m_defaultCommand : hot->id;
}

BOOL CQNPopWnd::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  if (hitTest != HTCLIENT) return CWnd::OnSetCursor(wnd, hitTest, message);
  ::SetCursor(m_hand);
  return TRUE;
}
