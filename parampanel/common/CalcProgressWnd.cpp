/*
 * Shows the state of a long calculation in a strip and carries the user's cancel back to it. The
 * calculation calls a StartProgress overload, moves the position or prompt, polls IsCancel and
 * ends with StopProgress. The setters change fields and then call Refresh, which updates the
 * button and invalidates the window; Paint later draws from those fields. SetCurPos also pumps
 * messages, so painting and a button click can happen inside that call.
 */
#include "parampanel/common/CalcProgressWnd.h"

#include <algorithm>

#include "core/ui/ProgressPump.h"
#include "parampanel/common/CalcGDI.h"
#include "platform/base/Clock.h"
#include "platform/gui/SystemMetrics.h"
#include "widgets/draw/DcStateSaver.h"

namespace {

constexpr int kButtonWidth = 60;
constexpr int kButtonHeight = 21;
constexpr int kButtonGap = 6;
constexpr int kStripHeight = 21;
// Width kept free at the right end for the elapsed time; DrawContent and the timer's partial
// repaint must use the same value.
constexpr int kTimeWidth = 102;
constexpr int kTextMargin = 6;
constexpr UINT kRefreshPeriod = 500;
constexpr COLORREF kClientColor = RGB(212, 208, 200);
constexpr UINT kTextFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;

}  // namespace

IMPLEMENT_DYNAMIC(CalcProgressWnd, CWnd)

CalcProgressWnd::CalcProgressWnd()
    : m_cancelButton(std::make_unique<CButton>()), m_promptColor(::GetSysColor(COLOR_WINDOWTEXT)) {}

// Destroys the window while m_cancelButton still exists. In the base destructor that member would
// already be gone, although its window is a child of this one.
CalcProgressWnd::~CalcProgressWnd() { DestroyWindow(); }

void CalcProgressWnd::StartProgress(const CString& prompt, bool cancelValid, bool showTimer) {
  // Must run before m_rangeMode changes, because StopProgress looks at the old mode to decide
  // whether a timer has to be killed.
  StopProgress(CString());
  // With an empty range SetCurPos keeps the position at 0 but still pumps messages.
  m_lower = m_upper = m_pos = 0;
  m_showTimer = showTimer;
  m_startTick = m_stopTick = ::GetTickCount();
  m_rangeMode = true;
  m_prompt = prompt;
  m_cancelValid = cancelValid;
  m_cancelRequested = false;
  m_inProgress = true;
  if (m_hWnd) SetTimer(kRefreshTimer, kRefreshPeriod);
  Refresh();
}

void CalcProgressWnd::StartProgress(int lower, int upper, const CString& prompt, bool cancelValid) {
  if (lower >= upper) return;
  StopProgress(CString());
  m_startTick = m_stopTick = ::GetTickCount();
  m_rangeMode = false;
  m_prompt = prompt;
  m_cancelValid = cancelValid;
  m_lower = lower;
  m_upper = upper;
  m_pos = lower;
  m_cancelRequested = false;
  m_inProgress = true;
  Refresh();
}

void CalcProgressWnd::SetPrompt(const CString& prompt) {
  m_prompt = prompt;
  Refresh();
}

void CalcProgressWnd::SetCurPos(int pos, const CString& prompt) {
  // Stored directly instead of through SetPrompt, so that text and position share one Refresh.
  m_prompt = prompt;
  SetCurPos(pos);
}

void CalcProgressWnd::SetCurPos(int pos) {
  // In a range of 0 to 200 a position of 250 becomes 200. The clamp needs lower <= upper, which
  // both StartProgress overloads ensure.
  m_pos = std::clamp(pos, m_lower, m_upper);
  Refresh();
  // Message handlers run inside this call, so the progress state, above all the cancel flag, may
  // differ when it returns.
  Qn::Core::PumpProgressMessages(m_hWnd);
}

void CalcProgressWnd::StepProgress(int step, const CString& prompt) {
  if (step == 0) SetPrompt(prompt);
  else SetCurPos(m_pos + step, prompt);
}

void CalcProgressWnd::StepProgress(int step) {
  if (step != 0) SetCurPos(m_pos + step);
}

// Sets the prompt even when nothing is running. Ending a progress also clears the cancel request,
// so a caller must ask IsCancel before it stops.
void CalcProgressWnd::StopProgress(const CString& prompt) {
  m_prompt = prompt;
  if (m_inProgress) {
    if (m_rangeMode && m_hWnd) KillTimer(kRefreshTimer);
    m_inProgress = false;
    m_cancelRequested = false;
    m_stopTick = ::GetTickCount();
  }
  Refresh();
}

DWORD CalcProgressWnd::GetTimerCount() const {
  // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 gives 32
  // ms.
  return (m_inProgress ? ::GetTickCount() : m_stopTick) - m_startTick;
}

template <typename T>
void CalcProgressWnd::Change(T& field, T value) {
  if (field == value) return;
  // Stored before Refresh, which reads m_cancelValid to enable the button.
  field = value;
  Refresh();
}

