#pragma once
// A parameter page on an X display: pumping as the program's loop does, and
// the controls stacked on the page, each checked to draw. Brings
// GtkTestSupport.h, so it is included by one file of each test program.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "parampanel/param/ParamControlBase.h"
#include "platform/base/TextConvert.h"
#include "platform/gtk/tests/XTestInput.h"

// Pumps with pre-translation first (the pickers' and the search pop-up's
// keys) until the condition holds; false after ten seconds.
inline bool ParamPagePumpUntil(const std::function<bool()>& condition) {
  for (int i = 0; i < 1000; ++i) {
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (CWnd::WalkPreTranslateTree(nullptr, &msg)) continue;
      ::TranslateMessage(&msg);
      ::DispatchMessage(&msg);
    }
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// Stacks the controls on the page from its top at their fit heights, width
// wide, as children 4097 on, and checks that each drew something besides the
// panel colour.
inline void StackAndCheckDrawn(CWnd& page, const std::vector<ParamControlBase*>& controls, int width) {
  int top = 0;
  UINT id = 4097;
  for (ParamControlBase* control : controls) {
    ASSERT_TRUE(control->Create(nullptr, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(), &page, id++));
    const int height = control->GetFitSize().cy;
    control->MoveWindow(0, top, width, height, TRUE);
    top += height;
  }
  CRect client;
  page.GetClientRect(&client);
  ASSERT_LE(top, client.Height());
  page.UpdateWindow();
  for (ParamControlBase* control : controls) {
    CRect area;
    control->GetWindowRect(&area);
    const guint32 panel = gtktest::ScreenPixel(area.left + 1, area.top + 1);
    bool drawn = false;
    EXPECT_TRUE(ParamPagePumpUntil([&] {
      for (int y = area.top; y < area.bottom && !drawn; y += 2)
        for (int x = area.left; x < area.right && !drawn; x += 3) drawn = gtktest::ScreenPixel(x, y) != panel;
      return drawn;
    })) << ToUtf8(control->GetControlName().View());
  }
}
