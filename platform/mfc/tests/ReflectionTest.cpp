// Reflection: a parent offers its controls' notifications, colour requests
// and owner drawing to the controls' own objects first.
#include <gtest/gtest.h>

#include <vector>

#include "MfcTestSupport.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/CButton.h"
#include "platform/mfc/CDC.h"
#include "platform/mfc/CEdit.h"
#include "platform/mfc/CGdiObject.h"
#include "platform/mfc/CListBox.h"
#include "platform/mfc/CStatic.h"

namespace {

// Sends a parent window the notifications, colour requests and owner-draw messages of its controls
// and checks which object answers. ColourEdit answers through reflecting map entries, Form counts
// what gets as far as the parent's own map, and ColouredForm answers colour requests before the
// edit is asked. OwnerButton and OwnerList take their drawing through overridden methods. The form
// is created first, because the controls are its children, and destroyed last.
constexpr UINT kFormEditId = 4097;

class ColourEdit : public CEdit {
 public:
  int updates = 0;
  // Set to false, it makes CtlColor return null, which declines the request.
  bool answer = true;
  std::vector<UINT> kinds;
  CBrush brush{RGB(1, 2, 3)};

 protected:
  void OnUpdate() { ++updates; }
  // The returned handle still belongs to the brush member, so the edit object must outlive any
  // painting that uses it.
  HBRUSH CtlColor(CDC*, UINT kind) {
    kinds.push_back(kind);
    return answer ? static_cast<HBRUSH>(brush.GetSafeHandle()) : nullptr;
  }
  DECLARE_MESSAGE_MAP()
};

// EN_UPDATE has a reflecting entry and stops here. EN_CHANGE has none, so it goes on to the form.
BEGIN_MESSAGE_MAP(ColourEdit, CEdit)
  ON_CONTROL_REFLECT(EN_UPDATE, &ColourEdit::OnUpdate)
  ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

class Form : public CWnd {
 public:
  int updates = 0;
  int changes = 0;

 protected:
  void OnUpdate() { ++updates; }
  void OnChange() { ++changes; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Form, CWnd)
  ON_EN_UPDATE(kFormEditId, &Form::OnUpdate)
  ON_EN_CHANGE(kFormEditId, &Form::OnChange)
END_MESSAGE_MAP()

// A parent that answers colour requests itself.
class ColouredForm : public Form {
 public:
  CBrush own{RGB(9, 9, 9)};

 protected:
  HBRUSH OnCtlColor(CDC*, CWnd*, UINT) { return static_cast<HBRUSH>(own.GetSafeHandle()); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ColouredForm, Form)
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

LRESULT AskColour(CWnd& parent, CWnd& control) {
  // Plays the part of an edit about to paint: the parent gets the control's device context and
  // handle, and its answer is a brush handle carried in an LRESULT.
  HDC dc = ::GetDC(control);
  const LRESULT brush = parent.SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                                           reinterpret_cast<LPARAM>(control.m_hWnd));
  ::ReleaseDC(control, dc);
  return brush;
}

TEST(ReflectionTest, TheControlHandlesItsReflectedNotificationsAndColours) {
  Form form;
  form.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr);
  ColourEdit edit;
  ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_AUTOHSCROLL, CRect(10, 10, 160, 30), &form, kFormEditId));
  edit.SetWindowText(u"12.5");
  EXPECT_EQ(edit.updates, 1);  // handled by the control, so the form never sees it
  EXPECT_EQ(form.updates, 0);
  EXPECT_EQ(form.changes, 1);  // not reflected: the form's map has it
  // Painting asks the form, which hands the request to the edit.
  edit.kinds.clear();
  // Paints before it returns, so the request is already in kinds at the next line. The list was
  // cleared first because earlier painting may have left entries.
  edit.RedrawWindow();
  EXPECT_EQ(edit.kinds, std::vector<UINT>{CTLCOLOR_EDIT});
  EXPECT_EQ(AskColour(form, edit), reinterpret_cast<LRESULT>(edit.brush.GetSafeHandle()));
  // A null answer leaves the request to the default colours.
  edit.answer = false;
  EXPECT_EQ(AskColour(form, edit), reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW)));
  edit.DestroyWindow();
  form.DestroyWindow();
}

