/*
 * Turns a typed amount and fee into a fund purchase row. OnOK fills m_row step by step from the
 * boxes, stops at the first input that cannot be read, then tests fund, date and account before it
 * sets the event type and records the row.
 */
#include "portfolio/windows/CFundPurDlg.h"

#include "platform/mfc/AfxMessageBox.h"
#include "portfolio/ledger/model/LedgerCalendar.h"
#include "portfolio/windows/PortfolioResource.h"

namespace Qn::AM::UI::DLG {

const FundEntryForm CFundPurDlg::kForm{
    .caption = u"基金申购",
    .titlePrefix = u"基金申购 -> ",
    .bareTitle = u"基金申购",
    .codeId = kCodeId,
    .codeList = false,
    .dateId = kDateId,
    .timeId = kTimeId,
    .firstId = kAmountId,
    .firstLabel = u"金额",
    .secondId = 0,
    .secondLabel = nullptr,
    .feeId = kFeeId,
    .remarkId = kRemarkId,
    .wholeId = 0,
};

namespace {

const bool kFundPurDlgRegistered = RegisterPortfolioDialog(CFundPurDlg::IDD, MakeFundEntryTemplate(CFundPurDlg::kForm));

}  // namespace

CFundPurDlg::CFundPurDlg(CWnd* parent) : CFundOrderDlg(IDD, kForm, u"当前账户不支持该类型基金的申购！！", parent) {}

// The handlers are inherited; the map stands here because the code box's id belongs to this
// dialog.
BEGIN_MESSAGE_MAP(CFundPurDlg, CFundOrderDlg)
  ON_EN_CHANGE(CFundPurDlg::kCodeId, &CFundPurDlg::OnCodeChange)
  ON_EN_SETFOCUS(CFundPurDlg::kCodeId, &CFundPurDlg::OnCodeFocus)
END_MESSAGE_MAP()

void CFundPurDlg::OnReset() { ResetFields({kCodeId, kAmountId, kFeeId, kRemarkId}, kCodeId); }

void CFundPurDlg::OnOK() {
  if (!CheckFundId() || !ReadDateTime(kDateId, kTimeId)) return;
  double fee = 0;
  double amount = 0;
  if (!ReadNumber({kFeeId, u"获取申购费用失败.", u"请填写申购费用", u"输入的(费用)金额格式不正确."}, fee) ||
      !ReadNumber({kAmountId, u"获取申购价格失败.", u"请填写申购价格", u"输入的(价格)金额格式不正确."}, amount) ||
      !ReadRemark(kRemarkId, m_row.remark))
    return;
  // The price is fixed at 1.0, so the volume is the money left after the fee: an amount of 1000
  // with a fee of 15 gives volume 985 and charge 15.
  m_row.volume = amount - fee;
  m_row.price = 1.0;
  m_row.charge = fee;
  if (!CheckFundSupported()) return;
  const WCHAR* refusal = nullptr;
  // The first reason that applies is the one shown. The trading day is tested with
  // kReferenceSecurityId, not with the fund itself.
  if (!IsFundOpenOn(m_row.securityId, m_row.date))
    refusal = u"日期不在基金申购期内！";
  else if (!CanTradeOnDate(m_row.date, kReferenceSecurityId))
    refusal = u"不支持非交易日申购！ ";
  else if (IsBeforeAccountModifyTime())
    refusal = u" 申购时间早于账户创建时间！";
  if (refusal) {
    AfxMessageBox(refusal);
    return;
  }
  m_row.type = FundEventType(FundTrade::kPurchase, m_row);
  RecordAndClose();
}

}  // namespace Qn::AM::UI::DLG
