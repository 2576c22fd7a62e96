#pragma once
// Pieces of the grid window's painting and input tests: an adapter whose
// cells are solid colours and which records the notifications it gets, a
// grid that shows its protected state, and a fixture that places the grid
// with a client area of an exact size.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "LayoutTestSupport.h"
#include "StripGrid.h"

namespace gridtest {

constexpr int kColWidth = 50;
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Every column 50 wide; cells white unless coloured, each with one black
// pixel one in from its top-left corner.
struct ColourAdapter : GridAdapter {
  explicit ColourAdapter(int cols = 6, int rows = 20) : rows(rows) {
    for (int i = 0; i < cols; ++i) m_colInfos.emplace_back(FormatString(u"c%d", i), kColWidth, true, true);
    _InitVisibleColInfo();
    _SetFitNoColWidth();
  }
  int GetRowCount() const override { return rows; }
  void DrawCell(CDC* dc, const CRect& rect, int row, int col) override {
    const auto it = colours.find(RowCol(row, col));
    dc->FillSolidRect(&rect, it == colours.end() ? kWhite : it->second);
    dc->SetPixel(rect.left + 1, rect.top + 1, RGB(0, 0, 0));
  }
  void OnCellClicked(int row, int col) override { notes.push_back(FormatNote("cell", row, col)); }
  void OnCellDblClk(int row, int col) override { notes.push_back(FormatNote("cell dbl", row, col)); }
  void OnRowClicked(int row) override { notes.push_back(FormatNote("row", row, -1)); }
  void OnColClicked(int col) override { notes.push_back(FormatNote("col", -1, col)); }
  void OnColDblClk(int col) override { notes.push_back(FormatNote("col dbl", -1, col)); }
  static std::string FormatNote(const char* what, int row, int col) {
    return std::string(what) + " " + std::to_string(row) + "," + std::to_string(col);
  }
  int rows;
  std::map<RowCol, COLORREF> colours;
  std::vector<std::string> notes;
};

class InputGrid : public StripGrid {
 public:
  using GridWnd::_DrawSizeLine;
  using GridWnd::_EditCell;
  using GridWnd::_ResetVisibleSelectRect;
};

class GridInputTest : public ::testing::Test {
 protected:
  menutest::RecorderWnd frame{CRect(0, 0, 800, 600)};

  // A grid whose client area has the size, whichever scroll bars it shows.
  void Create(InputGrid& grid, int width, int height, DWORD style = 0) {
    ASSERT_TRUE(grid.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | style, CRect(0, 0, width, height), &frame, 100));
    menutest::Pump();
    CRect client;
    grid.GetClientRect(&client);
    grid.MoveWindow(0, 0, 2 * width - client.Width(), 2 * height - client.Height());
    menutest::Pump();
  }
  // The middle of a data cell on screen.
  static CPoint Cell(const GridWnd& grid, int row, int col) {
    CRect rect;
    grid.GetCellRect(row, col, rect);
    EXPECT_FALSE(rect.IsRectEmpty()) << row << "," << col;
    return rect.CenterPoint();
  }
  static void Key(UINT message, UINT vk) {
    InjectKey(message, vk);
    menutest::Pump();
  }
};

}  // namespace gridtest
