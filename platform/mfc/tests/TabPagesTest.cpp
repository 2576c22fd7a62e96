// A modal dialog whose tab control, bound by DDX_Control, shows one child
// dialog page per tab, and an edit opened over a report-list cell on one of
// the pages: Enter stays with the edit, and the list's own scroll bar reaches
// the list's object.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DialogScript.h"
#include "platform/gui/DialogTemplate.h"
#include "platform/gui/Input.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/mfc/CDataExchange.h"
#include "platform/mfc/CEdit.h"
#include "platform/mfc/CListCtrl.h"
#include "platform/mfc/CTabCtrl.h"

namespace tabpagestest {

// Runs a modal sheet with a tab control and two child pages, driven by injected mouse and key
// input. Sheet::OnInitDialog builds the pages and fits them below the tabs; a click on a tab comes
// back to OnNotify as two notifications, which hide the old page and show the new one. The steps
// run one by one inside DoModal and note what they see in local variables, most of which are
// checked after the dialog has closed. A CellEdit over a list cell must keep Enter from every
// OnOK.
constexpr WORD kTabId = 300;
constexpr WORD kListId = 301;
constexpr UINT kEditId = 302;

DialogTemplateBuilder SheetTemplate() {
  DialogTemplateBuilder builder(WS_POPUP | WS_CAPTION | DS_MODALFRAME, 240, 170, u"sheet", 9, u"宋体");
  builder.AddControl(WS_CHILD | WS_VISIBLE, 5, 5, 230, 140, kTabId, WC_TABCONTROL, u"")
      .AddControl(WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 185, 150, 50, 14, IDOK, kButtonClassAtom, u"OK");
  return builder;
}

// A page without a caption; the second holds a report list of 30 lines.
DialogTemplateBuilder PageTemplate(bool withList) {
  DialogTemplateBuilder builder(WS_CHILD, 220, 110, u"", 9, u"宋体");
  if (withList)
    builder.AddControl(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL, 5, 5, 150, 80, kListId, WC_LISTVIEW, u"");
  // Each page has a default button with IDOK, as the sheet does, so an Enter that got past the
  // cell edit would set an okPressed flag.
  builder.AddControl(WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 165, 90, 50, 14, IDOK, kButtonClassAtom, u"page");
  return builder;
}

// Enter hides it and goes no further.
class CellEdit : public CEdit {
 public:
  BOOL PreTranslateMessage(MSG* msg) override {
    // This runs before the message is dispatched and before a dialog can treat Enter as its
    // default button. Returning TRUE ends the message here; other keys take the usual way.
    if (msg->message != WM_KEYDOWN || msg->wParam != VK_RETURN) return CEdit::PreTranslateMessage(msg);
    ShowWindow(SW_HIDE);
    return TRUE;
  }
};

// Counts the scroll messages that reach it, then scrolls as a list does.
class ScrollingList : public CListCtrl {
 public:
  int scrolls = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // A list's own scroll bar sends its messages to the list window itself, so they are counted
    // only if this object is attached to that window.
    if (message == WM_VSCROLL || message == WM_HSCROLL) ++scrolls;
    return CListCtrl::WindowProc(message, wParam, lParam);
  }
};

class Page : public CDialog {
 public:
  ScrollingList list;
  bool okPressed = false;

 protected:
  void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, kListId, list); }
  // Does not call the base class, so the press is recorded and the dialog stays open.
  void OnOK() override { okPressed = true; }
};

class Sheet : public CDialog {
 public:
  // The template builders are members so that the template memory is still there when DoModal
  // reads it, well after this constructor.
  explicit Sheet(CWnd* owner) : first(PageTemplate(false)), second(PageTemplate(true)), sheet(SheetTemplate()) {
    InitModalIndirect(sheet.Template(), owner);
  }

  CTabCtrl tab;
  Page pages[2];
  std::vector<std::string> notes;  // "changing from n", "change to n"
  bool okPressed = false;

 protected:
  void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, kTabId, tab); }
  BOOL OnInitDialog() override {
    // Must come first: the base class runs the data exchange that attaches tab to its window, and
    // the calls below need that window.
    CDialog::OnInitDialog();
    tab.InsertItem(0, u"one");
    tab.InsertItem(1, u"two");
    CRect body;
    tab.GetWindowRect(&body);
    ScreenToClient(&body);
    CRect item;
    tab.GetItemRect(0, &item);
    // The tab control's rectangle, now in the sheet's coordinates, is cut down to the area below
    // the tabs. With tabs 20 high the top moves down by 22, and the sides and bottom come in by 2.
    body.top += item.Height() + 2;
    body.DeflateRect(2, 0, 2, 2);
    const DialogTemplateBuilder* templates[] = {&first, &second};
    for (int i = 0; i < 2; ++i) {
      // The pages are children of the sheet, not of the tab control, and their template has no
      // WS_VISIBLE, so they stay hidden until shown.
      pages[i].CreateIndirect(templates[i]->Template(), this);
      pages[i].MoveWindow(&body);
    }
    pages[0].ShowWindow(SW_SHOW);
    return TRUE;
  }
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->idFrom != kTabId) return CDialog::OnNotify(wParam, lParam, result);
    // The same call names different pages: during TCN_SELCHANGING the old tab is still current,
    // and at TCN_SELCHANGE the new one already is. A click from the first tab to the second gives
    // 0, then 1.
    const int current = tab.GetCurSel();
    if (header->code == TCN_SELCHANGING) {
      notes.push_back("changing from " + std::to_string(current));
      pages[current].ShowWindow(SW_HIDE);
    } else if (header->code == TCN_SELCHANGE) {
      notes.push_back("change to " + std::to_string(current));
      pages[current].ShowWindow(SW_SHOW);
    }
    *result = 0;
    // The zero result matters for TCN_SELCHANGING, where a nonzero one would forbid the change of
    // tab.
    return TRUE;
  }
  void OnOK() override { okPressed = true; }

 private:
  DialogTemplateBuilder first;
  DialogTemplateBuilder second;
  DialogTemplateBuilder sheet;
};

