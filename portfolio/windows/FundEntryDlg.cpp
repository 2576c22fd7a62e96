/*
 * Provides the common ground of the fund trade dialogs: a template built from a form description,
 * the event type of a trade, and two dialog classes. CFundEntryDlg limits the date, checks the
 * fund id and records the trade; CFundOrderDlg adds the code search and refuses funds the account
 * does not support. The current fund is m_row.securityId, which the search's choice replaces and
 * the checks read.
 */
#include "portfolio/windows/FundEntryDlg.h"

#include "data/securities/DataLayer.h"
#include "platform/gui/controls/ControlMessages.h"
#include "platform/gui/controls/DateTime.h"
#include "platform/mfc/AfxMessageBox.h"
#include "portfolio/ledger/model/LedgerCalendar.h"
#include "portfolio/ledger/model/LedgerSecurityKinds.h"
#include "portfolio/ledger/model/LedgerSecurityMaps.h"
#include "portfolio/windows/FundTradeRules.h"
#include "portfolio/windows/PortfolioResource.h"

namespace Qn::AM::UI::DLG {

DialogTemplateBuilder MakeFundEntryTemplate(const FundEntryForm& form) {
  constexpr DWORD kChild = kPortfolioControlStyle;
  constexpr DWORD kLabel = kChild | SS_LEFT;
  constexpr DWORD kBox = kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
  // The second box adds one row, hence the 18 units between the two heights.
  const int height = form.secondId ? 170 : 152;
  // The dialogs place themselves as they open (PlaceFirst).
  DialogTemplateBuilder builder(kPortfolioPlacedDialogStyle, 196, static_cast<short>(height), form.caption, 9,
                                u"宋体");
  int y = 10;
  // `boxClass`: a class atom or name.
  const auto row = [&builder, &y](const WCHAR* label, DWORD style, UINT id, auto boxClass, short boxHeight = 13) {
    // Each call places one labelled row and moves y on by 18, so the order of the calls is the
    // order on screen; the label sits 2 units lower to line up with the text in its box.
    builder.AddControl(kLabel, 10, static_cast<short>(y + 2), 40, 9, kPortfolioStaticId, kStaticClassAtom, label);
    builder.AddControl(style, 54, static_cast<short>(y), 132, boxHeight, static_cast<WORD>(id), boxClass, u"");
    y += 18;
  };
  if (form.codeList)
    row(u"基金代码", kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, form.codeId, kComboBoxClassAtom, 80);
  else
    row(u"基金代码", kBox, form.codeId, kEditClassAtom);
  row(u"日期", kChild | WS_TABSTOP | DTS_SHORTDATEFORMAT, form.dateId, DATETIMEPICK_CLASS);
  row(u"时间", kChild | WS_TABSTOP | DTS_TIMEFORMAT, form.timeId, DATETIMEPICK_CLASS);
  row(form.firstLabel, kBox, form.firstId, kEditClassAtom);
  // An id of 0 means the form has no such control; the check box below follows the same rule.
  if (form.secondId) row(form.secondLabel, kBox, form.secondId, kEditClassAtom);
  row(u"费用", kBox, form.feeId, kEditClassAtom);
  row(u"备注", kBox, form.remarkId, RICHEDIT_CLASS);
  if (form.wholeId)
    builder.AddControl(kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 54, static_cast<short>(y), 80, 12,
                       static_cast<WORD>(form.wholeId), kButtonClassAtom, u"全部赎回");
  // Counted from the bottom edge, so the buttons land at 146 or 128 depending on the height.
  const short buttons = static_cast<short>(height - 24);
  builder
      .AddControl(kChild | WS_TABSTOP | BS_PUSHBUTTON, 10, buttons, 48, 14, static_cast<WORD>(kFundResetId),
                  kButtonClassAtom, u"重置")
      .AddControl(kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 84, buttons, 48, 14, IDOK, kButtonClassAtom, u"确定")
      .AddControl(kChild | WS_TABSTOP | BS_PUSHBUTTON, 138, buttons, 48, 14, IDCANCEL, kButtonClassAtom, u"取消");
  return builder;
}

int FundEventType(FundTrade trade, const GL::CTradeTabRow& row, bool wholeRedemption) {
  struct Codes {
    int money, navOut, navToCome;
  };
  // Indexed by the value of FundTrade, so the rows have to keep the enum's order. For the first
  // row, a fund that is no open currency fund gives 11 when the trade's NAV is known and 12 when
  // it is not; the second gives 8 either way.
  static constexpr Codes kCodes[] = {{20, 11, 12}, {19, 8, 8}, {21, 14, 15}};
  const Codes& codes = kCodes[static_cast<int>(trade)];
  // An open currency fund is settled here without looking at the NAV. Whole redemption matters
  // only in this branch, where it turns the code into 22.
  if (IsOpenCurrencyFund(::GetSecurity(row.securityId)))
    return trade == FundTrade::kRedemption && wholeRedemption ? 22 : codes.money;
  return IsNavKnownForTrade(row.date, row.time) ? codes.navOut : codes.navToCome;
}

CFundEntryDlg::CFundEntryDlg(UINT idTemplate, const FundEntryForm& form, CWnd* parent)
    : CTradeEntryDlg(idTemplate, kDefaultFundId, parent), m_form(form) {}

BEGIN_MESSAGE_MAP(CFundEntryDlg, CTradeEntryDlg)
  ON_BN_CLICKED(kFundResetId, &CFundEntryDlg::OnReset)
END_MESSAGE_MAP()

BOOL CFundEntryDlg::OnInitDialog() {
  CTradeEntryDlg::OnInitDialog();
  LimitDateRange(m_form.dateId);
  return TRUE;
}

void CFundEntryDlg::PlaceFirst() {
  // Not called by this class's OnInitDialog: a derived dialog calls it once its fund is settled,
  // since the position follows the fund's row.
  if (m_owner)
    SelectOwnerRow(m_row.securityId);
  else
    PlaceNearSecurityRow(m_row.securityId);
}

bool CFundEntryDlg::CheckFundId() const {
  // Only a negative id is refused here; whether the account supports the fund is a separate check.
  if (m_row.securityId >= 0) return true;
  AfxMessageBox(u"基金代码不正确.");
  return false;
}

void CFundEntryDlg::RecordAndClose() {
  constexpr int kCashShort = 3;  // the manager's answer when the cash does not cover the trade
  ShowTradeResult(RecordTrade(m_row.date, m_row.time), kCashShort, u"资金不足，可先转入资金再进行买入操作!",
                  u"该交易会导致%s");
  // The dialog closes with IDOK whatever the manager answered, so IDOK does not tell the opener
  // that the trade was recorded.
  EndDialog(IDOK);
}

CFundOrderDlg::CFundOrderDlg(UINT idTemplate, const FundEntryForm& form, const WCHAR* refusedText, CWnd* parent)
    : CFundEntryDlg(idTemplate, form, parent), m_refusedText(refusedText) {}

BEGIN_MESSAGE_MAP(CFundOrderDlg, CFundEntryDlg)
  ON_MESSAGE(FundCodeSearch::kChosenMessage, &CFundOrderDlg::OnFundChosen)
END_MESSAGE_MAP()

BOOL CFundOrderDlg::OnInitDialog() {
  CFundEntryDlg::OnInitDialog();
  // Replaced before anything uses the id, so that position, title and code box all show the same
  // fund.
  if (!IsFundSupportedByAccount(m_row.securityId)) m_row.securityId = kDefaultFundId;
  PlaceFirst();
  // Has to come before the Write below, which does nothing without a bound box.
  m_search.Attach(*this, m_form.codeId);
  OnFundShown();
  SetTitle();
  CString code;
  if (m_row.securityId > 0) GetSecurityCode(m_row.securityId, code);
  m_search.Write(code);
  return TRUE;
}

void CFundOrderDlg::OnCodeFocus() {
  // Posted, not sent, so the text is selected after the focus message in progress has been
  // handled.
  if (HWND box = Item(m_form.codeId)) ::PostMessage(box, EM_SETSEL, 0, -1);
}

LRESULT CFundOrderDlg::OnFundChosen(WPARAM wParam, LPARAM) {
  const int id = static_cast<int>(wParam);
  // No fund was chosen: the box goes back to the last code taken from the search, in place of what
  // was typed.
  if (id < 1) {
    m_search.Write(m_codeText);
    return 0;
  }
  GetSecurityCode(id, m_codeText);
  m_chosenId = id;
  m_search.Write(m_codeText);
  // A refused fund stays current, so that OK refuses it again.
  m_row.securityId = id;
  // After a refusal the box shows the new code, while the owner's selection and the title stay
  // with the earlier fund.
  if (!CheckFundSupported()) return 0;
  SelectOwnerRow(id);
  SetTitle();
  OnFundShown();
  return 0;
}

bool CFundOrderDlg::CheckFundSupported() const {
  if (IsFundSupportedByAccount(m_row.securityId)) return true;
  AfxMessageBox(m_refusedText);
  return false;
}

}  // namespace Qn::AM::UI::DLG
