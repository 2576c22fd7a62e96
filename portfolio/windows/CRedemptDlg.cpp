/*
 * Lists the account's redeemable funds, keeps the chosen one in m_row and turns the entered shares
 * into a redemption. FillFundList has to run before redeemable shares are asked for, because it
 * sets m_details, which GetRedeemableShares reads; it also keeps m_fundIds in step with the combo
 * box, so that OnFundSelected can turn a list index into a fund. OnOK reads the fields into m_row,
 * runs the date, remainder and account checks in turn, and reaches RecordAndClose only when none
 * of them refuses.
 */
#include "portfolio/windows/CRedemptDlg.h"

#include <algorithm>
#include <cmath>

#include "data/securities/DataLayer.h"
#include "platform/gui/controls/ControlMessages.h"
#include "platform/mfc/AfxMessageBox.h"
#include "portfolio/app/login/CLoginSession.h"
#include "portfolio/app/module/CQnAMModule.h"
#include "portfolio/ledger/model/CAssetAccount.h"
#include "portfolio/ledger/model/CAssetDetails.h"
#include "portfolio/ledger/model/CQnAMDateTime.h"
#include "portfolio/ledger/model/LedgerCalendar.h"
#include "portfolio/ledger/model/LedgerSecurityKinds.h"
#include "portfolio/ledger/model/LedgerSecurityMaps.h"
#include "portfolio/windows/FundTradeRules.h"
#include "portfolio/windows/PortfolioResource.h"

namespace Qn::AM::UI::DLG {

const FundEntryForm CRedemptDlg::kForm{
    .caption = u"基金赎回",
    .titlePrefix = u"基金赎回-> ",
    .bareTitle = u"基金赎回",
    .codeId = kCodeListId,
    .codeList = true,
    .dateId = kDateId,
    .timeId = kTimeId,
    .firstId = kSharesId,
    .firstLabel = u"份额",
    .secondId = 0,
    .secondLabel = nullptr,
    .feeId = kFeeId,
    .remarkId = kRemarkId,
    .wholeId = kWholeId,
};

namespace {

// Runs during static initialisation, ahead of ordinary dialog use. kForm must stay defined above
// it, because the statics of one source file are initialised in the order of their definitions.
const bool kRedemptDlgRegistered = RegisterPortfolioDialog(CRedemptDlg::IDD, MakeFundEntryTemplate(CRedemptDlg::kForm));

}  // namespace

CRedemptDlg::CRedemptDlg(CWnd* parent) : CFundEntryDlg(IDD, kForm, parent) {}

BEGIN_MESSAGE_MAP(CRedemptDlg, CFundEntryDlg)
  ON_CBN_SELCHANGE(CRedemptDlg::kCodeListId, &CRedemptDlg::OnFundSelected)
  ON_BN_CLICKED(CRedemptDlg::kWholeId, &CRedemptDlg::OnWholeClicked)
END_MESSAGE_MAP()

BOOL CRedemptDlg::OnInitDialog() {
  CFundEntryDlg::OnInitDialog();
  FillFundList();
  return TRUE;
}

double CRedemptDlg::GetRedeemableShares(int fundId) const {
  if (!m_details) return 0;
  CLoginSession* session = CLoginSession::GetInstance();
  const auto hold = session->Hold();
  const int index = m_details->FindHolding(fundId);
  if (index < 0) return 0;
  const LC::CInvestItemRow& holding = m_details->holdings[static_cast<size_t>(index)];
  if (IsOpenCurrencyFund(::GetSecurity(fundId))) return std::min(holding.F_NUMBER, holding.F_SALEABLE_NUMBER);
  return holding.F_SALEABLE_NUMBER;
}

void CRedemptDlg::FillFundList() {
  HWND list = Item(kCodeListId);
  if (!list) {
    Portfolio::CQnAMModule::LogMsg(u"获取下拉框控件指针失败.");
    return;
  }
  ::SendMessage(list, CB_RESETCONTENT, 0, 0);
  m_fundIds.clear();
  std::vector<int> held;
  {
    CLoginSession* session = CLoginSession::GetInstance();
    const auto hold = session->Hold();
    const LC::CAssetAccount* account = session->GetCurrentAccount();
    // Set before the loop below, since GetRedeemableShares answers 0 while m_details is null and
    // every fund would then be skipped.
    m_details = account ? account->GetDetails() : nullptr;
    if (m_details) m_details->GetHoldingIds(held);
  }
  for (int id : held) {
    // An id is stored only together with its entry, so that entry i of the combo box is
    // m_fundIds[i]. A skipped fund must be left out of both.
    if (!IsFundSupportedByAccount(id) || GetRedeemableShares(id) < 0.0001) continue;
    const CString entry = CodeAndName(id);
    ::SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.GetString()));
    m_fundIds.push_back(id);
  }
  // A fund already in m_row stays current if it is listed, otherwise the first entry takes over.
  // With an empty list m_row keeps its fund and nothing is selected.
  auto current = std::find(m_fundIds.begin(), m_fundIds.end(), m_row.securityId);
  if (current == m_fundIds.end() && !m_fundIds.empty()) {
    current = m_fundIds.begin();
    m_row.securityId = *current;
  }
  PlaceFirst();
  if (current != m_fundIds.end())
    ::SendMessage(list, CB_SETCURSEL, static_cast<WPARAM>(current - m_fundIds.begin()), 0);
  ShowRedeemableShares();
  SetTitle();
}

