/*
 * Lets the user pick a day in a pop-up calendar that is created on first use and reused. A click
 * arrives as MCN_SELECT, and Enter through PreTranslateMessage; both store m_date and post
 * kAnswerMessage with 1 to the pop-up itself, which then hides and forwards it. Escape and
 * deactivation post 0, which just hides the window. m_notify separates the user's choices from
 * selections made by SetDate.
 */
#include "widgets/controls/PopMonthCalCtrl.h"

#include "platform/base/Clock.h"

IMPLEMENT_DYNAMIC(PopMonthCalCtrl, CWnd)

namespace {

// 9 March 2024 becomes 20240309, so later days compare as larger numbers.
int DateNumber(const SYSTEMTIME& day) { return day.wYear * 10000 + day.wMonth * 100 + day.wDay; }

}  // namespace

PopMonthCalCtrl::PopMonthCalCtrl() : m_calendar(std::make_unique<CMonthCalCtrl>()) {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  m_date = DateNumber(now);
}

PopMonthCalCtrl::~PopMonthCalCtrl() {
  if (m_hWnd) DestroyWindow();
}

int PopMonthCalCtrl::SetDate(int date) {
  const int previous = m_date;
  m_date = date;
  if (m_calendar->m_hWnd) {
    SYSTEMTIME day{};
    day.wYear = static_cast<WORD>(date / 10000);
    // For 20240309 the remainder is 309, which gives month 3 here and day 9 below.
    day.wMonth = static_cast<WORD>(date % 10000 / 100);
    day.wDay = static_cast<WORD>(date % 100);
    // A selection notice arriving during SetCurSel would otherwise post a choice and close the
    // pop-up as it opens.
    m_notify = false;
    m_calendar->SetCurSel(&day);
    m_notify = true;
  }
  return previous;
}

void PopMonthCalCtrl::PopWindow(CPoint point, int date, CWnd* owner) {
  if (!m_hWnd && !PopPicker::Create(*this, owner)) return;
  m_owner = owner;
  const CRect rect = PopPicker::Place(point, CSize(kWidth, kHeight), PopPicker::Bounds(owner), true);
  SetDate(date);
  PopPicker::Show(*this, rect);
  PopPicker::KeepOwnerCaption(owner);
}

bool PopMonthCalCtrl::OnKey(UINT vk) {
  if (vk == VK_ESCAPE) {
    PostMessage(PopPicker::kAnswerMessage, 0, m_date);
    return true;
  }
  SYSTEMTIME day{};
  // When the calendar gives no selection, m_date keeps its value and no answer is posted.
  if (vk != VK_RETURN || !m_calendar->m_hWnd || !m_calendar->GetCurSel(&day)) return false;
  m_date = DateNumber(day);
  PostMessage(PopPicker::kAnswerMessage, 1, m_date);
  return true;
}

BOOL PopMonthCalCtrl::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && m_calendar->m_hWnd && msg->hwnd == m_calendar->m_hWnd)
    OnKey(static_cast<UINT>(msg->wParam));
  return CWnd::PreTranslateMessage(msg);
}

LRESULT PopMonthCalCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      // Created with an empty rectangle; WM_SIZE stretches it over the client area.
      m_calendar->Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(), this, PopPicker::kControlId);
      return result;
    }
    case WM_SIZE: PopPicker::FillClient(*this, *m_calendar); break;
    case WM_SETFOCUS:
      // Passes the focus on so that arrow keys work in the calendar; PreTranslateMessage still
      // sees its Enter and Escape.
      if (m_calendar->m_hWnd) m_calendar->SetFocus();
      break;
    case WM_PAINT:
      PopPicker::PaintFace(*this);
      return 1;
    case WM_ERASEBKGND: return 1;
    case WM_NOTIFY: {
      const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
      if (wParam != PopPicker::kControlId || !hdr || hdr->code != MCN_SELECT) break;
      m_date = DateNumber(reinterpret_cast<const NMSELECT*>(lParam)->stSelStart);
      if (m_notify) PostMessage(PopPicker::kAnswerMessage, 1, m_date);
      break;
    }
    case WM_NCACTIVATE:
      // Hiding after a choice can also deactivate the window. The 0 posted then hides it again and
      // sends the owner nothing.
      if (!wParam) PostMessage(PopPicker::kAnswerMessage, 0, m_date);
      break;
    case WM_KEYDOWN: OnKey(static_cast<UINT>(wParam)); break;
    case PopPicker::kAnswerMessage: PopPicker::Answer(*this, m_owner, wParam, lParam); break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
