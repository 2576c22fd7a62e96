// The pane with described controls: the windows of each kind, their first
// values, the binding to row 0 of the pane's table, the function bits and
// the layout.
#include "widgets/panes/PolyPane.h"

#include <iterator>
#include <limits>

#include "PaneTestSupport.h"
#include "core/table/NoValue.h"
#include "platform/base/SimulatedClock.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/backend/Headless.h"
#include "platform/gui/controls/DateTime.h"
#include "platform/mfc/CComboBox.h"
#include "platform/mfc/CDateTimeCtrl.h"
#include "platform/mfc/CListCtrl.h"
#include "widgets/draw/GDIResource.h"
#include "widgets/panes/DecimalText.h"

namespace panetest {
namespace {

using Qn::Core::Table;
using namespace Qn::UI;

// Returns the window class name read through the handle. The buffer starts zeroed, so a failed
// GetClassName leaves an empty string, which matches none of the expected names. The pointer is
// dereferenced at once, so callers check it for null first.
CString ClassOf(CWnd* wnd) {
  char16_t name[64] = {};
  GetClassName(wnd->m_hWnd, name, 64);
  return name;
}

// Columns: 0 bool, 1 int, 2 double, 3 bool, 4 text, 5 int, 6 int.
Table SampleTable() {
  // Adds columns but no row. The column order is a contract with the records below: the second
  // argument of Func is an index into it, so inserting a column shifts every binding. A test that
  // needs source values calls AddRow itself; the others still use row 0 of the table that the pane
  // hands back.
  Table table;
  for (auto type : {Qn::Core::dtype_bool, Qn::Core::dtype_int4, Qn::Core::dtype_double, Qn::Core::dtype_bool,
                    Qn::Core::dtype_val_string, Qn::Core::dtype_int4, Qn::Core::dtype_int4})
    table.AddCol(type, false);
  return table;
}

// Reads row 0 of the pane's table, not of the source passed to SetDataSource, so it shows what a
// control stored. No argument carries T, so the caller names it, and it has to suit the column:
// bool for 0 and 3, int32_t for 1, 5 and 6, double for 2, CString for 4.
template <class T>
T CellOf(TestPane& pane, UINT col) {
  T value{};
  pane.GetData()->GetCell(col, 0, value);
  return value;
}

// Holds one pane per test, since gtest builds a new fixture object for each. Notify and Load drive
// the two directions of a binding: control to cell and cell to control. Both end with Pump because
// the work arrives as a posted message, so a check made without pumping would see the old value.
class PolyPaneTest : public PaneFixture {
 protected:
  TestPane pane;
  // Finds a child by the id given in its record. The result is null when the record made no
  // window, as for an unknown kind.
  CWnd* Ctrl(UINT id) { return pane.GetDlgItem(static_cast<int>(id)); }
  // What the pane does when a control's value changed: the control's notification, then its posted store.
  void Notify(UINT id, WORD code) {
    // The id travels in the low word, the code in the high word and the control's handle in
    // lParam, as a real control reports to its parent. Setting a check or a combo selection by
    // message sends no such notification, which is why tests follow BM_SETCHECK and CB_SETCURSEL
    // with this call.
    pane.SendMessage(WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(Ctrl(id)->m_hWnd));
    Pump();
  }
  void Load(UINT id) {
    // The lParam of 0 makes this a load, from cell to control. A nonzero value, normally the
    // handle of the changed control, makes the same message a store.
    pane.PostMessage(WM_APP, id, 0);
    Pump();
  }
};

TEST_F(PolyPaneTest, EachKindMakesItsWindowAtItsRectangleWithTheSharedFont) {
  // The edit takes its first text from intValues: 17 is expected back as the string "17" below.
  PolyPaneControl edit = Control(1, 1002, {10, 40, 90, 60});
  edit.intValues = {17};
  WriteFile(u"kinds", {Control(0, 1001, {10, 10, 90, 30}, 0, BS_AUTOCHECKBOX), edit, Control(2, 1003, {10, 70, 90, 90}),
                       Control(3, 1004, {10, 100, 90, 200}), Control(5, 1005, {100, 10, 300, 200}),
                       Control(6, 1006, {10, 210, 150, 232}), Control(12, 1007, {10, 240, 90, 400}),
                       Control(13, 1008, {10, 270, 90, 292}), Control(16, 1009, {10, 300, 90, 400}),
                       Control(99, 1010, {10, 330, 90, 350})});
  Open(pane, u"kinds", {0, 0, 500, 400});
  const struct {
    UINT id;
    const char16_t* cls;
  } cases[] = {{1001, u"Button"},        {1002, u"Edit"},     {1003, u"Static"},           {1004, u"ComboBox"},
               {1005, u"SysListView32"}, {1006, u"SysDateTimePick32"}, {1007, u"ComboBox"}, {1008, u"Button"},
               {1009, u"ComboBox"}};
  // Checks class, font and visibility through the id, so it also proves that the described id
  // reached the window. Record 1010 is left out because its kind makes none.
  for (const auto& c : cases) {
    CWnd* wnd = Ctrl(c.id);
    ASSERT_NE(wnd, nullptr) << c.id;
    EXPECT_EQ(ClassOf(wnd), CString(c.cls)) << c.id;
    EXPECT_EQ(wnd->SendMessage(WM_GETFONT), reinterpret_cast<LRESULT>(GDIResource::Font(0)->m_hObject)) << c.id;
    EXPECT_TRUE(wnd->GetStyle() & WS_VISIBLE) << c.id;
  }
  // The vector has one slot per record, even for a kind without a window. The null in slot 9 keeps
  // indexes into ctrlWnds in step with the records.
  EXPECT_EQ(pane.ctrlWnds.size(), 10u);
  EXPECT_EQ(pane.ctrlWnds[9], nullptr) << "an unknown kind makes no window";
  EXPECT_EQ(Ctrl(1002)->GetWindowTextString(), CString(u"17"));
  auto* list = dynamic_cast<CListCtrl*>(Ctrl(1005));
  ASSERT_NE(list, nullptr);
  // The mask picks the list's view type and two selection bits, so other style bits, such as those
  // for visibility or being a child, do not disturb the comparison.
  EXPECT_EQ(list->GetStyle() & (LVS_TYPEMASK | LVS_SINGLESEL | LVS_SHOWSELALWAYS),
            LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS);
  EXPECT_EQ(list->GetExtendedStyle(), LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_TRACKSELECT);
  EXPECT_TRUE(list->GetExStyle() & WS_EX_TOOLWINDOW);
  EXPECT_TRUE(Ctrl(1006)->GetStyle() & DTS_LONGDATEFORMAT);
  // The fixed kinds keep their width; the others stretch to 10 pixels short of the client's right.
  CRect r;
  Ctrl(1001)->GetWindowRect(&r);
  pane.ScreenToClient(&r);
  EXPECT_EQ(r, CRect(10, 10, 90, 30));
  // The client is 500 wide, so the edit's right edge becomes 500 - 10 = 490 instead of the
  // described 90. Top, bottom and left stay as described.
  Ctrl(1002)->GetWindowRect(&r);
  pane.ScreenToClient(&r);
  EXPECT_EQ(r, CRect(10, 40, 490, 60));
}

TEST_F(PolyPaneTest, ListsGetTheirTextsAndTheYearListStartsWithThisYear) {
  // Has to exist before Open, because the year list is filled from the current date while the
  // controls are made.
  SimulatedClock clock{SYSTEMTIME{2031, 6, 0, 15, 9, 30, 0, 0}};
  PolyPaneControl combo = Control(3, 1001, {10, 10, 90, 200});
  // Type 2 goes with textValues. The three strings become the list entries, and the first is
  // selected although the record names no selection.
  combo.dataType = 2;
  combo.textValues = {u"近一月", u"近一年", u"成立以来"};
  WriteFile(u"lists", {combo, Control(12, 1002, {10, 40, 90, 300})});
  Open(pane, u"lists", {0, 0, 300, 300});
  auto* texts = static_cast<CComboBox*>(Ctrl(1001));
  EXPECT_EQ(texts->GetCount(), 3);
  EXPECT_EQ(texts->GetCurSel(), 0);
  auto* years = static_cast<CComboBox*>(Ctrl(1002));
  // 32 entries match the years 2031 down to 2000. The first entry is the current year, but the
  // text shown is 2030, so the list starts on the year before.
  EXPECT_EQ(years->GetCount(), 32);
  CString first;
  years->GetLBText(0, first);
  EXPECT_EQ(first, CString(u"2031"));
  EXPECT_EQ(years->GetWindowTextString(), CString(u"2030"));
}

TEST_F(PolyPaneTest, ControlsStoreIntoTheirCellsAndLoadFromThem) {
  // The combo is bound to an integer column although its entries are texts: what is stored and
  // loaded is the index of the selection. A cell of 2 selects the third entry, and choosing the
  // second stores 1.
  PolyPaneControl combo = Control(3, 1004, {10, 100, 90, 200}, Func(POLYPANE_FN_STORE, 5));
  combo.dataType = 2;
  combo.textValues = {u"甲", u"乙", u"丙"};
  PolyPaneControl real = Control(1, 1003, {10, 70, 90, 90}, Func(POLYPANE_FN_STORE, 2));
  // The data type has to go with the column: 3 for the edit on the double column, 2 for the one on
  // the text column, and the default for the one on the integer column.
  real.dataType = 3;
  PolyPaneControl number = Control(1, 1002, {10, 40, 90, 60}, Func(POLYPANE_FN_STORE, 1));
  PolyPaneControl text = Control(1, 1005, {10, 130, 90, 150}, Func(POLYPANE_FN_STORE, 4));
  text.dataType = 2;
  WriteFile(u"bind", {Control(0, 1001, {10, 10, 90, 30}, Func(POLYPANE_FN_STORE, 0), BS_AUTOCHECKBOX), number, real,
                      combo, text, Control(13, 1010, {10, 160, 90, 180}, Func(POLYPANE_FN_STORE, 6))});
  Open(pane, u"bind", {0, 0, 300, 300});
  // Before a data source the posted loads did nothing, and setting one refreshes no control.
  Table source = SampleTable();
  // The source values differ from what the controls show at first: true against an unchecked box,
  // and 2 against selection 0. That way the checks can tell a load from no load.
  source.AddRow(1);
  source.SetCell(0, 0, true);
  source.SetCell(5, 0, 2);
  pane.SetDataSource(&source);
  EXPECT_EQ(pane.colCount, 7u);
  // Still the first values: SetDataSource alone has changed neither control. The two Load calls
  // below bring in the cells.
  EXPECT_EQ(Ctrl(1001)->SendMessage(BM_GETCHECK), BST_UNCHECKED);
  EXPECT_EQ(static_cast<CComboBox*>(Ctrl(1004))->GetCurSel(), 0);
  Load(1001);
  Load(1004);
  EXPECT_EQ(Ctrl(1001)->SendMessage(BM_GETCHECK), BST_CHECKED);
  EXPECT_EQ(static_cast<CComboBox*>(Ctrl(1004))->GetCurSel(), 2);
  EXPECT_TRUE(CellOf<bool>(pane, 0)) << "the source's value stays until the control stores";

  // Acts and checks are stored as functions so that they run in pairs inside the loop, after the
  // loads. The edits need just a Pump, since setting an edit's text makes it notify its parent;
  // the check box, combo and button go through Notify. The integer edit also shows that text after
  // the digits is ignored: "42元" stores 42.
  const struct {
    const char* what;
    std::function<void()> act;
    std::function<void()> check;
  } cases[] = {
      {"check box", [&] { Ctrl(1001)->SendMessage(BM_SETCHECK, BST_UNCHECKED); Notify(1001, BN_CLICKED); },
       [&] { EXPECT_FALSE(CellOf<bool>(pane, 0)); }},
      {"integer edit", [&] { Ctrl(1002)->SetWindowText(u"42元"); Pump(); },
       [&] { EXPECT_EQ(CellOf<int32_t>(pane, 1), 42); }},
      {"real edit", [&] { Ctrl(1003)->SetWindowText(u"2.75"); Pump(); },
       [&] { EXPECT_EQ(CellOf<double>(pane, 2), 2.75); }},
      {"text edit", [&] { Ctrl(1005)->SetWindowText(u"华夏"); Pump(); },
       [&] { EXPECT_EQ(CellOf<CString>(pane, 4), CString(u"华夏")); }},
      {"combo selection", [&] { Ctrl(1004)->SendMessage(CB_SETCURSEL, 1); Notify(1004, CBN_SELCHANGE); },
       [&] { EXPECT_EQ(CellOf<int32_t>(pane, 5), 1); }},
      {"plain button", [&] { Notify(1010, BN_CLICKED); },
       [&] { EXPECT_EQ(CellOf<int32_t>(pane, 6), 9); }},
  };
  // The rows share one pane and run in order. Each check reads the column of its own control, so
  // what an earlier row stored does not affect a later one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.act();
    c.check();
  }
}

TEST_F(PolyPaneTest, AnEmptyRealEditStoresNoValueAndStaysEmpty) {
  // Regression: an empty edit bound to a double column stored 0.1 and rewrote the edit to "0.1".
  PolyPaneControl real = Control(1, 1003, {10, 70, 90, 90}, Func(POLYPANE_FN_STORE, 2));
  real.dataType = 3;
  WriteFile(u"real", {real});
  Open(pane, u"real", {0, 0, 300, 300});
  Table source = SampleTable();
  pane.SetDataSource(&source);
  // Storing 1.5 first proves that the edit is bound and gives the cell a real number, so the
  // no-value found later must come from emptying the edit.
  Ctrl(1003)->SetWindowText(u"1.5");
  Pump();
  EXPECT_EQ(CellOf<double>(pane, 2), 1.5);
  Ctrl(1003)->SetWindowText(u"");
  // Delivers the posted store. A store that also wrote the cell back into the edit would show up
  // in the text check below.
  Pump();
  EXPECT_TRUE(Qn::Core::IsNoValue(CellOf<double>(pane, 2)));
  // The cell's marker for no value must not come back as text in the edit.
  EXPECT_EQ(Ctrl(1003)->GetWindowTextString(), CString());
}

TEST_F(PolyPaneTest, DateCellsFromTheFirstDayOf1990AreShownAndPickedDatesStored) {
  // The picker is bound to integer column 5, where a date is packed as year * 10000 + month * 100
  // + day.
  WriteFile(u"date", {Control(6, 1006, {10, 10, 200, 32}, Func(POLYPANE_FN_STORE, 5))});
  Open(pane, u"date", {0, 0, 300, 300});
  Table source = SampleTable();
  pane.SetDataSource(&source);
  auto* picker = static_cast<CDateTimeCtrl*>(Ctrl(1006));
  const SYSTEMTIME start{2015, 7, 0, 1, 0, 0, 0, 0};
  // 19900101 is the earliest cell expected to be shown. 19900100 has day 0, 20230230 names a day
  // that February lacks and -5 is no packed date, so these three must leave the picker as it was.
  const struct {
    int32_t cell;
    bool shown;
  } cases[] = {{19900101, true}, {19900100, false}, {20240315, true}, {20230230, false}, {-5, false}};
  for (const auto& c : cases) {
    // Puts the picker back on 1 July 2015 before each load. Otherwise a refused cell would leave
    // the date of the row before, and the expected 20150701 would not hold.
    picker->SetTime(&start);
    pane.GetData()->SetCell(5, 0, c.cell);
    Load(1006);
    SYSTEMTIME now{};
    picker->GetTime(&now);
    // Packs the picker's date the way the cell does: 15 March 2024 gives 20240000 + 300 + 15 =
    // 20240315.
    const int32_t shown = now.wYear * 10000 + now.wMonth * 100 + now.wDay;
    EXPECT_EQ(shown, c.shown ? c.cell : 20150701) << c.cell;
  }
  // The picker tells its parent of a new date, which stores it.
  SYSTEMTIME picked{2022, 12, 0, 30, 0, 0, 0, 0};
  picker->SetTime(&picked);
  // The test builds the notification itself, with the picker's handle, id and code in the header.
  // The pane answers by posting a store, so the cell holds 20221230 after the Pump and not before.
  NMDATETIMECHANGE change{};
  change.nmhdr = {picker->m_hWnd, 1006, DTN_DATETIMECHANGE};
  pane.SendMessage(WM_NOTIFY, 1006, reinterpret_cast<LPARAM>(&change));
  Pump();
  EXPECT_EQ(CellOf<int32_t>(pane, 5), 20221230);
}

TEST_F(PolyPaneTest, FunctionBitsEnableDisableAndCallTheHooks) {
  // Bits can be combined in one function id. The check box 1001 therefore both stores into column
  // 3 and acts on other controls when clicked.
  const UINT checkBits = POLYPANE_FN_STORE | POLYPANE_FN_ENABLE;
  WriteFile(u"bits",
            {Control(0, 1001, {10, 10, 90, 30}, Func(checkBits, 3), BS_AUTOCHECKBOX),
             Control(1, 1002, {10, 40, 90, 60}, Func(POLYPANE_FN_ENABLE, 1)),
             Control(1, 1003, {10, 70, 90, 90}, Func(POLYPANE_FN_DISABLE, 1)),
             Control(13, 1004, {10, 100, 90, 120}, Func(POLYPANE_FN_DISABLE, 6)),
             Control(0, 1005, {10, 130, 90, 150}, Func(POLYPANE_FN_ENABLE | POLYPANE_FN_DISABLE, 0), BS_AUTOCHECKBOX),
             Control(13, 1006, {10, 160, 90, 180}, Func(POLYPANE_FN_STAT, 0)),
             Control(13, 1007, {10, 190, 90, 210}, Func(POLYPANE_FN_SHOW, 0)),
             Control(13, 1008, {10, 220, 90, 240}, 0)});
  Open(pane, u"bits", {0, 0, 300, 300});
  Table source = SampleTable();
  pane.SetDataSource(&source);
  // Enabled is a window's normal state, so these three are disabled first; otherwise the checks
  // for enabling would pass without any message.
  for (UINT id : {1002u, 1003u, 1004u}) Ctrl(id)->EnableWindow(FALSE);

  // A click on the check box stores its state into column 3 and enables the other enablers.
  Ctrl(1001)->SendMessage(BM_SETCHECK, BST_CHECKED);
  // The click runs both bits of 1001. Control 1002 carries the enabling bit and comes back.
  // Control 1003 carries just the disabling one and stays off, although the click stored true.
  Notify(1001, BN_CLICKED);
  EXPECT_TRUE(CellOf<bool>(pane, 3));
  EXPECT_TRUE(Ctrl(1002)->IsWindowEnabled());
  EXPECT_TRUE(Ctrl(1005)->IsWindowEnabled());
  EXPECT_FALSE(Ctrl(1003)->IsWindowEnabled());

  // Both bits: the others with either bit follow the clicked control's check.
  Notify(1005, BN_CLICKED);
  // Control 1005 is still unchecked, so its click disables the other four, including 1001 and the
  // plain button 1004. Once it is checked, the same click enables them again.
  for (UINT id : {1001u, 1002u, 1003u, 1004u}) EXPECT_FALSE(Ctrl(id)->IsWindowEnabled()) << id;
  Ctrl(1005)->SendMessage(BM_SETCHECK, BST_CHECKED);
  Notify(1005, BN_CLICKED);
  for (UINT id : {1001u, 1002u, 1003u, 1004u}) EXPECT_TRUE(Ctrl(id)->IsWindowEnabled()) << id;

  // Disabling alone leaves plain buttons alone.
  pane.SendMessage(POLYPANE_FN_DISABLE, 1005, 0);
  // The message was sent, not posted, so its effect is visible without a Pump. Control 1004 has
  // the same bit as 1003 but is of kind 13, and it stays enabled.
  EXPECT_FALSE(Ctrl(1003)->IsWindowEnabled());
  EXPECT_TRUE(Ctrl(1002)->IsWindowEnabled()) << "it carries only the enabling bit";
  EXPECT_TRUE(Ctrl(1004)->IsWindowEnabled());

  // The hooks of TestPane record the id of the clicked control: the stat bit fills stats and the
  // show bit fills shown. Comparing whole vectors also proves that no other click reached them.
  Notify(1006, BN_CLICKED);
  Notify(1007, BN_CLICKED);
  Notify(1008, BN_CLICKED);  // posts message 0: nothing happens
  EXPECT_EQ(pane.stats, (std::vector<UINT>{1006}));
  EXPECT_EQ(pane.shown, (std::vector<UINT>{1007}));
  // A click from a child that no record describes posts nothing.
  pane.SendMessage(WM_COMMAND, MAKEWPARAM(4444, 0), 0);
  // Delivers whatever the unknown id 4444 might have posted. The count of 1 below is the entry
  // left by control 1006.
  Pump();
  EXPECT_EQ(pane.stats.size(), 1u);
}

TEST_F(PolyPaneTest, AClickPostsOnlyFunctionMessages) {
  // Regression: any high word of a function id was posted as a message with the click's arguments, so a
  // file could make a click post itself forever, write a text through the button's handle or close the pane.
  const struct {
    const char* what;
    UINT message;
  } cases[] = {{"the click again", WM_COMMAND}, {"a text request", WM_GETTEXT}, {"a close", WM_CLOSE}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(u"system", {Control(13, 1001, {10, 10, 90, 30}, Func(c.message, 0))});
    // A new pane per row: had one row closed or damaged its window, the next would otherwise start
    // from that state.
    TestPane p;
    Open(p, u"system", {0, 0, 300, 300});
    p.SendMessage(WM_COMMAND, MAKEWPARAM(1001, BN_CLICKED), reinterpret_cast<LPARAM>(p.GetDlgItem(1001)->m_hWnd));
    MSG msg;
    int handled = 0;
    // Dispatches by hand with a limit of 1000 instead of calling Pump, because a click that keeps
    // posting itself would never let the queue run empty and the test would hang. Ending below the
    // limit means that the queue was drained.
    for (; handled < 1000 && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++handled) DispatchMessage(&msg);
    EXPECT_LT(handled, 1000);
    // Catches the WM_CLOSE row: default handling of that message destroys the window.
    EXPECT_TRUE(IsWindow(p.m_hWnd));
    p.DestroyWindow();
  }
}

TEST_F(PolyPaneTest, AStoreRequestWithAWideHandleStillStores) {
  // Regression: the handle that comes with a change was cut to 32 bits, so one above 2^31 read as a load.
  PolyPaneControl number = Control(1, 1002, {10, 40, 90, 60}, Func(POLYPANE_FN_STORE, 1));
  WriteFile(u"wide", {number});
  Open(pane, u"wide", {0, 0, 300, 300});
  Table source = SampleTable();
  pane.SetDataSource(&source);
  Ctrl(1002)->SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"7"));  // through the edit only
  Pump();
  // The cell is set back to 0 after the edit has taken its text, so the 7 expected at the end can
  // come only from the request posted next.
  pane.GetData()->SetCell(1, 0, 0);
  // The number stands for a handle and names no window. It equals 2^31, which is positive in a
  // 64-bit LPARAM but negative once cut to a signed 32-bit value.
  pane.PostMessage(WM_APP, 1002, static_cast<LPARAM>(0x80000000LL));
  Pump();
  EXPECT_EQ(CellOf<int32_t>(pane, 1), 7);
}

