/*
 * Sets up the shared cash transfer dialog for withdrawals: the event type, control ids and texts
 * are data in kVariant, and the behaviour is the base class's.
 */
#include "portfolio/windows/CWithdrawFundDlg.h"

#include "portfolio/ledger/model/CCashInOutEvent.h"
#include "portfolio/windows/PortfolioResource.h"

namespace Qn::AM::UI::DLG {

const CCashTransferDlg::Variant CWithdrawFundDlg::kVariant{
    .type = LC::CCashInOutEvent::kCashOut,
    .dateId = kDateId,
    .timeId = kTimeId,
    .amountId = kAmountId,
    .remarkId = kRemarkId,
    .tooLargeText = u"每次转出的金额不能大于1000亿.",
    .tooSmallText = u"每次转出的金额不能小于1元.",
    .missingAmountText = u"获取金额失败.",
    .confirmFormat = u"您确定要转出资金%.2f元吗?",
    .earlierText = u"资金转出时间早于帐户创建时间",
    .earlierWhileUnmodified = false,
    .missingRemarkLog = u"获取备注失败.",
    .remarkBoxRequired = true,
};

namespace {

// Reads kVariant, so it has to stay below it: statics of one file are initialised in the order of
// their definitions.
const bool kWithdrawFundDlgRegistered = RegisterPortfolioDialog(
    CWithdrawFundDlg::IDD, CCashTransferDlg::MakeTemplate(u"资金管理->转出资金", u"转出", CWithdrawFundDlg::kVariant));

}  // namespace

CWithdrawFundDlg::CWithdrawFundDlg(CWnd* parent) : CCashTransferDlg(IDD, kVariant, parent) {}

}  // namespace Qn::AM::UI::DLG
