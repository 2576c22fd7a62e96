/*
 * Turns window messages into layout, painting and fund changes for a chart and two panels that
 * show the same fund. Creation makes the child windows and gives them the starting fund, a size
 * change divides the client area among them, and a show-security message looks the id up, saves it
 * to the user's settings and passes it to all three. m_fundId is the state these paths share. The
 * layout needs the child windows to exist, which the WM_SIZE branch checks before it calls it.
 */
#include "marketview/frame/FundChartFrame.h"

#include <algorithm>

#include "data/securities/DataLayer.h"
#include "data/securities/Security.h"
#include "marketview/navchart/FundKChartWnd.h"
#include "marketview/panels/BaseInfoWnd.h"
#include "marketview/panels/HQInfoWnd.h"
#include "platform/base/PrivateProfile.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CWinThread.h"
#include "profile/SystemPath.h"

namespace Qn::MarketView {

namespace chartframe {

constexpr DWORD kChildStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
constexpr const char16_t* kSection = u"FundChart";
constexpr const char16_t* kKey = u"CurrentFundId";

CString SettingsFile() { return Qn::Core::SystemPath::GetInstance()->GetUserPath() + u"\\User.ini"; }

}  // namespace chartframe

IMPLEMENT_DYNAMIC(FundChartFrame, CWnd)

FundChartFrame::FundChartFrame(int32_t fundId)
    : m_chart(std::make_unique<FundKChartWnd>()),
      m_basePanel(std::make_unique<BaseInfoWnd>()),
      m_quotePanel(std::make_unique<HQInfoWnd>()),
      m_fundId(fundId) {}

// Defined here because the header only forward-declares the child classes, and deleting them needs
// their full types. The panels go first and the chart last, before the base window is destroyed.
FundChartFrame::~FundChartFrame() {
  m_basePanel.reset();
  m_quotePanel.reset();
  m_chart.reset();
}

int32_t FundChartFrame::ReadCurrentFund() {
  return static_cast<int32_t>(
      ::GetPrivateProfileInt(chartframe::kSection, chartframe::kKey, kDefaultFundId, chartframe::SettingsFile()));
}

void FundChartFrame::SaveCurrentFund() {
  // 0 means no fund, and writing it would overwrite the user's last choice.
  if (m_fundId == 0)
    return;
  CString value;
  value.Format(u"%d", m_fundId);
  ::WritePrivateProfileString(chartframe::kSection, chartframe::kKey, value, chartframe::SettingsFile());
}

// PtInRect leaves out the right and bottom edges, so a point on the border of two adjoining
// buttons belongs to one of them.
int FundChartFrame::_PointIn(POINT point) const {
  for (size_t i = 0; i < m_captionButtons.size(); ++i)
    if (m_captionButtons[i].PtInRect(point))
      return static_cast<int>(i);
  return -1;
}

LRESULT FundChartFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      // The base class handles the creation first; the children are then made with this window as
      // their parent.
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      OnCreateChildren();
      return result;
    }
    case WM_SIZE: {
      // A size message can arrive while the window is still being created, when the children have
      // no handles to move.
      const bool ready = m_chart->m_hWnd && m_basePanel->m_hWnd && m_quotePanel->m_hWnd;
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      if (ready)
        OnSize();
      return result;
    }
    case WM_PAINT:
      OnPaint();
      return 1;
    case WM_ERASEBKGND:
      // Reports the background as erased. OnPaint fills the whole client area itself, so a
      // separate erase would only flicker.
      return 1;
    case WM_LBUTTONDOWN:
      // The macros keep the sign of the coordinates, which a plain LOWORD would lose.
      OnLButtonDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      break;
    case WM_SHOW_SECURITY:
      OnShowSecurity(wParam);
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void FundChartFrame::OnCreateChildren() {
  // The children start with no area; the next WM_SIZE places them. A child gets the fund only if
  // its window was created and the id is above 0.
  const CRect empty;
  if (m_chart->Create(nullptr, nullptr, chartframe::kChildStyle, empty, this, kChartId) && m_fundId > 0)
    m_chart->SetFund(m_fundId);
  if (m_basePanel->Create(nullptr, nullptr, chartframe::kChildStyle, empty, this, kBasePanelId) && m_fundId > 0)
    m_basePanel->SetFundId(m_fundId);
  if (m_quotePanel->Create(nullptr, nullptr, chartframe::kChildStyle, empty, this, kQuotePanelId) && m_fundId > 0)
    m_quotePanel->SetFundId(m_fundId);
  if (HWND parent = ::GetParent(m_hWnd))
    ::SendMessage(parent, WM_SET_FRAME_CAPTION, kFundChartCommand, 0);
}