TEST_F(PolyPaneTest, ResizingStretchesMovesOrKeepsSizes) {
  WriteFile(u"layout", {Control(1, 1001, {10, 10, 100, 30}), Control(3, 1002, {10, 40, 100, 200}),
                        Control(1, 1003, {10, 250, 100, 270})});
  // The edit's right edge follows the client: 300 - 10 = 290. In a client 120 wide it stops at
  // 170, the same rule applied to a width of 180. The combo keeps its right edge at 100 in all
  // three rows, and its height of 24 is that of the closed box.
  const struct {
    const char* what;
    bool fixed;
    CSize client;
    CRect edit;
    CRect combo;  // one line high: the rest of its 160 is the open list's
  } cases[] = {{"wide", false, {300, 300}, {10, 10, 290, 30}, {10, 40, 100, 64}},
               {"narrower than the smallest width", false, {120, 300}, {10, 10, 170, 30}, {10, 40, 100, 64}},
               {"fixed size keeps the described width", true, {300, 300}, {10, 10, 100, 30}, {10, 40, 100, 64}}};
  for (const auto& c : cases) {
    TestPane p;
    // Set before Open so that the first layout already follows it.
    p.SetFixedSize(c.fixed);
    Open(p, u"layout", {0, 0, c.client.cx, c.client.cy});
    // GetWindowRect gives screen coordinates. They are turned into the pane's client coordinates,
    // the ones in which the records describe the controls.
    const auto placed = [&](UINT id) {
      CRect r;
      p.GetDlgItem(static_cast<int>(id))->GetWindowRect(&r);
      p.ScreenToClient(&r);
      return r;
    };
    EXPECT_EQ(placed(1001), c.edit) << c.what;
    EXPECT_EQ(placed(1002), c.combo) << c.what;
    p.DestroyWindow();
  }
  // A control at or below the client's bottom is left where it was made.
  TestPane p;
  // The client is 240 high and the third control starts at 250. It therefore keeps its described
  // right edge of 100 instead of being stretched to 290, both in the window and in the stored
  // rectangle.
  Open(p, u"layout", {0, 0, 300, 240});
  CRect r;
  p.GetDlgItem(1003)->GetWindowRect(&r);
  p.ScreenToClient(&r);
  EXPECT_EQ(r, CRect(10, 250, 100, 270));
  EXPECT_EQ(p.ctrlRects[2], CRect(10, 250, 100, 270));
}

