// The strip as a window: its controls and cells, their layout, painting, the
// messages it handles, and the totals.
#include "portfolio/windows/frame/AMInfoWnd.h"

#include <algorithm>
#include <iterator>

#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/CDC.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/windows/PortfolioMessages.h"
#include "widgets/draw/DcStateSaver.h"
#include "widgets/draw/GDIResource.h"
#include "widgets/draw/MemDC.h"

namespace Qn::AM::UI {

namespace {

constexpr COLORREF kStripColor = RGB(237, 237, 237);
constexpr COLORREF kTotalTextColor = RGB(68, 68, 180);

// Label i stands beside field i, which shows m_totals[i], so this order must match the indices
// that ComputeTotals writes to.
constexpr const WCHAR* kTotalLabels[AMInfoWnd::kTotalCount] = {u"资产:",   u"现金:",   u"基金:", u"利息:",
                                                               u"总盈亏:", u"已实现:", u"浮动:"};

// Where each cell goes, from the client area shrunk by 2 pixels: its row, its
// left edge, its label's width and its own width. The totals sit in a grid
// whose columns are a cell and a 4-pixel gap apart.
struct CellPlace {
  int row;
  int left;
  int labelWidth;
  int width;
};
constexpr int kRowHeight = 16;
// A row of 16 pixels and a gap of 10.
constexpr int kRowStep = 26;
constexpr int kWideTotal = 165;
constexpr int kNarrowTotal = 150;
// The columns start at 176, 345, 514 and 668, each being the one before plus its cell width and
// the gap of 4.
constexpr int kTotalColumn1 = 176;
constexpr int kTotalColumn2 = kTotalColumn1 + kWideTotal + 4;
constexpr int kTotalColumn3 = kTotalColumn2 + kWideTotal + 4;
constexpr int kTotalColumn4 = kTotalColumn3 + kNarrowTotal + 4;
// Entry i places m_cells[i], so the order follows CreateControls: the user list, the account list,
// then the seven totals, four in the upper row and three in the lower.
constexpr CellPlace kCellPlaces[] = {
    {0, 0, 60, 170},                         {1, 0, 60, 170},
    {0, kTotalColumn1, 55, kWideTotal},      {0, kTotalColumn2, 55, kWideTotal},
    {0, kTotalColumn3, 40, kNarrowTotal},    {0, kTotalColumn4, 40, kNarrowTotal},
    {1, kTotalColumn1, 55, kWideTotal},      {1, kTotalColumn2, 55, kWideTotal},
    {1, kTotalColumn3, 40, kNarrowTotal},
};

// A total that rounds to zero prints "0.00", never "-0.00": a holding quoted
// at its buy price is worth a hair less than it cost once the float quote
// meets the double price.
CString TotalText(double value) {
  const CString text = FormatString(u"%.2f", value);
  // A value of -0.004 prints as "-0.00" and is replaced; -0.006 prints as "-0.01" and keeps its
  // sign.
  return text == u"-0.00" ? CString(u"0.00") : text;
}

}  // namespace

LRESULT AMInfoWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      if (result == -1) return result;
      // The order matters: the lists need their controls, and the totals are shown in fields made
      // here.
      CreateControls();
      ReloadLists();
      UpdateTotals();
      return result;
    }
    case WM_SIZE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      Layout();
      return result;
    }
    case WM_PAINT: Paint(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_TIMER:
      // Other timers go to the base class.
      if (wParam != kTotalsTimer) break;
      OnTotalsTimer();
      return 0;
    case WM_CLOSE: KillTimer(kTotalsTimer); break;
    case WM_COMMAND:
      // Of the notifications the controls send, only a changed selection in one of the two lists
      // is handled here.
      if (HIWORD(wParam) != CBN_SELCHANGE) break;
      if (LOWORD(wParam) == kUserListId) {
        OnUserSelChange();
        return 0;
      }
      if (LOWORD(wParam) == kAccountListId) {
        OnAccountSelChange();
        return 0;
      }
      break;
    case WM_AM_RELOAD_LISTS: ReloadLists(); return 0;
    case WM_AM_UPDATE_TOTALS: UpdateTotals(); return 0;
    case WM_AM_REAPPLY_ACCOUNT: OnAccountSelChange(); return 0;
    default: break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void AMInfoWnd::CreateControls() {
  constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST;
  if (m_userList.Create(kListStyle, CRect(), this, kUserListId)) {
    m_userList.SetFont(GDIResource::Font());
    AddCell(u"当前用户:", DT_LEFT, &m_userList);
  }
  if (m_accountList.Create(kListStyle, CRect(), this, kAccountListId)) {
    m_accountList.SetFont(GDIResource::Font());
    AddCell(u"当前帐户:", DT_LEFT, &m_accountList);
  }
  // Field i gets the control id kFirstTotalId + i and the label with the same index. A field that
  // could not be created gets no cell.
  for (int i = 0; i < kTotalCount; ++i) {
    CDrawtext& field = m_totalFields[static_cast<size_t>(i)];
    if (!field.Create(u"", WS_CHILD | WS_VISIBLE | WS_GROUP, CRect(), this, kFirstTotalId + i)) continue;
    field.ModifyStyleEx(0, WS_EX_STATICEDGE);
    field.textColor = kTotalTextColor;
    field.format = DT_RIGHT;
    AddCell(kTotalLabels[i], DT_RIGHT, &field);
  }
}

// The cell keeps a plain pointer to the control, which is a member of this window.
void AMInfoWnd::AddCell(const WCHAR* label, UINT labelFormat, CWnd* control) {
  HeadItem& cell = m_cells.emplace_back();
  cell.label = label;
  cell.labelFormat = labelFormat;
  cell.control = control;
}

void AMInfoWnd::Layout() {
  CRect client;
  GetClientRect(&client);
  client.DeflateRect(2, 2);
  // Bounded by both the cells and the table, so neither is read past its end.
  const size_t placed = std::min(m_cells.size(), std::size(kCellPlaces));
  for (size_t i = 0; i < placed; ++i) {
    const CellPlace& place = kCellPlaces[i];
    const int left = client.left + place.left;
    const int top = client.top + place.row * kRowStep;
    const CRect cell(left, top, left + place.width, top + kRowHeight);
    // The label ends and the control begins here. The cash cell, for example, starts at x 347,
    // splits at 402 and ends at 512, counting the 2-pixel inset.
    const int split = left + place.labelWidth;
    m_cells[i].SetRects(cell, CRect(left, top, split, cell.bottom), CRect(split, top, cell.right, cell.bottom));
  }
}

void AMInfoWnd::Paint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  {
    Qn::UI::MemDC dc(&paint, client, ::GetSysColor(COLOR_BTNFACE));
    DcStateSaver saved(&dc);
    dc.SelectObject(GDIResource::Font());
    dc.FillSolidRect(client, kStripColor);
    for (HeadItem& cell : m_cells) {
      cell.backColor = kStripColor;
      cell.Draw(&dc);
    }
  }
  // The controls draw over the strip's picture.
  for (CWnd* control : {static_cast<CWnd*>(&m_userList), static_cast<CWnd*>(&m_accountList)})
    if (control->GetSafeHwnd()) control->Invalidate(FALSE);
  for (CDrawtext& field : m_totalFields)
    if (field.GetSafeHwnd()) field.Invalidate(FALSE);
}

