#pragma once
// The adapter of the warning pop-up's grid: the message table as it is,
// every cell in blue on pale green whatever drawer the base chose, and no
// serial-number column.
#include "widgets/grid/GridAdapterTable.h"

class WarnShowAdapter : public GridAdapterTable_Display {
 public:
  static constexpr COLORREF kTextColor = RGB(0, 0, 255);
  static constexpr COLORREF kBackground = RGB(234, 255, 234);

  ~WarnShowAdapter() override = default;
  TextDrawer* GetTextDrawer(int row, int col) override;
  // Switches off the row-title (serial-number) column.
  void HideRowTitles() { m_serialShown = false; }
};
