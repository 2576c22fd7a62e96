// Controls in a window's own colours: the reflected colour requests, the
// background painted in the chosen colour, colEdit's character filter, and
// the flat button's two colour sets as the mouse comes and goes.
#include <gtest/gtest.h>

#include "DialogTestSupport.h"
#include "MenuTestSupport.h"
#include "platform/gui/backend/Headless.h"
#include "platform/gui/Input.h"
#include "widgets/controls/CMyButton.h"
#include "widgets/controls/ColorControls.h"

namespace {

using dialogtest::OwnerWnd;

Image Pixels(const CWnd& wnd) {
  ::RedrawWindow(wnd.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  return CaptureClient(wnd.m_hWnd);
}

// Whether anything but the face and the border colour was drawn: text.
bool HasText(const Image& image, COLORREF face, COLORREF border) {
  for (COLORREF p : image.pixels)
    if (p != face && p != border) return true;
  return false;
}

TEST(ColorControlsTest, TheColourFamilyAnswersTheReflectedRequest) {
  OwnerWnd owner;
  colStatic label;
  ASSERT_TRUE(label.Create(u"一二三", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 40), &owner, 101));
  label.SetForeColor(RGB(0, 0, 255));
  for (int i = 0; i < 1000; ++i) label.SetBkColor(RGB(i % 256, 0, 0));
  label.SetBkColor(RGB(255, 0, 0));
  const Image image = Pixels(label);
  EXPECT_EQ(image.At(1, 1), RGB(255, 0, 0));
  EXPECT_EQ(image.At(98, 28), RGB(255, 0, 0));

  // Called as the reflection calls them: the group box keeps the DC's background mode.
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  Qn::UI::CGroupButton group;
  colButton button;
  group.SetForeColor(RGB(1, 2, 3));
  group.SetBkColor(RGB(4, 5, 6));
  dc.SetBkMode(OPAQUE);
  EXPECT_NE(group.CtlColor(&dc, CTLCOLOR_BTN), nullptr);
  EXPECT_EQ(dc.GetBkMode(), OPAQUE);
  EXPECT_EQ(dc.GetTextColor(), RGB(1, 2, 3));
  EXPECT_EQ(dc.GetBkColor(), RGB(4, 5, 6));
  button.CtlColor(&dc, CTLCOLOR_BTN);
  EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
  EXPECT_STREQ(group.GetRuntimeClass()->m_lpszClassName, "CGroupButton");
}

TEST(ColorControlsTest, ColEditTakesDigitsPointsAndBackspaceOnly) {
  OwnerWnd owner;
  colEdit edit(true);
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(10, 10, 200, 32), &owner, 102));
  edit.SetFocus();
  for (const char16_t* c = u"1a2- 3.4.5x"; *c; ++c) InjectChar(*c);
  InjectChar(u'\b');
  InjectChar(0x16);  // Ctrl+V as typed
  menutest::Pump();
  EXPECT_EQ(edit.GetWindowTextString(), CString(u"123.4."));
}

TEST(ColorControlsTest, TheFlatButtonSwitchesColoursWithTheMouse) {
  OwnerWnd owner;
  CMyButton button;
  ASSERT_TRUE(button.Create(u"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(20, 20, 120, 50), &owner, 103));
  EXPECT_TRUE(button.GetStyle() & BS_OWNERDRAW);
  const COLORREF face = RGB(45, 43, 228);
  const COLORREF hot = RGB(220, 152, 62);
  Image image = Pixels(button);
  EXPECT_EQ(image.At(50, 15), face);
  EXPECT_EQ(image.At(0, 0), RGB(19, 18, 192));
  EXPECT_FALSE(HasText(image, face, RGB(19, 18, 192)));  // no text to draw

  CRect r;
  button.GetWindowRect(&r);
  InjectMouse(WM_MOUSEMOVE, r.CenterPoint());
  menutest::Pump();
  EXPECT_EQ(button.GetDrawState(), CMyButton::kHot);
  EXPECT_EQ(::GetCapture(), button.m_hWnd);
  EXPECT_EQ(Pixels(button).At(50, 15), hot);
  InjectMouse(WM_MOUSEMOVE, {r.right + 30, r.bottom + 30});
  menutest::Pump();
  EXPECT_EQ(button.GetDrawState(), CMyButton::kNormal);
  EXPECT_EQ(::GetCapture(), nullptr);
  EXPECT_EQ(Pixels(button).At(50, 15), face);

  button.SetText(u"确定");
  EXPECT_TRUE(HasText(Pixels(button), face, RGB(19, 18, 192)));
  button.EnableWindow(FALSE);
  image = Pixels(button);
  EXPECT_EQ(button.GetDrawState(), CMyButton::kDisabled);
  EXPECT_EQ(image.At(5, 15), face);
}

}  // namespace
