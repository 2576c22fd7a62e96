/*
 * Runs a strip of child controls: it places them on WM_SIZE and turns their messages into messages
 * to the parent. The children's windows are made after the base class accepts WM_CREATE; until
 * then both getters answer true and sizing is left to the base class.
 */
#include "screener/frames/StatusBarWnd.h"

#include <algorithm>

#include "parampanel/common/CalcGDI.h"
#include "platform/mfc/CDC.h"
#include "screener/frames/CalcFrameMessages.h"
#include "screener/frames/CalcPanel.h"

namespace Qn::Screener {

IMPLEMENT_DYNAMIC(StatusBarWnd, CWnd)

StatusBarWnd::StatusBarWnd()
    : m_titleParamBox(std::make_unique<CButton>()),
      m_includeStBox(std::make_unique<CButton>()),
      m_progress(std::make_unique<CalcProgressWnd>()) {}

StatusBarWnd::~StatusBarWnd() {
  // The children go with the bar's window, before their objects.
  if (m_hWnd) DestroyWindow();
}

// The box means "hide", so the answer is the reverse of its check mark.
bool StatusBarWnd::GetShowParam() const {
  return !::IsWindow(m_titleParamBox->m_hWnd) || m_titleParamBox->GetCheck() != BST_CHECKED;
}

bool StatusBarWnd::GetIncludeST() const {
  return !::IsWindow(m_includeStBox->m_hWnd) || m_includeStBox->GetCheck() == BST_CHECKED;
}

void StatusBarWnd::OnCreateChildren() {
  const CRect none(0, 0, 0, 0);
  if (m_titleParamBox->Create(u"隐藏标题参数", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, none, this, kTitleParamBoxId))
    m_titleParamBox->SetFont(CalcGDI::Font());
  // Hidden: the choice stays "include ST" for the life of the bar.
  if (m_includeStBox->Create(u"包含ST股", WS_CHILD | BS_AUTOCHECKBOX, none, this, kIncludeStBoxId)) {
    m_includeStBox->SetFont(CalcGDI::Font());
    m_includeStBox->SetCheck(BST_CHECKED);
  }
  m_progress->Create(nullptr, nullptr, kCalcChildStyle, none, this, kProgressId);
}

void StatusBarWnd::Layout() {
  CRect client;
  GetClientRect(&client);
  if (::IsWindow(m_titleParamBox->m_hWnd))
    m_titleParamBox->MoveWindow(client.left, client.top, kBoxWidth, kRowHeight);
  // With the left edge at 0, a width of 600 gives max(192, 294) = 294 and the full 306 pixels; a
  // width of 400 gives max(192, 94) = 192 and 208 pixels.
  const int left = std::max(client.left + kProgressLeft, client.right - kProgressWidth);
  m_progress->MoveWindow(left, client.top, client.right - left, kRowHeight);
}

LRESULT StatusBarWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      if (result != -1) OnCreateChildren();
      return result;
    }
    case WM_SIZE:
      // The progress strip's window is made last, so a size message that comes before it exists
      // goes to the base class alone.
      if (!::IsWindow(m_progress->m_hWnd)) break;
      CWnd::WindowProc(message, wParam, lParam);
      Layout();
      return 0;
    case WM_PAINT:
      PaintCalcPanel(*this);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_COMMAND: {
      // A zero high word is BN_CLICKED; other notifications go to the base class.
      if (HIWORD(wParam) != 0) break;
      const UINT id = LOWORD(wParam);
      const UINT command = id == kTitleParamBoxId  ? CMD_TOGGLE_TITLE_PARAMS
                           : id == kIncludeStBoxId ? CMD_TOGGLE_INCLUDE_ST
                                                   : 0;
      const HWND parent = ::GetParent(m_hWnd);
      if (command == 0 || !::IsWindow(parent)) break;
      // The parent gets a command with lParam 0, as from a menu, instead of the child's own id.
      return ::SendMessage(parent, WM_COMMAND, command, 0);
    }
    case WM_CALC_CANCEL: {
      const HWND parent = ::GetParent(m_hWnd);
      if (!::IsWindow(parent)) break;
      // The sender gets the parent's own result back.
      return ::SendMessage(parent, message, wParam, lParam);
    }
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

}  // namespace Qn::Screener
