/*
 * Converts between pixels and items for one chart and steps through the zoom levels. Zooming
 * changes only the widths and the compression, so the caller must work out the visible range
 * again.
 */
#include "portfolio/windows/charts/WIDTHINFO.h"

#include <cmath>

namespace Qn::AM::UI {

namespace {
constexpr double kNoWidth = 0.0001;
constexpr int kPlotSlack = 12;
}  // namespace

int WIDTHINFO::VisibleCount(int plotWidth) const {
  // A plot 742 pixels wide with the default margins leaves 600, which holds 22 items of 27 pixels.
  const int room = plotWidth - rightMargin - leftMargin - kPlotSlack;
  if (room < 0 || itemWidth < kNoWidth) return 0;
  return static_cast<int>(std::floor(room / itemWidth)) * compression;
}

int WIDTHINFO::IndexAt(int x) const {
  const int offset = x - (leftMargin + 1);
  if (offset < 0 || leftGap + bodyWidth + rightGap == 0 || itemWidth < kNoWidth) return -1;
  // While compressed this is the first item of the column: offset 5 at compression 3 gives 15.
  return static_cast<int>(std::floor(offset / itemWidth)) * compression;
}

int WIDTHINFO::XOfIndex(int item) const {
  if (item < firstVisible || item > lastVisible || compression < 1) return -1;
  return static_cast<int>(std::floor((item - firstVisible) * itemWidth / compression)) + bodyWidth / 2 + area.left +
         leftMargin + leftGap + 1;
}

bool WIDTHINFO::Widen() {
  if (compression >= 2) {
    --compression;
    // Also right on reaching compression 1, since level 0 has a body of 1 and no gaps.
    itemWidth = 1.0;
    return true;
  }
  if (widthLevel >= kLevelCount - 1) return false;
  ++widthLevel;
  TakeLevelWidths();
  return true;
}

void WIDTHINFO::Narrow() {
  if (widthLevel <= 0) {
    ++compression;
    itemWidth = 1.0;
    return;
  }
  --widthLevel;
  TakeLevelWidths();
}

void WIDTHINFO::TakeLevelWidths() {
  leftGap = rightGap = kGaps[widthLevel];
  bodyWidth = kBodyWidths[widthLevel];
  itemWidth = bodyWidth + 2.0 * leftGap;
}

}  // namespace Qn::AM::UI