void AMInfoWnd::OnTotalsTimer() {
  // A strip out of sight leaves the timer running and looks again next tick.
  if (!IsWindowVisible()) return;
  // Each tick is used once: the timer stops here, and UpdateTotals starts it again after a
  // successful computation.
  KillTimer(kTotalsTimer);
  PostMessage(WM_AM_UPDATE_TOTALS);
}

// The flag keeps a nested call from starting a second refresh while one is running. Without an
// open account the shown texts stay as they are and no timer is set, so the next refresh has to
// come from another update message.
void AMInfoWnd::UpdateTotals() {
  if (m_refreshing) return;
  m_refreshing = true;
  if (ComputeTotals()) {
    ShowTotals(true);
    SetTimer(kTotalsTimer, kTotalsPeriod);
  }
  m_refreshing = false;
}

bool AMInfoWnd::ComputeTotals() {
  CLoginSession* session = CLoginSession::GetInstance();
  // Taken before the account is fetched and kept until return, so it covers every read of the
  // account's details below.
  const auto hold = session->Hold();
  const LC::CAssetAccount* account = session->GetCurrentAccount();
  LC::CAssetDetails* details = account ? account->GetDetails() : nullptr;
  if (!details) return false;
  const double stockValue = details->CalcStockValue();
  double boughtFor = 0;
  for (const LC::CInvestItemRow& holding : details->holdings)
    boughtFor += holding.F_NUMBER * holding.F_AVERAGE_BUY_PRICE;
  // Holdings bought for 1,000 and now worth 1,100 give a floating profit of 100. With 500 in cash
  // and 40 realized, the assets are 1,600 and the total profit is 140.
  const double floating = stockValue - boughtFor;
  const double realized = details->GetRealizedProfit();
  m_totals[kAssets] = details->F_TOTALCASH + stockValue;
  m_totals[kCash] = details->F_TOTALCASH;
  m_totals[kFunds] = details->CalcFundValue();
  m_totals[kInterest] = details->GetInterestIncome();
  m_totals[kTotalProfit] = floating + realized;
  m_totals[kRealizedProfit] = realized;
  m_totals[kFloatingProfit] = floating;
  return true;
}

// Writes the texts straight into the field objects, which redraws nothing by itself; with known
// false the fields are emptied.
void AMInfoWnd::ShowTotals(bool known) {
  for (size_t i = 0; i < m_totalFields.size(); ++i) {
    CString& text = m_totalFields[i].text;
    if (known) text = TotalText(m_totals[i]);
    else text.Empty();
  }
  // Sent, not posted, so Paint runs before this returns; it ends by invalidating the fields, which
  // then draw their new texts.
  SendMessage(WM_PAINT);
}

}  // namespace Qn::AM::UI
