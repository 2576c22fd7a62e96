/*
 * Lays out two separate choices for the interest display, a limit on the months shown and a step
 * in days, and hands their control ids and settings to the base class, which loads, checks and
 * writes them. The template built here and the constructor's field list must name the same ids, or
 * the base class finds a control missing and leaves the dialog unfilled.
 */
#include "portfolio/windows/CInterestShowDlg.h"

#include "platform/gui/controls/ControlMessages.h"
#include "platform/gui/controls/UpDown.h"
#include "portfolio/windows/PortfolioResource.h"

namespace Qn::AM::UI::DLG {
namespace {

using InterestDlg = CInterestShowDlg;

DialogTemplateBuilder InterestShowDlgTemplate() {
  constexpr DWORD kChild = kPortfolioControlStyle;
  // WS_GROUP on the edits ends the radio group before them, so the two radio buttons exclude only
  // each other.
  constexpr DWORD kNumberEdit = kChild | WS_GROUP | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_NUMBER;
  // UDS_SETBUDDYINT makes the spin write its value into the edit. UDS_NOTHOUSANDS keeps separators
  // out of it: 1,000 would not pass the digits-only check on OK.
  constexpr DWORD kSpin = kChild | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS;
  DialogTemplateBuilder builder(kPortfolioDialogStyle, 200, 124, u"利息显示设置", 9, u"宋体");
  // Both spins overlap the label to their right, the first at 110 to 120 against 114, until
  // UDS_ALIGNRIGHT pulls them into their edits when the buddy is set.
  builder.AddControl(kChild | BS_GROUPBOX, 7, 7, 186, 46, kPortfolioStaticId, kButtonClassAtom, u"显示时限")
      .AddControl(kChild | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON, 16, 19, 90, 10, InterestDlg::kAllDatesRadioId,
                  kButtonClassAtom, u"显示全部日期数据")
      .AddControl(kChild | BS_AUTORADIOBUTTON, 16, 35, 56, 10, InterestDlg::kRecentRadioId, kButtonClassAtom, u"只显示最近")
      .AddControl(kNumberEdit, 74, 33, 36, 13, InterestDlg::kMonthsEditId, kEditClassAtom, u"")
      .AddControl(kSpin, 110, 33, 10, 13, InterestDlg::kMonthsSpinId, UPDOWN_CLASS, u"")
      .AddControl(kChild | SS_LEFT, 114, 35, 60, 9, kPortfolioStaticId, kStaticClassAtom, u"个月的数据")
      .AddControl(kChild | BS_GROUPBOX, 7, 57, 186, 42, kPortfolioStaticId, kButtonClassAtom, u"显示间隔")
      .AddControl(kChild | SS_LEFT, 16, 69, 170, 9, kPortfolioStaticId, kStaticClassAtom,
                  u"自上次结息（或首次转入资金）")
      .AddControl(kChild | SS_LEFT, 16, 83, 12, 9, kPortfolioStaticId, kStaticClassAtom, u"每")
      .AddControl(kNumberEdit, 30, 81, 36, 13, InterestDlg::kDaysEditId, kEditClassAtom, u"")
      .AddControl(kSpin, 66, 81, 10, 13, InterestDlg::kDaysSpinId, UPDOWN_CLASS, u"")
      .AddControl(kChild | SS_LEFT, 70, 83, 60, 9, kPortfolioStaticId, kStaticClassAtom, u"天显示一次");
  InterestDlg::AddButtonRow(builder, 7, 104, 43, 48);
  return builder;
}

const bool kInterestShowDlgRegistered = RegisterPortfolioDialog(InterestDlg::IDD, InterestShowDlgTemplate());

}  // namespace

// The months must stay first in the list, as the base class ties the first number to the second
// radio button; the days remain editable in either mode.
CInterestShowDlg::CInterestShowDlg(CWnd* parent)
    : CConfigSettingDlg(IDD,
                        {kAllDatesRadioId,
                         kRecentRadioId,
                         GL::kInterestRecentOnlySetting,
                         {{kMonthsEditId, kMonthsSpinId, GL::kInterestMonthsSetting},
                          {kDaysEditId, kDaysSpinId, GL::kInterestStepDaysSetting}}},
                        parent) {}

}  // namespace Qn::AM::UI::DLG