void CalcProgressWnd::SetCancelValid(bool valid) { Change(m_cancelValid, valid); }
void CalcProgressWnd::SetRangeMode(bool rangeMode) { Change(m_rangeMode, rangeMode); }
void CalcProgressWnd::SetShowTimer(bool show) { Change(m_showTimer, show); }
void CalcProgressWnd::SetShowPrompt(bool show) { Change(m_showPrompt, show); }
void CalcProgressWnd::SetBackgroundColor(COLORREF color) { Change(m_backgroundColor, color); }
void CalcProgressWnd::SetBarColor(COLORREF color) { Change(m_barColor, color); }
void CalcProgressWnd::SetPromptColor(COLORREF color) { Change(m_promptColor, color); }

void CalcProgressWnd::Refresh() {
  if (m_cancelButton->m_hWnd) m_cancelButton->EnableWindow(m_inProgress && m_cancelValid);
  if (m_hWnd) Invalidate(TRUE);
}

LRESULT CalcProgressWnd::OnCreateStrip(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CWnd::WindowProc(WM_CREATE, wParam, lParam);
  if (m_cancelButton->Create(u"取消", WS_CHILD | WS_VISIBLE, CRect(), this, kCancelButtonId)) {
    m_cancelButton->SetFont(CalcGDI::Font(), TRUE);
    // A progress may have started before the window existed, when Refresh had no button to update.
    m_cancelButton->EnableWindow(m_inProgress && m_cancelValid);
  }
  return result;
}

// The button at the right, the strip left of it, both centred vertically.
void CalcProgressWnd::PlaceStrip() {
  CRect client;
  GetClientRect(&client);
  // A client area 400 wide and 27 high gives top 3, a button from x = 340 and a strip from 0 to
  // 334.
  const int top = client.top + (client.Height() - kStripHeight) / 2;
  m_cancelButton->MoveWindow(client.right - kButtonWidth, top, kButtonWidth, kButtonHeight, TRUE);
  m_strip = CRect(client.left, top, client.right - kButtonWidth - kButtonGap, top + kStripHeight);
}

void CalcProgressWnd::Paint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, kClientColor);
  dc.Draw3dRect(&m_strip, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_WINDOW));
  CRect inner = m_strip;
  inner.DeflateRect(1, 1);
  DrawContent(dc, inner);
}

void CalcProgressWnd::DrawContent(CDC& dc, const CRect& inner) {
  dc.FillSolidRect(&inner, m_backgroundColor);
  DcStateSaver saver(&dc);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(m_promptColor);
  dc.SelectObject(CalcGDI::Font());
  CRect prompt(inner.left + kTextMargin, inner.top, inner.right - kTextMargin, inner.bottom);
  if (m_rangeMode && m_showTimer) {
    // An inner width of 300 leaves the prompt everything up to x = 198, so a long prompt ends in
    // an ellipsis before the time.
    prompt.right = inner.right - kTimeWidth;
    dc.DrawText(m_prompt, &prompt, kTextFormat | DT_LEFT);
    CRect time(inner.right - kTimeWidth + kTextMargin, inner.top, inner.right - kTextMargin, inner.bottom);
    const DWORD elapsed = ::GetTickCount() - m_startTick;
    dc.DrawText(FormatString(u"用时:%5.1f", elapsed * 0.001), &time, kTextFormat | DT_RIGHT);
    return;
  }
  dc.DrawText(m_prompt, &prompt, kTextFormat | DT_LEFT);
  if (m_rangeMode) return;
  const int span = m_upper - m_lower;
  // An empty range gives 0 instead of a division by zero. For a range of 0 to 200, position 50
  // gives 0.25, which is 75 pixels of a 300-pixel strip.
  const double fraction = span > 0.01 ? static_cast<double>(m_pos - m_lower) / span : 0.0;
  CRect bar = inner;
  bar.right = inner.left + static_cast<int>(fraction * inner.Width());
  // Comes after the text, so that the prompt is inverted together with its background and stays
  // readable under the bar.
  dc.InvertRect(&bar);
}

void CalcProgressWnd::OnCancelCommand(WPARAM wParam) {
  if (HIWORD(wParam) != BN_CLICKED || LOWORD(wParam) != kCancelButtonId || !m_inProgress) return;
  // Only records the wish: the progress runs on until the calculation sees IsCancel and stops. The
  // message to the parent is posted, so its handler does not run inside this one.
  m_cancelRequested = true;
  const HWND parent = ::GetParent(m_hWnd);
  if (parent && ::IsWindow(parent))
    ::PostMessage(parent, WM_CALC_CANCEL, static_cast<WPARAM>(m_pos), reinterpret_cast<LPARAM>(m_hWnd));
}

LRESULT CalcProgressWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: return OnCreateStrip(wParam, lParam);
    case WM_SIZE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      // Sizing can come before the button exists, and PlaceStrip moves the button.
      if (m_cancelButton->m_hWnd) PlaceStrip();
      return result;
    }
    case WM_PAINT: Paint(); return 1;
    // Paint fills the whole client area itself, so erasing first would only add flicker.
    case WM_ERASEBKGND: return 1;
    case WM_COMMAND: OnCancelCommand(wParam); break;
    case WM_TIMER:
      if (wParam == kRefreshTimer) {
        // Invalidates just the time column, which spares the prompt a redraw at every tick.
        CRect time(m_strip.right - kTimeWidth + kTextMargin, m_strip.top, m_strip.right - kTextMargin, m_strip.bottom);
        InvalidateRect(&time, TRUE);
      }
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
