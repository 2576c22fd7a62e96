// The layered drawing window: layer hit tests, moving and resizing layers
// with the mouse and the messages that follow, hover cursors, compositing
// (opaque, colour key, alpha) and the reuse of the composed picture.
#include <gtest/gtest.h>

#include "PopupTestSupport.h"
#include "platform/gui/Cursor.h"
#include "widgets/popups/LayerDrawWnd.h"

namespace {

using pumptest::Pump;

// Indexed by layer id in DrawLayer, so a layer that gets drawn must have an id from 0 to 2.
constexpr COLORREF kLayerColours[] = {RGB(255, 0, 0), RGB(255, 255, 255), RGB(255, 255, 255)};

// Shows the tests what the base class does: it counts the drawing hooks, keeps the ids and
// messages that report changes, and opens a borderless 300 by 200 window whose client area starts
// at screen point (100, 100).
class TestLayers : public LayerDrawWnd {
 public:
  TestLayers() {
    CreateEx(0, AfxRegisterWndClass(0), u"layers", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr);
  }
  // The returned reference stays good when more layers are added: the vector may move its
  // pointers, but the layers themselves stay where they are. Ids are not checked for duplicates.
  LayerInfo& Add(int id, const CRect& rect) {
    auto layer = std::make_unique<LayerInfo>();
    layer->SetLayerId(id);
    layer->SetLocation(rect.TopLeft());
    layer->SetSize(rect.Size());
    m_layers.push_back(std::move(layer));
    return *m_layers.back();
  }
  void MouseOff() { m_captured = kMouseOff; }
  HGDIOBJ Composed() const { return m_composed.GetSafeHandle(); }

  // The tests compare these counters with a value saved earlier, since the window is visible from
  // the start and may already have painted.
  int backgrounds = 0;
  int layerDraws = 0;
  int foregrounds = 0;
  std::vector<int> moved;  // OnLocationChanged's ids
  std::vector<poptest::Note> notes;

  void DrawBackground(CDC* dc, const CRect& rect) override {
    ++backgrounds;
    LayerDrawWnd::DrawBackground(dc, rect);
  }
  // Layer 0 is red; the others white with a green middle.
  void DrawLayer(int id, CDC* dc, const CRect& rect) override {
    ++layerDraws;
    dc->FillSolidRect(&rect, kLayerColours[id]);
    if (id == 0) return;
    // A quarter is taken off each side, so a 40 by 40 layer keeps a white rim 10 wide around a 20
    // by 20 green middle. The compositing test picks its sample points from this.
    CRect middle = rect;
    middle.DeflateRect(rect.Width() / 4, rect.Height() / 4);
    dc->FillSolidRect(&middle, RGB(0, 255, 0));
  }
  // Counts without drawing, so the foreground adds no pixels to the captured images.
  void DrawForeground(CDC*, const CRect&) override { ++foregrounds; }
  void OnLocationChanged(int id) override { moved.push_back(id); }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Sent and posted messages both pass through here, so the notes keep the order in which the
    // window handled them.
    if (message == kLayerLocationChanged || message == kLayerHover) notes.push_back({message, wParam, lParam});
    return LayerDrawWnd::WindowProc(message, wParam, lParam);
  }
};

class LayerDrawWndTest : public ::testing::Test {
 protected:
  // Takes client coordinates, injects at the matching screen point and pumps, so the window has
  // handled the input before the test looks at the result.
  void Mouse(UINT message, CPoint client) {
    InjectMouse(message, pumptest::ScreenPoint(wnd, client.x, client.y));
    Pump();
  }
  TestLayers wnd;
};