CPoint ScreenCentre(HWND hwnd, const CRect& clientRect) {
  // Works on a copy and converts the two corners one at a time, each pair of members being read as
  // a POINT.
  CRect r = clientRect;
  ::ClientToScreen(hwnd, reinterpret_cast<POINT*>(&r.left));
  ::ClientToScreen(hwnd, reinterpret_cast<POINT*>(&r.right));
  return r.CenterPoint();
}

TEST(TabPagesTest, TabsShowTheirPagesAndTheCellEditKeepsEnter) {
  CWnd owner;
  owner.CreateEx(0, nullptr, u"owner", WS_POPUP | WS_VISIBLE, 100, 100, 600, 400, nullptr, nullptr);
  owner.SetActiveWindow();
  Sheet sheet(&owner);
  CellEdit edit;
  bool bound = false;
  bool firstShown = false;
  bool secondShown = false;
  CRect editRect;
  CRect cellRect;
  bool editHiddenByEnter = false;
  int topBefore = -1;
  int topAfter = -1;
  const INT_PTR result = dialogtest::RunModal(
      sheet,
      {[&](HWND) {
         // FromHandlePermanent finds only objects that are attached for good, never temporary
         // wrappers, so equality proves that DDX_Control bound these members.
         bound = CWnd::FromHandlePermanent(sheet.tab.m_hWnd) == &sheet.tab &&
                 CWnd::FromHandlePermanent(sheet.pages[1].list.m_hWnd) == &sheet.pages[1].list;
         firstShown = sheet.pages[0].IsWindowVisible() && !sheet.pages[1].IsWindowVisible();
         CRect item;
         sheet.tab.GetItemRect(1, &item);
         const CPoint at = ScreenCentre(sheet.tab.m_hWnd, item);
         // The effect is looked at in the next step, which leaves the modal loop time to handle
         // the click.
         InjectMouse(WM_LBUTTONDOWN, at);
         InjectMouse(WM_LBUTTONUP, at);
       },
       [&](HWND) {
         secondShown = !sheet.pages[0].IsWindowVisible() && sheet.pages[1].IsWindowVisible();
         ScrollingList& list = sheet.pages[1].list;
         list.InsertColumn(0, u"a", LVCFMT_LEFT, 40);
         list.InsertColumn(1, u"b", LVCFMT_LEFT, 40);
         for (int i = 0; i < 30; ++i) {
           list.InsertItem(i, u"x");
           list.SetItemText(i, 1, u"0.0030");
         }
         // The cell is given in the list's client coordinates. The edit is a child of the list, so
         // the rectangle serves unchanged for creating it.
         list.GetSubItemRect(2, 1, LVIR_LABEL, cellRect);
         edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | ES_CENTER, cellRect, &list, kEditId);
         edit.GetWindowRect(&editRect);
         // Brought back from screen coordinates so that it can be compared with cellRect.
         list.ScreenToClient(&editRect);
         edit.SetFocus();
         dialogtest::Press(VK_RETURN);
       },
       [&](HWND) {
         editHiddenByEnter = !edit.IsWindowVisible();
         ScrollingList& list = sheet.pages[1].list;
         topBefore = list.GetTopIndex();
         // The down arrow of the list's vertical scroll bar, bottom right.
         CRect window;
         list.GetWindowRect(&window);
         // Half an arrow in from the corner is the arrow's middle. Two columns of 40 pixels fit
         // the list's width, so no horizontal bar takes up that corner.
         const CPoint arrow(window.right - ::GetSystemMetrics(SM_CXVSCROLL) / 2,
                            window.bottom - ::GetSystemMetrics(SM_CYVSCROLL) / 2);
         InjectMouse(WM_LBUTTONDOWN, arrow);
         InjectMouse(WM_LBUTTONUP, arrow);
       },
       [&](HWND) { topAfter = sheet.pages[1].list.GetTopIndex(); }});
  // RunModal gives 0 when its own closing step had to cancel the dialog, so 0 means that neither
  // Enter nor a click ended it.
  EXPECT_EQ(result, 0) << "still open after the steps";
  EXPECT_TRUE(bound);
  EXPECT_TRUE(firstShown);
  EXPECT_EQ(sheet.notes, (std::vector<std::string>{"changing from 0", "change to 1"}));
  EXPECT_TRUE(secondShown);
  EXPECT_EQ(editRect, cellRect);
  EXPECT_TRUE(editHiddenByEnter);
  EXPECT_FALSE(sheet.okPressed);
  EXPECT_FALSE(sheet.pages[1].okPressed);
  // At least one, because a single click on an arrow can send both a line message and an
  // end-of-scroll message.
  EXPECT_GE(sheet.pages[1].list.scrolls, 1);
  EXPECT_EQ(topAfter, topBefore + 1);
}

}  // namespace tabpagestest
