/*
 * Keeps a parameter control's fields and its window in step. Setters that affect the geometry
 * store a field and then cause a WM_SIZE, sent at once or posted, and WindowProc answers it with
 * Layout. Layout cuts the client area into title, frame, prompt and content rectangles, then lets
 * _Relayout place a derived class's widgets in the content. Painting reads only these stored
 * rectangles, so it shows the result of the last Layout.
 */
#include "parampanel/param/ParamControlBase.h"

#include <algorithm>

#include "parampanel/common/CalcGDI.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/CDC.h"
#include "widgets/draw/DcStateSaver.h"

namespace {

constexpr int kNarrowestTitledWidth = 91;  // narrower controls show no title row
constexpr int kTitleHeight = 14;
constexpr int kTitleFrameDrop = 7;  // the top line runs through the title's middle
constexpr int kTitledContentTop = 16;
constexpr int kPromptHeight = 21;
constexpr COLORREF kSideLineColor = RGB(85, 85, 85);
constexpr COLORREF kTopLineColor = RGB(85, 85, 0);
constexpr UINT kCaptionFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_LEFT;

}  // namespace

IMPLEMENT_DYNAMIC(ParamControlBase, CWnd)

ParamControlBase::ParamControlBase() : m_varName(u"VAR") {}

// The type id in front of the first bar is not read here, so m_id stays 0 until a derived
// constructor sets it.
ParamControlBase::ParamControlBase(const CString& script) {
  ReadCommonKeys(script);
  ParseValue(script, u"VARNAME", m_varName);
}

// The derived part is already destroyed at this point, so messages sent while the window goes down
// reach this class's WindowProc and no override.
ParamControlBase::~ParamControlBase() { DestroyWindow(); }

CString ParamControlBase::GetControlName() const { return u"参数控件基类"; }

void ParamControlBase::SetTitle(const CString& title, bool showTitle) {
  m_title = title;
  m_showTitle = showTitle;
  if (!m_hWnd) return;
  // The window keeps its size, but the title row may appear or vanish and shift the prompt and
  // content, so the size handling has to run again.
  SendSize();
  Invalidate();
}

void ParamControlBase::SetShowTitle(bool showTitle) {
  m_showTitle = showTitle;
  if (!m_hWnd) return;
  SendSize();
  Invalidate();
}

void ParamControlBase::SetPromptText(const CString& text) {
  m_promptText = text;
  if (m_hWnd) Invalidate();
}

void ParamControlBase::SetPromptWidth(int32_t width) {
  m_promptWidth = width;
  PostSize();
}

void ParamControlBase::SetAnchorTop(bool anchorTop) {
  m_anchorTop = anchorTop;
  // Flags of 15 become 13. Only this setter ties the two fields together; the script keys and
  // ResetStyle store them independently.
  if (anchorTop) m_boxFlags &= ~kSideTop;
  PostSize();
}

void ParamControlBase::SetBoxFlags(int32_t flags) {
  m_boxFlags = flags & 15;
  PostSize();
}

void ParamControlBase::SetBorderFlags(int32_t flags) {
  m_borderFlags = flags & 15;
  PostSize();
}

void ParamControlBase::SetVarName(const CString& name) {
  m_varName = name;
  m_varName.MakeUpper();
}

void ParamControlBase::SendSize() {
  CRect client;
  GetClientRect(&client);
  SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
}

