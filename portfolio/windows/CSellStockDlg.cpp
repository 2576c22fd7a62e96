/*
 * Fills a code list from the current account's holdings and keeps the chosen fund, its default
 * price and its saleable shares in m_row, while reading the fields, checking and recording are
 * left to CStockTradeDlg. kVariant tells that base which controls, messages and number formats
 * belong to a sale. OnInitDialog either starts a new trade or loads the stored one, then fills the
 * list, then shows the numbers; FillCodeList may change the fund and quantity in m_row, so it has
 * to come before the display. m_ids runs parallel to the list's entries and turns a selection back
 * into a security id.
 */
#include "portfolio/windows/CSellStockDlg.h"

#include <algorithm>
#include <utility>

#include "platform/gui/controls/ControlMessages.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/app/module/CQnAMModule.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CAssetDetails.h"
#include "portfolio/ledger/model/LedgerSecurityMaps.h"
#include "portfolio/windows/FundTradeRules.h"
#include "portfolio/windows/PortfolioResource.h"

namespace Qn::AM::UI::DLG {

namespace sellstock {

bool g_enterSeen = false;  // the process's first Enter in a sell dialog went by

// The current account's holdings as (security id, saleable shares), in
// order; false without an account.
bool ReadHoldings(std::vector<std::pair<int, double>>& holdings) {
  CLoginSession* session = CLoginSession::GetInstance();
  const auto hold = session->Hold();
  const LC::CAssetAccount* account = session->GetCurrentAccount();
  if (!account || !account->GetDetails()) return false;
  // The ids and shares are copied out, so callers can go through them after the hold has ended.
  // Rows are appended to what the vector already contains.
  for (const LC::CInvestItemRow& row : account->GetDetails()->holdings)
    holdings.emplace_back(row.F_SECURITIES_ID, row.F_SALEABLE_NUMBER);
  return true;
}

double SaleableShares(int securityId) {
  std::vector<std::pair<int, double>> holdings;
  // The result can be ignored here: without an account the list stays empty and the answer is 0,
  // as for a security that is not held.
  ReadHoldings(holdings);
  const auto found = std::ranges::find(holdings, securityId, &std::pair<int, double>::first);
  return found == holdings.end() ? 0 : found->second;
}

}  // namespace sellstock

// The order and types of the placeholders in both question texts must match the arguments
// CStockTradeDlg::Question passes: four strings and three numbers for the short one, six numbers
// for the tail of a sale.
const CStockTradeDlg::Variant CSellStockDlg::kVariant{
    .kind = 1,
    .codeId = kCodeId,
    .priceId = kPriceId,
    .quantityId = kQuantityId,
    .feeId = kFeeId,
    .autoFeeId = kAutoFeeId,
    .dateId = kDateId,
    .timeId = kTimeId,
    .remarkId = kRemarkId,
    .titlePrefix = u"卖出基金 -> ",
    .bareTitle = u"卖出基金",
    .quantityFormat = u"%.2f",
    .badCodeText = u"基金代码不正确.",
    .price = {kPriceId, u"获取卖出价格失败.", u"请填写卖出价格", u"输入的(价格)金额格式不正确."},
    .quantity = {kQuantityId, u"获取卖出数量失败.", u"请填写卖出数量.", u"卖出数量格式不正确.", true},
    .fee = {kFeeId, u"获取卖出费用失败.", u"请填写卖出费用", u"输入的(费用)金额格式不正确."},
    .earlierText = u" 卖出时还没有转入第一笔资金！",
    .shortQuestion =
        u"您确定要进行如下卖出操作吗?\r\n\r\n%s代码:\t%s\r\n\r\n%s名称:\t%s\r\n\r\n价格:\t\t%.3f元/股"
        u"\r\n\r\n数量:\t\t%.2f\r\n\r\n费用:\t\t%.2f元",
    .longQuestionTail =
        u"\r\n\r\n操作完成后\r\n\r\n成本价:\t\t%.3f\r\n\r\n持仓量:\t\t%.2f\r\n\r\n成本:\t\t%.2f"
        u"\r\n\r\n市值:\t\t%.2f\r\n\r\n浮动盈亏:\t%.2f\r\n\r\n本次实现盈亏:\t%.2f",
};

namespace {

const bool kSellStockDlgRegistered = RegisterPortfolioDialog(
    CSellStockDlg::IDD,
    CStockTradeDlg::MakeTemplate(u"卖出股票", CSellStockDlg::kVariant,
                                 CBS_DROPDOWN | WS_VSCROLL | CBS_AUTOHSCROLL, kComboBoxClassAtom));

}  // namespace

CSellStockDlg::CSellStockDlg(CWnd* parent) : CStockTradeDlg(IDD, kVariant, parent) {}

void CSellStockDlg::ForgetFirstEnter() { sellstock::g_enterSeen = false; }

BOOL CSellStockDlg::OnInitDialog() {
  CStockTradeDlg::OnInitDialog();
  LimitDateRange(kDateId);
  // Only a new trade gets today's date, a default price and the ticked automatic fee from
  // StartNewTrade. A stored trade comes back as it was recorded, with the fee box unticked, so its
  // recorded fee is not recalculated when the numbers are shown.
  if (m_edit == 0) {
    std::vector<std::pair<int, double>> holdings;
    if (!sellstock::ReadHoldings(holdings)) return TRUE;
    StartNewTrade();
    m_row.kind = 1;
    m_row.type = m_row.GetTradeTypeCode(1);
  } else {
    m_row = m_stored;
  }
  FillCodeList();
  ShowDateTime(kDateId, kTimeId, true);
  SetTitleFor(kVariant.titlePrefix, kVariant.bareTitle);
  ShowRowNumbers();
  SetItemText(kRemarkId, m_row.remark);
  return TRUE;
}

void CSellStockDlg::FillCodeList() {
  HWND list = Item(kCodeId);
  if (!list) {
    Portfolio::CQnAMModule::LogMsg(u"获取下拉框控件指针失败.");
    return;
  }
  ::SendMessage(list, CB_RESETCONTENT, 0, 0);
  m_ids.clear();
  const auto add = [list](int securityId) {
    const CString text = CodeAndName(securityId);
    ::SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
  };
  // A recorded trade keeps its fund: the list gets that single entry and is disabled. The fund is
  // taken from the row and not from the holdings, so it also appears when it has since been sold
  // out.
  if (m_edit != 0) {
    if (m_row.securityId > 0) {
      add(m_row.securityId);
      m_ids.push_back(m_row.securityId);
      ::SendMessage(list, CB_SETCURSEL, 0, 0);
    }
    ::EnableWindow(list, FALSE);
    return;
  }
  std::vector<std::pair<int, double>> holdings;
  sellstock::ReadHoldings(holdings);
  for (const auto& [securityId, saleable] : holdings) {
    // Holdings that cannot trade on the exchange are left out of both the list and m_ids, which
    // keeps the indexes of the two equal.
    if (!CanTradeOnExchange(securityId)) continue;
    add(securityId);
    m_ids.push_back(securityId);
  }
  // A fund already in the row is selected where it stands. If it is missing from the list the
  // first entry replaces it, and the quantity below follows whichever fund is now in the row.
  const auto found = std::ranges::find(m_ids, m_row.securityId);
  if (found != m_ids.end() && found != m_ids.begin()) {
    ::SendMessage(list, CB_SETCURSEL, static_cast<WPARAM>(found - m_ids.begin()), 0);
  } else if (!m_ids.empty()) {
    m_row.securityId = m_ids.front();
    ::SendMessage(list, CB_SETCURSEL, 0, 0);
  }
  m_row.volume = sellstock::SaleableShares(m_row.securityId);
  ::EnableWindow(list, TRUE);
}

BOOL CSellStockDlg::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
    HWND list = Item(kCodeId);
    // The focus inside a drop-down combo box is in its edit field, a child window, so the
    // message's window or its parent may be the list.
    const bool inList = list && (msg->hwnd == list || ::GetParent(msg->hwnd) == list);
    // The flag is set by any Enter that arrives here, wherever the focus is, so later ones get the
    // special treatment only inside the list.
    const bool first = !std::exchange(sellstock::g_enterSeen, true);
    if (list && (inList || first)) {
      ::SetFocus(list);
      FocusNextAfter(list);
      return TRUE;
    }
    if (MoveOnEnter(*msg, {kPriceId, kQuantityId})) return TRUE;
  }
  return CStockTradeDlg::PreTranslateMessage(msg);
}