TEST(ReflectionTest, AParentsOwnColourHandlerComesFirst) {
  ColouredForm form;
  form.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr);
  ColourEdit edit;
  ASSERT_TRUE(edit.Create(WS_VISIBLE, CRect(10, 10, 160, 30), &form, kFormEditId));
  edit.kinds.clear();
  EXPECT_EQ(AskColour(form, edit), reinterpret_cast<LRESULT>(form.own.GetSafeHandle()));
  // The edit was not even asked, so a parent's handler replaces the control's answer and does not
  // just override it.
  EXPECT_TRUE(edit.kinds.empty());
  edit.DestroyWindow();
  form.DestroyWindow();
}

class OwnerButton : public CButton {
 public:
  std::vector<UINT> states;
  void DrawItem(LPDRAWITEMSTRUCT dis) override { states.push_back(dis->itemState); }
};

class OwnerList : public CListBox {
 public:
  std::vector<UINT> drawn;
  int measured = 0;
  // The height has to be given here, because a fixed-height owner-drawn list asks for it while it
  // is being created.
  void MeasureItem(LPMEASUREITEMSTRUCT mis) override {
    ++measured;
    mis->itemHeight = 20;
  }
  void DrawItem(LPDRAWITEMSTRUCT dis) override { drawn.push_back(dis->itemID); }
};

TEST(ReflectionTest, OwnerDrawnControlsMeasureAndDrawThemselves) {
  Form form;
  form.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr);
  OwnerButton button;
  ASSERT_TRUE(button.Create(u"查询", WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 90, 31), &form, 260));
  OwnerList list;
  ASSERT_TRUE(list.Create(WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, CRect(10, 40, 160, 190), &form, 4098));
  // The list is still empty, so the 20 can only come from the MeasureItem call made during Create.
  EXPECT_EQ(list.GetItemHeight(0), 20);
  for (LPCTSTR text : {u"甲", u"乙", u"丙"}) list.AddString(text);
  button.SetState(TRUE);
  // No message loop runs in this test; the UpdateWindow calls deliver the waiting paints, and
  // without them nothing need have been drawn yet.
  form.UpdateWindow();
  button.UpdateWindow();
  list.UpdateWindow();
  ASSERT_FALSE(button.states.empty());
  EXPECT_TRUE(button.states.back() & ODS_SELECTED);
  // Three rows of 20 take 60 of the list's 150 pixels, so all are visible and each is drawn once,
  // in order.
  EXPECT_EQ(list.drawn, (std::vector<UINT>{0, 1, 2}));
  // A menu's item is nobody's control, even one whose id is the menu item's 0.
  OwnerList unnumbered;
  ASSERT_TRUE(unnumbered.Create(WS_VISIBLE | LBS_OWNERDRAWFIXED, CRect(170, 40, 290, 190), &form, 0));
  // Creation has already measured this list, so the count is compared with its value now, not with
  // 0.
  const int before = unnumbered.measured;
  // The control id is 0, just like the list's. Only the type ODT_MENU tells the two apart.
  MEASUREITEMSTRUCT menuItem{ODT_MENU, 0, 1, 0, 0, 0};
  form.SendMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&menuItem));
  EXPECT_EQ(unnumbered.measured, before);
  unnumbered.DestroyWindow();
  list.DestroyWindow();
  button.DestroyWindow();
  form.DestroyWindow();
}

TEST(ReflectionTest, StaticAndCheckBoxWrappers) {
  Form form;
  form.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr);
  CStatic label;
  ASSERT_TRUE(label.Create(u"委托名称", WS_VISIBLE | SS_CENTERIMAGE, CRect(10, 10, 90, 31), &form));
  EXPECT_EQ(label.SendMessage(WM_GETDLGCODE), DLGC_STATIC);
  // No id was passed to Create, so the label has the default one for statics, 0xFFFF.
  EXPECT_EQ(label.GetDlgCtrlID(), 0xFFFF);
  CButton box;
  ASSERT_TRUE(box.Create(u"包含ST股", WS_VISIBLE | BS_AUTOCHECKBOX, CRect(10, 40, 90, 61), &form, 4099));
  box.SetCheck(BST_CHECKED);
  EXPECT_EQ(box.GetCheck(), BST_CHECKED);
  box.DestroyWindow();
  label.DestroyWindow();
  form.DestroyWindow();
}

}  // namespace
