/*
 * Supplies the purchase side of the shared trade dialog: a table of ids and texts for the base
 * class, and a code box driven by the fund search. Typing in the box feeds the search, which
 * answers with a message carrying the chosen security id. That choice updates m_row, the trade
 * being edited, and then the title, price, fee and owner row. m_codeText keeps the last code
 * looked up, so that the box can be put back when a search ends without a choice.
 */
#include "portfolio/windows/CBuyStockDlg.h"

#include "platform/gui/controls/ControlMessages.h"
#include "platform/mfc/AfxMessageBox.h"
#include "portfolio/ledger/model/LedgerSecurityMaps.h"
#include "portfolio/windows/FundTradeRules.h"
#include "portfolio/windows/PortfolioResource.h"

namespace Qn::AM::UI::DLG {

// Designated initializers must follow the order of the members in Variant. The conversions in the
// question texts must match their arguments: four strings and three doubles in the first, five
// doubles in the tail.
const CStockTradeDlg::Variant CBuyStockDlg::kVariant{
    .kind = 0,
    .codeId = kCodeId,
    .priceId = kPriceId,
    .quantityId = kQuantityId,
    .feeId = kFeeId,
    .autoFeeId = kAutoFeeId,
    .dateId = kDateId,
    .timeId = kTimeId,
    .remarkId = kRemarkId,
    .titlePrefix = u"买入基金 -> ",
    .bareTitle = u"买入基金",
    .quantityFormat = u"%.3f",
    .badCodeText = u"股票代码不正确.",
    .price = {kPriceId, u"获取买入价格失败.", u"请填写买入价格", u"输入的(价格)金额格式不正确."},
    .quantity = {kQuantityId, u"获取买入数量失败.", u"请填写买入数量.", u"买入数量格式不正确.", true},
    .fee = {kFeeId, u"获取买入费用失败.", u"请填写买入费用", u"输入的(费用)金额格式不正确."},
    .earlierText = u" 买入时间早于账户创建时间！",
    .shortQuestion =
        u"您确定要进行如下买入操作吗?\r\n\r\n%s代码:\t%s\r\n\r\n%s名称:\t%s\r\n\r\n价格:\t\t%.3f元/股"
        u"\r\n\r\n数量:\t\t%.2f\r\n\r\n费用:\t\t%.3f元",
    .longQuestionTail =
        u"\r\n\r\n操作完成后\r\n\r\n成本价:\t\t%.3f\r\n\r\n持仓量:\t\t%.2f\r\n\r\n成本:\t\t%.2f"
        u"\r\n\r\n市值:\t\t%.2f\r\n\r\n浮动盈亏:\t%.2f",
};

namespace {

// Reads kVariant during static initialization, so it has to stay below that definition in the same
// file.
const bool kBuyStockDlgRegistered = RegisterPortfolioDialog(
    CBuyStockDlg::IDD,
    CStockTradeDlg::MakeTemplate(u"买入股票", CBuyStockDlg::kVariant, WS_BORDER | ES_AUTOHSCROLL, kEditClassAtom));

}  // namespace

CBuyStockDlg::CBuyStockDlg(CWnd* parent) : CStockTradeDlg(IDD, kVariant, parent) {}

BOOL CBuyStockDlg::OnInitDialog() {
  CStockTradeDlg::OnInitDialog();
  LimitDateRange(kDateId);
  m_search.Attach(*this, kCodeId);
  if (m_edit == 0) {
    StartNewTrade();
  } else {
    m_row = m_stored;
    // A recorded trade keeps its fund; the other entries can still be changed.
    if (HWND code = Item(kCodeId)) ::EnableWindow(code, FALSE);
  }
  if (m_row.securityId <= 0) {
    // The id is stored first because GetDefaultPrice is given the dialog and no fund id.
    m_row.securityId = kDefaultSecurityId;
    m_row.price = GetDefaultPrice(*this);
  }
  SetTitleFor(kVariant.titlePrefix, kVariant.bareTitle);
  GetSecurityCode(m_row.securityId, m_codeText);
  m_search.Write(m_codeText);
  ShowDateTime(kDateId, kTimeId, true);
  SetItemText(kRemarkId, m_row.remark);
  ShowRowNumbers();
  return TRUE;
}

BOOL CBuyStockDlg::PreTranslateMessage(MSG* msg) {
  // Enter is swallowed only when MoveOnEnter handled it; otherwise the base class gets the key.
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && MoveOnEnter(*msg, {kCodeId, kPriceId, kQuantityId}))
    return TRUE;
  return CStockTradeDlg::PreTranslateMessage(msg);
}

LRESULT CBuyStockDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == FundCodeSearch::kChosenMessage) {
    OnChosen(static_cast<int>(wParam));
    return 0;
  }
  if (message == WM_COMMAND && LOWORD(wParam) == kCodeId) {
    if (HIWORD(wParam) == EN_CHANGE) m_search.OnChange();
    if (HIWORD(wParam) == EN_SETFOCUS) SelectAllText(kCodeId);
    return 0;
  }
  return CStockTradeDlg::WindowProc(message, wParam, lParam);
}

void CBuyStockDlg::OnChosen(int securityId) {
  // No fund was chosen: the half-typed text gives way to the last code.
  if (securityId < 1) {
    m_search.Write(m_codeText);
    return;
  }
  GetSecurityCode(securityId, m_codeText);
  m_chosenId = securityId;
  m_search.Write(m_codeText);
  m_row.securityId = securityId;
  if (!CanTradeOnExchange(securityId)) {
    m_search.Write(m_codeText);
    AfxMessageBox(u"当前账户不支持该类型证券的买卖！");
    return;
  }
  SetTitleFor(kVariant.titlePrefix, kVariant.bareTitle);
  m_row.price = GetDefaultPrice(*this);
  ShowPrice(m_row.price);
  UpdateFee();
  SelectOwnerRow(securityId);
}

}  // namespace Qn::AM::UI::DLG
