/*
 * Lets the user pick a time of day in a pop-up that is created on first use and then hidden and
 * shown again. PopWindow creates the window, whose WM_CREATE makes the spinner, then sets the time
 * and shows it. Enter, Escape and deactivation each post kAnswerMessage to the pop-up itself, and
 * PopPicker::Answer then hides it and passes on a choice.
 */
#include "widgets/controls/PopDateTimeCtrl.h"

#include "platform/base/Clock.h"

IMPLEMENT_DYNAMIC(PopDateTimeCtrl, CWnd)

PopDateTimeCtrl::PopDateTimeCtrl() : m_picker(std::make_unique<CDateTimeCtrl>()) {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  // Hours times 100 plus minutes: 9:05 is 905 and 14:30 is 1430.
  m_time = now.wHour * 100 + now.wMinute;
}

PopDateTimeCtrl::~PopDateTimeCtrl() {
  if (m_hWnd) DestroyWindow();
}

int PopDateTimeCtrl::SetTime(int time) {
  const int previous = m_time;
  m_time = time;
  if (m_picker->m_hWnd) {
    SYSTEMTIME t{};
    // The spinner takes a whole SYSTEMTIME, so today's date fills the fields that the time does
    // not set.
    GetLocalTime(&t);
    t.wHour = static_cast<WORD>(time / 100);
    t.wMinute = static_cast<WORD>(time % 100);
    t.wSecond = 0;
    t.wMilliseconds = 0;
    m_picker->SetTime(&t);
  }
  return previous;
}

void PopDateTimeCtrl::PopWindow(CPoint point, int time, CWnd* owner) {
  if (!m_hWnd && !PopPicker::Create(*this, owner)) return;
  m_owner = owner;
  const CRect rect = PopPicker::Place(point, CSize(kWidth, kHeight), PopPicker::Bounds(owner), false);
  // Comes after Create, because before that there is no spinner to receive the time.
  SetTime(time);
  PopPicker::Show(*this, rect);
  PopPicker::KeepOwnerCaption(owner);
}

bool PopDateTimeCtrl::ReadPicker(int& time) const {
  SYSTEMTIME t{};
  // The result is narrowed to a signed 32-bit value before the comparison with GDT_VALID. On
  // failure the caller's time is left unchanged.
  if (!m_picker->m_hWnd || static_cast<LRESULT>(static_cast<int32_t>(m_picker->GetTime(&t))) != GDT_VALID)
    return false;
  time = t.wHour * 100 + t.wMinute;
  return true;
}

bool PopDateTimeCtrl::OnKey(UINT vk) {
  if (vk == VK_ESCAPE) {
    PostMessage(PopPicker::kAnswerMessage, 0, m_time);
    return true;
  }
  if (vk != VK_RETURN || !ReadPicker(m_time)) return false;
  PostMessage(PopPicker::kAnswerMessage, 1, m_time);
  return true;
}

BOOL PopDateTimeCtrl::PreTranslateMessage(MSG* msg) {
  // Keys go to the focused spinner and not to this window's WindowProc, so they are caught here.
  // The message still goes on to the spinner afterwards.
  if (msg->message == WM_KEYDOWN && m_picker->m_hWnd && msg->hwnd == m_picker->m_hWnd)
    OnKey(static_cast<UINT>(msg->wParam));
  return CWnd::PreTranslateMessage(msg);
}

LRESULT PopDateTimeCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      m_picker->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | DTS_TIMEFORMAT, CRect(), this, PopPicker::kControlId);
      return result;
    }
    case WM_SIZE: PopPicker::FillClient(*this, *m_picker); break;
    case WM_PAINT:
      PopPicker::PaintFace(*this);
      return 1;
    case WM_ERASEBKGND: return 1;
    case WM_NCACTIVATE:
      // A zero wParam means the window is losing activation. The spinner's time is kept in m_time,
      // and the posted 0 closes the pop-up without telling the owner.
      if (!wParam) {
        ReadPicker(m_time);
        PostMessage(PopPicker::kAnswerMessage, 0, m_time);
      }
      break;
    case WM_KEYDOWN: OnKey(static_cast<UINT>(wParam)); break;
    case PopPicker::kAnswerMessage: PopPicker::Answer(*this, m_owner, wParam, lParam); break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
