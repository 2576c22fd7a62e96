// Regions of polygons and rounded rectangles: which pixels they hold.
#include <gtest/gtest.h>

#include "platform/gui/gdi/Gdi.h"

namespace {

struct Probe {
  int x, y;
  bool inside;
};

void ExpectPixels(HRGN rgn, std::initializer_list<Probe> probes) {
  ASSERT_NE(rgn, nullptr);
  for (const Probe& p : probes)
    EXPECT_EQ(PtInRegion(rgn, p.x, p.y) != FALSE, p.inside) << "(" << p.x << ", " << p.y << ")";
}

TEST(ShapeRegionTest, ATrianglesPixelsAreThoseWhoseCentresLieInside) {
  // A balloon's pointer: apex at the top left, base along the bottom.
  const POINT points[] = {{20, 0}, {38, 30}, {20, 30}};
  HRGN rgn = CreatePolygonRgn(points, 3, ALTERNATE);
  ExpectPixels(rgn, {{20, 0, false}, {20, 29, true}, {37, 29, true}, {38, 29, false}, {19, 15, false},
                     {20, 15, true}, {28, 15, true}, {30, 15, false}, {20, 30, false}});
  RECT box;
  GetRgnBox(rgn, &box);
  EXPECT_EQ(box.top, 1);  // the apex row holds no pixel centre
  EXPECT_EQ(box.bottom, 30);
  DeleteObject(rgn);
  const POINT line[] = {{0, 0}, {10, 10}};
  EXPECT_EQ(CreatePolygonRgn(line, 2, ALTERNATE), nullptr);
}

TEST(ShapeRegionTest, TheFillModeDecidesAnOverlapsMiddle) {
  // Two turns round the same square: its inside is crossed twice.
  const POINT twice[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}, {0, 10}};
  HRGN alternate = CreatePolygonRgn(twice, 8, ALTERNATE);
  HRGN winding = CreatePolygonRgn(twice, 8, WINDING);
  ExpectPixels(alternate, {{5, 5, false}});
  ExpectPixels(winding, {{5, 5, true}, {0, 0, true}, {10, 5, false}});
  DeleteObject(alternate);
  DeleteObject(winding);
}

TEST(ShapeRegionTest, ARoundedRectangleLosesItsCorners) {
  HRGN rgn = CreateRoundRectRgn(0, 0, 50, 40, 24, 24);
  ExpectPixels(rgn, {{0, 0, false}, {12, 0, true}, {0, 20, true}, {49, 20, true}, {50, 20, false},
                     {49, 39, false}, {25, 39, true}, {25, 40, false}, {3, 3, false}, {4, 4, true}});
  RECT box;
  GetRgnBox(rgn, &box);
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.right, 50);
  EXPECT_EQ(box.bottom, 40);
  DeleteObject(rgn);
  rgn = CreateRoundRectRgn(0, 0, 50, 40, 0, 24);
  ExpectPixels(rgn, {{0, 0, true}, {49, 39, true}});
  DeleteObject(rgn);
}

}  // namespace
