#pragma once
// The world of the frames' tests: the demo universe's data layer and its
// calculation folders (the pickers of the left pane fill from them), the demo
// menu in the process's menu model, an application whose main window records
// the activity hints, and the host window of SampleWorldTest, which records
// what its children send or post to it.
#include <gtest/gtest.h>

#include "app/MainMessages.h"
#include "core/menu/MenuItemMap.h"
#include "formula/config/CalcConfig.h"
#include "parampanel/tests/CalcDemoFolders.h"
#include "platform/base/tests/TempFolder.h"
#include "platform/mfc/CWinApp.h"
#include "services/DemoMenu.h"
#include "toolbox/tests/SampleWorld.h"

class ScreenerWorldTest : public SampleWorldTest {
 protected:
  void SetUp() override {
    SampleWorldTest::SetUp();
    if (HasFatalFailure()) return;
    LoadMenu(Qn::Services::DemoMenu());
    // The work windows offer their template tips only where a test asks.
    ASSERT_TRUE(WriteCalcConfig(kTipReport, 1));
    ASSERT_TRUE(WriteCalcConfig(kTipFilter, 1));
    main.watched = {Qn::App::WM_MAIN_ACTIVITY_HINT};
    main.CreateEx(0, nullptr, u"main", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
    app.m_pMainWnd = &main;
  }
  void TearDown() override {
    // The frames go with the host before the data layer ends.
    host.DestroyWindow();
    pumptest::Pump();
    app.m_pMainWnd = nullptr;
    main.DestroyWindow();
    Qn::Core::MenuItemMap::GetInstance()->Clear();
    SampleWorldTest::TearDown();
  }

  void LoadMenu(const std::vector<Qn::Services::DemoMenuItem>& menu) {
    menuFolder.WriteFile("MenuItem_Fund.dat", Qn::Services::EncodeMenuFile(menu));
    ASSERT_TRUE(Qn::Core::MenuItemMap::GetInstance()->Load(menuFolder.Windows(u"MenuItem_Fund.dat")));
  }
  // The activity hints the main window has had, as (wParam, lParam).
  std::vector<std::pair<WPARAM, LPARAM>> Hints() const {
    std::vector<std::pair<WPARAM, LPARAM>> hints;
    for (const SampleHostWnd::Heard& heard : main.heard) hints.emplace_back(heard.wParam, heard.lParam);
    return hints;
  }
  int HostChildren() const {
    int count = 0;
    for (HWND child = ::GetWindow(host.m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) ++count;
    return count;
  }

  CWinApp app{u"ScreenerTest"};
  TempFolder menuFolder;
  SampleHostWnd main;
};
