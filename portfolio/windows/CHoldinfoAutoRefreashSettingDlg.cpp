/*
 * Lays out a choice between no refresh and a refresh every so many seconds, and tells the base
 * class which controls stand for which settings; loading, checking and writing happen there.
 */
#include "portfolio/windows/CHoldinfoAutoRefreashSettingDlg.h"

#include "platform/gui/controls/ControlMessages.h"
#include "platform/gui/controls/UpDown.h"
#include "portfolio/windows/PortfolioResource.h"

namespace Qn::AM::UI::DLG {
namespace {

using RefreshDlg = CHoldinfoAutoRefreashSettingDlg;

DialogTemplateBuilder AutoRefreshDlgTemplate() {
  constexpr DWORD kChild = kPortfolioControlStyle;
  DialogTemplateBuilder builder(kPortfolioDialogStyle, 178, 84, u"持仓自动刷新设置", 9, u"宋体");
  // WS_GROUP on the first radio button and again on the edit encloses just the two radio buttons,
  // so ticking one clears the other. The spin's place at 80 is provisional: UDS_ALIGNRIGHT moves
  // it inside the edit's right edge once the base class sets the buddy, which frees the label at
  // 84.
  builder.AddControl(kChild | BS_GROUPBOX, 7, 7, 164, 48, kPortfolioStaticId, kButtonClassAtom, u"自动刷新设置")
      .AddControl(kChild | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON, 16, 20, 70, 10, RefreshDlg::kNoRefreshRadioId,
                  kButtonClassAtom, u"不自动刷新")
      .AddControl(kChild | BS_AUTORADIOBUTTON, 16, 37, 22, 10, RefreshDlg::kRefreshRadioId, kButtonClassAtom, u"每")
      .AddControl(kChild | WS_GROUP | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_NUMBER, 40, 35, 40, 13,
                  RefreshDlg::kSecondsEditId, kEditClassAtom, u"")
      .AddControl(kChild | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS, 80, 35, 10, 13,
                  RefreshDlg::kSecondsSpinId, UPDOWN_CLASS, u"")
      .AddControl(kChild | SS_LEFT, 84, 37, 60, 9, kPortfolioStaticId, kStaticClassAtom, u"秒刷新一次");
  // The last button ends at 7 + 3 * 42 + 38 = 171, level with the group box.
  RefreshDlg::AddButtonRow(builder, 7, 63, 38, 42);
  return builder;
}

const bool kAutoRefreshDlgRegistered = RegisterPortfolioDialog(RefreshDlg::IDD, AutoRefreshDlgTemplate());

}  // namespace

// The first radio id is the one that stores 0, so swapping the two would invert the setting.
CHoldinfoAutoRefreashSettingDlg::CHoldinfoAutoRefreashSettingDlg(CWnd* parent)
    : CConfigSettingDlg(IDD,
                        {kNoRefreshRadioId,
                         kRefreshRadioId,
                         GL::kAutoRefreshSetting,
                         {{kSecondsEditId, kSecondsSpinId, GL::kAutoRefreshSecondsSetting}}},
                        parent) {}

}  // namespace Qn::AM::UI::DLG
