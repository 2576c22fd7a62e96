/*
 * Turns a typed price, quantity and fee into a fund subscription row. OnOK reads the boxes into
 * m_row, refuses a bad price, an unsupported fund, a wrong date or an odd quantity, and only then
 * picks the event type, which decides how price and volume are finally stored. OnFundShown fills
 * in a price of 1.000 that the user can overwrite.
 */
#include "portfolio/windows/CFundSubscriptionDlg.h"

#include <cmath>

#include "platform/mfc/AfxMessageBox.h"
#include "portfolio/ledger/model/LedgerCalendar.h"
#include "portfolio/windows/PortfolioResource.h"

namespace Qn::AM::UI::DLG {

const FundEntryForm CFundSubscriptionDlg::kForm{
    .caption = u"开放式基金认购",
    .titlePrefix = u"基金认购 -> ",
    .bareTitle = u"基金认购",
    .codeId = kCodeId,
    .codeList = false,
    .dateId = kDateId,
    .timeId = kTimeId,
    .firstId = kPriceId,
    .firstLabel = u"价格",
    .secondId = kQuantityId,
    .secondLabel = u"份额",
    .feeId = kFeeId,
    .remarkId = kRemarkId,
    .wholeId = 0,
};

namespace {

const bool kFundSubscriptionDlgRegistered =
    RegisterPortfolioDialog(CFundSubscriptionDlg::IDD, MakeFundEntryTemplate(CFundSubscriptionDlg::kForm));

}  // namespace

CFundSubscriptionDlg::CFundSubscriptionDlg(CWnd* parent)
    : CFundOrderDlg(IDD, kForm, u"当前账户不支持该类型基金的认购！！", parent) {}

BEGIN_MESSAGE_MAP(CFundSubscriptionDlg, CFundOrderDlg)
  ON_EN_CHANGE(CFundSubscriptionDlg::kCodeId, &CFundSubscriptionDlg::OnCodeChange)
  ON_EN_SETFOCUS(CFundSubscriptionDlg::kCodeId, &CFundSubscriptionDlg::OnCodeFocus)
END_MESSAGE_MAP()

void CFundSubscriptionDlg::OnFundShown() { SetItemText(kPriceId, FormatString(u"%.3f", 1.0)); }

void CFundSubscriptionDlg::OnReset() { ResetFields({kCodeId, kPriceId, kQuantityId, kFeeId, kRemarkId}, kCodeId); }

void CFundSubscriptionDlg::OnOK() {
  if (!CheckFundId() || !ReadDateTime(kDateId, kTimeId)) return;
  double price = 0;
  double quantity = 0;
  double fee = 0;
  if (!ReadNumber({kPriceId, u"获取认购价格失败.", u"请填写认购价格", u"输入的(价格)金额格式不正确."}, price) ||
      !ReadNumber({kQuantityId, u"获取认购数量失败.", u"请填写认购数量.", u"认购数量格式不正确.", true}, quantity) ||
      !ReadNumber({kFeeId, u"获取认购费用失败.", u"请填写认购费用", u"输入的(费用)金额格式不正确."}, fee) ||
      !ReadRemark(kRemarkId, m_row.remark))
    return;
  // The share count is the money over the price, which must not be 0.
  if (price <= 0) {
    AfxMessageBox(u"输入的(价格)金额格式不正确.");
    if (HWND box = Item(kPriceId)) ::SetFocus(box);
    return;
  }
  m_row.volume = quantity;
  m_row.price = price;
  m_row.charge = fee;
  if (!CheckFundSupported()) return;
  const WCHAR* refusal = nullptr;
  // The first reason that applies is the one shown. A quantity of 250 leaves 50 after the division
  // by 100 and is refused; 0 leaves nothing, so it needs the second test.
  if (!IsInSubscriptionPeriod(m_row.date, m_row.securityId))
    refusal = u"日期不在基金募集期内！";
  else if (std::fmod(std::trunc(quantity), 100) != 0 || quantity <= 0.00001)
    refusal = u"买入数量必须为100的整数倍并且必须大于0！";
  else if (IsBeforeAccountModifyTime())
    refusal = u" 认购时间早于账户创建时间！";
  if (refusal) {
    AfxMessageBox(refusal);
    return;
  }
  // The type is chosen while the row still holds the typed price and quantity, since the
  // adjustment below depends on it.
  m_row.type = FundEventType(FundTrade::kSubscription, m_row);
  // Type 19 keeps the typed quantity and sets the price to 1.0. Otherwise the fee is taken out of
  // the money and the rest turned back into shares: price 1.25, quantity 1000 and fee 10 give
  // (1250 - 10) / 1.25 = 992.
  if (m_row.type == 19)
    m_row.price = 1.0;
  else
    m_row.volume = (price * quantity - fee) / price;
  RecordAndClose();
}

}  // namespace Qn::AM::UI::DLG
