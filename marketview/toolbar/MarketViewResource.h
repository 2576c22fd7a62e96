#pragma once
// The library's resources: its module and the bitmaps it draws. Found
// through the module chain, so they load while another module is current.
#include "platform/gui/WinDef.h"

namespace Qn::MarketView {

// The chart toolbar's picture strips, 30 cells each: 1080 x 22 (cells 36
// wide) for the black scheme and 990 x 23 (cells 33 wide) for the second
// scheme. Cells 0 to 10 are the pictures, 11 to 21 the same highlighted.
constexpr UINT IDB_KLINE_TOOLBAR = 18001;
constexpr UINT IDB_KLINE_TOOLBAR_LIGHT = 18011;
constexpr int kToolbarStripCells = 30;

// The pictures' cells: the chart's commands and the menus that open from
// the bar.
enum ToolbarCell : int {
  kCellPlain = 0,
  kCellSettings = 1,
  kCellPeriod = 2,
  kCellAdjust = 3,
  kCellZoomIn = 4,
  kCellZoomOut = 5,
  kCellParams = 6,
  kCellOverlay = 7,
  kCellExport = 8,
  kCellManagers = 9,
  kCellWeb = 10,
  kCellHighlight = 11,  // added to a cell for its highlighted copy
};

// The library's resource module, with its bitmaps registered on first use.
HINSTANCE MarketViewResourceHandle();

}  // namespace Qn::MarketView