TEST_F(PolyPaneTest, EdgesPastTheWindowRangeAreHeldToIt) {
  // Regression: the edges were summed in int, so X="2147483647" Width="1" overflowed; a fixed kind's
  // right edge was summed again on every resize.
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  // Edges are held to -32768 and 32767, and a negative size adds nothing: x = 40000 with width
  // -50000 gives 32767 for both left and right. The stretched edit ends up reversed, with left
  // held to 32767 while right is 300 - 10 = 290.
  const struct {
    const char* what;
    int type;
    int x, y, width, height;
    CRect rect;  // after the layout in a 300 x 300 client
  } cases[] = {
      {"an ordinary button", 0, 10, 10, 80, 20, {10, 10, 90, 30}},
      {"a button whose right edge passes the largest int", 0, kMax, 40, 1, 20, {32767, 40, 32767, 60}},
      {"a plain button wider than any int", 13, 5, 70, kMax, 20, {5, 70, 32767, 90}},
      {"a static below the smallest int", 2, kMin, 100, -1, 20, {-32768, 100, -32768, 120}},
      {"a negative width counts as 0", 0, 40000, 130, -50000, 20, {32767, 130, 32767, 150}},
      {"so does a negative height", 13, 10, 140, 30, -20, {10, 140, 40, 140}},
      {"an edit stretched from far right", 1, kMax - 5, 160, 10, 20, {32767, 160, 290, 180}},
      {"a list far down", 3, 10, kMax, 80, kMax, {10, 32767, 90, 32767}},
  };
  std::vector<PolyPaneControl> records;
  for (const auto& c : cases) {
    // The record is made with an empty rectangle and then gets its four numbers directly. A CRect
    // stores the right edge, so passing the cases through one would need sums such as kMax + 1 in
    // the test itself.
    PolyPaneControl record = Control(c.type, 1001 + static_cast<uint32_t>(records.size()), {});
    record.x = c.x;
    record.y = c.y;
    record.width = c.width;
    record.height = c.height;
    records.push_back(record);
  }
  WriteFile(u"far", records);
  Open(pane, u"far", {0, 0, 300, 300});
  // Asserted, because the loop below indexes ctrlRects and ctrlWnds by case number.
  ASSERT_EQ(pane.ctrlRects.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_EQ(pane.ctrlRects[i], cases[i].rect);
    CRect placed;
    pane.ctrlWnds[i]->GetWindowRect(&placed);
    pane.ScreenToClient(&placed);
    // Compares just the corner, since the window's size may differ from the stored rectangle: a
    // closed combo is one line high, and a window cannot have the negative width of the reversed
    // edit.
    EXPECT_EQ(placed.TopLeft(), cases[i].rect.TopLeft());
  }
}

