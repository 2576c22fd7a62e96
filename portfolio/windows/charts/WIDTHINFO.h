#pragma once
// The horizontal geometry of one line chart: how wide an item is at each of
// eight zoom levels, how many items share a pixel column once fully zoomed
// out (the compression), the visible range and the cursor. The area's left
// part (the left margin) holds the value labels.
#include "platform/mfc/CRect.h"

namespace Qn::AM::UI {

struct WIDTHINFO {
  static constexpr int kLevelCount = 8;
  static constexpr int kBodyWidths[kLevelCount] = {1, 1, 3, 5, 7, 11, 17, 25};
  static constexpr int kGaps[kLevelCount] = {0, 1, 1, 2, 2, 3, 5, 7};

  virtual ~WIDTHINFO() = default;

  // Items that fit a plot p pixels wide: 0 when the margins and 12 pixels
  // leave no room or the item width is 0.
  int VisibleCount(int plotWidth) const;
  // The item offset from the first visible item at x, counted from the
  // area's left; -1 left of the plot or when items have no width.
  int IndexAt(int x) const;
  // The window x of a visible item's centre line; -1 outside the visible range.
  int XOfIndex(int item) const;
  // One step wider (false at level 7 with compression 1) or narrower; past
  // level 0 narrowing packs one more item into each pixel column.
  bool Widen();
  void Narrow();

  int widthLevel = 6;
  int leftGap = 5;
  int bodyWidth = 17;
  int rightGap = 5;
  int compression = 1;
  int firstVisible = -1;
  int lastVisible = -1;
  int cursor = -1;
  int leftMargin = 70;
  int rightMargin = 60;
  double itemWidth = 27.0;  // body + both gaps, or 1.0 while compressed
  CRect area;

 private:
  void TakeLevelWidths();
};

}  // namespace Qn::AM::UI