TEST(LayerInfoTest, HitTestsFindEdgesCornersAndTheInsideThatTheLayerAllows) {
  // The layer covers (10, 10) to (110, 60). The hits are bits: 1 left, 2 top, 4 right, 8 bottom,
  // added at corners (3, 6, 12), and 16 for the inside. An edge still answers 2 pixels outside the
  // layer (x = 8 or 112) but not 3. Sides missing from resize are masked out, so the top right
  // corner with resize 4 gives 4. An edge point whose sides are all masked gives 0 and does not
  // fall back to 16, even on a draggable layer.
  const struct {
    int resize;
    int draggable;
    CPoint point;
    int hit;
  } cases[] = {
      {15, 3, {10, 10}, 3},  {15, 3, {60, 35}, 16},  {15, 3, {8, 35}, 1},    {15, 3, {7, 35}, 0},
      {15, 3, {110, 60}, 12}, {15, 3, {110, 10}, 6}, {15, 3, {60, 59}, 8},   {15, 3, {112, 35}, 4},
      {15, 3, {113, 35}, 0},  {15, 3, {12, 35}, 16}, {15, 0, {60, 35}, 0},   {15, 0, {10, 35}, 1},
      {0, 3, {10, 35}, 0},    {0, 3, {60, 35}, 16},  {4, 1, {110, 10}, 4},   {4, 1, {10, 10}, 0},
  };
  for (const auto& c : cases) {
    LayerInfo layer;
    layer.SetLocation(10, 10);
    layer.SetSize(CSize(100, 50));
    layer.SetResize(c.resize);
    layer.SetDragable(c.draggable);
    EXPECT_EQ(layer.HitTest(c.point), c.hit)
        << "resize " << c.resize << " draggable " << c.draggable << " at " << c.point.x << "," << c.point.y;
  }
}

TEST(LayerInfoTest, ACopyHasItsOwnPixelsAndStartsWithoutMouseState) {
  LayerInfo layer;
  layer.SetLayerId(7);
  layer.SetLocation(5, 6);
  layer.SetSize(CSize(4, 3));
  layer.SetDragable(3);
  layer.SetAlpha(99);
  layer.SetLocationFlag();
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  layer.GetBitmap()->CreateBitmap(4, 3, 1, 32, nullptr);
  layer.GetBitmap()->SetBitmapDimension(4, 3);
  CBitmap* old = dc.SelectObject(layer.GetBitmap());
  dc.FillSolidRect(0, 0, 4, 3, RGB(1, 2, 3));
  // The bitmap has to leave this DC first, as GDI lets a bitmap be selected into one DC at a time
  // and the layer's own code works on it next.
  dc.SelectObject(old);
  // Takes the key colour from the pixel at (1, 1), which the fill above made RGB(1, 2, 3).
  layer.SetMaskColor(CPoint(1, 1));
  EXPECT_EQ(layer.GetTransColor(), RGB(1, 2, 3));

  const LayerInfo copy(layer);
  EXPECT_EQ(copy.GetLayerId(), 7);
  EXPECT_EQ(copy.GetLocation(), CPoint(5, 6));
  EXPECT_EQ(copy.GetAlpha(), 99);
  EXPECT_EQ(copy.GetTransColor(), RGB(1, 2, 3));
  EXPECT_TRUE(copy.IsLocationChanged());
  EXPECT_EQ(copy.HitTest(CPoint(7, 7)), 0);  // not draggable
  LayerInfo& mutableCopy = const_cast<LayerInfo&>(copy);
  // With a shared handle the pixel check below would prove nothing, since it would read the
  // source's own bitmap.
  ASSERT_NE(mutableCopy.GetBitmap()->GetSafeHandle(), layer.GetBitmap()->GetSafeHandle());
  old = dc.SelectObject(mutableCopy.GetBitmap());
  // (3, 2) is the last pixel of the 4 by 3 bitmap, so the copy must reach its far corner.
  EXPECT_EQ(dc.GetPixel(3, 2), RGB(1, 2, 3));
  dc.SelectObject(old);
}

TEST_F(LayerDrawWndTest, DraggingALayerMovesItAlongTheAllowedAxisAndTellsEveryStep) {
  LayerInfo& layer = wnd.Add(0, CRect(10, 10, 110, 60));
  layer.SetDragable(1);
  Mouse(WM_LBUTTONDOWN, CPoint(60, 35));
  EXPECT_TRUE(layer.IsDragging());
  EXPECT_EQ(CWnd::GetCapture(), &wnd);
  Mouse(WM_MOUSEMOVE, CPoint(80, 55));
  Mouse(WM_MOUSEMOVE, CPoint(85, 5));
  // The pointer went from x = 60 to 85, so the layer moves by 25 from 10 to 35. Draggable 1 allows
  // the horizontal axis alone, so the changes in y leave the top at 10.
  EXPECT_EQ(layer.GetLocation(), CPoint(35, 10));
  Mouse(WM_LBUTTONUP, CPoint(85, 5));
  EXPECT_FALSE(layer.IsDragging());
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
  // lParam is 0 for each move and 1 for the release that ends the drag. The number is written out
  // while WindowProc filters by the constant, so changing the constant's value fails here.
  const std::vector<poptest::Note> told = {{0xC401, 0, 0}, {0xC401, 0, 0}, {0xC401, 0, 1}};
  EXPECT_EQ(wnd.notes, told);
  EXPECT_EQ(wnd.moved, (std::vector<int>{0, 0, 0}));
}