void FundChartFrame::OnSize() {
  CRect client;
  GetClientRect(&client);
  // A minimised window has no client area, and the last layout stays as it was.
  if (client.Width() == 0 || client.Height() == 0)
    return;
  // In a window lower than the caption height the caption takes what there is and does not reach
  // below the client area.
  const int captionBottom = std::min(client.bottom, client.top + kCaptionHeight);
  m_captionRect = CRect(client.left, client.top, client.right, captionBottom);
  m_chartRect = CRect(client.left, captionBottom, client.right - kColumnWidth, client.bottom);
  // Leaves one row free above and below the chart, where OnPaint draws its two lines; without the
  // inset the chart would cover them.
  m_chart->MoveWindow(m_chartRect.left, m_chartRect.top + 1, m_chartRect.Width(), m_chartRect.Height() - 2);
  // An odd height gives the quote panel the extra row.
  const int half = (client.bottom - client.top) / 2;
  // A height of 501 gives half 250: the quote panel covers rows 0 to 250 and the other panel 251
  // to 500. With 500 the quote panel ends at row 249, the other starts at 251, and row 250 stays
  // free between them.
  m_quoteRect = CRect(client.right - kColumnWidth, client.top, client.right, client.bottom - half);
  m_baseRect = CRect(client.right - kColumnWidth, client.top + half + 1, client.right, client.bottom);
  m_quotePanel->MoveWindow(&m_quoteRect, TRUE);
  m_basePanel->MoveWindow(&m_baseRect, TRUE);
  m_quotePanel->Invalidate();
  m_basePanel->Invalidate();
}

void FundChartFrame::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, RGB(0, 0, 0));
  dc.FillSolidRect(client.left, client.top + kCaptionHeight, client.Width(), 1, kLineColor);
  dc.FillSolidRect(client.left, client.bottom - 1, client.Width(), 1, kLineColor);
  // The caption buttons would follow here; the command list is never filled.
}

void FundChartFrame::OnLButtonDown(POINT point) {
  const int button = _PointIn(point);
  // The button index is also the index into the command list, so it is checked against that list
  // too.
  if (button < 0 || button >= static_cast<int>(m_captionCommands.size()))
    return;
  if (CWnd* main = AfxGetMainWnd())
    main->PostMessage(WM_OPEN_COMMAND_FOR_SECURITY, static_cast<WPARAM>(m_captionCommands[button]), m_fundId);
}

void FundChartFrame::OnShowSecurity(WPARAM securityId) {
  // The message carries an id: a posted message holds no object.
  const int32_t id = static_cast<int32_t>(securityId);
  if (id == 0)
    return;
  Qn::Data::Security* security = GetSecurity(id);
  // An unknown id or a security that is not a fund changes nothing, and the fund on show stays.
  if (!security || security->GetId() == 0 || !security->IsFund())
    return;
  m_fundId = security->GetId();
  SaveCurrentFund();
  m_chart->SetFund(m_fundId);
  m_basePanel->SetFundId(m_fundId);
  m_quotePanel->SetFundId(m_fundId);
  // The fund is handed over even without windows; only the repaint needs a handle.
  if (m_basePanel->m_hWnd)
    m_basePanel->Invalidate();
  if (m_quotePanel->m_hWnd)
    m_quotePanel->Invalidate();
}

}  // namespace Qn::MarketView
