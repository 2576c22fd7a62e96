// End to end on an X display: a described pane with a list view, an edit and
// a date picker takes clicks and typing, and its table follows.
#include <gtest/gtest.h>

#include "platform/base/tests/TempFolder.h"
#include "platform/gtk/GtkBackend.h"
#include "platform/gtk/tests/GtkTestSupport.h"
#include "platform/gui/backend/Backend.h"
#include "platform/mfc/CDateTimeCtrl.h"
#include "platform/mfc/CListCtrl.h"
#include "widgets/panes/PolyPane.h"
#include "widgets/tests/DialogTestSupport.h"

namespace {

using namespace gtktest;
using Qn::UI::PolyPaneControl;

// Writes a pane description to a temporary folder, lets the pane build its three controls from it,
// and binds them to a table of one row. Simulated clicks and keys then go to the toolkit window,
// and each result is polled with PumpUntil because input only arrives while messages are pumped.
// The pane sits at the owner's client origin, so the positions given in the description serve
// directly as click positions. The initialiser here sets the environment and registers the backend
// before a test body runs.
const bool g_gtkSelected =
    (setenv("QN_BACKEND", "gtk", 1), setenv("GDK_CORE_DEVICE_EVENTS", "1", 1), RegisterGtkBackend(), true);

// The function goes into the upper 16 bits of funcId and the table column into the lower 16, so a
// column must stay below 65536.
PolyPaneControl Described(int type, uint32_t id, int y, int height, uint32_t column) {
  PolyPaneControl c;
  c.type = type;
  c.id = id;
  c.x = 10;
  c.y = y;
  c.width = 200;
  c.height = height;
  c.funcId = (Qn::UI::POLYPANE_FN_STORE << 16) | column;
  return c;
}

// The keys reach whichever control has the focus, so callers wait for GetFocus to name the right
// one before typing.
void Type(GtkWidget* shown, guint key) {
  OnGtk([&] {
    GdkWindow* window = gtk_widget_get_window(shown);
    gdk_test_simulate_key(window, 5, 5, key, static_cast<GdkModifierType>(0), GDK_KEY_PRESS);
    gdk_test_simulate_key(window, 5, 5, key, static_cast<GdkModifierType>(0), GDK_KEY_RELEASE);
  });
}

int32_t Cell(Qn::UI::PolyPane& pane, UINT col) {
  int32_t value = 0;
  pane.GetData()->GetCell(col, 0, value);
  return value;
}

TEST(PaneGtkTest, AListViewAnEditAndADatePickerTakeInput) {
  ASSERT_STREQ(GetBackend().Name(), "gtk");
  TempFolder folder;
  PolyPaneControl list = Described(5, 1001, 10, 100, 0);
  PolyPaneControl edit = Described(1, 1002, 120, 22, 0);
  PolyPaneControl date = Described(6, 1003, 150, 22, 1);
  Qn::UI::PolyPaneParameter::WriteControlAttribute(folder.Windows(u"pane.xml"), {&list, &edit, &date});

  dialogtest::OwnerWnd owner(CRect(200, 150, 600, 450));
  Qn::UI::PolyPane pane;
  pane.ReadSettingFile(folder.Windows(u""), u"pane");
  ASSERT_TRUE(pane.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &owner, 7));
  Qn::Core::Table table;
  table.AddCol(Qn::Core::dtype_int4, false);
  table.AddCol(Qn::Core::dtype_int4, false);
  table.AddRow(1);
  table.SetCell(1, 0, 20240315);
  pane.SetDataSource(&table);
  // Posted, so it is handled only when a PumpUntil below runs the message loop, after the data
  // source is set.
  pane.PostMessage(WM_APP, 1003, 0);  // shows the date cell
  auto* view = static_cast<CListCtrl*>(pane.GetDlgItem(1001));
  view->InsertColumn(0, u"代码", LVCFMT_LEFT, 80);
  view->InsertColumn(1, u"名称", LVCFMT_LEFT, 100);
  for (int i = 0; i < 3; ++i) view->InsertItem(i, FormatString(u"00000%d", i + 1));
  GtkWidget* shown = nullptr;
  ASSERT_TRUE(PumpUntil([&] { return (shown = ToolkitWindowAt(200, 150)) != nullptr; }));

  // A click on the second row selects it.
  CRect row;
  view->GetItemRect(1, &row, LVIR_BOUNDS);
  view->ClientToScreen(&row);
  owner.ScreenToClient(&row);
  Click(shown, row.left + 40, row.CenterPoint().y);
  EXPECT_TRUE(PumpUntil([&] { return view->GetNextItem(-1, LVNI_SELECTED) == 1; }));

  // Typing into the edit stores the number.
  Click(shown, 30, 131);
  // The click at y 131 is the middle of the edit, which spans 120 to 142.
  ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == pane.GetDlgItem(1002)->m_hWnd; }));
  Type(shown, GDK_KEY_7);
  Type(shown, GDK_KEY_3);
  EXPECT_TRUE(PumpUntil([&] { return Cell(pane, 0) == 73; }));

  // The up arrow on the picker's focused field changes the date, and the cell follows.
  auto* picker = static_cast<CDateTimeCtrl*>(pane.GetDlgItem(1003));
  Click(shown, 16, 161);
  ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() == picker->m_hWnd; }));
  Type(shown, GDK_KEY_Up);
  EXPECT_TRUE(PumpUntil([&] {
    const int32_t value = Cell(pane, 1);
    // Any changed date after 1 January 2000 passes, so the test does not depend on which field of
    // the picker the click focused; the lower bound also rejects the 0 that Cell starts from.
    return value != 20240315 && value > 20000101;
  })) << Cell(pane, 1);
  // The table is declared after the pane and so is destroyed before it; the window goes first,
  // while its data source still exists.
  pane.DestroyWindow();
}

}  // namespace