TEST_F(LayerDrawWndTest, AResizeFollowsTheEdgeNeverBelowZeroAndEndsOnRelease) {
  LayerInfo& layer = wnd.Add(0, CRect(10, 10, 110, 60));
  layer.SetResize(LayerInfo::kHitLeft | LayerInfo::kHitRight);
  Mouse(WM_LBUTTONDOWN, CPoint(110, 35));
  EXPECT_EQ(layer.IsInSizing(), LayerInfo::kHitRight);
  // Saved after the press, so the difference below belongs to the move alone.
  const int draws = wnd.layerDraws;
  Mouse(WM_MOUSEMOVE, CPoint(130, 40));
  EXPECT_EQ(layer.GetLayerSize(), CSize(120, 50));
  EXPECT_EQ(wnd.layerDraws, draws + 1);  // drawn again at its new size
  Mouse(WM_LBUTTONUP, CPoint(130, 40));
  Mouse(WM_MOUSEMOVE, CPoint(160, 40));
  EXPECT_EQ(layer.GetLayerSize(), CSize(120, 50));

  Mouse(WM_LBUTTONDOWN, CPoint(10, 35));
  Mouse(WM_MOUSEMOVE, CPoint(250, 35));
  // The layer now spans x = 10 to 130, and its left edge is pulled to 250, past the right one. The
  // width stops at 0 instead of becoming -120, while the location still follows the pointer.
  EXPECT_EQ(layer.GetLayerSize(), CSize(0, 50));
  EXPECT_EQ(layer.GetLocation(), CPoint(250, 10));
  Mouse(WM_LBUTTONUP, CPoint(250, 35));
  EXPECT_EQ(wnd.notes.back(), (poptest::Note{0xC401, 0, 1}));
}

TEST_F(LayerDrawWndTest, HoveringSetsTheCursorAndTellsWhichSideAfterASidePressToo) {
  LayerInfo& layer = wnd.Add(2, CRect(10, 10, 110, 60));
  layer.SetResize(15);
  layer.SetDragable(3);
  // The side is the lParam expected with the hover message; nullopt means the cursor changes but
  // no message comes. Left and right edges are probed one pixel outside the layer, within the
  // reach of the hit test.
  const struct {
    const char* name;
    CPoint at;
    LPCTSTR cursor;
    std::optional<LPARAM> side;
  } before[] = {
      {"inside", {60, 35}, IDC_SIZEALL, -2}, {"left edge", {9, 35}, IDC_SIZEWE, -1},
      {"right edge", {111, 35}, IDC_SIZEWE, 1}, {"bottom edge", {60, 60}, IDC_SIZENS, std::nullopt},
      {"top right", {110, 10}, IDC_SIZENESW, std::nullopt}, {"bottom right", {110, 60}, IDC_SIZENWSE, std::nullopt},
      {"outside", {200, 150}, IDC_ARROW, std::nullopt},
  };
  for (const auto& c : before) {
    SCOPED_TRACE(c.name);
    wnd.notes.clear();
    Mouse(WM_MOUSEMOVE, c.at);
    // LoadCursor gives the same shared handle for a system cursor each time, so comparing handles
    // is enough.
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, c.cursor));
    if (c.side) EXPECT_EQ(wnd.notes, (std::vector<poptest::Note>{{1443, 2, *c.side}}));
    else EXPECT_TRUE(wnd.notes.empty());
  }
  // A press and release on the left edge without a move resizes nothing, but it changes the side
  // values reported by later hovers. The rows of the first table therefore have to run before it.
  Mouse(WM_LBUTTONDOWN, CPoint(9, 35));
  Mouse(WM_LBUTTONUP, CPoint(9, 35));
  const struct {
    const char* name;
    CPoint at;
    LPARAM side;
  } after[] = {{"inside", {60, 35}, 0}, {"left edge", {9, 35}, -2}, {"right edge", {111, 35}, -2}};
  for (const auto& c : after) {
    SCOPED_TRACE(c.name);
    wnd.notes.clear();
    Mouse(WM_MOUSEMOVE, c.at);
    EXPECT_EQ(wnd.notes, (std::vector<poptest::Note>{{1443, 2, c.side}}));
  }
}

