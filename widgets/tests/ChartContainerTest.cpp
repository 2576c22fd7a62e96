// The chart layout tree, its cached pictures and the chart window.
#include <gtest/gtest.h>

#include "platform/mfc/tests/MfcTestSupport.h"
#include "widgets/chart/ChartContainer.h"
#include "widgets/chart/ChartObject.h"
#include "widgets/chart/QnChartWnd.h"
#include "widgets/tests/DrawTestSupport.h"

namespace {

using drawtest::kPaper;

// Remembers its rectangle and counts its drawings; paints one colour.
class RecordingObject : public ChartObject {
 public:
  explicit RecordingObject(COLORREF color = RGB(0, 128, 0)) : m_color(color) {}
  // Keeps what the layout handed down, so a test can check the object's place without drawing.
  void SetRect(const CRect& rect) override { placed = rect; }
  void Draw(CDC* dc, const CRect& rect) override {
    ++draws;
    dc->FillSolidRect(&rect, m_color);
  }
  CRect placed;
  int draws = 0;

 private:
  COLORREF m_color;
};

// A top container gets its strip of 25 pixels even while hidden, but only a visible one takes that
// room from the object. Objects and containers given to the root are not deleted by the tests;
// those taken out again are.
TEST(ChartContainerTest, BorderContainersTakeTheirStripsAndTheObjectTheRest) {
  for (const bool topVisible : {true, false}) {
    ChartContainer root;
    auto* object = new RecordingObject;
    root.SetChartObject(object);
    auto* top = new ChartContainer;
    top->SetVisible(topVisible);
    EXPECT_EQ(root.SetTopContainer(top), nullptr);
    EXPECT_EQ(top->GetParentContainer(), &root);
    root.SetRect(CRect(0, 0, 400, 300));
    EXPECT_EQ(top->GetRect(), CRect(0, 0, 400, 25)) << topVisible;
    EXPECT_EQ(object->placed, topVisible ? CRect(0, 25, 400, 300) : CRect(0, 0, 400, 300)) << topVisible;
  }
}

// Each setter lays the tree out at once, without another SetRect. The left strip starts at 40
// wide, and a new width moves the client area's left edge with it.
TEST(ChartContainerTest, BordersAndWidthsReLayOut) {
  ChartContainer root;
  root.SetRect(CRect(0, 0, 400, 300));
  auto* left = new ChartContainer;
  root.SetLeftContainer(left);
  EXPECT_EQ(left->GetRect(), CRect(0, 0, 40, 300));
  root.SetLeftAreaWidth(60);
  EXPECT_EQ(root.GetClientRect(), CRect(60, 0, 400, 300));
  auto* client = new ChartContainer;
  root.AddClientContainer(client);
  // The first width is the left one. The other three have no container to apply to and take no
  // room.
  root.SetBorderAreaWidth(10, 20, 30, 40);
  EXPECT_EQ(client->GetRect(), CRect(10, 0, 400, 300));  // only the left border is present
  // Passing nullptr takes the container out and returns it without a parent; from here on the
  // caller has to delete it.
  ChartContainer* previous = root.SetLeftContainer(nullptr);
  EXPECT_EQ(previous, left);
  EXPECT_EQ(left->GetParentContainer(), nullptr);
  delete previous;
  EXPECT_EQ(client->GetRect(), CRect(0, 0, 400, 300));
}

// An index below 0 goes to the front and one past the end to the back, so -5 gives 0 and 99 gives
// 2, for the order b, a, c. Reading or removing does not clamp: a bad index gives nullptr.
TEST(ChartContainerTest, ClientContainersInsertAtClampedIndexes) {
  ChartContainer root;
  auto* a = new ChartContainer;
  auto* b = new ChartContainer;
  auto* c = new ChartContainer;
  EXPECT_EQ(root.AddClientContainer(a), 0);
  EXPECT_EQ(root.InsertClientContainer(-5, b), 0);
  EXPECT_EQ(root.InsertClientContainer(99, c), 2);
  // A null container is refused with -1 and leaves the list as it was.
  EXPECT_EQ(root.InsertClientContainer(0, nullptr), -1);
  EXPECT_EQ(root.AddClientContainer(nullptr), -1);
  EXPECT_EQ(root.GetClientContainer(0), b);
  EXPECT_EQ(root.GetClientContainer(1), a);
  EXPECT_EQ(root.GetClientContainer(3), nullptr);
  EXPECT_EQ(root.GetClientContainer(-1), nullptr);
  EXPECT_EQ(root.RemoveClientContainer(7), nullptr);
  ChartContainer* removed = root.RemoveClientContainer(1);
  EXPECT_EQ(removed, a);
  EXPECT_EQ(removed->GetParentContainer(), nullptr);
  delete removed;
  EXPECT_EQ(root.GetClientContainerCount(), 2);
}

TEST(ChartContainerTest, PicturesAreRedrawnOnlyAfterAChange) {
  ChartContainer root;
  auto* object = new RecordingObject;
  root.SetChartObject(object);
  root.SetRect(CRect(10, 10, 110, 60));
  MemoryBitmap window(200, 100, kPaper);
  CDC* dc = drawtest::Cdc(window);
  root.DrawAll(dc);
  EXPECT_EQ(object->draws, 1);
  EXPECT_FALSE(root.IsSizeChanged());
  EXPECT_FALSE(object->IsChanged());
  EXPECT_EQ(window.At(10, 10), RGB(0, 128, 0));
  // The right edge is exclusive: the picture covers 10 to 109.
  EXPECT_EQ(window.At(110, 10), kPaper);
  // Wiping the window shows that the next DrawAll copies the picture again although the object
  // itself is not asked to draw.
  FillRect(window, CRect(0, 0, 200, 100), static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  root.DrawAll(dc);
  EXPECT_EQ(object->draws, 1);                    // the cached picture
  EXPECT_EQ(window.At(50, 30), RGB(0, 128, 0));  // copied again
  // A change in the object alone is enough to renew the container's picture.
  object->SetChanged(true);
  root.DrawAll(dc);
  EXPECT_EQ(object->draws, 2);
  // The corner stays at (10, 10), so the picture now reaches 129, and the probe at 125 lies in the
  // part that was added.
  root.SetSize(CSize(120, 50));
  EXPECT_TRUE(root.NeedRedraw());
  root.DrawAll(dc);
  EXPECT_EQ(object->draws, 3);
  EXPECT_EQ(window.At(125, 30), RGB(0, 128, 0));
  root.SetVisible(false);
  // Marked as changed, so that only being hidden can keep it from drawing.
  object->SetChanged(true);
  root.DrawAll(dc);
  EXPECT_EQ(object->draws, 3);
}

// With no object set, the container still fills its area, and it puts red at (3, 3) on top of
// that.
TEST(ChartContainerTest, AContainerWithoutObjectDrawsItsPlaceholder) {
  ChartContainer root;
  root.SetRect(CRect(0, 0, 160, 40));
  MemoryBitmap window(160, 40, kPaper);
  root.DrawAll(drawtest::Cdc(window));
  EXPECT_EQ(window.At(1, 1), RGB(153, 153, 204));
  EXPECT_EQ(window.At(3, 3), RGB(255, 0, 0));
}

class TestChartWnd : public QnChartWnd {
 public:
  // The root is only lent to the window: the test keeps it on its own stack.
  void SetRoot(ChartContainer* root) { m_root = root; }
};

TEST(QnChartWndTest, PaintsItsTreeOrWhite) {
  TestChartWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
  // Black goes on first, so that white at the probe must come from the window's own painting.
  HDC dc = ::GetDC(wnd);
  const RECT all = {0, 0, 200, 100};
  ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
  ::ReleaseDC(wnd, dc);
  EXPECT_EQ(drawtest::PaintedPixel(wnd, 50, 50), kPaper);  // no root

  ChartContainer root;
  auto* object = new RecordingObject(RGB(0, 0, 200));
  root.SetChartObject(object);
  auto* top = new RecordingObject(RGB(200, 0, 0));
  root.SetTopContainer(new ChartContainer);
  root.GetTopContainer()->SetChartObject(top);
  wnd.SetRoot(&root);
  // The root has no rectangle yet; it gets the client size through this resize, not through
  // SetRoot.
  wnd.SetWindowPos(nullptr, 0, 0, 300, 150, SWP_NOMOVE | SWP_NOZORDER);
  Pump();
  EXPECT_EQ(root.GetRect(), CRect(0, 0, 300, 150));
  // y = 10 falls in the top strip of 25 pixels, y = 100 in the area left to the root's object.
  EXPECT_EQ(drawtest::PaintedPixel(wnd, 150, 10), RGB(200, 0, 0));
  EXPECT_EQ(drawtest::PaintedPixel(wnd, 150, 100), RGB(0, 0, 200));
  const int draws = object->draws;
  drawtest::PaintedPixel(wnd, 0, 0);
  EXPECT_EQ(object->draws, draws);  // repainted from the containers' pictures
  // The root is declared after the window and dies first, so the window must let go of it before
  // that.
  wnd.SetRoot(nullptr);
  wnd.DestroyWindow();
}

}  // namespace
