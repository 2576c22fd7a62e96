#include "app/FundWarnings.h"

#include <memory>

#include "app/MainMessages.h"
#include "business/alerts/CFundWarn_Cfg.h"
#include "platform/gui/Resource.h"
#include "platform/mfc/CDC.h"
#include "toolbox/FundWarnSettingsDlg.h"
#include "toolbox/WarnHistoryDlg.h"

namespace Qn::App {

namespace {

struct WarnLink {
  const char16_t* text;
  UINT command;
  int left;
  int right;
};

constexpr WarnLink kWarnLinks[] = {
    {u"历史", CWarnPop::kHistoryCommand, 250, 290},
    {u"设置", CWarnPop::kSettingsCommand, 290, 330},
    {u"×", CWarnPop::kCloseCommand, 334, 356},
};

HBITMAP DrawWarnSkin() {
  CBitmap bitmap;
  bitmap.CreateBitmap(kWarnSkinWidth, kWarnSkinHeight, 1, 32, nullptr);
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap* oldBitmap = dc.SelectObject(&bitmap);
  dc.FillSolidRect(0, 0, kWarnSkinWidth, kWarnSkinHeight, RGB(0, 84, 166));
  dc.FillSolidRect(1, kWarnTitleHeight, kWarnSkinWidth - 2, kWarnSkinHeight - kWarnTitleHeight - 1,
                   RGB(234, 255, 234));
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(255, 255, 255));
  CRect title(8, 0, kWarnLinks[0].left, kWarnTitleHeight);
  dc.DrawText(u"基金组合预警", &title, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  for (const WarnLink& link : kWarnLinks) {
    CRect area(link.left, 0, link.right, kWarnTitleHeight);
    dc.DrawText(link.text, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  dc.SelectObject(oldBitmap);
  return static_cast<HBITMAP>(bitmap.Detach());
}

void RegisterWarnSkin() {
  static const bool registered =
      (RegisterBitmapResource(RegisterResourceModule("Vantor"), kWarnSkinId, DrawWarnSkin), true);
  (void)registered;
}

}  // namespace

std::unique_ptr<CWarnPop> MakeWarnPop() {
  RegisterWarnSkin();
  auto pop = std::make_unique<CWarnPop>();
  pop->SetSkin(kWarnSkinId);
  pop->SetStyle(POP_POSITION_BOTTOM_RIGHT, POP_MODE_RISE);
  pop->Set_TextIndent(2, kWarnTitleHeight + 2, 2, 2);
  for (const WarnLink& link : kWarnLinks)
    pop->AddMouseRect(CRect(link.left, 0, link.right, kWarnTitleHeight), link.command);
  return pop;
}

bool CheckFundWarnings(MainFrame& frame, CWarnPop& pop) {
  Business::CFundWarn_Cfg* warnings = Business::CFundWarn_Cfg::GetInstance();
  if (!warnings->Alert() || warnings->m_curHits.GetRowCount() == 0)
    return false;
  pop.Set_TimerElapse(20, static_cast<UINT>(warnings->m_nLast) * 1000, 20, 10);
  pop.PopMessage(warnings->m_curHits.TableToString(), &frame);
  warnings->SaveResult();
  return true;
}

void JoinFundWarnings(MainFrame& frame) {
  std::shared_ptr<CWarnPop> pop = MakeWarnPop();
  frame.RouteMessage(WM_CHECK_FUND_WARNINGS, [&frame, pop] { return CheckFundWarnings(frame, *pop) ? 1 : 0; });
  auto history = std::make_shared<WarnHistoryDlg>();
  frame.RouteMessage(WM_SHOW_WARN_HISTORY, [&frame, history] {
    if (!history->IsWindowVisible())
      history->Show(&frame);
    return 0;
  });
  frame.RouteMessage(WM_OPEN_FUND_WARN_SETTINGS, [&frame] {
    FundWarnSettingsDlg dialog(&frame);
    return dialog.DoModal();
  });
  // Every click on the pop-up also sends its command, after the message of
  // a link: nothing more to do.
  for (const UINT command :
       {CWarnPop::kCloseCommand, CWarnPop::kHistoryCommand, CWarnPop::kSettingsCommand, CWarnPop::kDefaultCommand})
    frame.Route(command, [] {});
  // The menu's commands ask as the pop-up's links do.
  frame.Route(kWarnHistoryCommand, [&frame] { frame.PostMessage(WM_SHOW_WARN_HISTORY, kWarnHistoryCommand, 0); });
  frame.Route(kFundWarnSettingsCommand,
              [&frame] { frame.PostMessage(WM_OPEN_FUND_WARN_SETTINGS, kFundWarnSettingsCommand, 0); });
}

}  // namespace Qn::App