TEST_F(PolyPaneTest, UnreadableFilesGiveNoControlsAndEmptyFreesEverything) {
  // The text breaks off inside a tag, so it is not well-formed XML. The other name, "missing", is
  // not written by this test at all.
  folder.WriteFile("bad.xml", "<PANE><CONTROL Type=\"1\"");
  for (const char16_t* name : {u"missing", u"bad"}) {
    TestPane p;
    Open(p, name, {0, 0, 200, 200});
    EXPECT_TRUE(p.ctrlWnds.empty());
    EXPECT_EQ(p.GetWindow(GW_CHILD), nullptr);
    p.DestroyWindow();
  }
  WriteFile(u"one", {Control(1, 1001, {10, 10, 100, 30})});
  Open(pane, u"one", {0, 0, 200, 200});
  Table source = SampleTable();
  // Gives the pane a table as well as a control, so that Empty has both to release.
  pane.SetDataSource(&source);
  // Makes the pane paint now, before the capture. The point (150, 150) lies well below the edit,
  // which ends at y 30, so it shows the pane's own background.
  UpdateWindow(pane.m_hWnd);
  EXPECT_EQ(CaptureClient(pane.m_hWnd).At(150, 150), GetSysColor(COLOR_BTNFACE));
  pane.Empty();
  EXPECT_EQ(pane.GetData(), nullptr);
  EXPECT_EQ(pane.parameter, nullptr);
  EXPECT_EQ(pane.GetWindow(GW_CHILD), nullptr);
}