void CRedemptDlg::OnFundSelected() {
  // Without a selection CB_GETCURSEL gives -1, which becomes a huge unsigned index, so the single
  // range test below refuses it too.
  const auto index = static_cast<size_t>(::SendMessage(Item(kCodeListId), CB_GETCURSEL, 0, 0));
  if (index >= m_fundIds.size() || m_fundIds[index] < 1) return;
  const int id = m_fundIds[index];
  GetSecurityCode(id, m_codeText);
  m_chosenId = id;
  // Choosing the same fund again leaves a typed share number alone.
  if (id != m_row.securityId) {
    m_row.securityId = id;
    SetTitle();
    ShowRedeemableShares();
  }
  SelectOwnerRow(id);
}

bool CRedemptDlg::IsWholeTicked() const { return ::SendMessage(Item(kWholeId), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void CRedemptDlg::OnWholeClicked() {
  const bool whole = IsWholeTicked();
  if (HWND shares = Item(kSharesId)) ::EnableWindow(shares, !whole);
  // Ticking puts the full number back over whatever was typed; unticking only opens the box again.
  if (whole && ::SendMessage(Item(kCodeListId), CB_GETCURSEL, 0, 0) >= 0) ShowRedeemableShares();
}

void CRedemptDlg::ShowRedeemableShares() {
  const double redeemable = GetRedeemableShares(m_row.securityId);
  if (redeemable >= 0.00001) SetItemText(kSharesId, FormatString(u"%.2f", redeemable));
}

bool CRedemptDlg::CheckRemainder(double shares, double redeemable) {
  // With 1000 redeemable, 900 leaves 100 and passes, 850 leaves 150 but is no multiple of 100, and
  // 950 leaves 50 and is refused, the box then showing 1000.00.
  const double remainder = redeemable - shares;
  if (remainder >= 100) {
    if (std::fmod(std::trunc(shares), 100) == 0 && shares > 0.00001) return true;
    AfxMessageBox(u"赎回数量必须为100的整数倍并且必须大于0！");
    return false;
  }
  // Within 0.0001 either way the whole holding goes.
  if (std::abs(remainder) <= 0.0001) return true;
  AfxMessageBox(remainder > 0 ? u"剩余份数小于100时必须全部赎回！" : u"赎回数大于持有数！");
  SetItemText(kSharesId, FormatString(u"%.2f", redeemable));
  return false;
}

void CRedemptDlg::OnReset() { ResetFields({kSharesId, kFeeId, kRemarkId}, kCodeListId); }

void CRedemptDlg::OnOK() {
  if (!CheckFundId() || !ReadDateTime(kDateId, kTimeId)) return;
  double shares = 0;
  double fee = 0;
  if (!ReadNumber({kSharesId, u"获取赎回份额失败.", u"请填写赎回份额", u"输入的份额格式不正确."}, shares) ||
      !ReadNumber({kFeeId, u"获取赎回费用失败.", u"请填写赎回费用", u"输入的(费用)金额格式不正确."}, fee) ||
      !ReadRemark(kRemarkId, m_row.remark))
    return;
  m_row.price = 1.0;
  m_row.charge = fee;
  // With 1234.567 redeemable the box shows 1234.57, which is 0.003 too many and would fail
  // CheckRemainder. A ticked box therefore takes this unrounded value, and the remainder becomes
  // exactly 0.
  const double redeemable = GetRedeemableShares(m_row.securityId);
  // The box shows the redeemable shares rounded; ticked, all of them go.
  m_row.volume = IsWholeTicked() ? redeemable : shares;
  const WCHAR* refusal = nullptr;
  if (!IsFundOpenOn(m_row.securityId, m_row.date))
    refusal = u"日期不在基金赎回期内！";
  else if (!CanTradeOnDate(m_row.date, kReferenceSecurityId))
    refusal = u"不支持非交易日赎回！";
  if (refusal) {
    AfxMessageBox(refusal);
    return;
  }
  if (!CheckRemainder(m_row.volume, redeemable)) return;
  if (IsBeforeAccountModifyTime())
    refusal = u"申购间早于账户创建时间";
  else if (!HasTradeBeforeRow())
    refusal = u"该基金持有量为零！";
  if (refusal) {
    AfxMessageBox(refusal);
    return;
  }
  // The last argument tells whether the redemption takes all redeemable shares. It is worked out
  // after the checks, from the same `redeemable` value that CheckRemainder was given.
  m_row.type = FundEventType(FundTrade::kRedemption, m_row, std::abs(m_row.volume - redeemable) < 0.000001);
  RecordAndClose();
}

}  // namespace Qn::AM::UI::DLG
