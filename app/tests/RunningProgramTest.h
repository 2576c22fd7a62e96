#pragma once
// The program logged on as the stand-in's demo user and showing its main
// frame, every message box answered Yes and its text kept; the frame is
// closed and the program ended after each test.
#include <vector>

#include "app/ChildFrame.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/DemoUserApp.h"
#include "platform/gui/MessageBox.h"

namespace apptest {

class RunningProgramTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    BeforeStart();
    SetMessageBoxHook([this](HWND, const CString& text, const CString&, UINT) {
      boxes.push_back(text);
      return IDYES;
    });
    ASSERT_TRUE(app.InitInstance());
    frame = app.Frame();
    ASSERT_NE(frame, nullptr);
  }
  void TearDown() override {
    if (app.Frame() && app.Frame()->m_hWnd)
      app.Frame()->SendMessage(WM_CLOSE);
    app.ExitInstance();
    SetMessageBoxHook(nullptr);
    AppTest::TearDown();
  }
  // What the program folder needs before the start.
  virtual void BeforeStart() {}
  // The child frames open in the main frame.
  int ChildFrames() const {
    int count = 0;
    for (HWND w = ::GetWindow(frame->m_hWndMDIClient, GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT))
      count += dynamic_cast<Qn::App::ChildFrame*>(CWnd::FromHandlePermanent(w)) != nullptr;
    return count;
  }

  DemoUserApp app;
  Qn::App::MainFrame* frame = nullptr;
  std::vector<CString> boxes;  // the texts of the message boxes shown
};

}  // namespace apptest