TEST_F(PolyPaneTest, RadioButtonsYearListsAndTheRedirectedFirstColumn) {
  // Two radio buttons on bool column 3 (values 1 and 0), a check box on column 0 and a year list on column 5.
  PolyPaneControl yes = Control(0, 1001, {10, 10, 90, 30}, Func(POLYPANE_FN_STORE, 3), BS_AUTORADIOBUTTON);
  // The first value of a radio button is the cell value it stands for: a click stores it, and a
  // load checks the button whose value equals the cell.
  yes.intValues = {1};
  PolyPaneControl no = Control(0, 1002, {100, 10, 190, 30}, Func(POLYPANE_FN_STORE, 3), BS_AUTORADIOBUTTON);
  no.intValues = {0};
  WriteFile(u"radio", {yes, no, Control(0, 1003, {10, 40, 90, 60}, Func(POLYPANE_FN_STORE, 0), BS_AUTOCHECKBOX),
                       Control(12, 1004, {10, 70, 90, 200}, Func(POLYPANE_FN_STORE, 5))});
  Open(pane, u"radio", {0, 0, 300, 300});
  // Column 0 holds integers and column 1 truth values.
  Table source;
  for (auto type : {Qn::Core::dtype_int4, Qn::Core::dtype_bool, Qn::Core::dtype_double, Qn::Core::dtype_bool,
                    Qn::Core::dtype_val_string, Qn::Core::dtype_int4})
    source.AddCol(type, false);
  pane.SetDataSource(&source);

  // The clicks are reported without checking either button first, so the stored value comes from
  // the button's own 1 or 0. Storing false and then true shows that the second click really
  // changed the cell.
  Notify(1002, BN_CLICKED);
  EXPECT_FALSE(CellOf<bool>(pane, 3));
  Notify(1001, BN_CLICKED);
  EXPECT_TRUE(CellOf<bool>(pane, 3));
  // Loading shows the cell on the button that stands for it.
  const struct {
    bool cell;
    LRESULT yes;
    LRESULT no;
  } loads[] = {{true, BST_CHECKED, BST_UNCHECKED}, {false, BST_UNCHECKED, BST_CHECKED}};
  // Writes the cell directly and then loads both buttons, since a load refreshes one control. Both
  // are compared, because the button that does not match has to be cleared too.
  for (const auto& l : loads) {
    pane.GetData()->SetCell(3, 0, l.cell);
    Load(1001);
    Load(1002);
    EXPECT_EQ(Ctrl(1001)->SendMessage(BM_GETCHECK), l.yes) << l.cell;
    EXPECT_EQ(Ctrl(1002)->SendMessage(BM_GETCHECK), l.no) << l.cell;
  }

  // A check box bound to the integer column 0 stores into column 1 instead.
  pane.GetData()->SetCell(0, 0, 5);
  // The 5 put into column 0 must survive this click: the truth value goes to the bool column 1,
  // and the integer stays as it was.
  Ctrl(1003)->SendMessage(BM_SETCHECK, BST_CHECKED);
  Notify(1003, BN_CLICKED);
  EXPECT_TRUE(CellOf<bool>(pane, 1));
  EXPECT_EQ(CellOf<int32_t>(pane, 0), 5);

  // A year list stores the chosen year and not the index 3. The expected number is parsed from the
  // list's own text, so the test depends on no particular current year.
  Ctrl(1004)->SendMessage(CB_SETCURSEL, 3);
  Notify(1004, CBN_SELCHANGE);
  CString year;
  Ctrl(1004)->GetWindowText(year);
  EXPECT_EQ(CellOf<int32_t>(pane, 5), DecimalInt(year));
  EXPECT_GE(CellOf<int32_t>(pane, 5), 2000);
}

TEST_F(PolyPaneTest, ACheckedFirstValueRunsTheButtonsBitsAsAClick) {
  // The two boxes differ just in intValues: the first starts with 1 and the second with none. The
  // function bits are the same, so the single entry in stats must come from the starting check.
  PolyPaneControl stat = Control(0, 1001, {10, 10, 90, 30}, Func(POLYPANE_FN_STAT, 0), BS_AUTOCHECKBOX);
  stat.intValues = {1};
  PolyPaneControl quiet = Control(0, 1002, {10, 40, 90, 60}, Func(POLYPANE_FN_STAT, 0), BS_AUTOCHECKBOX);
  WriteFile(u"first", {stat, quiet});
  Open(pane, u"first", {0, 0, 300, 300});
  EXPECT_EQ(Ctrl(1001)->SendMessage(BM_GETCHECK), BST_CHECKED);
  EXPECT_EQ(Ctrl(1002)->SendMessage(BM_GETCHECK), BST_UNCHECKED);
  // No Pump is called in this test, so the hook has already run by the time Open returns.
  EXPECT_EQ(pane.stats, (std::vector<UINT>{1001}));
}

}  // namespace
}  // namespace panetest
