/*
 * Supplies the control ids, texts and rules that make the shared cash dialog a deposit, and
 * registers its template; the base class does the reading, checking and storing.
 */
#include "portfolio/windows/CDepositFundDlg.h"

#include "portfolio/ledger/model/CCashInOutEvent.h"
#include "portfolio/windows/PortfolioResource.h"

namespace Qn::AM::UI::DLG {

const CCashTransferDlg::Variant CDepositFundDlg::kVariant{
    .type = LC::CCashInOutEvent::kCashIn,
    .dateId = kDateId,
    .timeId = kTimeId,
    .amountId = kAmountId,
    .remarkId = kRemarkId,
    .tooLargeText = u"每次转入的金额不能大于1000亿.",
    .tooSmallText = u"每次转入的金额不能小于1元.",
    .missingAmountText = u"获取金额指针失败.",
    .confirmFormat = u"您确定要转入资金%.2f元吗?",
    .earlierText = u" 资金转入时间早于帐户创建时间且交易记录不全，不能进行此操作！",
    .earlierWhileUnmodified = true,
    .missingRemarkLog = u"获取备注指针失败.",
    .remarkBoxRequired = false,
};

namespace {

// Statics of one file are initialized in order of definition, so kVariant is ready when
// MakeTemplate reads it.
const bool kDepositFundDlgRegistered = RegisterPortfolioDialog(
    CDepositFundDlg::IDD, CCashTransferDlg::MakeTemplate(u"资金管理->转入资金", u"转入", CDepositFundDlg::kVariant));

}  // namespace

// The base class keeps a reference to kVariant, not a copy.
CDepositFundDlg::CDepositFundDlg(CWnd* parent) : CCashTransferDlg(IDD, kVariant, parent) {}

}  // namespace Qn::AM::UI::DLG