void ParamControlBase::PostSize() {
  if (!m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  // The client area may change before the posted message arrives. Layout therefore asks for it
  // again and does not use the size packed here.
  PostMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
}

// A script's prompt width may be any 32-bit number: the sum wraps as the
// 32-bit arithmetic of the system does.
CSize ParamControlBase::GetFitSize() const {
  int64_t width = int64_t{m_promptWidth} + 2;
  if (m_borderFlags & kSideLeft) width += m_hMargin;
  if (m_borderFlags & kSideRight) width += m_hMargin;
  int height = 23;
  // These heights mirror Layout. Without a top margin, content top 16, prompt height 21 and one
  // pixel below make 38. With the margin, 16 - 7 + 21 + 1 gives the 31 added to it. The default
  // fields need 78 by 47 with a title and 78 by 39 without.
  if (!m_anchorTop && m_showTitle && !m_title.IsEmpty()) height = (m_borderFlags & kSideTop) ? m_vMargin + 31 : 38;
  else if (m_borderFlags & kSideTop) height += m_vMargin;
  if (m_borderFlags & kSideBottom) height += m_vMargin;
  return CSize(static_cast<int32_t>(width), height);
}

void ParamControlBase::Layout() {
  GetClientRect(&m_rcClient);
  if (m_rcClient.Width() <= 0 || m_rcClient.Height() <= 0) return;
  m_rcContent = m_rcClient;
  m_rcContent.DeflateRect(1, 1);
  m_rcFrame = m_rcClient;
  int top = 0;
  int bottom = (m_borderFlags & kSideBottom) ? m_vMargin : 0;
  const bool titleRow =
      !m_anchorTop && m_showTitle && !m_title.IsEmpty() && m_rcClient.Width() >= kNarrowestTitledWidth;
  if (titleRow) {
    m_rcTitle = CRect(m_rcClient.left, m_rcClient.top, m_rcClient.right, m_rcClient.top + kTitleHeight);
    m_rcFrame.top += kTitleFrameDrop;
    m_rcContent.top = m_rcClient.top + kTitledContentTop;
    // The margin counts from the frame's top line, which is already 7 pixels down: a margin of 8
    // adds 1 and puts the content at 17.
    if (m_borderFlags & kSideTop) top = m_vMargin - kTitleFrameDrop;
  } else {
    m_rcTitle.SetRectEmpty();
    if (m_borderFlags & kSideTop) top = m_vMargin;
  }
  const int left = (m_borderFlags & kSideLeft) ? m_hMargin : 0;
  const int right = (m_borderFlags & kSideRight) ? m_hMargin : 0;
  m_rcContent.DeflateRect(left, top, right, bottom);
  // The 64-bit sum keeps a huge prompt width from overflowing before it is capped. With the
  // default fields the prompt runs from 9 to 69 and the content starts at 77.
  const int64_t promptRight = std::min<int64_t>(int64_t{m_rcContent.left} + m_promptWidth, m_rcContent.right);
  m_rcPrompt = CRect(m_rcContent.left, m_rcContent.top, static_cast<int>(promptRight), m_rcContent.top + kPromptHeight);
  m_rcContent.left = std::min(m_rcPrompt.right + m_hMargin, m_rcContent.right);
  _Relayout();
}

void ParamControlBase::_Relayout() {}

void ParamControlBase::_NotifyDataChanged() {
  if (!m_hWnd) return;
  const HWND parent = ::GetParent(m_hWnd);
  // The send is synchronous, so the new value must be stored before this is called: the parent may
  // read it while handling the message.
  if (parent) ::SendMessage(parent, WM_PARAM_DATA_CHANGED, 2, reinterpret_cast<LPARAM>(m_hWnd));
}

void ParamControlBase::Paint() {
  CPaintDC dc(this);
  _DrawClient(dc);
}

void ParamControlBase::_DrawClient(CDC& dc) {
  if (m_rcClient.IsRectEmpty()) return;
  dc.FillSolidRect(&m_rcClient, m_backColor);
  const CRect& frame = m_rcFrame;
  if (frame.Width() > 1 && frame.Height() > 1) {
    if (m_boxFlags & kSideLeft) dc.FillSolidRect(frame.left, frame.top, 1, frame.Height(), kSideLineColor);
    if (m_boxFlags & kSideTop) dc.FillSolidRect(frame.left, frame.top, frame.Width(), 1, kTopLineColor);
    if (m_boxFlags & kSideRight) dc.FillSolidRect(frame.right - 1, frame.top, 1, frame.Height(), kSideLineColor);
    if (m_boxFlags & kSideBottom) dc.FillSolidRect(frame.left, frame.bottom - 1, frame.Width(), 1, kSideLineColor);
  }
  DcStateSaver saver(&dc);
  dc.SelectObject(CalcGDI::Font());
  dc.SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
  dc.SetBkMode(TRANSPARENT);
  if (!m_rcTitle.IsRectEmpty()) {
    // The band interrupts the top line where the title runs.
    const int textWidth = dc.GetTextExtent(m_title).cx;
    // The 18 is the offset 8 plus a padding of 5 on both sides. A text 48 wide gets a band from 8
    // to 66 and is drawn from 13 to 61; longer titles stop 26 short of the right edge and end in
    // an ellipsis.
    CRect band(m_rcTitle.left + 8, m_rcTitle.top, std::min(m_rcTitle.left + 18 + textWidth, m_rcTitle.right - 26),
               m_rcTitle.bottom);
    dc.FillSolidRect(&band, m_backColor);
    band.DeflateRect(5, 0);
    dc.DrawText(m_title, &band, kCaptionFormat);
  }
  if (m_rcPrompt.Width() >= 1 && m_rcPrompt.Height() >= 1) {
    CRect prompt = m_rcPrompt;
    dc.DrawText(m_promptText, &prompt, kCaptionFormat);
  }
}

LRESULT ParamControlBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      Layout();
      return result;
    }
    case WM_PAINT: Paint(); return 0;
    // Reporting the background as erased avoids flicker, as _DrawClient fills the whole client
    // area itself.
    case WM_ERASEBKGND: return 1;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