TEST_F(LayerDrawWndTest, LayersAreCompositedOpaqueThroughTheKeyAndAtHalfStrength) {
  wnd.Add(0, CRect(10, 10, 60, 60));
  LayerInfo& keyed = wnd.Add(1, CRect(100, 10, 140, 50));
  keyed.SetTransMode(LayerInfo::kColorKey);
  LayerInfo& blended = wnd.Add(2, CRect(200, 10, 240, 50));
  blended.SetTransMode(LayerInfo::kConstantAlpha);
  blended.SetAlpha(128);
  // Shares id 0 with the first layer, so it would show up red at (30, 120) if it were drawn.
  LayerInfo& hidden = wnd.Add(0, CRect(10, 100, 60, 150));
  hidden.SetVisible(false);
  wnd.Invalidate();
  wnd.UpdateWindow();
  const Image image = CaptureClient(wnd.m_hWnd);
  poptest::ExpectPixels(image, {
      {"background", {5, 5}, RGB(0, 0, 0)},
      {"opaque layer", {30, 30}, RGB(255, 0, 0)},
      {"keyed layer's white", {102, 12}, RGB(0, 0, 0)},
      {"keyed layer's middle", {120, 30}, RGB(0, 255, 0)},
      {"hidden layer", {30, 120}, RGB(0, 0, 0)},
  });
  // (202, 12) lies on the blended layer's white rim. Over the black background, alpha 128 leaves
  // 255 * 128 / 255 = 128 in each channel, with 1 allowed for rounding.
  const COLORREF half = image.At(202, 12);
  EXPECT_NEAR(GetRValue(half), 128, 1);
  EXPECT_EQ(GetRValue(half), GetBValue(half));
  EXPECT_NEAR(GetGValue(image.At(220, 30)), 128, 1);
  EXPECT_EQ(GetRValue(image.At(220, 30)), 0);
}

TEST_F(LayerDrawWndTest, APaintWithNothingDirtyReusesTheComposedPicture) {
  LayerInfo& layer = wnd.Add(0, CRect(10, 10, 60, 60));
  wnd.Invalidate();
  wnd.UpdateWindow();
  const HGDIOBJ composed = wnd.Composed();
  const int backgrounds = wnd.backgrounds;
  const int layerDraws = wnd.layerDraws;
  const int foregrounds = wnd.foregrounds;
  // Invalidate forces a real paint although no layer has changed. The same bitmap handle and
  // unchanged counts show the composed picture was reused; the foreground is drawn on every paint,
  // so its count alone rises.
  wnd.Invalidate();
  wnd.UpdateWindow();
  EXPECT_EQ(wnd.Composed(), composed);
  EXPECT_EQ(wnd.backgrounds, backgrounds);
  EXPECT_EQ(wnd.layerDraws, layerDraws);
  EXPECT_EQ(wnd.foregrounds, foregrounds + 1);

  layer.SetLocation(20, 20);  // a move composes again without drawing the layer
  wnd.Invalidate();
  wnd.UpdateWindow();
  EXPECT_EQ(wnd.backgrounds, backgrounds + 1);
  EXPECT_EQ(wnd.layerDraws, layerDraws);
  // The 50 by 50 layer now reaches from 20 to 70, so (65, 65) is red only after the move; before
  // it the layer ended at 60.
  EXPECT_EQ(CaptureClient(wnd.m_hWnd).At(65, 65), RGB(255, 0, 0));
  layer.SetSize(CSize(80, 80));  // a new size draws it again
  wnd.Invalidate();
  wnd.UpdateWindow();
  EXPECT_EQ(wnd.layerDraws, layerDraws + 1);
}

TEST_F(LayerDrawWndTest, WithMouseHandlingOffTheLayersGetNothing) {
  LayerInfo& layer = wnd.Add(0, CRect(10, 10, 110, 60));
  // The layer is draggable and the press lands inside it, so the switched-off mouse handling is
  // the one thing that keeps it still.
  layer.SetDragable(3);
  wnd.MouseOff();
  Mouse(WM_LBUTTONDOWN, CPoint(60, 35));
  Mouse(WM_MOUSEMOVE, CPoint(80, 45));
  Mouse(WM_LBUTTONUP, CPoint(80, 45));
  EXPECT_FALSE(layer.IsDragging());
  EXPECT_EQ(layer.GetLocation(), CPoint(10, 10));
  EXPECT_TRUE(wnd.notes.empty());
}

}  // namespace