LRESULT CSellStockDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Windows sends CBN_SELCHANGE for the user's choice but not for CB_SETCURSEL, so the selections
  // made in FillCodeList do not run OnCodeChosen.
  if (message == WM_COMMAND && LOWORD(wParam) == kCodeId && HIWORD(wParam) == CBN_SELCHANGE) {
    OnCodeChosen();
    return 0;
  }
  return CStockTradeDlg::WindowProc(message, wParam, lParam);
}

void CSellStockDlg::OnCodeChosen() {
  const auto index = static_cast<size_t>(::SendMessage(Item(kCodeId), CB_GETCURSEL, 0, 0));
  if (index >= m_ids.size() || m_ids[index] < 1) return;
  const int securityId = m_ids[index];
  m_chosenId = securityId;
  GetSecurityCode(securityId, m_codeText);
  if (securityId != m_row.securityId) {
    // The id has to change first, because GetDefaultPrice and UpdateFee both read the security
    // from m_row.
    m_row.securityId = securityId;
    m_row.price = GetDefaultPrice(*this);
    ShowPrice(m_row.price);
    SetTitleFor(kVariant.titlePrefix, kVariant.bareTitle);
    m_row.volume = sellstock::SaleableShares(securityId);
    ShowQuantity(m_row.volume);
  }
  UpdateFee();
  if (m_owner)
    SelectOwnerRow(securityId);
  else
    PlaceNearSecurityRow(securityId);
  SelectAllText(kPriceId);
}

}  // namespace Qn::AM::UI::DLG
