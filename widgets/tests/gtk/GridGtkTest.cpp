// End to end on an X display: a grid scrolled with the mouse wheel and a
// cell clicked with the pointer.
#include <gtest/gtest.h>

#include "platform/gtk/GtkBackend.h"
#include "platform/gtk/tests/GtkTestSupport.h"
#include "platform/gui/backend/Backend.h"
#include "widgets/grid/GridWnd.h"
#include "widgets/menu/MenuWndBase.h"

namespace {

using namespace gtktest;

// The comma expression runs while globals are set up, before the first test, and sets both
// variables ahead of the backend's registration. GDK_CORE_DEVICE_EVENTS makes GDK use core pointer
// events instead of XInput2.
const bool g_gtkSelected =
    (setenv("QN_BACKEND", "gtk", 1), setenv("GDK_CORE_DEVICE_EVENTS", "1", 1), RegisterGtkBackend(), true);

struct RowsAdapter : GridAdapter {
  RowsAdapter() {
    for (int i = 0; i < 4; ++i) m_colInfos.emplace_back(FormatString(u"c%d", i), 60, true, true);
    _InitVisibleColInfo();
    _SetFitNoColWidth();
  }
  // Far more rows than a window 300 pixels high can show, so there is room to scroll.
  int GetRowCount() const override { return 200; }
  void OnCellClicked(int row, int col) override { clicked = RowCol(row, col); }
  // No cell has this position, so the wait for a match cannot end before a click is reported.
  RowCol clicked{-1, -1};
};

void Wheel(GtkWidget* window, int x, int y, GdkScrollDirection direction) {
  OnGtk([&] {
    GdkDisplay* display = gdk_display_get_default();
    GdkEvent* event = gdk_event_new(GDK_SCROLL);
    // gdk_event_free drops a reference to the event's window, so the event needs one of its own;
    // otherwise the widget's would be lost.
    event->scroll.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(window)));
    event->scroll.direction = direction;
    event->scroll.x = x;
    event->scroll.y = y;
    gdk_event_set_device(event, gdk_seat_get_pointer(gdk_display_get_default_seat(display)));
    // gdk_event_put queues a copy, so this event is still ours to free.
    gdk_event_put(event);
    gdk_event_free(event);
  });
}

TEST(GridGtkTest, TheWheelScrollsOneRowAndAClickSelectsTheCell) {
  ASSERT_STREQ(GetBackend().Name(), "gtk");
  CWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, MenuWndBase::WindowClass(), u"", WS_POPUP | WS_VISIBLE, 200, 150, 400, 300, nullptr,
                             nullptr));
  RowsAdapter adapter;
  GridWnd grid;
  grid.AssignAdapter(&adapter);
  ASSERT_TRUE(grid.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(0, 0, 400, 300), &frame, 100));
  GtkWidget* shown = nullptr;
  ASSERT_TRUE(PumpUntil([&] { return (shown = ToolkitWindowAt(200, 150)) != nullptr; }));

  CRect cell;
  grid.GetCellRect(2, 1, cell);
  ASSERT_FALSE(cell.IsRectEmpty());
  // The grid starts at the frame's top-left corner, so its coordinates hold in the frame's window
  // too.
  Click(shown, cell.CenterPoint().x, cell.CenterPoint().y);
  ASSERT_TRUE(PumpUntil([&] { return adapter.clicked == RowCol(2, 1); }));
  EXPECT_EQ(grid.GetFocusCell(), RowCol(2, 1));
  EXPECT_TRUE(grid.IsCellSelected(2, 1));

  Wheel(shown, cell.CenterPoint().x, cell.CenterPoint().y, GDK_SCROLL_DOWN);
  ASSERT_TRUE(PumpUntil([&] { return grid.GetTopRow() == 1; }));
  Wheel(shown, cell.CenterPoint().x, cell.CenterPoint().y, GDK_SCROLL_DOWN);
  Wheel(shown, cell.CenterPoint().x, cell.CenterPoint().y, GDK_SCROLL_UP);
  ASSERT_TRUE(PumpUntil([&] { return grid.GetTopRow() == 1; }));
  // The child goes first, while its parent and the adapter still exist.
  grid.DestroyWindow();
  frame.DestroyWindow();
}

}  // namespace
